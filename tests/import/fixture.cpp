#include "fixture.h"

#include "core/connection.h"
#include "core/globals.h"
#include "import/importxls.h"
#include "support/workbookuji.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>

#include <zip.h>

namespace kliniva::testing {

ImportFixture::ImportFixture(Ujung ujung)
    : DatabaseFixture(ujung)
{
    import_::tutupBukuKerja();
    import_::FileExcel().clear();
}

ImportFixture::~ImportFixture()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    import_::tutupBukuKerja();
}

QStringList ImportFixture::baris(const QString& tabel, const QString& kunci, const QVariant& nilaiKunci,
                                 const QStringList& kolom)
{
    const core::Rows r = core::Koneksi().query(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(kolom.join(QStringLiteral(", ")), tabel, kunci),
        {nilaiKunci});
    QStringList out;
    if (r.empty())
        return out;
    for (int k = 0; k < kolom.size(); ++k) {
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
        zip_source_t* src = zip_source_buffer(zip, isi.last().constData(), zip_uint64_t(isi.last().size()), 0);
        zip_file_add(zip, nama, src, ZIP_FL_OVERWRITE);
    };
    QByteArray daftar, relasi;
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
    tambah("xl/styles.xml",
           "<?xml version=\"1.0\"?><styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>");
    for (int i = 0; i < sheets.size(); ++i)
        tambah(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1).toUtf8().constData(),
               "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
               "<sheetData>" + sheets.at(i).second + "</sheetData></worksheet>");
    zip_close(zip);
    return path;
}

} // namespace kliniva::testing
