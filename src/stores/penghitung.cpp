/*
 * Hands out per-day running numbers and reads or writes the KODEAUTO codes. ambilHarian keeps one
 * row per date in the counter table that Harian selects, reading and raising it inside its own
 * transaction. The KODEAUTO functions each issue single statements and leave any transaction to
 * the caller.
 */
#include "stores/penghitung.h"

#include "core/connection.h"
#include "core/database.h"
#include "core/hitungan.h"
#include "core/tunggukunci.h"

namespace kliniva::stores::penghitung {

namespace {

QString tabel(Harian jenis)
{
    // Every Harian other than Faktur uses the registration counter table.
    return jenis == Harian::Faktur ? QStringLiteral("FAKTURTRANSAKSI") : QStringLiteral("REGISTRASIPASIENurut");
}

} // namespace

qint64 ambilHarian(Harian jenis, const QDate& hari, std::optional<std::chrono::seconds> tunggu)
{
    const QString t = tabel(jenis);
    core::Database& db = core::Koneksi();
    core::Transaction trx(db);
    std::optional<core::TungguKunci> batas;
    if (tunggu)
        batas.emplace(db, *tunggu);
    QString sql = QStringLiteral("SELECT Nilai FROM %1 WHERE TANGGAL = ?").arg(t);
    // On the server, FOR UPDATE holds the date's row until commit, so a second desk's read waits
    // instead of drawing the same number.
    if (db.backend() == core::Backend::MariaDB)
        sql += QStringLiteral(" FOR UPDATE");
    const core::Rows rows = db.query(sql, {QVariant(hari)});
    qint64 n = 1;
    // A day with no row yet starts at 1, stored as text.
    if (rows.empty()) {
        db.execute(QStringLiteral("INSERT INTO %1 (TANGGAL, Nilai) VALUES (?, ?)").arg(t),
                   {QVariant(hari), QStringLiteral("1")});
    } else {
        // For example, a stored "7" gives 8, which is written back as "8".
        n = core::hitunganHarian(rows.text(0, QStringLiteral("Nilai"))) + 1;
        db.execute(QStringLiteral("UPDATE %1 SET Nilai = ? WHERE TANGGAL = ?").arg(t),
                   {QString::number(n), QVariant(hari)});
    }
    trx.commit();
    return n;
}

std::optional<QString> bacaKodeUntukDiubah(const QString& jenis)
{
    core::Database& db = core::Koneksi();
    // Writes the row back unchanged before reading it, so that inside a caller's transaction the
    // row is held for a following ubahKode.
    db.execute(QStringLiteral("UPDATE KODEAUTO SET Nilai = Nilai WHERE Jenis = ?"), {jenis});
    const core::Rows r = db.query(QStringLiteral("SELECT Nilai FROM KODEAUTO WHERE Jenis = ?"), {jenis});
    if (r.empty())
        return std::nullopt;
    return r.text(0, QStringLiteral("Nilai"));
}

void ubahKode(const QString& jenis, const QString& nilai)
{
    core::Koneksi().execute(QStringLiteral("UPDATE KODEAUTO SET Nilai = ? WHERE Jenis = ?"), {nilai, jenis});
}

void tambahKode(const QString& jenis, const QString& nilai)
{
    core::Koneksi().execute(QStringLiteral("INSERT INTO KODEAUTO (Jenis, Nilai) VALUES (?, ?)"), {jenis, nilai});
}

} // namespace kliniva::stores::penghitung
