// The counters on both back-ends: the daily visit and queue numbers and the automatic
// patient number, each kept as text, each taken under a transaction that holds its row
// against a second desk until it ends.

#include "core/connection.h"
#include "stores/penghitung.h"
#include "support/databasefixture.h"
#include "support/serverditahan.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QtTest>

#include <atomic>
#include <optional>
#include <thread>

using namespace kliniva;
namespace penghitung = stores::penghitung;
using penghitung::Harian;

class TestPenghitung : public QObject {
    Q_OBJECT
private slots:
    void dailyNumberCountsOnFromTheStoredText_data()
    {
        testing::kolomUjung();
        QTest::addColumn<QString>("tersimpan");
        QTest::addColumn<qint64>("berikut");
        for (const testing::Ujung u : testing::semuaUjung) {
            testing::barisUjung(u, "plain") << "41" << qint64(42);
            testing::barisUjung(u, "blanks") << " 7 " << qint64(8);
            testing::barisUjung(u, "leading digits") << "12abc" << qint64(13);
            testing::barisUjung(u, "decimal") << "3.9" << qint64(4);
            testing::barisUjung(u, "no number") << "abc" << qint64(1);
            testing::barisUjung(u, "zero") << "0" << qint64(1);
            testing::barisUjung(u, "negative") << "-5" << qint64(1);
            testing::barisUjung(u, "absurdly large") << "1e300" << qint64(1);
        }
    }
    void dailyNumberCountsOnFromTheStoredText()
    {
        QFETCH(QString, tersimpan);
        QFETCH(qint64, berikut);
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        const QDate hari(2026, 12, 14);
        f.sql(QStringLiteral("INSERT INTO REGISTRASIPASIENurut (TANGGAL, Nilai) VALUES (?, ?)"), {hari, tersimpan});
        QCOMPARE(penghitung::ambilHarian(Harian::Antrian, hari), berikut);
        QCOMPARE(f.nilai(QStringLiteral("SELECT Nilai FROM REGISTRASIPASIENurut")).toString(), QString::number(berikut));
        QCOMPARE(f.hitung(QStringLiteral("REGISTRASIPASIENurut")), 1);
    }

    void eachDayAndCounterIsItsOwn_data() { testing::barisUjung(); }
    void eachDayAndCounterIsItsOwn()
    {
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        const QDate hari(2026, 12, 31);
        QCOMPARE(penghitung::ambilHarian(Harian::Faktur, hari), 1);
        QCOMPARE(penghitung::ambilHarian(Harian::Faktur, hari), 2);
        QCOMPARE(penghitung::ambilHarian(Harian::Faktur, hari.addDays(1)), 1); // a new year too
        QCOMPARE(penghitung::ambilHarian(Harian::Antrian, hari), 1);
        QCOMPARE(penghitung::ambilHarian(Harian::Faktur, hari), 3);
        QCOMPARE(penghitung::ambilHarian(Harian::Faktur, hari.addDays(-1)), 1);
        QCOMPARE(f.hitung(QStringLiteral("FAKTURTRANSAKSI")), 3);
        QCOMPARE(f.nilai(QStringLiteral("SELECT Nilai FROM FAKTURTRANSAKSI WHERE TANGGAL = ?"), {hari}).toString(),
                 QStringLiteral("3"));
    }

    // Two desks: while one takes a number inside its save, the other cannot touch the
    // counter; a save given up gives its number back, and the desks count on from each other.
    void dailyNumberUnderATransaction_data() { testing::barisUjung(); }
    void dailyNumberUnderATransaction()
    {
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        const QDate hari(2026, 12, 14);
        std::unique_ptr<core::Database> lain = f.sambunganLain();
        testing::DatabaseFixture::tungguKunciSebentar(*lain);
        const QString sentuh = QStringLiteral("UPDATE FAKTURTRANSAKSI SET Nilai = Nilai WHERE TANGGAL = ?");
        {
            core::Transaction simpan(core::Koneksi());
            QCOMPARE(penghitung::ambilHarian(Harian::Faktur, hari), 1);
            QVERIFY_THROWS_EXCEPTION(core::DatabaseError, lain->execute(sentuh, {hari}));
            // given up: no commit
        }
        QCOMPARE(lain->scalar(QStringLiteral("SELECT COUNT(*) FROM FAKTURTRANSAKSI")).toLongLong(), 0);
        {
            core::Transaction simpan(core::Koneksi());
            QCOMPARE(penghitung::ambilHarian(Harian::Faktur, hari), 1);
            simpan.commit();
        }
        lain->execute(sentuh, {hari}); // free again
        QCOMPARE(penghitung::ambilHarian(Harian::Faktur, hari), 2);
        // The other desk takes the next one.
        core::gantiKoneksi(std::move(lain));
        QCOMPARE(penghitung::ambilHarian(Harian::Faktur, hari), 3);
        core::gantiKoneksi(f.sambunganLain());
        QCOMPARE(penghitung::ambilHarian(Harian::Faktur, hari), 4);
    }

