#include "core/dbfiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kliniva::core {

namespace {

// A file of another computer counts as left behind once it has not changed for this long.
constexpr qint64 kForeignAgeSeconds = 6 * 3600;

QMutex g_lock;
QSet<QString>& inUse()
{
    static QSet<QString> names;
    return names;
}

QString hostTag()
{
    QString host = QSysInfo::machineHostName();
    for (QChar& c : host)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-') && c != QLatin1Char('.'))
            c = QLatin1Char('_');
    return host.isEmpty() ? QStringLiteral("_") : host;
}

bool processAlive(qint64 pid)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

bool syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | flags);
    if (fd < 0)
        return false;
    bool ok = ::fsync(fd) == 0;
    // Some network file systems cannot flush a folder; the data itself is flushed anyway.
    if (!ok && (flags & O_DIRECTORY) && (errno == EINVAL || errno == ENOTSUP || errno == EROFS))
        ok = true;
    ::close(fd);
    return ok;
}

} // namespace

bool createOwnerOnlyFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // The process's umask may leave fewer bits; the owner needs both.
    const bool ok = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    if (!ok)
        QFile::remove(path);
    return ok;
}

bool syncFile(const QString& path)
{
    return syncPath(path, 0);
}

bool syncFolder(const QString& folder)
{
    return syncPath(folder, O_DIRECTORY);
}

bool renameDurably(const QString& from, const QString& to)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return false;
    // The file has its new name: a folder that cannot be flushed does not undo that.
    syncFolder(QFileInfo(to).absolutePath());
    return true;
}

QString claimTempName(const QString& folder, const QString& base)
{
    QMutexLocker lock(&g_lock);
    for (;;) {
        const QString name = QDir(folder).absoluteFilePath(
            QStringLiteral(".%1.kliniva~%2~%3~%4.tmp")
                .arg(base, hostTag())
                .arg(qint64(::getpid()))
                .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
        if (!QFileInfo::exists(name) && !inUse().contains(name)) {
            inUse().insert(name);
            return name;
        }
    }
}

void releaseTempName(const QString& path)
{
    QMutexLocker lock(&g_lock);
    inUse().remove(QFileInfo(path).absoluteFilePath());
}

namespace {

// Current names, and the two kinds of name earlier versions used (no owner in them).
const QRegularExpression& currentTempName()
{
    static const QRegularExpression re(
        QStringLiteral("^\\.(.*)\\.kliniva~([A-Za-z0-9._-]+)~(\\d+)~[0-9a-f]{16}\\.tmp(-journal)?$"));
    return re;
}

} // namespace

QStringList staleTempFiles(const QString& folder)
{
    static const QRegularExpression earlier(QStringLiteral("^\\..+\\.([0-9a-f]{16}|[0-9a-f]{32})\\.tmp(-journal)?$"));
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return {};
    const QString host = hostTag();
    const qint64 self = ::getpid();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QStringList stale;
    const QFileInfoList entries = dir.entryInfoList({QStringLiteral(".*.tmp"), QStringLiteral(".*.tmp-journal")},
                                                    QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo& fi : entries) {
        const QString name = fi.fileName();
        const bool old = fi.lastModified().toUTC().secsTo(now) > kForeignAgeSeconds;
        bool goes = false;
        if (const auto m = currentTempName().match(name); m.hasMatch()) {
            const qint64 pid = m.captured(3).toLongLong();
            if (m.captured(2) != host) {
                goes = old;
            } else if (pid == self) {
                QString owner = fi.absoluteFilePath();
                if (!m.captured(4).isEmpty())
                    owner.chop(int(QStringLiteral("-journal").size()));
                QMutexLocker lock(&g_lock);
                goes = !inUse().contains(owner);
            } else {
                goes = !processAlive(pid);
            }
        } else if (earlier.match(name).hasMatch()) {
            goes = old;
        }
        if (goes)
            stale << fi.absoluteFilePath();
    }
    return stale;
}

int removeStaleTempFiles(const QString& folder)
{
    int removed = 0;
    for (const QString& path : staleTempFiles(folder))
        if (QFile::remove(path))
            ++removed;
    return removed;
}

QString finalNameOfTemp(const QString& path)
{
    const auto m = currentTempName().match(QFileInfo(path).fileName());
    return m.hasMatch() && m.captured(4).isEmpty() ? m.captured(1) : QString();
}

bool renameNoReplace(const QString& from, const QString& to)
{
    const QByteArray a = QFile::encodeName(from);
    const QByteArray b = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) != 0) {
        // File systems without that flag (some network shares): the name is checked first.
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
            return false;
        if (QFileInfo::exists(to) || QFileInfo(to).isSymLink()) {
            errno = EEXIST;
            return false;
        }
        if (::rename(a.constData(), b.constData()) != 0)
            return false;
    }
    // The file has its new name: a folder that cannot be flushed does not undo that.
    syncFolder(QFileInfo(to).absolutePath());
    return true;
}

} // namespace kliniva::core
