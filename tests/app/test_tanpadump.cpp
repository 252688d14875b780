// The program started as a practice starts it leaves no core dump when it crashes: the
// dump would hold the database password. A program that does not switch dumps off, run
// the same way, shows that this computer writes them.

#include "support/processguard.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kliniva;

namespace {

// The core-size limit the process runs with, as its /proc entry shows it; -1 while unknown.
long long batasCore(pid_t pid)
{
    QFile f(QStringLiteral("/proc/%1/limits").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& baris : f.readAll().split('\n')) {
        if (!baris.startsWith("Max core file size"))
            continue;
        const QList<QByteArray> bagian = baris.mid(18).simplified().split(' ');
        bool ok = false;
        const long long v = bagian.value(0).toLongLong(&ok);
        return ok ? v : (bagian.value(0) == "unlimited" ? LLONG_MAX : -1);
    }
    return -1;
}

// Ends the process with a crash; true when the system wrote its core dump.
bool crashDenganDump(testing::ProcessGuard& proses)
{
    ::kill(proses.pid(), SIGSEGV);
    const std::optional<int> status = proses.wait(60000);
    return status && WIFSIGNALED(*status) && WCOREDUMP(*status);
}

} // namespace

class TestTanpaDump : public QObject {
    Q_OBJECT
private slots:
    void crashTanpaDump()
    {
        const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../../src/app/kliniva");
        if (!QFile::exists(program))
            QSKIP("kliniva is not built");
        struct rlimit batas {};
        ::getrlimit(RLIMIT_CORE, &batas);
        if (batas.rlim_max == 0)
            QSKIP("core dumps are switched off for the tests themselves");
        // The largest limit from here on, so a program started with it shows zero only once it
        // has lowered it itself.
        batas.rlim_cur = batas.rlim_max;
        QCOMPARE(::setrlimit(RLIMIT_CORE, &batas), 0);
        // The same crash of a program that keeps dumps on.
        QTemporaryDir pembanding;
        testing::ProcessGuard tidur(
            testing::startChild(QStringLiteral("/bin/sleep"), {QStringLiteral("60")}, pembanding.path()));
        QVERIFY(tidur.pid() > 0);
        QTest::qWait(200);
        if (!crashDenganDump(tidur))
            QSKIP("this computer writes no core dumps (see /proc/sys/kernel/core_pattern)");

        // The program, copied into a folder of its own as an installation puts it: without
        // database.ini it waits in the database-location dialog.
        QTemporaryDir folder;
        const QString salinan = folder.filePath(QStringLiteral("kliniva"));
        QVERIFY(QFile::copy(program, salinan));
        // Ended on every way out of this function, a failed check included.
        testing::ProcessGuard jalan(testing::startChild(salinan, {}, folder.path()));
        const pid_t pid = jalan.pid();
        QVERIFY(pid > 0);
        QElapsedTimer t;
        t.start();
        while (batasCore(pid) != 0 && t.elapsed() < 30000)
            QTest::qWait(20);
        QCOMPARE(batasCore(pid), 0LL);
        QTest::qWait(500); // well into its start
        QVERIFY(!crashDenganDump(jalan));
        QCOMPARE(QDir(folder.path()).entryList({QStringLiteral("core*")}, QDir::Files), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestTanpaDump)
#include "test_tanpadump.moc"
