// The start and the database-location dialog, every way they can end.

#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/dbfiles.h"
#include "core/globals.h"
#include "core/sqlcipherdatabase.h"
#include "core/startup.h"
#include "core/teskon.h"
#include "platform/doubles.h"
#include "setup/frmlokasidatabase.h"
#include "setup/setup.h"
#include "support/testdb.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>

using namespace kliniva;
using setup::FrmLokasiDatabase;

namespace {

// Stands in for the shell and records what the start asks of it.
struct ShellRecorder {
    QStringList calls;
    bool paletteLoaded = false;
    ShellRecorder()
    {
        core::ShellHooks h;
        h.loadPalette = [this] {
            paletteLoaded = true;
            calls << QStringLiteral("palette");
        };
        h.paletteColor = [](core::Palet p) { return core::paletteColorOf(core::identitas.Tema, p); };
        h.showSignIn = [this] { calls << QStringLiteral("signin:") + core::LokasiDatabase; };
        h.unloadSignIn = [this] { calls << QStringLiteral("unload-signin"); };
        h.unloadMainWindow = [this] { calls << QStringLiteral("unload-main"); };
        setup::pasangSetup(h);
        core::setShellHooks(h);
    }
    ~ShellRecorder() { core::setShellHooks({}); }
    bool signedIn() const { return !calls.filter(QStringLiteral("signin:")).isEmpty(); }
};

void writeIni(const QString& text)
{
    QFile f(core::lokasiIniPath());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8() + "\r\n");
}

QString readIni()
{
    QFile f(core::lokasiIniPath());
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<none>");
    return QString::fromUtf8(f.readAll());
}

