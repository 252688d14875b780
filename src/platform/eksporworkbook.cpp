/*
 * Writes an export workbook in steps: mulai makes the file and its header row, tambahBaris adds
 * records one row down, and selesai or tutup finishes it, while buang drops it. baris_ holds the
 * last row written and hasil_ gathers the outcome. Any failure removes the private folder and
 * empties the path, so a caller gets either a written file or a reason.
 */
#include "platform/eksporworkbook.h"

#include "platform/services.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace kliniva::platform {

namespace {

constexpr int kKolomJudul = 26; // A1:Z1

// A QDateTime or QDate value is taken as it is; anything else is read as trimmed text, first with
// a time, then as a bare date at midnight, and the result is invalid when neither fits.
QDateTime sebagaiTanggal(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::QDateTime: return v.toDateTime();
    case QMetaType::QDate: return QDateTime(v.toDate(), QTime(0, 0));
    default: break;
    }
    const QString s = v.toString().trimmed();
    QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(s, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return dt;
}

// Why the workbook was not written on a full disk: the words of any write on a full disk,
// with the folder whose disk it is.
QString diskPenuh()
{
    return QStringLiteral("Tempat penyimpanan sudah penuh.\r\nBeri ruang kosong pada disk yang penuh (%1), lalu "
                          "coba lagi.")
        .arg(QDir::toNativeSeparators(exportFolder()));
}

} // namespace

EksporWorkbook::EksporWorkbook(QList<KolomEkspor> kolom, const QString& namaBerkas, BarisJudul judul)
    : kolom_(std::move(kolom))
    , namaBerkas_(namaBerkas)
    , judul_(judul)
{
}

CellStyle EksporWorkbook::gayaJudul()
{
    CellStyle s;
    s.bold = true;
    s.fontColor = QColor(0, 0, 255); // colour index 5 of the default palette
    return s;
}

bool EksporWorkbook::mulai()
{
    hasil_ = {};
    hasil_.path = newExportPath(namaBerkas_);
    if (hasil_.path.isEmpty()) {
        // errno, as the failed call left it, picks the words: ENOSPC or EDQUOT means a full disk
        // or quota.
        const bool penuh = errno == ENOSPC || errno == EDQUOT;
        hasil_.galat = penuh ? diskPenuh() : QStringLiteral("Folder sementara tidak dapat dibuat");
        return false;
    }
    if (!writer_.create(hasil_.path, QStringLiteral("Sheet1"))) {
        gagalTulis();
        return false;
    }
    // The next record goes below the row written last: row 0 holds the header, if any.
    baris_ = -1;
    if (judul_ == BarisJudul::Tanpa)
        return true;
    const CellStyle judul = gayaJudul();
    // Runs to the larger of Z and the column count: with 4 columns, A1:D1 get names and E1:Z1
    // styled blanks; with 30 columns, all 30 get names.
    for (int k = 0; k < kKolomJudul || k < kolom_.size(); ++k) {
        if (k < kolom_.size())
            writer_.writeText(0, k, kolom_.at(k).judul, judul);
        else if (k < kKolomJudul)
            writer_.writeBlank(0, k, judul);
    }
    baris_ = 0;
    return true;
}

void EksporWorkbook::tambahBaris(const QVariantList& nilai)
{
    if (!writer_.isOpen())
        return;
    // The row advances even for a record whose values are all null, which leaves an empty row;
    // values beyond the columns are ignored, and missing ones leave their cells empty.
    ++baris_;
    for (int k = 0; k < kolom_.size() && k < nilai.size(); ++k) {
        const QVariant& v = nilai.at(k);
        if (v.isNull() || !v.isValid())
            continue;
        if (kolom_.at(k).tanggal) {
            const QDateTime dt = sebagaiTanggal(v);
            if (dt.isValid())
                writer_.writeDate(baris_, k, dt);
            continue;
        }
        writer_.writeValue(baris_, k, v);
    }
}

HasilEkspor EksporWorkbook::tutup()
{
    if (!writer_.isOpen())
        return hasil_;
    writer_.fitColumns();
    hasil_.tertulis = writer_.close();
    // Counts rows from the last row written: with a header, three records end at row 3, giving 3;
    // without one, baris_ starts at -1 and ends at 2, giving 2 + 1 = 3.
    hasil_.baris = judul_ == BarisJudul::Ada ? baris_ : baris_ + 1;
    if (!hasil_.tertulis)
        gagalTulis();
    return hasil_;
}

void EksporWorkbook::gagalTulis()
{
    if (hasil_.galat.isEmpty())
        hasil_.galat = writer_.diskFull() ? diskPenuh() : writer_.error();
    // Whatever was begun of the file (an empty file, the library's temporary files) goes with
    // the folder made for it.
    QDir(QFileInfo(hasil_.path).absolutePath()).removeRecursively();
    hasil_.path.clear();
}

void EksporWorkbook::buang()
{
    if (writer_.isOpen())
        writer_.close();
    if (!hasil_.path.isEmpty())
        QDir(QFileInfo(hasil_.path).absolutePath()).removeRecursively();
    hasil_ = {};
}

HasilEkspor EksporWorkbook::selesai()
{
    tutup();
    if (hasil_.tertulis) {
        bukaWorkbook(hasil_.path);
        // Set once the file is handed over; whether the program opened it is answered later, to
        // bukaWorkbook's callback.
        hasil_.terbuka = true;
    }
    return hasil_;
}

void bukaWorkbook(const QString& path)
{
    // The path is captured by value because the answer can come after this function has returned.
    spreadsheetOpener().open(path, [path](bool terbuka) {
        if (!terbuka)
            messages().show(QStringLiteral("Program spreadsheet tidak dapat dibuka. File tersimpan di:\r\n") + path,
                            StyleInformation, QStringLiteral("Eksport xls"));
    });
}

void laporkanEkspor(const HasilEkspor& hasil)
{
    if (!hasil.tertulis)
        messages().show(QStringLiteral("Eksport gagal: ") + hasil.galat, StyleExclamation, QStringLiteral("Gagal"));
}

} // namespace kliniva::platform
