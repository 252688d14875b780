#pragma once
// Shared set-up of the benchmarks.

#include "core/connection.h"
#include "core/schema.h"
#include "core/sqlcipherdatabase.h"
#include "platform/services.h"

#include <QElapsedTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace kliniva::bench {

// The process as the program runs it, before the application object: the offscreen
// platform unless another is named, the time zone read once.
inline void siapkanProses()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::zonaWaktuSekali();
}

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

// The median time of `kali` runs of `langkah`, in milliseconds.
template <typename F>
double median(F&& langkah, int kali = 5)
{
    std::vector<double> ms;
    QElapsedTimer t;
    for (int i = 0; i < kali; ++i) {
        t.restart();
        langkah();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

} // namespace kliniva::bench
