// The embedded driver: what opens, what fails, and how values travel.

#include "core/database.h"
#include "core/sqlcipherdatabase.h"
#include "platform/doubles.h"
#include "platform/services.h"
#include "support/testdb.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kliniva;
using core::DatabaseError;
using core::SqlCipherDatabase;

namespace {

// Gives an empty array when the file cannot be opened, so a path that never existed hashes the
// same before and after a failed open, and the comparison still holds.
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// On a failed open, QVERIFY returns from this helper only; the failure is still recorded against
// the running test.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A plain SQLite database without encryption.
void makePlainSqlite(const QString& path)
{
    // Opened with sqlite3_open and no key, so the file keeps the ordinary SQLite layout; the tests
    // use it to check that an unkeyed file is refused. encodeName turns the path into the local
    // file-name encoding that the C API expects.
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_exec(db, "CREATE TABLE t(a); INSERT INTO t VALUES (1);", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

} // namespace

// QtTest runs each private slot as a test function. A slot named X_data supplies the rows for X,
// which reads each column with QFETCH.
class TestDatabase : public QObject {
    Q_OBJECT
private slots:
    // Each kind is matched by one branch in failedOpens. "missing" matches none, so its path is
    // left pointing at a file that is never made.
    void failedOpens_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing file") << "missing";
        QTest::newRow("empty path") << "emptypath";
        QTest::newRow("directory") << "directory";
        QTest::newRow("zero-length file") << "empty";
        QTest::newRow("text file") << "text";
        QTest::newRow("plain sqlite file") << "plain";
        QTest::newRow("wrong password") << "password";
        QTest::newRow("empty password") << "emptypassword";
        QTest::newRow("1,000 bytes of junk") << "junk1000";
        QTest::newRow("5,000 bytes of junk") << "junk5000";
        QTest::newRow("truncated database") << "truncated";
        QTest::newRow("path with blanks and commas, missing") << "odd";
    }

    void failedOpens()
    {
        QFETCH(QString, kind);
        // A valid keyed database with the schema. The password rows open it, and the truncated row
        // copies its first bytes.
        testing::TempDatabase good;
        good.createSchema();
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("x.mdb"));
        QString password = QStringLiteral("mango rabbit");
        if (kind == "emptypath")
            path.clear();
        else if (kind == "directory")
            path = dir.path();
        else if (kind == "empty")
            writeFile(path, {});
        else if (kind == "text")
            writeFile(path, "C:\\data\\klinik.mdb\r\nthis is not a database\n");
        else if (kind == "plain")
            makePlainSqlite(path);
        else if (kind == "password" || kind == "emptypassword") {
            // The right file with the wrong key: "mango rabbi" is the real passphrase with its
            // last letter dropped, and the empty case passes a null QString.
            path = good.path();
            password = kind == "password" ? QStringLiteral("mango rabbi") : QString();
        } else if (kind.startsWith("junk")) {
            // mid(4) strips the "junk" prefix, so "junk1000" gives 1000 bytes.
            QByteArray junk(kind.mid(4).toInt(), '\0');
            for (int i = 0; i < junk.size(); ++i)
                junk[i] = char((i * 131 + 7) % 251);
            writeFile(path, junk);
        } else if (kind == "truncated") {
            // The first 1500 bytes of a real database make a file whose start is genuine and whose
            // rest is missing.
            QFile f(good.path());
            QVERIFY(f.open(QIODevice::ReadOnly));
            writeFile(path, f.read(1500));
        } else if (kind == "odd")
            path = dir.filePath(QStringLiteral("data klinik, baru.mdb"));

        // A file the engine gets to read fails as the engine alone fails on it with the
        // passphrase, whatever key the program tried first.
        const bool reachesEngine = QFileInfo(path).isFile() && QFileInfo(path).size() > 0;
        // The missing, emptypath, directory, empty and odd rows never reach the engine, so
        // engineSays stays empty and the detail text is not compared for them.
        const QString engineSays = reachesEngine ? testing::engineOpenFailure(path, password) : QString();
        // Every file that reaches the engine must fail there on its own too; otherwise the
        // comparison of detail texts would prove nothing.
        QVERIFY(!reachesEngine || !engineSays.isEmpty());
        // Taken before the open so that any write by a failed open, even to a header byte, shows
        // up as a changed hash.
        const QByteArray before = fileHash(path);
        SqlCipherDatabase db;
        try {
            db.open(path, password);
            // Reached only if open returns normally. Every row expects it to throw.
            QFAIL("the open should have failed");
        } catch (const DatabaseError& e) {
            // Every row, whatever the cause, reports OpenFailed. The detail has the form "Cannot
            // open <path>: <engine text>".
            QCOMPARE(e.kind(), DatabaseError::OpenFailed);
            if (reachesEngine)
                QCOMPARE(e.detail(), QStringLiteral("Cannot open %1: %2").arg(path, engineSays));
        }
        // A failed open must not leave the connection half open.
        QVERIFY(!db.isOpen());
        // Nothing of the file is changed by a failed open, and nothing is created.
        QCOMPARE(fileHash(path), before);
        // An open of a path that does not exist must not create it, not even an empty file.
        if (kind == "missing" || kind == "odd")
            QVERIFY(!QFile::exists(path));
        // Every statement on the unopened connection fails.
        try {
            // A statement on a connection that never opened is reported as NotOpen, a kind
            // distinct from the OpenFailed of the open itself.
            db.execute(QStringLiteral("SELECT 1"));
            QFAIL("a statement on an unopened connection should fail");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.kind(), DatabaseError::NotOpen);
        }
    }

    void encryptedAtRest()
    {
        testing::TempDatabase t;
        {
            // The inner scope ends db's lifetime before the raw file is read.
            SqlCipherDatabase db;
            db.open(t.path(), t.password());
            db.execute(QStringLiteral("CREATE TABLE p (Nama TEXT)"));
            db.execute(QStringLiteral("INSERT INTO p VALUES (?)"), {QStringLiteral("SITI-RAHASIA-123")});
        }
        QFile f(t.path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray raw = f.readAll();
        // The stored value must not appear anywhere in the file's plain bytes.
        QVERIFY(!raw.contains("SITI-RAHASIA-123"));
        // An unkeyed SQLite file begins with this header string; a keyed file must not.
        QVERIFY(!raw.startsWith("SQLite format 3"));
        SqlCipherDatabase again;
        // The same path and passphrase read the value back, so the bytes above were encrypted, not
        // lost.
        again.open(t.path(), t.password());
        QCOMPARE(again.scalar(QStringLiteral("SELECT Nama FROM p")).toString(), QStringLiteral("SITI-RAHASIA-123"));
    }

    void valuesRoundTrip()
    {
        testing::TempDatabase t;
        SqlCipherDatabase db;
        db.open(t.path(), t.password());
        db.execute(QStringLiteral("CREATE TABLE v (a TEXT, b BLOB, c DATETIME, d TEXT, e TEXT)"));
        // The length is given as 9 so that the embedded zero bytes are kept; without it the array
        // would stop at the first zero.
        QByteArray blob("\xFF\xD8\x00\x01jpeg\x00", 9);
        // Quotes, a percent sign, a semicolon, a comment marker and a non-ASCII letter, bound as a
        // parameter, must be stored exactly as given and never run as SQL.
        const QString text = QStringLiteral("O'Neil 100% \"kutip\"; DROP TABLE v; -- Ibu Sri Wahyuni ñ");
        const QDateTime when(QDate(2026, 2, 28), QTime(13, 5, 9));
        db.execute(QStringLiteral("INSERT INTO v VALUES (?, ?, ?, ?, ?)"),
                   {text, blob, when, QVariant(), QDate(1980, 12, 31)});
        const core::Rows r = db.query(QStringLiteral("SELECT a, b, c, d, e FROM v"));
        QCOMPARE(r.size(), 1);
        // The column is looked up as "A" although it was declared as "a", so lookup by name
        // ignores case.
        QCOMPARE(r.value(0, QStringLiteral("A")).toString(), text);
        QCOMPARE(r.value(0, 1).toByteArray(), blob);
        // A DATETIME is stored as text in the form yyyy-MM-dd HH:mm:ss, and fromDbDateTime reads
        // that form back to the same value.
        QCOMPARE(r.text(0, QStringLiteral("c")), QStringLiteral("2026-02-28 13:05:09"));
        QCOMPARE(core::fromDbDateTime(r.value(0, 2)), when);
        QVERIFY(r.value(0, 3).isNull());
        QCOMPARE(r.text(0, QStringLiteral("e")), QStringLiteral("1980-12-31 00:00:00"));
        // An unknown column name gives an empty QString rather than an exception.
        QCOMPARE(r.text(0, QStringLiteral("missing")), QString());
        QCOMPARE(db.query(QStringLiteral("SELECT count(*) FROM v")).value(0, 0).toInt(), 1);
    }

    // Stored date texts: the two stored forms are read digit by digit, every other text by the
    // general reader, and both ways give what the general reader gives.
    void storedDateTexts_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QDateTime>("harapan");
        // A default QDateTime is invalid and stands for rows where no date should be read.
        const QDateTime tidakAda;
        QTest::newRow("date and time") << "2026-02-28 13:05:09" << QDateTime(QDate(2026, 2, 28), QTime(13, 5, 9));
        QTest::newRow("date alone") << "1980-12-31" << QDateTime(QDate(1980, 12, 31), QTime(0, 0));
        QTest::newRow("29 February of a leap year") << "2040-02-29 00:00:00"
                                                    << QDateTime(QDate(2040, 2, 29), QTime(0, 0));
        QTest::newRow("before 1900") << "1899-12-31" << QDateTime(QDate(1899, 12, 31), QTime(0, 0));
        QTest::newRow("blanks around") << "  2026-01-02 03:04:05 " << QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
        QTest::newRow("ISO form") << "2026-01-02T03:04:05" << QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
        QTest::newRow("no such day") << "2026-02-30" << tidakAda;
        QTest::newRow("no such day, with time") << "2026-02-30 10:00:00" << tidakAda;
        // The general reader takes 24:00 as the next day's midnight, and other separators.
        QTest::newRow("hour 24") << "2026-02-03 24:00:00" << QDateTime(QDate(2026, 2, 4), QTime(0, 0));
        QTest::newRow("letters in the digits") << "2026-0a-03" << tidakAda;
        QTest::newRow("other separators") << "2026/02/03" << QDateTime(QDate(2026, 2, 3), QTime(0, 0));
        // An empty text gives no date.
        QTest::newRow("empty") << "" << tidakAda;
    }

    void storedDateTexts()
    {
        QFETCH(QString, teks);
        QFETCH(QDateTime, harapan);
        // The driver's own reading, checked first against the row's expectation and then against
        // the general reader below.
        const QDateTime hasil = core::fromDbDateTime(teks);
        // Validity is compared first, so a row that expects no date only needs the result to be
        // invalid too.
        QCOMPARE(hasil.isValid(), harapan.isValid());
        if (harapan.isValid())
            QCOMPARE(hasil, harapan);
        // The general reader of the same text.
        const QString s = teks.trimmed();
        // The general reader tries the date-and-time form, then the date alone, then Qt::ISODate;
        // the first valid result wins.
        QDateTime umum = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!umum.isValid())
            umum = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd"));
        if (!umum.isValid())
            umum = QDateTime::fromString(s, Qt::ISODate);
        // Both readings must agree on every row, the fast-path forms included.
        QCOMPARE(hasil, umum);
    }

    void errorsAreTold()
    {
        testing::TempDatabase t;
        SqlCipherDatabase db;
        db.open(t.path(), t.password());
        // COLLATE NOCASE on the primary key makes 'PSN001' and 'psn001' the same key.
        db.execute(QStringLiteral("CREATE TABLE k (Kode TEXT COLLATE NOCASE PRIMARY KEY, Nama TEXT)"));
        db.execute(QStringLiteral("INSERT INTO k VALUES (?, ?)"), {QStringLiteral("psn001"), QStringLiteral("a")});
        // A key differing only in case is the same key.
        try {
            db.execute(QStringLiteral("INSERT INTO k VALUES (?, ?)"), {QStringLiteral("PSN001"), QStringLiteral("b")});
            QFAIL("duplicate key accepted");
        } catch (const DatabaseError& e) {
            // A unique-constraint failure is recognised as a duplicate key.
            QVERIFY(e.isDuplicateKey());
            // The operator reads Indonesian alone; the driver's own text is for the event log.
            QCOMPARE(e.message(), QStringLiteral("Data dengan kode yang sama sudah ada."));
            QVERIFY(e.detail().contains(QLatin1String("UNIQUE constraint failed")));
            // what() joins the message and the detail as: message (detail).
            QCOMPARE(QString::fromUtf8(e.what()), e.message() + QStringLiteral(" (") + e.detail() + QLatin1Char(')'));
            // The platform test doubles stay in place for this scope, so the event-log entries
            // written here can be inspected.
            platform::testing::ScopedPlatform env;
            // loggedMessage gives back the operator's text and writes exactly one event-log entry:
            // the context, a colon, a space, then what().
            QCOMPARE(e.loggedMessage("Uji.simpan"), e.message());
            QCOMPARE(int(env.eventLog.entries.size()), 1);
            QCOMPARE(env.eventLog.entries[0].second, QStringLiteral("Uji.simpan: ") + QString::fromUtf8(e.what()));
        }
        try {
            db.execute(QStringLiteral("INSERT INTO nothere VALUES (?)"), {1});
            QFAIL("statement on a missing table accepted");
        } catch (const DatabaseError& e) {
            QVERIFY(!e.isDuplicateKey());
            // No common failure: a general Indonesian text; the driver's text only in what().
            QCOMPARE(e.message(), QStringLiteral("Perintah database tidak dapat dijalankan."));
            // When the failure is not a recognised kind, what() holds only the detail, with no
            // message in front.
            QCOMPARE(QString::fromUtf8(e.what()), e.detail());
        }
        // A full database is told as such.
        db.execute(QStringLiteral("PRAGMA max_page_count = ") + db.scalar(QStringLiteral("PRAGMA page_count")).toString());
        try {
            // A 200000-character value cannot fit in the pages already in use, so the insert needs
            // new ones and fails as DiskFull.
            db.execute(QStringLiteral("INSERT INTO k VALUES (?, ?)"), {QStringLiteral("besar"), QString(200000, QLatin1Char('x'))});
            QFAIL("a full database accepted a row");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.kind(), DatabaseError::DiskFull);
            QCOMPARE(e.message(), QStringLiteral("Tempat penyimpanan database sudah penuh."));
        }
        try {
            // Two placeholders get one value. This only checks that the failure is not reported as
            // a duplicate key.
            db.execute(QStringLiteral("INSERT INTO k VALUES (?, ?)"), {QStringLiteral("only one")});
            QFAIL("missing parameter accepted");
        } catch (const DatabaseError& e) {
            QVERIFY(!e.isDuplicateKey());
        }
        // The connection still works after failures.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM k")).toInt(), 1);
    }

    // Failures of the file and its folder are told in the program's words, each with the
    // engine's own text after it: a file that can only be read, a folder where the engine
    // may not make its journal, a file damaged inside. Reading goes on where it can.
    void fileFailuresAreTold_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("summary");
        // readable says whether the rows can still be counted before the failing statements are
        // tried.
        QTest::addColumn<bool>("readable");
        QTest::newRow("read-only file") << "readonly" << int(DatabaseError::ReadOnly)
                                        << "Database hanya dapat dibaca; perubahan tidak dapat disimpan." << true;
        QTest::newRow("folder refuses the journal")
            << "folder" << int(DatabaseError::PermissionDenied)
            << "Akses ke database ditolak: tidak ada izin untuk tindakan ini." << true;
        QTest::newRow("damaged pages") << "damaged" << int(DatabaseError::Damaged)
                                       << "Database rusak; sebagian isinya tidak dapat dibaca." << false;
        QTest::newRow("cut off") << "truncated" << int(DatabaseError::Damaged)
                                 << "Database rusak; sebagian isinya tidak dapat dibaca." << false;
        // The engine reads its journal and finds a folder: the system's read fails.
        QTest::newRow("journal unreadable") << "journal" << int(DatabaseError::IoError)
                                            << "Database tidak dapat dibaca atau ditulis (gangguan pada disk atau jaringan)."
                                            << false;
    }
    void fileFailuresAreTold()
    {
        QFETCH(QString, kind);
        QFETCH(int, error);
        QFETCH(QString, summary);
        QFETCH(bool, readable);
        testing::TempDatabase t;
        {
            SqlCipherDatabase db;
            db.open(t.path(), t.password());
            db.execute(QStringLiteral("CREATE TABLE k (Kode TEXT PRIMARY KEY, Isi TEXT)"));
            // 400 rows of 500 characters, about 200000 bytes of text in one transaction, spread
            // the rows over many pages beyond the first 4 KiB.
            core::Transaction tx(db);
            for (int i = 0; i < 400; ++i)
                db.execute(QStringLiteral("INSERT INTO k VALUES (?, ?)"), {QStringLiteral("K%1").arg(i), QString(500, QLatin1Char('x'))});
            tx.commit();
        }
        if (kind == "damaged") {
            // The first pages (the key check and the table list) stay whole; the rows' pages do not.
            QFile f(t.path());
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Everything from offset 4096 to the end is overwritten with the varying pattern; the
            // junk length is the file size minus 4096.
            QVERIFY(f.seek(4 * 1024));
            QByteArray junk(int(f.size()) - 4 * 1024, '\0');
            for (int i = 0; i < junk.size(); ++i)
                junk[i] = char((i * 131 + 7) % 251);
            f.write(junk);
        }
        // Holds the restriction on the file or its folder for the rest of the test. When ok() is
        // false, the row is skipped with the text alasan() gives.
        std::unique_ptr<testing::HanyaBaca> guard;
        if (kind == "readonly" || kind == "folder") {
            // The readonly row restricts the file itself; the folder row restricts the folder that
            // holds it.
            guard = std::make_unique<testing::HanyaBaca>(kind == "readonly" ? t.path() : t.folder());
            if (!guard->ok())
                QSKIP(qPrintable(guard->alasan()));
        }
        SqlCipherDatabase db;
        // Opened after the restriction, so the open itself must succeed in every row.
        db.open(t.path(), t.password());
        // Only the read-only file is reported as readOnly. canWrite is false for both the
        // read-only file and the restricted folder.
        QCOMPARE(db.readOnly(), kind == "readonly");
        QCOMPARE(db.canWrite(), kind != "readonly" && kind != "folder");
        // The file is cut to half its size after the open, so the open succeeds and the failure
        // comes when pages are read.
        if (kind == "truncated")
            QVERIFY(QFile::resize(t.path(), QFileInfo(t.path()).size() / 2));
        // A folder made at the journal's path after the open, so the engine finds a folder where
        // it expects its journal.
        if (kind == "journal")
            QVERIFY(QDir().mkdir(t.path() + QStringLiteral("-journal")));
        // Each failing statement must carry the row's error kind. Its summary and message must
        // both equal the row's text, what() must start with that text and " (", and the detail
        // must not be empty.
        auto failsWith = [&](const QString& sql) {
            try {
                db.execute(sql);
                QFAIL(qPrintable(QStringLiteral("accepted: ") + sql));
            } catch (const DatabaseError& e) {
                QCOMPARE(int(e.kind()), error);
                QCOMPARE(e.summary(), summary);
                QCOMPARE(e.message(), summary);
                QVERIFY2(QString::fromUtf8(e.what()).startsWith(summary + QStringLiteral(" (")), e.what());
                QVERIFY(!e.detail().isEmpty());
            }
        };
        if (readable) {
            // The rows stay readable while both writes fail, and the count is still 400
            // afterwards, so the failed writes changed nothing.
            QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM k")).toInt(), 400);
            failsWith(QStringLiteral("INSERT INTO k VALUES ('baru', 'x')"));
            failsWith(QStringLiteral("DELETE FROM k"));
            QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM k")).toInt(), 400);
        } else {
            // The filter on Isi makes the engine read every row's content, which lies in the pages
            // that were spoiled or cut.
            failsWith(QStringLiteral("SELECT COUNT(*) FROM k WHERE Isi <> ''"));
        }
        // A failed statement must not leave a transaction open.
        QVERIFY(!db.inTransaction());
    }

    // A file that the system does not let this program read at all says so when it opens.
    void unreadableFileIsToldAtItsOpen()
    {
        // For root, file modes do not stop reads, so this check is skipped.
        if (::geteuid() == 0)
            QSKIP("running as root: no file mode keeps root from reading a file");
        testing::TempDatabase t;
        // An empty permission set gives mode 000, so the owner cannot read the file either.
        QVERIFY(QFile::setPermissions(t.path(), QFileDevice::Permissions()));
        SqlCipherDatabase db;
        try {
            db.open(t.path(), t.password());
            QFAIL("an unreadable file opened");
        } catch (const DatabaseError& e) {
            // The refusal is reported as PermissionDenied, not as the general OpenFailed.
            QCOMPARE(e.kind(), DatabaseError::PermissionDenied);
        }
        // Gives the owner read and write back once the check is done.
        QFile::setPermissions(t.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void transactions()
    {
        testing::TempDatabase t;
        SqlCipherDatabase db;
        db.open(t.path(), t.password());
        db.execute(QStringLiteral("CREATE TABLE r (a TEXT PRIMARY KEY)"));
        {
            // Destroyed without commit, the transaction rolls back both inserts, so the count
            // below is 0.
            core::Transaction tx(db);
            db.execute(QStringLiteral("INSERT INTO r VALUES ('1')"));
            db.execute(QStringLiteral("INSERT INTO r VALUES ('2')"));
            // left without commit: all or nothing
        }
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM r")).toInt(), 0);
        try {
            core::Transaction tx(db);
            db.execute(QStringLiteral("INSERT INTO r VALUES ('1')"));
            {
                // The inner commit does not commit on its own; the rows still depend on the outer
                // transaction.
                core::Transaction inner(db); // joins the outer one
                db.execute(QStringLiteral("INSERT INTO r VALUES ('2')"));
                inner.commit();
            }
            // The duplicate throws before tx.commit(). Unwinding destroys tx, which rolls back
            // every row, the inner one included.
            db.execute(QStringLiteral("INSERT INTO r VALUES ('1')")); // duplicate: the whole save fails
            tx.commit();
        } catch (const DatabaseError&) {
        }
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM r")).toInt(), 0);
        // After the rollback no transaction is left open, so the next Transaction starts a fresh
        // one.
        QVERIFY(!db.inTransaction());
        {
            core::Transaction tx(db);
            db.execute(QStringLiteral("INSERT INTO r VALUES ('3')"));
            tx.commit();
        }
        // A committed transaction keeps its single row.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM r")).toInt(), 1);
    }

    void introspection()
    {
        testing::TempDatabase t;
        SqlCipherDatabase db;
        db.open(t.path(), t.password());
        db.execute(QStringLiteral("CREATE TABLE Beta (x TEXT, y TEXT PRIMARY KEY)"));
        db.execute(QStringLiteral("CREATE TABLE alpha (z BLOB)"));
        // The names come back as they were written: "Beta" with its capital, "alpha" in lower
        // case.
        QCOMPARE(db.tables(), (QStringList{QStringLiteral("Beta"), QStringLiteral("alpha")}));
        // findTable ignores case and returns the stored spelling; an unknown name gives an empty
        // string.
        QCOMPARE(db.findTable(QStringLiteral("BETA")), QStringLiteral("Beta"));
        QCOMPARE(db.findTable(QStringLiteral("gamma")), QString());
        // "beta" finds the table "Beta". Columns come in declared order with their primary-key
        // flag.
        const auto cols = db.columns(QStringLiteral("beta"));
        QCOMPARE(int(cols.size()), 2);
        QCOMPARE(cols[0].name, QStringLiteral("x"));
        QVERIFY(!cols[0].primaryKey);
        QVERIFY(cols[1].primaryKey);
        // A quote in a name does not break out of the introspection statement.
        QVERIFY(db.columns(QStringLiteral("x\"); DROP TABLE alpha; --")).empty());
        QVERIFY(!db.findTable(QStringLiteral("alpha")).isEmpty());
    }

    void exportCopy()
    {
        testing::TempDatabase t;
        SqlCipherDatabase db;
        db.open(t.path(), t.password());
        db.execute(QStringLiteral("CREATE TABLE p (a TEXT)"));
        db.execute(QStringLiteral("INSERT INTO p VALUES ('x')"));
        const QString copy = t.folder() + QStringLiteral("/salinan.mdb");
        // The copy is written under a different passphrase, "lain", and opens only with that one.
        db.exportTo(copy, QStringLiteral("lain"));
        SqlCipherDatabase c;
        c.open(copy, QStringLiteral("lain"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT a FROM p")).toString(), QStringLiteral("x"));
        // An existing target is refused rather than overwritten.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.exportTo(copy, QStringLiteral("lain")));
    }

    // New files, copies and kept content are readable by their owner only, whatever the
    // process's umask, and a copy carries the whole header (user version included).
    void filesAreOwnerOnly()
    {
        // With mask 022 a new file would normally get mode 0644; the checks below expect 0600 all
        // the same. umask returns the previous mask, which is restored further down.
        const mode_t before = ::umask(022);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("baru.mdb"));
        // Makes a new keyed file at the path; it is opened separately on the next lines.
        SqlCipherDatabase::create(path, QStringLiteral("kunci"));
        SqlCipherDatabase db;
        db.open(path, QStringLiteral("kunci"));
        db.execute(QStringLiteral("CREATE TABLE p (a TEXT)"));
        // The copy must carry this header value, as the check on c shows.
        db.execute(QStringLiteral("PRAGMA user_version = 41"));
        const QString copy = dir.filePath(QStringLiteral("salinan.mdb"));
        db.exportTo(copy, QStringLiteral("kunci"));
        ::umask(before);
        QCOMPARE(testing::fileMode(path), 0600);
        QCOMPARE(testing::fileMode(copy), 0600);
        SqlCipherDatabase c;
        c.open(copy, QStringLiteral("kunci"));
        QCOMPARE(c.scalar(QStringLiteral("PRAGMA user_version")).toInt(), 41);
        // Exactly the database and its copy are in the folder; no journal or other hidden file
        // remains.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no journal left
    }

    // A second connection waits for a lock and then says "busy", never "not a database".
    void openWaitsForALockedFile()
    {
        testing::TempDatabase t;
        t.createSchema();
        SqlCipherDatabase holder;
        holder.open(t.path(), t.password());
        // The exclusive lock is held until COMMIT, so no other connection can read the file.
        holder.execute(QStringLiteral("BEGIN EXCLUSIVE"));
        holder.execute(QStringLiteral("INSERT INTO MASTERPASIEN (Kode) VALUES ('P1')"));
        // The shared timeout is saved and cut to 300 ms to keep the test short, then set back
        // below.
        const int wait = SqlCipherDatabase::busyTimeoutMs;
        SqlCipherDatabase::busyTimeoutMs = 300;
        SqlCipherDatabase other;
        try {
            other.open(t.path(), t.password());
            QFAIL("the open should have waited and failed");
        } catch (const DatabaseError& e) {
            // A locked file is reported as Busy, not taken for a file that is not a database.
            QCOMPARE(e.kind(), DatabaseError::Busy);
        }
        // After the failed open the connection must not count as open.
        QVERIFY(!other.isOpen());
        holder.execute(QStringLiteral("COMMIT"));
        // Once the lock is released, the same open succeeds.
        other.open(t.path(), t.password());
        SqlCipherDatabase::busyTimeoutMs = wait;
        // The second connection sees the row the holder committed.
        QCOMPARE(other.scalar(QStringLiteral("SELECT COUNT(*) FROM MASTERPASIEN")).toInt(), 1);
    }

    // Another program holds the file. The first statement of an action waits its time out
    // and says "busy"; what follows in the same action, on any connection (an open too),
    // tries once and fails at once; the next action waits again. A wait that ends with the
    // lock taken keeps the next statement's wait, and a file set free is read at once.
    void oneWaitForEachAction()
    {
        testing::TempDatabase t;
        t.createSchema();
        const int wait = SqlCipherDatabase::busyTimeoutMs;
        SqlCipherDatabase::busyTimeoutMs = 1000;
        // Puts the timeout back when the test ends, even if a check returns early.
        const auto restore = qScopeGuard([wait] { SqlCipherDatabase::busyTimeoutMs = wait; });
        SqlCipherDatabase reader;
        // Opened before the lock is taken, so only its statements meet the lock.
        reader.open(t.path(), t.password());
        SqlCipherDatabase holder;
        holder.open(t.path(), t.password());
        holder.execute(QStringLiteral("BEGIN EXCLUSIVE"));
        // The result is discarded; only whether the statement throws, and how fast, matters.
        const auto count = [&reader] { reader.scalar(QStringLiteral("SELECT COUNT(*) FROM MASTERPASIEN")); };
        // How long a step took to fail with Busy; -1 when it did not.
        const auto busyAfter = [](const std::function<void()>& step) -> qint64 {
            QElapsedTimer clock;
            clock.start();
            try {
                step();
            } catch (const DatabaseError& e) {
                return e.kind() == DatabaseError::Busy ? clock.elapsed() : -1;
            }
            return -1;
        };

        // Starts a new action. The first statement of each action waits the whole timeout.
        platform::beginAction();
        QVERIFY(busyAfter(count) >= 1000);
        // A second statement in the same action tries once and must fail in under 500 ms.
        const qint64 again = busyAfter(count);
        QVERIFY2(again >= 0 && again < 500, qPrintable(QString::number(again)));
        // A fresh connection's open in the same action also fails fast.
        const qint64 open = busyAfter([&t] { SqlCipherDatabase().open(t.path(), t.password()); });
        QVERIFY2(open >= 0 && open < 500, qPrintable(QString::number(open)));

        platform::beginAction();
        // A new action restores the full 1000 ms wait.
        QVERIFY(busyAfter(count) >= 1000);

        // Set free in the middle of the next action's wait: read, and still waited for after.
        platform::beginAction();
        // Commits 300 ms into the wait, so count() below succeeds before its timeout runs out.
        std::unique_ptr<QThread> frees(QThread::create([&holder] {
            QThread::msleep(300);
            holder.execute(QStringLiteral("COMMIT"));
        }));
        frees->start();
        count();
        // Waits for the thread so that holder is no longer used by it before being used again
        // here.
        frees->wait();
        holder.execute(QStringLiteral("BEGIN EXCLUSIVE"));
        // A wait that ended with the lock taken does not use up the action's wait; the next Busy
        // still comes after the full 1000 ms.
        QVERIFY(busyAfter(count) >= 1000);
        holder.execute(QStringLiteral("COMMIT"));
        // With the lock released, the read succeeds at once.
        count();
    }

    void replaceContent()
    {
        testing::TempDatabase live;
        live.createSchema();
        // Mode 0640, which must still be there after the replacement.
        QVERIFY(QFile::setPermissions(live.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                       | QFileDevice::ReadGroup));
        // Taken before the replacement and compared after it, to show the same file now holds the
        // new content.
        const quint64 identity = SqlCipherDatabase::identityOf(live.path());
        SqlCipherDatabase db;
        db.open(live.path(), live.password());
        // The live content has three rows and version 5; the kept copy must show both later.
        for (int i = 0; i < 3; ++i)
            db.execute(QStringLiteral("INSERT INTO MASTERPASIEN (Kode) VALUES (?)"), {QStringLiteral("L%1").arg(i)});
        db.execute(QStringLiteral("PRAGMA user_version = 5"));
        // The backup: another table set, an index, a counter with AUTOINCREMENT and its own version.
        const QString backup = live.folder() + QStringLiteral("/cadangan.mdb");
        {
            // The backup is made with the same passphrase as the live file.
            SqlCipherDatabase::create(backup, live.password());
            SqlCipherDatabase b;
            b.open(backup, live.password());
            b.execute(QStringLiteral("CREATE TABLE MASTERPASIEN (Kode TEXT PRIMARY KEY, Nama TEXT)"));
            b.execute(QStringLiteral("CREATE INDEX nama ON MASTERPASIEN (Nama)"));
            b.execute(QStringLiteral("CREATE TABLE urut (id INTEGER PRIMARY KEY AUTOINCREMENT, x)"));
            b.execute(QStringLiteral("INSERT INTO MASTERPASIEN VALUES ('B1', 'Budi')"));
            // Two rows with AUTOINCREMENT leave 2 in sqlite_sequence, which must come across with
            // the content.
            b.execute(QStringLiteral("INSERT INTO urut (x) VALUES (1), (2)"));
            b.execute(QStringLiteral("PRAGMA user_version = 9"));
        }
        const QString keep = live.path() + QStringLiteral(".lama");
        // The live content is replaced through the open connection, and its former content goes to
        // keep.
        db.replaceContentFrom(backup, keep);

        QCOMPARE(db.scalar(QStringLiteral("SELECT group_concat(Kode) FROM MASTERPASIEN")).toString(), QStringLiteral("B1"));
        // KAS exists only in the former content, as the check on kept shows, so its absence means
        // no table of the old set remains.
        QVERIFY(db.findTable(QStringLiteral("KAS")).isEmpty());
        QCOMPARE(db.scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'urut'")).toInt(), 2);
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA user_version")).toInt(), 9);
        // The backup's index comes across along with its tables.
        QVERIFY(!db.scalar(QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'nama'")).isNull());
        QCOMPARE(db.integrityCheck(), QStringLiteral("ok"));
        // The same file (name, inode, mode) now holds it; a second connection sees it too.
        QCOMPARE(SqlCipherDatabase::identityOf(live.path()), identity);
        // The mode set at the start, 0640, is kept by the replaced file.
        QCOMPARE(testing::fileMode(live.path()), 0640);
        SqlCipherDatabase other;
        other.open(live.path(), live.password());
        // A new connection reads the one backup row, so the change is on disk and not only in db.
        QCOMPARE(other.scalar(QStringLiteral("SELECT COUNT(*) FROM MASTERPASIEN")).toInt(), 1);
        // The former content is kept, owner-only.
        QCOMPARE(testing::fileMode(keep), 0600);
        SqlCipherDatabase kept;
        kept.open(keep, live.password());
        // The kept file holds the three rows of the former content, its KAS table and version 5.
        QCOMPARE(kept.scalar(QStringLiteral("SELECT COUNT(*) FROM MASTERPASIEN")).toInt(), 3);
        QVERIFY(!kept.findTable(QStringLiteral("KAS")).isEmpty());
        QCOMPARE(kept.scalar(QStringLiteral("PRAGMA user_version")).toInt(), 5);
        // Neither file is left with a journal.
        QVERIFY(!QFile::exists(keep + QStringLiteral("-journal")));
        QVERIFY(!QFile::exists(live.path() + QStringLiteral("-journal")));
    }

    void replaceContentRefusals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("error");
        QTest::newRow("another password") << "password" << int(DatabaseError::OpenFailed);
        QTest::newRow("not a database") << "text" << int(DatabaseError::OpenFailed);
        QTest::newRow("empty file") << "empty" << int(DatabaseError::OpenFailed);
        QTest::newRow("database without tables") << "notables" << int(DatabaseError::OpenFailed);
        QTest::newRow("damaged pages") << "damaged" << int(DatabaseError::OpenFailed);
        QTest::newRow("missing") << "missing" << int(DatabaseError::OpenFailed);
        // Only a taken keep name fails as Other; every unusable source fails as OpenFailed.
        QTest::newRow("kept name taken") << "keeptaken" << int(DatabaseError::Other);
        QTest::newRow("plain sqlite file") << "plain" << int(DatabaseError::OpenFailed);
    }
    void replaceContentRefusals()
    {
        QFETCH(QString, kind);
        QFETCH(int, error);
        testing::TempDatabase live;
        live.createSchema();
        SqlCipherDatabase db;
        db.open(live.path(), live.password());
        // The single row lets the count at the end show that the live content is unchanged.
        db.execute(QStringLiteral("INSERT INTO MASTERPASIEN (Kode) VALUES ('L1')"));
        const QString source = live.folder() + QStringLiteral("/pilihan.mdb");
        const QString keep = live.path() + QStringLiteral(".lama");
        if (kind == "password") {
            // A valid database under a passphrase that differs from the live one.
            SqlCipherDatabase::create(source, QStringLiteral("lain"));
        } else if (kind == "text") {
            writeFile(source, "bukan database");
        } else if (kind == "empty") {
            writeFile(source, {});
        } else if (kind == "notables") {
            // Created under the right passphrase but with no tables, which is refused.
            SqlCipherDatabase::create(source, live.password());
        } else if (kind == "damaged") {
            // A real copy of the live content, then everything from offset 1224 to the end is
            // overwritten with 0x5a; the written length is the file size minus 1224.
            db.exportTo(source, live.password());
            QFile f(source);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Keep the first page (key check) whole; spoil the ones after it.
            f.seek(1024 + 200);
            f.write(QByteArray(f.size() - 1224, '\x5a'));
        } else if (kind == "plain") {
            makePlainSqlite(source);
        } else if (kind == "keeptaken") {
            db.exportTo(source, live.password());
            // The source is valid, but a file already sits at the keep path, so the replacement is
            // refused rather than overwriting it.
            writeFile(keep, "an earlier file");
        }
        // Taken just before the call, after any setup above has touched the folder.
        const QByteArray before = fileHash(live.path());
        try {
            db.replaceContentFrom(source, keep);
            QFAIL("the replacement should have been refused");
        } catch (const DatabaseError& e) {
            QCOMPARE(int(e.kind()), error);
            // The summary is said once, followed in the log's text by the engine's own.
            if (!e.summary().isEmpty())
                QCOMPARE(QString::fromUtf8(e.what()).count(e.summary()), 1);
        }
        // Nothing changed, nothing was left behind, and the connection goes on.
        QCOMPARE(fileHash(live.path()), before);
        // The keep file exists afterwards only when it was already there before the call.
        QCOMPARE(QFile::exists(keep), kind == "keeptaken");
        QVERIFY(!QFile::exists(keep + QStringLiteral("-journal")));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM MASTERPASIEN")).toInt(), 1);
        QVERIFY(db.query(QStringLiteral("PRAGMA database_list")).size() == 1);
    }
};

// Builds main with a QCoreApplication, with no GUI, and runs every test slot of TestDatabase.
QTEST_GUILESS_MAIN(TestDatabase)
#include "test_database.moc"
