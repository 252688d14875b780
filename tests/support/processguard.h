#pragma once
// Ends what a test started, on every path out of its scope. A failed QVERIFY or QCOMPARE
// returns from the test function at once; a process the test started and left running would
// hold the test program's output open, and ctest would wait on it long after the failure was
// reported. The guard ends the process (SIGKILL) and waits for it, and with it whatever that
// process started in turn: the process runs in a process group of its own. Should the test
// program itself go without running its guards (killed, crashed), the process ends with it.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

#include <sys/types.h>

namespace kliniva::testing {

class ProcessGuard {
public:
    // Guards `process`, started after this: it starts in a process group of its own (a child
    // process modifier set before is kept and runs after that). `process` outlives the guard.
    explicit ProcessGuard(QProcess& process);
    // Guards `child`, a child of fork() in a process group of its own (startChild) that has
    // not been waited for.
    explicit ProcessGuard(pid_t child);
    ~ProcessGuard();
    ProcessGuard(const ProcessGuard&) = delete;
    ProcessGuard& operator=(const ProcessGuard&) = delete;

    // The guarded child of fork(); -1 once it has been reaped.
    pid_t pid() const { return child_; }
    // Waits at most `ms` (negative: as long as it takes) for the child of fork() to end, ends
    // what it left running in its group and reaps it: its wait status; nothing when it had not
    // ended by then (it stays guarded).
    std::optional<int> wait(int ms = -1);
    // Ends the process and its group now and reaps it; nothing when it has ended already.
    void end();

private:
    QProcess* process_ = nullptr;
    pid_t child_ = -1;
};

// Starts `program` with `arguments` in the folder `folder` as a child of fork() in a process
// group of its own; its process id, -1 when none could be made. The child inherits this
// process's limits and open output.
pid_t startChild(const QString& program, const QStringList& arguments, const QString& folder);

} // namespace kliniva::testing
