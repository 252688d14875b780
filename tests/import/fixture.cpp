/*
 * Supplies the import tests with free helpers and the ImportFixture that writes workbooks. The
 * free helpers measure heap use, turn a preview table into rows of text, replay an in-memory sheet
 * through the preview reader, and import rows given as text. ImportFixture closes any open
 * workbook before and after each test and writes workbooks into its temporary folder. Most writers
 * go through the shared writers; workbookMentah builds the .xlsx zip part by part with libzip. The
 * tanpa-nilai and teks-bersama workbooks put the same cells in .xls and .xlsx, and writers return
 * the path, or an empty string when the shared writer reports failure.
 */
#include "fixture.h"

#include "core/connection.h"
#include "core/globals.h"
#include "import/importxls.h"
#include "support/workbookfixtures.h"
#include "support/workbookuji.h"
#include "support/xlsfixtures.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>

#include <malloc.h>
#include <zip.h>

namespace kliniva::testing {

qint64 heapTerpakai()
{
    // glibc's mallinfo2: uordblks counts bytes handed out from the arenas and hblkhd bytes in
    // separately mapped blocks, so their sum is the heap in use.
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks + m.hblkhd);
}

QList<QStringList> semuaBaris(const import_::TabelPratinjau& tabel)
{
    QList<QStringList> out;
    for (int b = 0; b < tabel.baris(); ++b)
        out << tabel.barisTeks(b);
    return out;
}

QList<QStringList> bacaPratinjau(const testing::WorkbookSheet& sheet, const import_::DefinisiImport& def)
{
    import_::TabelPratinjau tabel;
    // The reader is told the sheet name before the cells are replayed and selesai is called
    // afterwards, in that order, before the table is read back.
    import_::PembacaPratinjau p(def, sheet.name, tabel);
    p.sheet(sheet.name);
    replaySheet(sheet, p);
    p.selesai();
    return semuaBaris(tabel);
}

import_::HasilImport imporBaris(const import_::DefinisiImport& def, const QList<QStringList>& baris,
                                import_::ModeImport mode)
{
    // The table is sized to the definition's column count, so each text row lines up with
    // def.kolom.
    import_::TabelPratinjau tabel(int(def.kolom.size()));
    for (const QStringList& b : baris)
        tabel.tambah(b);
    return import_::jalankanImport(def, tabel, mode);
}

ImportFixture::ImportFixture(Ujung ujung)
    : DatabaseFixture(ujung)
{
    // Closes a workbook a previous test may have left open and clears FileExcel before this test
    // starts.
    import_::tutupBukuKerja();
    import_::FileExcel().clear();
}

ImportFixture::~ImportFixture()
{
    // No event loop runs between tests, so objects queued with deleteLater are deleted here before
    // the workbook is closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    import_::tutupBukuKerja();
}

QStringList ImportFixture::baris(const QString& tabel, const QString& kunci, const QVariant& nilaiKunci,
                                 const QStringList& kolom)
{
    // The column, table and key names are spliced into the SQL text and only the key value is
    // bound; baris("Pasien", "Kode", "P1", {"Nama", "Alamat"}) runs "SELECT Nama, Alamat FROM
    // Pasien WHERE Kode = ?" with "P1".
    const core::Rows r = core::Koneksi().query(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(kolom.join(QStringLiteral(", ")), tabel, kunci),
        {nilaiKunci});
    QStringList out;
    // No matching row gives an empty list, which differs from a row whose values are all "<null>".
    if (r.empty())
        return out;
    for (int k = 0; k < kolom.size(); ++k) {
        // Only the first matching row is read.
        const QVariant v = r.value(0, k);
        out << (v.isNull() ? QStringLiteral("<null>") : v.toString());
    }
    return out;
}

QString ImportFixture::workbook(const QString& namaBerkas, const QString& sheet, const QList<QVariantList>& rows)
{
    return tulisWorkbook(folder.filePath(namaBerkas), sheet, rows);
}

