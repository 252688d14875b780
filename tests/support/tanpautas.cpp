#include "support/tanpautas.h"

#include "support/processguard.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <system_error>
#include <thread>

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kliniva::testing {

namespace {

#if defined(__x86_64__)
constexpr quint32 kArsitektur = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr quint32 kArsitektur = AUDIT_ARCH_AARCH64;
#else
constexpr quint32 kArsitektur = 0;
#endif

// The filter: a new thread (clone with CLONE_THREAD) fails with EAGAIN, as the process limit
// makes it fail; clone3 reports itself missing, so the C library falls back to clone. Every
// other call, a new process included, goes through.
bool pasangSaringan()
{
#if defined(__x86_64__) || defined(__aarch64__)
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the flags are the low half of the first argument");
    sock_filter saringan[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArsitektur, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone3, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, CLONE_THREAD, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EAGAIN),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(sizeof saringan / sizeof saringan[0]), saringan};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
#else
    return false;
#endif
}

// The exit status of a child whose limit could not be put in place.
constexpr int kTanpaSaringan = 125;

void batasi()
{
    // Runs in the new process before the program starts: no allocation, no locks.
    const rlimit batas{0, 0};
    setrlimit(RLIMIT_NPROC, &batas);
    if (geteuid() == 0 && !pasangSaringan())
        _exit(kTanpaSaringan);
}

} // namespace

bool tanpaUtas(QProcess& p)
{
    // Whether the limit can be put in place here at all, tried once on a program that does
    // nothing. The guard comes after the limit: it keeps a modifier set before it, where one
    // set after it would take the place of its own.
    static const bool bisa = [] {
        QProcess coba;
        coba.setChildProcessModifier(batasi);
        ProcessGuard jaga(coba);
        coba.start(QStringLiteral("/bin/true"), {});
        return coba.waitForFinished(10000) && coba.exitStatus() == QProcess::NormalExit && coba.exitCode() == 0;
    }();
    if (!bisa)
        return false;
    // A modifier set before (a ProcessGuard's) is kept and runs first; a ProcessGuard built
    // after this call keeps this one in turn.
    const std::function<void()> sebelum = p.childProcessModifier();
    p.setChildProcessModifier([sebelum] {
        if (sebelum)
            sebelum();
        batasi();
    });
    return true;
}

int gagalTanpaUtas(const QString& apa)
{
    std::fprintf(stderr, "%s\n", qPrintable(apa));
    return 1;
}

std::optional<QString> ulangiTanpaUtas()
{
    QProcess p;
    if (!tanpaUtas(p))
        return std::nullopt;
    ProcessGuard jaga(p);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kTandaTanpaUtas), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), {});
    if (!p.waitForFinished(120000)) {
        jaga.end();
        return QStringLiteral("did not end within two minutes: ") + QString::fromLocal8Bit(p.readAllStandardError());
    }
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return QString();
    const QString galat = QString::fromLocal8Bit(p.readAllStandardError());
    return galat.isEmpty() ? QStringLiteral("ended with %1").arg(p.exitCode()) : galat;
}

bool utasBisaDibuat()
{
    try {
        std::thread([] {}).join();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

} // namespace kliniva::testing
