/*
 * Keeps the day's registration queue in REGISTRASIPASIEN, a table with no key. tambah adds rows;
 * bacaHari lists a day's rows of one call status by WAKTU. panggil marks a row called and
 * hapusSatu removes one. perintahHari builds the list query apart from bacaHari, so callers can
 * run the same SQL. Because equal rows can exist, each change touches one row, picked by LIMIT on
 * MariaDB and through rowid otherwise.
 */
#include "stores/antrian.h"

#include "core/connection.h"
#include "core/database.h"

namespace kliniva::stores::antrian {

namespace {

// Every reader selects these four columns, which ringkas reads back by name.
const QString kPilih =
    QStringLiteral("SELECT NomorRegistrasi, NomorRekamMedis, Nama, Alamat FROM REGISTRASIPASIEN WHERE ");

Ringkas ringkas(const core::Rows& r, int i)
{
    return {r.text(i, QStringLiteral("NomorRegistrasi")), r.text(i, QStringLiteral("NomorRekamMedis")),
            r.text(i, QStringLiteral("Nama")), r.text(i, QStringLiteral("Alamat"))};
}

} // namespace

Perintah perintahHari(const QDate& hari, const QString& status)
{
    // The status is compared exactly; panggil looks for "belum" and writes "sudah".
    return {kPilih + QStringLiteral("TANGGAL = ? AND StatusPanggil = ? ORDER BY WAKTU"), {hari, status}};
}

QVector<Ringkas> bacaHari(const QDate& hari, const QString& status)
{
    const Perintah q = perintahHari(hari, status);
    const core::Rows r = core::Koneksi().query(q.sql, q.params);
    QVector<Ringkas> hasil;
    hasil.reserve(r.size());
    for (int i = 0; i < r.size(); ++i)
        hasil.append(ringkas(r, i));
    return hasil;
}

void tambah(const Baris& b)
{
    core::Koneksi().execute(
        QStringLiteral("INSERT INTO REGISTRASIPASIEN (TANGGAL, WAKTU, NomorRegistrasi, NomorRekamMedis, Nama, Alamat, "
                       "StatusPanggil) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {b.tanggal, b.waktu, b.nomorRegistrasi, b.nomorRekamMedis, b.nama, b.alamat, b.statusPanggil});
}

std::optional<Ringkas> panggil(const QDate& hari, const QString& nomorRegistrasi)
{
    core::Database& db = core::Koneksi();
    // The select and the update share one transaction; commit is reached only after the update
    // changed a row, and each early return leaves without it.
    core::Transaction tx(db);
    const QString syarat = QStringLiteral("NomorRegistrasi = ? AND TANGGAL = ? AND StatusPanggil = ?");
    // The same three values bind both the select and the update, since both use syarat.
    const QVariantList nilai{nomorRegistrasi, hari, QStringLiteral("belum")};
    const core::Rows r = db.query(kPilih + syarat + QStringLiteral(" ORDER BY WAKTU"), nilai);
    // No uncalled row with that number on that day, so nothing is called.
    if (r.empty())
        return std::nullopt;
    // Only the earliest of equal rows: the engines differ in how one row of a table
    // without key is named.
    const QString sql = db.backend() == core::Backend::MariaDB
        ? QStringLiteral("UPDATE REGISTRASIPASIEN SET StatusPanggil = 'sudah' WHERE %1 ORDER BY WAKTU LIMIT 1")
              .arg(syarat)
        : QStringLiteral("UPDATE REGISTRASIPASIEN SET StatusPanggil = 'sudah' WHERE rowid = "
                         "(SELECT rowid FROM REGISTRASIPASIEN WHERE %1 ORDER BY WAKTU LIMIT 1)")
              .arg(syarat);
    // An update that changed no row reports nothing as called.
    if (db.execute(sql, nilai) < 1)
        return std::nullopt;
    tx.commit();
    // Row 0 of the select is the earliest by WAKTU, the same ordering the update used to pick its
    // one row.
    return ringkas(r, 0);
}

qint64 hapusSatu(const QString& nomorRegistrasi)
{
    core::Database& db = core::Koneksi();
    // Removes a single row even when the number is queued several times, with no day or status
    // condition, so it is whichever matching row the engine finds first.
    const QString sql = db.backend() == core::Backend::MariaDB
        ? QStringLiteral("DELETE FROM REGISTRASIPASIEN WHERE NomorRegistrasi = ? LIMIT 1")
        : QStringLiteral("DELETE FROM REGISTRASIPASIEN WHERE rowid = "
                         "(SELECT rowid FROM REGISTRASIPASIEN WHERE NomorRegistrasi = ? LIMIT 1)");
    // The engine's count of removed rows: 0 when the number is not queued, otherwise at most 1.
    return db.execute(sql, {nomorRegistrasi});
}

} // namespace kliniva::stores::antrian
