// seed_backoffice: builds the back office's database of the benchmarks on a MariaDB server.
//   seed_backoffice [database]
// The server comes from KLINIVA_BENCH_MARIADB_* (else the tests' KLINIVA_TEST_MARIADB_*, as
// scripts/mariadb-test-server.sh writes them). Without a name the kept database
// "kliniva_bench_backoffice" is made (or found); with one, that database is made anew.

#include "backoffice.h"

#include "core/database.h"

#include <QCoreApplication>
#include <cstdio>

using namespace kliniva;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() > 2) {
        std::fprintf(stderr, "usage: seed_backoffice [database]\n");
        return 2;
    }
    const std::optional<core::ServerLogin> server = bench::serverBench();
    if (!server) {
        std::fprintf(stderr, "no server: set KLINIVA_BENCH_MARIADB_HOST (or KLINIVA_TEST_MARIADB_HOST)\n");
        return 2;
    }
    try {
        double detik = 0;
        if (args.size() == 2) {
            core::MariaDbDatabase admin;
            admin.open(*server);
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(args.at(1)));
        }
        const QString nama = bench::databaseBackOffice(*server, args.value(1), &detik, true);
        core::ServerLogin l = *server;
        l.database = nama;
        core::MariaDbDatabase db;
        db.open(l);
        for (const char* tabel : {"MASTERBARANG", "MASTERANGGOTA", "DATASEWA", "PENDAPATANDENDA"})
            std::printf("%-16s %9lld rows\n", tabel,
                        db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabel))).toLongLong());
        if (detik > 0)
            std::printf("%s seeded in %.1f s\n", qPrintable(nama), detik);
        else
            std::printf("%s: kept database, made earlier\n", qPrintable(nama));
    } catch (const core::DatabaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
