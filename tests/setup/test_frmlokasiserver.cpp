// The server dialog "Lokasi Server": what it shows when it loads and how it is left.

#include "controls/tombolkilau.h"
#include "core/globals.h"
#include "core/mysql_backend.h"
#include "core/routines.h"
#include "core/startup.h"
#include "platform/doubles.h"
#include "setup/frmlokasiserver.h"
#include "setup/setup.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

using namespace kliniva;
using setup::FrmLokasiServer;

class TestServerDialog : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test function and clears the hooks, so the lambdas from loading(), which
    // hold a reference to its local list, never run once that list is gone.
    void cleanup() { core::setShellHooks({}); }

    void loading()
    {
        QStringList calls;
        core::ShellHooks h;
        // Each hook appends its own tag, so the comparison below checks that both windows are
        // unloaded and that the main window goes before the sign-in window.
        h.unloadMainWindow = [&] { calls << QStringLiteral("unload-main"); };
        h.unloadSignIn = [&] { calls << QStringLiteral("unload-signin"); };
        // Colours are taken from paletteColorOf with a first argument of 1; the window and
        // Picture1 colour checks below depend on this.
        h.paletteColor = [](core::Palet p) { return core::paletteColorOf(1, p); };
        core::setShellHooks(h);
        // Set to 1 beforehand so the check after construction shows that building the dialog
        // resets it to 0.
        core::TahanTutup = 1;
        core::ServerMySQL = QStringLiteral("db.lan");
        core::PortMySQL = QStringLiteral("3307");
        // The spaces are kept in the expected text, which shows the box receives the stored user
        // name without trimming.
        core::UserMySQL = QStringLiteral(" dokter ");
        core::PasswordMySQL = QStringLiteral("rahasia");

        // Only the constructor runs here; every effect checked below comes from construction.
        FrmLokasiServer d;
        QCOMPARE(core::TahanTutup, 0);
        QCOMPARE(calls, (QStringList{"unload-main", "unload-signin"}));
        QCOMPARE(d.windowTitle(), QStringLiteral("Lokasi Server"));
        QCOMPARE(d.size(), QSize(482, 272));
        QCOMPARE(d.palette().color(QPalette::Window), QColor(140, 170, 220));
        QCOMPARE(d.Picture1->palette().color(QPalette::Window), QColor(200, 226, 255));
        QCOMPARE(d.TxtDatabaseServer->text(), QStringLiteral("db.lan"));
        QCOMPARE(d.TxtDatabasePort->text(), QStringLiteral("3307"));
        QCOMPARE(d.TxtDatabaseUser->text(), QStringLiteral(" dokter "));
        QCOMPARE(d.TxtDatabasePassword->text(), QStringLiteral("rahasia"));
        QCOMPARE(d.TxtDatabasePassword->echoMode(), QLineEdit::Password);
        // The mask character comes from the style hint, not from the text, so '#' is checked as an
        // int code.
        QCOMPARE(d.TxtDatabasePassword->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr,
                                                           d.TxtDatabasePassword),
                 int('#'));
        QCOMPARE(d.CmdOk->Caption(), QStringLiteral("Ok"));
        QCOMPARE(d.CmdCancel->Caption(), QStringLiteral("Cancel"));
        QCOMPARE(d.CmdOk->ForeColor(), controls::rgbNumber(0, 0, 192));
        QCOMPARE(d.CmdOk->ColorButtonHover(), controls::rgbNumber(144, 192, 255));
        QCOMPARE(d.CmdOk->geometry(), QRect(152, 152, 57, 25));
        QCOMPARE(d.CmdCancel->geometry(), QRect(232, 152, 57, 25));
        const QList<QPair<QLabel*, QString>> labels{
            {d.Label1, "Server"}, {d.Label2, "Port"}, {d.Label3, "User"}, {d.Label4, "Password"},
            {d.Label15, "Contoh: localhost"}, {d.Label16, "Contoh: 3306"}, {d.Label17, "Contoh: root"},
            {d.Label18, "Contoh: "}};
        // Label18 is expected to read just "Contoh: ", with nothing after the prefix.
        for (const auto& l : labels)
            QCOMPARE(l.first->text(), l.second);
        // Only the start of Label5 is compared, so the rest of its wording can change without
        // breaking the test.
        QVERIFY(d.Label5->text().startsWith(QLatin1String("Software ini memerlukan server database MySQL")));
    }

    // No stored settings: the boxes show the defaults.
    void defaults()
    {
        platform::testing::ScopedPlatform platform;
        QTemporaryDir config;
        // The new temporary folder is empty, so BacaPengaturanServer finds no stored file and
        // falls back to localhost, 3306, root and an empty password.
        core::setFolderPengaturanPengguna(config.path());
        core::BacaPengaturanServer();
        FrmLokasiServer d;
        QCOMPARE(d.TxtDatabaseServer->text(), QStringLiteral("localhost"));
        QCOMPARE(d.TxtDatabasePort->text(), QStringLiteral("3306"));
        QCOMPARE(d.TxtDatabaseUser->text(), QStringLiteral("root"));
        QCOMPARE(d.TxtDatabasePassword->text(), QString());
        // Resets the folder so later tests do not read a temporary path that is deleted when this
        // function ends.
        core::setFolderPengaturanPengguna({});
    }

    // "Ok" stores the values whether or not the server answered. Values that cannot be stored
    // (the settings folder cannot be made) would bring the former server back at the next
    // start: said, naming the file, after the server's own notice.
    void valuesThatCannotBeStoredAreTold()
    {
        platform::testing::ScopedPlatform platform;
        QTemporaryDir config;
        // A plain file is created where a folder is needed, so the settings folder blocker/kliniva
        // cannot be created beneath it.
        const QString blocker = config.filePath(QStringLiteral("bukan-folder"));
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        core::setFolderPengaturanPengguna(blocker + QStringLiteral("/kliniva"));
        core::ShellHooks h;
        h.paletteColor = [](core::Palet p) { return core::paletteColorOf(1, p); };
        // pasangSetup adds the setup hooks to h before h is installed, and the palette hook set
        // just above stays in place.
        setup::pasangSetup(h);
        core::setShellHooks(h);
        setup::tampilkanFrmLokasiServer();
        FrmLokasiServer* d = setup::frmLokasiServer();
        d->TxtDatabaseServer->setText(QStringLiteral("127.0.0.1"));
        d->TxtDatabasePort->setText(QStringLiteral("1"));
        emit d->CmdOk->Click();
        // Exactly two messages are expected, and their order matters: the server notice comes
        // first, then the storage failure naming the file.
        QCOMPARE(int(platform.messages.shown.size()), 2);
        QCOMPARE(platform.messages.shown[0].text, core::pesanServerTakTerjangkau());
        QCOMPARE(platform.messages.shown[1].title, QStringLiteral("Pengaturan Server"));
        QVERIFY2(platform.messages.shown[1].text.startsWith(QStringLiteral("Pengaturan server tidak dapat disimpan di ")
                                                            + core::fileServerSettings()),
                 qPrintable(platform.messages.shown[1].text));
        // Ok must not end the program, even when storing fails.
        QCOMPARE(platform.process.ends, 0);
        // Closes the dialog before the folder is reset.
        setup::tutupFrmLokasiServer();
        core::setFolderPengaturanPengguna({});
    }

    // "Cancel" and the close box both end the program at once.
    void leaving_data()
    {
        // One row presses Cancel and the other uses the close box, so both ways of leaving are
        // checked by the same assertions.
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("cancel") << false;
        QTest::newRow("close box") << true;
    }
    void leaving()
    {
        QFETCH(bool, closeBox);
        platform::testing::ScopedPlatform platform;
        FrmLokasiServer d;
        // The dialog is shown first so that close() acts on a visible window, as the close box
        // would.
        d.show();
        if (closeBox)
            d.close();
        else
            emit d.CmdCancel->Click();
        // The program must end exactly once, with exit code 0.
        QCOMPARE(platform.process.ends, 1);
        QCOMPARE(platform.process.lastExitCode, 0);
    }
};

QTEST_MAIN(TestServerDialog)
#include "test_frmlokasiserver.moc"
