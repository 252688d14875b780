// Start-up timings on an existing, complete database: the first open of the file, the
// schema pass, and the further connection calls that reuse the open connection.
// Goals: start to sign-in form under 300 ms of our own work; schema pass under 20 ms.

#include "bench_support.h"
#include "core/connection.h"
#include "core/globals.h"
#include "core/schema.h"
#include "core/sqlcipherdatabase.h"
#include "platform/doubles.h"
#include "platform/services.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace kliniva;

int main(int argc, char** argv)
{
    bench::siapkanProses();
    QApplication app(argc, argv);
    platform::testing::ScopedPlatform env;
    const QString path = env.folder.file(QStringLiteral("klinik.mdb"));
    bench::databaseBaru(path);
    core::LokasiDatabase = path;
    core::SimpanLokasiDatabase();

    QElapsedTimer t;
    t.start();
    core::BacaLokasiDatabase();
    core::BukaKoneksi();
    const double firstOpen = t.nsecsElapsed() / 1e6;

    t.restart();
    constexpr int kRounds = 50;
    for (int i = 0; i < kRounds; ++i) {
        core::BuatTabel();
        core::BuatKolom();
    }
    const double schema = t.nsecsElapsed() / 1e6 / kRounds;

    t.restart();
    for (int i = 0; i < 1000; ++i)
        core::BukaKoneksi();
    const double reuse = t.nsecsElapsed() / 1e6 / 1000;

    // The start opens the connection five times on its way to the home screen.
    const double start = firstOpen + schema + 4 * reuse;
    std::printf("first open (key derivation + probe): %8.2f ms\n", firstOpen);
    std::printf("schema pass on a complete file:      %8.3f ms  (goal < 20 ms)\n", schema);
    std::printf("reused connection call:              %8.4f ms\n", reuse);
    std::printf("start to sign-in (data work):        %8.2f ms  (goal < 300 ms)\n", start);
    core::TutupKoneksi();
    return 0;
}
