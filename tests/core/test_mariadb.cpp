// The server driver against a real MariaDB server. The server comes from the environment
// (scripts/mariadb-test-server.sh start prints the variables); without one the server
// tests are skipped.

#include "core/mariadbdatabase.h"
#include "core/mysql_backend.h"
#include "core/schema.h"
#include "support/serverbacaterkomit.h"
#include "support/serversementara.h"
#include "support/testdb.h"

#include <QFile>
#include <QScopeGuard>
#include <QTest>

#include <functional>
#include <optional>

using namespace kliniva;
using core::DatabaseError;
using core::MariaDbDatabase;
using core::ServerLogin;

namespace {

#define REQUIRE_SERVER()                                                                                     \
    if (!server_)                                                                                            \
        QSKIP(TANPA_SERVER_UJI);

// The server ends `db`'s connection, as a restart or a dropped network would, and has let it
// go when this returns.
void putuskan(MariaDbDatabase& admin, MariaDbDatabase& db)
{
    const qlonglong id = db.scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
    admin.execute(QStringLiteral("KILL CONNECTION %1").arg(id));
    QTRY_VERIFY(admin.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ?"), {id})
                    .toInt()
                == 0);
}

// A desk's account (no SUPER) on a server of the test's own, with `hak` on `database`; its
// login into that database.
ServerLogin akunMeja(MariaDbDatabase& admin, const ServerLogin& server, const QString& database, const QString& hak)
{
    admin.execute(QStringLiteral("CREATE USER 'kliniva_meja'@'127.0.0.1' IDENTIFIED BY 'meja'"));
    admin.execute(QStringLiteral("GRANT %1 ON %2.* TO 'kliniva_meja'@'127.0.0.1'").arg(hak, database));
    ServerLogin l = server;
    l.user = QStringLiteral("kliniva_meja");
    l.password = QStringLiteral("meja");
    l.database = database;
    return l;
}

} // namespace

class TestMariaDb : public QObject {
    Q_OBJECT

private:
    std::optional<ServerLogin> server_;
    QString database_;
    std::unique_ptr<MariaDbDatabase> admin_;

