#pragma once
// A named pipe that nobody writes to, for the choices that must never hold the program: a
// reader that waits on it would wait for ever. After a generous deadline a watchdog opens
// it for writing and closes it again, which lets a waiting reader go on, and records that
// it had to: the test then fails instead of hanging.

#include <QString>

#include <atomic>
#include <thread>

namespace kliniva::testing {

class PipaTanpaPenulis {
public:
    // Makes the pipe at `path`; ok() tells whether it was made.
    explicit PipaTanpaPenulis(const QString& path, int batasMs = 10000);
    ~PipaTanpaPenulis();
    PipaTanpaPenulis(const PipaTanpaPenulis&) = delete;
    PipaTanpaPenulis& operator=(const PipaTanpaPenulis&) = delete;

    bool ok() const { return ok_; }
    QString path() const { return path_; }
    // True when a reader was still waiting on the pipe at the deadline.
    bool menahan() const { return ditolong_.load(); }

private:
    QString path_;
    bool ok_ = false;
    std::atomic<bool> berhenti_{false};
    std::atomic<bool> ditolong_{false};
    std::thread penjaga_;
};

} // namespace kliniva::testing
