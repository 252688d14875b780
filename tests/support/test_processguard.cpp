// The guard of the processes a test starts: a test function that a failed check leaves early
// leaves no process running, neither the one it started nor what that one started in turn,
// and none unreaped; nor does a test program killed outright; a process that ends by itself
// is waited for with its status.

#include "support/processguard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

using namespace kliniva;
using testing::ProcessGuard;

namespace {

// Whether the process `pid` has ended: no such process, or one that has ended and waits to
// be reaped by a parent other than this test (a zombie).
bool berakhir(pid_t pid)
{
    if (::kill(pid, 0) != 0 && errno == ESRCH)
        return true;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray isi = stat.readAll();
    return isi.mid(isi.lastIndexOf(')') + 2, 1) == "Z";
}

// Whether this test's child `pid` has been reaped: it is no child of this process any more.
bool dituai(pid_t pid)
{
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) < 0 && errno == ECHILD;
}

// A shell that starts a second sleeping program, writes that one's process id into `berkas`
// and then sleeps itself (or, with `keluar`, ends at once with that code).
QStringList argumenShell(const QString& berkas, int keluar = -1)
{
    const QString akhir = keluar < 0 ? QStringLiteral("exec sleep 60") : QStringLiteral("exit %1").arg(keluar);
    return {QStringLiteral("-c"), QStringLiteral("sleep 60 & echo $! > '%1'; %2").arg(berkas, akhir)};
}

// The process id the shell wrote into `berkas` (0 while it has not).
pid_t cucu(const QString& berkas)
{
    QFile f(berkas);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray isi = f.readAll();
    return isi.endsWith('\n') ? pid_t(isi.trimmed().toInt()) : 0;
}

// Run with this variable in its environment (naming a file), the program starts two sleeping
// programs under guards, one of each kind, writes their process ids into that file and waits
// to be killed, which runs none of its guards.
constexpr char kTandaInduk[] = "KLINIVA_UJI_INDUK_TERBUNUH";

int jadiInduk(const QString& berkas)
{
    QProcess p;
    ProcessGuard jagaProses(p);
    p.start(QStringLiteral("/bin/sleep"), {QStringLiteral("60")});
    if (!p.waitForStarted())
        return 1;
    ProcessGuard jagaAnak(testing::startChild(QStringLiteral("/bin/sleep"), {QStringLiteral("60")}, QDir::tempPath()));
    QFile f(berkas);
    if (jagaAnak.pid() <= 0 || !f.open(QIODevice::WriteOnly))
        return 1;
    f.write(QByteArray::number(p.processId()) + ' ' + QByteArray::number(jagaAnak.pid()) + '\n');
    f.close();
    for (;;)
        ::pause();
}

} // namespace

class TestProcessGuard : public QObject {
    Q_OBJECT

