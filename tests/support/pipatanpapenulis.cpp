/*
 * Makes a FIFO and, only if that worked, a watchdog thread that from the deadline on tries every
 * 20 ms to open it for writing without blocking. The destructor stops and joins the thread, then
 * removes the pipe.
 */
#include "support/pipatanpapenulis.h"

#include <QFile>

#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kliniva::testing {

PipaTanpaPenulis::PipaTanpaPenulis(const QString& path, int batasMs)
    : path_(path)
{
    const QByteArray nama = QFile::encodeName(path);
    // mkfifo fails when the path already exists; then no thread starts and the destructor leaves
    // that file alone.
    ok_ = ::mkfifo(nama.constData(), 0600) == 0;
    if (!ok_)
        return;
    penjaga_ = std::thread([this, nama, batasMs] {
        const auto batas = std::chrono::steady_clock::now() + std::chrono::milliseconds(batasMs);
        while (!berhenti_.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (std::chrono::steady_clock::now() < batas)
                continue;
            // Succeeds only while a reader holds the pipe open: that reader waited too long.
            const int fd = ::open(nama.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                // Once set it stays set, so menahan() reports any reader held past the deadline.
                ditolong_.store(true);
                ::close(fd);
            }
        }
    });
}

PipaTanpaPenulis::~PipaTanpaPenulis()
{
    berhenti_.store(true);
    if (penjaga_.joinable())
        penjaga_.join();
    if (ok_)
        QFile::remove(path_);
}

} // namespace kliniva::testing
