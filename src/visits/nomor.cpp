#include "visits/nomor.h"

#include "core/connection.h"

namespace kliniva::visits {

namespace {

using std::chrono::seconds;
using std::chrono::steady_clock;

// What is left of the wait until `batas`, to the nearest second.
seconds sisaTunggu(BatasTunggu batas)
{
    return std::chrono::round<seconds>(batas - steady_clock::now());
}

} // namespace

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

BatasTunggu batasTungguBaru()
{
    return steady_clock::now() + kTungguNomor;
}

seconds tungguUndian(BatasTunggu batas)
{
    return std::max(sisaTunggu(batas), seconds(1));
}

QString ambilNomor(JenisNomor jenis, const QDate& hari, BatasTunggu batas)
{
    core::Database& db = core::Koneksi();
    try {
        return formatNomor(awalanNomor(jenis), hari, stores::penghitung::ambilHarian(jenis, hari, tungguUndian(batas)));
    } catch (const core::DatabaseError& e) {
        lemparBilaBentrok(e);
        // The file's transaction holds its lock from the start and never waits here.
        if (e.kind() != core::DatabaseError::Busy || db.backend() != core::Backend::MariaDB)
            throw;
        // The wait ran out while another desk held the day's row.
        throw NomorTerkunci(jenis, e.detail());
    }
}

void lemparBilaBentrok(const core::DatabaseError& e)
{
    // The file's transaction holds the whole file from its start: two draws never overlap.
    if (core::Koneksi().backend() != core::Backend::MariaDB)
        return;
    if (e.deadlock() || e.isDuplicateKey())
        // Told, when no draw anew is left, as the busy counter it is.
        throw BentrokNomor(core::DatabaseError::Busy, e.detail(), QString(), e.deadlock());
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
    for (int coba = 1;; ++coba) {
        try {
            transaksi();
            return;
        } catch (const BentrokNomor&) {
            if (coba >= kCobaNomor || sisaTunggu(batas) < seconds(1))
                throw;
        }
    }
}

} // namespace kliniva::visits
