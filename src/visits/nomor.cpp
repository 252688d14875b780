#include "visits/nomor.h"

#include "core/angka.h"

namespace kliniva::visits {

QString tabelNomor(JenisNomor jenis)
{
    return jenis == JenisNomor::Faktur ? QStringLiteral("FAKTURTRANSAKSI") : QStringLiteral("REGISTRASIPASIENurut");
}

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

QString ambilNomor(core::Database& db, JenisNomor jenis, const QDate& hari)
{
    const QString tabel = tabelNomor(jenis);
    core::Transaction trx(db);
    // The file back-end's transaction holds the write lock from its start; on a server the
    // day's row is locked as it is read, so two workstations never draw the same count.
    QString sql = QStringLiteral("SELECT Nilai FROM %1 WHERE TANGGAL = ?").arg(tabel);
    if (db.backend() == core::Backend::MariaDB)
        sql += QStringLiteral(" FOR UPDATE");
    const core::Rows rows = db.query(sql, {QVariant(hari)});
    qint64 n = 1;
    if (rows.empty()) {
        db.execute(QStringLiteral("INSERT INTO %1 (TANGGAL, Nilai) VALUES (?, ?)").arg(tabel),
                   {QVariant(hari), QStringLiteral("1")});
    } else {
        // The last count of the day is the number its text begins with (0 when none).
        const double terakhir = core::angkaAwal(rows.text(0, QStringLiteral("Nilai")));
        n = (terakhir > 0 && terakhir < 9e15 ? qint64(terakhir) : 0) + 1;
        db.execute(QStringLiteral("UPDATE %1 SET Nilai = ? WHERE TANGGAL = ?").arg(tabel),
                   {QString::number(n), QVariant(hari)});
    }
    trx.commit();
    return formatNomor(awalanNomor(jenis), hari, n);
}

} // namespace kliniva::visits
