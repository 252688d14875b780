// The book import: the import frame with the sixteen book columns, adding every row as it
// stands in the preview.
#include "backoffice/ffimport1.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "fixture.h"
#include "import/importxls.h"
#include "import/jendelaimport.h"
#include "support/workbookuji.h"

#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

using namespace kliniva;
using backoffice::definisiBuku;
using import_::JendelaImport;

namespace {

const QStringList kKolom{"Kode",   "Judul",  "Pengarang", "PENERBIT", "TahunTerbit", "TempatTerbit",
                         "Halaman", "Tinggi", "ddc",       "isbn",     "Jumlah",      "Sumber",
                         "Tanggal", "NoInventaris", "Rak", "keterangan"};

void buatTabelBuku(testing::BackOfficeFixture& fx)
{
    QStringList def;
    for (const QString& k : kKolom)
        def << k + (k == QLatin1String("Kode") ? QStringLiteral(" TEXT COLLATE NOCASE PRIMARY KEY") : QStringLiteral(" TEXT"));
    fx.sql(QStringLiteral("CREATE TABLE MASTERBARANG (%1)").arg(def.join(QStringLiteral(", "))));
}

QString tulisWorkbook(const QTemporaryDir& dir, const QList<QVariantList>& rows)
{
    return testing::tulisWorkbook(dir.filePath(QStringLiteral("buku.xlsx")), QStringLiteral("Buku"), rows);
}

// Chooses the workbook and its sheet as the operator does.
void pratinjau(testing::BackOfficeFixture& fx, JendelaImport& w, const QString& path)
{
    fx.platform.files.script.push_back(path);
    emit w.cmdCari()->Click();
    const int i = w.cmbSheets()->findText(QStringLiteral("Buku"));
    QVERIFY(i >= 0);
    w.cmbSheets()->setCurrentIndex(i);
    emit w.cmbSheets()->activated(i);
}

void proses(testing::BackOfficeFixture& fx, JendelaImport& w)
{
    fx.platform.messages.script.push_back(platform::AnswerYes);
    emit w.cmdProses()->Click();
}

QStringList buku(const QString& kode)
{
    const core::Rows r = core::Koneksi().query(
        QStringLiteral("SELECT %1 FROM MASTERBARANG WHERE Kode = ?").arg(kKolom.join(QStringLiteral(", "))), {kode});
    QStringList out;
    for (int k = 0; !r.empty() && k < kKolom.size(); ++k)
        out << (r.value(0, k).isNull() ? QStringLiteral("<null>") : r.value(0, k).toString());
    return out;
}

} // namespace

class TestImportBuku : public QObject {
    Q_OBJECT
private slots:
    // The frame of the import windows with its own title, columns and filter, no mode box.
    void jendela()
    {
        testing::BackOfficeFixture fx;
        JendelaImport w(definisiBuku());
        QCOMPARE(w.objectName(), QStringLiteral("FfImport1"));
        QCOMPARE(w.txtJudul()->text(), QStringLiteral("IMPORT DATA BUKU"));
        QVERIFY(w.txtMode()->isHidden());
        QStringList judul;
        for (int i = 0; i < w.lv1()->model()->columnCount(); ++i)
            judul << w.lv1()->model()->headerData(i, Qt::Horizontal).toString();
        QStringList harap{"NO"};
        harap << kKolom;
        harap[4] = QStringLiteral("Penerbit");
        QCOMPARE(judul, harap);
        emit w.cmdCari()->Click();
        QCOMPARE(fx.platform.files.requests.back().filter, QStringLiteral("Excel file|*.xls;*.xlsx"));

        // The template's row 1 holds the sixteen header names.
        emit w.cmdTemplate()->Click();
        QCOMPARE(fx.opener.opened.size(), 1);
        const testing::WorkbookContent isi = testing::bacaWorkbook(fx.opener.opened.front());
        QVERIFY(isi.ok);
        QStringList baris1;
        for (const QVariant& v : isi.sheets.front().rows.front())
            if (!v.toString().isEmpty())
                baris1 << v.toString();
        QCOMPARE(baris1, harap.mid(1));
    }

