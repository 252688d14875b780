// The server back-end: its settings file, its start, its tables and its way back to the
// server dialog. Tests that need a server read it from the environment
// (scripts/mariadb-test-server.sh) and are skipped without one. They work in a database of
// their own name, never in the program's: a server that holds a practice's data keeps it.

#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/globals.h"
#include "core/mariadbdatabase.h"
#include "core/mysql_backend.h"
#include "core/routines.h"
#include "core/schema.h"
#include "core/startup.h"
#include "core/tunggukunci.h"
#include "platform/doubles.h"
#include "setup/frmlokasiserver.h"
#include "setup/setup.h"
#include "platform/secretstore.h"
#include "serverejaan.h"
#include "support/klienserver.h"
#include "support/serverditahan.h"
#include "support/testdb.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>

#include <sys/stat.h>

using namespace kliniva;

namespace {

struct ShellRecorder {
    QStringList calls;
    ShellRecorder()
    {
        core::ShellHooks h;
        h.paletteColor = [](core::Palet p) { return core::paletteColorOf(1, p); };
        h.showSignIn = [this] {
            calls << QStringLiteral("signin");
            // The sign-in's loading runs the schema routines once more.
            core::BuatTabel();
            core::BuatKolom();
        };
        h.unloadSignIn = [this] { calls << QStringLiteral("unload-signin"); };
        h.unloadMainWindow = [this] { calls << QStringLiteral("unload-main"); };
        setup::pasangSetup(h);
        core::setShellHooks(h);
    }
    ~ShellRecorder() { core::setShellHooks({}); }
};

int modeOf(const QString& path)
{
    struct stat sb {};
    if (::stat(QFile::encodeName(path).constData(), &sb) != 0)
        return -1;
    return int(sb.st_mode & 0777);
}

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString settingsText()
{
    QFile f(core::fileServerSettings());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Every statement text the server connections send while it lives.
struct PerintahTercatat {
    QStringList perintah;
    PerintahTercatat()
    {
        core::MariaDbDatabase::setPengamatPerintah([this](const QString& sql) { perintah << sql; });
    }
    ~PerintahTercatat() { core::MariaDbDatabase::setPengamatPerintah({}); }
};

// Forms that MariaDB takes and MySQL 8.0.13, the oldest release the README names, refuses
// (as MySQL's reference manual gives its statements, SQL modes and variables, and the
// release from which it takes them); `sql` read without regard to case.
const std::vector<std::pair<QString, QRegularExpression>>& bentukDitolakMySql()
{
    static const std::vector<std::pair<QString, QRegularExpression>> bentuk = [] {
        const std::vector<std::pair<const char*, const char*>> pola{
            {"CREATE INDEX IF NOT EXISTS",
             R"(\bCREATE\s+(OR\s+REPLACE\s+)?(UNIQUE\s+|FULLTEXT\s+|SPATIAL\s+)?INDEX\s+IF\s+NOT\s+EXISTS\b)"},
            {"ADD ... IF NOT EXISTS",
             R"(\bADD\s+(COLUMN\s+|INDEX\s+|KEY\s+|UNIQUE\s+(INDEX\s+|KEY\s+)?|CONSTRAINT\s+|PARTITION\s+)?IF\s+NOT\s+EXISTS\b)"},
            {"DROP, CHANGE or MODIFY of a column or index IF EXISTS",
             R"(\b(DROP\s+(COLUMN\s+|INDEX\s+|KEY\s+|CONSTRAINT\s+|FOREIGN\s+KEY\s+|PARTITION\s+)?|CHANGE\s+(COLUMN\s+)?|MODIFY\s+(COLUMN\s+)?)IF\s+EXISTS\b)"},
            {"CREATE OR REPLACE", R"(\bCREATE\s+OR\s+REPLACE\b)"},
            {"RETURNING", R"(\bRETURNING\b)"},
            {"sequences", R"(\b(CREATE\s+SEQUENCE|NEXTVAL|LASTVAL|SETVAL|NEXT\s+VALUE\s+FOR|PREVIOUS\s+VALUE\s+FOR)\b)"},
            {"WAIT or NOWAIT on a statement other than a locking read",
             R"(^\s*(ALTER|CREATE|DROP|RENAME|TRUNCATE|LOCK|OPTIMIZE)\b.*\b(WAIT\s+\d+|NOWAIT)\b)"},
            {"SET STATEMENT ... FOR", R"(\bSET\s+STATEMENT\b)"},
            {"ROWNUM()", R"(\bROWNUM\s*\()"},
            {"LIMIT ROWS EXAMINED", R"(\bROWS\s+EXAMINED\b)"},
            {"NO_AUTO_CREATE_USER", R"(\bNO_AUTO_CREATE_USER\b)"},
            {"an SQL mode MySQL 8.0 does not know",
             R"(sql_mode\s*=\s*'[^']*\b(SIMULTANEOUS_ASSIGNMENT|TIME_ROUND_FRACTIONAL|EMPTY_STRING_IS_NULL|NO_FIELD_OPTIONS|NO_KEY_OPTIONS|NO_TABLE_OPTIONS|MSSQL|DB2|MAXDB|POSTGRESQL|ORACLE|MYSQL323|MYSQL40)\b)"},
            {"tx_isolation or tx_read_only", R"(@@(SESSION\.|GLOBAL\.)?tx_(isolation|read_only)\b)"},
            {"ALTER ONLINE or IGNORE TABLE", R"(\bALTER\s+(ONLINE|IGNORE)\s+TABLE\b)"},
            {"system versioning", R"(\b(WITH\s+SYSTEM\s+VERSIONING|FOR\s+SYSTEM_TIME|DELETE\s+HISTORY)\b)"},
            // 8.0.13 takes an expression as a default in a column's definition only.
            {"ALTER COLUMN ... SET DEFAULT (expression)", R"(\bALTER\s+(COLUMN\s+)?`?\w+`?\s+SET\s+DEFAULT\s*\()"},
        };
        std::vector<std::pair<QString, QRegularExpression>> out;
        for (const auto& [nama, p] : pola)
            out.emplace_back(QString::fromLatin1(nama),
                             QRegularExpression(QString::fromLatin1(p), QRegularExpression::CaseInsensitiveOption));
        return out;
    }();
    return bentuk;
}

// The forms in `sql` that MySQL 8.0.13 refuses, by name; none for a statement both servers take.
QStringList bentukDitolakMySqlDi(const QString& sql)
{
    QStringList out;
    for (const auto& [nama, pola] : bentukDitolakMySql())
        if (pola.match(sql).hasMatch())
            out << nama;
    return out;
}

QString isiCatatan(const platform::testing::ScopedPlatform& platform)
{
    QStringList out;
    for (const auto& [sumber, teks] : platform.eventLog.entries)
        out << teks;
    return out.join(QLatin1Char('\n'));
}

} // namespace

class TestMySql : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> config_;
    bool haveServer_ = false;
    QString host_, port_, user_, password_;
    // The database this test program works in, in place of the program's own.
    const QString database_ = QStringLiteral("kliniva_uji_%1_mysql").arg(QCoreApplication::applicationPid());
    // Whether the server held the program's own database before the tests.
    bool programDatabaseThere_ = false;
    // Servers of the test's own with lower_case_table_names 0 and 1, started when first asked for.
    std::unique_ptr<testing::ServerEjaan> ejaan_[2];

    testing::ServerEjaan& serverEjaan(int lowerCaseTableNames)
    {
        auto& s = ejaan_[lowerCaseTableNames];
        if (!s)
            s = std::make_unique<testing::ServerEjaan>(lowerCaseTableNames);
        return *s;
    }
    // A server of the test's own (lower_case_table_names=0) whose data folder is on a small
    // disk of its own, which a test fills; alasanDiskKecil_ says why not, where it is not.
    std::unique_ptr<testing::ServerEjaan> diskKecil_;
    QString alasanDiskKecil_;
    testing::ServerEjaan& serverDiskKecil()
    {
        if (!diskKecil_) {
            diskKecil_ = std::make_unique<testing::ServerEjaan>(0);
            if (diskKecil_->siap(nullptr))
                alasanDiskKecil_ = diskKecil_->keDiskKecil();
        }
        return *diskKecil_;
    }
    void useServer(const core::ServerLogin& login)
    {
        core::ServerMySQL = login.host;
        core::PortMySQL = QString::number(login.port);
        core::UserMySQL = login.user;
        core::PasswordMySQL = login.password;
        core::NamaDatabaseMySQL = core::namaDatabaseServer();
    }

    void useServer()
    {
        core::ServerMySQL = host_;
        core::PortMySQL = port_;
        core::UserMySQL = user_;
        core::PasswordMySQL = password_;
        core::NamaDatabaseMySQL = core::namaDatabaseServer();
    }
    bool programDatabaseThere()
    {
        core::MariaDbDatabase a;
        a.open({host_, port_.toUInt(), user_, password_, QString()});
        return a.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?"),
                        {QStringLiteral("NamaDatabase")})
                   .toInt()
            > 0;
    }
    void dropDatabase()
    {
        QVERIFY(database_ != QLatin1String("NamaDatabase"));
        core::MariaDbDatabase a;
        a.open({host_, port_.toUInt(), user_, password_, QString()});
        a.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(database_));
        a.execute(QStringLiteral("DROP USER IF EXISTS 'terbatas'@'127.0.0.1'"));
    }
    // The test's database made anew with every table, column, index and key of the program,
    // as the server back-end makes them; a connection to it with the test server's account.
    std::unique_ptr<core::MariaDbDatabase> databaseLengkap()
    {
        dropDatabase();
        auto a = std::make_unique<core::MariaDbDatabase>();
        a->open({host_, port_.toUInt(), user_, password_, QString()});
        a->execute(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(database_));
        a->open({host_, port_.toUInt(), user_, password_, database_});
        core::buatSkemaServerPada(*a);
        return a;
    }
    // The account 'terbatas' (password 'sandi') with the rights `hak` on the test's database
    // (none: it may sign in to the server alone).
    void userTerbatas(const QString& hak)
    {
        core::MariaDbDatabase a;
        a.open({host_, port_.toUInt(), user_, password_, QString()});
        a.execute(QStringLiteral("CREATE USER 'terbatas'@'127.0.0.1' IDENTIFIED BY 'sandi'"));
        if (!hak.isEmpty())
            a.execute(QStringLiteral("GRANT %1 ON `%2`.* TO 'terbatas'@'127.0.0.1'").arg(hak, database_));
    }
    // The program's database named `nama` on `server` until the returned guard goes; then the
    // connection is closed, every spelling of `nama` dropped, and the test's own name is back.
    auto namaiDatabaseProgram(testing::ServerEjaan& server, const QString& nama)
    {
        core::setNamaDatabaseServer(nama);
        return qScopeGuard([this, &server, nama] {
            core::gantiKoneksi(nullptr);
            for (const QString& d : server.database(nama))
                server.hapus(d);
            core::setNamaDatabaseServer(database_);
        });
    }
    // An operator account that may only read and write the test's database.
    void userBacaTulis() { userTerbatas(QStringLiteral("SELECT, INSERT, UPDATE, DELETE")); }
    // Every table a start makes, in the order a stop names them.
    static QStringList urutanTabel()
    {
        QStringList urutan;
        for (const core::TabelMySQL& t : core::tabelMySQL())
            urutan << t.table;
        for (const QString& t : core::catalogueTables())
            if (!urutan.contains(t, Qt::CaseInsensitive))
                urutan << t;
        return urutan;
    }
    // The schema steps of the start and of the sign-in's loading, on the database the
    // connection reaches, stop as the start did, with the same text `pesan`.
    static void langkahSkemaBerhenti(const QString& pesan)
    {
        core::BukaKoneksi();
        auto tutup = qScopeGuard([] { core::gantiKoneksi(nullptr); });
        QVERIFY(core::Koneksi().isOpen());
        for (const auto& langkah : {std::function<void()>(core::buatSkema),
                                    std::function<void()>([] { core::buatTabelPada(core::Koneksi()); })}) {
            try {
                langkah();
                QFAIL("the schema step went on");
            } catch (const core::EjaanLain& e) {
                QCOMPARE(core::pesanSkemaGagal(e, core::Koneksi().target()), pesan);
            }
        }
    }
    // The tables of every spelling of database `nama` on `server`, each with its database.
    static QStringList tabelSemua(testing::ServerEjaan& server, const QString& nama)
    {
        QStringList out;
        for (const QString& d : server.database(nama))
            for (const QString& t : server.tabel(d))
                out << d + QLatin1Char('.') + t;
        return out;
    }
    // Why a test that runs the server's own client on `server` cannot run here: no server of
    // the test's own, or no client program; empty when it can.
    static QString tanpaServerAtauKlien(testing::ServerEjaan& server)
    {
        QString tanpa;
        if (!server.siap(&tanpa))
            return tanpa;
        return testing::klienServer().isEmpty() ? QStringLiteral("no mariadb client program here") : QString();
    }
    // Every table of every spelling of database `nama` on `server` with its rows
    // ("database.table: rows").
    static QStringList isiSemua(testing::ServerEjaan& server, const QString& nama)
    {
        core::MariaDbDatabase admin;
        admin.open(server.login());
        QStringList out;
        for (const QString& d : server.database(nama))
            for (const QString& t : server.tabel(d))
                out << QStringLiteral("%1.%2: %3").arg(d, t).arg(admin.storedRows(d, t));
        return out;
    }
    // The statements `obat` of a message, run once already, run a second time by the server's
    // own client (a box still open on another desk, a saved script): they fail, and every
    // table of every spelling of database `nama` stays where it is with its rows; so also
    // where the client goes on after a failure (pasted into its prompt, which ends well then).
    static void jalankanLagi(testing::ServerEjaan& server, const QString& nama, const QStringList& obat)
    {
        const QStringList isi = isiSemua(server, nama);
        QVERIFY(!testing::jalankanPerintahServer(server.login(), obat).isEmpty());
        QCOMPARE(isiSemua(server, nama), isi);
        testing::jalankanPerintahServer(server.login(), obat, {QStringLiteral("--force")});
        QCOMPARE(isiSemua(server, nama), isi);
    }
    // The practice's rows reach the program: its operator signs in, its patients are listed,
    // and what is written now joins them (ServerEjaan::buatDatabase).
    static void bacaDataPraktik()
    {
        core::Database& db = core::Koneksi();
        QCOMPARE(db.scalar(QStringLiteral("SELECT Nama FROM MASTERUSER WHERE Nama = 'dokter'")).toString(),
                 QStringLiteral("dokter"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT Nama FROM MASTERPASIEN WHERE Kode = 'P1'")).toString(),
                 QStringLiteral("Ani"));
        const int pasien = db.scalar(QStringLiteral("SELECT COUNT(*) FROM MASTERPASIEN")).toInt();
        db.execute(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama) VALUES ('P2', 'Budi')"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM MASTERPASIEN")).toInt(), pasien + 1);
    }
    // Only reads among `perintah`: nothing was made or changed, no database, table, column,
    // index or row.
    static void hanyaBaca(const QStringList& perintah)
    {
        static const QRegularExpression ubah(
            QStringLiteral("^\\s*(CREATE|ALTER|DROP|RENAME|INSERT|UPDATE|DELETE|REPLACE|TRUNCATE)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        for (const QString& sql : perintah)
            QVERIFY2(!ubah.match(sql).hasMatch(), qPrintable(sql));
    }
    int jumlahIndeks(core::Database& db, const QString& nama)
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = ? "
                                        "AND INDEX_NAME = ?"),
                         {database_, nama})
            .toInt();
    }

