#pragma once
// The back office's database of the benchmarks: the lending layout's books, members, loans
// and fines, on the server back-end (the only back-end that has those tables), in a database
// of their own beside the program's other tables as the server back-end makes them.
//
// The size is that of a large practice or school library kept ten years: 50,000 books,
// 20,000 members of the six member kinds, 200,000 loans (about 55 a day) and 40,000 fines
// paid (one loan in five came back late).

#include "core/database.h"
#include "core/mariadbdatabase.h"

#include <QString>

#include <optional>

namespace kliniva::bench {

struct UkuranBackOffice {
    int buku = 50000;
    int anggota = 20000;
    int pinjam = 200000;
    int denda = 40000;
};

// The server of the benchmarks: KLINIVA_BENCH_MARIADB_HOST/_PORT/_USER/_PASSWORD, else the
// tests' KLINIVA_TEST_MARIADB_* (scripts/mariadb-test-server.sh writes those); nothing when
// neither names a host.
std::optional<core::ServerLogin> serverBench();

// Fills the lending tables of a database that has the program's empty tables (the loans'
// and fines' further columns are added first), a thousand rows a statement; `cerita` prints
// the time of each table.
void isiBackOffice(core::Database& db, const UkuranBackOffice& u, bool cerita = false);

// The name of the kept back-office database on `server` (`nama`, default
// "kliniva_bench_backoffice"), made and seeded first when missing or made by another
// version of the seed. `detik` receives the seconds spent seeding (0 when kept).
QString databaseBackOffice(const core::ServerLogin& server, const QString& nama = {}, double* detik = nullptr,
                           bool cerita = false);

// Search words that find many and few books of the seeded catalogue.
QString kataBukuBanyak();
QString kataBukuSedikit();

} // namespace kliniva::bench
