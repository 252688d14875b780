#pragma once
// The store of the settings rows (PENGATURAN), one row per kind (`Jenis`): so far the
// "Header" row with the printed header lines (Nilai1 to Nilai3) and footer lines (Nilai11
// to Nilai13).

#include <QString>
#include <QStringList>

namespace kliniva::stores::pengaturan {

// The "Header" row as stored; `ada` false (and every line empty) when there is none.
struct Header {
    bool ada = false;
    QString nilai[3];
    QString kaki[3];
};

Header bacaHeader();

// Writes the three header and the three footer lines into the "Header" row, making the
// row when it is missing; the row and its lines are written together or not at all.
void simpanHeader(const QStringList& nilai, const QStringList& kaki);

} // namespace kliniva::stores::pengaturan
