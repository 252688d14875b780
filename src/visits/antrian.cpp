#include "visits/antrian.h"

#include "core/connection.h"
#include "core/database.h"
#include "core/globals.h"
#include "platform/jalankandiam.h"
#include "visits/nomor.h"

namespace kliniva::visits {

namespace {

const QString kBelum = QStringLiteral("belum");

// The first row that matches `syarat` (earliest WAKTU first), as a condition on the
// row itself: the engines differ in how one row of a table without key is named.
QString satuBaris(const QString& syarat)
{
    if (core::Koneksi().backend() == core::Backend::MariaDB)
        return QString(); // the statement itself carries ORDER BY ... LIMIT 1
    return QStringLiteral("rowid = (SELECT rowid FROM REGISTRASIPASIEN WHERE %1 ORDER BY WAKTU LIMIT 1)").arg(syarat);
}

} // namespace

// ---- numbers ------------------------------------------------------------------------

QString ambilNomorAntrian(const QDate& hari)
{
    try {
        return ambilNomor(core::Koneksi(), JenisNomor::Antrian, hari);
    } catch (...) {
        platform::catatGagal("ambilNomorAntrian", platform::alasanGagal());
        return formatNomor(awalanNomor(JenisNomor::Antrian), hari, 1);
    }
}

// ---- queue rows ---------------------------------------------------------------------

QVector<BarisAntrian> bacaAntrian(const QDate& hari, const QString& status)
{
    QVector<BarisAntrian> hasil;
    try {
        core::TeksSQL = QStringLiteral(
            "SELECT NomorRegistrasi, NomorRekamMedis, Nama, Alamat FROM REGISTRASIPASIEN "
            "WHERE TANGGAL = ? AND StatusPanggil = ? ORDER BY WAKTU");
        const core::Rows r = core::Koneksi().query(core::TeksSQL, {hari, status});
        hasil.reserve(r.size());
        for (int i = 0; i < r.size(); ++i)
            hasil.append({r.text(i, QStringLiteral("NomorRegistrasi")), r.text(i, QStringLiteral("NomorRekamMedis")),
                          r.text(i, QStringLiteral("Nama")), r.text(i, QStringLiteral("Alamat"))});
    } catch (...) {
        platform::catatGagal("bacaAntrian", platform::alasanGagal());
        hasil.clear();
    }
    return hasil;
}

void simpanAntrian(const QDate& hari, const QDateTime& waktu, const QString& nomorRegistrasi,
                   const QString& nomorRekamMedis, const QString& nama, const QString& alamat)
{
    core::Koneksi().execute(
        QStringLiteral("INSERT INTO REGISTRASIPASIEN (TANGGAL, WAKTU, NomorRegistrasi, NomorRekamMedis, Nama, Alamat, "
                       "StatusPanggil) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {hari, waktu, nomorRegistrasi, nomorRekamMedis, nama.left(core::kTextLimit), alamat.left(core::kTextLimit),
         kBelum});
}

bool panggilAntrian(const QDate& hari, const QString& nomorRegistrasi, BarisAntrian* dipanggil)
{
    core::Database& db = core::Koneksi();
    core::Transaction tx(db);
    const QString syarat = QStringLiteral("NomorRegistrasi = ? AND TANGGAL = ? AND StatusPanggil = ?");
    const QVariantList nilai{nomorRegistrasi, hari, kBelum};
    core::TeksSQL = QStringLiteral(
                        "SELECT NomorRegistrasi, NomorRekamMedis, Nama, Alamat FROM REGISTRASIPASIEN WHERE %1 "
                        "ORDER BY WAKTU")
                        .arg(syarat);
    const core::Rows r = db.query(core::TeksSQL, nilai);
    if (r.empty())
        return false;
    const QString baris = satuBaris(syarat);
    QString sql = QStringLiteral("UPDATE REGISTRASIPASIEN SET StatusPanggil = 'sudah' WHERE ");
    QVariantList params;
    if (baris.isEmpty()) {
        sql += syarat + QStringLiteral(" ORDER BY WAKTU LIMIT 1");
        params = nilai;
    } else {
        sql += baris;
        params = nilai;
    }
    if (db.execute(sql, params) < 1)
        return false;
    tx.commit();
    if (dipanggil)
        *dipanggil = {r.text(0, QStringLiteral("NomorRegistrasi")), r.text(0, QStringLiteral("NomorRekamMedis")),
                      r.text(0, QStringLiteral("Nama")), r.text(0, QStringLiteral("Alamat"))};
    return true;
}

bool hapusAntrian(const QString& nomorRegistrasi)
{
    core::Database& db = core::Koneksi();
    QString sql;
    if (db.backend() == core::Backend::MariaDB)
        sql = QStringLiteral("DELETE FROM REGISTRASIPASIEN WHERE NomorRegistrasi = ? LIMIT 1");
    else
        sql = QStringLiteral("DELETE FROM REGISTRASIPASIEN WHERE rowid = "
                             "(SELECT rowid FROM REGISTRASIPASIEN WHERE NomorRegistrasi = ? LIMIT 1)");
    core::TeksSQL = sql;
    return db.execute(sql, {nomorRegistrasi}) > 0;
}

QStringList selAntrian(const BarisAntrian& b)
{
    const QString reg = b.nomorRegistrasi.trimmed();
    return {reg.right(3), reg, b.nomorRekamMedis, b.nama, b.alamat};
}

} // namespace kliniva::visits
