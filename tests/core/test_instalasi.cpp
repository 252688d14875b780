// The installation step: a new database with a password of its own, kept owner-only.

#include "core/connection.h"
#include "core/globals.h"
#include "core/instalasi.h"
#include "core/sqlcipherdatabase.h"
#include "platform/doubles.h"
#include "support/processguard.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>


using namespace kliniva;
using core::HasilInstalasi;

namespace {

bool opensWith(const QString& path, const QString& password)
{
    try {
        core::SqlCipherDatabase db;
        db.open(path, password);
        return true;
    } catch (const core::DatabaseError&) {
        return false;
    }
}

QString readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<none>");
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The mode bits of a file or folder, the set-group bit of a shared folder included.
int fullMode(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

void setMode(const QString& path, int mode)
{
    QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0);
}

// The installation program, copied into a folder of its own as an installation puts it.
struct ProgramInstalasi {
    QTemporaryDir dir;
    QString program;
    bool ada = false;
    ProgramInstalasi()
    {
        const QString built = QCoreApplication::applicationDirPath() + QStringLiteral("/../../src/app/kliniva-siapkan");
        program = dir.filePath(QStringLiteral("kliniva-siapkan"));
        ada = QFile::exists(built) && QFile::copy(built, program);
    }
    QString file(const QString& name) const { return dir.filePath(name); }
    // Runs it; the exit code, what it printed and what it said on its error channel.
    int run(const QString& databasePath, QString* out = nullptr, QString* err = nullptr)
    {
        QProcess p;
        testing::ProcessGuard jaga(p);
        p.start(program, {databasePath});
        if (!p.waitForFinished(30000))
            return -1;
        if (out)
            *out = QString::fromUtf8(p.readAllStandardOutput());
        if (err)
            *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
};

} // namespace

class TestInstalasi : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { core::LokasiDatabase.clear(); }

    void newDatabaseGetsItsOwnPassword()
    {
        platform::testing::ScopedPlatform env;
        const QString path = env.folder.file(QStringLiteral("data/klinik.mdb"));
        const HasilInstalasi h = core::siapkanInstalasi(path);
        QCOMPARE(h.status, HasilInstalasi::Dibuat);
        const QString password = core::configuredPassword();
        QVERIFY(password != QLatin1String("mango rabbit"));
        QCOMPARE(password.size(), 32);
        QVERIFY(opensWith(path, password));
        QVERIFY(!opensWith(path, QStringLiteral("mango rabbit")));
        QCOMPARE(testing::fileMode(core::passwordSettingPath()), 0600);
        QCOMPARE(testing::fileMode(path), 0600);
        QCOMPARE(testing::fileMode(QFileInfo(path).absolutePath()), 0700);
        QCOMPARE(readFile(core::lokasiIniPath()), path + QStringLiteral("\r\n"));
        QVERIFY(!readFile(core::lokasiIniPath()).contains(password));
        // A second run changes nothing.
        QCOMPARE(core::siapkanInstalasi(env.folder.file(QStringLiteral("lain.mdb"))).status, HasilInstalasi::SudahAda);
        QCOMPARE(core::configuredPassword(), password);
        QVERIFY(!QFile::exists(env.folder.file(QStringLiteral("lain.mdb"))));
    }

    void passwordsDiffer()
    {
        QSet<QString> seen;
        for (int i = 0; i < 50; ++i)
            seen.insert(core::passwordAcak());
        QCOMPARE(seen.size(), 50);
    }

