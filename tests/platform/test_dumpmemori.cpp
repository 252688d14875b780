// Core dumps switched off for the process: the limit at zero, inherited by the programs it
// starts, and the process marked not dumpable.

#include "platform/dumpmemori.h"
#include "support/processguard.h"

#include <QProcess>
#include <QTest>

#include <sys/prctl.h>
#include <sys/resource.h>

using namespace kliniva;

class TestDumpMemori : public QObject {
    Q_OBJECT
private slots:
    void intiDimatikan()
    {
        QVERIFY(platform::matikanDumpMemori());
        struct rlimit batas {};
        QCOMPARE(::getrlimit(RLIMIT_CORE, &batas), 0);
        QCOMPARE(batas.rlim_cur, rlim_t(0));
        QCOMPARE(batas.rlim_max, rlim_t(0)); // the program cannot raise it again
        QCOMPARE(::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
        // A program it starts (the dump program, holding the server password) dumps no core either.
        QProcess anak;
        testing::ProcessGuard jaga(anak);
        anak.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("ulimit -c; ulimit -H -c")});
        QVERIFY(anak.waitForFinished(10000));
        QCOMPARE(anak.readAllStandardOutput(), QByteArray("0\n0\n"));
        // A second call changes nothing and still succeeds.
        QVERIFY(platform::matikanDumpMemori());
    }
};

QTEST_GUILESS_MAIN(TestDumpMemori)
#include "test_dumpmemori.moc"
