#include "support/processguard.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <vector>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kliniva::testing {

namespace {

// Runs in a new process before its program starts (only async-signal-safe calls): a process
// group of its own, and an end with the test program (`induk`) when that one goes without
// running its guards (killed, crashed, interrupted).
void pisahkan(pid_t induk)
{
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != induk)
        ::_exit(127);
}

} // namespace

ProcessGuard::ProcessGuard(QProcess& process)
    : process_(&process)
{
    const std::function<void()> sebelum = process.childProcessModifier();
    process.setChildProcessModifier([sebelum, induk = ::getpid()] {
        pisahkan(induk);
        if (sebelum)
            sebelum();
    });
}

ProcessGuard::ProcessGuard(pid_t child)
    : child_(child > 0 ? child : -1)
{
}

ProcessGuard::~ProcessGuard()
{
    end();
}

std::optional<int> ProcessGuard::wait(int ms)
{
    if (child_ <= 0)
        return std::nullopt;
    QElapsedTimer t;
    t.start();
    for (;;) {
        // Seen ended but not reaped yet, so its group's number still names its group alone.
        siginfo_t info{};
        const int r = ::waitid(P_PID, id_t(child_), &info, WEXITED | WNOHANG | WNOWAIT);
        if (r == 0 && info.si_pid == child_)
            break;
        if (r != 0 && errno != EINTR) {
            child_ = -1; // not a child of this process (any more)
            return std::nullopt;
        }
        if (ms >= 0 && t.elapsed() >= ms)
            return std::nullopt;
        QThread::msleep(5);
    }
    ::kill(-child_, SIGKILL);
    int status = 0;
    pid_t r = -1;
    do
        r = ::waitpid(child_, &status, 0);
    while (r < 0 && errno == EINTR);
    child_ = -1;
    return status;
}

void ProcessGuard::end()
{
    if (process_) {
        if (process_->state() != QProcess::NotRunning) {
            const qint64 pid = process_->processId();
            if (pid > 0)
                ::kill(-pid_t(pid), SIGKILL);
            process_->kill();
            process_->waitForFinished(30000);
        }
        return;
    }
    if (child_ <= 0)
        return;
    ::kill(-child_, SIGKILL);
    ::kill(child_, SIGKILL);
    wait();
}

pid_t startChild(const QString& program, const QStringList& arguments, const QString& folder)
{
    // Everything the child needs is made before fork(): after it, only async-signal-safe calls.
    const QByteArray dir = QFile::encodeName(folder);
    std::vector<QByteArray> teks{QFile::encodeName(program)};
    for (const QString& a : arguments)
        teks.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : teks)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t induk = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        pisahkan(induk);
        if (::chdir(dir.constData()) != 0)
            ::_exit(127);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (pid > 0)
        ::setpgid(pid, pid); // the same from this side, so the group is there once this returns
    return pid > 0 ? pid : -1;
}

} // namespace kliniva::testing
