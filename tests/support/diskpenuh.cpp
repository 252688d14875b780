/*
 * Puts a small memory file system (tmpfs) on a temporary folder through pasang, in one of two
 * ways. The first constructor makes an encrypted database file on it and fills every free block at
 * once. The DiAtas constructor copies an existing folder onto a tmpfs sized to what it holds,
 * bind-mounts that over the folder, and leaves it unfilled until penuhkan(). kosongkan() removes
 * the fillers so penuhkan() can fill the disk again. The destructor detaches the bind mount before
 * the tmpfs beneath it.
 */
#include "support/diskpenuh.h"

#include "core/sqlcipherdatabase.h"
#include "support/processguard.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kliniva::testing {

namespace {

QString isiPenuh(const QString& folder)
{
    return folder + QStringLiteral("/isi-penuh");
}

// The entries that take the free ones, beside the filler of the bytes.
const QString kAwalanEntri = QStringLiteral("isi-penuh-");

QString sebabSistem()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

// Builds the options "size=<n>k" plus `opsiLain`; for example, 512 and ",mode=0700" give
// "size=512k,mode=0700". Mounting needs the right to mount, and errno's text goes into alasan_
// when it fails.
bool DiskPenuh::pasang(qint64 kilobyte, const QString& opsiLain)
{
    if (!dir_.isValid()) {
        alasan_ = QStringLiteral("no temporary folder");
        return false;
    }
    const QByteArray target = QFile::encodeName(dir_.path());
    const QByteArray options = (QStringLiteral("size=%1k").arg(kilobyte) + opsiLain).toLatin1();
    if (::mount("tmpfs", target.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) != 0) {
        alasan_ = QStringLiteral("cannot mount a small file system here (%1): the full disk needs the right to mount")
                      .arg(sebabSistem());
        return false;
    }
    // Set only after a successful mount, so the destructor unmounts only what was mounted.
    mounted_ = true;
    return true;
}

DiskPenuh::DiskPenuh(const QString& nama, const QString& password, int kilobyte)
{
    if (!pasang(kilobyte, QStringLiteral(",mode=0700")))
        return;
    path_ = dir_.path() + QLatin1Char('/') + nama;
    // The database is made before penuhkan, so its first pages take room while there is still
    // some.
    core::SqlCipherDatabase::create(path_, password);
    if (!penuhkan()) {
        alasan_ = QStringLiteral("cannot write on the small file system");
        return;
    }
    ok_ = true;
}

DiskPenuh::DiskPenuh(const DiAtas& atas)
{
    struct stat akar {};
    // The folder's own mode, owner and group are read here so the tmpfs root can be given the same
    // ones.
    if (::stat(QFile::encodeName(atas.folder).constData(), &akar) != 0) {
        alasan_ = QStringLiteral("cannot read the folder %1 (%2)").arg(atas.folder, sebabSistem());
        return;
    }
    // What the folder holds, counted as the memory file system counts it: whole pages, and
    // one entry for each file and folder.
    qint64 kilobyte = atas.kilobyteLebih;
    // The one beyond entriLebih counts the mount's own root folder.
    qint64 entri = atas.entriLebih + 1;
    QDirIterator it(atas.folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f = it.nextFileInfo();
        // Rounded up to whole 4 KiB pages: a 5000-byte file gives (5000+4095)/4096 = 2 pages, that
        // is 8 KiB; an empty entry gives 0.
        kilobyte += (f.size() + 4095) / 4096 * 4;
        ++entri;
    }
    // The mode is written in octal (0755 gives "755"); nr_inodes caps how many files and folders
    // the disk can hold.
    if (!pasang(kilobyte, QStringLiteral(",nr_inodes=%1,mode=%2,uid=%3,gid=%4")
                              .arg(entri)
                              .arg(akar.st_mode & 07777, 0, 8)
                              .arg(akar.st_uid)
                              .arg(akar.st_gid)))
        return;
    QProcess salin;
    ProcessGuard jaga(salin);
    salin.setProcessChannelMode(QProcess::MergedChannels);
    // "folder/." copies hidden entries too, and -a keeps owners and modes.
    salin.start(QStringLiteral("cp"), {QStringLiteral("-a"), atas.folder + QStringLiteral("/."), dir_.path()});
    // Waits up to 120 s; with merged channels, readAll gives both outputs for the reason.
    if (!salin.waitForFinished(120000) || salin.exitStatus() != QProcess::NormalExit || salin.exitCode() != 0) {
        alasan_ = QStringLiteral("cannot copy %1 onto the small file system: %2")
                      .arg(atas.folder, QString::fromLocal8Bit(salin.readAll()));
        return;
    }
    // The bind mount puts the copy over the original folder, hiding its files until it is
    // unmounted.
    if (::mount(QFile::encodeName(dir_.path()).constData(), QFile::encodeName(atas.folder).constData(), nullptr,
                MS_BIND, nullptr)
        != 0) {
        alasan_ = QStringLiteral("cannot mount the small file system over %1 (%2)").arg(atas.folder, sebabSistem());
        return;
    }
    // Set only once the bind mount is in place: the destructor unmounts through it, and penuhkan
    // then fills entries as well.
    atas_ = atas.folder;
    ok_ = true;
}

DiskPenuh::~DiskPenuh()
{
    // MNT_DETACH unmounts even while something still uses the mount; the bind mount goes first, as
    // it sits over the tmpfs.
    if (!atas_.isEmpty())
        ::umount2(QFile::encodeName(atas_).constData(), MNT_DETACH);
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
    // Writes 4096 bytes at a time until ENOSPC, then halves the size: 4096, 2048, …, 1, then 0
    // ends the loop. A short write keeps the same size, and any other error ends the loop.
    for (qsizetype n = blok.size(); n > 0;) {
        if (::write(fd, blok.constData(), size_t(n)) < 0)
            n = errno == ENOSPC ? n / 2 : 0;
    }
    ::close(fd);
    // Without a folder underneath (the first constructor), only the bytes are taken.
    if (atas_.isEmpty())
        return true;
    // Every free entry taken as well: no file or folder can be made.
    for (int i = 0;; ++i) {
        const int e = ::open(QFile::encodeName(dir_.path() + QLatin1Char('/') + kAwalanEntri + QString::number(i)).constData(),
                             O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (e < 0)
            return errno == ENOSPC;
        ::close(e);
    }
}

// Removes the byte filler and every entry with the filler prefix, so the room comes back.
void DiskPenuh::kosongkan()
{
    QFile::remove(isiPenuh(dir_.path()));
    const QDir folder(dir_.path());
    for (const QString& n : folder.entryList({kAwalanEntri + QLatin1Char('*')}, QDir::Files | QDir::Hidden))
        QFile::remove(folder.filePath(n));
}

// Records whether TMPDIR was set at all, so an empty value and an unset variable come back as they
// were.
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

// Sorted by name, without "." and "..".
QStringList isiFolder(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace kliniva::testing
