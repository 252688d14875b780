#include "test_transaksi_fixture.h"
#include "visits/antrian.h"
#include "visits/cctransaksi_simpan.h"
#include "visits/nomor.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QtTest>

#include <thread>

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

    // Two desks draw the first number of a new day on the server at the same moment: each
    // holds the gap where the day's row is missing and waits for the other's, and the
    // server undoes one of the two. That desk draws anew, once the other's number is
    // written, and both are stored under numbers of their own. The other desk here is a
    // connection of the test's, the heavier one of the two, so that the server undoes the
    // program's draw.
    void hariBaruDiDuaMeja_data()
    {
        QTest::addColumn<bool>("kunjungan");
        QTest::newRow("visit save") << true;
        QTest::newRow("queue number") << false;
    }
    void hariBaruDiDuaMeja()
    {
        QFETCH(bool, kunjungan);
        testing::TransaksiFixture f(testing::Ujung::Server);
        if (!f.siap())
            QSKIP(TANPA_SERVER_UJI);
        const QDate hari(2026, 12, 14);
        const QString tabel = kunjungan ? QStringLiteral("FAKTURTRANSAKSI") : QStringLiteral("REGISTRASIPASIENurut");
        const QString awalan = kunjungan ? QStringLiteral("TRS20261214-") : QStringLiteral("20261214-");
        const std::unique_ptr<core::Database> mejaLain = f.sambunganLain();
        const std::unique_ptr<core::Database> pengamat = f.sambunganLain();
        mejaLain->begin();
        for (int i = 0; i < 50; ++i)
            mejaLain->execute(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama) VALUES (?, 'Meja lain')"),
                              {QStringLiteral("L%1").arg(i)});
        QCOMPARE(mejaLain->query(QStringLiteral("SELECT Nilai FROM %1 WHERE TANGGAL = ? FOR UPDATE").arg(tabel),
                                 {QVariant(hari)}).size(),
                 0);

        // This desk's draw on the shared connection, in a thread of its own while the test waits.
        visits::HasilSimpan hasil;
        std::thread meja([&] {
            if (kunjungan) {
                visits::DataKunjungan d;
                d.pasienKode = QStringLiteral("P1");
                d.totalBiaya = QStringLiteral("1000");
                hasil = visits::simpanKunjungan(d, hari);
            } else {
                hasil.faktur = visits::ambilNomorAntrian(hari);
                hasil.ok = true;
            }
        });
        auto selesai = qScopeGuard([&] {
            if (mejaLain->inTransaction())
                mejaLain->rollback();
            meja.join();
        });
        // Until this desk's insert of the day's row waits for the other's gap.
        QElapsedTimer t;
        t.start();
        while (pengamat->scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                               "WHERE INFO LIKE ?"),
                                {QStringLiteral("INSERT INTO %1 %").arg(tabel)}).toInt() == 0) {
            QVERIFY2(t.elapsed() < 30000, "this desk never waited for the other one");
            QThread::msleep(20);
        }
        try {
            mejaLain->execute(QStringLiteral("INSERT INTO %1 (TANGGAL, Nilai) VALUES (?, '1')").arg(tabel), {QVariant(hari)});
            mejaLain->commit();
        } catch (const core::DatabaseError& e) {
            QFAIL(qPrintable(QStringLiteral("the other desk was undone: ") + e.message()));
        }
        selesai.dismiss();
        meja.join();
        QVERIFY2(hasil.ok, qPrintable(hasil.kesalahan));
        QCOMPARE(hasil.faktur, awalan + QStringLiteral("0002"));
        QCOMPARE(f.nilai(QStringLiteral("SELECT Nilai FROM %1 WHERE TANGGAL = ?").arg(tabel), {QVariant(hari)}).toString(),
                 QStringLiteral("2"));
        QCOMPARE(f.hitung(tabel), 1);
        if (kunjungan)
            QCOMPARE(f.hitung(QStringLiteral("KAS")), 1);
    }

    // A counter that another desk keeps locked: the save draws a few times, then tells the
    // operator and writes nothing.
    void kunciTakLepasDiberitahukan()
    {
        testing::TransaksiFixture f(testing::Ujung::Server);
        if (!f.siap())
            QSKIP(TANPA_SERVER_UJI);
        const QDate hari(2026, 12, 14);
        f.sql(QStringLiteral("INSERT INTO FAKTURTRANSAKSI (TANGGAL, Nilai) VALUES (?, '7')"), {QVariant(hari)});
        testing::DatabaseFixture::tungguKunciSebentar(core::Koneksi());
        const std::unique_ptr<core::Database> mejaLain = f.sambunganLain();
        mejaLain->begin();
        mejaLain->query(QStringLiteral("SELECT Nilai FROM FAKTURTRANSAKSI WHERE TANGGAL = ? FOR UPDATE"), {QVariant(hari)});
        visits::DataKunjungan d;
        d.pasienKode = QStringLiteral("P1");
        const visits::HasilSimpan h = visits::simpanKunjungan(d, hari);
        mejaLain->rollback();
        QVERIFY(!h.ok);
        QVERIFY2(h.kesalahan.startsWith(core::DatabaseError::summaryOf(core::DatabaseError::Busy)), qPrintable(h.kesalahan));
        QCOMPARE(f.hitung(QStringLiteral("TRANSAKSILAYANAN")), 0);
        QCOMPARE(f.hitung(QStringLiteral("KAS")), 0);
        QCOMPARE(f.nilai(QStringLiteral("SELECT Nilai FROM FAKTURTRANSAKSI")).toString(), QStringLiteral("7"));
    }
};

QTEST_MAIN(TestNomor)
#include "test_nomor.moc"
