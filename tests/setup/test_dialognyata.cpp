// The start's own windows with the real message boxes and file dialog: the database-location
// dialog, the server dialog when the server cannot be reached or refuses, and the start that finds its
// database held by another desk, only readable, or without a usable password. There is no main window yet: each box belongs to the
// dialog the operator is in, or, with none, stands alone.

#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/globals.h"
#include "core/mariadbdatabase.h"
#include "core/mysql_backend.h"
#include "core/routines.h"
#include "core/schema.h"
#include "core/startup.h"
#include "core/teskon.h"
#include "core/tunggukunci.h"
#include "platform/doubles.h"
#include "setup/frmlokasidatabase.h"
#include "setup/frmlokasiserver.h"
#include "serverejaan.h"
#include "setup/setup.h"
#include "support/berkasditahan.h"
#include "support/diskpenuh.h"
#include "support/kotaksibuk.h"
#include "support/realdialogs.h"
#include "support/serverditahan.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace kliniva;
using setup::FrmLokasiDatabase;

namespace {

// The failure of a new file's first table on a full disk.
core::SkemaTakDibuat tabelPertamaDiDiskPenuh()
{
    return core::SkemaTakDibuat(core::DatabaseError(core::DatabaseError::DiskFull, {}), QStringLiteral("MASTERUSER"));
}

// The shell's part at the start: its palette, and a note of each sign-in shown.
struct Shell {
    QStringList signIns;
    Shell()
    {
        core::ShellHooks h;
        h.paletteColor = [](core::Palet p) { return core::paletteColorOf(1, p); };
        h.showSignIn = [this] { signIns << core::LokasiDatabase; };
        setup::pasangSetup(h);
        core::setShellHooks(h);
    }
    ~Shell() { core::setShellHooks({}); }
};

} // namespace

