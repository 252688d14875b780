#include "support/diskpenuh.h"

#include "core/sqlcipherdatabase.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace kliniva::testing {

namespace {

QString isiPenuh(const QString& folder)
{
    return folder + QStringLiteral("/isi-penuh");
}

} // namespace

DiskPenuh::DiskPenuh(const QString& nama, const QString& password, int kilobyte)
{
    if (!dir_.isValid()) {
        alasan_ = QStringLiteral("no temporary folder");
        return;
    }
    const QByteArray target = QFile::encodeName(dir_.path());
    const QByteArray options = QStringLiteral("size=%1k,mode=0700").arg(kilobyte).toLatin1();
    if (::mount("tmpfs", target.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) != 0) {
        alasan_ = QStringLiteral("cannot mount a small file system here (%1): the full disk needs the right to mount")
                      .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    mounted_ = true;
    path_ = dir_.path() + QLatin1Char('/') + nama;
    core::SqlCipherDatabase::create(path_, password);
    if (!penuhkan()) {
        alasan_ = QStringLiteral("cannot write on the small file system");
        return;
    }
    ok_ = true;
}

DiskPenuh::~DiskPenuh()
{
    if (mounted_)
        ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

bool DiskPenuh::penuhkan()
{
    // Every free block taken: a write of the file's pages and of its journal fails.
    const int fd =
        ::open(QFile::encodeName(isiPenuh(dir_.path())).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const QByteArray blok(4096, '\0');
    for (qsizetype n = blok.size(); n > 0;) {
        if (::write(fd, blok.constData(), size_t(n)) < 0)
            n = errno == ENOSPC ? n / 2 : 0;
    }
    ::close(fd);
    return true;
}

void DiskPenuh::kosongkan()
{
    QFile::remove(isiPenuh(dir_.path()));
}

FolderSementara::FolderSementara(const QString& folder)
    : lama_(qgetenv("TMPDIR"))
    , ada_(qEnvironmentVariableIsSet("TMPDIR"))
{
    qputenv("TMPDIR", QFile::encodeName(folder));
}

FolderSementara::~FolderSementara()
{
    if (ada_)
        qputenv("TMPDIR", lama_);
    else
        qunsetenv("TMPDIR");
}

QStringList isiFolder(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace kliniva::testing
