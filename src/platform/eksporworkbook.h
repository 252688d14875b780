#pragma once
// The program's spreadsheet export: a header row of column names (A1:Z1 bold, blue),
// one row per record below it, dates as date cells, columns fitted to their contents;
// the new workbook goes into a private folder and is opened in the spreadsheet program.

#include "platform/workbook.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace kliniva::platform {

struct KolomEkspor {
    QString judul;          // header text
    bool tanggal = false;   // a date column: values become date cells
};

struct HasilEkspor {
    bool tertulis = false;  // the workbook file was written
    bool terbuka = false;   // handed to the spreadsheet program (bukaWorkbook)
    QString path;
    int baris = 0;          // data rows written
    QString galat;
};

class EksporWorkbook {
public:
    enum class BarisJudul { Ada, Tanpa };
    // `namaBerkas`: the file name of the workbook, e.g. "Pasien.xlsx". Without the header
    // row the first record stands in row 1 and nothing is formatted.
    EksporWorkbook(QList<KolomEkspor> kolom, const QString& namaBerkas, BarisJudul judul = BarisJudul::Ada);

    // Makes the file and writes the formatted header row. False when no file could be made;
    // nothing of it is then left.
    bool mulai();
    // Writes one record: values by column, texts as text cells whatever they hold;
    // null leaves the cell empty; a date column takes QDate/QDateTime values.
    void tambahBaris(const QVariantList& nilai);
    // Fits the columns, finishes the file and hands it to the spreadsheet program
    // (bukaWorkbook).
    HasilEkspor selesai();
    // Finishes the file without opening it (header-only templates kept by the caller). A
    // file that could not be written goes with its folder (no path in the result), its
    // reason told as a full disk where it was one.
    HasilEkspor tutup();
    // Drops the workbook: what was written goes, with the private folder made for it.
    void buang();

    // The header format of the convention.
    static CellStyle gayaJudul();

private:
    // The file was not written: why, and nothing of it is left.
    void gagalTulis();

    QList<KolomEkspor> kolom_;
    QString namaBerkas_;
    BarisJudul judul_;
    WorkbookWriter writer_;
    HasilEkspor hasil_;
    int baris_ = 0;
};

// Hands a written workbook to the spreadsheet program without waiting for it; when the
// desktop answers that it could not open it, the operator is told where the file is.
void bukaWorkbook(const QString& path);

// Tells the operator why an export failed when its workbook was not written (what became
// of one that was written is told by bukaWorkbook).
void laporkanEkspor(const HasilEkspor& hasil);

} // namespace kliniva::platform
