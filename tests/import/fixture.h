#pragma once
// The import in the base fixture's throw-away database, and workbooks written on the spot.

#include "import/importxls.h"
#include "support/databasefixture.h"
#include "support/workbookuji.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

namespace kliniva::testing {

// The bytes the process's heap holds in use now (small blocks and blocks of their own).
qint64 heapTerpakai();

// The preview's rows as texts.
QList<QStringList> semuaBaris(const import_::TabelPratinjau& tabel);
// The preview of a sheet held in memory: its cells handed to the window's preview reader as
// a reading of its file hands them on.
QList<QStringList> bacaPratinjau(const testing::WorkbookSheet& sheet, const import_::DefinisiImport& def);
// Imports rows given as texts, every cell a value, as a preview holding them is imported.
import_::HasilImport imporBaris(const import_::DefinisiImport& def, const QList<QStringList>& baris,
                                import_::ModeImport mode = import_::ModeImport::Normal);

class ImportFixture : public DatabaseFixture {
public:
    explicit ImportFixture(Ujung ujung = Ujung::Berkas);
    ~ImportFixture() override;

    // One row of a table by its key, as texts in the order of `kolom` (NULL as "<null>").
    QStringList baris(const QString& tabel, const QString& kunci, const QVariant& nilaiKunci, const QStringList& kolom);

    // Writes an .xlsx workbook with one sheet (row 1 the header); returns its path.
    QString workbook(const QString& namaBerkas, const QString& sheet, const QList<QVariantList>& rows);
    // Writes an .xlsx workbook by hand: sheets named in order, each with the given content
    // of its <sheetData> element (cells as inline texts or numbers; style 1 is a date).
    QString workbookMentah(const QString& namaBerkas, const QList<QPair<QString, QByteArray>>& sheets);
    // A patient sheet "Pasien" (Kode, Nama, Alamat, LahirTanggal, Alergi) as .xls (`xls`) or
    // .xlsx: rows 2 and 3 hold texts typed as the preview shows cells without value, rows 4
    // and 5 cells without value in the same places (error values, a formula saved without
    // its result, a date before 1 March 1900).
    QString workbookTanpaNilai(bool xls);
    // A patient sheet "Data" as .xls (`xls`) or .xlsx whose row 2 holds numbers in time
    // formats: Alamat 1.5 in "hh:mm", Pekerjaan 45641.25 (15 December 2024, 6:00) in
    // "h:mm AM/PM", keterangan 0.999999 in "h:mm:ss", Alergi 1.5 in "[h]:mm", LahirTanggal
    // 59.75 in "hh:mm", TanggalRegistrasi 45641.25 in "m/d/yyyy h:mm".
    QString workbookWaktu(bool xls);
    // A sheet "Data" headed Kode and `kolom`, as .xls (`xls`) or .xlsx, of `baris` rows: each
    // row's Kode its own ("P1", "P2", ...), its `kolom` the one shared string teksBersama(panjang).
    QString workbookTeksBersama(bool xls, int baris, int panjang, const QString& kolom = QStringLiteral("Alamat"));
    static QString teksBersama(int panjang);

    QTemporaryDir folder;
};

} // namespace kliniva::testing
