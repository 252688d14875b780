// The embedded driver: what opens, what fails, and how values travel.

#include "core/database.h"
#include "core/sqlcipher_database.h"
#include "support/testdb.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

using namespace kliniva;
using core::DatabaseError;
using core::SqlCipherDatabase;

namespace {

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A plain SQLite database without encryption.
void makePlainSqlite(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_exec(db, "CREATE TABLE t(a); INSERT INTO t VALUES (1);", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

} // namespace

class TestDatabase : public QObject {
    Q_OBJECT
private slots:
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
        QTest::newRow("truncated database") << "truncated";
        QTest::newRow("path with blanks and commas, missing") << "odd";
    }

    void failedOpens()
    {
        QFETCH(QString, kind);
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
        else if (kind == "password") {
            path = good.path();
            password = QStringLiteral("mango rabbi");
        } else if (kind == "truncated") {
            QFile f(good.path());
            QVERIFY(f.open(QIODevice::ReadOnly));
            writeFile(path, f.read(1500));
        } else if (kind == "odd")
            path = dir.filePath(QStringLiteral("data klinik, baru.mdb"));

        const QByteArray before = fileHash(path);
        SqlCipherDatabase db;
        try {
            db.open(path, password);
            QFAIL("the open should have failed");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.kind(), DatabaseError::OpenFailed);
        }
        QVERIFY(!db.isOpen());
        // Nothing of the file is changed by a failed open, and nothing is created.
        QCOMPARE(fileHash(path), before);
        if (kind == "missing" || kind == "odd")
            QVERIFY(!QFile::exists(path));
        // Every statement on the unopened connection fails.
        try {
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
            SqlCipherDatabase db;
            db.open(t.path(), t.password());
            db.execute(QStringLiteral("CREATE TABLE p (Nama TEXT)"));
            db.execute(QStringLiteral("INSERT INTO p VALUES (?)"), {QStringLiteral("SITI-RAHASIA-123")});
        }
        QFile f(t.path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray raw = f.readAll();
        QVERIFY(!raw.contains("SITI-RAHASIA-123"));
        QVERIFY(!raw.startsWith("SQLite format 3"));
        SqlCipherDatabase again;
        again.open(t.path(), t.password());
        QCOMPARE(again.scalar(QStringLiteral("SELECT Nama FROM p")).toString(), QStringLiteral("SITI-RAHASIA-123"));
    }

    void valuesRoundTrip()
    {
        testing::TempDatabase t;
        SqlCipherDatabase db;
        db.open(t.path(), t.password());
        db.execute(QStringLiteral("CREATE TABLE v (a TEXT, b BLOB, c DATETIME, d TEXT, e TEXT)"));
        QByteArray blob("\xFF\xD8\x00\x01jpeg\x00", 9);
        const QString text = QStringLiteral("O'Neil 100% \"kutip\"; DROP TABLE v; -- Ibu Sri Wahyuni ñ");
        const QDateTime when(QDate(2026, 2, 28), QTime(13, 5, 9));
        db.execute(QStringLiteral("INSERT INTO v VALUES (?, ?, ?, ?, ?)"),
                   {text, blob, when, QVariant(), QDate(1980, 12, 31)});
        const core::Rows r = db.query(QStringLiteral("SELECT a, b, c, d, e FROM v"));
        QCOMPARE(r.size(), 1);
        QCOMPARE(r.value(0, QStringLiteral("A")).toString(), text);
        QCOMPARE(r.value(0, 1).toByteArray(), blob);
        QCOMPARE(r.text(0, QStringLiteral("c")), QStringLiteral("2026-02-28 13:05:09"));
        QCOMPARE(core::fromDbDateTime(r.value(0, 2)), when);
        QVERIFY(r.value(0, 3).isNull());
        QCOMPARE(r.text(0, QStringLiteral("e")), QStringLiteral("1980-12-31 00:00:00"));
        QCOMPARE(r.text(0, QStringLiteral("missing")), QString());
        QCOMPARE(db.query(QStringLiteral("SELECT count(*) FROM v")).value(0, 0).toInt(), 1);
    }

    void errorsAreTold()
    {
        testing::TempDatabase t;
        SqlCipherDatabase db;
        db.open(t.path(), t.password());
        db.execute(QStringLiteral("CREATE TABLE k (Kode TEXT COLLATE NOCASE PRIMARY KEY, Nama TEXT)"));
        db.execute(QStringLiteral("INSERT INTO k VALUES (?, ?)"), {QStringLiteral("psn001"), QStringLiteral("a")});
        // A key differing only in case is the same key.
        try {
            db.execute(QStringLiteral("INSERT INTO k VALUES (?, ?)"), {QStringLiteral("PSN001"), QStringLiteral("b")});
            QFAIL("duplicate key accepted");
        } catch (const DatabaseError& e) {
            QVERIFY(e.isDuplicateKey());
            // The operator reads Indonesian; the driver's own text stays as detail.
            QVERIFY(e.message().startsWith(QLatin1String("Data dengan kode yang sama sudah ada. (")));
            QVERIFY(e.detail().contains(QLatin1String("UNIQUE constraint failed")));
        }
        try {
            db.execute(QStringLiteral("INSERT INTO nothere VALUES (?)"), {1});
            QFAIL("statement on a missing table accepted");
        } catch (const DatabaseError& e) {
            QVERIFY(!e.isDuplicateKey());
            QCOMPARE(e.message(), e.detail()); // no common failure: the driver's text alone
        }
        // A full database is told as such.
        db.execute(QStringLiteral("PRAGMA max_page_count = ") + db.scalar(QStringLiteral("PRAGMA page_count")).toString());
        try {
            db.execute(QStringLiteral("INSERT INTO k VALUES (?, ?)"), {QStringLiteral("besar"), QString(200000, QLatin1Char('x'))});
            QFAIL("a full database accepted a row");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.kind(), DatabaseError::DiskFull);
            QVERIFY(e.message().startsWith(QLatin1String("Tempat penyimpanan database sudah penuh. (")));
        }
        try {
            db.execute(QStringLiteral("INSERT INTO k VALUES (?, ?)"), {QStringLiteral("only one")});
            QFAIL("missing parameter accepted");
        } catch (const DatabaseError& e) {
            QVERIFY(!e.isDuplicateKey());
        }
        // The connection still works after failures.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM k")).toInt(), 1);
    }

