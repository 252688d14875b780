#include "test_transaksi_fixture.h"
#include "visits/nomor.h"

#include <QtTest>

using namespace kliniva;
using visits::JenisNomor;

class TestNomor : public QObject {
    Q_OBJECT
private slots:
    void formatHitungan_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("akhir");
        QTest::newRow("1") << qint64(1) << "-0001";
        QTest::newRow("9") << qint64(9) << "-0009";
        QTest::newRow("10") << qint64(10) << "-0010";
        QTest::newRow("99") << qint64(99) << "-0099";
        QTest::newRow("100") << qint64(100) << "-0100";
        QTest::newRow("999") << qint64(999) << "-0999";
        QTest::newRow("1000") << qint64(1000) << "-1000";
        QTest::newRow("9999") << qint64(9999) << "-9999";
        QTest::newRow("10000") << qint64(10000) << "-(^_^)";
        QTest::newRow("123456") << qint64(123456) << "-(^_^)";
    }
    void formatHitungan()
    {
        QFETCH(qint64, n);
        QFETCH(QString, akhir);
        const QDate hari(2026, 1, 5);
        QCOMPARE(visits::formatNomor(QStringLiteral("TRS"), hari, n), QStringLiteral("TRS20260105") + akhir);
        QCOMPARE(visits::formatNomor(QString(), hari, n), QStringLiteral("20260105") + akhir);
    }

    void hariPertamaDanBerikutnya_data() { testing::barisUjung(); }
    void hariPertamaDanBerikutnya()
    {
        FIXTURE_UJUNG(testing::TransaksiFixture, f);
        const QDate hari(2026, 12, 14);
        QCOMPARE(visits::ambilNomor(JenisNomor::Faktur, hari), QStringLiteral("TRS20261214-0001"));
        QCOMPARE(f.nilai(QStringLiteral("SELECT Nilai FROM FAKTURTRANSAKSI")).toString(), QStringLiteral("1"));
        QCOMPARE(visits::ambilNomor(JenisNomor::Faktur, hari), QStringLiteral("TRS20261214-0002"));
        QCOMPARE(f.hitung(QStringLiteral("FAKTURTRANSAKSI")), 1);
        // A new day starts again at 1, whatever the day before reached.
        QCOMPARE(visits::ambilNomor(JenisNomor::Faktur, hari.addDays(1)), QStringLiteral("TRS20261215-0001"));
        // The queue counter is its own.
        QCOMPARE(visits::ambilNomor(JenisNomor::Antrian, hari), QStringLiteral("20261214-0001"));
        QCOMPARE(visits::ambilNomor(JenisNomor::Faktur, hari), QStringLiteral("TRS20261214-0003"));
        // Clearing the visits does not start the day again.
        f.sql(QStringLiteral("DELETE FROM TRANSAKSILAYANAN"));
        QCOMPARE(visits::ambilNomor(JenisNomor::Faktur, hari), QStringLiteral("TRS20261214-0004"));
    }

    void nilaiTersimpan_data()
    {
        testing::kolomUjung();
        QTest::addColumn<QString>("nilai");
        QTest::addColumn<QString>("akhir");
        QTest::addColumn<QString>("tersimpan");
        for (const testing::Ujung u : testing::semuaUjung) {
            testing::barisUjung(u, "no number") << "abc" << "-0001" << "1";
            testing::barisUjung(u, "empty") << "" << "-0001" << "1";
            testing::barisUjung(u, "9998") << "9998" << "-9999" << "9999";
            testing::barisUjung(u, "9999") << "9999" << "-(^_^)" << "10000";
            testing::barisUjung(u, "beyond") << "10000" << "-(^_^)" << "10001";
        }
    }
    void nilaiTersimpan()
    {
        QFETCH(QString, nilai);
        QFETCH(QString, akhir);
        QFETCH(QString, tersimpan);
        FIXTURE_UJUNG(testing::TransaksiFixture, f);
        const QDate hari(2026, 3, 1);
        f.sql(QStringLiteral("INSERT INTO FAKTURTRANSAKSI (TANGGAL, Nilai) VALUES (?, ?)"), {QVariant(hari), nilai});
        QCOMPARE(visits::ambilNomor(JenisNomor::Faktur, hari), QStringLiteral("TRS20260301") + akhir);
        QCOMPARE(f.nilai(QStringLiteral("SELECT Nilai FROM FAKTURTRANSAKSI")).toString(), tersimpan);
    }

    // Drawn inside a transaction that is given up, the count is not kept.
    void ikutTransaksiPemanggil_data() { testing::barisUjung(); }
    void ikutTransaksiPemanggil()
    {
        FIXTURE_UJUNG(testing::TransaksiFixture, f);
        const QDate hari(2026, 12, 14);
        {
            core::Transaction trx(core::Koneksi());
            QCOMPARE(visits::ambilNomor(JenisNomor::Faktur, hari), QStringLiteral("TRS20261214-0001"));
        }
        QCOMPARE(f.hitung(QStringLiteral("FAKTURTRANSAKSI")), 0);
        QCOMPARE(visits::ambilNomor(JenisNomor::Faktur, hari), QStringLiteral("TRS20261214-0001"));
    }

    void tabelHilangGagal_data() { testing::barisUjung(); }
    void tabelHilangGagal()
    {
        FIXTURE_UJUNG(testing::TransaksiFixture, f);
        f.sql(QStringLiteral("DROP TABLE FAKTURTRANSAKSI"));
        QVERIFY_THROWS_EXCEPTION(core::DatabaseError, visits::ambilNomor(JenisNomor::Faktur, QDate(2026, 1, 1)));
    }
};

QTEST_MAIN(TestNomor)
#include "test_nomor.moc"