    // A password set before the step serves the new file; an existing file keeps its own.
    void passwordSetBeforehandOrExistingFile_data()
    {
        QTest::addColumn<bool>("confFirst");
        QTest::addColumn<bool>("fileFirst");
        QTest::newRow("kliniva.conf written beforehand") << true << false;
        QTest::newRow("a database file exists at the path") << false << true;
    }
    void passwordSetBeforehandOrExistingFile()
    {
        QFETCH(bool, confFirst);
        QFETCH(bool, fileFirst);
        platform::testing::ScopedPlatform env;
        const QString path = env.folder.file(QStringLiteral("klinik.mdb"));
        if (confFirst)
            QVERIFY(core::saveConfiguredPassword(QStringLiteral("dipilih sendiri")));
        if (fileFirst)
            core::SqlCipherDatabase::create(path, QStringLiteral("mango rabbit"));
        QCOMPARE(core::siapkanInstalasi(path).status, fileFirst ? HasilInstalasi::Dicatat : HasilInstalasi::Dibuat);
        QCOMPARE(QFile::exists(core::passwordSettingPath()), confFirst);
        QVERIFY(opensWith(path, core::configuredPassword()));
        QCOMPARE(core::configuredPassword(), confFirst ? QStringLiteral("dipilih sendiri") : QStringLiteral("mango rabbit"));
    }

