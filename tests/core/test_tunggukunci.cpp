// How long a server connection waits for what another program holds: a table (LOCK TABLES
// ... READ or WRITE, FLUSH TABLES WITH READ LOCK through the metadata lock) or a row (an open
// transaction that read it FOR UPDATE). Every connection, the first and each renewed one,
// waits as long as a file's busy timeout and then fails as busy, in the file's words, never
// after the server's own time; a step's own shorter wait (core::TungguKunci) holds while it
// lives and is put back after it, and a try without waiting (core::TanpaTunggu) fails at
// once. The test runs a server of its own: FLUSH TABLES WITH READ LOCK would hold the shared
// one's other test programs as well.

#include "core/database.h"
#include "core/mariadbdatabase.h"
#include "core/sqlcipherdatabase.h"
#include "core/tunggukunci.h"
#include "platform/doubles.h"
#include "support/serverditahan.h"
#include "support/serversementara.h"
#include "support/testdb.h"

#include <QElapsedTimer>
#include <QTest>

#include <memory>

using namespace kliniva;
using std::chrono::seconds;

namespace {

enum class Tahan { Tabel, TabelTulis, Server, Baris };

const QString kPilihBaris = QStringLiteral("SELECT n FROM hitung WHERE k = 'a' FOR UPDATE");

// How long the other program holds on at most: shorter than a server's own wait for a row
// (50 s unless set otherwise), so that a statement waiting that long goes through and fails
// the test, and far longer than the waits under test.
constexpr seconds kBatasPenahan{30};

} // namespace

Q_DECLARE_METATYPE(Tahan)

class TestTungguKunci : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::ServerSementara> server_;
    QString alasan_;
    core::ServerLogin login_;

    void tahan(testing::ServerDitahan& lain, Tahan cara)
    {
        switch (cara) {
        case Tahan::Tabel:
            lain.tahanTabel(login_, QStringLiteral("hitung"));
            break;
        case Tahan::TabelTulis:
            lain.tahanTabelTulis(login_, {QStringLiteral("hitung")});
            break;
        case Tahan::Server:
            lain.tahanServer(login_);
            break;
        case Tahan::Baris:
            lain.tahanBaris(login_, kPilihBaris);
            break;
        }
    }

    // The session waits of `db` for a table and a row lock, "table/row" in seconds.
    static QString waktuTunggu(core::Database& db)
    {
        const core::Rows r =
            db.query(QStringLiteral("SELECT @@SESSION.lock_wait_timeout, @@SESSION.innodb_lock_wait_timeout"));
        return QString::number(r.value(0, 0).toLongLong()) + QLatin1Char('/') + QString::number(r.value(0, 1).toLongLong());
    }

    // Runs `perintah` on `db`, which is to fail as busy after a wait of `tunggu`; what
    // differs, a line each.
    static QString gagalSibuk(core::Database& db, const QString& perintah, seconds tunggu, testing::ServerDitahan& lain)
    {
        lain.aksiBaru();
        try {
            db.execute(perintah);
            return QStringLiteral("went through after %1 ms").arg(lain.waktu());
        } catch (const core::DatabaseError& e) {
            const qint64 ms = lain.waktu();
            QStringList beda;
            if (e.kind() != core::DatabaseError::Busy || e.deadlock())
                beda << QStringLiteral("not a lock wait that ran out: ") + QString::fromUtf8(e.what());
            // The words a file that another desk holds is told in.
            if (e.message() != core::DatabaseError::summaryOf(core::DatabaseError::Busy))
                beda << QStringLiteral("told as \"%1\"").arg(e.message());
            if (lain.tungguHabis() != 1)
                beda << QStringLiteral("%1 waits ran out, not one").arg(lain.tungguHabis());
            // The server counts its waits in whole seconds; it may end one a moment early.
            if (ms < std::chrono::milliseconds(tunggu).count() - 500)
                beda << QStringLiteral("failed after %1 ms, before its wait of %2 s").arg(ms).arg(tunggu.count());
            return beda.join(QLatin1Char('\n'));
        }
    }

