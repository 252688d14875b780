// The cash report window: its operators, direction column, whole-number amounts, title
// and print button; and the module registration.

#include "fixture.h"

#include "cashbook/eelaporankas.h"
#include "cashbook/kas.h"
#include "cashbook/kasumum.h"
#include "controls/tombolkilau.h"
#include "shell/modul.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTest>

using namespace kliniva;
using cashbook::EeLaporanKas;

namespace {

QStringList fakturDaftar(const EeLaporanKas& w)
{
    QStringList t;
    for (int i = 0; i < w.model()->rowCount(); ++i)
        t << w.model()->sel(i, 1);
    return t;
}

} // namespace

class TestLaporanKas : public QObject {
    Q_OBJECT

private slots:
    void bukaHariIniSaja()
    {
        testing::KasFixture f;
        f.kas("KEMARIN", QDateTime(f.hariIni().addDays(-1), QTime(23, 59)), "1", "0");
        f.kas("HARIINI", QDateTime(f.hariIni(), QTime(23, 59, 59)), "1", "0");
        EeLaporanKas w;
        QCOMPARE(w.TxtHeader()->text(), QStringLiteral("LAPORAN KAS"));
        w.IsiLV1();
        QCOMPARE(fakturDaftar(w), QStringList{"HARIINI"});
        QCOMPARE(w.TxtHeader()->text(), QStringLiteral("LAPORAN KAS (Cash Flow)"));
        QVERIFY(!w.CmdCetak()->isHidden());
        QVERIFY(w.CmdCetakPemasukan()->isHidden());
        QVERIFY(w.CmdCetakPengeluaran()->isHidden());
        QCOMPARE(w.model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Arah"));
        QCOMPARE(w.model()->sel(0, 3), QStringLiteral("Pemasukan"));
    }

    void daftarOperator()
    {
        testing::KasFixture f;
        {
            EeLaporanKas w;
            QCOMPARE(w.TxtOperator()->count(), 1);
            QCOMPARE(w.TxtOperator()->currentText(), QStringLiteral("SEMUA"));
        }
        f.operatorKas(QStringLiteral("ZAKI"), {}, {}, {});
        f.operatorKas(QStringLiteral("ANI"), {}, {}, {});
        EeLaporanKas w;
        QStringList items;
        for (int i = 0; i < w.TxtOperator()->count(); ++i)
            items << w.TxtOperator()->itemText(i);
        QCOMPARE(items.first(), QStringLiteral("SEMUA"));
        QCOMPARE(QSet<QString>(items.begin() + 1, items.end()), (QSet<QString>{"ZAKI", "ANI"}));
        QCOMPARE(w.TxtOperator()->currentText(), QStringLiteral("SEMUA"));
    }

    // The amount cells are the stored numbers rounded, a half to the even neighbour, and the
    // totals their sums. An amount another program stored beyond what its column holds
    // written out reads as 0: before, two rows of "1e308" made a total "inf".
    void pembulatanGenapDanTotal_data()
    {
        QTest::addColumn<QList<QVariantList>>("baris"); // each row's income and expense
        QTest::addColumn<QStringList>("masuk");         // the cells
        QTest::addColumn<QStringList>("keluar");
        QTest::addColumn<QStringList>("total"); // income, expense
        QTest::newRow("half to even") << QList<QVariantList>{{"1500.5", "0"}, {"1501.5", "2.5"}}
                                      << QStringList{"1500", "1502"} << QStringList{"0", "2"}
                                      << QStringList{"3,002", "2"};
        QTest::newRow("beyond the column")
            << QList<QVariantList>{{"1e308", "1e308"}, {"1e308", "1e308"}, {"1500", "2.5"}}
            << QStringList{"0", "0", "1500"} << QStringList{"0", "0", "2"} << QStringList{"1,500", "2"};
    }
    void pembulatanGenapDanTotal()
    {
        QFETCH(QList<QVariantList>, baris);
        QFETCH(QStringList, masuk);
        QFETCH(QStringList, keluar);
        QFETCH(QStringList, total);
        testing::KasFixture f;
        const QDateTime t(f.hariIni(), QTime(9, 0));
        f.kasBaris(t, baris);
        EeLaporanKas w;
        QAbstractItemModelTester uji(w.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        w.IsiLV1();
        QCOMPARE(testing::kolomKas(*w.model(), 4), masuk);
        QCOMPARE(testing::kolomKas(*w.model(), 5), keluar);
        QCOMPARE((QStringList{w.TxtPemasukan()->text(), w.TxtPengeluaran()->text()}), total);
    }

    void arahMenentukanJudulDanBaris_data()
    {
        QTest::addColumn<QString>("arah");
        QTest::addColumn<QString>("judul");
        QTest::addColumn<QStringList>("faktur");
        QTest::newRow("income") << "pemasukan" << "LAPORAN KAS MASUK" << QStringList{"M"};
        QTest::newRow("expense: only rows marked so") << "PENGELUARAN" << "LAPORAN KAS KELUAR" << QStringList{"K"};
        QTest::newRow("other text") << "lain" << "" << QStringList{"L"};
    }
    void arahMenentukanJudulDanBaris()
    {
        QFETCH(QString, arah);
        QFETCH(QString, judul);
        QFETCH(QStringList, faktur);
        testing::KasFixture f;
        const QDateTime t(f.hariIni(), QTime(9, 0));
        f.kas("M", t, "1", "0", "x", "ANI", "Pemasukan");
        f.kas("K", t, "0", "1", "x", "ANI", "Pengeluaran");
        f.kas("L", t, "0", "1", "x", "SEMUA", "Lain");
        EeLaporanKas w;
        w.IsiLV1();
        w.TxtPemasukanPengeluaran()->setEditText(QStringLiteral("PENGELUARAN"));
        w.TxtPemasukanPengeluaran()->setEditText(arah);
        QCOMPARE(w.TxtHeader()->text(), judul);
        QCOMPARE(fakturDaftar(w), faktur);
        if (judul.isEmpty()) // the buttons stay as the last known direction left them
            QVERIFY(!w.CmdCetakPengeluaran()->isHidden());
    }

    void memilihItemMemindahFokus()
    {
        testing::KasFixture f;
        f.kas("M", QDateTime(f.hariIni(), QTime(9, 0)), "1", "0");
        EeLaporanKas w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.TxtPemasukanPengeluaran()->setFocus();
        emit w.TxtPemasukanPengeluaran()->activated(1);
        QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.CmdKeluar()));
    }

