// The catalogue search and its item view.
#include "backoffice/frmkatalog.h"
#include "controls/tombolkilau.h"
#include "fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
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

QStringList kodeDaftar(QTreeWidget* lv)
{
    QStringList k;
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        k << lv->topLevelItem(i)->text(1);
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
        QCOMPARE(w.lv1()->topLevelItemCount(), 0);
        QVERIFY(w.keteranganTabel()->isHidden());
        emit w.cmdSemua()->Click();
        QCOMPARE(kodeDaftar(w.lv1()), (QStringList{"A01", "B02", "C03"}));
        QTreeWidgetItem* b = w.lv1()->topLevelItem(1);
        QCOMPARE(b->text(0), QStringLiteral("2"));
        QCOMPARE(b->text(3), QStringLiteral("12 eks"));
        QCOMPARE(w.lv1()->headerItem()->text(1), QStringLiteral("Kode "));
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
        QTest::newRow("percent is text") << QStringLiteral("%") << QStringList{"B02"};
        QTest::newRow("underscore is text") << QStringLiteral("R_") << QStringList{};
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
        QCOMPARE(kodeDaftar(w.lv1()), kode);
    }

    void searchDenganKotakKosongTidakMencari()
    {
        testing::BackOfficeFixture fx;
        buatBarang(fx);
        FrmKatalog w;
        emit w.cmdSemua()->Click();
        w.txtCari()->setText(QStringLiteral("   "));
        emit w.cmdCari()->Click();
        QCOMPARE(w.lv1()->topLevelItemCount(), 3);
        w.txtCari()->setText(QStringLiteral("bedah"));
        emit w.cmdCari()->Click();
        QCOMPARE(kodeDaftar(w.lv1()), QStringList{"B02"});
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
        QTreeWidgetItem* item = w.lv1()->topLevelItem(baris);
        w.lv1()->setCurrentItem(item);
        emit w.lv1()->itemDoubleClicked(item, 0);
        QVERIFY(w.lihat());
        QCOMPARE(w.lihat()->nilai(QStringLiteral("Kode"))->text(), item->text(1));
        QCOMPARE(w.lihat()->nilai(QStringLiteral("Pengarang"))->text(), pengarang);
        QCOMPARE(w.lihat()->nilai(QStringLiteral("Stok"))->text(), stok);
        QPointer<FrmKatalogLihat> v = w.lihat();
        emit v->tombolClose()->Click();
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
        QCOMPARE(w.lv1()->topLevelItemCount(), 0);
        // A double-click on the empty list opens nothing.
        emit w.lv1()->itemDoubleClicked(nullptr, 0);
        QVERIFY(!w.lihat());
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
        QCOMPARE(kodeDaftar(w.lv1()), QStringList{"K1"});
        w.txtCari()->setText(QStringLiteral("anat"));
        emit w.cmdCari()->Click();
        QCOMPARE(kodeDaftar(w.lv1()), QStringList{"K1"}); // kept: the search could not run
        QCOMPARE(w.keteranganTabel()->text(), kurang);
    }
};

QTEST_MAIN(TestKatalog)
#include "test_katalog.moc"
