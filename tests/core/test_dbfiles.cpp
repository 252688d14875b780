// Files around the database: owner-only creation and the hidden temporary files of copies.

#include "core/dbfiles.h"
#include "support/processguard.h"
#include "support/testdb.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <unistd.h>

using namespace kliniva;

namespace {

// Writes one byte so the file exists, then backdates its modification time by hoursAgo times 3600
// seconds; for example, 7 gives 25200 seconds back. A failed QVERIFY here returns from this helper
// only, not from the calling test.
void touch(const QString& path, int hoursAgo = 0)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.flush();
    if (hoursAgo)
        QVERIFY(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-hoursAgo * 3600), QFileDevice::FileModificationTime));
}

// The process id of a program that has ended.
qint64 endedPid()
{
    QProcess p;
    testing::ProcessGuard jaga(p);
    p.start(QStringLiteral("/bin/true"));
    p.waitForStarted();
    // The id is read before waiting for the end, because QProcess reports 0 once the process is no
    // longer running.
    const qint64 pid = p.processId();
    p.waitForFinished();
    return pid;
}

// Replaces each character that is not an ASCII letter or digit, '-' or '.' with '_', so "pos 1"
// becomes "pos_1"; the table below builds its names with this form.
QString host()
{
    QString h = QSysInfo::machineHostName();
    for (QChar& c : h)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-') && c != QLatin1Char('.'))
            c = QLatin1Char('_');
    return h;
}

} // namespace

class TestDbFiles : public QObject {
    Q_OBJECT
private slots:
    void ownerOnlyWhateverTheUmask()
    {
        QTemporaryDir dir;
        // With the umask at 0, a plain creation would leave group and others bits set, so the 0600
        // check shows that createOwnerOnlyFile sets the mode itself.
        const mode_t before = ::umask(0);
        const QString path = dir.filePath(QStringLiteral("baru.mdb"));
        const bool made = core::createOwnerOnlyFile(path);
        ::umask(before);
        // The umask is restored before any QVERIFY, because a failing check leaves the slot early
        // and would keep umask 0 for later tests.
        QVERIFY(made);
        QCOMPARE(testing::fileMode(path), 0600);
        // An existing file is never taken over.
        QVERIFY(!core::createOwnerOnlyFile(path));
    }

    void temporaryNamesAreDistinctAndHidden()
    {
        QTemporaryDir dir;
        // Two claims on the same base must give different names, both hidden and placed in the
        // given directory.
        const QString a = core::claimTempName(dir.path(), QStringLiteral("salinan.mdb"));
        const QString b = core::claimTempName(dir.path(), QStringLiteral("salinan.mdb"));
        QVERIFY(a != b);
        QVERIFY(QFileInfo(a).fileName().startsWith(QLatin1String(".salinan.mdb.")));
        QCOMPARE(QFileInfo(a).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
        core::releaseTempName(a);
        core::releaseTempName(b);
    }

    // Which leftovers go: a table of names, ages and owners.
    void staleTemporaryFiles()
    {
        QTemporaryDir dir;
        const QString me = QString::number(::getpid());
        const QString dead = QString::number(endedPid());
        const QString rand = QStringLiteral("0123456789abcdef");
        struct Case {
            QString name;
            int hoursAgo;
            bool goes;
        };
        // Same host and pid as the ".b" case, but claimed, so the first sweep must leave it.
        const QString inUse = core::claimTempName(dir.path(), QStringLiteral("pakai.mdb"));
        touch(inUse);
        // Expected outcomes: a dead pid on this host goes at any age, a living pid stays, another
        // host's recent file stays and its 7-hour one goes, the earlier kind goes only when old,
        // and unrelated names stay.
        const Case cases[] = {
            {QStringLiteral(".a.mdb.kliniva~%1~%2~%3.tmp").arg(host(), dead, rand), 0, true},
            {QStringLiteral(".a.mdb.kliniva~%1~%2~%3.tmp-journal").arg(host(), dead, rand), 0, true},
            {QStringLiteral(".b.mdb.kliniva~%1~%2~%3.tmp").arg(host(), me, rand), 0, true}, // this process, not in use
            {QStringLiteral(".c.mdb.kliniva~%1~%2~%3.tmp").arg(host(), QString::number(::getppid()), rand), 0, false},
            {QStringLiteral(".d.mdb.kliniva~lain-komputer~%1~%2.tmp").arg(me, rand), 0, false},
            {QStringLiteral(".d.mdb.kliniva~lain-komputer~%1~%2.tmp").arg(dead, rand), 7, true},
            {QStringLiteral(".klinik.mdb.%1.tmp").arg(rand), 1, false},                     // earlier kind, recent
            {QStringLiteral(".klinik.mdb.%1.tmp").arg(rand.left(15) + QLatin1Char('0')), 7, true}, // earlier kind, old
            {QStringLiteral(".x.mdb.%1%1.tmp").arg(rand), 7, true},
            {QStringLiteral("klinik.mdb"), 9, false},
            {QStringLiteral(".catatan.tmp"), 9, false},
            {QStringLiteral(".x.mdb.kliniva~%1~%2~%3.tmp.bak").arg(host(), dead, rand), 9, false},
        };
        for (const Case& c : cases)
            touch(dir.filePath(c.name), c.hoursAgo);
        const int removed = core::removeStaleTempFiles(dir.path());
        int expected = 0;
        for (const Case& c : cases) {
            // A file must exist exactly when it is not expected to go; the name is printed on
            // failure.
            QVERIFY2(QFile::exists(dir.filePath(c.name)) != c.goes, qPrintable(c.name));
            expected += c.goes ? 1 : 0;
        }
        QCOMPARE(removed, expected);
        QVERIFY(QFile::exists(inUse));
        core::releaseTempName(inUse);
        // Once released, the claimed file is the only removable one left, so this sweep counts 1.
        QCOMPARE(core::removeStaleTempFiles(dir.path()), 1);
        QVERIFY(!QFile::exists(inUse));
        // A directory that does not exist gives 0 rather than a failure.
        QCOMPARE(core::removeStaleTempFiles(dir.path() + QStringLiteral("/tidak-ada")), 0);
    }
};

QTEST_GUILESS_MAIN(TestDbFiles)
#include "test_dbfiles.moc"
