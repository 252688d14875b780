// The shared helpers of the cash windows: amounts, their display, and date cells.

#include "cashbook/kasumum.h"
#include "core/angka.h"

#include <QTest>

using namespace kliniva;

class TestKasUmum : public QObject {
    Q_OBJECT

private slots:
    void angka_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<double>("nilai");
        QTest::addColumn<QString>("ribuan");
        QTest::newRow("plain") << "12500" << 12500.0 << "12,500";
        QTest::newRow("comma ends the number") << "12,500" << 12.0 << "12";
        QTest::newRow("point is decimal") << "12.500" << 12.5 << "13";
        QTest::newRow("blanks inside") << " 1 000" << 1000.0 << "1,000";
        QTest::newRow("exponent") << "1.5E3" << 1500.0 << "1,500";
        QTest::newRow("negative") << "-2500" << -2500.0 << "-2,500";
        QTest::newRow("no number") << "abc" << 0.0 << "0";
        QTest::newRow("empty") << "" << 0.0 << "0";
        QTest::newRow("large") << "1234567890" << 1234567890.0 << "1,234,567,890";
        QTest::newRow("fifteen digits") << "999999999999999" << 999999999999999.0 << "999,999,999,999,999";
        QTest::newRow("sixteen digits") << "1234567890123456" << 1234567890123456.0 << "1,234,567,890,123,456";
        QTest::newRow("twenty digits") << "12345678901234567890" << 12345678901234567890.0
                                       << "12,345,678,901,234,567,168";
        QTest::newRow("plus sign") << "+7" << 7.0 << "7";
        QTest::newRow("exponent without digits") << "5e" << 5.0 << "5";
        QTest::newRow("exponent right after the digits") << "2e3" << 2000.0 << "2,000";
        QTest::newRow("text after the digits") << "4500 rupiah" << 4500.0 << "4,500";
        QTest::newRow("tab and line feed inside") << "1\t2\n3" << 123.0 << "123";
        QTest::newRow("sign alone") << "-" << 0.0 << "0";
    }
    void angka()
    {
        QFETCH(QString, teks);
        QFETCH(double, nilai);
        QFETCH(QString, ribuan);
        QCOMPARE(core::angkaKas(teks), nilai);
        QCOMPARE(cashbook::ribuan(core::angkaKas(teks)), ribuan);
    }

    void bulatGenap()
    {
        QCOMPARE(cashbook::bulatGenap(2.5), 2.0);
        QCOMPARE(cashbook::bulatGenap(3.5), 4.0);
        QCOMPARE(cashbook::bulatGenap(1500.5), 1500.0);
        QCOMPARE(cashbook::bulatGenap(1501.5), 1502.0);
        QCOMPARE(cashbook::ribuan(1.5), QStringLiteral("2"));
    }

    void tanggalSel_data()
    {
        QTest::addColumn<QVariant>("nilai");
        QTest::addColumn<QString>("sel");
        QTest::newRow("stored text") << QVariant(QStringLiteral("2026-03-04 23:59:59")) << "04-03-2026";
        QTest::newRow("date only") << QVariant(QStringLiteral("2026-03-04")) << "04-03-2026";
        QTest::newRow("date-time value") << QVariant(QDateTime(QDate(2025, 12, 31), QTime(1, 2))) << "31-12-2025";
        QTest::newRow("null") << QVariant() << "";
        QTest::newRow("not a date") << QVariant(QStringLiteral("kemarin")) << "";
    }
    void tanggalSel()
    {
        QFETCH(QVariant, nilai);
        QFETCH(QString, sel);
        QCOMPARE(cashbook::tanggalSel(nilai), sel);
    }

    void tanggalTeks()
    {
        QCOMPARE(cashbook::tanggalPanjang(QDate(2026, 5, 1)), QStringLiteral("01 May 2026"));
        QCOMPARE(cashbook::tanggalNota(QDate(2026, 12, 9)), QStringLiteral("09-December-2026"));
    }
};

QTEST_MAIN(TestKasUmum)
#include "test_kasumum.moc"
