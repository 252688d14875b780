#include "core/tunggukunci.h"

#include "platform/jalankandiam.h"

#include <QtGlobal>

#include <atomic>

namespace kliniva::core {

namespace {
// The TanpaTunggu scopes alive now.
std::atomic<int> tanpaTungguHidup{0};
} // namespace

QString perintahTungguKunci(qint64 tabelDetik, qint64 barisDetik)
{
    return QStringLiteral("SET SESSION lock_wait_timeout = %1, innodb_lock_wait_timeout = %2").arg(tabelDetik).arg(barisDetik);
}

TungguKunci::TungguKunci(Database& db, std::chrono::seconds tunggu)
    : db_(db)
{
    if (db.backend() != Backend::MariaDB)
        return;
    const Rows r = db.query(QStringLiteral("SELECT @@SESSION.lock_wait_timeout, @@SESSION.innodb_lock_wait_timeout"));
    const qint64 tabel = r.value(0, 0).toLongLong();
    const qint64 baris = r.value(0, 1).toLongLong();
    const qint64 batas = qMax<qint64>(0, tunggu.count());
    if (batas >= tabel && batas >= baris)
        return;
    db.execute(perintahTungguKunci(qMin(batas, tabel), qMin(batas, baris)));
    tabel_ = tabel;
    baris_ = baris;
}

TungguKunci::~TungguKunci()
{
    // Not told (it runs while the step's own failure may be on its way, where nothing may
    // throw): setting a session's variable fails only when the connection is lost, and the
    // session with its shorter waits goes with it; the next statement connects anew, with
    // the connection's own waits, and inside a caller's transaction it fails and is told.
    // The step's outcome is settled by then either way.
    if (tabel_ >= 0)
        platform::jalankanDiam("TungguKunci", [&] { db_.execute(perintahTungguKunci(tabel_, baris_)); });
}

TanpaTunggu::TanpaTunggu()
{
    ++tanpaTungguHidup;
}

TanpaTunggu::~TanpaTunggu()
{
    --tanpaTungguHidup;
}

bool TanpaTunggu::berlaku()
{
    return tanpaTungguHidup.load() > 0;
}

} // namespace kliniva::core
