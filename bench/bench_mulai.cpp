// Start to first window: the program started as a new process until its first window
// (the sign-in) is painted, against a bare Qt main window (jendela_kosong) in the same run.
// The ratio is printed for comparison between builds; it has no goal (a start of about 100 ms
// is not told apart from a bare window's by an operator).
//
// Beside them it starts the sign-in's window alone (jendela_masuk: its widgets and fonts, no
// program), which tells what the first window itself costs over the bare one, and prints the
// page faults of each start and what a first touch of a memory page costs on this machine:
// on a virtual machine a page fault can cost tens of microseconds, and most of a start is
// first touches (of libraries, fonts and the memory the window needs).
//
//   bench_mulai [10k|100k|1m]     the clinic database the program opens (default 10k)
//
// Under a display server, run with QT_QPA_PLATFORM=xcb to measure real windows, inside a
// D-Bus session as a desktop has one (e.g. `dbus-run-session -- bench_mulai`): without a
// session bus, the program's first label makes Qt's accessibility look for one (about 20 ms
// here), which a desktop never pays and the bare window never asks for.

#include "klinik.h"

#include "app/mulai.h"
#include "core/connection.h"
#include "core/globals.h"
#include "core/sqlcipherdatabase.h"
#include "platform/doubles.h"
#include "platform/services.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <sys/mman.h>
#include <sys/resource.h>

using namespace kliniva;