class TestDialogNyata : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        delete FrmLokasiDatabase::instance();
        setup::tutupFrmLokasiServer();
        testing::settle();
        core::TutupKoneksi();
        core::LokasiDatabase.clear();
        core::TahanTutup = 0;
    }

    // "OK" with an empty box, then a file that is no database chosen in the real file
    // dialog: both told over the location dialog; the failed connection restarts the
    // program only once the operator has read it.
    void locationDialogAsTheOperatorGoes()
    {
        platform::testing::ScopedPlatform env;
        testing::RealDialogs real;
        Shell shell;
        const QString palsu = testing::writeFile(env.folder.file(QStringLiteral("catatan.mdb")), "bukan database");
        FrmLokasiDatabase* dlg = FrmLokasiDatabase::tampilkan();
        QTRY_COMPARE(QApplication::activeWindow(), dlg);
        dlg->TxtLokasi()->clear();
        testing::klikTombol(dlg->CmdOK());
        QMessageBox* kosong = testing::waitForBox();
        QCOMPARE(testing::differs(kosong, QStringLiteral("   Tentukan dulu lokasi databasenya    "), QString(),
                                  QMessageBox::NoIcon, dlg),
                 QString());
        QTRY_VERIFY(kosong->isActiveWindow());
        QVERIFY(testing::press(kosong, QStringLiteral("OK")));
        QTRY_COMPARE(QApplication::focusWidget(), dlg->TxtLokasi());

        testing::klikTombol(dlg->CmdCari());
        QFileDialog* pilih = testing::waitForFileDialog();
        QVERIFY(pilih);
        QCOMPARE(pilih->windowTitle(), QStringLiteral("Lokasi File Database"));
        QCOMPARE(testing::ownerOf(pilih), dlg);
        QVERIFY(testing::choose(pilih, palsu));
        QCOMPARE(dlg->TxtLokasi()->text(), palsu);

        testing::klikTombol(dlg->CmdOK());
        QMessageBox* gagal = testing::waitForBox();
        // The file is there but is no database: said so, naming it.
        QCOMPARE(testing::differs(gagal, core::pesanGagalBuka(core::DatabaseError(core::DatabaseError::OpenFailed, {}), palsu),
                                  QStringLiteral("Koneksi Gagal"), QMessageBox::Warning, dlg),
                 QString());
        QVERIFY(gagal->text().startsWith(QStringLiteral("File ini tidak dapat dibuka sebagai database:\r\n") + palsu));
        QCOMPARE(env.process.events, QStringList{});
        QVERIFY(testing::press(gagal, QStringLiteral("OK")));
        QCOMPARE(env.process.events, (QStringList{"restart", "end"}));
        QVERIFY(shell.signIns.isEmpty());
    }

    // "Ok" with a good file whose sign-in does not come up: why stands over the location
    // dialog, which stays for another "Ok" or "Batal".
    void locationDialogSignInThatDoesNotComeUp()
    {
        platform::testing::ScopedPlatform env;
        testing::RealDialogs real;
        Shell shell;
        testing::TempDatabase good;
        core::ShellHooks h = core::shellHooks();
        h.showSignIn = [] {
            throw core::DatabaseError(core::DatabaseError::Busy, QStringLiteral("database is locked"));
        };
        core::setShellHooks(h);
        FrmLokasiDatabase* dlg = FrmLokasiDatabase::tampilkan();
        QTRY_COMPARE(QApplication::activeWindow(), dlg);
        dlg->TxtLokasi()->setText(good.path());
        testing::klikTombol(dlg->CmdOK());
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QCOMPARE(testing::differs(box,
                                  QStringLiteral("Login tidak dapat dibuka pada database ini:\r\n") + good.path()
                                      + QStringLiteral("\r\n\r\n")
                                      + core::DatabaseError(core::DatabaseError::Busy, {}).message()
                                      + QStringLiteral("\r\n\r\nTekan Ok untuk mencoba lagi, atau Batal untuk keluar."),
                                  QStringLiteral("Koneksi Gagal"), QMessageBox::Warning, dlg),
                 QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QTRY_COMPARE(QApplication::activeWindow(), dlg);
        QVERIFY(testing::openBoxes().isEmpty());
        QCOMPARE(env.process.events, QStringList{});
    }

    // "Ok" on a file another desk holds just now: the busy box over the dialog, after one wait;
    // its answer leaves the dialog as it was, and nothing starts anew.
    void locationDialogOnAHeldFile()
    {
        platform::testing::ScopedPlatform env;
        testing::RealDialogs real;
        Shell shell;
        testing::TempDatabase good;
        good.createSchema();
        testing::BerkasDitahan lain(300);
        lain.tahan(good);
        FrmLokasiDatabase* dlg = FrmLokasiDatabase::tampilkan();
        QTRY_COMPARE(QApplication::activeWindow(), dlg);
        dlg->TxtLokasi()->setText(good.path());
        lain.aksiBaru();
        testing::klikTombol(dlg->CmdOK());
        QMessageBox* box = nullptr;
        QCOMPARE(testing::kotakSibuk(lain, dlg, box), QString());
        QCOMPARE(testing::jawabKotakSibuk(lain, box), QString());
        QTRY_COMPARE(QApplication::activeWindow(), dlg);
        QCOMPARE(env.process.events, QStringList{});
        QVERIFY(shell.signIns.isEmpty());
    }

    // "Ok" on the server dialog with a server that answers, whose sign-in then does not come
    // up: the dialog comes back and the reason stands over it.
    void serverSignInThatDoesNotComeUp()
    {
        const std::optional<core::ServerLogin> server = testing::serverUji();
        if (!server)
            QSKIP(TANPA_SERVER_UJI);
        platform::testing::ScopedPlatform env;
        testing::RealDialogs real;
        Shell shell;
        core::ShellHooks h = core::shellHooks();
        h.showSignIn = [] {
            throw core::DatabaseError(core::DatabaseError::ConnectionLost, QStringLiteral("gone away"));
        };
        core::setShellHooks(h);
        QTemporaryDir config;
        core::setFolderPengaturanPengguna(config.filePath(QStringLiteral("kliniva")));
        const QString database = QStringLiteral("kliniva_uji_%1_dialog").arg(QCoreApplication::applicationPid());
        core::setNamaDatabaseServer(database);
        core::NamaDatabaseMySQL = database;
        const QString jenis = core::identitas.JenisDatabase;
        core::identitas.JenisDatabase = QStringLiteral("MySQL");
        setup::tampilkanFrmLokasiServer();
        QPointer<setup::FrmLokasiServer> pertama = setup::frmLokasiServer();
        QVERIFY(pertama);
        QTRY_COMPARE(QApplication::activeWindow(), pertama.data());
        pertama->TxtDatabaseServer->setText(server->host);
        pertama->TxtDatabasePort->setText(QString::number(server->port));
        pertama->TxtDatabaseUser->setText(server->user);
        pertama->TxtDatabasePassword->setText(server->password);
        testing::klikTombol(pertama->CmdOk);
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QTRY_VERIFY(!pertama);
        setup::FrmLokasiServer* baru = setup::frmLokasiServer();
        QVERIFY(baru && baru->isVisible());
        QCOMPARE(
            testing::differs(box,
                             QStringLiteral("Login tidak dapat dibuka dengan server ini:\r\n")
                                 + core::DatabaseError::summaryOf(core::DatabaseError::ConnectionLost)
                                 + QStringLiteral("\r\n\r\nTekan Ok untuk mencoba lagi, atau Cancel untuk keluar."),
                             core::judulKoneksiGagal(), QMessageBox::Warning, baru),
            QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QTRY_COMPARE(QApplication::activeWindow(), baru);
        QVERIFY(testing::openBoxes().isEmpty());
        QCOMPARE(baru->TxtDatabaseUser->text(), server->user);
        QCOMPARE(env.process.events, QStringList{});
        core::gantiKoneksi(nullptr);
        core::MariaDbDatabase a;
        a.open({server->host, server->port, server->user, server->password, QString()});
        a.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(database));
        core::identitas.JenisDatabase = jenis;
        core::setNamaDatabaseServer({});
        core::setFolderPengaturanPengguna({});
    }

    // "Ok" on the server dialog with a server that does not answer, or that answers but
    // refuses the password: the dialog is loaded anew, and the reason stands over the new
    // one, which has the keyboard after the answer; a refusal is told as the server's, never
    // as a server that cannot be reached. Without a secret store the password goes to the
    // settings file, and the operator is told so after the reason, over the same dialog.
    void serverNotReachedIsToldOverTheServerDialog_data()
    {
        QTest::addColumn<bool>("adaBrankas");
        QTest::addColumn<bool>("ditolak");
        QTest::newRow("secret store") << true << false;
        QTest::newRow("no secret store") << false << false;
        QTest::newRow("the server refuses the password") << true << true;
    }
    void serverNotReachedIsToldOverTheServerDialog()
    {
        QFETCH(bool, adaBrankas);
        QFETCH(bool, ditolak);
        const std::optional<core::ServerLogin> server = testing::serverUji();
        if (ditolak && !server)
            QSKIP(TANPA_SERVER_UJI);
        core::ServerLogin login{QStringLiteral("127.0.0.1"), 1, QString(), QString(), QString()};
        QString pesan = core::pesanServerTakTerjangkau();
        if (ditolak) {
            login = *server;
            login.password += QStringLiteral("salah");
            pesan = core::pesanServerMenolak(core::DatabaseError(
                core::DatabaseError::OpenFailed, {}, QStringLiteral("Server database menolak user atau password ini.")));
        }
        platform::testing::ScopedPlatform env;
        testing::RealDialogs real;
        Shell shell;
        env.secrets.available = adaBrankas;
        QTemporaryDir config;
        core::setFolderPengaturanPengguna(config.filePath(QStringLiteral("kliniva")));
        const QString jenis = core::identitas.JenisDatabase;
        core::identitas.JenisDatabase = QStringLiteral("MySQL");
        setup::tampilkanFrmLokasiServer();
        QPointer<setup::FrmLokasiServer> pertama = setup::frmLokasiServer();
        QVERIFY(pertama);
        QTRY_COMPARE(QApplication::activeWindow(), pertama.data());
        pertama->TxtDatabaseServer->setText(login.host);
        pertama->TxtDatabasePort->setText(QString::number(login.port));
        pertama->TxtDatabaseUser->setText(login.user);
        pertama->TxtDatabasePassword->setText(login.password);
        testing::klikTombol(pertama->CmdOk);
        QMessageBox* box = testing::waitForBox();
        QTRY_VERIFY(!pertama);
        setup::FrmLokasiServer* baru = setup::frmLokasiServer();
        QVERIFY(baru && baru->isVisible());
        QCOMPARE(testing::differs(box, pesan, core::judulKoneksiGagal(), QMessageBox::Warning, baru), QString());
        QTRY_VERIFY(box->isActiveWindow());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        if (!adaBrankas) {
            QMessageBox* catatan = testing::waitForBox();
            QCOMPARE(testing::differs(catatan, core::pesanPasswordDiFile(), QStringLiteral("Password Server"),
                                      QMessageBox::Information, baru),
                     QString());
            QVERIFY(testing::press(catatan, QStringLiteral("OK")));
        }
        QVERIFY(testing::openBoxes().isEmpty());
        QTRY_COMPARE(QApplication::activeWindow(), baru);
        QCOMPARE(baru->TxtDatabasePort->text(), QString::number(login.port));
        QCOMPARE(baru->TxtDatabasePassword->text(), login.password);
        QVERIFY(shell.signIns.isEmpty());
        core::identitas.JenisDatabase = jenis;
        core::gantiKoneksi(nullptr);
        core::setFolderPengaturanPengguna({});
    }

    // The start finds its database held by another desk: with no window yet, the box
    // stands alone; "Retry" once the other desk is done goes on to the sign-in, "Cancel" ends.
    void startWhileTheFileIsHeld()
    {
        platform::testing::ScopedPlatform env;
        testing::RealDialogs real;
        Shell shell;
        testing::TempDatabase good;
        good.createSchema();
        {
            QFile ini(core::lokasiIniPath());
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write(good.path().toUtf8() + "\r\n");
        }
        testing::BerkasDitahan other(200);
        other.tahan(good);
        core::Main();
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QVERIFY(box->text().startsWith(QStringLiteral("Database sedang dipakai komputer lain")));
        QCOMPARE(testing::differs(box, box->text(), QStringLiteral("Database Sedang Dipakai"), QMessageBox::Warning,
                                  nullptr, {"Retry", "Cancel"}),
                 QString());
        QTRY_VERIFY(box->isActiveWindow());
        other.lepas();
        QVERIFY(testing::press(box, QStringLiteral("Retry")));
        QCOMPARE(shell.signIns, QStringList{good.path()});
        QVERIFY(testing::openBoxes().isEmpty());
        QCOMPARE(env.process.ends, 0);

        other.tahan(good);
        core::TutupKoneksi();
        core::Main();
        QVERIFY(testing::press(testing::waitForBox(), QStringLiteral("Cancel")));
        QCOMPARE(env.process.ends, 1);
    }

    // The start's sign-in that does not come up for a reason other than a held file: the box
    // stands alone, says why, and its OK ends the program.
    void startWhoseSignInDoesNotComeUp()
    {
        platform::testing::ScopedPlatform env;
        testing::RealDialogs real;
        Shell shell;
        testing::TempDatabase good;
        good.createSchema();
        testing::writeFile(core::lokasiIniPath(), good.path().toUtf8() + "\r\n");
        core::ShellHooks h = core::shellHooks();
        const auto masuk = h.showSignIn;
        h.showSignIn = [] { throw std::runtime_error("no window"); };
        core::setShellHooks(h);
        core::Main();
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QCOMPARE(testing::differs(box,
                                  QStringLiteral("Login tidak dapat dibuka pada database ini:\r\n") + good.path()
                                      + QStringLiteral("\r\n\r\n")
                                      + core::DatabaseError(core::DatabaseError::Other, {}).message(),
                                  QStringLiteral("Koneksi Gagal"), QMessageBox::Warning, nullptr),
                 QString());
        QCOMPARE(env.process.ends, 0);
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QCOMPARE(env.process.ends, 1);
        QVERIFY(testing::openBoxes().isEmpty());
        h.showSignIn = masuk;
        core::setShellHooks(h);
    }

    // The start finds a database file that can only be read: the box stands alone before
    // any window, and its OK goes on to the sign-in.
    void startOnAReadOnlyFile()
    {
        platform::testing::ScopedPlatform env;
        testing::RealDialogs real;
        Shell shell;
        testing::TempDatabase good;
        good.createSchema();
        {
            QFile ini(core::lokasiIniPath());
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write(good.path().toUtf8() + "\r\n");
        }
        testing::HanyaBaca readOnly(good.path());
        if (!readOnly.ok())
            QSKIP(qPrintable(readOnly.alasan()));
        core::Main();
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QVERIFY(box->text().startsWith(QStringLiteral("File database hanya dapat dibaca:")));
        QCOMPARE(testing::differs(box, box->text(), QStringLiteral("Database Hanya Dapat Dibaca"), QMessageBox::Warning,
                                  nullptr),
                 QString());
        QTRY_VERIFY(box->isActiveWindow());
        QVERIFY(shell.signIns.isEmpty());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QCOMPARE(shell.signIns, QStringList{good.path()});
        QVERIFY(testing::openBoxes().isEmpty());
        QCOMPARE(env.process.ends, 0);
    }

    // database.ini names a file of garbage, a file of no bytes or a folder: the start's box
    // stands alone and names it; its OK brings the location dialog with that path, which has
    // the keyboard.
    void startWithAFileThatDoesNotOpen_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("starts");
        QTest::newRow("garbage") << "garbage" << "File ini tidak dapat dibuka sebagai database:";
        QTest::newRow("no bytes") << "zero length" << "File database ini kosong (0 byte), tidak berisi data apa pun:";
        QTest::newRow("a folder") << "folder" << "Lokasi database ini sebuah folder, bukan file:";
    }
    void startWithAFileThatDoesNotOpen()
    {
        QFETCH(QString, kind);
        QFETCH(QString, starts);
        platform::testing::ScopedPlatform env;
        testing::RealDialogs real;
        Shell shell;
        const QString sampah = env.folder.file(QStringLiteral("klinik.mdb"));
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(sampah));
        else
            testing::writeFile(sampah, kind == QLatin1String("garbage") ? QByteArray(8192, '\x5a') : QByteArray());
        testing::writeFile(core::lokasiIniPath(), sampah.toUtf8() + "\r\n");
        core::Main();
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QVERIFY2(box->text().startsWith(starts + QStringLiteral("\r\n") + sampah), qPrintable(box->text()));
        QCOMPARE(testing::differs(box, core::pesanGagalBuka(core::DatabaseError(core::DatabaseError::OpenFailed, {}), sampah),
                                  QStringLiteral("Koneksi Gagal"), QMessageBox::Warning, nullptr),
                 QString());
        QVERIFY(!FrmLokasiDatabase::instance());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        testing::settle();
        FrmLokasiDatabase* dlg = FrmLokasiDatabase::instance();
        QVERIFY(dlg && dlg->isVisible());
        QCOMPARE(dlg->TxtLokasi()->text(), sampah);
        QTRY_COMPARE(QApplication::activeWindow(), dlg);
        QCOMPARE(env.process.ends, 0);
        QVERIFY(shell.signIns.isEmpty());
    }

    // An empty password in kliniva.conf, none at all, or a kliniva.conf that is a link to a
    // share not mounted: the box stands alone, and its OK ends the program.
    void startWithoutAPassword_data()
    {
        QTest::addColumn<QByteArray>("content"); // "<link>": a link to nothing
        QTest::newRow("empty password") << QByteArray("[Database]\nPassword=\n");
        QTest::newRow("no password line") << QByteArray("[Database]\n;Password=mango rabbit\n");
        QTest::newRow("link to a share not mounted") << QByteArray("<link>");
    }
    void startWithoutAPassword()
    {
        QFETCH(QByteArray, content);
        platform::testing::ScopedPlatform env;
        testing::RealDialogs real;
        Shell shell;
        if (content == "<link>")
            QVERIFY(QFile::link(env.folder.file(QStringLiteral("share/kliniva.conf")), core::passwordSettingPath()));
        else
            testing::writeFile(core::passwordSettingPath(), content);
        core::Main();
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QCOMPARE(testing::differs(box, core::pesanSettingPassword(core::bacaSettingPassword(core::passwordSettingPath()),
                                                                  core::passwordSettingPath()),
                                  QStringLiteral("Password Database"), QMessageBox::Warning, nullptr),
                 QString());
        QCOMPARE(env.process.ends, 0);
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QCOMPARE(env.process.ends, 1);
        QVERIFY(shell.signIns.isEmpty());
        QVERIFY(!FrmLokasiDatabase::instance());
    }

    // A new database file on a full disk: the box that says its tables cannot be made stands
    // alone, no sign-in behind it, and its OK ends the program.
    void startWhoseTablesCannotBeMade()
    {
        platform::testing::ScopedPlatform env;
        testing::RealDialogs real;
        Shell shell;
        testing::DiskPenuh disk;
        if (!disk.ok())
            QSKIP(qPrintable(disk.alasan()));
        testing::writeFile(core::lokasiIniPath(), disk.path().toUtf8() + "\r\n");
        core::Main();
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QCOMPARE(testing::differs(
                     box, core::pesanSkemaGagal(tabelPertamaDiDiskPenuh(), disk.path()),
                     QStringLiteral("Database Tidak Dapat Disiapkan"), QMessageBox::Warning, nullptr),
                 QString());
        QTRY_VERIFY(box->isActiveWindow());
        QVERIFY(shell.signIns.isEmpty());
        QVERIFY(!FrmLokasiDatabase::instance());
        QCOMPARE(env.process.ends, 0);
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QCOMPARE(env.process.ends, 1);
        QVERIFY(shell.signIns.isEmpty());
    }

    // The server's start that stops before any sign-in, its box over the server dialog: on a
    // database whose tables a dump from a server that keeps names in lower case left so,
    // restored after the first start made the program's empty ones, on a server that tells
    // case apart, naming the tables held in both spellings with their rows, and the cure; on
    // the database with capitals of a server set to turn names into lower case since it was
    // made, naming it and the setting; and the first start while another program holds the
    // whole server, telling the database in use. Its OK leaves the server dialog with the
    // keyboard, and nothing ends.
    void serverStartStopsOverTheServerDialog_data()
    {
        QTest::addColumn<bool>("ditahan");
        QTest::addColumn<bool>("hurufBesar");
        QTest::newRow("tables in both spellings") << false << false;
        QTest::newRow("the database with capitals on a server set to lower case") << false << true;
        QTest::newRow("the first start on a server held whole") << true << false;
    }
    void serverStartStopsOverTheServerDialog()
    {
        QFETCH(bool, ditahan);
        QFETCH(bool, hurufBesar);
        testing::ServerEjaan server(0);
        QString alasan;
        if (!server.siap(&alasan))
            QSKIP(qPrintable(alasan));
        const QString nama = QStringLiteral("Kliniva_Uji_%1_Dialog").arg(QCoreApplication::applicationPid());
        const core::ServerLogin login = server.login();
        // The program's connections wait as long as they do at work.
        std::optional<testing::ServerDitahan> lain;
        if (ditahan) {
            lain.emplace(core::kTungguKunci);
            lain->tahanServer(login);
        } else if (hurufBesar) {
            server.buatDatabase(nama, {});
            QVERIFY(server.aturUlang(1));
        } else {
            server.buatDatabase(nama, {QStringLiteral("MASTERUSER"), QStringLiteral("MASTERPASIEN")});
            for (const QString& t : {QStringLiteral("MASTERUSER"), QStringLiteral("MASTERPASIEN")})
                server.salinKosong(nama, t.toLower(), t);
        }
        platform::testing::ScopedPlatform env;
        testing::RealDialogs real;
        Shell shell;
        QTemporaryDir config;
        core::setFolderPengaturanPengguna(config.filePath(QStringLiteral("kliniva")));
        core::setNamaDatabaseServer(nama);
        const core::Identitas semula = core::identitas;
        auto pulih = qScopeGuard([&] {
            core::identitas = semula;
            core::gantiKoneksi(nullptr);
            lain.reset();
            // The name reaches the database as stored again.
            if (hurufBesar)
                server.aturUlang(std::nullopt);
            server.hapus(nama);
            core::setNamaDatabaseServer({});
            core::setFolderPengaturanPengguna({});
        });
        core::ServerMySQL = login.host;
        core::PortMySQL = QString::number(login.port);
        core::UserMySQL = login.user;
        core::PasswordMySQL = login.password;
        QVERIFY(core::SimpanPengaturanServer());
        core::Identitas mysql = core::identitasBuild();
        mysql.JenisDatabase = QStringLiteral("MySQL");
        core::Main(mysql);
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        setup::FrmLokasiServer* dialog = setup::frmLokasiServer();
        QVERIFY(dialog && dialog->isVisible());
        const QString target = QStringLiteral("%1@%2:%3/%4").arg(login.user, login.host).arg(login.port).arg(nama);
        if (ditahan) {
            QCOMPARE(lain->tungguHabis(), quint64(1));
            const core::SkemaTakDibuat sibuk =
                core::SkemaTakDibuat::databaseTakDibuat(core::DatabaseError(core::DatabaseError::Busy, {}), nama);
            QCOMPARE(testing::differs(box, core::pesanSkemaGagal(sibuk, target), core::judulKoneksiGagal(),
                                      QMessageBox::Warning, dialog),
                     QString());
            QVERIFY(box->text().contains(QStringLiteral("Database %1 tidak dapat dibuat: Database sedang dipakai").arg(nama)));
        } else if (hurufBesar) {
            QCOMPARE(testing::differs(box, core::pesanSkemaGagal(core::EjaanLain::diLuarJangkauan(nama, {nama}, {}, {}), target),
                                      core::judulKoneksiGagal(), QMessageBox::Warning, dialog),
                     QString());
            QVERIFY(box->text().startsWith(
                QStringLiteral("Database program tersimpan dengan nama berhuruf besar yang tidak dapat ditemukan server "
                               "ini:\r\n%1\r\n\r\n%2\r\n\r\n")
                    .arg(target, nama)));
            QVERIFY(box->text().endsWith(QStringLiteral("Minta pengelola server database menghapus baris "
                                                        "lower_case_table_names=1 dari file konfigurasi server database "
                                                        "(atau mengubahnya menjadi lower_case_table_names=0) dan "
                                                        "menjalankan ulang server database itu, lalu buka program ini "
                                                        "lagi.")));
        } else {
            const core::EjaanLain ejaan(nama, {},
                                        {{QStringLiteral("MASTERUSER"),
                                          {{nama, QStringLiteral("MASTERUSER"), 0}, {nama, QStringLiteral("masteruser"), 1}}},
                                         {QStringLiteral("MASTERPASIEN"),
                                          {{nama, QStringLiteral("MASTERPASIEN"), 0}, {nama, QStringLiteral("masterpasien"), 1}}}});
            QCOMPARE(testing::differs(box, core::pesanSkemaGagal(ejaan, target), core::judulKoneksiGagal(),
                                      QMessageBox::Warning, dialog),
                     QString());
            QVERIFY(box->text().contains(
                QStringLiteral("masteruser\u00a0(1\u00a0baris)\u00a0\u2192\u00a0MASTERUSER\u00a0(0\u00a0baris), "
                               "masterpasien\u00a0(1\u00a0baris)\u00a0\u2192\u00a0MASTERPASIEN\u00a0(0\u00a0baris)")));
            QVERIFY(box->text().endsWith(
                QStringLiteral("\r\n\r\nUSE `%1`;\r\nRENAME TABLE `MASTERUSER` TO `MASTERUSER_disisihkan_20261214_093000`, "
                               "`masteruser` TO `MASTERUSER`, `MASTERPASIEN` TO `MASTERPASIEN_disisihkan_20261214_093000`, "
                               "`masterpasien` TO `MASTERPASIEN`;")
                    .arg(nama)));
        }
        QTRY_VERIFY(box->isActiveWindow());
        QVERIFY(shell.signIns.isEmpty());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        QVERIFY(testing::openBoxes().isEmpty());
        QVERIFY(shell.signIns.isEmpty());
        QCOMPARE(env.process.ends, 0);
        QCOMPARE(dialog->TxtDatabasePort->text(), QString::number(login.port));
    }

    // "Retry" (or Enter) while the other desk still holds the file: the box comes back each
    // time, and only "Cancel" ends the program. Run in the program's own event loop, which
    // ends by itself once its last window has closed: between the boxes, while the start
    // waits for the file, no window of the program is on screen.
    void retryWhileTheFileIsStillHeldAsksAgain()
    {
        platform::testing::ScopedPlatform env;
        testing::RealDialogs real;
        Shell shell;
        testing::TempDatabase good;
        good.createSchema();
        testing::writeFile(core::lokasiIniPath(), good.path().toUtf8() + "\r\n");
        testing::BerkasDitahan other(300);
        other.tahan(good);
        other.jalankan(QStringLiteral("INSERT INTO MASTERPASIEN (Kode) VALUES ('P1')"));

        constexpr int selesai = 7;
        QStringList answers;
        QPointer<QMessageBox> answered;
        QTimer operatorAt;
        QObject::connect(&operatorAt, &QTimer::timeout, [&] {
            QMessageBox* box = testing::openBoxes().isEmpty() ? nullptr : testing::openBoxes().last();
            if (!box || box == answered || !box->isActiveWindow())
                return;
            answered = box;
            if (!box->text().startsWith(QStringLiteral("Database sedang dipakai komputer lain"))) {
                answers << QStringLiteral("other box: ") + box->text();
                QCoreApplication::exit(1);
                return;
            }
            if (answers.size() < 3) {
                answers << QStringLiteral("Retry");
                if (answers.size() == 2)
                    QTest::keyClick(box, Qt::Key_Return); // Enter answers "Retry", the box's default
                else
                    QVERIFY(testing::press(box, QStringLiteral("Retry")));
                return;
            }
            answers << QStringLiteral("Cancel");
            QVERIFY(testing::press(box, QStringLiteral("Cancel")));
            QCoreApplication::exit(selesai);
        });
        operatorAt.start(20);
        QTimer::singleShot(30000, [] { QCoreApplication::exit(99); });
        QTimer::singleShot(0, [] { core::Main(); });
        const int code = QApplication::exec();
        operatorAt.stop();
        other.lepas();
        QCOMPARE(answers, (QStringList{"Retry", "Retry", "Retry", "Cancel"}));
        QCOMPARE(code, selesai); // not ended by itself in between
        QCOMPARE(env.process.ends, 1);
        QVERIFY(shell.signIns.isEmpty());
        QVERIFY(!FrmLokasiDatabase::instance());
    }
};

QTEST_MAIN(TestDialogNyata)
#include "test_dialognyata.moc"
