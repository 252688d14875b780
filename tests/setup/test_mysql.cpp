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
#include "platform/doubles.h"
#include "setup/frmlokasiserver.h"
#include "setup/setup.h"
#include "platform/secretstore.h"
#include "support/testdb.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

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
        {
            core::MariaDbDatabase admin;
            admin.open({host_, port_.toUInt(), user_, password_, QString()});
            admin.execute(QStringLiteral("CREATE USER 'terbatas'@'127.0.0.1' IDENTIFIED BY 'sandi'"));
        }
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

    // A server whose user may open the database but not make its tables: told over the server
    // dialog at the start too, with why; no sign-in on a database without tables.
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
        QVERIFY2(text.contains(core::DatabaseError::summaryOf(core::DatabaseError::PermissionDenied)),
                 qPrintable(text));
        QCOMPARE(platform.messages.shown[0].style, 48);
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
