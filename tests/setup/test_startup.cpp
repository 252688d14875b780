// The start and the database-location dialog, every way they can end.

#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/dbfiles.h"
#include "core/globals.h"
#include "core/schema.h"
#include "core/sqlcipherdatabase.h"
#include "core/startup.h"
#include "core/teskon.h"
#include "platform/doubles.h"
#include "setup/frmlokasidatabase.h"
#include "setup/setup.h"
#include "support/berkasditahan.h"
#include "support/databasefixture.h"
#include "support/diskpenuh.h"
#include "support/kotaksibuk.h"
#include "support/testdb.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QStringEncoder>
#include <QTest>

#include <memory>
#include <stdexcept>

#include <unistd.h>

using namespace kliniva;
using setup::FrmLokasiDatabase;

namespace {

// The failure of a new file's first table on a full disk.
core::SkemaTakDibuat tabelPertamaDiDiskPenuh()
{
    return core::SkemaTakDibuat(core::DatabaseError(core::DatabaseError::DiskFull, {}), QStringLiteral("MASTERUSER"));
}

// Stands in for the shell and records what the start asks of it.
struct ShellRecorder {
    QStringList calls;
    bool paletteLoaded = false;
    // The tables the database had when the sign-in was shown.
    QStringList tablesAtSignIn;
    ShellRecorder()
    {
        core::ShellHooks h;
        h.loadPalette = [this] {
            paletteLoaded = true;
            calls << QStringLiteral("palette");
        };
        h.paletteColor = [](core::Palet p) { return core::paletteColorOf(core::identitas.Tema, p); };
        h.showSignIn = [this] {
            calls << QStringLiteral("signin:") + core::LokasiDatabase;
            tablesAtSignIn = core::Koneksi().tables();
        };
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

// The process acts as the user "nobody" for as long as the object lives, where it runs as
// root (who reads any file whatever its mode); as any other user it stays itself, whom a
// file's mode already stops.
class PenggunaLain {
public:
    PenggunaLain()
    {
        if (::geteuid() != 0) {
            ok_ = true;
            return;
        }
        ok_ = ::setegid(65534) == 0 && ::seteuid(65534) == 0;
        root_ = true;
    }
    ~PenggunaLain()
    {
        if (root_) {
            [[maybe_unused]] const int u = ::seteuid(0);
            [[maybe_unused]] const int g = ::setegid(0);
        }
    }
    PenggunaLain(const PenggunaLain&) = delete;
    PenggunaLain& operator=(const PenggunaLain&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
    bool root_ = false;
};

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
        QTest::addColumn<bool>("told");        // a file that is there but does not open is named first
        for (const bool early : {false, true}) {
            const char* how = early ? ", opened early" : "";
            QTest::addRow("no database.ini%s", how) << "<none>" << "mango rabbit" << false << "" << early << false;
            QTest::addRow("file missing%s", how) << "/tidak/ada/klinik.mdb" << "mango rabbit" << false << "<same>" << early
                                                 << false;
            QTest::addRow("empty path%s", how) << "" << "mango rabbit" << false << "" << early << false;
            QTest::addRow("wrong password%s", how) << "<good>" << "bukan ini" << false << "<same>" << early << true;
            QTest::addRow("good file%s", how) << "<good>" << "mango rabbit" << true << "" << early << false;
        }
    }

    void startBranches()
    {
        QFETCH(QString, ini);
        QFETCH(QString, password);
        QFETCH(bool, signIn);
        QFETCH(QString, box);
        QFETCH(bool, early);
        QFETCH(bool, told);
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
        // Without a file to open the location dialog itself is the notice; a file that is there
        // but does not open is named, with why, before it.
        QCOMPARE(int(env.messages.shown.size()), told ? 1 : 0);
        if (told) {
            QCOMPARE(env.messages.shown[0].text, core::pesanGagalBuka(core::DatabaseError(core::DatabaseError::OpenFailed, {}), path));
            QVERIFY(env.messages.shown[0].text.startsWith(QStringLiteral("File ini tidak dapat dibuka sebagai database:\r\n")
                                                         + path + QStringLiteral("\r\n\r\nIsinya rusak")));
            QCOMPARE(env.messages.shown[0].title, QStringLiteral("Koneksi Gagal"));
        }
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
        testing::BerkasDitahan other(200);
        other.tahan(good);
        other.jalankan(QStringLiteral("INSERT INTO MASTERPASIEN (Kode) VALUES ('P1')"));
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
        other.simpan();
        env.messages.script = {retry};
        core::pesanDatabaseSibuk();
        QVERIFY(shell.signedIn());
        QVERIFY(!FrmLokasiDatabase::instance());
        QCOMPARE(core::Koneksi().scalar(QStringLiteral("SELECT COUNT(*) FROM MASTERPASIEN")).toInt(), 1);
    }

    // A new database file on a full disk: its tables cannot be made. The start says so,
    // naming the file and why, goes neither to the sign-in nor to the location dialog (the
    // file is the right one), and ends once the operator has read it. With room again, the
    // next start makes the tables before it shows the sign-in.
    void startWhoseTablesCannotBeMade()
    {
        platform::testing::ScopedPlatform env;
        ShellRecorder shell;
        testing::DiskPenuh disk;
        if (!disk.ok())
            QSKIP(qPrintable(disk.alasan()));
        writeIni(disk.path());
        env.messages.holdAnswers = true;
        core::Main();
        QCOMPARE(int(env.messages.shown.size()), 1);
        const auto& m = env.messages.shown[0];
        QCOMPARE(m.title, QStringLiteral("Database Tidak Dapat Disiapkan"));
        QCOMPARE(m.style, 48);
        QCOMPARE(m.text, core::pesanSkemaGagal(tabelPertamaDiDiskPenuh(), disk.path()));
        QVERIFY2(m.text.startsWith(QStringLiteral("Tabel dan kolom yang diperlukan program tidak dapat dibuat di "
                                                  "database ini:\r\n")
                                   + disk.path()
                                   + QStringLiteral("\r\n\r\nTabel MASTERUSER tidak dapat dibuat: Tempat penyimpanan "
                                                    "database sudah penuh.\r\n\r\n"))
                     && m.text.endsWith(QStringLiteral("Beri ruang kosong pada disk yang penuh, lalu buka program ini lagi.")),
                 qPrintable(m.text));
        QVERIFY(!shell.signedIn());
        QVERIFY(!FrmLokasiDatabase::instance());
        QCOMPARE(env.process.ends, 0);
        env.messages.answerPending(platform::AnswerOk);
        QCOMPARE(env.process.ends, 1);
        QVERIFY(!shell.signedIn());
        QCOMPARE(readIni(), disk.path() + QStringLiteral("\r\n"));

        disk.kosongkan();
        core::TutupKoneksi();
        core::Main();
        QVERIFY(shell.signedIn());
        QCOMPARE(shell.tablesAtSignIn, core::catalogueTables());
        QCOMPARE(int(env.messages.shown.size()), 1);
    }

    // Another desk writes to the new file just while its tables are to be made: told as the
    // file in use, as at the open; "Retry" once it is done makes them and goes on.
    void tablesMadeWhileAnotherDeskWrites()
    {
        platform::testing::ScopedPlatform env;
        ShellRecorder shell;
        testing::TempDatabase fresh;
        writeIni(fresh.path());
        testing::BerkasDitahan other(200);
        other.tahan(fresh, testing::BerkasDitahan::SedangMenyimpan);
        other.jalankan(QStringLiteral("CREATE TABLE lain (x TEXT)"));
        env.messages.holdAnswers = true;
        core::Main();
        QCOMPARE(int(env.messages.shown.size()), 1);
        QCOMPARE(env.messages.shown[0].title, QStringLiteral("Database Sedang Dipakai"));
        QVERIFY(!shell.signedIn());
        other.simpan();
        env.messages.answerPending(4); // Retry
        QVERIFY(shell.signedIn());
        QCOMPARE(int(env.messages.shown.size()), 1);
        QCOMPARE(shell.tablesAtSignIn, QStringList{"lain"} + core::catalogueTables());
        QCOMPARE(env.process.ends, 0);
    }

    // The first start after an upgrade, with a day's visit counter held twice and its key
    // missing, while another desk is in the middle of a save: the merge waits for the file
    // once, the connection's busy timeout, and no statement after it waits again; the key
    // is left out, to the event log, and the start goes on to the sign-in. Once the other
    // desk is done, the next start merges the day (the event log says which rows) and makes
    // the key.
    void startGoesOnPastAHeldCounter()
    {
        platform::testing::ScopedPlatform env;
        ShellRecorder shell;
        testing::TempDatabase file;
        file.createSchema();
        {
            core::SqlCipherDatabase db;
            db.open(file.path(), file.password());
            db.execute(QStringLiteral("DROP INDEX ux_fakturtransaksi_tanggal"));
            for (const char* nilai : {"3", "8", "5"})
                db.execute(QStringLiteral("INSERT INTO FAKTURTRANSAKSI (TANGGAL, Nilai) VALUES (?, ?)"),
                           {QDate(2026, 12, 14), QString::fromLatin1(nilai)});
        }
        writeIni(file.path());
        testing::BerkasDitahan other(200);
        other.tahan(file, testing::BerkasDitahan::SedangMenyimpan);
        other.aksiBaru();
        core::Main();
        QVERIFY(shell.signedIn());
        QVERIFY(env.messages.shown.empty());
        QCOMPARE(other.tungguHabis(), quint64(1));
        QCOMPARE(int(env.eventLog.entries.size()), 1);
        QVERIFY2(env.eventLog.entries[0].second.startsWith(QLatin1String("buatKunciPenghitungPada: ")),
                 qPrintable(env.eventLog.entries[0].second));
        QVERIFY(!core::Koneksi().indexes(QStringLiteral("FAKTURTRANSAKSI")).contains(QStringLiteral("ux_fakturtransaksi_tanggal")));
        QCOMPARE(core::Koneksi().scalar(QStringLiteral("SELECT COUNT(*) FROM FAKTURTRANSAKSI")).toInt(), 3);

        other.lepas();
        other.aksiBaru();
        env.eventLog.entries.clear();
        shell.calls.clear();
        core::TutupKoneksi();
        core::Main();
        QVERIFY(shell.signedIn());
        QCOMPARE(other.tungguHabis(), quint64(0));
        QCOMPARE(core::Koneksi().indexes(QStringLiteral("FAKTURTRANSAKSI")), QStringList{"ux_fakturtransaksi_tanggal"});
        QCOMPARE(core::Koneksi().scalar(QStringLiteral("SELECT group_concat(Nilai) FROM FAKTURTRANSAKSI")).toString(),
                 QStringLiteral("8"));
        QCOMPARE(int(env.eventLog.entries.size()), 1);
        QVERIFY2(env.eventLog.entries[0].second.endsWith(
                     QLatin1String(R"(tercatat 3 kali: disimpan baris Nilai "8", dihapus baris Nilai "3", "5")")),
                 qPrintable(env.eventLog.entries[0].second));
    }

    // What an earlier run left unfinished beside the database is settled at the start: the
    // hidden file of a copy goes, and so does the partial content of a restore; the content a
    // restore kept and committed but had not named yet gets its own name.
    void startClearsLeftovers_data()
    {
        QTest::addColumn<QString>("base");    // the name the hidden file was made for
        QTest::addColumn<QString>("content"); // "empty", "kept": the whole former content
        QTest::addColumn<QString>("after");   // the file it became, or "" when it went
        QTest::newRow("a copy cut off") << "klinik.mdb" << "empty" << "";
        QTest::newRow("a restore cut off before it committed")
            << "klinik.mdb.sebelum-restore-20261214-093000" << "empty" << "";
        QTest::newRow("a restore committed, its content not named yet")
            << "klinik.mdb.sebelum-restore-20261214-093000" << "kept" << "klinik.mdb.sebelum-restore-20261214-093000";
    }
    void startClearsLeftovers()
    {
        QFETCH(QString, base);
        QFETCH(QString, content);
        QFETCH(QString, after);
        platform::testing::ScopedPlatform env;
        ShellRecorder shell;
        testing::TempDatabase good;
        good.createSchema();
        writeIni(good.path());
        const QString leftover = core::claimTempName(good.folder(), base);
        if (content == QLatin1String("kept")) {
            core::SqlCipherDatabase db;
            db.open(good.path(), good.password());
            db.execute(QStringLiteral("INSERT INTO MASTERPASIEN (Kode) VALUES ('LAMA')"));
            db.exportTo(leftover, good.password());
        } else {
            QFile f(leftover);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        core::releaseTempName(leftover);
        core::Main();
        QVERIFY(shell.signedIn());
        QStringList expected{QStringLiteral("klinik.mdb")};
        if (!after.isEmpty())
            expected << after;
        QCOMPARE(QDir(good.folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
        if (!after.isEmpty()) {
            core::SqlCipherDatabase kept;
            kept.open(good.folder() + QLatin1Char('/') + after, good.password());
            QCOMPARE(kept.scalar(QStringLiteral("SELECT Kode FROM MASTERPASIEN")).toString(), QStringLiteral("LAMA"));
        }
    }

    // A password setting that cannot serve is told in the program's words (no file would
    // open, so no location dialog either), and the program ends once the operator read it. A
    // kliniva.conf that gives no password is such a setting: the database keyed with the
    // built-in default beside it is not opened in its place. So is a kliniva.conf that is a
    // link to nothing (the administrator's link to a share that is not mounted), links in a
    // loop, a folder or a file larger than a setting: each named as what it is, and left as it is.
    void startWithAPasswordSettingThatCannotServe_data()
    {
        QTest::addColumn<QByteArray>("content"); // kliniva.conf, or "<folder>", "<link>", "<loop>", "<big>"
        QTest::addColumn<QString>("starts");     // %1 kliniva.conf, %2 the link's missing target
        const QString tanpa = QStringLiteral("File %1 tidak memberi password database: ");
        QTest::newRow("empty password") << QByteArray("[Database]\r\nPassword=\r\n") << "Password database di %1";
        QTest::newRow("a folder in its place")
            << QByteArray("<folder>") << "%1, tempat password database, adalah sebuah folder, bukan file.";
        QTest::newRow("link to a share not mounted")
            << QByteArray("<link>") << "File %1, tempat password database, adalah link ke %2, tetapi %2 tidak ada";
        QTest::newRow("links in a loop") << QByteArray("<loop>")
                                         << "File %1, tempat password database, adalah link yang berputar";
        QTest::newRow("larger than a setting")
            << QByteArray("<big>") << "File %1, tempat password database, berukuran 1048576 byte";
        QTest::newRow("password outside its section") << QByteArray("[Umum]\r\nPassword=mango rabbit\r\n")
                                                      << "Baris 2 di %1";
        QTest::newRow("empty file") << QByteArray() << tanpa;
        QTest::newRow("only the section") << QByteArray("[Database]\r\n") << tanpa;
        QTest::newRow("put out with ;") << QByteArray("[Database]\r\n;Password=mango rabbit\r\n") << tanpa;
        QTest::newRow("put out with #") << QByteArray("[Database]\r\n# Password=mango rabbit\r\n") << tanpa;
        QTest::newRow("misspelt") << QByteArray("[Database]\r\nPasword=mango rabbit\r\n") << tanpa;
        QTest::newRow("colon for equals") << QByteArray("[Database]\r\nPassword: mango rabbit\r\n") << tanpa;
        QTest::newRow("saved as UTF-16")
            << QByteArray(QStringEncoder(QStringEncoder::Utf16LE, QStringConverter::Flag::WriteBom)(
                   QStringLiteral("[Database]\r\nPassword=mango rabbit\r\n")))
            << "File %1, tempat password database, tidak tersimpan sebagai teks biasa";
    }
    void startWithAPasswordSettingThatCannotServe()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, starts);
        platform::testing::ScopedPlatform env;
        ShellRecorder shell;
        testing::TempDatabase good; // keyed with the built-in default
        writeIni(good.path());
        const QString conf = core::passwordSettingPath();
        const QString share = env.folder.file(QStringLiteral("share/kliniva.conf"));
        if (content == "<folder>") {
            QVERIFY(QDir().mkpath(conf));
        } else if (content == "<link>") {
            QVERIFY(QFile::link(share, conf));
        } else if (content == "<loop>") {
            QVERIFY(QFile::link(conf + QStringLiteral(".lain"), conf));
            QVERIFY(QFile::link(conf, conf + QStringLiteral(".lain")));
        } else {
            QFile f(conf);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QByteArray isi = content;
            if (content == "<big>") {
                isi = "[Database]\nPassword=mango rabbit\n";
                isi += QByteArray(1024 * 1024 - isi.size(), ';');
            }
            f.write(isi);
        }
        const QString linkSebelum = QFileInfo(conf).isSymLink() ? QFileInfo(conf).symLinkTarget() : QString();
        env.messages.holdAnswers = true;
        core::Main();
        QCOMPARE(int(env.messages.shown.size()), 1);
        const auto& m = env.messages.shown[0];
        QVERIFY2(
            m.text.startsWith(QString(starts).replace(QLatin1String("%1"), conf).replace(QLatin1String("%2"), share)),
            qPrintable(m.text));
        QVERIFY(m.text.endsWith(QStringLiteral("lalu buka program ini lagi.")));
        QVERIFY(!m.text.contains(QLatin1String("mango")));
        QCOMPARE(m.title, QStringLiteral("Password Database"));
        QCOMPARE(m.style, 48);
        QCOMPARE(env.process.ends, 0);
        QVERIFY(!core::Koneksi().isOpen());
        env.messages.answerPending(platform::AnswerOk);
        QCOMPARE(env.process.ends, 1);
        QVERIFY(!shell.signedIn());
        QVERIFY(!FrmLokasiDatabase::instance());
        // The setting is as the administrator left it.
        QCOMPARE(QFileInfo(conf).isSymLink() ? QFileInfo(conf).symLinkTarget() : QString(), linkSebelum);
        QVERIFY(!QFileInfo::exists(share));
    }

    // A database file that can only be read: said before the sign-in, which follows once the
    // operator has read it; the data can be read, and a change is refused in the program's
    // words. The same for a file whose folder refuses the journal every change needs.
    void readOnlyFileIsToldBeforeTheSignIn_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<int>("error");
        QTest::newRow("the file") << false << int(core::DatabaseError::ReadOnly);
        QTest::newRow("its folder") << true << int(core::DatabaseError::PermissionDenied);
    }
    void readOnlyFileIsToldBeforeTheSignIn()
    {
        QFETCH(bool, folder);
        QFETCH(int, error);
        platform::testing::ScopedPlatform env;
        ShellRecorder shell;
        testing::TempDatabase good;
        good.createSchema();
        {
            core::SqlCipherDatabase db;
            db.open(good.path(), good.password());
            db.execute(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama) VALUES ('P1', 'Siti')"));
        }
        writeIni(good.path());
        testing::HanyaBaca readOnly(folder ? good.folder() : good.path());
        if (!readOnly.ok())
            QSKIP(qPrintable(readOnly.alasan()));
        env.messages.holdAnswers = true;
        core::Main();
        QCOMPARE(int(env.messages.shown.size()), 1);
        const auto& m = env.messages.shown[0];
        QCOMPARE(m.title, QStringLiteral("Database Hanya Dapat Dibaca"));
        QCOMPARE(m.style, 48);
        QVERIFY2(m.text.startsWith(QStringLiteral("File database hanya dapat dibaca:\r\n") + good.path() + QStringLiteral("\r\n")),
                 qPrintable(m.text));
        QVERIFY(!shell.signedIn());
        env.messages.answerPending(platform::AnswerOk);
        QVERIFY(shell.signedIn());
        QCOMPARE(env.process.ends, 0);
        QCOMPARE(core::Koneksi().scalar(QStringLiteral("SELECT Nama FROM MASTERPASIEN")).toString(), QStringLiteral("Siti"));
        try {
            core::Koneksi().execute(QStringLiteral("INSERT INTO MASTERPASIEN (Kode) VALUES ('P2')"));
            QFAIL("a read-only file took a row");
        } catch (const core::DatabaseError& e) {
            QCOMPARE(int(e.kind()), error);
        }
    }

    // The same file chosen in the location dialog: said over the sign-in.
    void readOnlyFileChosenInTheLocationDialog()
    {
        platform::testing::ScopedPlatform env;
        ShellRecorder shell;
        testing::TempDatabase good;
        good.createSchema();
        testing::HanyaBaca readOnly(good.path());
        if (!readOnly.ok())
            QSKIP(qPrintable(readOnly.alasan()));
        FrmLokasiDatabase* dlg = FrmLokasiDatabase::tampilkan();
        dlg->TxtLokasi()->setText(good.path());
        click(dlg->CmdOK());
        QVERIFY(shell.signedIn());
        QCOMPARE(int(env.messages.shown.size()), 1);
        QCOMPARE(env.messages.shown[0].title, QStringLiteral("Database Hanya Dapat Dibaca"));
        QCOMPARE(readIni(), good.path() + QStringLiteral("\r\n"));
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
        QTest::addColumn<bool>("named"); // the message names the file and why
        QTest::newRow("blanks only") << "   " << false;
        QTest::newRow("missing file") << "/tidak/ada.mdb" << false;
        QTest::newRow("not a database") << "<text>" << true;
    }

    void okWithBadFile()
    {
        QFETCH(QString, text);
        QFETCH(bool, named);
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
                 named ? QStringLiteral("File ini tidak dapat dibuka sebagai database:\r\n") + text
                             + QStringLiteral("\r\n\r\nIsinya rusak, file itu bukan database program ini, atau database itu "
                                              "dibuat dengan password lain (kliniva.conf di komputer tempat database itu "
                                              "dibuat). Pilih file database yang benar.")
                       : QStringLiteral("Lokasi database yang anda pilih tidak bisa diakses, koneksi gagal !         "));
        QCOMPARE(env.messages.shown[0].style, 48);
        QCOMPARE(env.messages.shown[0].title, QStringLiteral("Koneksi Gagal"));
        QCOMPARE(env.process.ends, 0); // waits for the operator's OK
        env.messages.answerPending(platform::AnswerOk);
        QCOMPARE(env.process.events, (QStringList{"restart", "end"}));
        QCOMPARE(readIni(), before);
        QVERIFY(!shell.signedIn());
    }

