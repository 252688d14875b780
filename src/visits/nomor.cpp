#include "visits/nomor.h"

#include "core/connection.h"

namespace kliniva::visits {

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

QString ambilNomor(JenisNomor jenis, const QDate& hari)
{
    core::Database& db = core::Koneksi();
    auto ambil = [&] {
        try {
            return formatNomor(awalanNomor(jenis), hari, stores::penghitung::ambilHarian(jenis, hari));
        } catch (const core::DatabaseError& e) {
            // On the server, two desks that draw the first number of a day each hold the
            // gap of the missing row and wait for the other's: the server undoes one of the
            // two. The file's transaction holds its lock from the start and meets none.
            if (e.kind() == core::DatabaseError::Busy && db.backend() == core::Backend::MariaDB)
                throw BentrokNomor(e.kind(), e.detail(), e.summary());
            throw;
        }
    };
    if (db.inTransaction())
        return ambil();
    QString nomor;
    ulangiBilaBentrok([&] { nomor = ambil(); });
    return nomor;
}

void ulangiBilaBentrok(const std::function<void()>& transaksi)
{
    for (int coba = 1;; ++coba) {
        try {
            transaksi();
            return;
        } catch (const BentrokNomor&) {
            if (coba >= kCobaNomor)
                throw;
        }
    }
}

} // namespace kliniva::visits