QString ImportFixture::workbookMentah(const QString& namaBerkas, const QList<QPair<QString, QByteArray>>& sheets)
{
    const QString path = folder.filePath(namaBerkas);
    QFile::remove(path);
    int err = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    QList<QByteArray> isi; // kept until the archive is closed
    const auto tambah = [&](const char* nama, const QByteArray& data) {
        isi.append(data);
        // The buffer is passed with freep 0, so libzip reads it in place at zip_close; isi keeps
        // each QByteArray alive until then.
        zip_source_t* src = zip_source_buffer(zip, isi.last().constData(), zip_uint64_t(isi.last().size()), 0);
        zip_file_add(zip, nama, src, ZIP_FL_OVERWRITE);
    };
    QByteArray daftar, relasi;
    // Sheet i gets sheetId i+1 and relationship rId(i+1) pointing at worksheets/sheet(i+1).xml, so
    // the second sheet is sheetId="2", r:id="rId2", sheet2.xml.
    for (int i = 0; i < sheets.size(); ++i) {
        daftar += QStringLiteral("<sheet name=\"%1\" sheetId=\"%2\" r:id=\"rId%2\"/>").arg(sheets.at(i).first).arg(i + 1).toUtf8();
        relasi += QStringLiteral("<Relationship Id=\"rId%1\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
                                 "2006/relationships/worksheet\" Target=\"worksheets/sheet%1.xml\"/>")
                      .arg(i + 1)
                      .toUtf8();
    }
    tambah("xl/workbook.xml",
           "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
               + daftar + "</sheets></workbook>");
    tambah("xl/_rels/workbook.xml.rels",
           "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
               + relasi + "</Relationships>");
    // Style 0 uses numFmtId 0 and style 1 the built-in date format 14, which is why s="1" marks a
    // date.
    tambah("xl/styles.xml",
           "<?xml version=\"1.0\"?><styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>");
    for (int i = 0; i < sheets.size(); ++i)
        tambah(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1).toUtf8().constData(),
               "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
               "<sheetData>" + sheets.at(i).second + "</sheetData></worksheet>");
    // Writes the archive; only after this may the buffers in isi be released.
    zip_close(zip);
    return path;
}

QString ImportFixture::workbookTanpaNilai(bool xls)
{
    const QString galatNA = QStringLiteral("(galat #N/A)");
    const QString galatDiv = QStringLiteral("(galat #DIV/0!)");
    const QString rumus = QStringLiteral("(rumus tanpa hasil)");
    const QString lama = QStringLiteral("(tanggal sebelum 1-3-1900)");
    const QStringList judul{"Kode", "Nama", "Alamat", "LahirTanggal", "Alergi"};
    if (xls) {
        // BIFF rows are zero-based, so row 0 is the header; empty texts write no cell, leaving
        // that column blank.
        const auto teks = [](int row, const QStringList& sel) {
            QByteArray b;
            for (int k = 0; k < sel.size(); ++k)
                if (!sel.at(k).isEmpty())
                    b += biffLabel8(row, k, sel.at(k));
            return b;
        };
        // A formula whose text result should follow in a STRING record that is missing.
        QByteArray rumusTanpaHasil("\x03\0\x02\0\0\0\0\0\0\0\0\0\xFF\xFF\0\0\0\0\0\0\0\0", 22);
        // Cell style 1 shows a date.
        QByteArray xf(20, '\0');
        QByteArray xfTanggal(20, '\0');
        // The second XF's format index is set to 14, the same built-in date format style 1 has in
        // the .xlsx.
        xfTanggal[2] = 14;
        BiffBook book;
        book.globals = biffRecord(0x00E0, xf) + biffRecord(0x00E0, xfTanggal);
        // Rows 1 and 2 hold the typed texts; rows 3 and 4 put the valueless cells in the same
        // places as the .xlsx rows 4 and 5: error 0x2A where the .xlsx has #N/A, 0x07 where it has
        // #DIV/0!, the formula record without its STRING, and 10 in date style 1.
        const QByteArray sel = teks(0, judul) + teks(1, {"P1", galatNA, rumus, lama, galatDiv})
                               + teks(2, {galatDiv, "kunci yang diketik"}) + teks(3, {"P3"})
                               + biffBoolErr(3, 1, 0x2A, true) + biffRecord(0x0006, rumusTanpaHasil)
                               + biffNumber(3, 3, 10, 1) + biffBoolErr(3, 4, 0x07, true)
                               + biffBoolErr(4, 0, 0x07, true) + teks(4, {"", "kunci galat"});
        book.sheets << BiffSheet{QStringLiteral("Pasien"), sel};
        const QString path = folder.filePath(QStringLiteral("tanpa-nilai.xls"));
        return writeXls(path, book) ? path : QString();
    }
    const auto teks = [](int row, const QStringList& sel) {
        // Here rows are one-based and a column letter is 'A'+k, which covers columns A to Z only.
        QByteArray b = "<row r=\"" + QByteArray::number(row) + "\">";
        for (int k = 0; k < sel.size(); ++k)
            if (!sel.at(k).isEmpty())
                b += "<c r=\"" + QByteArray(1, char('A' + k)) + QByteArray::number(row)
                     + "\" t=\"inlineStr\"><is><t>" + sel.at(k).toUtf8() + "</t></is></c>";
        return b + "</row>";
    };
    // C4 holds a formula with no <v>, so it has no saved result, and D4 holds 10 in date style 1.
    const QByteArray isi = teks(1, judul) + teks(2, {"P1", galatNA, rumus, lama, galatDiv})
                           + teks(3, {galatDiv, "kunci yang diketik"})
                           + "<row r=\"4\"><c r=\"A4\" t=\"inlineStr\"><is><t>P3</t></is></c>"
                             "<c r=\"B4\" t=\"e\"><v>#N/A</v></c><c r=\"C4\"><f>1+A9</f></c>"
                             "<c r=\"D4\" s=\"1\"><v>10</v></c><c r=\"E4\" t=\"e\"><v>#DIV/0!</v></c></row>"
                             "<row r=\"5\"><c r=\"A5\" t=\"e\"><v>#DIV/0!</v></c>"
                             "<c r=\"B5\" t=\"inlineStr\"><is><t>kunci galat</t></is></c></row>";
    return workbookMentah(QStringLiteral("tanpa-nilai.xlsx"), {{QStringLiteral("Pasien"), isi}});
}

