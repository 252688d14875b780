// The installation step: a new database with a password of its own, kept owner-only.

#include "core/connection.h"
#include "core/globals.h"
#include "core/instalasi.h"
#include "core/sqlcipherdatabase.h"
#include "platform/doubles.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>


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
        QCOMPARE(core::siapkanInstalasi(path).status, HasilInstalasi::Dibuat);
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
        p.start(copy, {dir.filePath(QStringLiteral("data/klinik.mdb"))});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        const QString conf = dir.filePath(QStringLiteral("kliniva.conf"));
        QCOMPARE(testing::fileMode(conf), 0600);
        const QString password = QSettings(conf, QSettings::IniFormat).value(QStringLiteral("Database/Password")).toString();
        QCOMPARE(password.size(), 32);
        QVERIFY(opensWith(dir.filePath(QStringLiteral("data/klinik.mdb")), password));
        QVERIFY(!opensWith(dir.filePath(QStringLiteral("data/klinik.mdb")), QStringLiteral("mango rabbit")));
        QVERIFY(!QString::fromUtf8(p.readAllStandardOutput()).contains(password));
    }
};

QTEST_GUILESS_MAIN(TestInstalasi)
#include "test_instalasi.moc"