void click(controls::TombolKilau* b)
{
    emit b->Click();
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        if (auto* d = FrmLokasiDatabase::instance())
            delete d;
        core::TutupKoneksi();
        core::LokasiDatabase.clear();
        core::TahanTutup = 0;
    }

    void startBranches_data()
    {
        QTest::addColumn<QString>("ini");      // "<none>", "<good>" or a path
        QTest::addColumn<QString>("password"); // the password setting
        QTest::addColumn<bool>("signIn");
        QTest::addColumn<QString>("box");      // the location box, "<same>" for the ini path
        QTest::addColumn<bool>("early");       // the file's open started before the start
        for (const bool early : {false, true}) {
            const char* how = early ? ", opened early" : "";
            QTest::addRow("no database.ini%s", how) << "<none>" << "mango rabbit" << false << "" << early;
            QTest::addRow("file missing%s", how) << "/tidak/ada/klinik.mdb" << "mango rabbit" << false << "<same>" << early;
            QTest::addRow("empty path%s", how) << "" << "mango rabbit" << false << "" << early;
            QTest::addRow("wrong password%s", how) << "<good>" << "bukan ini" << false << "<same>" << early;
            QTest::addRow("good file%s", how) << "<good>" << "mango rabbit" << true << "" << early;
        }
    }

    void startBranches()
    {
        QFETCH(QString, ini);
        QFETCH(QString, password);
        QFETCH(bool, signIn);
        QFETCH(QString, box);
        QFETCH(bool, early);
        platform::testing::ScopedPlatform env;
        ShellRecorder shell;
        testing::TempDatabase good;
        if (password != QLatin1String("mango rabbit"))
            core::saveConfiguredPassword(password);
        QString path = ini == QLatin1String("<good>") ? good.path() : ini;
        if (ini != QLatin1String("<none>"))
            writeIni(path);

        if (early)
            core::bukaKoneksiLebihAwal(platform::programFolder().path());
        core::Main();

        QVERIFY(shell.paletteLoaded);
        QCOMPARE(core::identitas.JudulProgram, QStringLiteral("KLINIVA (ORV)"));
        QCOMPARE(shell.signedIn(), signIn);
        QVERIFY(env.messages.shown.empty()); // the start itself shows no message
        FrmLokasiDatabase* dlg = FrmLokasiDatabase::instance();
        QCOMPARE(dlg != nullptr, !signIn);
        if (dlg) {
            QVERIFY(dlg->isVisible());
            QCOMPARE(dlg->windowTitle(), QStringLiteral("Pilih Lokasi Database"));
            QCOMPARE(dlg->TxtLokasi()->text(), box == QLatin1String("<same>") ? path : box);
            // The palette is in place before the first window: the dialog has its colour.
            QCOMPARE(dlg->palette().color(QPalette::Window), QColor(140, 170, 210));
            QVERIFY(!(dlg->windowFlags() & Qt::WindowCloseButtonHint));
            QCOMPARE(core::TahanTutup, 0);
        }
    }

    // Another desk holds the file (a restore, a long save): the start waits, then says the
    // database is in use; it never offers to choose another file.
    void startWhileTheFileIsHeld_data()
    {
        QTest::addColumn<bool>("early"); // the file's open started before the start
        QTest::newRow("opened at the start") << false;
        QTest::newRow("opened early") << true;
    }

    void startWhileTheFileIsHeld()
    {
        QFETCH(bool, early);
        platform::testing::ScopedPlatform env;
        ShellRecorder shell;
        testing::TempDatabase good;
        good.createSchema();
        writeIni(good.path());
        core::SqlCipherDatabase other;
        other.open(good.path(), good.password());
        other.execute(QStringLiteral("BEGIN EXCLUSIVE"));
        other.execute(QStringLiteral("INSERT INTO MASTERPASIEN (Kode) VALUES ('P1')"));
        const int wait = core::SqlCipherDatabase::busyTimeoutMs;
        core::SqlCipherDatabase::busyTimeoutMs = 200;
        constexpr int retry = 4;
        env.messages.script = {retry, platform::AnswerCancel};

        if (early)
            core::bukaKoneksiLebihAwal(platform::programFolder().path());
        core::Main();
        QCOMPARE(int(env.messages.shown.size()), 2); // tried again once, then cancelled
        for (const auto& m : env.messages.shown) {
            QCOMPARE(m.title, QStringLiteral("Database Sedang Dipakai"));
            QCOMPARE(m.style, 5 + 48);
            QVERIFY(m.text.startsWith(QStringLiteral("Database sedang dipakai komputer lain")));
        }
        QVERIFY(!FrmLokasiDatabase::instance());
        QVERIFY(!shell.signedIn());
        QCOMPARE(env.process.ends, 1);
        QCOMPARE(readIni(), good.path() + QStringLiteral("\r\n"));

        // Once the other desk is done, "Retry" goes on to the sign-in with its data.
        other.execute(QStringLiteral("COMMIT"));
        env.messages.script = {retry};
        core::pesanDatabaseSibuk();
        core::SqlCipherDatabase::busyTimeoutMs = wait;
        QVERIFY(shell.signedIn());
        QVERIFY(!FrmLokasiDatabase::instance());
        QCOMPARE(core::Koneksi().scalar(QStringLiteral("SELECT COUNT(*) FROM MASTERPASIEN")).toInt(), 1);
    }

    // Hidden files of copies that an earlier run left unfinished beside the database go at the start.
    void startClearsLeftovers()
    {
        platform::testing::ScopedPlatform env;
        ShellRecorder shell;
        testing::TempDatabase good;
        writeIni(good.path());
        const QString leftover = core::claimTempName(good.folder(), QStringLiteral("klinik.mdb"));
        QFile f(leftover);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        core::releaseTempName(leftover);
        core::Main();
        QVERIFY(shell.signedIn());
        QVERIFY(!QFile::exists(leftover));
        QVERIFY(QFile::exists(good.path()));
    }

    void okWithEmptyBox()
    {
        platform::testing::ScopedPlatform env;
        ShellRecorder shell;
        FrmLokasiDatabase* dlg = FrmLokasiDatabase::tampilkan();
        QVERIFY(shell.calls.contains(QStringLiteral("unload-main")));
        QVERIFY(shell.calls.contains(QStringLiteral("unload-signin")));
        dlg->TxtLokasi()->clear();
        click(dlg->CmdOK());
        QCOMPARE(int(env.messages.shown.size()), 1);
        QCOMPARE(env.messages.shown[0].text, QStringLiteral("   Tentukan dulu lokasi databasenya    "));
        QCOMPARE(env.messages.shown[0].style, 0);
        QCOMPARE(env.messages.shown[0].title, QString());
        QVERIFY(FrmLokasiDatabase::instance());
        QCOMPARE(env.process.ends, 0);
        QVERIFY(!shell.signedIn());
    }

    void okWithBadFile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("blanks only") << "   ";
        QTest::newRow("missing file") << "/tidak/ada.mdb";
        QTest::newRow("not a database") << "<text>";
    }

    void okWithBadFile()
    {
        QFETCH(QString, text);
        platform::testing::ScopedPlatform env;
        ShellRecorder shell;
        writeIni(QStringLiteral("/lama/klinik.mdb"));
        const QString before = readIni();
        if (text == QLatin1String("<text>")) {
            text = env.folder.file(QStringLiteral("catatan.mdb"));
            QFile f(text);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("bukan database");
        }
        FrmLokasiDatabase* dlg = FrmLokasiDatabase::tampilkan();
        QCOMPARE(dlg->TxtLokasi()->text(), QStringLiteral("/lama/klinik.mdb"));
        dlg->TxtLokasi()->setText(text);
        env.messages.holdAnswers = true;
        click(dlg->CmdOK());
        QCOMPARE(int(env.messages.shown.size()), 1);
        QCOMPARE(env.messages.shown[0].text,
                 QStringLiteral("Lokasi database yang anda pilih tidak bisa diakses, koneksi gagal !         "));
        QCOMPARE(env.messages.shown[0].style, 48);
        QCOMPARE(env.messages.shown[0].title, QStringLiteral("Koneksi Gagal"));
        QCOMPARE(env.process.ends, 0); // waits for the operator's OK
        env.messages.answerPending(platform::AnswerOk);
        QCOMPARE(env.process.events, (QStringList{"restart", "end"}));
        QCOMPARE(readIni(), before);
        QVERIFY(!shell.signedIn());
    }

    void okWithGoodFile()
    {
        platform::testing::ScopedPlatform env;
        ShellRecorder shell;
        testing::TempDatabase good;
        FrmLokasiDatabase* dlg = FrmLokasiDatabase::tampilkan();
        QCOMPARE(dlg->TxtLokasi()->text(), QString());
        dlg->TxtLokasi()->setText(QStringLiteral("  ") + good.path() + QStringLiteral(" "));
        click(dlg->CmdOK());
        QVERIFY(env.messages.shown.empty());
        QCOMPARE(env.process.ends, 0);
        QVERIFY(shell.calls.contains(QStringLiteral("signin:") + good.path()));
        QVERIFY(core::Koneksi().isOpen());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!FrmLokasiDatabase::instance());
        QCOMPARE(readIni(), good.path() + QStringLiteral("\r\n"));
    }

    void cariAndBatal()
    {
        platform::testing::ScopedPlatform env;
        ShellRecorder shell;
        writeIni(QStringLiteral("/lama/klinik.mdb"));
        FrmLokasiDatabase* dlg = FrmLokasiDatabase::tampilkan();
        // Cancelled before any file was chosen: the box gets the dialog's empty name.
        click(dlg->CmdCari());
        QCOMPARE(dlg->TxtLokasi()->text(), QString());
        QCOMPARE(int(env.files.requests.size()), 1);
        QCOMPARE(env.files.requests[0].title, QStringLiteral("Lokasi File Database"));
        QCOMPARE(env.files.requests[0].filter, QStringLiteral("File Database *.mdb|*.mdb"));
        QCOMPARE(env.files.requests[0].folder, env.folder.path());
        env.files.script.push_back(QStringLiteral("/data/baru.mdb"));
        click(dlg->CmdCari());
        QCOMPARE(dlg->TxtLokasi()->text(), QStringLiteral("/data/baru.mdb"));
        // Cancelled later: the name chosen before comes back.
        dlg->TxtLokasi()->setText(QStringLiteral("diketik"));
        click(dlg->CmdCari());
        QCOMPARE(dlg->TxtLokasi()->text(), QStringLiteral("/data/baru.mdb"));

        click(dlg->CmdKeluar());
        QCOMPARE(env.process.ends, 1);
        QCOMPARE(env.process.restarts, 0);
        QVERIFY(!shell.signedIn());
    }
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