    // The file chosen is the right one, held by another desk just now: told busy as every
    // action tells it, no new start, the dialog stays; its Ok once the file is free goes on.
    void okWithAHeldFile()
    {
        platform::testing::ScopedPlatform env;
        ShellRecorder shell;
        testing::TempDatabase good;
        good.createSchema();
        writeIni(QStringLiteral("/lama/klinik.mdb"));
        testing::BerkasDitahan lain(200);
        lain.tahan(good);
        FrmLokasiDatabase* dlg = FrmLokasiDatabase::tampilkan();
        dlg->TxtLokasi()->setText(good.path());
        lain.aksiBaru();
        click(dlg->CmdOK());
        QCOMPARE(testing::pesanSibuk(lain, env.messages), QString());
        QCOMPARE(env.process.events, QStringList{});
        QCOMPARE(FrmLokasiDatabase::instance(), dlg);
        QCOMPARE(readIni(), QStringLiteral("/lama/klinik.mdb\r\n"));
        QVERIFY(!shell.signedIn());

        lain.lepas();
        lain.aksiBaru();
        click(dlg->CmdOK());
        QCOMPARE(int(env.messages.shown.size()), 1);
        QVERIFY(shell.signedIn());
        QCOMPARE(readIni(), good.path() + QStringLiteral("\r\n"));
    }