    // Every previewed row is offered as a new book, its cells exactly as previewed; a row
    // the table refuses is left out and reported, and nothing stored is ever changed.
    void setiapBarisDitambah()
    {
        testing::BackOfficeFixture fx;
        buatTabelBuku(fx);
        fx.sql(QStringLiteral("INSERT INTO MASTERBARANG (Kode, Judul) VALUES ('B01', 'Lama')"));
        QTemporaryDir dir;
        // Columns in another order, names in any case, a further column ignored.
        const QString path = tulisWorkbook(
            dir, {{QStringLiteral("judul"), QStringLiteral("KODE"), QStringLiteral("penerbit"), QStringLiteral("Halaman"),
                   QStringLiteral("Tanggal"), QStringLiteral("Lain")},
                  {QStringLiteral("Baru"), QStringLiteral("B01"), QStringLiteral("X"), QVariant(), QVariant(),
                   QStringLiteral("-")},
                  {QStringLiteral("  Anatomi 50%_ "), QStringLiteral("B02"), QStringLiteral("EGC"), 312.0,
                   QDateTime(QDate(2016, 1, 16), QTime(0, 0)), QStringLiteral("-")},
                  {QStringLiteral("Fisiologi"), QStringLiteral("B03"), QVariant(), QVariant(), QVariant(),
                   QStringLiteral("-")}});
        JendelaImport w(definisiBuku());
        pratinjau(fx, w, path);
        QCOMPARE(w.lv1()->model()->rowCount(), 3);
        proses(fx, w);

        const auto& akhir = fx.platform.messages.shown.back();
        QCOMPARE(akhir.title, QStringLiteral("Status"));
        QVERIFY2(akhir.text.startsWith(QLatin1String("Imported\r\n\r\n2 baris ditambah")), qPrintable(akhir.text));
        QVERIFY(akhir.text.contains(QLatin1String("Baris 1: Kode \"B01\" sudah dipakai baris lain")));
        QCOMPARE(akhir.style, int(platform::StyleExclamation));
        QCOMPARE(buku(QStringLiteral("B01"))[1], QStringLiteral("Lama"));
        QStringList b02 = buku(QStringLiteral("B02"));
        QCOMPARE(b02[1], QStringLiteral("  Anatomi 50%_ "));
        QCOMPARE(b02[3], QStringLiteral("EGC"));
        QCOMPARE(b02[6], QStringLiteral("312"));
        QCOMPARE(b02[12], QStringLiteral("1/16/2016"));
        // Empty cells and columns the sheet lacks are stored as empty text, not left out.
        const QStringList b03 = buku(QStringLiteral("B03"));
        QCOMPARE(b03[3], QString(""));
        QCOMPARE(b03.count(QStringLiteral("<null>")), 0);

        // The same sheet again: every row offered anew, all refused, nothing changed.
        proses(fx, w);
        QVERIFY(fx.platform.messages.shown.back().text.contains(QLatin1String("3 baris tidak tersimpan")));
        QCOMPARE(fx.nilai(QStringLiteral("SELECT COUNT(*) FROM MASTERBARANG")).toInt(), 3);

        // An empty preview (a sheet name the workbook lacks empties it) asks, writes nothing
        // and says "Imported".
        w.cmbSheets()->addItem(QStringLiteral("Tiada"));
        w.cmbSheets()->setCurrentIndex(w.cmbSheets()->count() - 1);
        w.ShowExcelFields();
        QCOMPARE(w.lv1()->model()->rowCount(), 0);
        proses(fx, w);
        QCOMPARE(fx.platform.messages.shown.back().text, QStringLiteral("Imported"));
        QCOMPARE(fx.platform.messages.shown.back().style, int(platform::StyleInformation));
    }

    // A cell without value (an error value, a formula saved without its result) is written
    // as an empty text, like an empty cell, and named in the completion message; a text
    // typed as the preview shows such a cell is written as typed.
    void selTanpaNilaiDitulisKosong()
    {
        testing::BackOfficeFixture fx;
        buatTabelBuku(fx);
        QStringList baris(kKolom.size());
        QList<import_::IsiSel> isi(kKolom.size(), import_::IsiSel::Nilai);
        baris[0] = QStringLiteral("B09");
        baris[1] = QStringLiteral("(galat #N/A)");
        isi[1] = import_::IsiSel::Galat;
        baris[2] = QStringLiteral("(galat #N/A)");
        baris[12] = QStringLiteral("(rumus tanpa hasil)");
        isi[12] = import_::IsiSel::RumusTanpaHasil;
        import_::TabelPratinjau tabel(int(kKolom.size()));
        tabel.tambah(baris, isi);
        const import_::HasilImport h = import_::jalankanImport(definisiBuku(), tabel, import_::ModeImport::Normal);
        QCOMPARE(h.ditambah, 1);
        QCOMPARE(h.catatan,
                 (QStringList{QStringLiteral("Baris 1: Judul berisi nilai galat #N/A; kolom itu tidak diisi"),
                              QStringLiteral("Baris 1: Tanggal berisi rumus yang tersimpan tanpa hasilnya; kolom itu "
                                             "tidak diisi")}));
        const QStringList b = buku(QStringLiteral("B09"));
        QCOMPARE(b[1], QString(""));
        QCOMPARE(b[2], QStringLiteral("(galat #N/A)"));
        QCOMPARE(b[12], QString(""));
        QCOMPARE(b.count(QStringLiteral("<null>")), 0);
    }

    // Without the books table, or with a table that lacks book columns, nothing is stored
    // and the completion says why.
    void tanpaTabelBuku()
    {
        testing::BackOfficeFixture fx;
        QTemporaryDir dir;
        const QString path =
            tulisWorkbook(dir, {{QStringLiteral("Kode"), QStringLiteral("Judul")}, {QStringLiteral("B1"), QStringLiteral("A")}});
        JendelaImport w(definisiBuku());
        pratinjau(fx, w, path);
        proses(fx, w);
        QCOMPARE(fx.platform.messages.shown.back().text,
                 QStringLiteral("Imported\r\n\r\nTidak ada baris yang tersimpan: Tabel MASTERBARANG tidak ada di database ini."));

        fx.sql(QStringLiteral("CREATE TABLE MASTERBARANG (kode TEXT, judul TEXT)"));
        proses(fx, w);
        QVERIFY(fx.platform.messages.shown.back().text.endsWith(
            QLatin1String("Kolom Pengarang, PENERBIT, TahunTerbit, TempatTerbit, Halaman, Tinggi, ddc, isbn, Jumlah, "
                          "Sumber, Tanggal, NoInventaris, Rak, keterangan tidak ada di tabel MASTERBARANG.")));
        QCOMPARE(fx.nilai(QStringLiteral("SELECT COUNT(*) FROM MASTERBARANG")).toInt(), 0);
    }
};

QTEST_MAIN(TestImportBuku)
#include "test_importbuku.moc"
