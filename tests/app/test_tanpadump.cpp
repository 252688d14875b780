// The program started as a practice starts it leaves no core dump when it crashes: the
// dump would hold the database password. A program that does not switch dumps off, run
// the same way, shows that this computer writes them.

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

namespace {

// Starts `program` with `args` in `folder`, with the test's own core-size limit.
pid_t mulai(const QString& program, const QStringList& args, const QString& folder)
{
    const QByteArray prog = QFile::encodeName(program);
    const QByteArray dir = QFile::encodeName(folder);
    std::vector<QByteArray> simpan;
    simpan.push_back(prog);
    for (const QString& a : args)
        simpan.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : simpan)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.constData()) != 0)
            ::_exit(127);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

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
bool crashDenganDump(pid_t pid)
{
    ::kill(pid, SIGSEGV);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WCOREDUMP(status);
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
        const pid_t tidur = mulai(QStringLiteral("/bin/sleep"), {QStringLiteral("60")}, pembanding.path());
        QVERIFY(tidur > 0);
        QTest::qWait(200);
        if (!crashDenganDump(tidur))
            QSKIP("this computer writes no core dumps (see /proc/sys/kernel/core_pattern)");

        // The program, copied into a folder of its own as an installation puts it: without
        // database.ini it waits in the database-location dialog.
        QTemporaryDir folder;
        const QString salinan = folder.filePath(QStringLiteral("kliniva"));
        QVERIFY(QFile::copy(program, salinan));
        const pid_t pid = mulai(salinan, {}, folder.path());
        QVERIFY(pid > 0);
        QElapsedTimer t;
        t.start();
        while (batasCore(pid) != 0 && t.elapsed() < 30000)
            QTest::qWait(20);
        QCOMPARE(batasCore(pid), 0LL);
        QTest::qWait(500); // well into its start
        QVERIFY(!crashDenganDump(pid));
        QCOMPARE(QDir(folder.path()).entryList({QStringLiteral("core*")}, QDir::Files), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestTanpaDump)
#include "test_tanpadump.moc"
