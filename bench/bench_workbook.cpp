// Refusals of hostile workbooks: the time each takes and the memory the reading process
// grows by, next to an ordinary workbook of 300,000 cells. Each workbook is read as the
// program reads it (every sheet's cells handed on, none kept) in a process of its own
// (forked), so its peak memory is its own. The compressed bombs unpack to 1.5 GB. Goals:
// every refusal under 1 second and under 64 MB of growth.

#include "platform/workbook.h"
#include "platform/workbookreader.h"
#include "support/workbookfixtures.h"
#include "support/xlsfixtures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kliniva;

namespace {

// A refusal counts as good only if it is within both limits.
constexpr double kGoalMs = 1000;
constexpr double kGoalMb = 64;

// Resident memory of this process now, in kilobytes.
long residentKb()
{
    // Reads the VmRSS line of /proc/self/status and returns 0 if the file cannot be opened or has
    // no such line. For "VmRSS:    12345 kB", mid(6) and trimmed give "12345 kB", and the first
    // word parses to 12345.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Its defaults (not ok, zero time, zero growth) are returned whenever no result arrives from the
// child.
struct Outcome {
    bool ok = false;
    double ms = 0;
    double growthMb = 0;
};

// Forks a child that reads the workbook and sends its start memory, time and result back through a
// pipe. The parent waits with wait4 for the child's peak resident size, then reports growth as
// peak minus start; for example, 53,248 KB minus 20,480 KB gives 32 MB.
Outcome readApart(const QString& path)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t pid = fork();
    // The start memory is read in the child after the fork, so the copy of the parent's memory is
    // part of the baseline.
    if (pid == 0) {
        close(fds[0]);
        struct {
            long startKb;
            qint64 ns;
            int ok;
        } r{residentKb(), 0, 0};
        // The sink accepts every sheet and drops each cell, so nothing read is kept.
        struct Nothing final : platform::WorkbookSink {
            bool sheet(const QString&) override { return true; }
            void cell(int, int, const QVariant&) override {}
        } nothing;
        QElapsedTimer t;
        t.start();
        const bool ok = platform::readWorkbook(path, nothing);
        r.ns = t.nsecsElapsed();
        r.ok = ok ? 1 : 0;
        (void)!write(fds[1], &r, sizeof r);
        // _exit ends the child without running exit handlers over the state it copied from the
        // parent.
        _exit(0);
    }
    close(fds[1]);
    struct {
        long startKb;
        qint64 ns;
        int ok;
    } r{};
    // got is true only if a full record arrived; a child that dies before writing leaves it false,
    // and the result is then the default Outcome.
    const bool got = read(fds[0], &r, sizeof r) == ssize_t(sizeof r);
    close(fds[0]);
    rusage ru{};
    int status = 0;
    wait4(pid, &status, 0, &ru);
    if (!got)
        return {};
    return {r.ok != 0, double(r.ns) / 1e6, double(ru.ru_maxrss - r.startKb) / 1024.0};
}

void line(const QString& what, const QString& path, const Outcome& o, bool refusalExpected)
{
    // A hostile file must be refused within both goals, while an ordinary file only needs to be
    // read.
    const bool good = refusalExpected ? (!o.ok && o.ms <= kGoalMs && o.growthMb <= kGoalMb) : o.ok;
    std::printf("%-52s %9.1f KB %s in %8.1f ms, +%6.1f MB  %s\n", qPrintable(what), double(QFileInfo(path).size()) / 1024,
                o.ok ? "read   " : "refused", o.ms, o.growthMb, good ? "ok" : "NOT OK");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    std::printf("making the workbooks (the bombs take a few seconds)...\n");
    // 1536LL << 20 is 1,610,612,736 bytes, the 1.5 GB the bombs unpack to.
    const QList<testing::HostileWorkbook> hostile = testing::makeHostileWorkbooks(dir.path(), 1536LL << 20);

    const QString ordinary = dir.filePath(QStringLiteral("biasa.xlsx"));
    {
        platform::WorkbookWriter w;
        w.create(ordinary, QStringLiteral("Pasien"));
        // 20,000 rows by 15 columns makes 300,000 cells. Columns 0, 3, 6, 9 and 12 hold numbers
        // (for example, r = 2, c = 3 gives 33), and the rest hold text.
        for (int r = 0; r < 20000; ++r)
            for (int c = 0; c < 15; ++c)
                c % 3 ? w.writeText(r, c, QStringLiteral("teks %1-%2").arg(r).arg(c)) : w.writeNumber(r, c, r * 15 + c);
        w.close();
    }
    line(QStringLiteral("an ordinary workbook of 300,000 cells"), ordinary, readApart(ordinary), false);
    for (const testing::HostileWorkbook& h : hostile)
        line(h.what, h.path, readApart(h.path), true);

    const QString data = QStringLiteral(KLINIVA_TEST_DATA_DIR "/import/");
    // The empty-text cell and the large-dimension files are expected to be read, while the files
    // derived from pasien-rumus.xls are expected to be refused.
    line(QStringLiteral(".xls: a text cell holding an empty text"), data + QStringLiteral("teks-kosong.xls"),
         readApart(data + QStringLiteral("teks-kosong.xls")), false);
    for (const testing::HostileWorkbook& h :
         testing::makeHostileXlsFiles(dir.path(), data + QStringLiteral("pasien-rumus.xls")))
        line(QStringLiteral(".xls: ") + h.what, h.path, readApart(h.path), true);
    line(QStringLiteral(".xls: three sheets declaring 65,536 x 256 cells"), data + QStringLiteral("dimensi-besar.xls"),
         readApart(data + QStringLiteral("dimensi-besar.xls")), false);
    line(QStringLiteral(".xls: the same in the mini stream"), data + QStringLiteral("dimensi-besar-kecil.xls"),
         readApart(data + QStringLiteral("dimensi-besar-kecil.xls")), false);
    return 0;
}