QString ImportFixture::workbookWaktu(bool xls)
{
    // Pairs a number with the format text it is shown in.
    const auto angka = [](double nilai, const char* format) {
        return FormattedCell(FormattedNumber{nilai, QString::fromLatin1(format)});
    };
    const QList<QList<FormattedCell>> baris{
        {QStringLiteral("Kode"), QStringLiteral("Alamat"), QStringLiteral("Pekerjaan"), QStringLiteral("keterangan"),
         QStringLiteral("Alergi"), QStringLiteral("LahirTanggal"), QStringLiteral("TanggalRegistrasi")},
        {QStringLiteral("P1"), angka(1.5, "hh:mm"), angka(45641.25, "h:mm AM/PM"), angka(0.999999, "h:mm:ss"),
         angka(1.5, "[h]:mm"), angka(59.75, "hh:mm"), angka(45641.25, "m/d/yyyy h:mm")},
    };
    const QString path = folder.filePath(xls ? QStringLiteral("waktu.xls") : QStringLiteral("waktu.xlsx"));
    return writeFormattedSheet(path, xls, baris) ? path : QString();
}

QString ImportFixture::teksBersama(int panjang)
{
    // teksBersama(3) gives "aaa".
    return QString(panjang, QLatin1Char('a'));
}

QString ImportFixture::workbookTeksBersama(bool xls, int baris, int panjang, const QString& kolom)
{
    const QString teks = teksBersama(panjang);
    if (xls) {
        BiffBook book;
        // The shared string table holds "Kode" at index 0, kolom at 1 and the long text at 2;
        // every data row points column B at index 2, so all rows share one string.
        book.globals = biffSst({QStringLiteral("Kode"), kolom, teks});
        QByteArray sel = biffLabelSst(0, 0, 0) + biffLabelSst(0, 1, 1);
        // Data rows run 1 to baris in BIFF's zero-based rows, so row r holds Kode "P" followed by
        // r.
        for (int r = 1; r <= baris; ++r)
            sel += biffLabel8(r, 0, QStringLiteral("P%1").arg(r)) + biffLabelSst(r, 1, 2);
        book.sheets << BiffSheet{QStringLiteral("Data"), sel};
        const QString path = folder.filePath(QStringLiteral("teks-bersama-%1.xls").arg(baris));
        return writeXls(path, book) ? path : QString();
    }
    QByteArray isi = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>";
    // Data rows run 2 to baris+1 here, with Kode P(r-1); for baris 2 that is rows 2 and 3 holding
    // P1 and P2.
    for (int r = 2; r <= baris + 1; ++r) {
        const QByteArray n = QByteArray::number(r);
        isi += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"inlineStr\"><is><t>P" + QByteArray::number(r - 1)
               + "</t></is></c><c r=\"B" + n + "\" t=\"s\"><v>2</v></c></row>";
    }
    const QString path = folder.filePath(QStringLiteral("teks-bersama-%1.xlsx").arg(baris));
    // The shared text is made only of 'a', so toLatin1 keeps it as it is.
    const QByteArray daftar =
        "<sst><si><t>Kode</t></si><si><t>" + kolom.toUtf8() + "</t></si><si><t>" + teks.toLatin1() + "</t></si></sst>";
    return writeXlsx(path, {{QStringLiteral("xl/sharedStrings.xml"), daftar},
                            {QStringLiteral("xl/worksheets/sheet1.xml"), sheetXml(isi)}})
               ? path
               : QString();
}

} // namespace kliniva::testing