namespace {

QElapsedTimer g_sejakMain;

// Ends the process once a window of the program has been painted; the line it prints
// tells how long that took from main() on.
class PenungguGambar final : public QObject {
protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && obj->isWidgetType() && static_cast<QWidget*>(obj)->isWindow()) {
            QTimer::singleShot(0, [] {
                std::printf("siap %.1f\n", g_sejakMain.nsecsElapsed() / 1e6);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }
};

// The program's folder: where database.ini is.
class FolderProgram final : public platform::ProgramFolder {
public:
    explicit FolderProgram(const QString& path)
        : path_(path)
    {
    }
    QString path() const override { return path_; }

private:
    QString path_;
};

// The program's start in this process, as main() does it, with the database.ini in
// `folderProgram`.
int jalankanProgram(int argc, char** argv, const QString& folderProgram)
{
    platform::zonaWaktuSekali();
    if (!app::mulaiLebihAwal(folderProgram))
        return app::tanpaUtas();
    QApplication app(argc, argv);
    FolderProgram folder(folderProgram);
    platform::setProgramFolder(&folder);
    PenungguGambar penunggu;
    app.installEventFilter(&penunggu);
    app::mulaiProgram();
    return app.exec();
}

// Page faults of the children ended so far.
long faultAnak()
{
    rusage r{};
    getrusage(RUSAGE_CHILDREN, &r);
    return r.ru_minflt + r.ru_majflt;
}

// Milliseconds from starting `program` until it prints its line; `sejakMain` receives
// the part after its main() began, when the line tells it, and `fault` the process's page
// faults.
double waktuMulai(const QString& program, const QStringList& argumen, double* sejakMain = nullptr,
                  double* fault = nullptr)
{
    const long faultSebelum = faultAnak();
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(program, argumen);
    if (!p.waitForReadyRead(60000))
        return -1;
    const double ms = t.nsecsElapsed() / 1e6;
    p.waitForFinished(10000);
    if (sejakMain)
        *sejakMain = QString::fromLatin1(p.readAllStandardOutput()).section(QLatin1Char(' '), 1).toDouble();
    if (fault)
        *fault = double(faultAnak() - faultSebelum);
    return ms;
}

// Microseconds per page for a first touch of fresh memory, one page at a time and (in
// `sekaligus`) for the same number of pages mapped in one call.
double biayaHalaman(double* sekaligus)
{
    constexpr std::size_t kHalaman = 1000;
    const std::size_t ukuran = kHalaman * 4096;
    void* a = mmap(nullptr, ukuran, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (a == MAP_FAILED)
        return -1;
    QElapsedTimer t;
    t.start();
    for (std::size_t i = 0; i < ukuran; i += 4096)
        static_cast<volatile char*>(a)[i] = 1;
    const double satu = t.nsecsElapsed() / 1e3 / kHalaman;
    munmap(a, ukuran);
    t.restart();
    void* b = mmap(nullptr, ukuran, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    *sekaligus = t.nsecsElapsed() / 1e3 / kHalaman;
    if (b != MAP_FAILED)
        munmap(b, ukuran);
    return satu;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    g_sejakMain.start();
    if (argc >= 3 && QByteArray(argv[1]) == "program")
        return jalankanProgram(argc, argv, QString::fromLocal8Bit(argv[2]));

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::UkuranKlinik u = bench::ukuranKlinik(app.arguments().value(1, QStringLiteral("10k")));
    if (u.nama.isEmpty()) {
        std::fprintf(stderr, "usage: bench_mulai [10k|100k|1m]\n");
        return 2;
    }
    QString database;
    {
        platform::testing::ScopedPlatform env;
        database = bench::berkasKlinik(u);
    }
    const QString kosong = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("jendela_kosong"));
    const QString masuk = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("jendela_masuk"));
    const QString diri = QCoreApplication::applicationFilePath();

    // The program's folder with its database.ini, as an installation has it.
    QTemporaryDir folder;
    {
        FolderProgram program(folder.path());
        platform::setProgramFolder(&program);
        core::LokasiDatabase = database;
        core::SimpanLokasiDatabase();
        core::LokasiDatabase.clear();
        platform::setProgramFolder(nullptr);
    }
    constexpr int kPutaran = 9;
    std::vector<double> bare, jendelaMasuk, program, dalam, faultBare, faultMasuk, faultProgram;
    for (int i = 0; i < kPutaran; ++i) {
        double f = 0;
        bare.push_back(waktuMulai(kosong, {}, nullptr, &f));
        faultBare.push_back(f);
        jendelaMasuk.push_back(waktuMulai(masuk, {}, nullptr, &f));
        faultMasuk.push_back(f);
        double m = 0;
        program.push_back(waktuMulai(diri, {QStringLiteral("program"), folder.path()}, &m, &f));
        dalam.push_back(m);
        faultProgram.push_back(f);
    }
    // The file's open alone (its key derivation above all), which the start overlaps with
    // building the application and the sign-in.
    std::vector<double> buka;
    for (int i = 0; i < kPutaran; ++i) {
        QElapsedTimer t;
        t.start();
        core::SqlCipherDatabase db;
        db.open(database, core::configuredPassword());
        buka.push_back(t.nsecsElapsed() / 1e6);
    }
    double sekaligus = 0;
    const double perHalaman = biayaHalaman(&sekaligus);
    const double b = median(bare), w = median(jendelaMasuk), p = median(program);
    std::printf("platform %s, clinic database %s\n", qgetenv("QT_QPA_PLATFORM").constData(), qPrintable(u.nama));
    std::printf("bare Qt main window, start to painted:   %8.1f ms  %6.0f page faults\n", b, median(faultBare));
    std::printf("sign-in window alone, no program:        %8.1f ms  %6.0f page faults  (%.2f of the bare window)\n", w,
                median(faultMasuk), b > 0 ? w / b : 0.0);
    std::printf("program, start to sign-in painted:       %8.1f ms  %6.0f page faults\n", p, median(faultProgram));
    std::printf("  of which from main() on:               %8.1f ms\n", median(dalam));
    std::printf("the database file's open alone:          %8.1f ms\n", median(buka));
    std::printf("a memory page's first touch:             %8.1f us  (%.1f us each when mapped in one call)\n", perHalaman,
                sekaligus);
    std::printf("ratio: %.2f\n", b > 0 ? p / b : 0.0);
    return 0;
}
