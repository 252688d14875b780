// The catalogue search and its item view.
#include "backoffice/frmkatalog.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "fixture.h"
#include "listwindow/jendelamaster.h"
#include "support/berkasditahan.h"
#include "support/tunggudaftar.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

using namespace kliniva;
using namespace kliniva::backoffice;

namespace {

void buatBarang(testing::BackOfficeFixture& fx)
{
    fx.sql(QStringLiteral("CREATE TABLE MASTERBARANG (Kode TEXT, Judul TEXT, Pengarang TEXT, Penerbit TEXT, DDC TEXT, "
                          "ISBN TEXT, Rak TEXT, Keterangan TEXT, Jumlah TEXT)"));
    // Inserted out of code order, so the database's order differs from the code order.
    const QList<QVariantList> rows = {
        {QStringLiteral("B02"), QStringLiteral("Ilmu Bedah"), QStringLiteral("Sjamsu"), QVariant(), QStringLiteral("617"),
         QVariant(), QStringLiteral("R2"), QStringLiteral("diskon 10%"), QStringLiteral("12 eks")},
        {QStringLiteral("A01"), QStringLiteral("Anatomi Dasar"), QStringLiteral("Gray"), QStringLiteral("Elsevier"),
         QStringLiteral("611"), QStringLiteral("978-1"), QStringLiteral("R1"), QStringLiteral("baru"),
         QStringLiteral("habis")},
        {QStringLiteral("C03"), QStringLiteral("Farmakologi "), QVariant(), QVariant(), QVariant(), QVariant(),
         QStringLiteral("R3"), QVariant(), QStringLiteral(" 3.5")},
    };
    for (const QVariantList& r : rows)
        fx.sql(QStringLiteral("INSERT INTO MASTERBARANG (Kode, Judul, Pengarang, Penerbit, DDC, ISBN, Rak, Keterangan, "
                              "Jumlah) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               r);
}

// The codes the list shows, once the rest of its fill has come.
QStringList kodeDaftar(const FrmKatalog& w)
{
    if (!testing::tungguIsi(w.model()))
        return {QStringLiteral("(the fill did not end)")};
    QStringList k;
    for (int i = 0; i < w.model()->rowCount(); ++i)
        k << w.model()->sel(i, 1);
    return k;
}

} // namespace

class TestKatalog : public QObject {
    Q_OBJECT
private slots:
    void tampilkanSemuaUrutKode()
    {
        testing::BackOfficeFixture fx;
        buatBarang(fx);
        FrmKatalog w;
        QCOMPARE(w.model()->rowCount(), 0);
        QVERIFY(w.keteranganTabel()->isHidden());
        emit w.cmdSemua()->Click();
        QCOMPARE(kodeDaftar(w), (QStringList{"A01", "B02", "C03"}));
        QCOMPARE(w.model()->sel(1, 0), QStringLiteral("2"));
        QCOMPARE(w.model()->sel(1, 3), QStringLiteral("12 eks"));
        QCOMPARE(w.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Kode "));
    }

    void pencarian_data()
    {
        QTest::addColumn<QString>("kunci");
        QTest::addColumn<QStringList>("kode");
        QTest::newRow("empty: all, database order") << QString() << QStringList{"B02", "A01", "C03"};
        QTest::newRow("any case") << QStringLiteral("aNaToMi") << QStringList{"A01"};
        QTest::newRow("across code and title") << QStringLiteral("01anat") << QStringList{"A01"};
        QTest::newRow("trailing blank kept") << QStringLiteral("Farmakologi ") << QStringList{"C03"};
        QTest::newRow("trailing blank needs it") << QStringLiteral("Bedah ") << QStringList{};
        QTest::newRow("note column") << QStringLiteral("baru") << QStringList{"A01"};
        QTest::newRow("quote is text") << QStringLiteral("' OR 1=1 --") << QStringList{};
        QTest::newRow("percent alone: all") << QStringLiteral("%") << QStringList{"B02", "A01", "C03"};
        QTest::newRow("percent inside") << QStringLiteral("bedah%10") << QStringList{"B02"};
        QTest::newRow("underscore is any one character") << QStringLiteral("r_d") << QStringList{"B02"};
        QTest::newRow("escape mark is text") << QStringLiteral("!") << QStringList{};
    }
    void pencarian()
    {
        QFETCH(QString, kunci);
        QFETCH(QStringList, kode);
        testing::BackOfficeFixture fx;
        buatBarang(fx);
        FrmKatalog w;
        w.txtCari()->setText(kunci);
        QTest::keyClick(w.txtCari(), Qt::Key_Return);
        QCOMPARE(kodeDaftar(w), kode);
    }

    // A catalogue of more rows than several parts: the first part shows at once, the rest
    // comes in turns of the event loop; every row once, in code order for the whole list and
    // in stored order for a search.
    void katalogBesarBertahap()
    {
        testing::BackOfficeFixture fx;
        fx.sql(QStringLiteral("CREATE TABLE MASTERBARANG (Kode TEXT, Judul TEXT, Pengarang TEXT, Penerbit TEXT, "
                              "DDC TEXT, ISBN TEXT, Rak TEXT, Keterangan TEXT, Jumlah TEXT)"));
        const int n = listwindow::PengisiBertahap::kBagianPertama + 2 * listwindow::PengisiBertahap::kBagian + 7;
        QStringList urutKode;
        QStringList tersimpanBedah;
        core::Koneksi().begin();
        for (int i = 0; i < n; ++i) {
            // Stored out of code order; one book in three is on surgery.
            const QString kode = QStringLiteral("K%1").arg((i * 7919) % n, 5, 10, QLatin1Char('0'));
            const bool bedah = (i * 7919) % n % 3 == 0;
            fx.sql(QStringLiteral("INSERT INTO MASTERBARANG (Kode, Judul, Jumlah) VALUES (?, ?, '1')"),
                   {kode, bedah ? QStringLiteral("Ilmu Bedah") : QStringLiteral("Anatomi")});
            urutKode << kode;
            if (bedah)
                tersimpanBedah << kode;
        }
        core::Koneksi().commit();
        urutKode.sort();

        FrmKatalog w;
        emit w.cmdSemua()->Click();
        QCOMPARE(w.model()->rowCount(), listwindow::PengisiBertahap::kBagianPertama);
        QVERIFY(testing::tungguIsi(w.model()));
        QCOMPARE(w.model()->rowCount(), n);
        QCOMPARE(kodeDaftar(w), urutKode);
        QCOMPARE(w.model()->sel(n - 1, 0), QString::number(n));

        w.txtCari()->setText(QStringLiteral("BEDAH"));
        emit w.cmdCari()->Click();
        QCOMPARE(kodeDaftar(w), tersimpanBedah);
    }

    void searchDenganKotakKosongTidakMencari()
    {
        testing::BackOfficeFixture fx;
        buatBarang(fx);
        FrmKatalog w;
        emit w.cmdSemua()->Click();
        w.txtCari()->setText(QStringLiteral("   "));
        emit w.cmdCari()->Click();
        QCOMPARE(w.model()->rowCount(), 3);
        w.txtCari()->setText(QStringLiteral("bedah"));
        emit w.cmdCari()->Click();
        QCOMPARE(kodeDaftar(w), QStringList{"B02"});
    }

    void detail_data()
    {
        QTest::addColumn<int>("baris");
        QTest::addColumn<QString>("pengarang");
        QTest::addColumn<QString>("stok");
        QTest::newRow("leading number") << 1 << QStringLiteral("Sjamsu") << QStringLiteral("12");
        QTest::newRow("no number") << 0 << QStringLiteral("Gray") << QStringLiteral("0");
        QTest::newRow("decimal after blanks, null author") << 2 << QStringLiteral("-") << QStringLiteral("3.5");
    }
    void detail()
    {
        QFETCH(int, baris);
        QFETCH(QString, pengarang);
        QFETCH(QString, stok);
        testing::BackOfficeFixture fx;
        buatBarang(fx);
        FrmKatalog w;
        emit w.cmdSemua()->Click();
        const QModelIndex item = w.model()->index(baris, 0);
        w.lv1()->setCurrentIndex(item);
        emit w.lv1()->doubleClicked(item);
        QVERIFY(w.lihat());
        QCOMPARE(w.lihat()->nilai(QStringLiteral("Kode"))->text(), w.model()->sel(baris, 1));
        QCOMPARE(w.lihat()->nilai(QStringLiteral("Pengarang"))->text(), pengarang);
        QCOMPARE(w.lihat()->nilai(QStringLiteral("Stok"))->text(), stok);
        QPointer<FrmKatalogLihat> v = w.lihat();
        emit v->tombolClose()->Click();
        QTRY_VERIFY(!v);
    }

    // A book's stored fields are shown as they are stored, markup and all.
    void detailMenampilkanTeksTersimpan_data()
    {
        QTest::addColumn<QString>("judul");
        QTest::addColumn<QString>("teks");
        QTest::newRow("code") << "Kode" << "<b>B</b>09";
        QTest::newRow("title") << "Judul" << "<i>Ilmu</i> Bedah";
        QTest::newRow("author") << "Pengarang" << "<html>Sjamsu</html>";
        QTest::newRow("publisher") << "Penerbit" << "A &amp; B";
        QTest::newRow("shelf") << "Rak" << "<u>R2</u>";
    }
    void detailMenampilkanTeksTersimpan()
    {
        QFETCH(QString, judul);
        QFETCH(QString, teks);
        testing::BackOfficeFixture fx;
        fx.sql(QStringLiteral("CREATE TABLE MASTERBARANG (Kode TEXT, Judul TEXT, Pengarang TEXT, Penerbit TEXT, "
                              "DDC TEXT, ISBN TEXT, Rak TEXT, Keterangan TEXT, Jumlah TEXT)"));
        fx.sql(QStringLiteral("INSERT INTO MASTERBARANG (Kode, Judul, Pengarang, Penerbit, Rak, Jumlah) "
                              "VALUES ('<b>B</b>09', '<i>Ilmu</i> Bedah', '<html>Sjamsu</html>', 'A &amp; B', "
                              "'<u>R2</u>', '2')"));
        FrmKatalog w;
        emit w.cmdSemua()->Click();
        const QModelIndex item = w.model()->index(0, 0);
        w.lv1()->setCurrentIndex(item);
        emit w.lv1()->doubleClicked(item);
        QVERIFY(w.lihat());
        QLabel* l = w.lihat()->nilai(judul);
        QCOMPARE(l->textFormat(), Qt::PlainText);
        QCOMPARE(l->text(), teks);
        QPointer<FrmKatalogLihat> v = w.lihat();
        v->close();
        QTRY_VERIFY(!v);
    }

    void tanpaTabelBarang()
    {
        testing::BackOfficeFixture fx;
        FrmKatalog w;
        QVERIFY(!w.keteranganTabel()->isHidden());
        QCOMPARE(w.keteranganTabel()->text(), QStringLiteral("Tabel MASTERBARANG tidak ada di database ini."));
        emit w.cmdSemua()->Click();
        QTest::keyClick(w.txtCari(), Qt::Key_Return);
        QCOMPARE(w.model()->rowCount(), 0);
        // A double-click on the empty list opens nothing.
        emit w.lv1()->doubleClicked(QModelIndex());
        QVERIFY(!w.lihat());
        // What the database lacks is the note's alone: no failed read is told.
        QVERIFY(fx.platform.messages.shown.empty());
    }

    // A books table without the columns the search reads says which ones are missing,
    // also after a search that could not run.
    void kolomBarangKurang()
    {
        testing::BackOfficeFixture fx;
        fx.sql(QStringLiteral("CREATE TABLE MASTERBARANG (kode TEXT, Judul TEXT, Jumlah TEXT, Rak TEXT)"));
        fx.sql(QStringLiteral("INSERT INTO MASTERBARANG VALUES ('K1', 'Anatomi', '2', 'R1')"));
        FrmKatalog w;
        const QString kurang =
            QStringLiteral("Kolom Pengarang, Penerbit, DDC, ISBN, Keterangan tidak ada di tabel MASTERBARANG.");
        QCOMPARE(w.keteranganTabel()->text(), kurang);
        QVERIFY(!w.keteranganTabel()->isHidden());
        emit w.cmdSemua()->Click();
        QCOMPARE(kodeDaftar(w), QStringList{"K1"});
        w.txtCari()->setText(QStringLiteral("anat"));
        emit w.cmdCari()->Click();
        QCOMPARE(kodeDaftar(w), QStringList{"K1"}); // kept: the search could not run
        QCOMPARE(w.keteranganTabel()->text(), kurang);
        QVERIFY(fx.platform.messages.shown.empty());
    }

    // A list whose first part cannot be read (the file held by another desk, the rows
    // damaged) is told as every list tells it, besides the note; the list keeps what it
    // showed. A book that cannot be read is told at every double-click and no view opens:
    // a view of "-" would be a book without a title.
    void gagalBacaDiberitahu_data()
    {
        QTest::addColumn<bool>("ditahan");
        QTest::addColumn<QString>("awal");
        QTest::newRow("file held by another desk") << true << core::DatabaseError(core::DatabaseError::Busy, {}).message();
        QTest::newRow("rows damaged") << false << QStringLiteral("Data tidak dapat dibaca; berkas database mungkin rusak.");
    }
    void gagalBacaDiberitahu()
    {
        QFETCH(bool, ditahan);
        QFETCH(QString, awal);
        testing::BerkasDitahan lain;
        testing::BackOfficeFixture fx;
        buatBarang(fx);
        FrmKatalog w;
        emit w.cmdSemua()->Click();
        QCOMPARE(kodeDaftar(w), (QStringList{"A01", "B02", "C03"}));
        if (ditahan)
            lain.tahan(fx.db);
        else
            fx.rusakkan({"MASTERBARANG"});
        lain.aksiBaru();
        w.txtCari()->setText(QStringLiteral("bedah"));
        emit w.cmdCari()->Click();
        QCOMPARE(lain.tungguHabis(), quint64(ditahan ? 1 : 0));
        testing::prosesAcara(); // a held file is told after the keys typed during the wait
        QCOMPARE(fx.platform.messages.shown.size(), size_t(1));
        QCOMPARE(fx.platform.messages.shown.back().title, QStringLiteral("Data Tidak Dapat Dibaca"));
        QVERIFY2(fx.pesan().first().startsWith(awal), qPrintable(fx.pesan().first()));
        QVERIFY(!w.keteranganTabel()->isHidden());
        QCOMPARE(w.model()->rowCount(), 3);

        for (int klik = 1; klik <= 2; ++klik) {
            lain.aksiBaru();
            const QModelIndex item = w.model()->index(1, 0);
            w.lv1()->setCurrentIndex(item);
            emit w.lv1()->doubleClicked(item);
            QVERIFY(!w.lihat());
            testing::prosesAcara();
            QCOMPARE(fx.platform.messages.shown.size(), size_t(1 + klik));
        }
        lain.lepas();
    }
};

QTEST_MAIN(TestKatalog)
#include "test_katalog.moc"
