#include "visits/cctransaksi_simpan.h"

#include "core/angka.h"
#include "core/connection.h"
#include "core/globals.h"
#include "platform/jalankandiam.h"
#include "visits/nomor.h"

namespace kliniva::visits {

namespace {

QString angkaKolom(const QString& teks)
{
    return core::teksAngka(core::angkaBiaya(teks));
}

QVariant foto(const QByteArray& b)
{
    return b.isEmpty() ? QVariant() : QVariant(b);
}

} // namespace

QString keteranganKas(const QString& faktur, const QString& pasienKode, const QString& pasienNama)
{
    const QString t = QStringLiteral("Transaksi Layanan:") + faktur + QStringLiteral(" | ") + pasienKode
                      + QStringLiteral(" | ") + pasienNama;
    return t.left(core::kTextLimit);
}

void tulisBarisKas(const BarisKas& baris)
{
    core::Koneksi().execute(
        QStringLiteral("INSERT INTO KAS (Faktur, Tanggal, Pemasukan, Pengeluaran, Keterangan, Operator, "
                       "PEMASUKANPENGELUARAN) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {baris.faktur, QVariant(baris.tanggal), core::teksAngka(baris.pemasukan), QStringLiteral("0"),
         baris.keterangan.left(core::kTextLimit), core::NamaUser, QStringLiteral("Pemasukan")});
}

HasilSimpan simpanKunjungan(const DataKunjungan& d, const QDate& hari)
{
    HasilSimpan hasil;
    core::Database& db = core::Koneksi();
    try {
        core::Transaction trx(db);
        hasil.faktur = ambilNomor(db, JenisNomor::Faktur, hari).trimmed();
        core::TeksSQL = QStringLiteral(
            "INSERT INTO TRANSAKSILAYANAN (Faktur, Tanggal, PasienKode, PasienNama, AnamnesaNama, AnamnesaBiaya, "
            "PemeriksaanFisikNama, PemeriksaanFisikKode, PemeriksaanFisikBiaya, DiagNosisKode, DiagnosisNama, "
            "DiagNosisBiaya, TindakanKode, TindakanNama, TindakanBiaya, LayananTambahanKode, LayananTambahanNama, "
            "LayananTambahanBiaya, Catatan, TotalBiaya, Foto1, Foto2, Foto3, Foto4) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        const QString total = angkaKolom(d.totalBiaya);
        db.execute(core::TeksSQL,
                   {hasil.faktur, QVariant(hari), d.pasienKode, d.pasienNama, d.anamnesa, QStringLiteral("0"),
                    d.fisikNama, d.fisikKode, angkaKolom(d.fisikBiaya), d.diagnosisKode, d.diagnosisNama,
                    angkaKolom(d.diagnosisBiaya), d.tindakanKode, d.tindakanNama, angkaKolom(d.tindakanBiaya),
                    d.layananKode, d.layananNama, angkaKolom(d.layananBiaya), d.catatan, total, foto(d.foto[0]),
                    foto(d.foto[1]), foto(d.foto[2]), foto(d.foto[3])});
        tulisBarisKas({hasil.faktur, hari, core::angkaBiaya(d.totalBiaya),
                       keteranganKas(hasil.faktur, d.pasienKode, d.pasienNama)});
        trx.commit();
        hasil.ok = true;
    } catch (const core::DatabaseError& e) {
        hasil.ok = false;
        hasil.kesalahan = e.isDuplicateKey()
                              ? QStringLiteral("Nomor transaksi %1 sudah dipakai.").arg(hasil.faktur)
                              : e.message();
        // The number of the failed attempt stays used: the next save draws the next one.
        platform::jalankanDiam("simpanKunjungan", [&] { ambilNomor(db, JenisNomor::Faktur, hari); });
    }
    return hasil;
}

} // namespace kliniva::visits
