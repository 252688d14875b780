// The amount rules: which amounts their column holds written out, and how one beyond it reads.

#include "core/angka.h"
#include "core/database.h"

#include <QTest>

using namespace kliniva;

class TestAngka : public QObject {
    Q_OBJECT

private slots:
    // An amount is stored written out in full (teksAngka) in a text(250) column: the largest
    // amounts that fit are kept and read as before; one beyond it, or too large for a double,
    // is refused by both rules (a window refuses it at its save) and reads as 0 by both, as a
    // text without a number does. Before, "1e300" was written out as 301 digits,
    // "1e308" read as itself and two of them summed to infinity.
    void amountsAndTheirColumn_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<bool>("muat");    // biayaMuat and angkaAwalMuat
        QTest::addColumn<double>("biaya"); // angkaBiaya, and angkaAwal (none has a blank)
        QTest::newRow("plain") << "12500" << true << 12500.0;
        QTest::newRow("exponent") << "1.5E3" << true << 1500.0;
        QTest::newRow("no number") << "Rp 5000" << true << 0.0;
        QTest::newRow("too small for a double") << "1e-400" << true << 0.0;
        // 1e250 is held as a double just below it: 250 digits written out.
        QTest::newRow("250 digits") << "1e250" << true << 1e250;
        QTest::newRow("250 digits, written out") << "1" + QString(250, QLatin1Char('0')) << true << 1e250;
        QTest::newRow("249 digits, below zero") << "-1e249" << true << -1e249;
        QTest::newRow("251 digits") << "2e250" << false << 0.0;
        QTest::newRow("250 digits and a minus") << "-1e250" << false << 0.0;
        QTest::newRow("1e300") << "1e300" << false << 0.0;
        QTest::newRow("the largest double") << "1.7976931348623157e308" << false << 0.0;
        QTest::newRow("too large for a double") << "1e400" << false << 0.0;
        QTest::newRow("too large, below zero") << "-1e400" << false << 0.0;
    }
    void amountsAndTheirColumn()
    {
        QFETCH(QString, teks);
        QFETCH(bool, muat);
        QFETCH(double, biaya);
        QCOMPARE(core::biayaMuat(teks), muat);
        QCOMPARE(core::angkaAwalMuat(teks), muat);
        QCOMPARE(core::angkaBiaya(teks), biaya);
        QCOMPARE(core::angkaAwal(teks), biaya);
        // What is stored of an amount that fits is its number written out, whole.
        const QString tersimpan = core::teksBiaya(teks);
        QVERIFY2(tersimpan.size() <= core::kTextLimit, qPrintable(tersimpan));
        QCOMPARE(core::angkaBiaya(tersimpan), biaya);
    }

    // Amounts another program stored beyond their column sum to a finite total: each reads
    // as 0.
    void sumsStayFinite()
    {
        double jumlah = 0;
        for (const char* t : {"1e308", "1e308", "-1e308", "1.7976931348623157e308", "500"})
            jumlah += core::angkaBiaya(QString::fromLatin1(t));
        QCOMPARE(jumlah, 500.0);
    }
};

QTEST_GUILESS_MAIN(TestAngka)
#include "test_angka.moc"