    void failureLeavesNoPasswordBehind()
    {
        platform::testing::ScopedPlatform env;
        // The database's folder is taken by a file.
        QFile blocker(env.folder.file(QStringLiteral("data")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const HasilInstalasi h = core::siapkanInstalasi(env.folder.file(QStringLiteral("data/klinik.mdb")));
        QCOMPARE(h.status, HasilInstalasi::Gagal);
        QVERIFY(!h.pesan.isEmpty());
        QVERIFY(!QFile::exists(core::passwordSettingPath()));
        QVERIFY(!QFile::exists(core::lokasiIniPath()));
    }

    // The second desk of a practice runs the step on the shared folder (group-shared, set-group
    // bit) that holds the working database: the folder, the file and its content keep their
    // modes and bytes, and the step says that it only recorded the file. Without the
    // kliniva.conf the file was made with, it says too that the file does not open here.
    void existingFileOnASharedFolder_data()
    {
        QTest::addColumn<bool>("samePassword");
        QTest::newRow("kliniva.conf of the first desk") << true;
        QTest::newRow("no kliniva.conf") << false;
    }
    void existingFileOnASharedFolder()
    {
        QFETCH(bool, samePassword);
        ProgramInstalasi step;
        if (!step.ada)
            QSKIP("kliniva-siapkan is not built");
        QTemporaryDir share;
        const QString folder = share.filePath(QStringLiteral("bersama"));
        QVERIFY(QDir().mkdir(folder));
        setMode(folder, 02775);
        const QString path = folder + QStringLiteral("/klinik.mdb");
        core::SqlCipherDatabase::create(path, QStringLiteral("kunci meja satu"));
        {
            core::SqlCipherDatabase db;
            db.open(path, QStringLiteral("kunci meja satu"));
            db.execute(QStringLiteral("CREATE TABLE MASTERPASIEN (Kode TEXT PRIMARY KEY)"));
            db.execute(QStringLiteral("INSERT INTO MASTERPASIEN VALUES ('P1')"));
        }
        setMode(path, 0660);
        const QByteArray bytes = bytesOf(path);
        if (samePassword)
            writeFile(step.file(QStringLiteral("kliniva.conf")), "[Database]\nPassword=kunci meja satu\n");

        QString out;
        QString err;
        QCOMPARE(step.run(path, &out, &err), 0);
        QVERIFY2(out.startsWith(QStringLiteral("Existing database recorded in database.ini: ") + path), qPrintable(out));
        QVERIFY(!out.contains(QLatin1String("New database")));
        QCOMPARE(out.contains(QLatin1String("does not open here")), !samePassword);
        QCOMPARE(fullMode(folder), 02775);
        QCOMPARE(fullMode(path), 0660);
        QCOMPARE(bytesOf(path), bytes);
        QCOMPARE(readFile(step.file(QStringLiteral("database.ini"))), path + QStringLiteral("\r\n"));
        QCOMPARE(QFile::exists(step.file(QStringLiteral("kliniva.conf"))), samePassword);
    }

    // A new file: only what the step makes is made owner-only; a folder that is there keeps
    // its mode.
    void newFileModes_data()
    {
        QTest::addColumn<QString>("under");      // the folders below the existing one
        QTest::addColumn<QList<int>>("modes");   // existing folder, then each folder made
        QTest::newRow("in the shared folder") << "" << QList<int>{02775};
        QTest::newRow("in folders the step makes") << "data/klinik" << QList<int>{02775, 0700, 0700};
    }
    void newFileModes()
    {
        QFETCH(QString, under);
        QFETCH(QList<int>, modes);
        ProgramInstalasi step;
        if (!step.ada)
            QSKIP("kliniva-siapkan is not built");
        QTemporaryDir share;
        const QString top = share.filePath(QStringLiteral("bersama"));
        QVERIFY(QDir().mkdir(top));
        setMode(top, 02775);
        QString folder = top;
        QStringList folders{top};
        for (const QString& part : under.split(QLatin1Char('/'), Qt::SkipEmptyParts))
            folders << (folder += QLatin1Char('/') + part);
        const QString path = folder + QStringLiteral("/klinik.mdb");
        QString out;
        QCOMPARE(step.run(path, &out), 0);
        QCOMPARE(out.trimmed(), QStringLiteral("New database: ") + path);
        for (int i = 0; i < folders.size(); ++i)
            QCOMPARE(fullMode(folders[i]), modes.value(i));
        QCOMPARE(fullMode(path), 0600);
    }

    // The password the person wrote into kliniva.conf is the new file's password, every
    // character of it, for the step and the program alike. A kliniva.conf that gives no
    // usable password (empty, outside the [Database] section, put out as a remark, misspelt,
    // written with a colon, saved as UTF-16, no line at all) is refused and nothing is made,
    // not with the built-in default; a database file already at the path is not recorded
    // either. The refusal names the file and never repeats what was written.
    void handWrittenPasswordOnTheStep_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("password"); // empty: refused
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<bool>("existing"); // a database file is at the path already
        QTest::newRow("comma") << QByteArray("[Database]\nPassword=my,secret\n") << "my,secret" << "" << false;
        QTest::newRow("semicolon") << QByteArray("[Database]\nPassword=abc;def\n") << "abc;def" << "" << false;
        QTest::newRow("hash, quotes, blanks inside")
            << QByteArray("[Database]\nPassword= #satu \"dua\" 'tiga' \r\n") << "#satu \"dua\" 'tiga'" << "" << false;
        QTest::newRow("empty") << QByteArray("[Database]\nPassword=\n") << ""
                               << "the password after \"Password=\" is empty" << false;
        QTest::newRow("before any section") << QByteArray("Password=geser\n[Database]\n") << ""
                                            << "line 1: a \"Password=\" line before any section" << false;
        QTest::newRow("under another section") << QByteArray("[Database]\n[Umum]\nPassword=geser\n") << ""
                                               << "line 3: a \"Password=\" line in the [Umum] section" << false;
        const QString tanpa = QStringLiteral("gives no database password: there is no \"Password=...\" line");
        QTest::newRow("empty file") << QByteArray() << "" << tanpa << false;
        QTest::newRow("only the section") << QByteArray("[Database]\r\n") << "" << tanpa << false;
        QTest::newRow("put out with ;") << QByteArray("[Database]\n;Password=rahasia7\n") << "" << tanpa << false;
        QTest::newRow("put out with #") << QByteArray("[Database]\n# Password=rahasia7\n") << "" << tanpa << false;
        QTest::newRow("misspelt") << QByteArray("[Database]\nPasword=rahasia7\n") << "" << tanpa << false;
        QTest::newRow("colon for equals") << QByteArray("[Database]\nPassword: rahasia7\n") << "" << tanpa << false;
        QTest::newRow("saved as UTF-16")
            << QByteArray(QStringEncoder(QStringEncoder::Utf16LE, QStringConverter::Flag::WriteBom)(
                   QStringLiteral("[Database]\r\nPassword=rahasia7\r\n")))
            << "" << "is not plain text (saved as UTF-16" << false;
        QTest::newRow("only the section, a database at the path")
            << QByteArray("[Database]\n") << "" << tanpa << true;
    }
    void handWrittenPasswordOnTheStep()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, password);
        QFETCH(QString, refusal);
        QFETCH(bool, existing);
        ProgramInstalasi step;
        if (!step.ada)
            QSKIP("kliniva-siapkan is not built");
        writeFile(step.file(QStringLiteral("kliniva.conf")), content);
        const QString path = step.file(QStringLiteral("data/klinik.mdb"));
        QByteArray before;
        if (existing) {
            QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
            core::SqlCipherDatabase::create(path, QStringLiteral("mango rabbit"));
            before = bytesOf(path);
        }
        QString out;
        QString err;
        const int code = step.run(path, &out, &err);
        if (password.isEmpty()) {
            QCOMPARE(code, 1);
            QVERIFY2(err.contains(step.file(QStringLiteral("kliniva.conf"))), qPrintable(err));
            QVERIFY2(err.contains(refusal), qPrintable(err));
            QVERIFY2(err.contains(QLatin1String("nothing changed")), qPrintable(err));
            QVERIFY(!(out + err).contains(QLatin1String("rahasia7")));
            QCOMPARE(bytesOf(path), before);
            QCOMPARE(QFile::exists(QFileInfo(path).absolutePath()), existing);
            QVERIFY(!QFile::exists(step.file(QStringLiteral("database.ini"))));
            QCOMPARE(bytesOf(step.file(QStringLiteral("kliniva.conf"))), content);
            return;
        }
        QCOMPARE(code, 0);
        QVERIFY(opensWith(path, password));
        // Nothing bent: not the text before a comma or semicolon, not an empty key.
        for (const QString& bent : {password.section(QLatin1Char(','), 0, 0), password.section(QLatin1Char(';'), 0, 0),
                                    QString(), QStringLiteral("mango rabbit")})
            if (bent != password)
                QVERIFY2(!opensWith(path, bent), qPrintable(bent));
        // The program, with that folder as its own, opens it.
        platform::testing::ScopedPlatform env;
        env.folder.folder = step.dir.path();
        core::BacaLokasiDatabase();
        QCOMPARE(core::LokasiDatabase, path);
        core::BukaKoneksi();
        QVERIFY(core::Koneksi().isOpen());
        core::TutupKoneksi();
    }

    // kliniva.conf is a link that leads to no file (the administrator's link to a share that
    // is not mounted, or links in a loop), a folder, or a file larger than a setting is read:
    // the step refuses it as what it is, makes nothing and leaves it exactly as it was; never
    // a new kliniva.conf with a new password in its place. A link to a file serves as that
    // file and stays a link.
    void settingThatIsNoFileOnTheStep_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("refusal"); // empty: the step goes on
        QTest::newRow("link to an unmounted share") << "to nothing"
                                                    << "is a link to %1, which does not exist";
        QTest::newRow("links in a loop") << "loop"
                                         << "is a link that loops";
        QTest::newRow("a folder") << "folder"
                                  << "is a folder, not a file";
        QTest::newRow("larger than a setting is read") << "too big"
                                                       << "is 70000 bytes, larger than a kliniva.conf is read";
        QTest::newRow("link to a file") << "to a file"
                                        << "";
    }
    void settingThatIsNoFileOnTheStep()
    {
        QFETCH(QString, kind);
        QFETCH(QString, refusal);
        ProgramInstalasi step;
        if (!step.ada)
            QSKIP("kliniva-siapkan is not built");
        const QString conf = step.file(QStringLiteral("kliniva.conf"));
        QTemporaryDir share;
        const QString jauh = share.filePath(QStringLiteral("belum-terpasang/kliniva.conf"));
        if (kind == QLatin1String("to nothing")) {
            QVERIFY(QFile::link(jauh, conf));
        } else if (kind == QLatin1String("loop")) {
            QVERIFY(QFile::link(step.file(QStringLiteral("b.conf")), conf));
            QVERIFY(QFile::link(conf, step.file(QStringLiteral("b.conf"))));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(conf));
        } else if (kind == QLatin1String("too big")) {
            QByteArray isi("[Database]\nPassword=rahasia7\n");
            isi += QByteArray(70000 - isi.size(), ';');
            writeFile(conf, isi);
        } else {
            QVERIFY(QDir().mkpath(QFileInfo(jauh).absolutePath()));
            writeFile(jauh, "[Database]\nPassword=dari share\n");
            QVERIFY(QFile::link(jauh, conf));
        }
        const QFileInfo sebelum(conf);
        const QString tujuan = sebelum.isSymLink() ? sebelum.symLinkTarget() : QString();
        const QByteArray isi = sebelum.isFile() ? bytesOf(conf) : QByteArray();
        const QString path = step.file(QStringLiteral("data/klinik.mdb"));

        QString out;
        QString err;
        const int code = step.run(path, &out, &err);
        const QFileInfo sesudah(conf);
        QCOMPARE(sesudah.isSymLink(), sebelum.isSymLink());
        QCOMPARE(sesudah.isSymLink() ? sesudah.symLinkTarget() : QString(), tujuan);
        QCOMPARE(sesudah.isDir(), sebelum.isDir());
        QCOMPARE(sesudah.isFile() ? bytesOf(conf) : QByteArray(), isi);
        if (refusal.isEmpty()) {
            QCOMPARE(code, 0);
            QVERIFY(opensWith(path, QStringLiteral("dari share")));
            QCOMPARE(bytesOf(jauh), QByteArray("[Database]\nPassword=dari share\n"));
            return;
        }
        QCOMPARE(code, 1);
        QVERIFY2(err.contains(conf), qPrintable(err));
        QVERIFY2(err.contains(refusal.contains(QLatin1String("%1")) ? refusal.arg(jauh) : refusal), qPrintable(err));
        QVERIFY2(err.contains(QLatin1String("nothing changed")), qPrintable(err));
        QVERIFY(!(out + err).contains(QLatin1String("rahasia7")));
        QVERIFY(!QFile::exists(path));
        QVERIFY(!QFile::exists(QFileInfo(path).absolutePath()));
        QVERIFY(!QFile::exists(step.file(QStringLiteral("database.ini"))));
        QVERIFY(!QFileInfo::exists(jauh));
    }

    // The program itself, copied into a folder of its own, as the installation runs it.
    void theInstallationProgram()
    {
        const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../../src/app/kliniva-siapkan");
        if (!QFile::exists(program))
            QSKIP("kliniva-siapkan is not built");
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("kliniva-siapkan"));
        QVERIFY(QFile::copy(program, copy));
        QProcess p;
        testing::ProcessGuard jaga(p);
        p.start(copy, {dir.filePath(QStringLiteral("data/klinik.mdb"))});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        const QString conf = dir.filePath(QStringLiteral("kliniva.conf"));
        QCOMPARE(testing::fileMode(conf), 0600);
        const QString password = core::passwordDalam(conf);
        QCOMPARE(password.size(), 32);
        QVERIFY(opensWith(dir.filePath(QStringLiteral("data/klinik.mdb")), password));
        QVERIFY(!opensWith(dir.filePath(QStringLiteral("data/klinik.mdb")), QStringLiteral("mango rabbit")));
        QVERIFY(!QString::fromUtf8(p.readAllStandardOutput()).contains(password));
    }
};

QTEST_GUILESS_MAIN(TestInstalasi)
#include "test_instalasi.moc"
