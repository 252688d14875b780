#include "stores/kunjungan.h"

#include "core/connection.h"
#include "stores/daftar.h"

namespace kliniva::stores::kunjungan {

namespace {

const QString kRiwayat = QStringLiteral(
    "SELECT Faktur, Tanggal, PasienKode, PasienNama, PemeriksaanFisikNama, PemeriksaanFisikBiaya, "
    "DiagnosisNama, DiagNosisBiaya, TindakanNama, TindakanBiaya, LayananTambahanNama, LayananTambahanBiaya, "
    "TotalBiaya FROM TRANSAKSILAYANAN");

const char* const kKolomCari[] = {"Faktur", "PasienKode", "PasienNama", "PemeriksaanFisikNama",
                                  "DiagnosisNama", "TindakanNama", "LayananTambahanNama", "Keterangan"};

// The operator of a visit: the operator of its cash-book income row (same number).
// Joined once per read rather than looked up per visit, as the cash book has no index.
const QString kOperatorKunjungan = QStringLiteral(
    "LEFT JOIN (SELECT Faktur, MIN(Operator) AS Operator FROM Kas GROUP BY Faktur) k ON k.Faktur = t.Faktur");

} // namespace

void riwayat(const PerBaris& perBaris)
{
    core::Koneksi().forEach(kRiwayat + QStringLiteral(" ORDER BY Tanggal DESC"), {}, perBaris);
}

void cariRiwayat(const QString& kata, const PerBaris& perBaris)
{
    // The keyword is searched as typed, with its wildcard characters taken literally.
    QStringList bagian;
    for (const char* c : kKolomCari)
        bagian.append(QStringLiteral("IFNULL(%1, '')").arg(QLatin1String(c)));
    core::Database& db = core::Koneksi();
    const QString gabung = db.backend() == core::Backend::MariaDB
                               ? QStringLiteral("CONCAT(%1)").arg(bagian.join(QStringLiteral(", ")))
                               : bagian.join(QStringLiteral(" || "));
    db.forEach(kRiwayat + QStringLiteral(" WHERE (%1) LIKE ? ESCAPE '!' ORDER BY Tanggal DESC").arg(gabung),
               {polaMemuat(kata)}, perBaris);
}

void laporan(const QDate& mulai, const QDate& sampai, const QString& operatorKas, const PerBaris& perBaris)
{
    // The whole end day belongs to the range: visits before the next day's midnight.
    QString sql = QStringLiteral(
                      "SELECT t.Faktur, t.Tanggal, t.PasienKode, t.PasienNama, t.PemeriksaanFisikBiaya, "
                      "t.DiagNosisBiaya, t.TindakanBiaya, t.LayananTambahanBiaya, t.TotalBiaya, k.Operator "
                      "FROM TRANSAKSILAYANAN t %1 WHERE t.Tanggal >= ? AND t.Tanggal < ?")
                      .arg(kOperatorKunjungan);
    QVariantList params{mulai, sampai.addDays(1)};
    const QString op = operatorKas.trimmed();
    if (op.compare(QStringLiteral("semua"), Qt::CaseInsensitive) != 0) {
        sql += QStringLiteral(" AND LOWER(k.Operator) = LOWER(?)");
        params.append(op);
    }
    core::Koneksi().forEach(sql, params, perBaris);
}

std::optional<std::array<QVariant, 4>> foto(const QVariant& faktur)
{
    const core::Rows r = core::Koneksi().query(
        QStringLiteral("SELECT Foto1, Foto2, Foto3, Foto4 FROM TRANSAKSILAYANAN WHERE Faktur = ?"), {faktur});
    if (r.empty())
        return std::nullopt;
    return std::array<QVariant, 4>{r.value(0, 0), r.value(0, 1), r.value(0, 2), r.value(0, 3)};
}

qint64 hitungUntukPasien(const QString& pasienKode)
{
    return core::Koneksi()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM TRANSAKSILAYANAN WHERE PasienKode = ?"), {pasienKode})
        .toLongLong();
}

void tambah(const Baris& b)
{
    core::Koneksi().execute(
        QStringLiteral(
            "INSERT INTO TRANSAKSILAYANAN (Faktur, Tanggal, PasienKode, PasienNama, AnamnesaNama, AnamnesaBiaya, "
            "PemeriksaanFisikNama, PemeriksaanFisikKode, PemeriksaanFisikBiaya, DiagNosisKode, DiagnosisNama, "
            "DiagNosisBiaya, TindakanKode, TindakanNama, TindakanBiaya, LayananTambahanKode, LayananTambahanNama, "
            "LayananTambahanBiaya, Catatan, TotalBiaya, Foto1, Foto2, Foto3, Foto4) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {b.faktur,
         b.tanggal,
         b.pasienKode,
         b.pasienNama,
         b.anamnesaNama,
         b.anamnesaBiaya,
         b.pemeriksaanFisikNama,
         b.pemeriksaanFisikKode,
         b.pemeriksaanFisikBiaya,
         b.diagnosisKode,
         b.diagnosisNama,
         b.diagnosisBiaya,
         b.tindakanKode,
         b.tindakanNama,
         b.tindakanBiaya,
         b.layananTambahanKode,
         b.layananTambahanNama,
         b.layananTambahanBiaya,
         b.catatan,
         b.totalBiaya,
         b.foto[0],
         b.foto[1],
         b.foto[2],
         b.foto[3]});
}

} // namespace kliniva::stores::kunjungan