    // The scope of a test function that a failed check leaves early, with a process of each
    // kind running under a guard; the ids of the processes it started, as far as it got.
    void gagalDiTengah(pid_t& anak, pid_t& cucuAnak, qint64& proses, pid_t& cucuProses, const QString& folder)
    {
        const QString b1 = QDir(folder).filePath(QStringLiteral("cucu-anak"));
        const QString b2 = QDir(folder).filePath(QStringLiteral("cucu-proses"));
        anak = testing::startChild(QStringLiteral("/bin/sh"), argumenShell(b1), folder);
        ProcessGuard jagaAnak(anak);
        QProcess p;
        ProcessGuard jagaProses(p);
        p.start(QStringLiteral("/bin/sh"), argumenShell(b2));
        QVERIFY(p.waitForStarted());
        proses = p.processId();
        QTRY_VERIFY(cucu(b1) > 0 && cucu(b2) > 0);
        cucuAnak = cucu(b1);
        cucuProses = cucu(b2);
        QVERIFY(!berakhir(anak) && !berakhir(cucuAnak) && !berakhir(pid_t(proses)) && !berakhir(cucuProses));
        // A check that fails: the function returns here.
        QEXPECT_FAIL("", "the check that ends the scope early", Abort);
        QVERIFY(false);
        QFAIL("not reached");
    }

private slots:
    void aFailedCheckLeavesNothingRunning()
    {
        QTemporaryDir folder;
        pid_t anak = 0, cucuAnak = 0, cucuProses = 0;
        qint64 proses = 0;
        gagalDiTengah(anak, cucuAnak, proses, cucuProses, folder.path());
        QVERIFY(anak > 0 && cucuAnak > 0 && proses > 0 && cucuProses > 0);
        // Ended and reaped once the scope is left, not later.
        QVERIFY(dituai(anak));
        QVERIFY(berakhir(anak));
        QVERIFY(berakhir(pid_t(proses)));
        // What they started ends with them (reaped by whoever adopted it).
        QTRY_VERIFY_WITH_TIMEOUT(berakhir(cucuAnak), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(berakhir(cucuProses), 5000);
    }

    // A child that ends by itself gives its status; what it left running ends with the wait.
    void waitGivesTheStatusAndEndsTheRest()
    {
        QTemporaryDir folder;
        const QString berkas = folder.filePath(QStringLiteral("cucu"));
        ProcessGuard jaga(testing::startChild(QStringLiteral("/bin/sh"), argumenShell(berkas, 3), folder.path()));
        const pid_t anak = jaga.pid();
        QVERIFY(anak > 0);
        const std::optional<int> status = jaga.wait(30000);
        QVERIFY(status);
        QVERIFY(WIFEXITED(*status));
        QCOMPARE(WEXITSTATUS(*status), 3);
        QCOMPARE(jaga.pid(), pid_t(-1));
        QVERIFY(dituai(anak));
        QVERIFY(cucu(berkas) > 0);
        QTRY_VERIFY_WITH_TIMEOUT(berakhir(cucu(berkas)), 5000);
        // Nothing left to wait for or to end.
        QVERIFY(!jaga.wait(0));
        jaga.end();
    }

    // A wait that runs out leaves the child running and guarded; a program that cannot be
    // started ends the child with code 127.
    void waitThatRunsOutAndAProgramThatCannotStart()
    {
        QTemporaryDir folder;
        pid_t anak = 0;
        {
            ProcessGuard jaga(testing::startChild(QStringLiteral("/bin/sleep"), {QStringLiteral("60")}, folder.path()));
            anak = jaga.pid();
            QVERIFY(!jaga.wait(50));
            QCOMPARE(jaga.pid(), anak);
            QVERIFY(!berakhir(anak));
        }
        QVERIFY(dituai(anak));

        ProcessGuard tidakAda(testing::startChild(folder.filePath(QStringLiteral("tidak-ada")), {}, folder.path()));
        const std::optional<int> status = tidakAda.wait(30000);
        QVERIFY(status && WIFEXITED(*status));
        QCOMPARE(WEXITSTATUS(*status), 127);
    }

    // A test program killed outright runs no guard: what it started ends with it all the same.
    void aKilledTestProgramLeavesNothingRunning()
    {
        QTemporaryDir folder;
        const QString berkas = folder.filePath(QStringLiteral("anak"));
        QProcess induk;
        ProcessGuard jaga(induk);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kTandaInduk), berkas);
        induk.setProcessEnvironment(env);
        induk.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(induk.waitForStarted());
        QList<QByteArray> pid;
        const auto baca = [&] {
            QFile f(berkas);
            const QByteArray isi = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            pid = isi.trimmed().split(' ');
            return isi.endsWith('\n') && pid.size() == 2;
        };
        QTRY_VERIFY_WITH_TIMEOUT(baca(), 30000);
        const pid_t proses = pid_t(pid[0].toInt());
        const pid_t anak = pid_t(pid[1].toInt());
        QVERIFY(proses > 0 && anak > 0 && !berakhir(proses) && !berakhir(anak));

        ::kill(pid_t(induk.processId()), SIGKILL);
        QVERIFY(induk.waitForFinished(30000));
        QTRY_VERIFY_WITH_TIMEOUT(berakhir(proses), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(berakhir(anak), 5000);
    }

    // A QProcess runs in a process group of its own, and a modifier set before the guard
    // still runs in it.
    void qprocessInAGroupOfItsOwn()
    {
        QProcess p;
        ProcessGuard jaga(p);
        p.start(QStringLiteral("/bin/sleep"), {QStringLiteral("60")});
        QVERIFY(p.waitForStarted());
        const pid_t pid = pid_t(p.processId());
        QCOMPARE(::getpgid(pid), pid);
        jaga.end();
        QCOMPARE(p.state(), QProcess::NotRunning);
        QVERIFY(berakhir(pid));

        QProcess q;
        q.setChildProcessModifier([] { ::_exit(7); });
        ProcessGuard jagaQ(q);
        q.start(QStringLiteral("/bin/sleep"), {QStringLiteral("60")});
        QVERIFY(q.waitForFinished(30000));
        QCOMPARE(q.exitCode(), 7);
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kTandaInduk))
        return jadiInduk(qEnvironmentVariable(kTandaInduk));
    TestProcessGuard uji;
    return QTest::qExec(&uji, argc, argv);
}
#include "test_processguard.moc"