    ServerLogin login() const
    {
        ServerLogin l = *server_;
        l.database = database_;
        return l;
    }
    std::unique_ptr<MariaDbDatabase> connect() const
    {
        auto db = std::make_unique<MariaDbDatabase>();
        db->open(login());
        return db;
    }

private slots:
    void initTestCase()
    {
        server_ = testing::serverUji();
        if (!server_)
            return;
        database_ = QStringLiteral("kliniva_driver_%1").arg(QCoreApplication::applicationPid());
        admin_ = std::make_unique<MariaDbDatabase>();
        admin_->open(*server_);
        admin_->execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(database_));
        admin_->execute(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(database_));
    }

    void cleanupTestCase()
    {
        if (admin_ && admin_->isOpen()) {
            admin_->execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(database_));
            try {
                admin_->execute(QStringLiteral("DROP USER IF EXISTS 'u;{x}''\"'@'127.0.0.1'"));
            } catch (...) {
            }
        }
    }

    // Table names are rewritten to one spelling outside quoted text only.
    void canonicalNames_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::newRow("mixed case") << "SELECT * FROM MasterDiagnosis" << "SELECT * FROM MASTERDIAGNOSIS";
        QTest::newRow("lower case") << "select * from masterpasien where Kode = ?" << "select * from MASTERPASIEN where Kode = ?";
        QTest::newRow("odd spelling kept") << "SELECT * FROM registrasipasienURUT" << "SELECT * FROM REGISTRASIPASIENurut";
        QTest::newRow("not inside text") << "SELECT 'Pengaturan', \"kas\" FROM Pengaturan"
                                         << "SELECT 'Pengaturan', \"kas\" FROM PENGATURAN";
        QTest::newRow("escaped quote") << "SELECT 'it''s kas', 'a\\'kas' FROM kas" << "SELECT 'it''s kas', 'a\\'kas' FROM KAS";
        QTest::newRow("backquoted") << "CREATE TABLE `Kas` (`kode` INT)" << "CREATE TABLE `KAS` (`kode` INT)";
        QTest::newRow("part of a word") << "SELECT KasA, Kasir FROM MASTERUSER" << "SELECT KasA, Kasir FROM MASTERUSER";
        QTest::newRow("user variable") << "SET @kas = 1" << "SET @kas = 1";
        QTest::newRow("comment") << "SELECT 1 -- kas\nFROM kas" << "SELECT 1 -- kas\nFROM KAS";
        QTest::newRow("qualified") << "SELECT * FROM NamaDatabase.logLogin" << "SELECT * FROM NamaDatabase.LOGLOGIN";
        QTest::newRow("unknown table") << "SELECT * FROM Foo" << "SELECT * FROM Foo";
    }
    void canonicalNames()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(MariaDbDatabase::canonicalTableNames(sql), expected);
    }

    void parsePort_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("port");
        QTest::newRow("default") << "3306" << 3306u;
        QTest::newRow("lowest") << "1" << 1u;
        QTest::newRow("highest") << "65535" << 65535u;
        QTest::newRow("zero") << "0" << 0u;
        QTest::newRow("too high") << "65536" << 0u;
        QTest::newRow("letters") << "33o6" << 0u;
        QTest::newRow("sign") << "-1" << 0u;
        QTest::newRow("empty") << "" << 0u;
        QTest::newRow("blanks inside") << "33 06" << 0u;
        QTest::newRow("injection") << "3306;UID=x" << 0u;
    }
    void parsePort()
    {
        QFETCH(QString, text);
        QFETCH(uint, port);
        QCOMPARE(core::parsePort(text), port);
    }

    void typeNames()
    {
        MariaDbDatabase db;
        QVERIFY(db.typeName(core::ColumnType::Text250).startsWith(QLatin1String("VARCHAR(250) CHARACTER SET utf8mb4 COLLATE ")));
        QVERIFY(db.typeName(core::ColumnType::Text250).endsWith(QLatin1String("_ci")));
        QVERIFY(db.typeName(core::ColumnType::Memo).startsWith(QLatin1String("LONGTEXT")));
        QCOMPARE(db.typeName(core::ColumnType::Date), QStringLiteral("DATETIME"));
        QCOMPARE(db.typeName(core::ColumnType::DateTime), QStringLiteral("DATETIME"));
        QCOMPARE(db.typeName(core::ColumnType::Blob), QStringLiteral("LONGBLOB"));
    }

    void unopenedConnectionFails()
    {
        MariaDbDatabase db;
        QVERIFY(!db.isOpen());
        QVERIFY(!db.healthy());
        try {
            db.execute(QStringLiteral("SELECT 1"));
            QFAIL("a statement on an unopened connection must fail");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.kind(), DatabaseError::NotOpen);
        }
    }

    // Login values with quotes, semicolons and braces reach the server as they are.
    void loginValuesArePassedApart()
    {
        REQUIRE_SERVER();
        const QString user = QStringLiteral("u;{x}'\"");
        const QString password = QStringLiteral("p'w;d{}=\"PWD=;DATABASE=mysql");
        admin_->execute(QStringLiteral("DROP USER IF EXISTS 'u;{x}''\"'@'127.0.0.1'"));
        admin_->execute(QStringLiteral("CREATE USER 'u;{x}''\"'@'127.0.0.1' IDENTIFIED BY 'p''w;d{}=\"PWD=;DATABASE=mysql'"));
        admin_->execute(QStringLiteral("GRANT ALL PRIVILEGES ON %1.* TO 'u;{x}''\"'@'127.0.0.1'").arg(database_));

        ServerLogin l = login();
        l.host = QStringLiteral("127.0.0.1");
        l.user = user;
        l.password = password;
        MariaDbDatabase db;
        db.open(l);
        QVERIFY(db.healthy());
        QCOMPARE(db.scalar(QStringLiteral("SELECT DATABASE()")).toString(), database_);
        QVERIFY(!db.target().contains(password));

        l.password = QStringLiteral("p'w;d{}");
        MariaDbDatabase wrong;
        try {
            wrong.open(l);
            QFAIL("a wrong password must not connect");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.kind(), DatabaseError::OpenFailed);
            QVERIFY(!e.message().contains(QLatin1String("p'w;d{}")));
            QVERIFY(!QString::fromUtf8(e.what()).contains(QLatin1String("p'w;d{}")));
        }
        QVERIFY(!wrong.isOpen());
    }

    void refusedServerFails()
    {
        ServerLogin l;
        l.host = QStringLiteral("127.0.0.1");
        l.port = 1; // nothing listens there
        l.user = QStringLiteral("root");
        MariaDbDatabase db;
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.open(l));
        QVERIFY(!db.isOpen());
        l.port = 0;
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.open(l));
    }

    void valuesRoundTrip()
    {
        REQUIRE_SERVER();
        auto db = connect();
        db->execute(QStringLiteral("CREATE TABLE roundtrip (k VARCHAR(250) PRIMARY KEY, memo LONGTEXT, tanggal DATETIME, "
                                   "foto LONGBLOB, jumlah BIGINT, harga DOUBLE)"));
        const QString hostile = QStringLiteral("O'Brien\"; DROP TABLE roundtrip; -- \\ ü 日本 😀");
        QByteArray blob("\x00\x01\xff\xd8 jpeg", 9);
        blob += QByteArray(200000, 'x'); // larger than any default buffer
        const QDateTime when(QDate(2026, 12, 13), QTime(16, 42, 5));
        db->execute(QStringLiteral("INSERT INTO roundtrip (k, memo, tanggal, foto, jumlah, harga) VALUES (?, ?, ?, ?, ?, ?)"),
                    {hostile, QString(), when, blob, qlonglong(-7), 2.5});
        db->execute(QStringLiteral("INSERT INTO roundtrip (k, memo, tanggal, foto) VALUES (?, ?, ?, ?)"),
                    {QStringLiteral("kosong"), QVariant(), QDateTime(), QVariant()});

        const core::Rows rows = db->query(QStringLiteral("SELECT k, memo, tanggal, foto, jumlah, harga FROM roundtrip WHERE k = ?"),
                                          {hostile});
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.columns, (QStringList{"k", "memo", "tanggal", "foto", "jumlah", "harga"}));
        QCOMPARE(rows.text(0, QStringLiteral("k")), hostile);
        QVERIFY(!rows.value(0, QStringLiteral("memo")).isNull());
        QCOMPARE(rows.text(0, QStringLiteral("memo")), QString());
        QCOMPARE(core::fromDbDateTime(rows.value(0, QStringLiteral("tanggal"))), when);
        QCOMPARE(rows.value(0, QStringLiteral("foto")).toByteArray(), blob);
        QCOMPARE(rows.value(0, QStringLiteral("jumlah")).toLongLong(), -7);
        QCOMPARE(rows.value(0, QStringLiteral("harga")).toDouble(), 2.5);

        const core::Rows empty = db->query(QStringLiteral("SELECT memo, tanggal, foto FROM roundtrip WHERE k = 'kosong'"));
        QVERIFY(empty.value(0, 0).isNull());
        QVERIFY(empty.value(0, 1).isNull());
        QVERIFY(empty.value(0, 2).isNull());

        // The text is compared without regard to case (the collation), and matched only as a value.
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM roundtrip WHERE k = ?"), {hostile.toUpper()}).toInt(), 1);
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM roundtrip WHERE k = ?"), {QStringLiteral("' OR '1'='1")}).toInt(), 0);
        QCOMPARE(db->execute(QStringLiteral("UPDATE roundtrip SET jumlah = jumlah WHERE k = 'kosong'")), 1);

        QVERIFY_THROWS_EXCEPTION(DatabaseError, db->execute(QStringLiteral("SELECT ? + ?"), {1}));
        db->execute(QStringLiteral("DROP TABLE roundtrip"));
    }

    // A write prepared ahead: its pictures reach the server when it is made, and its run
    // later sends only the statement with its short values, inside a transaction whose
    // other statements ran in between. A run the server refused sends the pictures again,
    // once; so does a run on a connection renewed since.
    void writeAheadSendsPicturesFirst()
    {
        REQUIRE_SERVER();
        auto db = connect();
        db->execute(QStringLiteral("CREATE TABLE ahead (k VARCHAR(250) PRIMARY KEY, catatan LONGTEXT, f1 LONGBLOB, "
                                   "f2 LONGBLOB, n INT) ENGINE=InnoDB"));
        auto diterima = [&] {
            return db->scalar(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS "
                                             "WHERE VARIABLE_NAME = 'BYTES_RECEIVED'"))
                .toLongLong();
        };
        QByteArray f1(3 * 1024 * 1024 + 17, Qt::Uninitialized);
        for (qsizetype i = 0; i < f1.size(); ++i)
            f1[i] = char((i * 131) >> 3);
        const QByteArray f2(1000, 'k'); // a small picture goes ahead as well
        auto tersimpan = [&](const QString& k) {
            const core::Rows r = admin_->query(
                QStringLiteral("SELECT catatan, f1, f2, n FROM %1.ahead WHERE k = ?").arg(database_), {k});
            return r.size() == 1 && r.text(0, QStringLiteral("catatan")) == QStringLiteral("satu")
                && r.value(0, QStringLiteral("f1")).toByteArray() == f1
                && r.value(0, QStringLiteral("f2")).toByteArray() == f2 && r.value(0, QStringLiteral("n")).toInt() == 5;
        };

        const qint64 awal = diterima();
        const std::unique_ptr<core::PreparedWrite> tulis =
            db->prepareWrite(QStringLiteral("INSERT INTO ahead (catatan, f1, f2, n, k) VALUES (?, ?, ?, ?, ?)"),
                             {QStringLiteral("satu"), f1, f2, 5});
        QVERIFY(diterima() - awal >= f1.size() + f2.size());
        {
            core::Transaction t(*db);
            db->execute(QStringLiteral("INSERT INTO ahead (k) VALUES ('lain')"));
            const qint64 sebelum = diterima();
            QCOMPARE(tulis->run({QStringLiteral("a")}), 1);
            QVERIFY2(diterima() - sebelum < 4096, qPrintable(QString::number(diterima() - sebelum)));
            t.commit();
        }
        QVERIFY(tersimpan(QStringLiteral("a")));

        // Refused (the key is taken): the next run stores the pictures whole, not twice.
        try {
            tulis->run({QStringLiteral("A")});
            QFAIL("a taken key must be refused");
        } catch (const DatabaseError& e) {
            QVERIFY(e.isDuplicateKey());
        }
        QCOMPARE(tulis->run({QStringLiteral("b")}), 1);
        QVERIFY(tersimpan(QStringLiteral("b")));

        // The connection went away after the pictures were sent: they go again on the new one.
        admin_->execute(QStringLiteral("KILL CONNECTION %1").arg(db->scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong()));
        QTRY_VERIFY(!db->healthy());
        QCOMPARE(tulis->run({QStringLiteral("c")}), 1);
        QCOMPARE(db->reconnects(), 1);
        QVERIFY(tersimpan(QStringLiteral("c")));

        // A later value is a short one.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, tulis->run({QString(1001, QLatin1Char('x'))}));
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM ahead")).toInt(), 4);
        db->execute(QStringLiteral("DROP TABLE ahead"));
    }

    // Values up to the server's packet limit are stored, four of them in one statement and
    // one transaction; a larger one is refused before anything is sent, with its own text
    // naming the limit, and the connection stays usable. A statement whose own text is too
    // large is told the same way, never as a broken connection.
    void valuesUpToThePacketLimit()
    {
        REQUIRE_SERVER();
        auto db = connect();
        const qint64 limit = db->maxValueBytes();
        QCOMPARE(limit, admin_->scalar(QStringLiteral("SELECT @@GLOBAL.max_allowed_packet")).toLongLong());
        QVERIFY2(limit == 16 * 1024 * 1024, "the test server runs with the default max_allowed_packet");
        db->execute(QStringLiteral("CREATE TABLE paket (k VARCHAR(20) PRIMARY KEY, f1 LONGBLOB, f2 LONGBLOB, "
                                   "f3 LONGBLOB, f4 LONGBLOB, catatan LONGTEXT) ENGINE=InnoDB"));
        db->execute(QStringLiteral("CREATE TABLE paketkas (k VARCHAR(20) PRIMARY KEY) ENGINE=InnoDB"));
        auto isi = [](qint64 n, int benih) {
            QByteArray b(qsizetype(n), Qt::Uninitialized);
            for (qsizetype i = 0; i < b.size(); ++i)
                b[i] = char((i * 131 + benih) >> 3);
            return b;
        };
        const QVariantList foto{isi(limit, 1), isi(limit - 1, 2), isi(limit, 3), isi(6 * 1024 * 1024, 4)};
        const QString teks(300000, QChar(0x00fc)); // a long text travels the same way
        {
            core::Transaction t(*db);
            db->execute(QStringLiteral("INSERT INTO paket (k, f1, f2, f3, f4, catatan) VALUES (?, ?, ?, ?, ?, ?)"),
                        QVariantList{QStringLiteral("a")} + foto + QVariantList{teks});
            db->execute(QStringLiteral("INSERT INTO paketkas (k) VALUES ('a')"));
            t.commit();
        }
        auto lain = connect();
        const core::Rows r = lain->query(QStringLiteral("SELECT f1, f2, f3, f4, catatan FROM paket WHERE k = 'a'"));
        QCOMPARE(r.size(), 1);
        for (int i = 0; i < 4; ++i)
            QVERIFY2(r.value(0, i).toByteArray() == foto[i].toByteArray(), qPrintable(QString::number(i)));
        QCOMPARE(r.text(0, QStringLiteral("catatan")), teks);

        // One byte more: refused, the transaction's earlier row goes with it.
        const int reconnects = db->reconnects();
        try {
            core::Transaction t(*db);
            db->execute(QStringLiteral("INSERT INTO paketkas (k) VALUES ('b')"));
            db->execute(QStringLiteral("INSERT INTO paket (k, f1) VALUES ('b', ?)"), {isi(limit + 1, 5)});
            t.commit();
            QFAIL("a value larger than the limit must be refused");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.kind(), DatabaseError::TooLarge);
            QVERIFY2(e.message().startsWith(QStringLiteral("Data terlalu besar untuk diterima server database: server "
                                                           "menerima paling besar 16,0 MB per nilai (max_allowed_packet).")),
                     qPrintable(e.message()));
        }
        QCOMPARE(lain->scalar(QStringLiteral("SELECT COUNT(*) FROM paketkas")).toInt(), 1);
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM paket")).toInt(), 1);
        QCOMPARE(db->reconnects(), reconnects);

        // The server's own refusal of a packet (here the statement's text) has the same kind.
        try {
            db->execute(QStringLiteral("SELECT LENGTH('%1')").arg(QString(int(limit), QLatin1Char('x'))));
            QFAIL("a statement larger than the limit must be refused");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.kind() == DatabaseError::TooLarge, qPrintable(e.message()));
            QVERIFY(e.message().startsWith(QStringLiteral("Data terlalu besar")));
        }
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM paket")).toInt(), 1);
        db->execute(QStringLiteral("DROP TABLE paket"));
        db->execute(QStringLiteral("DROP TABLE paketkas"));
    }

    void duplicateKeyIsReported()
    {
        REQUIRE_SERVER();
        auto db = connect();
        db->execute(QStringLiteral("CREATE TABLE dup (Kode VARCHAR(250) PRIMARY KEY)"));
        db->execute(QStringLiteral("INSERT INTO dup (Kode) VALUES (?)"), {QStringLiteral("PSN0000001")});
        try {
            db->execute(QStringLiteral("INSERT INTO dup (Kode) VALUES (?)"), {QStringLiteral("psn0000001")});
            QFAIL("a second row with the same key must fail");
        } catch (const DatabaseError& e) {
            QVERIFY(e.isDuplicateKey());
        }
        db->execute(QStringLiteral("DROP TABLE dup"));
    }

    // A value its column cannot hold, refused whole (strict), is told as such naming the
    // column, never as a command that could not run; a prepared write's refusal as well: a text
    // longer than its column (1406), or one with a character its column's character set lacks
    // (1366: an emoji in a utf8mb3 column of a database made before utf8mb4, the session
    // sending utf8mb4). Each is known by the server's number of the refusal, so a server that
    // writes its messages in another language (a server of the test's own: the shared one is
    // never set otherwise) is told the same. Any other refusal names no column.
    void valueItsColumnCannotHoldNamesTheColumn_data()
    {
        QTest::addColumn<QString>("bahasa"); // the server's --lc-messages; empty: the shared test server
        QTest::addColumn<QString>("teks");   // the server's own words, as the event log keeps them
        QTest::addColumn<QString>("kolom");  // the column's type
        QTest::addColumn<QString>("nilai");
        QTest::addColumn<int>("jenis");
        QTest::addColumn<unsigned int>("nomor");
        QTest::addColumn<QString>("pesan");
        const QString panjang(251, QLatin1Char('x'));
        const QString emoji = QStringLiteral("Ani \U0001F600 sehat");
        const QString terlaluPanjang =
            QStringLiteral("Isian \"Nilai1\" terlalu panjang untuk kolomnya di database ini.");
        const QString tanpaHuruf = QStringLiteral("Isian \"Nilai1\" memuat karakter yang tidak dapat disimpan oleh "
                                                  "kolomnya di database ini (misalnya emoji).");
        const QString utf8mb3 = QStringLiteral("VARCHAR(250) CHARACTER SET utf8mb3");
        QTest::newRow("too long, English")
            << QString() << QStringLiteral("Data too long for column 'Nilai1'") << QStringLiteral("VARCHAR(250)")
            << panjang << int(DatabaseError::TooLong) << 1406u << terlaluPanjang;
        QTest::newRow("too long, German")
            << QStringLiteral("de_DE") << QStringLiteral("Daten zu lang für Feld 'Nilai1'")
            << QStringLiteral("VARCHAR(250)") << panjang << int(DatabaseError::TooLong) << 1406u << terlaluPanjang;
        QTest::newRow("emoji in utf8mb3, English")
            << QString() << QStringLiteral("Incorrect string value") << utf8mb3 << emoji
            << int(DatabaseError::CharacterNotHeld) << 1366u << tanpaHuruf;
        QTest::newRow("emoji in utf8mb3, German")
            << QStringLiteral("de_DE") << QStringLiteral("für Feld") << utf8mb3 << emoji
            << int(DatabaseError::CharacterNotHeld) << 1366u << tanpaHuruf;
        QTest::newRow("emoji in a utf8mb3 long text")
            << QString() << QStringLiteral("Incorrect string value") << QStringLiteral("LONGTEXT CHARACTER SET utf8mb3")
            << emoji << int(DatabaseError::CharacterNotHeld) << 1366u << tanpaHuruf;
    }
    void valueItsColumnCannotHoldNamesTheColumn()
    {
        REQUIRE_SERVER();
        QFETCH(QString, bahasa);
        QFETCH(QString, teks);
        QFETCH(QString, kolom);
        QFETCH(QString, nilai);
        QFETCH(int, jenis);
        QFETCH(unsigned int, nomor);
        QFETCH(QString, pesan);
        testing::ServerSementara server;
        std::unique_ptr<MariaDbDatabase> db;
        if (bahasa.isEmpty()) {
            db = connect();
        } else {
            QString why;
            if (!server.mulai(&why, {QStringLiteral("--lc-messages=") + bahasa}))
                QSKIP(qPrintable(QStringLiteral("no server of the test's own: ") + why));
            db = std::make_unique<MariaDbDatabase>();
            db->open(server.login());
            QCOMPARE(db->scalar(QStringLiteral("SELECT @@GLOBAL.lc_messages")).toString(), bahasa);
            db->execute(QStringLiteral("CREATE DATABASE kliniva_bahasa"));
            db->execute(QStringLiteral("USE kliniva_bahasa"));
        }
        db->execute(
            QStringLiteral("CREATE TABLE tolak (Kode VARCHAR(250), Nilai1 %1) DEFAULT CHARSET=utf8mb4").arg(kolom));
        auto hapus = qScopeGuard([&db] { db->execute(QStringLiteral("DROP TABLE tolak")); });
        const QString sisip = QStringLiteral("INSERT INTO tolak (Kode, Nilai1) VALUES (?, ?)");
        const QVariantList isi{QStringLiteral("a"), nilai};
        const auto ditolak = [](const std::function<void()>& tulis) -> std::optional<DatabaseError> {
            try {
                tulis();
            } catch (const DatabaseError& e) {
                return e;
            }
            return std::nullopt;
        };
        for (const auto& e :
             {ditolak([&] { db->execute(sisip, isi); }), ditolak([&] { db->prepareWrite(sisip, isi)->run({}); })}) {
            QVERIFY(e);
            QVERIFY2(e->detail().contains(teks), qPrintable(e->detail()));
            QCOMPARE(int(e->kind()), jenis);
            QCOMPARE(e->serverError(), nomor);
            QCOMPARE(e->columnRefused(), QStringLiteral("Nilai1"));
            QCOMPARE(e->columnTooLong(), jenis == DatabaseError::TooLong ? QStringLiteral("Nilai1") : QString());
            QCOMPARE(e->message(), pesan);
        }
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM tolak")).toInt(), 0);
        const auto lain =
            ditolak([&] { db->execute(QStringLiteral("INSERT INTO tolak (Kode, Tiada) VALUES ('a', 'b')")); });
        QVERIFY(lain);
        QCOMPARE(lain->kind(), DatabaseError::Other);
        QCOMPARE(lain->columnRefused(), QString());
        QCOMPARE(lain->message(), QStringLiteral("Perintah database tidak dapat dijalankan."));
    }

    void transactionsAreAllOrNothing()
    {
        REQUIRE_SERVER();
        auto db = connect();
        db->execute(QStringLiteral("CREATE TABLE tx (n INT) ENGINE=InnoDB"));
        {
            core::Transaction t(*db);
            QVERIFY(db->inTransaction());
            db->execute(QStringLiteral("INSERT INTO tx VALUES (1)"));
            // left without commit: rolled back
        }
        QVERIFY(!db->inTransaction());
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM tx")).toInt(), 0);
        {
            core::Transaction t(*db);
            db->execute(QStringLiteral("INSERT INTO tx VALUES (1)"));
            db->execute(QStringLiteral("INSERT INTO tx VALUES (2)"));
            t.commit();
        }
        auto other = connect();
        QCOMPARE(other->scalar(QStringLiteral("SELECT COUNT(*) FROM tx")).toInt(), 2);
        db->execute(QStringLiteral("DROP TABLE tx"));
    }

    // A row handler may run statements of its own while the rows are read.
    void nestedStatementsInsideForEach()
    {
        REQUIRE_SERVER();
        auto db = connect();
        db->execute(QStringLiteral("CREATE TABLE nest (n INT)"));
        for (int i = 0; i < 5; ++i)
            db->execute(QStringLiteral("INSERT INTO nest VALUES (?)"), {i});
        int seen = 0;
        db->forEach(QStringLiteral("SELECT n FROM nest ORDER BY n"), {}, [&](const QVariantList& row) {
            db->execute(QStringLiteral("UPDATE nest SET n = n + 100 WHERE n = ?"), {row.value(0)});
            ++seen;
            return true;
        });
        QCOMPARE(seen, 5);
        QCOMPARE(db->scalar(QStringLiteral("SELECT MIN(n) FROM nest")).toInt(), 100);
        int stopped = 0;
        db->forEach(QStringLiteral("SELECT n FROM nest"), {}, [&](const QVariantList&) { return ++stopped < 2; });
        QCOMPARE(stopped, 2);
        db->execute(QStringLiteral("DROP TABLE nest"));
    }

    // A connection the server dropped while it was idle is renewed before the next
    // statement; the statement runs once, on the new connection.
    void idleConnectionDroppedIsRenewed()
    {
        REQUIRE_SERVER();
        auto db = connect();
        db->execute(QStringLiteral("CREATE TABLE renew (n INT)"));
        const qlonglong first = db->scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
        admin_->execute(QStringLiteral("KILL CONNECTION %1").arg(first));
        QTRY_VERIFY(admin_->scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ?"),
                                   {first}).toInt() == 0);
        QVERIFY(!db->healthy());
        QCOMPARE(db->execute(QStringLiteral("INSERT INTO renew VALUES (1)")), 1);
        QCOMPARE(db->reconnects(), 1);
        QVERIFY(db->scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong() != first);
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM renew")).toInt(), 1);
        // The renewed connection has the session settings of the first one.
        QCOMPARE(db->scalar(QStringLiteral("SELECT @@character_set_client")).toString(), QStringLiteral("utf8mb4"));
        QCOMPARE(db->scalar(QStringLiteral("SELECT @@default_storage_engine")).toString(), QStringLiteral("InnoDB"));
        db->execute(QStringLiteral("DROP TABLE renew"));
    }

    // A server set to READ COMMITTED, as many practices' servers are: every connection, the
    // first and each renewed one, runs its transactions at REPEATABLE READ, where a locking
    // read of a missing row holds the gap where it would go, so that another connection's
    // insert of that row waits (what the counters' draws rely on). The server is one of the
    // test's own: the shared test server's settings are never changed.
    void isolationWhateverTheServerDefault()
    {
        REQUIRE_SERVER();
        testing::ServerBacaTerkomit server;
        if (!server.ok())
            QSKIP(qPrintable(server.alasan()));
        MariaDbDatabase admin;
        admin.open(server.login());
        QCOMPARE(admin.scalar(QStringLiteral("SELECT @@GLOBAL.tx_isolation")).toString(),
                 QStringLiteral("READ-COMMITTED"));
        admin.execute(QStringLiteral("CREATE DATABASE kliniva_isolasi"));
        admin.execute(QStringLiteral("CREATE TABLE kliniva_isolasi.hari (TANGGAL DATETIME, Nilai VARCHAR(20), "
                                     "UNIQUE KEY (TANGGAL)) ENGINE=InnoDB"));
        ServerLogin l = server.login();
        l.database = QStringLiteral("kliniva_isolasi");
        MariaDbDatabase db;
        db.open(l);
        // Another connection, at the server's own default, inserts the day that `db` read
        // as missing under a lock; true when it had to wait.
        auto celahDitahan = [&] {
            MariaDbDatabase lain;
            lain.open(l);
            lain.execute(QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED"));
            lain.execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
            const QDate hari(2026, 12, 14);
            db.begin();
            const bool kosong =
                db.query(QStringLiteral("SELECT Nilai FROM hari WHERE TANGGAL = ? FOR UPDATE"), {hari}).empty();
            bool menunggu = false;
            try {
                lain.execute(QStringLiteral("INSERT INTO hari VALUES (?, '1')"), {hari});
                lain.execute(QStringLiteral("DELETE FROM hari"));
            } catch (const DatabaseError& e) {
                menunggu = e.kind() == DatabaseError::Busy && !e.deadlock();
            }
            db.rollback();
            return kosong && menunggu;
        };
        QCOMPARE(db.scalar(QStringLiteral("SELECT @@SESSION.tx_isolation")).toString(),
                 QStringLiteral("REPEATABLE-READ"));
        QVERIFY(celahDitahan());

        putuskan(admin, db);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(db.scalar(QStringLiteral("SELECT @@SESSION.tx_isolation")).toString(),
                 QStringLiteral("REPEATABLE-READ"));
        QCOMPARE(db.reconnects(), 1);
        QVERIFY(celahDitahan());
    }

    // A server without strict mode (its SQL mode empty): every connection, the first and each
    // renewed one, works in the server's own default mode all the same, so a text longer than
    // its column is refused, never stored cut.
    void strictWhateverTheServerDefault()
    {
        REQUIRE_SERVER();
        testing::ServerBacaTerkomit server;
        if (!server.ok())
            QSKIP(qPrintable(server.alasan()));
        MariaDbDatabase admin;
        admin.open(server.login());
        QCOMPARE(admin.scalar(QStringLiteral("SELECT @@GLOBAL.sql_mode")).toString(), QString());
        admin.execute(QStringLiteral("CREATE DATABASE kliniva_mode"));
        admin.execute(QStringLiteral("CREATE TABLE kliniva_mode.t (Nama VARCHAR(250)) ENGINE=InnoDB"));
        ServerLogin l = server.login();
        l.database = QStringLiteral("kliniva_mode");
        MariaDbDatabase db;
        db.open(l);
        const auto ditolak = [&db] {
            try {
                db.execute(QStringLiteral("INSERT INTO t VALUES (?)"), {QString(251, QLatin1Char('x'))});
            } catch (const DatabaseError&) {
                return db.scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt() == 0;
            }
            return false;
        };
        QVERIFY(db.scalar(QStringLiteral("SELECT @@SESSION.sql_mode")).toString().contains(
            QLatin1String("STRICT_TRANS_TABLES")));
        QVERIFY(ditolak());

        putuskan(admin, db);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(ditolak());
        QCOMPARE(db.reconnects(), 1);
    }

    // A server whose sessions start with autocommit off, by its own setting and by an
    // init_connect that sets it (which the server runs for an account without SUPER, as a
    // desk's is): every connection, the first and each renewed one, commits each statement
    // outside a transaction as it returns. An add and a delete that returned are seen by
    // another connection, and this connection's reads see what another one committed since
    // its first read; a transaction still holds its rows back until its commit. The server
    // is one of the test's own: the shared test server's settings are never changed.
    void autocommitWhateverTheServerDefault()
    {
        REQUIRE_SERVER();
        testing::ServerSementara server;
        QString why;
        if (!server.mulai(&why, {QStringLiteral("--autocommit=0"), QStringLiteral("--init-connect=SET autocommit=0")}))
            QSKIP(qPrintable(QStringLiteral("no server of the test's own: ") + why));
        MariaDbDatabase admin;
        admin.open(server.login());
        QCOMPARE(admin.scalar(QStringLiteral("SELECT @@GLOBAL.autocommit")).toInt(), 0);
        QCOMPARE(admin.scalar(QStringLiteral("SELECT @@GLOBAL.init_connect")).toString(),
                 QStringLiteral("SET autocommit=0"));
        admin.execute(QStringLiteral("CREATE DATABASE kliniva_autocommit"));
        admin.execute(QStringLiteral("CREATE TABLE kliniva_autocommit.pasien (Kode VARCHAR(20) PRIMARY KEY) ENGINE=InnoDB"));
        MariaDbDatabase db;
        db.open(akunMeja(admin, server.login(), QStringLiteral("kliniva_autocommit"),
                         QStringLiteral("SELECT, INSERT, UPDATE, DELETE")));
        const QString hitung = QStringLiteral("SELECT COUNT(*) FROM kliniva_autocommit.pasien");
        // What goes wrong, or nothing.
        auto tersimpan = [&](const QString& kode) -> QString {
            const int awal = db.scalar(hitung).toInt(); // this connection's first read
            db.execute(QStringLiteral("INSERT INTO pasien (Kode) VALUES (?)"), {kode});
            if (admin.scalar(hitung).toInt() != awal + 1)
                return QStringLiteral("an add is not seen by another connection");
            admin.execute(QStringLiteral("INSERT INTO kliniva_autocommit.pasien (Kode) VALUES ('LAIN')"));
            if (db.scalar(hitung).toInt() != awal + 2)
                return QStringLiteral("a row another connection added is not seen");
            admin.execute(QStringLiteral("DELETE FROM kliniva_autocommit.pasien WHERE Kode = 'LAIN'"));
            if (db.execute(QStringLiteral("DELETE FROM pasien WHERE Kode = ?"), {kode}) != 1)
                return QStringLiteral("the delete found no row");
            if (admin.scalar(hitung).toInt() != awal)
                return QStringLiteral("a delete is not seen by another connection");
            {
                core::Transaction t(db);
                db.execute(QStringLiteral("INSERT INTO pasien (Kode) VALUES (?)"), {kode});
                if (admin.scalar(hitung).toInt() != awal)
                    return QStringLiteral("a row of an open transaction is seen");
                t.commit();
            }
            if (admin.scalar(hitung).toInt() != awal + 1)
                return QStringLiteral("a committed transaction is not seen");
            db.execute(QStringLiteral("DELETE FROM pasien WHERE Kode = ?"), {kode});
            return {};
        };
        QCOMPARE(tersimpan(QStringLiteral("P1")), QString());
        QCOMPARE(db.scalar(QStringLiteral("SELECT @@SESSION.autocommit")).toInt(), 1);

        putuskan(admin, db);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(tersimpan(QStringLiteral("P2")), QString());
        QCOMPARE(db.reconnects(), 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT @@SESSION.autocommit")).toInt(), 1);
    }

    // A failed connect says why: a server that answered and refused (the password, a
    // session setting it does not take) is told with its own reason, and only a server that
    // never answered is told as one that cannot be reached. A refused setting is simulated by
    // an account the server lets send two statements an hour: it refuses the third, one of
    // the session settings, with an error of its own.
    void failedConnectsSayWhy_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("summary"); // its start, for a setting
        QTest::addColumn<bool>("unreachable");
        QTest::newRow("wrong password") << "password" << "Server database menolak user atau password ini." << false;
        QTest::newRow("a setting refused") << "setting"
                                           << "Server database menolak pengaturan koneksi yang diperlukan program (" << false;
        QTest::newRow("nothing listens") << "away" << "Server database tidak dapat dihubungi." << true;
    }
    void failedConnectsSayWhy()
    {
        QFETCH(QString, kind);
        QFETCH(QString, summary);
        QFETCH(bool, unreachable);
        REQUIRE_SERVER();
        ServerLogin l = login();
        const auto hapusUser = qScopeGuard(
            [&] { admin_->execute(QStringLiteral("DROP USER IF EXISTS 'kliniva_batas'@'127.0.0.1'")); });
        if (kind == "password") {
            l.password += QStringLiteral("x");
        } else if (kind == "setting") {
            admin_->execute(QStringLiteral("DROP USER IF EXISTS 'kliniva_batas'@'127.0.0.1'"));
            admin_->execute(QStringLiteral("CREATE USER 'kliniva_batas'@'127.0.0.1' IDENTIFIED BY 'batas' "
                                           "WITH MAX_QUERIES_PER_HOUR 2"));
            admin_->execute(QStringLiteral("GRANT SELECT ON %1.* TO 'kliniva_batas'@'127.0.0.1'").arg(database_));
            l.user = QStringLiteral("kliniva_batas");
            l.password = QStringLiteral("batas");
        } else {
            l.host = QStringLiteral("127.0.0.1");
            l.port = 1;
        }
        MariaDbDatabase db;
        try {
            db.open(l);
            QFAIL("connected");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.kind(), DatabaseError::OpenFailed);
            QVERIFY2(e.message().startsWith(summary), qPrintable(e.message()));
            QCOMPARE(core::serverTakTerjangkau(e), unreachable);
            if (kind == "setting")
                QVERIFY2(e.detail().contains(QLatin1String("max_queries_per_hour")), qPrintable(e.detail()));
        }
        QVERIFY(!db.isOpen());
    }

    // A connection lost inside a transaction is never renewed there: the transaction's
    // later statements and its commit fail, nothing of it is stored, and the first
    // statement after its rollback connects anew.
    void connectionLostInsideTransaction()
    {
        REQUIRE_SERVER();
        auto db = connect();
        db->execute(QStringLiteral("CREATE TABLE losttx (n INT) ENGINE=InnoDB"));
        {
            core::Transaction t(*db);
            db->execute(QStringLiteral("INSERT INTO losttx VALUES (1)"));
            const qlonglong id = db->scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
            admin_->execute(QStringLiteral("KILL CONNECTION %1").arg(id));
            try {
                db->execute(QStringLiteral("INSERT INTO losttx VALUES (2)"));
                t.commit();
                QFAIL("a transaction whose connection was lost must not go on");
            } catch (const DatabaseError& e) {
                QCOMPARE(e.kind(), DatabaseError::ConnectionLost);
                QVERIFY(e.message().startsWith(QLatin1String("Koneksi ke server database terputus")));
            }
            // Every further statement of the transaction fails as well.
            QVERIFY_THROWS_EXCEPTION(DatabaseError, db->execute(QStringLiteral("INSERT INTO losttx VALUES (3)")));
            QVERIFY_THROWS_EXCEPTION(DatabaseError, t.commit());
        }
        QVERIFY(!db->inTransaction());
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM losttx")).toInt(), 0);
        QCOMPARE(db->reconnects(), 1);
        {
            core::Transaction t(*db);
            db->execute(QStringLiteral("INSERT INTO losttx VALUES (4)"));
            t.commit();
        }
        QCOMPARE(db->scalar(QStringLiteral("SELECT SUM(n) FROM losttx")).toInt(), 4);
        db->execute(QStringLiteral("DROP TABLE losttx"));
    }

    // A connection whose open failed keeps its login: once the server answers, its next
    // statement connects. An unreachable server is told in Indonesian, with the
    // driver's text as detail; an explicit close ends all of it.
    void failedOpenConnectsLater()
    {
        REQUIRE_SERVER();
        ServerLogin l = login();
        l.database = database_ + QStringLiteral("_nanti");
        MariaDbDatabase db;
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.open(l));
        try {
            db.scalar(QStringLiteral("SELECT 1"));
            QFAIL("the database does not exist yet");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.kind(), DatabaseError::NotOpen);
            QCOMPARE(e.summary(), QStringLiteral("Database tidak ada di server."));
            QCOMPARE(e.message(), e.summary());
            QVERIFY(QString::fromUtf8(e.what()).contains(QLatin1String("Unknown database")));
        }
        admin_->execute(QStringLiteral("CREATE DATABASE %1").arg(l.database));
        QCOMPARE(db.scalar(QStringLiteral("SELECT DATABASE()")).toString(), l.database);
        QVERIFY(db.isOpen());
        admin_->execute(QStringLiteral("DROP DATABASE %1").arg(l.database));

        db.close();
        try {
            db.scalar(QStringLiteral("SELECT 1"));
            QFAIL("a closed connection stays closed");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.kind(), DatabaseError::NotOpen);
        }

        ServerLogin away = l;
        away.host = QStringLiteral("127.0.0.1");
        away.port = 1;
        MariaDbDatabase down;
        QVERIFY_THROWS_EXCEPTION(DatabaseError, down.open(away));
        try {
            down.execute(QStringLiteral("SELECT 1"));
            QFAIL("nothing listens there");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.kind(), DatabaseError::NotOpen);
            QCOMPARE(e.message(), QStringLiteral("Server database tidak dapat dihubungi."));
            QVERIFY(QString::fromUtf8(e.what()).startsWith(QLatin1String("Server database tidak dapat dihubungi. (")));
            QVERIFY(e.detail().contains(QLatin1String("127.0.0.1:1")));
        }
    }

    // The program's tables on the server: created whole in the server's dialect, found again
    // whatever the spelling of their names, and the cash book takes every row.
    // Failures of the server and its files are told in the program's words, the server's own
    // text after them, as on the database file: a user who may only read, a table file the
    // server can only read, a damaged table file, a table file gone from the server's disk.
    void serverFailuresAreTold_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("summary");
        QTest::newRow("user may only read") << "reader" << int(DatabaseError::PermissionDenied)
                                            << "Akses ke database ditolak: tidak ada izin untuk tindakan ini.";
        QTest::newRow("table file read-only") << "readonly" << int(DatabaseError::ReadOnly)
                                              << "Database hanya dapat dibaca; perubahan tidak dapat disimpan.";
        QTest::newRow("table file damaged") << "damaged" << int(DatabaseError::Damaged)
                                            << "Database rusak; sebagian isinya tidak dapat dibaca.";
        QTest::newRow("table file gone") << "gone" << int(DatabaseError::IoError)
                                         << "Database tidak dapat dibaca atau ditulis (gangguan pada disk atau jaringan).";
    }
    void serverFailuresAreTold()
    {
        QFETCH(QString, kind);
        QFETCH(int, error);
        QFETCH(QString, summary);
        REQUIRE_SERVER();
        // A table in files of its own (one table, two files) that the test can reach.
        admin_->execute(QStringLiteral("CREATE TABLE %1.berkas (Kode VARCHAR(20) PRIMARY KEY, Isi VARCHAR(200)) "
                                       "ENGINE=MyISAM").arg(database_));
        admin_->execute(QStringLiteral("INSERT INTO %1.berkas VALUES ('K1', 'satu'), ('K2', 'dua')").arg(database_));
        auto dropTable = qScopeGuard([&] {
            try {
                admin_->execute(QStringLiteral("FLUSH TABLES"));
                admin_->execute(QStringLiteral("DROP TABLE IF EXISTS %1.berkas").arg(database_));
            } catch (const DatabaseError& e) {
                qWarning("table berkas left behind: %s", qPrintable(e.message()));
            }
        });
        const QString files = admin_->scalar(QStringLiteral("SELECT @@datadir")).toString() + database_
                            + QStringLiteral("/berkas");
        std::unique_ptr<MariaDbDatabase> db;
        bool restoreModes = false;
        QString moved;
        auto putBack = qScopeGuard([&] {
            if (restoreModes)
                for (const char* ext : {".MYD", ".MYI"})
                    QFile::setPermissions(files + QLatin1String(ext), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                          | QFileDevice::ReadGroup | QFileDevice::WriteGroup);
            if (!moved.isEmpty())
                QFile::rename(moved, files + QStringLiteral(".MYD"));
        });
        if (kind == "reader") {
            admin_->execute(QStringLiteral("DROP USER IF EXISTS 'kliniva_baca'@'127.0.0.1'"));
            admin_->execute(QStringLiteral("CREATE USER 'kliniva_baca'@'127.0.0.1' IDENTIFIED BY 'baca saja'"));
            admin_->execute(QStringLiteral("GRANT SELECT ON %1.* TO 'kliniva_baca'@'127.0.0.1'").arg(database_));
            ServerLogin l = login();
            l.user = QStringLiteral("kliniva_baca");
            l.password = QStringLiteral("baca saja");
            db = std::make_unique<MariaDbDatabase>();
            db->open(l);
        } else {
            // The server's files are on this computer only for a server of the test's own.
            if (!QFile::exists(files + QStringLiteral(".MYD")))
                QSKIP("the test server's files are not on this computer");
            admin_->execute(QStringLiteral("FLUSH TABLES %1.berkas").arg(database_));
            if (kind == "readonly") {
                // Read-only for the server's own user, as a file copied from a CD or a share.
                for (const char* ext : {".MYD", ".MYI"})
                    QVERIFY(QFile::setPermissions(files + QLatin1String(ext),
                                                  QFileDevice::ReadOwner | QFileDevice::ReadGroup));
                restoreModes = true;
            } else if (kind == "damaged") {
                // The index file's head no longer says what it is.
                QFile f(files + QStringLiteral(".MYI"));
                QVERIFY(f.open(QIODevice::ReadWrite));
                f.write(QByteArray(600, '\x5a'));
            } else {
                moved = files + QStringLiteral(".MYD.pindah");
                QVERIFY(QFile::rename(files + QStringLiteral(".MYD"), moved));
            }
            db = connect();
        }
        if (kind == "readonly") {
            try {
                db->execute(QStringLiteral("INSERT INTO berkas VALUES ('K0', 'nol')"));
                QSKIP("the test server writes files whatever their mode: it runs as root");
            } catch (const DatabaseError&) {
            }
        }
        auto failsWith = [&](const QString& sql) {
            try {
                db->execute(sql);
                QFAIL(qPrintable(QStringLiteral("accepted: ") + sql));
            } catch (const DatabaseError& e) {
                QCOMPARE(int(e.kind()), error);
                QCOMPARE(e.summary(), summary);
                QCOMPARE(e.message(), summary);
                QVERIFY2(QString::fromUtf8(e.what()).startsWith(summary + QStringLiteral(" (")), e.what());
            }
        };
        if (kind == "reader" || kind == "readonly")
            QCOMPARE(db->scalar(QStringLiteral("SELECT Isi FROM berkas WHERE Kode = 'K2'")).toString(), QStringLiteral("dua"));
        else
            failsWith(QStringLiteral("SELECT Isi FROM berkas WHERE Kode = 'K2'"));
        failsWith(QStringLiteral("INSERT INTO berkas VALUES ('K3', 'tiga')"));
        // The connection goes on after the failure.
        QCOMPARE(db->scalar(QStringLiteral("SELECT 1")).toInt(), 1);
        if (kind == "reader")
            admin_->execute(QStringLiteral("DROP USER IF EXISTS 'kliniva_baca'@'127.0.0.1'"));
    }

    // A server that runs read-only (a replica, a server kept for reading during maintenance)
    // refuses every change of a user without the right to write there; said as such. The
    // server is one of this test's own: the shared test server is never made read-only.
    void readOnlyServerIsTold()
    {
        REQUIRE_SERVER();
        testing::ServerSementara server;
        QString why;
        if (!server.mulai(&why))
            QSKIP(qPrintable(QStringLiteral("no server of the test's own: ") + why));
        MariaDbDatabase admin;
        admin.open(server.login());
        admin.execute(QStringLiteral("CREATE DATABASE kliniva_hanyabaca"));
        admin.execute(QStringLiteral("CREATE TABLE kliniva_hanyabaca.k (Kode VARCHAR(20) PRIMARY KEY)"));
        admin.execute(QStringLiteral("INSERT INTO kliniva_hanyabaca.k VALUES ('K1')"));
        const ServerLogin l = akunMeja(admin, server.login(), QStringLiteral("kliniva_hanyabaca"), QStringLiteral("ALL"));
        admin.execute(QStringLiteral("SET GLOBAL read_only = ON"));
        MariaDbDatabase db;
        db.open(l);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM k")).toInt(), 1);
        try {
            db.execute(QStringLiteral("INSERT INTO k VALUES ('K2')"));
            QFAIL("a read-only server took a row");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.kind(), DatabaseError::ReadOnly);
            QCOMPARE(e.message(), QStringLiteral("Database hanya dapat dibaca; perubahan tidak dapat disimpan."));
        }
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM k")).toInt(), 1);
    }

    void programSchemaOnServer()
    {
        REQUIRE_SERVER();
        auto db = connect();
        core::buatTabelMySQLPada(*db);
        core::buatTabelPada(*db);
        core::buatKolomPada(*db);

        const QStringList tables = db->tables();
        for (const QString& t : core::catalogueTables())
            QVERIFY2(tables.contains(t), qPrintable(t));
        for (const auto& t : core::tabelMySQL())
            QVERIFY2(tables.contains(t.table), qPrintable(t.table));
        QCOMPARE(tables.size(), 14 + 12);

        int total = 0; // column statements of the catalogue, over all its groups
        for (const core::CatalogueGroup& g : core::catalogueGroups()) {
            const QString t = QString::fromLatin1(g.table);
            QSet<QString> have;
            for (const core::ColumnInfo& c : db->columns(t.toLower()))
                have.insert(c.name.toLower());
            for (const core::CatalogueColumn& c : g.columns) {
                QVERIFY2(have.contains(QString::fromLatin1(c.name).toLower()), qPrintable(t + "." + c.name));
                ++total;
            }
        }
        QCOMPARE(total, 148);

        // The patient's key and text columns.
        bool keyFound = false;
        for (const core::ColumnInfo& c : db->columns(QStringLiteral("MASTERPASIEN")))
            if (c.name == QLatin1String("Kode"))
                keyFound = c.primaryKey && c.declaredType.startsWith(QLatin1String("varchar(250)"));
        QVERIFY(keyFound);

        db->execute(QStringLiteral("INSERT INTO masterpasien (Kode, Nama, Alamat, LahirTanggal) VALUES (?, ?, ?, ?)"),
                    {QStringLiteral("PSN0000001"), QStringLiteral("Budi"), QStringLiteral("Jl. Mawar"), QDate(1990, 1, 2)});
        QCOMPARE(db->scalar(QStringLiteral("SELECT Nama FROM MASTERPasien WHERE Kode = ?"), {QStringLiteral("psn0000001")})
                     .toString(),
                 QStringLiteral("Budi"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 db->execute(QStringLiteral("INSERT INTO MASTERPASIEN (Kode) VALUES (?)"),
                                             {QStringLiteral("PSN0000001")}));

        for (int i = 0; i < 3; ++i)
            db->execute(QStringLiteral("INSERT INTO Kas (Faktur, Tanggal, Pemasukan, Pengeluaran, Keterangan, Operator, "
                                       "PEMASUKANPENGELUARAN) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {QStringLiteral("TRS20261213-0001"), QDateTime(QDate(2026, 12, 13), QTime(10, 0)),
                         QStringLiteral("50000"), QStringLiteral("0"), QStringLiteral("Layanan | Budi"), QString(),
                         QStringLiteral("Pemasukan")});
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM KAS")).toInt(), 3);

        // The lending tables get the columns their windows read, next to their key; a column
        // that is there already keeps its own type and its values.
        db->execute(QStringLiteral("ALTER TABLE MASTERANGGOTA ADD COLUMN Nama VARCHAR(40)"));
        db->execute(QStringLiteral("INSERT INTO MASTERANGGOTA (kode, Nama) VALUES ('A1', 'Ani')"));
        const QString kurang = core::pesanKekuranganTabel(*db, QStringLiteral("MASTERBARANG"),
                                                          core::kolomPinjam(QStringLiteral("MASTERBARANG")));
        QVERIFY(kurang.startsWith(QLatin1String("Kolom Judul, Pengarang, PENERBIT, ")));
        QVERIFY(kurang.endsWith(QLatin1String(" tidak ada di tabel MASTERBARANG.")));
        core::buatKolomMySQLPada(*db);
        for (const QString& t : {QStringLiteral("MASTERBARANG"), QStringLiteral("MASTERANGGOTA")})
            QCOMPARE(core::pesanKekuranganTabel(*db, t, core::kolomPinjam(t)), QString());
        QCOMPARE(int(db->columns(QStringLiteral("MASTERBARANG")).size()), 16);
        QCOMPARE(int(db->columns(QStringLiteral("MASTERANGGOTA")).size()), 4);
        for (const core::ColumnInfo& c : db->columns(QStringLiteral("MASTERANGGOTA")))
            if (c.name == QLatin1String("Nama"))
                QCOMPARE(c.declaredType, QStringLiteral("varchar(40)"));
        QCOMPARE(db->scalar(QStringLiteral("SELECT Nama FROM MASTERANGGOTA WHERE Kode = 'a1'")).toString(),
                 QStringLiteral("Ani"));

        // A second run changes nothing.
        core::buatTabelMySQLPada(*db);
        core::buatKolomMySQLPada(*db);
        core::buatTabelPada(*db);
        core::buatKolomPada(*db);
        QCOMPARE(db->tables().size(), 14 + 12);
        QCOMPARE(int(db->columns(QStringLiteral("MASTERBARANG")).size()), 16);
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM KAS")).toInt(), 3);

        // The secondary indexes, each on its table, made once; the keys stay as they were.
        const QString statistik = QStringLiteral(
            "SELECT DISTINCT INDEX_NAME, TABLE_NAME FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = ? "
            "AND INDEX_NAME LIKE 'ix!_%' ESCAPE '!' ORDER BY INDEX_NAME");
        QStringList indeks;
        for (const auto& r : db->query(statistik, {database_}).data)
            indeks << r.value(0).toString() + QLatin1Char(':') + r.value(1).toString();
        QCOMPARE(indeks, (QStringList{"ix_kas_faktur:KAS", "ix_kas_tanggal:KAS",
                                      "ix_masterpasien_tanggalregistrasi:MASTERPASIEN",
                                      "ix_registrasipasien_tanggal:REGISTRASIPASIEN",
                                      "ix_transaksilayanan_pasienkode:TRANSAKSILAYANAN",
                                      "ix_transaksilayanan_tanggal:TRANSAKSILAYANAN"}));
        for (const core::ColumnInfo& c : db->columns(QStringLiteral("KAS")))
            QCOMPARE(c.primaryKey, c.name == QLatin1String("kode"));
        for (const core::ColumnInfo& c : db->columns(QStringLiteral("TRANSAKSILAYANAN")))
            QCOMPARE(c.primaryKey, c.name == QLatin1String("Faktur"));

        // Every table keeps its rows through a crash-safe engine in utf8mb4.
        const core::Rows engines = db->query(
            QStringLiteral("SELECT TABLE_NAME, ENGINE, TABLE_COLLATION FROM information_schema.TABLES WHERE TABLE_SCHEMA = ?"),
            {database_});
        for (int r = 0; r < engines.size(); ++r) {
            QCOMPARE(engines.text(r, QStringLiteral("ENGINE")), QStringLiteral("InnoDB"));
            QVERIFY(engines.text(r, QStringLiteral("TABLE_COLLATION")).startsWith(QLatin1String("utf8mb4")));
        }
    }
};

QTEST_MAIN(TestMariaDb)
#include "test_mariadb.moc"
