#pragma once
// A process that cannot make a thread, as under a process limit its user has reached
// (RLIMIT_NPROC): creating a thread fails with EAGAIN; starting a program still works.

#include <QProcess>

namespace kliniva::testing {

// Makes the process `p` starts (after this call) one that cannot make a thread. The limit
// does not hold root, so for root the same refusal comes from a system-call filter. False
// where this system has no such filter for root; the process is then started as usual.
bool tanpaUtas(QProcess& p);

// Whether this process can make a thread.
bool utasBisaDibuat();

} // namespace kliniva::testing
