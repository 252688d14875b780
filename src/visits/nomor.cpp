#include "visits/nomor.h"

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
    return formatNomor(awalanNomor(jenis), hari, stores::penghitung::ambilHarian(jenis, hari));
}

} // namespace kliniva::visits