private slots:
    void initTestCase()
    {
        const std::optional<core::ServerLogin> server = testing::serverUji();
        haveServer_ = server.has_value();
        if (server) {
            host_ = server->host;
            port_ = QString::number(server->port);
            user_ = server->user;
            password_ = server->password;
        }
        core::identitas.JenisDatabase = QStringLiteral("MySQL");
        core::identitas.NamaAplikasi = QStringLiteral("LUMETRA");
        core::setNamaDatabaseServer(database_);
        if (haveServer_)
            programDatabaseThere_ = programDatabaseThere();
    }
    void cleanupTestCase()
    {
        if (haveServer_)
            dropDatabase();
        core::setNamaDatabaseServer({});
    }

    void init()
    {
        config_ = std::make_unique<QTemporaryDir>();
        core::setFolderPengaturanPengguna(config_->filePath(QStringLiteral("kliniva")));
    }
    void cleanup()
    {
        setup::tutupFrmLokasiServer();
        flushDeletes();
        core::gantiKoneksi(nullptr);
        core::setFolderPengaturanPengguna({});
        config_.reset();
        // No test made, nor dropped, the program's own database.
        if (haveServer_)
            QCOMPARE(programDatabaseThere(), programDatabaseThere_);
    }

    void defaultsWithoutSettings()
    {
        platform::testing::ScopedPlatform platform;
        core::ServerMySQL = QStringLiteral("x");
        core::BacaPengaturanServer();
        QCOMPARE(core::ServerMySQL, QStringLiteral("localhost"));
        QCOMPARE(core::PortMySQL, QStringLiteral("3306"));
        QCOMPARE(core::UserMySQL, QStringLiteral("root"));
        QCOMPARE(core::PasswordMySQL, QString());
        QVERIFY(core::fileServerSettings().endsWith(QLatin1String("/kliniva/LUMETRA.conf")));
        // The program's database is always "NamaDatabase"; these tests name their own.
        QCOMPARE(core::NamaDatabaseMySQL, database_);
        core::setNamaDatabaseServer({});
        core::BacaPengaturanServer();
        QCOMPARE(core::NamaDatabaseMySQL, QStringLiteral("NamaDatabase"));
        core::setNamaDatabaseServer(database_);
    }

    void settingsRoundTripPrivately_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << "db.klinik.lan" << "admin" << "rahasia";
        QTest::newRow("quotes and semicolons") << "h;PORT=1" << "u'\";{x}" << "p;w'd\"{}=,[Server]";
        QTest::newRow("line break and hash") << "host" << " user " << "a\nb#c\\d";
        QTest::newRow("empty password") << "127.0.0.1" << "root" << "";
    }
    void settingsRoundTripPrivately()
    {
        QFETCH(QString, server);
        QFETCH(QString, user);
        QFETCH(QString, password);
        platform::testing::ScopedPlatform platform;
        core::ServerMySQL = server;
        core::PortMySQL = QStringLiteral("3307");
        core::UserMySQL = user;
        core::PasswordMySQL = password;
        QVERIFY(core::SimpanPengaturanServer());
        QCOMPARE(modeOf(core::fileServerSettings()), 0600);
        QCOMPARE(modeOf(core::folderPengaturanPengguna()), 0700);
        // The password is kept by the desktop's secret store, not in the settings file.
        QCOMPARE(platform.secrets.secrets.value(QStringLiteral("LUMETRA/Server/MySQLPASSWORD")), password);
        QVERIFY(!settingsText().contains(QLatin1String("MySQLPASSWORD")));
        QVERIFY(platform.messages.shown.empty());
        core::ServerMySQL.clear();
        core::PortMySQL.clear();
        core::UserMySQL.clear();
        core::PasswordMySQL = QStringLiteral("other");
        core::BacaPengaturanServer();
        QCOMPARE(core::ServerMySQL, server);
        QCOMPARE(core::PortMySQL, QStringLiteral("3307"));
        QCOMPARE(core::UserMySQL, user);
        QCOMPARE(core::PasswordMySQL, password);
    }

    // Where no secret store runs, the password stays in the owner-only settings file and
    // the operator is told so once; when a store answers later, the password moves there.
    void passwordWithoutSecretStore()
    {
        platform::testing::ScopedPlatform platform;
        platform.secrets.available = false;
        core::ServerMySQL = QStringLiteral("db.lan");
        core::PortMySQL = QStringLiteral("3306");
        core::UserMySQL = QStringLiteral("dokter");
        core::PasswordMySQL = QStringLiteral("rahasia=;#x");
        QVERIFY(core::SimpanPengaturanServer());
        QCOMPARE(modeOf(core::fileServerSettings()), 0600);
        QCOMPARE(platform.messages.shown.size(), size_t(1));
        QCOMPARE(platform.messages.shown[0].text, core::pesanPasswordDiFile());
        QVERIFY(core::pesanPasswordDiFile().endsWith(core::fileServerSettings()));
        core::PasswordMySQL = QStringLiteral("baru");
        QVERIFY(core::SimpanPengaturanServer());
        core::PasswordMySQL.clear();
        bool lanjut = false;
        core::BacaPengaturanServer([&] { lanjut = true; });
        QVERIFY(lanjut);
        QCOMPARE(core::PasswordMySQL, QStringLiteral("baru"));
        QCOMPARE(platform.messages.shown.size(), size_t(1)); // said once only
        QVERIFY(settingsText().contains(QLatin1String("MySQLPASSWORD")));

        platform.secrets.available = true;
        core::PasswordMySQL.clear();
        core::BacaPengaturanServer();
        QCOMPARE(core::PasswordMySQL, QStringLiteral("baru"));
        QCOMPARE(platform.secrets.secrets.value(QStringLiteral("LUMETRA/Server/MySQLPASSWORD")), QStringLiteral("baru"));
        QVERIFY(!settingsText().contains(QLatin1String("MySQLPASSWORD")));
        QVERIFY(!settingsText().contains(QLatin1String("baru")));
        core::PasswordMySQL.clear();
        core::BacaPengaturanServer();
        QCOMPARE(core::PasswordMySQL, QStringLiteral("baru"));
    }

    // The start waits for the secret store's answer before it connects.
    void startWaitsForThePassword()
    {
        struct HeldStore final : platform::SecretStore {
            Read pending;
            void read(const QString&, const QString&, Read answered) override { pending = std::move(answered); }
            void write(const QString&, const QString&, const QString&, Done answered) override
            {
                answered(Result::Ok);
            }
        } held;
        platform::testing::ScopedPlatform platform;
        platform::setSecretStore(&held);
        ShellRecorder shell;
        core::ServerMySQL = QStringLiteral("127.0.0.1");
        core::PortMySQL = QStringLiteral("1");
        QVERIFY(core::SimpanPengaturanServer());
        core::MulaiMySQL();
        QVERIFY(held.pending);
        QVERIFY(!setup::frmLokasiServer()); // nothing tried yet
        held.pending(platform::SecretStore::Result::Ok, QStringLiteral("dari-keyring"));
        QCOMPARE(core::PasswordMySQL, QStringLiteral("dari-keyring"));
        QVERIFY(setup::frmLokasiServer()); // tried, and the server did not answer
        QCOMPARE(setup::frmLokasiServer()->TxtDatabasePassword->text(), QStringLiteral("dari-keyring"));
    }

    void tableStatements()
    {
        const auto& tables = core::tabelMySQL();
        QCOMPARE(int(tables.size()), 16);
        QCOMPARE(core::perintahTabelMySQL(tables[0]),
                 QStringLiteral("CREATE TABLE IF NOT EXISTS `MASTERUSER` (`nama` VARCHAR(100), PRIMARY KEY (`nama`)) "
                                "ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;"));
        QCOMPARE(tables[14].table, QStringLiteral("PENGATURAN"));
        QCOMPARE(tables[14].key, QStringLiteral("jenis"));
        // A cash-book row added without a key (by another program) still gets one.
        QVERIFY(core::perintahTabelMySQL(tables[12]).contains(QLatin1String("NOT NULL DEFAULT (CONCAT(")));
    }

    // With no server the connection goes on quietly, unopened; its tables cannot be made,
    // and that is thrown to the start, which tells it.
    void unreachableServerIsQuiet()
    {
        core::ServerMySQL = QStringLiteral("127.0.0.1");
        core::PortMySQL = QStringLiteral("1");
        core::NamaDatabaseMySQL = core::namaDatabaseServer();
        core::BukaKoneksi(); // never reports a failure on this back-end
        QVERIFY(!core::Koneksi().isOpen());
        QVERIFY_THROWS_EXCEPTION(core::DatabaseError, core::BuatTabelMySQL());
        QVERIFY_THROWS_EXCEPTION(core::DatabaseError, core::BukaKoneksiServer());
    }

    // An unreachable server or a bad port brings the server dialog back; "Ok" also says why.
    void unreachableServerShowsTheDialog_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("withMessage");
        QTest::addColumn<QString>("message");
        QTest::newRow("start") << "1" << false << QString();
        QTest::newRow("ok, refused") << "1" << true << core::pesanServerTakTerjangkau();
        QTest::newRow("ok, port not a number") << "33o6" << true << core::pesanPortSalah();
        QTest::newRow("ok, port too high") << "70000" << true << core::pesanPortSalah();
    }
    void unreachableServerShowsTheDialog()
    {
        QFETCH(QString, port);
        QFETCH(bool, withMessage);
        QFETCH(QString, message);
        platform::testing::ScopedPlatform platform;
        ShellRecorder shell;
        core::ServerMySQL = QStringLiteral("127.0.0.1");
        core::PortMySQL = port;
        setup::tampilkanFrmLokasiServer();
        QPointer<setup::FrmLokasiServer> first = setup::frmLokasiServer();
        QCOMPARE(core::SiapkanMySQL(withMessage), core::HasilSiapkan::ServerTakTerjangkau);
        flushDeletes();
        QVERIFY(!first);
        QVERIFY(setup::frmLokasiServer());
        QVERIFY(setup::frmLokasiServer()->isVisible());
        QCOMPARE(setup::frmLokasiServer()->TxtDatabasePort->text(), port);
        QVERIFY(!shell.calls.contains(QStringLiteral("signin")));
        if (withMessage) {
            QCOMPARE(platform.messages.shown.size(), size_t(1));
            QCOMPARE(platform.messages.shown[0].text, message);
            QCOMPARE(platform.messages.shown[0].style, 48);
        } else {
            QVERIFY(platform.messages.shown.empty());
        }
    }

    void startOnServer()
    {
        if (!haveServer_)
            QSKIP(TANPA_SERVER_UJI);
        dropDatabase();
        platform::testing::ScopedPlatform platform;
        ShellRecorder shell;
        // The stored settings are the ones the start uses.
        useServer();
        QVERIFY(core::SimpanPengaturanServer());
        core::ServerMySQL.clear();
        core::MulaiMySQL();
        QCOMPARE(core::ServerMySQL, host_);
        QCOMPARE(shell.calls, QStringList{QStringLiteral("signin")});
        QVERIFY(!setup::frmLokasiServer());
        QVERIFY(platform.messages.shown.empty());

        core::Database& db = core::Koneksi();
        QVERIFY(db.isOpen());
        QCOMPARE(db.backend(), core::Backend::MariaDB);
        QCOMPARE(db.scalar(QStringLiteral("SELECT DATABASE()")).toString(), database_);
        const QStringList tables = db.tables();
        QCOMPARE(tables.size(), 16 + 10); // the server's tables and the clinical ones
        // The cash book takes every income row; its server key fills itself.
        for (int i = 0; i < 2; ++i)
            db.execute(QStringLiteral("INSERT INTO KAS (Faktur, TANGGAL, Pemasukan, Pengeluaran, Keterangan, Operator, "
                                      "PEMASUKANPENGELUARAN) VALUES (?, ?, ?, '0', ?, ?, 'Pemasukan')"),
                       {QStringLiteral("PSN0000001"), QDate(2026, 12, 14), QStringLiteral("25000"),
                        QStringLiteral("Registrasi | Budi"), QString()});
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(DISTINCT kode) FROM Kas")).toInt(), 2);
        db.execute(QStringLiteral("INSERT INTO Pengaturan (Jenis, Nilai1) VALUES ('AutoKode', 'MANUAL')"));

        // A live connection with the same values is kept.
        core::Database* before = &core::Koneksi();
        core::BukaKoneksi();
        QCOMPARE(&core::Koneksi(), before);

        // A second start changes nothing and keeps the rows.
        shell.calls.clear();
        core::MulaiMySQL();
        QCOMPARE(shell.calls, QStringList{QStringLiteral("signin")});
        QCOMPARE(core::Koneksi().tables().size(), 26);
        QCOMPARE(core::Koneksi().scalar(QStringLiteral("SELECT COUNT(*) FROM KAS")).toInt(), 2);
        core::gantiKoneksi(nullptr);
        dropDatabase();
    }

    // A server that answers but does not let the user make or open the database: back to the
    // dialog with a message instead of a sign-in on a dead connection.
    void unusableDatabaseReturnsToTheDialog()
    {
        if (!haveServer_)
            QSKIP(TANPA_SERVER_UJI);
        dropDatabase();
        userTerbatas({});
        platform::testing::ScopedPlatform platform;
        ShellRecorder shell;
        useServer();
        core::UserMySQL = QStringLiteral("terbatas");
        core::PasswordMySQL = QStringLiteral("sandi");
        QCOMPARE(core::SiapkanMySQL(), core::HasilSiapkan::DatabaseTakTerbuka);
        QVERIFY(!shell.calls.contains(QStringLiteral("signin")));
        QVERIFY(setup::frmLokasiServer());
        QCOMPARE(platform.messages.shown.size(), size_t(1));
        QCOMPARE(platform.messages.shown[0].text, core::pesanDatabaseTakTerbuka());
        QVERIFY(!core::Koneksi().isOpen());
        dropDatabase();
    }

    // A server that answers but refuses the sign-in (a wrong password) or a session setting
    // (simulated by an account the server lets send two statements an hour, so that it
    // refuses the third, a setting): told over the server dialog with that reason, at the
    // start as on "Ok", never as a server that cannot be reached.
    void refusalsAreToldWithTheirReason_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("withMessage");
        QTest::addColumn<QString>("summary"); // its start
        QTest::newRow("wrong password, start") << "password" << false
                                               << "Server database menolak user atau password ini.";
        QTest::newRow("wrong password, ok") << "password" << true << "Server database menolak user atau password ini.";
        QTest::newRow("a setting refused, start")
            << "setting" << false << "Server database menolak pengaturan koneksi yang diperlukan program (";
    }
    void refusalsAreToldWithTheirReason()
    {
        QFETCH(QString, kind);
        QFETCH(bool, withMessage);
        QFETCH(QString, summary);
        if (!haveServer_)
            QSKIP(TANPA_SERVER_UJI);
        dropDatabase();
        platform::testing::ScopedPlatform platform;
        ShellRecorder shell;
        useServer();
        if (kind == "password") {
            core::PasswordMySQL += QStringLiteral("x");
        } else {
            core::MariaDbDatabase admin;
            admin.open({host_, port_.toUInt(), user_, password_, QString()});
            admin.execute(QStringLiteral("CREATE USER 'terbatas'@'127.0.0.1' IDENTIFIED BY 'sandi' "
                                         "WITH MAX_QUERIES_PER_HOUR 2"));
            core::UserMySQL = QStringLiteral("terbatas");
            core::PasswordMySQL = QStringLiteral("sandi");
        }
        QCOMPARE(core::SiapkanMySQL(withMessage), core::HasilSiapkan::ServerMenolak);
        QVERIFY(!shell.calls.contains(QStringLiteral("signin")));
        QVERIFY(setup::frmLokasiServer());
        QCOMPARE(platform.messages.shown.size(), size_t(1));
        const QString text = platform.messages.shown[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("Server database menjawab, tetapi menolak koneksi ini:\r\n") + summary),
                 qPrintable(text));
        QVERIFY(!text.contains(QLatin1String("tidak bisa dihubungi")));
        QVERIFY(!text.contains(QLatin1String("tidak dapat dihubungi")));
        QCOMPARE(platform.messages.shown[0].title, core::judulKoneksiGagal());
        QCOMPARE(platform.messages.shown[0].style, 48);
        // The server's own words are in the event log.
        QVERIFY2(isiCatatan(platform).contains(kind == "password" ? QLatin1String("Access denied")
                                                                  : QLatin1String("max_queries_per_hour")),
                 qPrintable(isiCatatan(platform)));
        dropDatabase();
    }

    // An operator account that may only read and write (SELECT, INSERT, UPDATE, DELETE) on
    // a database that holds every table, column, index and key signs in: the start sends no
    // statement that needs more, and nothing is refused. With a table or column the program
    // needs missing, the start stops and says which one the account may not make, and what
    // to do about it; a table that no statement of the program uses is left out, to the event
    // log, and the start goes on.
    void readWriteAccountSignsIn_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<int>("hasil");
        QTest::addColumn<QString>("why");
        QTest::newRow("everything there") << "" << int(core::HasilSiapkan::Siap) << "";
        QTest::newRow("a table nobody reads missing") << "KELAS" << int(core::HasilSiapkan::Siap) << "";
        QTest::newRow("a table missing") << "REGISTRASIPASIEN" << int(core::HasilSiapkan::SkemaGagal)
                                         << "User database ini tidak berhak membuat tabel REGISTRASIPASIEN.";
        QTest::newRow("a column missing") << "MASTERPASIEN.Alergi" << int(core::HasilSiapkan::SkemaGagal)
                                          << "User database ini tidak berhak menambah kolom Alergi pada tabel MASTERPASIEN.";
        QTest::newRow("a lending column missing") << "MASTERANGGOTA.Kelas" << int(core::HasilSiapkan::SkemaGagal)
                                                  << "User database ini tidak berhak menambah kolom Kelas pada tabel "
                                                     "MASTERANGGOTA.";
    }
    void readWriteAccountSignsIn()
    {
        QFETCH(QString, missing);
        QFETCH(int, hasil);
        QFETCH(QString, why);
        if (!haveServer_)
            QSKIP(TANPA_SERVER_UJI);
        {
            auto a = databaseLengkap();
            if (missing.contains(QLatin1Char('.')))
                a->execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2")
                               .arg(missing.section(QLatin1Char('.'), 0, 0), missing.section(QLatin1Char('.'), 1)));
            else if (!missing.isEmpty())
                a->execute(QStringLiteral("DROP TABLE %1").arg(missing));
        }
        userBacaTulis();
        platform::testing::ScopedPlatform platform;
        ShellRecorder shell;
        useServer();
        core::UserMySQL = QStringLiteral("terbatas");
        core::PasswordMySQL = QStringLiteral("sandi");
        PerintahTercatat tercatat;
        QCOMPARE(int(core::SiapkanMySQL()), hasil);
        if (hasil == int(core::HasilSiapkan::Siap)) {
            QCOMPARE(shell.calls, QStringList{QStringLiteral("signin")});
            QVERIFY(platform.messages.shown.empty());
            if (missing.isEmpty()) {
                // Nothing was refused, and nothing was sent that needs more than reading and writing.
                QVERIFY2(platform.eventLog.entries.empty(), qPrintable(isiCatatan(platform)));
                static const QRegularExpression lebih(QStringLiteral("^\\s*(CREATE|ALTER|DROP|RENAME|TRUNCATE|GRANT)\\b"),
                                                      QRegularExpression::CaseInsensitiveOption);
                for (const QString& sql : std::as_const(tercatat.perintah))
                    QVERIFY2(!lebih.match(sql).hasMatch(), qPrintable(sql));
            } else {
                QVERIFY2(isiCatatan(platform).startsWith(QStringLiteral("buatTabelMySQLPada: ")), qPrintable(isiCatatan(platform)));
                QVERIFY2(isiCatatan(platform).contains(missing), qPrintable(isiCatatan(platform)));
            }
        } else {
            QVERIFY(!shell.calls.contains(QStringLiteral("signin")));
            QVERIFY(setup::frmLokasiServer());
            QCOMPARE(platform.messages.shown.size(), size_t(1));
            const QString text = platform.messages.shown[0].text;
            QVERIFY2(text.startsWith(QStringLiteral("Tabel dan kolom yang diperlukan program tidak dapat dibuat di "
                                                    "database ini:\r\n")),
                     qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("\r\n\r\n") + why + QStringLiteral("\r\n\r\n")), qPrintable(text));
            QVERIFY2(text.endsWith(QStringLiteral("Program tidak dibuka pada database yang belum lengkap. Minta pengelola "
                                                  "database membuatnya, atau memberi user ini hak membuat tabel, kolom "
                                                  "dan indeks (CREATE, ALTER dan INDEX) pada database ini, lalu buka "
                                                  "program ini lagi.")),
                     qPrintable(text));
            QVERIFY(!text.contains(QLatin1String("disk")));
        }
        core::gantiKoneksi(nullptr);
        dropDatabase();
    }

    // The start after an upgrade, with a day's visit counter held twice and its key missing,
    // while another connection holds the counter's table (LOCK TABLES ... READ, or an open
    // transaction that read it): the start waits a bounded time for it, then goes on to the
    // sign-in, the key left out and the event log saying why (and, where the merge could run,
    // which rows it kept and deleted); the session's own waits are put back. The next start
    // without the holder merges what is left and makes the key.
    void startGoesOnPastAHeldCounter_data()
    {
        QTest::addColumn<bool>("lockTables");
        QTest::newRow("LOCK TABLES ... READ") << true;
        QTest::newRow("an open transaction that read it") << false;
    }
    void startGoesOnPastAHeldCounter()
    {
        QFETCH(bool, lockTables);
        if (!haveServer_)
            QSKIP(TANPA_SERVER_UJI);
        auto a = databaseLengkap();
        a->execute(QStringLiteral("DROP INDEX ux_fakturtransaksi_tanggal ON FAKTURTRANSAKSI"));
        const QDate hari(2026, 12, 14);
        for (const char* nilai : {"3", "8", "5"})
            a->execute(QStringLiteral("INSERT INTO FAKTURTRANSAKSI (TANGGAL, Nilai) VALUES (?, ?)"),
                       {hari, QString::fromLatin1(nilai)});
        core::MariaDbDatabase penahan;
        penahan.open({host_, port_.toUInt(), user_, password_, database_});
        if (lockTables) {
            penahan.execute(QStringLiteral("LOCK TABLES FAKTURTRANSAKSI READ"));
        } else {
            penahan.begin();
            QCOMPARE(penahan.query(QStringLiteral("SELECT Nilai FROM FAKTURTRANSAKSI")).size(), 3);
        }
        auto baris = [&] {
            QStringList out;
            for (const auto& r : a->query(QStringLiteral("SELECT Nilai FROM FAKTURTRANSAKSI ORDER BY Nilai")).data)
                out << r.value(0).toString();
            return out;
        };
        const QString gabungan = QStringLiteral("tercatat 3 kali: disimpan baris Nilai \"8\", dihapus baris Nilai \"3\", \"5\"");

        platform::testing::ScopedPlatform platform;
        ShellRecorder shell;
        useServer();
        QCOMPARE(core::SiapkanMySQL(), core::HasilSiapkan::Siap);
        QCOMPARE(shell.calls, QStringList{QStringLiteral("signin")});
        QVERIFY(platform.messages.shown.empty());
        const QString catatan = isiCatatan(platform);
        QVERIFY2(catatan.contains(QLatin1String("buatKunciPenghitungPada: ")) && catatan.contains(QLatin1String("Lock wait timeout")),
                 qPrintable(catatan));
        QCOMPARE(jumlahIndeks(*a, QStringLiteral("ux_fakturtransaksi_tanggal")), 0);
        if (lockTables) {
            QCOMPARE(baris(), (QStringList{"3", "5", "8"})); // the merge waited, and was undone
            QVERIFY2(!catatan.contains(gabungan), qPrintable(catatan));
        } else {
            QCOMPARE(baris(), QStringList{"8"}); // merged; only the key waited
            QVERIFY2(catatan.contains(QStringLiteral("FAKTURTRANSAKSI TANGGAL = ")) && catatan.contains(gabungan),
                     qPrintable(catatan));
        }
        // The start's connection waits as long as any other again.
        for (const char* variabel : {"lock_wait_timeout", "innodb_lock_wait_timeout"})
            QCOMPARE(core::Koneksi().scalar(QStringLiteral("SELECT @@SESSION.%1").arg(QLatin1String(variabel))).toLongLong(),
                     a->scalar(QStringLiteral("SELECT @@SESSION.%1").arg(QLatin1String(variabel))).toLongLong());

        if (lockTables)
            penahan.execute(QStringLiteral("UNLOCK TABLES"));
        else
            penahan.rollback();
        platform.eventLog.entries.clear();
        shell.calls.clear();
        QCOMPARE(core::SiapkanMySQL(), core::HasilSiapkan::Siap);
        QCOMPARE(shell.calls, QStringList{QStringLiteral("signin")});
        QCOMPARE(jumlahIndeks(*a, QStringLiteral("ux_fakturtransaksi_tanggal")), 1);
        QCOMPARE(baris(), QStringList{"8"});
        if (lockTables)
            QVERIFY2(isiCatatan(platform).contains(gabungan), qPrintable(isiCatatan(platform)));
        else
            QVERIFY2(platform.eventLog.entries.empty(), qPrintable(isiCatatan(platform)));
        core::gantiKoneksi(nullptr);
        dropDatabase();
    }

    // Two indexes missing on tables that other connections hold (LOCK TABLES ... READ, and an
    // open transaction that read the table): each start waits for each of them once, in its
    // schema step, and its sign-in's loading, which runs the schema routines again, does not
    // try them a second time; the event log says why each was left out. The next start tries
    // each once more, and once the tables are let go it makes them.
    void heldIndexIsTriedOncePerStart()
    {
        if (!haveServer_)
            QSKIP(TANPA_SERVER_UJI);
        auto a = databaseLengkap();
        a->execute(QStringLiteral("DROP INDEX ix_kas_tanggal ON KAS"));
        a->execute(QStringLiteral("DROP INDEX ix_transaksilayanan_tanggal ON TRANSAKSILAYANAN"));
        core::MariaDbDatabase penahanKas, penahanKunjungan;
        penahanKas.open({host_, port_.toUInt(), user_, password_, database_});
        penahanKas.execute(QStringLiteral("LOCK TABLES KAS READ"));
        penahanKunjungan.open({host_, port_.toUInt(), user_, password_, database_});
        penahanKunjungan.begin();
        penahanKunjungan.query(QStringLiteral("SELECT Faktur FROM TRANSAKSILAYANAN"));

        platform::testing::ScopedPlatform platform;
        ShellRecorder shell;
        useServer();
        // The waits for another connection's lock that ran out so far, and the steps the event
        // log says waited in vain.
        const quint64 awal = core::MariaDbDatabase::waitsRunOut();
        const auto tunggu = [&] { return int(core::MariaDbDatabase::waitsRunOut() - awal); };
        const auto tertahan = [&] {
            return int(std::count_if(platform.eventLog.entries.begin(), platform.eventLog.entries.end(), [](const auto& e) {
                return e.second.startsWith(QLatin1String("buatIndeksPada: ")) && e.second.contains(QLatin1String("Lock wait timeout"));
            }));
        };
        for (int mulai = 1; mulai <= 2; ++mulai) {
            QCOMPARE(core::SiapkanMySQL(), core::HasilSiapkan::Siap);
            QCOMPARE(shell.calls.count(QStringLiteral("signin")), mulai);
            QVERIFY(platform.messages.shown.empty());
            QCOMPARE(tunggu(), 2 * mulai);
            QCOMPARE(tertahan(), 2 * mulai);
        }
        QCOMPARE(jumlahIndeks(*a, QStringLiteral("ix_kas_tanggal")), 0);
        QCOMPARE(jumlahIndeks(*a, QStringLiteral("ix_transaksilayanan_tanggal")), 0);

        penahanKas.execute(QStringLiteral("UNLOCK TABLES"));
        penahanKunjungan.rollback();
        QCOMPARE(core::SiapkanMySQL(), core::HasilSiapkan::Siap);
        QCOMPARE(tunggu(), 4);
        QCOMPARE(tertahan(), 4);
        QCOMPARE(jumlahIndeks(*a, QStringLiteral("ix_kas_tanggal")), 1);
        QCOMPARE(jumlahIndeks(*a, QStringLiteral("ix_transaksilayanan_tanggal")), 1);
        core::gantiKoneksi(nullptr);
        dropDatabase();
    }

    // Every statement the server back-end sends at a start, on a new database (every table,
    // column, index and key made) and on one an upgrade left (a column, an index and a key
    // missing, a day counted twice, a cash-book key without its default), takes only what
    // MariaDB and MySQL 8.0.13 both take: none holds a form of the list above, which finds
    // the forms the back-end used to send.
    void startSendsWhatBothServersTake()
    {
        for (const char* lama : {"CREATE INDEX IF NOT EXISTS ix_kas_tanggal ON KAS (Tanggal)",
                                 "CREATE UNIQUE INDEX IF NOT EXISTS ux_kodeauto_jenis ON KODEAUTO (Jenis)",
                                 "SET SESSION sql_mode = 'STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,"
                                 "NO_AUTO_CREATE_USER,NO_ENGINE_SUBSTITUTION'",
                                 "ALTER TABLE KAS ADD COLUMN IF NOT EXISTS Status VARCHAR(250)",
                                 "INSERT INTO KAS (Faktur) VALUES (?) RETURNING kode",
                                 "CREATE OR REPLACE TABLE x (a INT)", "SELECT NEXTVAL(s)",
                                 "SELECT @@SESSION.tx_isolation", "ALTER TABLE KAS WAIT 2 ADD INDEX i (Faktur)",
                                 "ALTER TABLE `KAS` ALTER COLUMN `kode` SET DEFAULT (CONCAT(UUID()))",
                                 "ALTER TABLE KAS ALTER kode SET DEFAULT (UUID())"})
            QVERIFY2(!bentukDitolakMySqlDi(QString::fromLatin1(lama)).isEmpty(), lama);
        for (const char* keduanya : {"CREATE TABLE IF NOT EXISTS `KAS` (`kode` VARCHAR(100), PRIMARY KEY (`kode`))",
                                     "CREATE DATABASE IF NOT EXISTS `x` CHARACTER SET utf8mb4",
                                     "SELECT Nilai FROM FAKTURTRANSAKSI WHERE TANGGAL = ? FOR UPDATE",
                                     "CREATE INDEX ix_kas_tanggal ON KAS (Tanggal)",
                                     "ALTER TABLE `KAS` MODIFY COLUMN `kode` varchar(100) CHARACTER SET utf8mb4 COLLATE "
                                     "utf8mb4_unicode_ci NOT NULL DEFAULT (CONCAT(UUID()))",
                                     "ALTER TABLE KAS ALTER COLUMN kode DROP DEFAULT"})
            QVERIFY2(bentukDitolakMySqlDi(QString::fromLatin1(keduanya)).isEmpty(), keduanya);

        if (!haveServer_)
            QSKIP(TANPA_SERVER_UJI);
        dropDatabase();
        platform::testing::ScopedPlatform platform;
        ShellRecorder shell;
        useServer();
        PerintahTercatat tercatat;
        QCOMPARE(core::SiapkanMySQL(), core::HasilSiapkan::Siap);
        {
            core::MariaDbDatabase a;
            a.open({host_, port_.toUInt(), user_, password_, database_});
            a.execute(QStringLiteral("DROP INDEX ux_fakturtransaksi_tanggal ON FAKTURTRANSAKSI"));
            a.execute(QStringLiteral("DROP INDEX ix_kas_tanggal ON KAS"));
            a.execute(QStringLiteral("ALTER TABLE MASTERPASIEN DROP COLUMN Alergi"));
            a.execute(QStringLiteral("ALTER TABLE KAS ALTER COLUMN kode DROP DEFAULT"));
            for (const char* nilai : {"3", "8"})
                a.execute(QStringLiteral("INSERT INTO FAKTURTRANSAKSI (TANGGAL, Nilai) VALUES (?, ?)"),
                          {QDate(2026, 12, 14), QString::fromLatin1(nilai)});
        }
        QCOMPARE(core::SiapkanMySQL(), core::HasilSiapkan::Siap);
        QCOMPARE(shell.calls.count(QStringLiteral("signin")), 2);
        QVERIFY2(platform.messages.shown.empty(), qPrintable(platform.messages.lastText()));
        QVERIFY2(!isiCatatan(platform).contains(QLatin1String("buatTabelMySQLPada")), qPrintable(isiCatatan(platform)));
        // The cash-book key has its default again: a row another program adds without a key
        // gets one of the program's form.
        core::Koneksi().execute(QStringLiteral("INSERT INTO KAS (Faktur) VALUES ('TANPA-KUNCI')"));
        static const QRegularExpression bentukKunci(QStringLiteral("^\\d{20}-[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
        const QString kunci = core::Koneksi().scalar(QStringLiteral("SELECT kode FROM KAS WHERE Faktur = 'TANPA-KUNCI'")).toString();
        QVERIFY2(bentukKunci.match(kunci).hasMatch(), qPrintable(kunci));

        const QStringList semua = tercatat.perintah;
        for (const QString& sql : semua)
            QVERIFY2(bentukDitolakMySqlDi(sql).isEmpty(),
                     qPrintable(bentukDitolakMySqlDi(sql).join(QStringLiteral(", ")) + QStringLiteral(": ") + sql));
        // What was sent holds every kind of the start's statements.
        for (const QString& setelan : core::MariaDbDatabase::pengaturanSesi())
            QVERIFY2(semua.contains(setelan), qPrintable(setelan));
        for (const char* awal : {"CREATE DATABASE ", "CREATE TABLE ", "ALTER TABLE MASTERPASIEN ADD COLUMN Alergi ",
                                 "ALTER TABLE `KAS` MODIFY COLUMN `kode` ",
                                 "CREATE INDEX ix_kas_tanggal ", "CREATE UNIQUE INDEX ux_fakturtransaksi_tanggal ",
                                 "DELETE FROM FAKTURTRANSAKSI ", "SET SESSION lock_wait_timeout = "}) {
            bool ada = false;
            for (const QString& sql : semua)
                ada = ada || sql.startsWith(QLatin1String(awal));
            QVERIFY2(ada, awal);
        }
        core::gantiKoneksi(nullptr);
        dropDatabase();
    }

    // A server whose user may open the database but not make its tables: told over the server
    // dialog at the start too, naming the first table the user may not make; no sign-in on a
    // database without tables.
    void tablesThatCannotBeMadeReturnToTheDialog()
    {
        if (!haveServer_)
            QSKIP(TANPA_SERVER_UJI);
        dropDatabase();
        {
            core::MariaDbDatabase admin;
            admin.open({host_, port_.toUInt(), user_, password_, QString()});
            admin.execute(QStringLiteral("CREATE DATABASE `%1`").arg(database_));
            admin.execute(QStringLiteral("CREATE USER 'terbatas'@'127.0.0.1' IDENTIFIED BY 'sandi'"));
            admin.execute(QStringLiteral("GRANT SELECT ON `%1`.* TO 'terbatas'@'127.0.0.1'").arg(database_));
        }
        platform::testing::ScopedPlatform platform;
        ShellRecorder shell;
        useServer();
        core::UserMySQL = QStringLiteral("terbatas");
        core::PasswordMySQL = QStringLiteral("sandi");
        QCOMPARE(core::SiapkanMySQL(), core::HasilSiapkan::SkemaGagal);
        QVERIFY(!shell.calls.contains(QStringLiteral("signin")));
        QVERIFY(setup::frmLokasiServer());
        QCOMPARE(platform.messages.shown.size(), size_t(1));
        const QString text = platform.messages.shown[0].text;
        QVERIFY2(
            text.startsWith(QStringLiteral("Tabel dan kolom yang diperlukan program tidak dapat dibuat di database "
                                           "ini:\r\n")),
            qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("\r\n\r\nUser database ini tidak berhak membuat tabel MASTERUSER.\r\n")),
                 qPrintable(text));
        QCOMPARE(platform.messages.shown[0].style, 48);
        core::gantiKoneksi(nullptr);
        dropDatabase();
    }

    // A practice's database moved from a server that keeps table names in lower case
    // (Windows' default) to one that tells case apart (lower_case_table_names=0, a Linux
    // server's default), restored before or after the first start: the start stops before
    // the sign-in, naming each table held in another spelling (or the database itself), with
    // the rows of each where a table stands in several places, and the cure; it sends nothing
    // that makes or changes anything, and the schema step of the start and of the sign-in
    // stops the same way. The cure the message names, run as it is by the server's own
    // client (with the rows that stand in two places merged by hand), brings the next start
    // to the practice's rows; it drops no table: the empty ones are set aside under a name
    // of their own, which is free (not one in use in any spelling) and which the next start
    // takes for no table of the program. Run a second time, as it is or by a client that
    // goes on after a failure, it fails and changes nothing. A server that finds names in
    // any spelling (1) goes on as before.
    void namesInAnotherSpelling_data()
    {
        QTest::addColumn<int>("lowerCaseTableNames");
        // How the practice's database stands: "kecil" the tables named in `kecil` ("*": every
        // one) in lower case; "databaseKecil" those in a database named in lower case;
        // "keduanya" those in lower case, each beside the empty table of a first start;
        // "keduanyaBerisi" as that, the program's table holding a row of its own;
        // "lainKosong" an empty table in lower case beside the program's, and a table of the
        // name it would be set aside under, in lower case; "databaseKeduanya" the database in
        // lower case beside the program's, holding its tables as "keduanya".
        QTest::addColumn<QString>("bentuk");
        QTest::addColumn<QStringList>("kecil");
        // The list the stop names (none: the start goes on), the sentences after it, and the
        // statements it names, "$D" for the program's database and "$d" for it in lower case.
        QTest::addColumn<QStringList>("disebut");
        QTest::addColumn<QString>("alasan");
        QTest::addColumn<QStringList>("perintah");

        const QStringList urutan = urutanTabel();
        QCOMPARE(urutan.size(), 26);
        const QString panah = QStringLiteral("\u00a0\u2192\u00a0");
        // A place and its rows, as the list names it.
        const auto baris = [](const QString& t, int n) { return QStringLiteral("%1\u00a0(%2\u00a0baris)").arg(t).arg(n); };
        // The rows of the practice: an operator and a patient.
        const auto berisi = [](const QString& t) {
            return int(t == QLatin1String("MASTERUSER") || t == QLatin1String("MASTERPASIEN"));
        };
        const QString ejaan = QStringLiteral("Server database ini membedakan huruf besar dan kecil pada nama database dan "
                                             "tabel (lower_case_table_names=0), jadi program tidak dapat memakai ");
        const QString tabel = ejaan
            + QStringLiteral("tabel-tabel itu. Program tidak dibuka pada database ini, dan tidak membuat tabel baru di "
                             "sebelahnya. ");
        const QString keduanya = QStringLiteral("Tabel di kanan tanda panah yang sudah ada pun tidak dipakai selama tabel "
                                                "di kirinya masih ada, agar data tidak terpecah di dua tabel. ");
        const QString tutup = QStringLiteral("Tutup dahulu program ini di setiap komputer lain yang memakai database ini, "
                                             "lalu minta pengelola server database ");
        const QString jalankan = tutup + QStringLiteral("menjalankan perintah berikut, lalu buka program ini lagi:");
        const QString pakai = QStringLiteral("USE `$D`;");
        // The names of the tables set aside, from the platform clock's time.
        const QString sisih = QStringLiteral("_disisihkan_20261214_093000");
        const QString disisihkan =
            QStringLiteral("Perintah berikut tidak menghapus tabel apa pun: tabel yang kosong saat diperiksa diberi nama "
                           "lain yang memuat _disisihkan_20261214_093000, dan data yang sempat disimpan komputer lain ke "
                           "tabel itu sesudah pemeriksaan ini ikut ke sana. Sesudahnya periksa isi tabel-tabel itu, "
                           "pindahkan barisnya ke tabel program bila ada, lalu hapus sendiri tabel-tabel itu. ");

        QStringList semua, ganti;
        for (const QString& t : urutan) {
            semua << t.toLower() + panah + t;
            ganti << QStringLiteral("`%1` TO `%2`").arg(t.toLower(), t);
        }
        QTest::newRow("0, every table in lower case")
            << 0 << "kecil" << QStringList{"*"} << semua << tabel + jalankan
            << QStringList{pakai, QStringLiteral("RENAME TABLE %1;").arg(ganti.join(QStringLiteral(", ")))};
        QTest::newRow("0, some tables right, some in lower case")
            << 0 << "kecil" << QStringList{"MASTERPASIEN", "TRANSAKSILAYANAN", "KELAS"}
            << QStringList{"kelas" + panah + "KELAS", "masterpasien" + panah + "MASTERPASIEN",
                           "transaksilayanan" + panah + "TRANSAKSILAYANAN"}
            << tabel + jalankan
            << QStringList{pakai, "RENAME TABLE `kelas` TO `KELAS`, `masterpasien` TO `MASTERPASIEN`, `transaksilayanan` "
                                  "TO `TRANSAKSILAYANAN`;"};

        QStringList pindah;
        for (const QString& t : urutan)
            pindah << QStringLiteral("`$d`.`%1` TO `%2`").arg(t.toLower(), t);
        QTest::newRow("0, the database and its tables in lower case")
            << 0 << "databaseKecil" << QStringList{"*"} << QStringList{"$d" + panah + "$D"}
            << ejaan
                   + QStringLiteral("database itu. Program tidak dibuka pada server ini, dan tidak membuat database baru "
                                    "di sebelahnya. ")
                   + jalankan
            << QStringList{"CREATE DATABASE `$D` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;", pakai,
                           QStringLiteral("RENAME TABLE %1;").arg(pindah.join(QStringLiteral(", ")))};

        // A dump restored after the first start: the practice's tables in lower case, each
        // beside the program's empty one. The program's empty ones are set aside for those
        // with rows, in one statement; beside the program's own, an empty one in lower case is
        // set aside.
        QStringList duaEjaan, pindahKeduanya, pindahLain;
        for (const QString& t : urutan) {
            duaEjaan << baris(t.toLower(), berisi(t)) + panah + baris(t, 0);
            pindahKeduanya << (berisi(t) ? QStringLiteral("`%1` TO `%1%2`, `%3` TO `%1`").arg(t, sisih, t.toLower())
                                         : QStringLiteral("`%1` TO `%2%3`").arg(t.toLower(), t, sisih));
            pindahLain << (berisi(t) ? QStringLiteral("`%1` TO `%1%2`, `$d`.`%3` TO `%1`").arg(t, sisih, t.toLower())
                                     : QStringLiteral("`$d`.`%1` TO `%2%3`").arg(t.toLower(), t, sisih));
        }
        QTest::newRow("0, every table in both spellings, the program's empty")
            << 0 << "keduanya" << QStringList{"*"} << duaEjaan << tabel + keduanya + disisihkan + jalankan
            << QStringList{pakai, QStringLiteral("RENAME TABLE %1;").arg(pindahKeduanya.join(QStringLiteral(", ")))};
        QStringList duaDatabase;
        for (const QString& t : urutan)
            duaDatabase << baris(QStringLiteral("$d.") + t.toLower(), berisi(t)) + panah + baris(t, 0);
        QTest::newRow("0, the database in both spellings, the program's empty")
            << 0 << "databaseKeduanya" << QStringList{"*"} << duaDatabase << tabel + keduanya + disisihkan + jalankan
            << QStringList{pakai, QStringLiteral("RENAME TABLE %1;").arg(pindahLain.join(QStringLiteral(", ")))};
        // Rows in both: nothing is dropped; once they are merged by hand, the emptied one is.
        QTest::newRow("0, a table in both spellings, each with rows")
            << 0 << "keduanyaBerisi" << QStringList{"MASTERPASIEN"}
            << QStringList{baris("masterpasien", 1) + panah + baris("MASTERPASIEN", 1)}
            << tabel + keduanya + tutup
                   + QStringLiteral("memindahkan atau menggabungkan baris-baris masterpasien ke tabel di kanan tanda "
                                    "panah (tabel yang masih berisi data jangan dihapus), lalu buka program ini lagi.")
            << QStringList{};
        // The name it would be set aside under is in use in another spelling: the next is taken.
        QTest::newRow("0, an empty table in lower case beside the program's")
            << 0 << "lainKosong" << QStringList{}
            << QStringList{baris("masterpasien", 0) + panah + baris("MASTERPASIEN", 1)}
            << tabel + keduanya + disisihkan + jalankan
            << QStringList{pakai, "RENAME TABLE `masterpasien` TO `MASTERPASIEN_disisihkan_20261214_093000_2`;"};

        QTest::newRow("0, every table right") << 0 << "kecil" << QStringList{} << QStringList{} << QString()
                                              << QStringList{};
        QTest::newRow("1, the database and every table in lower case")
            << 1 << "databaseKecil" << QStringList{"*"} << QStringList{} << QString() << QStringList{};
    }
    void namesInAnotherSpelling()
    {
        QFETCH(int, lowerCaseTableNames);
        QFETCH(QString, bentuk);
        QFETCH(QStringList, kecil);
        QFETCH(QStringList, disebut);
        QFETCH(QString, alasan);
        QFETCH(QStringList, perintah);
        testing::ServerEjaan& server = serverEjaan(lowerCaseTableNames);
        QString tanpa;
        if (!server.siap(&tanpa))
            QSKIP(qPrintable(tanpa));
        if (!disebut.isEmpty() && testing::klienServer().isEmpty())
            QSKIP("no mariadb client program here");
        // The program's name of its database has capitals, as "NamaDatabase" has.
        const QString nama = QStringLiteral("Kliniva_Uji_%1_Ejaan").arg(QCoreApplication::applicationPid());
        const QString kecilDb = nama.toLower();
        const auto isi = [&](QString t) { return t.replace(QLatin1String("$D"), nama).replace(QLatin1String("$d"), kecilDb); };
        for (QString& d : disebut)
            d = isi(d);
        for (QString& p : perintah)
            p = isi(p);

        auto pulih = namaiDatabaseProgram(server, nama);
        if (bentuk == QLatin1String("databaseKecil") || bentuk == QLatin1String("databaseKeduanya")) {
            server.buatDatabase(kecilDb, kecil);
            if (bentuk == QLatin1String("databaseKeduanya")) {
                server.persis(QStringLiteral("CREATE DATABASE `%1`").arg(nama));
                for (const QString& t : server.tabel(kecilDb))
                    server.salinKosong(kecilDb, t, core::MariaDbDatabase::canonicalTableName(t), nama);
            }
        } else {
            server.buatDatabase(nama, kecil);
            if (bentuk == QLatin1String("lainKosong")) {
                server.salinKosong(nama, QStringLiteral("MASTERPASIEN"), QStringLiteral("masterpasien"));
                server.salinKosong(nama, QStringLiteral("MASTERPASIEN"),
                                   QStringLiteral("masterpasien_disisihkan_20261214_093000"));
            }
            if (bentuk.startsWith(QLatin1String("keduanya")))
                for (const QString& t : server.tabel(nama))
                    if (t == t.toLower() && t != core::MariaDbDatabase::canonicalTableName(t))
                        server.salinKosong(nama, t, core::MariaDbDatabase::canonicalTableName(t));
            if (bentuk == QLatin1String("keduanyaBerisi"))
                server.persis(QStringLiteral("INSERT INTO `%1`.`MASTERPASIEN` (Kode, Nama) VALUES ('P9', 'Citra')").arg(nama));
        }
        // What each spelling of the database holds before the start.
        const QStringList tabelSebelum = tabelSemua(server, nama);
        const core::ServerLogin login = server.login();
        const QString target = QStringLiteral("%1@%2:%3/%4").arg(login.user, login.host).arg(login.port).arg(nama);

        platform::testing::ScopedPlatform platform;
        ShellRecorder shell;
        useServer(login);
        if (disebut.isEmpty()) {
            QCOMPARE(core::SiapkanMySQL(), core::HasilSiapkan::Siap);
            QCOMPARE(shell.calls, QStringList{QStringLiteral("signin")});
            QVERIFY2(platform.messages.shown.empty(), qPrintable(platform.messages.lastText()));
            bacaDataPraktik();
            QCOMPARE(tabelSemua(server, nama), tabelSebelum);
            return;
        }

        QString text;
        {
            PerintahTercatat tercatat;
            QCOMPARE(core::SiapkanMySQL(), core::HasilSiapkan::SkemaGagal);
            QVERIFY(!shell.calls.contains(QStringLiteral("signin")));
            QVERIFY(setup::frmLokasiServer());
            QCOMPARE(platform.messages.shown.size(), size_t(1));
            text = platform.messages.shown[0].text;
            QCOMPARE(platform.messages.shown[0].title, core::judulKoneksiGagal());
            QCOMPARE(platform.messages.shown[0].style, 48);
            const QStringList bagian = text.split(QStringLiteral("\r\n\r\n"));
            QCOMPARE(bagian.size(), perintah.isEmpty() ? 3 : 4);
            QCOMPARE(bagian[0], (bentuk == QLatin1String("databaseKecil") ? QStringLiteral("Database program")
                                                                           : QStringLiteral("Tabel program"))
                                    + QStringLiteral(" tersimpan dengan ejaan huruf besar-kecil yang lain:\r\n") + target);
            QCOMPARE(bagian[1].split(QStringLiteral(", ")), disebut);
            QCOMPARE(bagian[2], alasan);
            QCOMPARE(bagian.value(3).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), perintah);

            // The schema step of the start, and of the sign-in's loading, on the database as
            // named, stops the same way.
            if (!server.database(nama).contains(nama)) {
                QCOMPARE(bentuk, QStringLiteral("databaseKecil"));
            } else {
                langkahSkemaBerhenti(text);
                if (QTest::currentTestFailed())
                    return;
            }

            // Nothing was made or changed: no database, table, column or index beside them,
            // no row; only reads were sent.
            hanyaBaca(tercatat.perintah);
            QCOMPARE(tabelSemua(server, nama), tabelSebelum);
        }

        // The cure: the statements the message names, run as they stand by the server's own
        // client; rows that stand in two places merged by hand first, as the message asks,
        // after which the next start names the emptied table, and its statements are run too.
        // Each time they are run a second time, as they stand and by a client that goes on
        // after a failure (pasted into its prompt): they fail, and every table of every
        // spelling stays where it is with its rows.
        for (int putaran = 0;; ++putaran) {
            QVERIFY2(putaran < 2, qPrintable(text));
            const QStringList bagian = text.split(QStringLiteral("\r\n\r\n"));
            if (bagian.size() > 3) {
                const QStringList obat = bagian[3].split(QStringLiteral("\r\n"));
                const QString galat = testing::jalankanPerintahServer(login, obat);
                QVERIFY2(galat.isEmpty(), qPrintable(galat));
                jalankanLagi(server, nama, obat);
                if (QTest::currentTestFailed())
                    return;
            }
            if (bagian[2].contains(QLatin1String("menggabungkan"))) {
                server.persis(QStringLiteral("INSERT INTO `%1`.`MASTERPASIEN` SELECT * FROM `%1`.`masterpasien`").arg(nama));
                server.persis(QStringLiteral("DELETE FROM `%1`.`masterpasien`").arg(nama));
            }
            platform.messages.shown.clear();
            shell.calls.clear();
            if (core::SiapkanMySQL() == core::HasilSiapkan::Siap)
                break;
            QCOMPARE(platform.messages.shown.size(), size_t(1));
            text = platform.messages.shown[0].text;
            // Only the merge leaves a table for a second round: emptied, it is set aside.
            QVERIFY2(text.endsWith(QStringLiteral("\r\n\r\nUSE `%1`;\r\nRENAME TABLE `masterpasien` TO "
                                                  "`MASTERPASIEN_disisihkan_20261214_093000`;")
                                       .arg(nama)),
                     qPrintable(text));
        }
        QCOMPARE(shell.calls, QStringList{QStringLiteral("signin")});
        QVERIFY2(platform.messages.shown.empty(), qPrintable(platform.messages.lastText()));
        // The program's tables, and beside them the empty ones set aside, for the
        // administrator to drop.
        QStringList program;
        for (const QString& t : server.tabel(nama)) {
            if (!t.contains(QLatin1String("_disisihkan_")))
                program << t;
            else
                QVERIFY2(isiSemua(server, nama).contains(QStringLiteral("%1.%2: 0").arg(nama, t)), qPrintable(t));
        }
        QCOMPARE(program.size(), 26);
        bacaDataPraktik();
        if (bentuk == QLatin1String("keduanyaBerisi"))
            QCOMPARE(core::Koneksi().scalar(QStringLiteral("SELECT Nama FROM MASTERPASIEN WHERE Kode = 'P9'")).toString(),
                     QStringLiteral("Citra"));
    }

    // A desk still open on the program's empty table of a first start, made before the
    // practice's rows were restored beside it in lower case, saves a patient after the start
    // counted that table empty; or began the save before the count and commits it only while
    // the administrator's statements wait for it. The statements set that table aside whole
    // rather than drop it: the patient stands in the table set aside, under the name the
    // message gives, and the practice's rows under the program's name. Run again, they fail
    // and move nothing. The next start signs in, and the patient reaches the program once
    // the administrator has moved it over and dropped the table set aside, as the message says.
    void aSaveBetweenTheCountAndTheStatements_data()
    {
        // Where the practice's rows stand: "tabel" masterpasien beside the program's table;
        // "database" in the database in lower case beside the program's.
        QTest::addColumn<QString>("bentuk");
        // Whether the save was open at the count, and committed while the statements wait.
        QTest::addColumn<bool>("menunggu");
        // The place with the practice's rows as the message names it, and as its statement
        // moves it ("$d" the database in lower case).
        QTest::addColumn<QString>("disebut");
        QTest::addColumn<QString>("dipindah");
        QTest::newRow("a table in both spellings, saved after the count")
            << "tabel" << false << "masterpasien" << "`masterpasien`";
        QTest::newRow("a table in both spellings, the save committed while the statements wait")
            << "tabel" << true << "masterpasien" << "`masterpasien`";
        QTest::newRow("the database in both spellings, saved after the count")
            << "database" << false << "$d.masterpasien" << "`$d`.`masterpasien`";
    }
    void aSaveBetweenTheCountAndTheStatements()
    {
        QFETCH(QString, bentuk);
        QFETCH(bool, menunggu);
        QFETCH(QString, disebut);
        QFETCH(QString, dipindah);
        testing::ServerEjaan& server = serverEjaan(0);
        if (const QString tanpa = tanpaServerAtauKlien(server); !tanpa.isEmpty())
            QSKIP(qPrintable(tanpa));
        const QString nama = QStringLiteral("Kliniva_Uji_%1_Meja").arg(QCoreApplication::applicationPid());
        const QString kecilDb = nama.toLower();
        disebut.replace(QLatin1String("$d"), kecilDb);
        dipindah.replace(QLatin1String("$d"), kecilDb);
        const QString sisih = QStringLiteral("MASTERPASIEN_disisihkan_20261214_093000");

        auto pulih = namaiDatabaseProgram(server, nama);
        const QString pasien = QStringLiteral("MASTERPASIEN");
        if (bentuk == QLatin1String("tabel")) {
            server.buatDatabase(nama, {pasien});
            server.salinKosong(nama, pasien.toLower(), pasien);
        } else {
            server.buatDatabase(nama, {});
            server.hapus(kecilDb);
            server.persis(QStringLiteral("CREATE DATABASE `%1`").arg(kecilDb));
            server.ganti(nama, pasien, pasien.toLower(), kecilDb);
            server.salinKosong(kecilDb, pasien.toLower(), pasien, nama);
        }
        core::ServerLogin login = server.login();
        login.database = nama;
        // The desk that was open before the restore, on the program's empty table.
        core::MariaDbDatabase meja;
        meja.open(login);
        const QString simpan = QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama) VALUES ('P7', 'Dewi')");
        if (menunggu) {
            meja.execute(QStringLiteral("START TRANSACTION"));
            meja.execute(simpan);
        }

        platform::testing::ScopedPlatform platform;
        ShellRecorder shell;
        useServer(server.login());
        QCOMPARE(core::SiapkanMySQL(), core::HasilSiapkan::SkemaGagal);
        QCOMPARE(platform.messages.shown.size(), size_t(1));
        const QStringList bagian = platform.messages.shown[0].text.split(QStringLiteral("\r\n\r\n"));
        QCOMPARE(bagian.size(), 4);
        QCOMPARE(bagian[1], disebut + QStringLiteral("\u00a0(1\u00a0baris)\u00a0\u2192\u00a0MASTERPASIEN\u00a0(0\u00a0baris)"));
        QVERIFY2(bagian[2].contains(QStringLiteral("memuat _disisihkan_20261214_093000, dan data yang sempat disimpan "
                                                   "komputer lain ke tabel itu sesudah pemeriksaan ini ikut ke sana.")),
                 qPrintable(bagian[2]));
        const QStringList obat = bagian[3].split(QStringLiteral("\r\n"));
        QCOMPARE(obat, (QStringList{QStringLiteral("USE `%1`;").arg(nama),
                                    QStringLiteral("RENAME TABLE `MASTERPASIEN` TO `%1`, %2 TO `MASTERPASIEN`;")
                                        .arg(sisih, dipindah)}));

        // The administrator runs them as the message gives them, while the desk saves.
        QString galat;
        if (!menunggu) {
            meja.execute(simpan);
            galat = testing::jalankanPerintahServer(server.login(), obat);
        } else {
            testing::MejaBersamaan admin([&] { galat = testing::jalankanPerintahServer(server.login(), obat); });
            core::MariaDbDatabase pengamat;
            pengamat.open(server.login());
            QTRY_VERIFY_WITH_TIMEOUT(
                pengamat
                        .scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE INFO LIKE "
                                               "'RENAME TABLE%' AND STATE = 'Waiting for table metadata lock'"))
                        .toInt()
                    == 1,
                60000);
            meja.execute(QStringLiteral("COMMIT"));
            admin.tunggu();
        }
        QVERIFY2(galat.isEmpty(), qPrintable(galat));
        const auto pasienDi = [&](const QString& tabel) {
            core::MariaDbDatabase admin;
            admin.open(server.login());
            QStringList out;
            admin.forEach(QStringLiteral("SELECT Kode FROM %1.%2 ORDER BY Kode")
                              .arg(core::MariaDbDatabase::quotedName(nama), core::MariaDbDatabase::quotedName(tabel)),
                          {}, [&](const QVariantList& r) {
                              out << r.value(0).toString();
                              return true;
                          });
            return out;
        };
        QCOMPARE(pasienDi(pasien), QStringList{QStringLiteral("P1")});
        QCOMPARE(pasienDi(sisih), QStringList{QStringLiteral("P7")});
        // The desk's next statement reaches the practice's rows.
        QCOMPARE(meja.scalar(QStringLiteral("SELECT Nama FROM MASTERPASIEN WHERE Kode = 'P1'")).toString(),
                 QStringLiteral("Ani"));

        jalankanLagi(server, nama, obat);
        if (QTest::currentTestFailed())
            return;

        platform.messages.shown.clear();
        shell.calls.clear();
        QCOMPARE(core::SiapkanMySQL(), core::HasilSiapkan::Siap);
        QVERIFY2(platform.messages.shown.empty(), qPrintable(platform.messages.lastText()));
        QCOMPARE(shell.calls, QStringList{QStringLiteral("signin")});
        bacaDataPraktik();
        // What the message asks of the table set aside: its row moved over, then it is dropped.
        server.persis(QStringLiteral("INSERT INTO `%1`.`MASTERPASIEN` SELECT * FROM `%1`.`%2`").arg(nama, sisih));
        server.persis(QStringLiteral("DROP TABLE `%1`.`%2`").arg(nama, sisih));
        QCOMPARE(core::Koneksi().scalar(QStringLiteral("SELECT Nama FROM MASTERPASIEN WHERE Kode = 'P7'")).toString(),
                 QStringLiteral("Dewi"));
    }

    // A server that keeps names as given (lower_case_table_names=0, MariaDB's default on
    // Linux) set to turn them into lower case (1) over the data folder it keeps, as the
    // program's earlier advice had it: no statement reaches a database or table stored with
    // capitals any more, "NamaDatabase" among them. The start stops before the sign-in and
    // names them, with the server's setting as the cause, whoever starts it that sees them (the
    // operator's account too), and makes and writes nothing (no database or table in lower
    // case beside them); one in lower case beside them is not used either. An account that
    // sees nothing of the database is told it as a matter of rights, as before, and nothing
    // is made. The cure the message names, the setting removed and the server restarted,
    // brings the practice's rows back: the next start goes on to them, after the statements
    // that the start then names for what still stands in another spelling. A database and
    // tables in lower case from before the setting are reached and go on as they are.
    void namesWithCapitalsOnAServerSetToLowerCase_data()
    {
        // How the practice's database stands, made while the server kept names as given:
        // "database" the database with capitals and its tables; "tabel" its tables in a
        // database in lower case; "tabelKeduanya" its tables in lower case in a database in
        // lower case, an empty MASTERPASIEN beside its masterpasien; "databaseKeduanya" the
        // database with capitals beside an empty one in lower case with the tables in lower
        // case; "kecil" the database and tables in lower case.
        QTest::addColumn<QString>("bentuk");
        // The rights on the database of the account that starts (empty: the test's own account,
        // which may do anything).
        QTest::addColumn<QString>("hak");
        QTest::addColumn<int>("hasil");
        // The stop's first words, the list it names, and the sentences after it, "$D" for the
        // program's database and "$d" for it in lower case.
        QTest::addColumn<QString>("kepala");
        QTest::addColumn<QStringList>("disebut");
        QTest::addColumn<QString>("alasan");

        const QStringList urutan = urutanTabel();
        const auto alasan = [](const QString& itu, const QString& tempat, const QString& baru, const QString& juga) {
            return QStringLiteral("Server database ini mengubah setiap nama database dan tabel menjadi huruf kecil "
                                  "sebelum mencarinya (lower_case_table_names=1), padahal %1 dibuat dengan huruf besar "
                                  "selagi server masih membedakan huruf besar dan kecil (lower_case_table_names=0), jadi "
                                  "tidak ada perintah yang dapat mencapainya, juga untuk membaca atau memindahkan "
                                  "datanya. Program tidak dibuka pada %2 ini, dan tidak membuat %3 baru di sebelahnya.%4 "
                                  "Minta pengelola server database menghapus baris lower_case_table_names=1 dari file "
                                  "konfigurasi server database (atau mengubahnya menjadi lower_case_table_names=0) dan "
                                  "menjalankan ulang server database itu, lalu buka program ini lagi.")
                .arg(itu, tempat, baru, juga);
        };
        const QString database = alasan("database itu", "server", "database", {});
        const QString tabel = alasan("tabel-tabel itu", "database", "tabel", {});
        const int berhenti = int(core::HasilSiapkan::SkemaGagal);
        const QString kerja = QStringLiteral("SELECT, INSERT, UPDATE, DELETE");

        QTest::newRow("the database with capitals")
            << "database" << QString() << berhenti << "Database program" << QStringList{"$D"} << database;
        QTest::newRow("the database with capitals, the operator's account")
            << "database" << kerja << berhenti << "Database program" << QStringList{"$D"} << database;
        QTest::newRow("the database with capitals, an account without rights on it")
            << "database" << "USAGE" << int(core::HasilSiapkan::DatabaseTakTerbuka) << QString() << QStringList{}
            << QString();
        QTest::newRow("tables with capitals in a database in lower case")
            << "tabel" << QString() << berhenti << "Tabel program" << urutan << tabel;
        QTest::newRow("a table with capitals beside its own in lower case")
            << "tabelKeduanya" << QString() << berhenti << "Tabel program" << QStringList{"MASTERPASIEN"}
            << alasan("tabel-tabel itu", "database", "tabel",
                      " Tabel berhuruf kecil dengan nama yang sama yang ditemukan server pun tidak dipakai selama "
                      "tabel-tabel itu masih ada, agar data tidak terpecah di dua tabel.");
        QTest::newRow("the database with capitals beside one in lower case")
            << "databaseKeduanya" << QString() << berhenti << "Database program" << QStringList{"$D"}
            << alasan("database itu", "server", "database",
                      " Database $d yang ditemukan server pun tidak dipakai selama database itu masih ada, agar data "
                      "tidak terpecah di dua database.");
        QTest::newRow("the database and its tables in lower case")
            << "kecil" << QString() << int(core::HasilSiapkan::Siap) << QString() << QStringList{} << QString();
    }
    void namesWithCapitalsOnAServerSetToLowerCase()
    {
        QFETCH(QString, bentuk);
        QFETCH(QString, hak);
        QFETCH(int, hasil);
        QFETCH(QString, kepala);
        QFETCH(QStringList, disebut);
        QFETCH(QString, alasan);
        testing::ServerEjaan& server = serverEjaan(0);
        if (const QString tanpa = tanpaServerAtauKlien(server); !tanpa.isEmpty())
            QSKIP(qPrintable(tanpa));
        const QString nama = QStringLiteral("Kliniva_Uji_%1_Huruf").arg(QCoreApplication::applicationPid());
        const QString kecilDb = nama.toLower();
        const auto isi = [&](QString t) { return t.replace(QLatin1String("$D"), nama).replace(QLatin1String("$d"), kecilDb); };
        for (QString& d : disebut)
            d = isi(d);
        alasan = isi(alasan);

        auto pulih = namaiDatabaseProgram(server, nama);
        if (bentuk == QLatin1String("database") || bentuk == QLatin1String("databaseKeduanya"))
            server.buatDatabase(nama, {});
        if (bentuk == QLatin1String("databaseKeduanya")) {
            server.persis(QStringLiteral("CREATE DATABASE `%1`").arg(kecilDb));
            for (const QString& t : server.tabel(nama))
                server.salinKosong(nama, t, t.toLower(), kecilDb);
        }
        if (bentuk == QLatin1String("tabel"))
            server.buatDatabase(kecilDb, {});
        if (bentuk == QLatin1String("tabelKeduanya") || bentuk == QLatin1String("kecil"))
            server.buatDatabase(kecilDb, {QStringLiteral("*")});
        if (bentuk == QLatin1String("tabelKeduanya"))
            server.salinKosong(kecilDb, QStringLiteral("masterpasien"), QStringLiteral("MASTERPASIEN"));
        core::ServerLogin login = server.login();
        if (!hak.isEmpty()) {
            server.persis(QStringLiteral("CREATE USER 'huruf'@'%1' IDENTIFIED BY 'sandi'").arg(login.host));
            server.persis(QStringLiteral("GRANT %1 ON `%2`.* TO 'huruf'@'%3'").arg(hak, nama, login.host));
            login.user = QStringLiteral("huruf");
            login.password = QStringLiteral("sandi");
        }
        auto tanpaAkun = qScopeGuard([&] { server.persis(QStringLiteral("DROP USER IF EXISTS 'huruf'@'%1'").arg(login.host)); });
        const QStringList databaseSebelum = server.database(nama);
        const QStringList tabelSebelum = tabelSemua(server, nama);

        QVERIFY(server.aturUlang(1));
        bool diatur = true;
        // Back as the server was, first: a name sent with capitals would reach another database.
        auto kembali = qScopeGuard([&] {
            core::gantiKoneksi(nullptr);
            if (diatur)
                server.aturUlang(std::nullopt);
        });
        platform::testing::ScopedPlatform platform;
        ShellRecorder shell;
        useServer(login);
        const QString target = QStringLiteral("%1@%2:%3/%4").arg(login.user, login.host).arg(login.port).arg(nama);
        {
            PerintahTercatat tercatat;
            QCOMPARE(int(core::SiapkanMySQL()), hasil);
            if (hasil == int(core::HasilSiapkan::Siap)) {
                QCOMPARE(shell.calls, QStringList{QStringLiteral("signin")});
                QVERIFY2(platform.messages.shown.empty(), qPrintable(platform.messages.lastText()));
                bacaDataPraktik();
                return;
            }
            QVERIFY(!shell.calls.contains(QStringLiteral("signin")));
            QVERIFY(setup::frmLokasiServer());
            QCOMPARE(platform.messages.shown.size(), size_t(1));
            const QString text = platform.messages.shown[0].text;
            QCOMPARE(platform.messages.shown[0].title, core::judulKoneksiGagal());
            QCOMPARE(platform.messages.shown[0].style, 48);
            if (hasil == int(core::HasilSiapkan::DatabaseTakTerbuka)) {
                QCOMPARE(text, core::pesanDatabaseTakTerbuka());
            } else {
                const QStringList bagian = text.split(QStringLiteral("\r\n\r\n"));
                QCOMPARE(bagian.size(), 3);
                QCOMPARE(bagian[0], kepala
                                        + QStringLiteral(" tersimpan dengan nama berhuruf besar yang tidak dapat "
                                                         "ditemukan server ini:\r\n")
                                        + target);
                QCOMPARE(bagian[1].split(QStringLiteral(", ")), disebut);
                QCOMPARE(bagian[2], alasan);
                hanyaBaca(tercatat.perintah);
                // The schema step of the start, and of the sign-in's loading, on the database
                // the server reaches stops the same way.
                if (bentuk.startsWith(QLatin1String("tabel"))) {
                    langkahSkemaBerhenti(text);
                    if (QTest::currentTestFailed())
                        return;
                }
            }
        }
        // The cure: the setting removed from the server's configuration, and the server
        // restarted. Nothing was made beside the practice's names while it was set so.
        core::gantiKoneksi(nullptr);
        QVERIFY(server.aturUlang(std::nullopt));
        diatur = false;
        QCOMPARE(server.database(nama), databaseSebelum);
        QCOMPARE(tabelSemua(server, nama), tabelSebelum);
        if (hasil == int(core::HasilSiapkan::DatabaseTakTerbuka))
            return;
        // What still stands in another spelling is named at the next start, with its
        // statements, run as they stand by the server's own client.
        platform.messages.shown.clear();
        shell.calls.clear();
        for (int putaran = 0; core::SiapkanMySQL() != core::HasilSiapkan::Siap; ++putaran) {
            QVERIFY2(putaran < 1, qPrintable(platform.messages.lastText()));
            QCOMPARE(platform.messages.shown.size(), size_t(1));
            const QStringList bagian = platform.messages.shown[0].text.split(QStringLiteral("\r\n\r\n"));
            QVERIFY2(bagian.size() == 4 && bagian[0].contains(QLatin1String("ejaan huruf besar-kecil yang lain")),
                     qPrintable(platform.messages.shown[0].text));
            const QString galat = testing::jalankanPerintahServer(server.login(), bagian[3].split(QStringLiteral("\r\n")));
            QVERIFY2(galat.isEmpty(), qPrintable(galat));
            platform.messages.shown.clear();
            shell.calls.clear();
        }
        QCOMPARE(shell.calls, QStringList{QStringLiteral("signin")});
        QVERIFY2(platform.messages.shown.empty(), qPrintable(platform.messages.lastText()));
        bacaDataPraktik();
    }

    // The first start where the database cannot be made for a cause other than rights: the
    // cause is told in the start's words, with its advice, never as a matter of rights, and
    // nothing is made; once the cause is gone, the next start makes it. While another program
    // holds the whole server (FLUSH TABLES WITH READ LOCK: a practice's backup agent) the
    // statement waits as long as the start's schema steps do (kTungguKunciSkema), not the
    // connection's own wait, once, and is told as the database in use. On a server that runs
    // read-only (a replica), for an account that may make databases but not write there,
    // it is told as the server read-only. On a server whose disk is full (its data folder on
    // a small disk of its own with no byte or entry free: the server cannot make the
    // database's folder, "errno: 28"), as a full disk; so is its first table, where the
    // database was there, empty, before the disk filled.
    void firstStartWhereTheDatabaseCannotBeMade_data()
    {
        // "ditahan", "hanyaBaca", "diskPenuh" or "diskPenuhTabel".
        QTest::addColumn<QString>("sebabnya");
        // What the message says after the database or table it names.
        QTest::addColumn<QString>("sebab");
        QTest::newRow("the server held whole")
            << "ditahan"
            << QStringLiteral("Database sedang dipakai komputer lain; coba lagi sebentar lagi.\r\n\r\n"
                              "Program tidak dibuka pada database yang belum lengkap. Tunggu sampai komputer lain "
                              "selesai memakai database ini, lalu buka program ini lagi.");
        QTest::newRow("the server read-only")
            << "hanyaBaca"
            << QStringLiteral("Database hanya dapat dibaca; perubahan tidak dapat disimpan.\r\n\r\n"
                              "Program tidak dibuka pada database yang belum lengkap. Minta pengelola komputer atau "
                              "server database mengizinkan perubahan pada database ini, lalu buka program ini lagi.");
        const QString penuh = QStringLiteral("Tempat penyimpanan database sudah penuh.\r\n\r\n"
                                             "Program tidak dibuka pada database yang belum lengkap. Beri ruang kosong "
                                             "pada disk yang penuh, lalu buka program ini lagi.");
        QTest::newRow("the server's disk full") << "diskPenuh" << penuh;
        QTest::newRow("the server's disk full, the database there") << "diskPenuhTabel" << penuh;
    }
    void firstStartWhereTheDatabaseCannotBeMade()
    {
        QFETCH(QString, sebabnya);
        QFETCH(QString, sebab);
        const bool ditahan = sebabnya == QLatin1String("ditahan");
        const bool hanyaBaca = sebabnya == QLatin1String("hanyaBaca");
        const bool diskPenuh = sebabnya.startsWith(QLatin1String("diskPenuh"));
        testing::ServerEjaan& server = diskPenuh ? serverDiskKecil() : serverEjaan(0);
        QString tanpa;
        if (!server.siap(&tanpa) || (diskPenuh && !(tanpa = alasanDiskKecil_).isEmpty()))
            QSKIP(qPrintable(tanpa));
        const QString nama = QStringLiteral("Kliniva_Uji_%1_TakDibuat").arg(QCoreApplication::applicationPid());
        auto pulih = namaiDatabaseProgram(server, nama);
        core::ServerLogin login = server.login();
        // The program's connections wait as long as they do at work, longer than the start's step.
        testing::ServerDitahan lain(core::kTungguKunci);
        auto lepas = qScopeGuard([&] {
            core::gantiKoneksi(nullptr);
            if (hanyaBaca) {
                server.persis(QStringLiteral("SET GLOBAL read_only = 0"));
                server.persis(QStringLiteral("DROP USER IF EXISTS 'pembuat'@'%1'").arg(login.host));
            }
            if (diskPenuh)
                server.kosongkan();
        });
        if (ditahan) {
            lain.tahanServer(login);
        } else if (hanyaBaca) {
            server.persis(QStringLiteral("CREATE USER 'pembuat'@'%1' IDENTIFIED BY 'sandi'").arg(login.host));
            server.persis(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE, CREATE, ALTER, INDEX, DROP, LOCK TABLES "
                                         "ON *.* TO 'pembuat'@'%1'")
                              .arg(login.host));
            server.persis(QStringLiteral("SET GLOBAL read_only = 1"));
            login.user = QStringLiteral("pembuat");
            login.password = QStringLiteral("sandi");
        } else {
            if (sebabnya == QLatin1String("diskPenuhTabel"))
                server.persis(QStringLiteral("CREATE DATABASE `%1`").arg(nama));
            QVERIFY(server.penuhkan());
        }
        const QStringList databaseSebelum = server.database(nama);
        platform::testing::ScopedPlatform platform;
        ShellRecorder shell;
        useServer(login);
        lain.aksiBaru();
        {
            PerintahTercatat tercatat;
            QCOMPARE(core::SiapkanMySQL(), core::HasilSiapkan::SkemaGagal);
            if (ditahan) {
                QCOMPARE(lain.tungguHabis(), quint64(1));
                // The wait the statement went with: the step's own.
                const QStringList& semua = tercatat.perintah;
                const auto buat = std::find_if(semua.begin(), semua.end(), [](const QString& sql) {
                    return sql.startsWith(QLatin1String("CREATE DATABASE "));
                });
                QVERIFY(buat != semua.end());
                const auto tunggu = std::find_if(std::make_reverse_iterator(buat), semua.rend(), [](const QString& sql) {
                    return sql.startsWith(QLatin1String("SET SESSION lock_wait_timeout"));
                });
                QVERIFY(tunggu != semua.rend());
                QCOMPARE(*tunggu,
                         core::perintahTungguKunci(core::kTungguKunciSkema.count(), core::kTungguKunciSkema.count()));
            }
        }
        QVERIFY(!shell.calls.contains(QStringLiteral("signin")));
        QVERIFY(setup::frmLokasiServer());
        QCOMPARE(platform.messages.shown.size(), size_t(1));
        QCOMPARE(platform.messages.shown[0].title, core::judulKoneksiGagal());
        QCOMPARE(platform.messages.shown[0].style, 48);
        const QString tidakDibuat = sebabnya == QLatin1String("diskPenuhTabel")
            ? QStringLiteral("Tabel %1 tidak dapat dibuat").arg(urutanTabel().constFirst())
            : QStringLiteral("Database %1 tidak dapat dibuat").arg(nama);
        QCOMPARE(platform.messages.shown[0].text,
                 QStringLiteral("Tabel dan kolom yang diperlukan program tidak dapat dibuat di database ini:\r\n"
                                "%1@%2:%3/%4\r\n\r\n"
                                "%5: %6")
                     .arg(login.user, login.host)
                     .arg(login.port)
                     .arg(nama, tidakDibuat, sebab));
        QCOMPARE(server.database(nama), databaseSebelum);
        for (const QString& d : databaseSebelum)
            QCOMPARE(server.tabel(d), QStringList());

        if (ditahan)
            lain.lepas();
        else if (hanyaBaca)
            server.persis(QStringLiteral("SET GLOBAL read_only = 0"));
        else
            server.kosongkan();
        platform.messages.shown.clear();
        const core::HasilSiapkan lagi = core::SiapkanMySQL();
        QVERIFY2(platform.messages.shown.empty(), qPrintable(platform.messages.lastText() + isiCatatan(platform)));
        QCOMPARE(lagi, core::HasilSiapkan::Siap);
        QCOMPARE(server.database(nama), QStringList{nama});
        QCOMPARE(server.tabel(nama).size(), 26);
    }

    // Which settings of lower_case_table_names tell the case of names apart: 0 alone. A server
    // with 1 keeps names in lower case and one with 2 compares them so, and a name reaches its
    // table in any spelling (2 is refused on a file system that tells case apart, where the
    // server runs with 0: it is held here by the rule).
    void caseOfNamesBySetting()
    {
        QVERIFY(core::MariaDbDatabase::namesCaseSensitive(0));
        QVERIFY(!core::MariaDbDatabase::namesCaseSensitive(1));
        QVERIFY(!core::MariaDbDatabase::namesCaseSensitive(2));
    }

    // Where a name stored with capitals is out of every statement's reach: on a server that
    // turns names into lower case (1) on a file system that tells case apart alone. On one that
    // does not (Windows, macOS) the file is found in any spelling; with 0 or 2 names are
    // stored and sent as given.
    void capitalsOutOfReachBySetting_data()
    {
        QTest::addColumn<int>("lowerCaseTableNames");
        QTest::addColumn<bool>("lowerCaseFileSystem");
        QTest::addColumn<bool>("diLuarJangkauan");
        QTest::newRow("0") << 0 << false << false;
        QTest::newRow("1") << 1 << false << true;
        QTest::newRow("1, a file system that ignores case") << 1 << true << false;
        QTest::newRow("2, a file system that ignores case") << 2 << true << false;
    }
    void capitalsOutOfReachBySetting()
    {
        QFETCH(int, lowerCaseTableNames);
        QFETCH(bool, lowerCaseFileSystem);
        QFETCH(bool, diLuarJangkauan);
        QCOMPARE(core::MariaDbDatabase::capitalsOutOfReach(lowerCaseTableNames, lowerCaseFileSystem), diLuarJangkauan);
    }

    // The first start on a server (no database yet) with an account that has what the README
    // names for it, besides the rights of the work (SELECT, INSERT, UPDATE, DELETE): CREATE,
    // ALTER and INDEX makes the database and everything in it, and nothing is left out; with
    // one of them less, what it serves is missing, and said.
    void firstStartNeedsTheRightsTheReadmeNames_data()
    {
        QTest::addColumn<QString>("hak");
        QTest::addColumn<int>("hasil");
        QTest::addColumn<QString>("why"); // the second part of the message, or what the event log holds
        const QString kerja = QStringLiteral("SELECT, INSERT, UPDATE, DELETE");
        QTest::newRow("CREATE, ALTER, INDEX") << kerja + QStringLiteral(", CREATE, ALTER, INDEX")
                                              << int(core::HasilSiapkan::Siap) << "";
        QTest::newRow("without INDEX") << kerja + QStringLiteral(", CREATE, ALTER") << int(core::HasilSiapkan::Siap)
                                       << "INDEX command denied";
        QTest::newRow("without ALTER")
            << kerja + QStringLiteral(", CREATE, INDEX") << int(core::HasilSiapkan::SkemaGagal)
            << "User database ini tidak berhak menambah kolom Judul pada tabel MASTERBARANG.";
        QTest::newRow("without CREATE") << kerja + QStringLiteral(", ALTER, INDEX")
                                        << int(core::HasilSiapkan::DatabaseTakTerbuka) << "";
    }
    void firstStartNeedsTheRightsTheReadmeNames()
    {
        QFETCH(QString, hak);
        QFETCH(int, hasil);
        QFETCH(QString, why);
        if (!haveServer_)
            QSKIP(TANPA_SERVER_UJI);
        dropDatabase();
        userTerbatas(hak);
        platform::testing::ScopedPlatform platform;
        ShellRecorder shell;
        useServer();
        core::UserMySQL = QStringLiteral("terbatas");
        core::PasswordMySQL = QStringLiteral("sandi");
        QCOMPARE(int(core::SiapkanMySQL()), hasil);
        if (hasil == int(core::HasilSiapkan::Siap)) {
            QCOMPARE(shell.calls, QStringList{QStringLiteral("signin")});
            QVERIFY(platform.messages.shown.empty());
            auto a = std::make_unique<core::MariaDbDatabase>();
            a->open({host_, port_.toUInt(), user_, password_, database_});
            QCOMPARE(a->tables().size(), 26);
            int indeks = 0;
            for (const core::IndeksTambahan& i : core::indeksTambahan())
                indeks += jumlahIndeks(*a, QLatin1String(i.nama)) > 0;
            for (const core::KunciPenghitung& k : core::kunciPenghitung())
                indeks += jumlahIndeks(*a, QLatin1String(k.nama)) > 0;
            if (why.isEmpty()) {
                QVERIFY2(platform.eventLog.entries.empty(), qPrintable(isiCatatan(platform)));
                QCOMPARE(indeks, int(core::indeksTambahan().size() + core::kunciPenghitung().size()));
            } else {
                QVERIFY2(isiCatatan(platform).contains(why), qPrintable(isiCatatan(platform)));
                QCOMPARE(indeks, 0);
            }
        } else {
            QVERIFY(!shell.calls.contains(QStringLiteral("signin")));
            QCOMPARE(platform.messages.shown.size(), size_t(1));
            if (hasil == int(core::HasilSiapkan::DatabaseTakTerbuka))
                QCOMPARE(platform.messages.shown[0].text, core::pesanDatabaseTakTerbuka());
            else
                QVERIFY2(platform.messages.shown[0].text.contains(QStringLiteral("\r\n\r\n") + why + QStringLiteral("\r\n\r\n")),
                         qPrintable(platform.messages.shown[0].text));
        }
        core::gantiKoneksi(nullptr);
        dropDatabase();
    }

    // "Ok" on a server that answers, whose sign-in then does not come up (its loading stops):
    // the server dialog, unloaded on the way to the sign-in, comes back with the values typed,
    // and says why; the values are stored, nothing ends, and "Ok" tries again.
    void okWhenTheSignInDoesNotComeUp()
    {
        if (!haveServer_)
            QSKIP(TANPA_SERVER_UJI);
        dropDatabase();
        platform::testing::ScopedPlatform platform;
        ShellRecorder shell;
        core::ShellHooks h = core::shellHooks();
        h.showSignIn = [] {
            throw core::DatabaseError(core::DatabaseError::ConnectionLost, QStringLiteral("gone away"));
        };
        core::setShellHooks(h);
        core::BacaPengaturanServer();
        setup::tampilkanFrmLokasiServer();
        QPointer<setup::FrmLokasiServer> pertama = setup::frmLokasiServer();
        useServer();
        pertama->TampilkanServer();
        emit pertama->CmdOk->Click();
        flushDeletes();
        QVERIFY(setup::frmLokasiServer());
        QVERIFY(setup::frmLokasiServer()->isVisible());
        QCOMPARE(setup::frmLokasiServer()->TxtDatabasePort->text(), port_);
        QCOMPARE(platform.messages.shown.size(), size_t(1));
        QCOMPARE(platform.messages.shown[0].text,
                 QStringLiteral("Login tidak dapat dibuka dengan server ini:\r\n")
                     + core::DatabaseError::summaryOf(core::DatabaseError::ConnectionLost)
                     + QStringLiteral("\r\n\r\nTekan Ok untuk mencoba lagi, atau Cancel untuk keluar."));
        QCOMPARE(platform.messages.shown[0].title, core::judulKoneksiGagal());
        QCOMPARE(platform.messages.shown[0].style, 48);
        QCOMPARE(platform.process.ends, 0);
        QVERIFY(settingsText().contains(QStringLiteral("MySQLPORT=") + port_));
        setup::tutupFrmLokasiServer();
        flushDeletes();
        core::gantiKoneksi(nullptr);
        dropDatabase();
    }

    // The server dialog's "Ok": blanks trimmed from server and port but kept in the user name;
    // the values are stored whether or not the server answered.
    void okTakesTheBoxesAndStoresThem()
    {
        platform::testing::ScopedPlatform platform;
        ShellRecorder shell;
        core::BacaPengaturanServer();
        setup::tampilkanFrmLokasiServer();
        setup::FrmLokasiServer* d = setup::frmLokasiServer();
        d->TxtDatabaseServer->setText(QStringLiteral("  127.0.0.1 "));
        d->TxtDatabasePort->setText(QStringLiteral(" 1 "));
        d->TxtDatabaseUser->setText(QStringLiteral(" root "));
        d->TxtDatabasePassword->setText(QStringLiteral(" p;w'd "));
        emit d->CmdOk->Click();
        flushDeletes();
        QCOMPARE(core::ServerMySQL, QStringLiteral("127.0.0.1"));
        QCOMPARE(core::PortMySQL, QStringLiteral("1"));
        QCOMPARE(core::UserMySQL, QStringLiteral(" root "));
        QCOMPARE(core::PasswordMySQL, QStringLiteral(" p;w'd "));
        QCOMPARE(platform.messages.lastText(), core::pesanServerTakTerjangkau());
        QVERIFY(setup::frmLokasiServer());
        QCOMPARE(setup::frmLokasiServer()->TxtDatabaseUser->text(), QStringLiteral(" root "));
        core::ServerMySQL.clear();
        core::PasswordMySQL.clear();
        core::BacaPengaturanServer();
        QCOMPARE(core::ServerMySQL, QStringLiteral("127.0.0.1"));
        QCOMPARE(core::PasswordMySQL, QStringLiteral(" p;w'd "));
    }
};

QTEST_MAIN(TestMySql)
#include "test_mysql.moc"