    // A draw whose connection is lost while it waits for a counter another desk holds fails
    // (nothing counted), and its own short wait goes with that connection: putting the
    // connection's waits back fails too and is only logged, and the program's next statement,
    // on a connection of its own, waits as long as every connection does.
    //
    // However slowly the machine runs, the draw is found waiting before anything ends it: the
    // test waits for that state, and neither the draw's wait nor the connection's nor the
    // other desk's hold can run out meanwhile.
    void lostDrawLeavesNoShortWaitBehind()
    {
        testing::ServerDitahan lain(std::chrono::seconds(3600), std::chrono::seconds(3600));
        testing::DatabaseFixture f(testing::Ujung::Server);
        if (!f.siap())
            QSKIP(TANPA_SERVER_UJI);
        const QDate hari(2026, 12, 14);
        f.sql(QStringLiteral("INSERT INTO FAKTURTRANSAKSI (TANGGAL, Nilai) VALUES (?, '7')"), {hari});
        const qint64 id = f.nilai(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
        const auto waktuTunggu = [] {
            const core::Rows r = core::Koneksi().query(
                QStringLiteral("SELECT @@SESSION.lock_wait_timeout, @@SESSION.innodb_lock_wait_timeout"));
            return QStringLiteral("%1/%2").arg(r.value(0, 0).toLongLong()).arg(r.value(0, 1).toLongLong());
        };
        QCOMPARE(waktuTunggu(), QStringLiteral("3600/3600"));
        const std::unique_ptr<core::Database> pengamat = f.sambunganLain();
        lain.tahanBaris(f.server->login(), QStringLiteral("SELECT Nilai FROM FAKTURTRANSAKSI WHERE TANGGAL = ? FOR UPDATE"),
                        {hari});

        testing::MejaBersamaan meja([&] { penghitung::ambilHarian(Harian::Faktur, hari, std::chrono::seconds(1800)); });
        auto akhir = qScopeGuard([&] {
            lain.lepas();
            meja.tunggu();
        });
        // Until the draw reads the day's row, which it then waits for: the other desk holds it
        // as long as the test lasts.
        const QString salah =
            meja.tungguMenjalankan(*pengamat, id, QStringLiteral("SELECT Nilai FROM FAKTURTRANSAKSI "));
        QVERIFY2(salah.isEmpty(), qPrintable(salah));
        pengamat->execute(QStringLiteral("KILL CONNECTION %1").arg(id));
        akhir.dismiss();
        meja.tunggu();
        lain.lepas();

        const std::optional<core::DatabaseError>& galat = meja.galat();
        QVERIFY(galat);
        QVERIFY2(galat->kind() != core::DatabaseError::Busy, qPrintable(galat->detail()));
        const auto& log = f.platform.eventLog.entries;
        QVERIFY(std::any_of(log.begin(), log.end(), [](const auto& e) {
            return e.second.startsWith(QLatin1String("TungguKunci: "));
        }));
        QVERIFY(f.nilai(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong() != id);
        QCOMPARE(waktuTunggu(), QStringLiteral("3600/3600"));
        QCOMPARE(f.nilai(QStringLiteral("SELECT Nilai FROM FAKTURTRANSAKSI")).toString(), QStringLiteral("7"));
    }

    void patientNumberRow_data() { testing::barisUjung(); }
    void patientNumberRow()
    {
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        QCOMPARE(penghitung::bacaKodeUntukDiubah(QStringLiteral("NRM")), std::nullopt);
        penghitung::tambahKode(QStringLiteral("NRM"), QStringLiteral("PSN0000009"));
        penghitung::tambahKode(QStringLiteral("LAIN"), QStringLiteral("x"));
        QCOMPARE(penghitung::bacaKodeUntukDiubah(QStringLiteral("NRM")), QStringLiteral("PSN0000009"));
        penghitung::ubahKode(QStringLiteral("NRM"), QStringLiteral("PSN0000010"));
        QCOMPARE(penghitung::bacaKodeUntukDiubah(QStringLiteral("NRM")), QStringLiteral("PSN0000010"));
        QCOMPARE(penghitung::bacaKodeUntukDiubah(QStringLiteral("LAIN")), QStringLiteral("x"));

        // Read for a change, the row is held against another desk until the change ends.
        std::unique_ptr<core::Database> lain = f.sambunganLain();
        testing::DatabaseFixture::tungguKunciSebentar(*lain);
        const QString tulis = QStringLiteral("UPDATE KODEAUTO SET Nilai = 'PSN0000099' WHERE Jenis = 'NRM'");
        {
            core::Transaction ubah(core::Koneksi());
            QCOMPARE(penghitung::bacaKodeUntukDiubah(QStringLiteral("NRM")), QStringLiteral("PSN0000010"));
            QVERIFY_THROWS_EXCEPTION(core::DatabaseError, lain->execute(tulis));
            penghitung::ubahKode(QStringLiteral("NRM"), QStringLiteral("PSN0000011"));
            ubah.commit();
        }
        QCOMPARE(lain->scalar(QStringLiteral("SELECT Nilai FROM KODEAUTO WHERE Jenis = 'NRM'")).toString(),
                 QStringLiteral("PSN0000011"));
    }
};

QTEST_MAIN(TestPenghitung)
#include "test_penghitung.moc"
