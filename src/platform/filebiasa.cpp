#include "platform/filebiasa.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kliniva::platform {

FileBiasa::FileBiasa(const QString& path)
{
    // Opened without waiting (a named pipe would block the open) and checked on the open
    // handle itself.
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0)
        return;
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        keadaan_ = BukanBiasa;
        return;
    }
    keadaan_ = Terbuka;
    ukuran_ = st.st_size;
}

FileBiasa::~FileBiasa()
{
    if (fd_ >= 0)
        ::close(fd_);
}

QByteArray FileBiasa::baca(qint64 paling)
{
    QByteArray data;
    if (fd_ < 0 || paling <= 0)
        return data;
    // Room for the size told at the opening and one byte more, so that its end is seen
    // without growing; grown only for a file that grew meanwhile.
    data.resize(qsizetype(std::min(ukuran_ + 1, paling)));
    qint64 n = 0;
    for (;;) {
        if (n == data.size()) {
            if (n >= paling)
                break;
            data.resize(qsizetype(std::min(paling, std::max<qint64>(n * 2, 64 * 1024))));
        }
        const ssize_t r = ::read(fd_, data.data() + n, size_t(data.size() - n));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        n += r;
    }
    data.resize(qsizetype(n));
    return data;
}

} // namespace kliniva::platform
