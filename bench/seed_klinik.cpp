// seed_klinik: builds the clinic database of the benchmarks.
//   seed_klinik <10k|100k|1m|klinik> [new file]
// Without a file, the kept file of the step is made (or found) in $KLINIVA_BENCH_DATA
// (default /tmp/kliniva-bench) and its path printed; with one, a new file is made there.

#include "klinik.h"

#include "core/connection.h"
#include "core/sqlcipherdatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

using namespace kliniva;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bench::UkuranKlinik u = bench::ukuranKlinik(args.value(1));
    if (args.size() < 2 || args.size() > 3 || u.nama.isEmpty()) {
        std::fprintf(stderr, "usage: seed_klinik <10k|100k|1m|klinik> [new file]\n");
        return 2;
    }
    QString path;
    QElapsedTimer t;
    t.start();
    try {
        if (args.size() == 3) {
            path = QFileInfo(args.at(2)).absoluteFilePath();
            bench::buatBerkasKlinik(path, u, true);
        } else {
            double detik = 0;
            path = bench::berkasKlinik(u, &detik, true);
            if (detik == 0)
                std::printf("kept file, made earlier\n");
        }
    } catch (const core::DatabaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    core::SqlCipherDatabase db;
    db.open(path, core::configuredPassword());
    for (const char* tabel : {"MASTERPASIEN", "TRANSAKSILAYANAN", "KAS", "MASTERDIAGNOSIS", "REGISTRASIPASIEN"})
        std::printf("%-18s %9lld rows\n", tabel,
                    db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabel))).toLongLong());
    std::printf("%s: %.1f MB, %.1f s\n", qPrintable(path), QFileInfo(path).size() / 1e6, t.nsecsElapsed() / 1e9);
    return 0;
}
