#pragma once
// The store of the settings rows (PENGATURAN), one row per kind (`Jenis`) with the values
// Nilai1 to Nilai20: the "Header" row with the printed header lines (Nilai1 to Nilai3) and
// footer lines (Nilai11 to Nilai13), the "AutoKode" row with the patient-number lookup mode
// (Nilai1), and the "Kartu" row with the member card's header text (Nilai1).

#include "stores/barisdibaca.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace kliniva::stores::pengaturan {

// The "Header" row as stored; `ada` false (and every line empty) when there is none.
struct Header {
    bool ada = false;
    QString nilai[3];
    QString kaki[3];
    bool operator==(const Header&) const = default;
};

Header bacaHeader();

// Writes the three header and the three footer lines into the "Header" row; the row and its
// lines are written together or not at all. A line given as QVariant() (one the operator did
// not change) is not written and not compared. Only while each line written still holds what
// `asli`, as the settings window read it (bacaHeader), holds, or already holds what is
// written: a line written that another desk changed meanwhile to another text is Berubah
// (naming it), a row taken away meanwhile TidakDitemukan, and nothing is written. Where the
// window read no row, a row still missing is made with every line as the window shows it (a
// line not given as read: empty), and a row another desk made meanwhile is compared line by
// line like a row changed meanwhile, its other lines kept.
HasilUbah simpanHeader(const Header& asli, const QVariantList& nilai, const QVariantList& kaki);
// The "Header" row as a save that went through left it stored (HasilUbah::tersimpan): the
// lines written, and every other line as stored now, also one another desk saved meanwhile.
Header headerTersimpan(const HasilUbah& hasil);

// The lookup mode as stored (Nilai1 of "AutoKode"); nothing when there is no such row or
// it holds no value.
std::optional<QString> bacaAutoKode();

// The member card's header text (Nilai1 of "Kartu"); empty when there is none.
QString bacaKartu();
// Writes the member card's header text, making the row when it is missing; the row and
// its text are written together or not at all. Only while the stored text is still `asli`,
// the text the card window read or wrote last (bacaKartu: empty for none), or already
// `teks`; otherwise Berubah, and nothing is written.
HasilUbah simpanKartu(const QString& asli, const QString& teks);

} // namespace kliniva::stores::pengaturan