    void transactions()
    {
        testing::TempDatabase t;
        SqlCipherDatabase db;
        db.open(t.path(), t.password());
        db.execute(QStringLiteral("CREATE TABLE r (a TEXT PRIMARY KEY)"));
        {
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
                core::Transaction inner(db); // joins the outer one
                db.execute(QStringLiteral("INSERT INTO r VALUES ('2')"));
                inner.commit();
            }
            db.execute(QStringLiteral("INSERT INTO r VALUES ('1')")); // duplicate: the whole save fails
            tx.commit();
        } catch (const DatabaseError&) {
        }
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM r")).toInt(), 0);
        QVERIFY(!db.inTransaction());
        {
            core::Transaction tx(db);
            db.execute(QStringLiteral("INSERT INTO r VALUES ('3')"));
            tx.commit();
        }
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM r")).toInt(), 1);
    }

    void introspection()
    {
        testing::TempDatabase t;
        SqlCipherDatabase db;
        db.open(t.path(), t.password());
        db.execute(QStringLiteral("CREATE TABLE Beta (x TEXT, y TEXT PRIMARY KEY)"));
        db.execute(QStringLiteral("CREATE TABLE alpha (z BLOB)"));
        QCOMPARE(db.tables(), (QStringList{QStringLiteral("Beta"), QStringLiteral("alpha")}));
        QCOMPARE(db.findTable(QStringLiteral("BETA")), QStringLiteral("Beta"));
        QCOMPARE(db.findTable(QStringLiteral("gamma")), QString());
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
        db.exportTo(copy, QStringLiteral("lain"));
        SqlCipherDatabase c;
        c.open(copy, QStringLiteral("lain"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT a FROM p")).toString(), QStringLiteral("x"));
        // An existing target is refused rather than overwritten.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.exportTo(copy, QStringLiteral("lain")));
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "test_database.moc"
