#include "visits/nomor.h"

#include "core/connection.h"
#include "core/tunggukunci.h"

namespace kliniva::visits {

static_assert(kTungguNomor < core::kTungguKunci, "a draw's wait falls within every statement's wait for a lock");

using std::chrono::seconds;
using std::chrono::steady_clock;

QString awalanNomor(JenisNomor jenis)
{
    return jenis == JenisNomor::Faktur ? QStringLiteral("TRS") : QString();
}

QString formatNomor(const QString& awalan, const QDate& hari, qint64 n)
{
    const QString hitung = (n >= 10000 || n < 0) ? QStringLiteral("(^_^)")
                                                 : QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
    return awalan + hari.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('-') + hitung;
}

NomorTerkunci::NomorTerkunci(JenisNomor jenis, const QString& detail)
    : core::DatabaseError(Busy, detail,
                          jenis == JenisNomor::Faktur
                              ? QStringLiteral("Nomor transaksi hari ini tidak dapat diambil: komputer lain sedang "
                                               "memakai penghitungnya. Coba simpan kembali sebentar lagi.")
                              : QStringLiteral("Nomor antrian hari ini tidak dapat diambil: komputer lain sedang "
                                               "memakai penghitungnya. Coba lagi sebentar lagi."))
{
}

BentrokNomor::BentrokNomor(const core::DatabaseError& e, std::optional<JenisNomor> jenis)
    : core::DatabaseError(Busy, e.detail(), QString(), e.deadlock())
    , jenis_(jenis)
{
}

void BentrokNomor::lemparTerkunci() const
{
    if (jenis_)
        throw NomorTerkunci(*jenis_, detail());
    throw *this;
}

BatasTunggu batasTungguBaru()
{
    return steady_clock::now() + kTungguNomor;
}

seconds tungguUndian(BatasTunggu batas)
{
    return std::max(std::chrono::round<seconds>(batas - steady_clock::now()), seconds(1));
}

QString ambilNomor(JenisNomor jenis, const QDate& hari, BatasTunggu batas)
{
    core::Database& db = core::Koneksi();
    try {
        return formatNomor(awalanNomor(jenis), hari, stores::penghitung::ambilHarian(jenis, hari, tungguUndian(batas)));
    } catch (const core::DatabaseError& e) {
        lemparBilaBentrok(e, jenis);
        // The file's transaction holds its lock from the start and never waits here.
        if (e.kind() != core::DatabaseError::Busy || db.backend() != core::Backend::MariaDB)
            throw;
        // The wait ran out while another desk held the day's row.
        throw NomorTerkunci(jenis, e.detail());
    }
}

void lemparBilaBentrok(const core::DatabaseError& e, std::optional<JenisNomor> jenis)
{
    // The file's transaction holds the whole file from its start: two draws never overlap.
    if (core::Koneksi().backend() != core::Backend::MariaDB)
        return;
    if (e.deadlock() || e.isDuplicateKey())
        throw BentrokNomor(e, jenis);
}

QString ambilNomor(JenisNomor jenis, const QDate& hari)
{
    const BatasTunggu batas = batasTungguBaru();
    if (core::Koneksi().inTransaction())
        return ambilNomor(jenis, hari, batas);
    QString nomor;
    ulangiBilaBentrok(batas, [&] { nomor = ambilNomor(jenis, hari, batas); });
    return nomor;
}

void ulangiBilaBentrok(BatasTunggu batas, const std::function<void()>& transaksi)
{
    // No count of tries: desks that meet at a counter's first row undo one another as long
    // as two of them hold the gap where it goes, each time in a moment. The wait bounds them.
    for (;;) {
        try {
            transaksi();
            return;
        } catch (const BentrokNomor& e) {
            if (steady_clock::now() >= batas)
                e.lemparTerkunci();
        }
    }
}

} // namespace kliniva::visits