    // database.ini names a file this user may not read, a file in a folder this user may not
    // enter (the owner-only folder the installation step makes, the program run by another
    // user), a file of garbage or of no bytes at all, or a folder: the start names it and why,
    // then offers the location dialog; its "Ok" on the same path says the same, then the
    // program starts anew.
    void startWithAFileThatDoesNotOpen_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("starts"); // %1 the file, %2 its folder
        QTest::newRow("no permission to read it") << "permission"
                                                  << "File database tidak boleh dibaca oleh pengguna komputer ini:\r\n%1\r\n\r\n";
        QTest::newRow("its folder may not be entered")
            << "closed folder"
            << "Folder database tidak boleh dibuka oleh pengguna komputer ini:\r\n%2\r\n\r\nFile database %1 tidak dapat dicapai.";
        QTest::newRow("garbage bytes") << "garbage" << "File ini tidak dapat dibuka sebagai database:\r\n%1\r\n\r\n";
        QTest::newRow("its first page overwritten") << "firstpage" << "File ini tidak dapat dibuka sebagai database:\r\n%1\r\n\r\n";
        QTest::newRow("no bytes at all") << "zero length"
                                         << "File database ini kosong (0 byte), tidak berisi data apa pun:\r\n%1\r\n\r\n";
        QTest::newRow("a folder in its place") << "folder" << "Lokasi database ini sebuah folder, bukan file:\r\n%1\r\n\r\n";
    }
    void startWithAFileThatDoesNotOpen()
    {
        QFETCH(QString, kind);
        QFETCH(QString, starts);
        platform::testing::ScopedPlatform env;
        ShellRecorder shell;
        testing::TempDatabase file;
        file.createSchema();
        if (kind == QLatin1String("garbage")) {
            QFile f(file.path());
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QByteArray sampah(64 * 1024, '\0');
            for (int i = 0; i < sampah.size(); ++i)
                sampah[i] = char((i * 131 + 7) % 251);
            f.write(sampah);
        } else if (kind == QLatin1String("firstpage")) {
            QFile f(file.path());
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek(100));
            f.write(QByteArray(1000, '\x5a'));
        } else if (kind == QLatin1String("zero length")) {
            QVERIFY(QFile::resize(file.path(), 0));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QFile::remove(file.path()));
            QVERIFY(QDir().mkdir(file.path()));
        }
        writeIni(file.path());
        std::unique_ptr<PenggunaLain> lain;
        const bool closedFolder = kind == QLatin1String("closed folder");
        if (kind == QLatin1String("permission") || closedFolder) {
            // Root reads every file whatever its mode: the start runs as another user, who may
            // reach the program's folder, and the database's unless it is the one closed, but
            // may not read the file.
            for (const QString& folder : {env.folder.folder, file.folder()})
                QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                          | QFileDevice::ReadOther | QFileDevice::ExeOther));
            QVERIFY(QFile::setPermissions(core::lokasiIniPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                      | QFileDevice::ReadOther));
            if (closedFolder) // the installation step's folder: its owner's only (no one's for an owner who is not root)
                QVERIFY(QFile::setPermissions(file.folder(), ::geteuid() == 0 ? QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                                    | QFileDevice::ExeOwner
                                                                              : QFileDevice::Permissions()));
            else
                QVERIFY(QFile::setPermissions(file.path(), {}));
            lain = std::make_unique<PenggunaLain>();
            if (!lain->ok())
                QSKIP("this process cannot act as another user");
        }
        const QString expected = starts.arg(file.path(), file.folder());
        env.messages.holdAnswers = true;
        core::Main();
        QCOMPARE(int(env.messages.shown.size()), 1);
        QCOMPARE(env.messages.shown[0].title, QStringLiteral("Koneksi Gagal"));
        QCOMPARE(env.messages.shown[0].style, 48);
        QVERIFY2(env.messages.shown[0].text.startsWith(expected), qPrintable(env.messages.shown[0].text));
        QVERIFY(!FrmLokasiDatabase::instance()); // the dialog waits for the message to be read
        env.messages.answerPending(platform::AnswerOk);
        FrmLokasiDatabase* dlg = FrmLokasiDatabase::instance();
        QVERIFY(dlg && dlg->isVisible());
        QCOMPARE(dlg->TxtLokasi()->text(), file.path());
        QCOMPARE(env.process.ends, 0);

        // "Ok" on the same file: the same message, not the general one, then a new start.
        click(dlg->CmdOK());
        QCOMPARE(int(env.messages.shown.size()), 2);
        QCOMPARE(env.messages.shown[1].text, env.messages.shown[0].text);
        QCOMPARE(env.messages.shown[1].title, QStringLiteral("Koneksi Gagal"));
        env.messages.answerPending(platform::AnswerOk);
        QCOMPARE(env.process.events, (QStringList{"restart", "end"}));
        lain.reset();
        QVERIFY(!shell.signedIn());
        QCOMPARE(readIni(), file.path() + QStringLiteral("\r\n"));
        if (closedFolder)
            QFile::setPermissions(file.folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        else if (kind == QLatin1String("permission"))
            QFile::setPermissions(file.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // A file chosen in the location dialog whose tables cannot be made (its disk is full) is
    // no file the program can use: told as a file that does not open is, with why, then the
    // program starts anew from the database.ini it had.
    void okWithAFileWhoseTablesCannotBeMade()
    {
        platform::testing::ScopedPlatform env;
        ShellRecorder shell;
        testing::DiskPenuh disk;
        if (!disk.ok())
            QSKIP(qPrintable(disk.alasan()));
        writeIni(QStringLiteral("/lama/klinik.mdb"));
        FrmLokasiDatabase* dlg = FrmLokasiDatabase::tampilkan();
        dlg->TxtLokasi()->setText(disk.path());
        env.messages.holdAnswers = true;
        click(dlg->CmdOK());
        QCOMPARE(int(env.messages.shown.size()), 1);
        QCOMPARE(env.messages.shown[0].title, QStringLiteral("Koneksi Gagal"));
        QCOMPARE(env.messages.shown[0].text,
                 core::pesanSkemaGagal(tabelPertamaDiDiskPenuh(), disk.path()));
        QVERIFY(!shell.signedIn());
        env.messages.answerPending(platform::AnswerOk);
        QCOMPARE(env.process.events, (QStringList{"restart", "end"}));
        QCOMPARE(readIni(), QStringLiteral("/lama/klinik.mdb\r\n"));
        QVERIFY(!shell.signedIn());
    }

    // A good file whose sign-in does not come up (its loading stops: the file held by another
    // desk meanwhile, or another failure): told over the dialog, with the file and why;
    // database.ini stays, nothing ends, and "Ok" tries again.
    void okWhenTheSignInDoesNotComeUp_data()
    {
        QTest::addColumn<bool>("sibuk");
        QTest::newRow("file held by another desk") << true;
        QTest::newRow("another failure") << false;
    }
    void okWhenTheSignInDoesNotComeUp()
    {
        QFETCH(bool, sibuk);
        platform::testing::ScopedPlatform env;
        ShellRecorder shell;
        testing::TempDatabase good;
        writeIni(QStringLiteral("/lama/klinik.mdb"));
        core::ShellHooks h = core::shellHooks();
        const auto masuk = h.showSignIn;
        h.showSignIn = [sibuk] {
            if (sibuk)
                throw core::DatabaseError(core::DatabaseError::Busy, QStringLiteral("database is locked"));
            throw std::runtime_error("no window");
        };
        core::setShellHooks(h);
        FrmLokasiDatabase* dlg = FrmLokasiDatabase::tampilkan();
        dlg->TxtLokasi()->setText(good.path());
        click(dlg->CmdOK());
        testing::prosesAcara(); // a held file is told after the keys typed during the wait
        QCOMPARE(int(env.messages.shown.size()), 1);
        const QString alasan =
            core::DatabaseError(sibuk ? core::DatabaseError::Busy : core::DatabaseError::Other, {}).message();
        QCOMPARE(env.messages.shown[0].text,
                 QStringLiteral("Login tidak dapat dibuka pada database ini:\r\n") + good.path()
                     + QStringLiteral("\r\n\r\n") + alasan
                     + QStringLiteral("\r\n\r\nTekan Ok untuk mencoba lagi, atau Batal untuk keluar."));
        QCOMPARE(env.messages.shown[0].title, QStringLiteral("Koneksi Gagal"));
        QCOMPARE(env.messages.shown[0].style, int(platform::StyleExclamation));
        QVERIFY(!env.eventLog.entries.empty());
        QVERIFY(env.eventLog.entries.back().second.startsWith(QStringLiteral("FrmLokasiDatabase.ok: ")));
        QCOMPARE(env.process.events, QStringList{});
        QCOMPARE(FrmLokasiDatabase::instance(), dlg);
        QVERIFY(dlg->isVisible());
        QCOMPARE(readIni(), QStringLiteral("/lama/klinik.mdb\r\n"));

        h.showSignIn = masuk;
        core::setShellHooks(h);
        click(dlg->CmdOK());
        QCOMPARE(int(env.messages.shown.size()), 1);
        QVERIFY(shell.calls.contains(QStringLiteral("signin:") + good.path()));
        QCOMPARE(readIni(), good.path() + QStringLiteral("\r\n"));
    }

    // The start's own sign-in that does not come up: a file held meanwhile is asked about as at
    // the open (Retry starts again and reaches the sign-in), any other failure is told with why
    // and the program ends once it is read; never a start that leaves without a window.
    void startWhenTheSignInDoesNotComeUp_data()
    {
        QTest::addColumn<bool>("sibuk");
        QTest::newRow("file held by another desk") << true;
        QTest::newRow("another failure") << false;
    }
    void startWhenTheSignInDoesNotComeUp()
    {
        QFETCH(bool, sibuk);
        platform::testing::ScopedPlatform env;
        ShellRecorder shell;
        testing::TempDatabase good;
        good.createSchema();
        writeIni(good.path());
        core::ShellHooks h = core::shellHooks();
        const auto masuk = h.showSignIn;
        int gagal = 1;
        h.showSignIn = [sibuk, masuk, &gagal] {
            if (gagal-- > 0) {
                if (sibuk)
                    throw core::DatabaseError(core::DatabaseError::Busy, QStringLiteral("database is locked"));
                throw std::runtime_error("no window");
            }
            masuk();
        };
        core::setShellHooks(h);
        constexpr int retry = 4;
        env.messages.script = {retry};
        core::Main();
        QCOMPARE(int(env.messages.shown.size()), 1);
        if (sibuk) {
            QCOMPARE(env.messages.shown[0].title, QStringLiteral("Database Sedang Dipakai"));
            QVERIFY(shell.signedIn()); // Retry, and the sign-in came up
            QCOMPARE(env.process.ends, 0);
        } else {
            QCOMPARE(env.messages.shown[0].text,
                     QStringLiteral("Login tidak dapat dibuka pada database ini:\r\n") + good.path()
                         + QStringLiteral("\r\n\r\n")
                         + core::DatabaseError(core::DatabaseError::Other, {}).message());
            QCOMPARE(env.messages.shown[0].title, QStringLiteral("Koneksi Gagal"));
            QCOMPARE(env.messages.shown[0].style, int(platform::StyleExclamation));
            QVERIFY(env.eventLog.entries.back().second.startsWith(QStringLiteral("Main.tampilkanMasuk: ")));
            QVERIFY(!shell.signedIn());
            QCOMPARE(env.process.ends, 1);
        }
        h.showSignIn = masuk;
        core::setShellHooks(h);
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