    void cetakTanpaTanya()
    {
        testing::KasFixture f;
        f.kas("M", QDateTime(f.hariIni(), QTime(9, 0)), "1", "0");
        EeLaporanKas w;
        w.IsiLV1();
        w.CetakLAPORAN();
        QVERIFY(f.platform.messages.shown.empty());
        QCOMPARE(f.printer.documents.size(), 1);
        const QStringList b = testing::barisHalaman(f.printer.documents.at(0).pages.at(0));
        QVERIFY(b.contains(QStringLiteral("LAPORAN KAS (CASH FLOW)")));
    }

    void cetakKasSeratusBarisTetapDiKertas()
    {
        cashbook::SumberCetak s;
        for (int i = 0; i < 100; ++i)
            s.baris.push_back({QStringLiteral("F"), QStringLiteral("d"), QStringLiteral("1"), QStringLiteral("0"),
                               QStringLiteral("k"), QStringLiteral("o")});
        const platform::PrintDocument doc = cashbook::dokumenLaporan(
            cashbook::JenisCetak::KasSemua, s, cashbook::BarisHeader{{"A", "B", "C"}, {}}, QDateTime(), {});
        QVERIFY(doc.pages.size() >= 2);
        int baris = 0;
        for (const platform::PrintPage& p : doc.pages) {
            for (const platform::PrintItem& it : p.items)
                QVERIFY(it.pos.y() + platform::lineHeight(it.font) <= 842);
            for (const QString& b : testing::barisHalaman(p))
                if (b.contains(QStringLiteral("|F|d|")))
                    ++baris;
        }
        QCOMPARE(baris, 100);
    }

    void pasangMendaftarKunci()
    {
        cashbook::pasangKas();
        QCOMPARE(shell::namaJendela(QStringLiteral("kas")), QStringLiteral("FrmKas"));
        QVERIFY(shell::kunciBerjendela(QStringLiteral("EeLaporanKas")));
    }
};

QTEST_MAIN(TestLaporanKas)
#include "test_laporankas.moc"