private slots:
    void initTestCase()
    {
        server_ = std::make_unique<testing::ServerSementara>();
        alasan_ = server_->mulaiBilaAdaServerUji();
        if (!alasan_.isEmpty())
            return;
        login_ = server_->login();
        core::MariaDbDatabase admin;
        admin.open(login_);
        admin.execute(QStringLiteral("CREATE DATABASE kliniva_uji_tunggukunci"));
        login_.database = QStringLiteral("kliniva_uji_tunggukunci");
        admin.open(login_);
        admin.execute(QStringLiteral("CREATE TABLE hitung (k VARCHAR(10) PRIMARY KEY, n INT) ENGINE=InnoDB"));
        admin.execute(QStringLiteral("INSERT INTO hitung VALUES ('a', 1), ('b', 1)"));
    }
    void cleanupTestCase() { server_.reset(); }

    // Whatever holds it, a statement that needs the table or the row waits the connection's
    // wait once and fails as busy, told as a file another desk holds is; once let go, the
    // same statement goes through on the same connection.
    void heldTableOrRowIsToldBusyAfterTheWait_data()
    {
        QTest::addColumn<Tahan>("cara");
        QTest::addColumn<QString>("perintah");
        const std::pair<const char*, Tahan> penahan[] = {
            {"LOCK TABLES ... READ", Tahan::Tabel},
            {"FLUSH TABLES WITH READ LOCK", Tahan::Server},
            {"a row read FOR UPDATE", Tahan::Baris},
        };
        for (const auto& [nama, cara] : penahan) {
            QTest::addRow("%s: update", nama) << cara << QStringLiteral("UPDATE hitung SET n = n + 1 WHERE k = 'a'");
            QTest::addRow("%s: read for update", nama) << cara << kPilihBaris;
            QTest::addRow("%s: delete", nama) << cara << QStringLiteral("DELETE FROM hitung WHERE k = 'a' AND n < 0");
            if (cara != Tahan::Baris) // a new row waits for no row another transaction holds
                QTest::addRow("%s: insert", nama) << cara << QStringLiteral("INSERT INTO hitung VALUES ('c', 1)");
        }
    }
    void heldTableOrRowIsToldBusyAfterTheWait()
    {
        if (!alasan_.isEmpty())
            QSKIP(qPrintable(alasan_));
        QFETCH(Tahan, cara);
        QFETCH(QString, perintah);
        platform::testing::ScopedPlatform platform;
        testing::ServerDitahan lain(seconds(2), kBatasPenahan);
        core::MariaDbDatabase db;
        db.open(login_);
        tahan(lain, cara);
        QCOMPARE(gagalSibuk(db, perintah, lain.tunggu(), lain), QString());
        lain.lepas();
        core::Transaction t(db);
        db.execute(perintah);
        // Undone: every row of the cases stays as it was.
    }

    // Each connection waits as long as a file held by another desk makes a statement wait,
    // also once it has been renewed after the server dropped it.
    void everyConnectionWaitsAsLongAsTheFile()
    {
        if (!alasan_.isEmpty())
            QSKIP(qPrintable(alasan_));
        QCOMPARE(core::MariaDbDatabase::tungguKunci, core::kTungguKunci);
        QCOMPARE(std::chrono::milliseconds(core::kTungguKunci).count(), qint64(core::SqlCipherDatabase::busyTimeoutMs));
        platform::testing::ScopedPlatform platform;
        testing::ServerDitahan lain(core::kTungguKunci, kBatasPenahan);
        core::MariaDbDatabase db;
        db.open(login_);
        const QString ubah = QStringLiteral("UPDATE hitung SET n = n + 1 WHERE k = 'a'");
        tahan(lain, Tahan::Tabel);
        QCOMPARE(gagalSibuk(db, ubah, core::kTungguKunci, lain), QString());

        // The server drops the connection; its next statement connects anew.
        core::MariaDbDatabase pengawas;
        pengawas.open(login_);
        const qint64 id = db.scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
        pengawas.execute(QStringLiteral("KILL CONNECTION %1").arg(id));
        QTRY_VERIFY_WITH_TIMEOUT(
            pengawas.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ?"), {id}).toInt() == 0,
            60000);
        const int sambungan = db.reconnects();
        tahan(lain, Tahan::Baris);
        QCOMPARE(gagalSibuk(db, ubah, core::kTungguKunci, lain), QString());
        QCOMPARE(db.reconnects(), sambungan + 1);
    }

    // A step's own wait: shorter than the connection's while it lives, for a table and for a
    // row, and put back when it ends, also when a statement of it failed. It never makes the
    // connection wait longer.
    void stepWaitsItsOwnShorterWait_data()
    {
        QTest::addColumn<Tahan>("cara");
        QTest::newRow("LOCK TABLES ... READ") << Tahan::Tabel;
        QTest::newRow("FLUSH TABLES WITH READ LOCK") << Tahan::Server;
        QTest::newRow("a row read FOR UPDATE") << Tahan::Baris;
    }
    void stepWaitsItsOwnShorterWait()
    {
        if (!alasan_.isEmpty())
            QSKIP(qPrintable(alasan_));
        QFETCH(Tahan, cara);
        platform::testing::ScopedPlatform platform;
        // A connection that would wait longer than the test lets the holder live: only the
        // step's own wait can end the statement's wait as busy.
        testing::ServerDitahan lain(seconds(120), kBatasPenahan);
        core::MariaDbDatabase db;
        db.open(login_);
        QCOMPARE(waktuTunggu(db), QStringLiteral("120/120"));
        {
            const core::TungguKunci lebihLama(db, seconds(600));
            QCOMPARE(waktuTunggu(db), QStringLiteral("120/120"));
        }
        tahan(lain, cara);
        {
            const core::TungguKunci langkah(db, seconds(1));
            QCOMPARE(gagalSibuk(db, QStringLiteral("UPDATE hitung SET n = n + 1 WHERE k = 'a'"), seconds(1), lain), QString());
        }
        QCOMPARE(waktuTunggu(db), QStringLiteral("120/120"));
        try {
            const core::TungguKunci langkah(db, seconds(1));
            db.execute(QStringLiteral("UPDATE hitung SET n = n + 1 WHERE k = 'a'"));
            QFAIL("went through a held table");
        } catch (const core::DatabaseError& e) {
            QCOMPARE(e.kind(), core::DatabaseError::Busy);
        }
        QCOMPARE(waktuTunggu(db), QStringLiteral("120/120"));
        QVERIFY(platform.eventLog.entries.empty());
    }

    // While a core::TanpaTunggu lives, a statement of every connection that meets a held
    // table or row fails at once as busy, a wait of none (MariaDB takes 0 for both waits), and
    // no wait counts as run out; once it is gone each connection waits its own wait again,
    // or a step's shorter one it was made inside.
    void withoutWaitingEveryConnectionFailsAtOnce_data()
    {
        QTest::addColumn<Tahan>("cara");
        QTest::addColumn<QString>("perintah");
        QTest::newRow("LOCK TABLES ... WRITE: read") << Tahan::TabelTulis << QStringLiteral("SELECT n FROM hitung");
        QTest::newRow("LOCK TABLES ... READ: update")
            << Tahan::Tabel << QStringLiteral("UPDATE hitung SET n = n + 1 WHERE k = 'a'");
        QTest::newRow("FLUSH TABLES WITH READ LOCK: update")
            << Tahan::Server << QStringLiteral("UPDATE hitung SET n = n + 1 WHERE k = 'a'");
        QTest::newRow("a row read FOR UPDATE: read for update") << Tahan::Baris << kPilihBaris;
    }
    void withoutWaitingEveryConnectionFailsAtOnce()
    {
        if (!alasan_.isEmpty())
            QSKIP(qPrintable(alasan_));
        QFETCH(Tahan, cara);
        QFETCH(QString, perintah);
        platform::testing::ScopedPlatform platform;
        // Connections that would wait longer than the test lets the holder live.
        testing::ServerDitahan lain(seconds(120), kBatasPenahan);
        core::MariaDbDatabase db1;
        db1.open(login_);
        core::MariaDbDatabase db2;
        db2.open(login_);
        tahan(lain, cara);
        const auto gagalSeketika = [&](core::Database& db) -> QString {
            lain.aksiBaru();
            try {
                db.execute(perintah);
                return QStringLiteral("went through");
            } catch (const core::DatabaseError& e) {
                QStringList beda;
                if (e.kind() != core::DatabaseError::Busy)
                    beda << QStringLiteral("not busy: ") + QString::fromUtf8(e.what());
                if (lain.tungguHabis() != 0)
                    beda << QStringLiteral("counted as a wait that ran out");
                // Far below the connection's own wait: it did not wait.
                if (lain.waktu() >= 60000)
                    beda << QStringLiteral("failed after %1 ms").arg(lain.waktu());
                return beda.join(QLatin1Char('\n'));
            }
        };
        {
            const core::TanpaTunggu sekali;
            QVERIFY(core::TanpaTunggu::berlaku());
            QCOMPARE(gagalSeketika(db1), QString());
            QCOMPARE(gagalSeketika(db2), QString());
            {
                const core::TanpaTunggu bersarang;
                QCOMPARE(gagalSeketika(db1), QString());
            }
            QCOMPARE(gagalSeketika(db1), QString());
        }
        QVERIFY(!core::TanpaTunggu::berlaku());
        QCOMPARE(waktuTunggu(db1), QStringLiteral("120/120"));
        QCOMPARE(waktuTunggu(db2), QStringLiteral("120/120"));
        {
            const core::TungguKunci langkah(db1, seconds(1));
            {
                const core::TanpaTunggu sekali;
                QCOMPARE(gagalSeketika(db1), QString());
            }
            QCOMPARE(waktuTunggu(db1), QStringLiteral("1/1"));
        }
        QCOMPARE(waktuTunggu(db1), QStringLiteral("120/120"));
        lain.lepas();
        {
            // Nothing held: the statement goes through.
            const core::TanpaTunggu sekali;
            core::Transaction t(db1);
            db1.execute(perintah);
        }
        QCOMPARE(waktuTunggu(db1), QStringLiteral("120/120"));
        QVERIFY(platform.eventLog.entries.empty());
    }
};

QTEST_MAIN(TestTungguKunci)
#include "test_tunggukunci.moc"
