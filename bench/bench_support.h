#pragma once
// Shared set-up of the benchmarks.

#include "core/connection.h"
#include "core/schema.h"
#include "core/sqlcipher_database.h"

#include <memory>

namespace kliniva::bench {

// A new database file at `path` with the program's tables, keyed with the configured
// password; the connection it returns is open, for seeding rows.
inline std::unique_ptr<core::SqlCipherDatabase> databaseBaru(const QString& path)
{
    core::SqlCipherDatabase::create(path, core::configuredPassword());
    auto db = std::make_unique<core::SqlCipherDatabase>();
    db->open(path, core::configuredPassword());
    core::buatTabelPada(*db);
    core::buatKolomPada(*db);
    return db;
}

} // namespace kliniva::bench
