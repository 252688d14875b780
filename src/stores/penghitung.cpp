#include "stores/penghitung.h"

#include "core/connection.h"
#include "core/database.h"
#include "core/hitungan.h"
#include "platform/jalankandiam.h"

#include <QScopeGuard>

namespace kliniva::stores::penghitung {

namespace {

QString tabel(Harian jenis)
{
    return jenis == Harian::Faktur ? QStringLiteral("FAKTURTRANSAKSI") : QStringLiteral("REGISTRASIPASIENurut");
}

} // namespace

qint64 ambilHarian(Harian jenis, const QDate& hari, std::optional<std::chrono::seconds> tunggu)
{
    const QString t = tabel(jenis);
    core::Database& db = core::Koneksi();
    core::Transaction trx(db);
    // The draw's own wait for the row: the connection's wait is put back after it, also
    // when the draw fails. That putting back is not told (it runs while the draw's own
    // failure may be on its way, where nothing may throw): setting a session's variable
    // fails only when the connection is lost, and the session with its shorter wait goes
    // with it; the next statement connects anew, with the server's own wait, and inside a
    // caller's transaction it fails and is told. Were the connection kept, its later
    // statements would only give up a lock wait sooner, each told as busy. The draw's
    // outcome is settled by then either way.
    QVariant tungguSemula;
    if (tunggu && db.backend() == core::Backend::MariaDB) {
        tungguSemula = db.scalar(QStringLiteral("SELECT @@SESSION.innodb_lock_wait_timeout"));
        const qint64 detik = qMax<qint64>(0, qMin<qint64>(tunggu->count(), tungguSemula.toLongLong()));
        if (detik < tungguSemula.toLongLong())
            db.execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1").arg(detik));
        else
            tungguSemula = QVariant();
    }
    const auto pulihkan = qScopeGuard([&] {
        if (tungguSemula.isValid())
            platform::jalankanDiam("penghitung.ambilHarian", [&] {
                db.execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1").arg(tungguSemula.toLongLong()));
            });
    });
    QString sql = QStringLiteral("SELECT Nilai FROM %1 WHERE TANGGAL = ?").arg(t);
    if (db.backend() == core::Backend::MariaDB)
        sql += QStringLiteral(" FOR UPDATE");
    const core::Rows rows = db.query(sql, {QVariant(hari)});
    qint64 n = 1;
    if (rows.empty()) {
        db.execute(QStringLiteral("INSERT INTO %1 (TANGGAL, Nilai) VALUES (?, ?)").arg(t),
                   {QVariant(hari), QStringLiteral("1")});
    } else {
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
