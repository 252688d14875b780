// Start to first window: the program started as a new process until its first window
// (the sign-in) is painted, against a bare Qt main window (jendela_kosong) in the same run.
// Goal: at most 1.3 times the bare window.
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
    app::mulaiLebihAwal(folderProgram);
    QApplication app(argc, argv);
    FolderProgram folder(folderProgram);
    platform::setProgramFolder(&folder);
    PenungguGambar penunggu;
    app.installEventFilter(&penunggu);
    app::mulaiProgram();
    return app.exec();
}

// Milliseconds from starting `program` until it prints its line; `sejakMain` receives
// the part after its main() began, when the line tells it.
double waktuMulai(const QString& program, const QStringList& argumen, double* sejakMain = nullptr)
{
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
    return ms;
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
    std::vector<double> bare, program, dalam;
    for (int i = 0; i < kPutaran; ++i) {
        bare.push_back(waktuMulai(kosong, {}));
        double m = 0;
        program.push_back(waktuMulai(diri, {QStringLiteral("program"), folder.path()}, &m));
        dalam.push_back(m);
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
    const double b = median(bare), p = median(program);
    std::printf("platform %s, clinic database %s\n", qgetenv("QT_QPA_PLATFORM").constData(), qPrintable(u.nama));
    std::printf("bare Qt main window, start to painted:   %8.1f ms\n", b);
    std::printf("program, start to sign-in painted:       %8.1f ms\n", p);
    std::printf("  of which from main() on:               %8.1f ms\n", median(dalam));
    std::printf("the database file's open alone:          %8.1f ms\n", median(buka));
    std::printf("ratio: %.2f (goal at most 1.30)%s\n", b > 0 ? p / b : 0.0, b > 0 && p / b > 1.3 ? "  [over]" : "");
    return 0;
}
