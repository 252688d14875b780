#include "visits/cctransaksi_simpan.h"

#include "core/angka.h"
#include "core/connection.h"
#include "core/globals.h"
#include "platform/jalankandiam.h"
#include "platform/karakter.h"
#include "stores/kas.h"
#include "stores/kunjungan.h"
#include "stores/namaisian.h"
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
    return platform::awalKarakter(t, core::kTextLimit);
}

void tulisBarisKas(const BarisKas& baris)
{
    stores::kas::tambah({baris.faktur, QVariant(baris.tanggal), core::teksAngka(baris.pemasukan), QStringLiteral("0"),
                         platform::awalKarakter(baris.keterangan, core::kTextLimit), core::NamaUser, QStringLiteral("Pemasukan")});
}

HasilSimpan simpanKunjungan(const DataKunjungan& d, const QDate& hari)
{
    HasilSimpan hasil;
    BatasTunggu batas{};
    bool nomorDiambil = false; // the attempt that failed drew a number
    try {
        stores::kunjungan::Baris k;
        k.tanggal = hari;
        k.pasienKode = d.pasienKode;
        k.pasienNama = d.pasienNama;
        k.anamnesaNama = d.anamnesa;
        k.anamnesaBiaya = QStringLiteral("0");
        k.pemeriksaanFisikKode = d.fisikKode;
        k.pemeriksaanFisikNama = d.fisikNama;
        k.pemeriksaanFisikBiaya = angkaKolom(d.fisikBiaya);
        k.diagnosisKode = d.diagnosisKode;
        k.diagnosisNama = d.diagnosisNama;
        k.diagnosisBiaya = angkaKolom(d.diagnosisBiaya);
        k.tindakanKode = d.tindakanKode;
        k.tindakanNama = d.tindakanNama;
        k.tindakanBiaya = angkaKolom(d.tindakanBiaya);
        k.layananTambahanKode = d.layananKode;
        k.layananTambahanNama = d.layananNama;
        k.layananTambahanBiaya = angkaKolom(d.layananBiaya);
        k.catatan = d.catatan;
        k.totalBiaya = angkaKolom(d.totalBiaya);
        for (size_t i = 0; i < k.foto.size(); ++i)
            k.foto[i] = foto(d.foto[i]);
        // The photographs go first; the day's counter, which every other desk's save and
        // queueing waits for, is locked last and held only for the two rows and the commit.
        const std::unique_ptr<core::PreparedWrite> baris = stores::kunjungan::siapkanTambah(k);
        // The draws' wait starts with the first draw: the photographs, however long they took
        // on a slow link, used none of it.
        batas = batasTungguBaru();
        // Drawn and written anew when the draw met another desk's.
        ulangiBilaBentrok(batas, [&] {
            core::Transaction trx(core::Koneksi());
            nomorDiambil = false;
            hasil.faktur = ambilNomor(JenisNomor::Faktur, hari, batas).trimmed();
            nomorDiambil = true;
            baris->run({hasil.faktur});
            tulisBarisKas({hasil.faktur, hari, core::angkaBiaya(d.totalBiaya),
                           keteranganKas(hasil.faktur, d.pasienKode, d.pasienNama)});
            trx.commit();
        });
        hasil.ok = true;
    } catch (const core::DatabaseError&) {
        hasil.ok = false;
        hasil.gagal = core::alasanGagalTulis("simpanKunjungan");
        // A value its column cannot hold names the form's field.
        hasil.kesalahan = hasil.gagal.duplikat() ? QStringLiteral("Nomor transaksi %1 sudah dipakai.").arg(hasil.faktur)
                                                 : core::alasanTulis(hasil.gagal, stores::namaIsianKunjungan());
        // The number of the failed attempt stays used: the next save draws the next one.
        // One draw, waiting what is left of the save's wait (a second at least); a draw
        // that failed itself used no number up. When this draw fails as well, the next save
        // draws the failed attempt's number again, which nothing carries (its rows were
        // undone and no receipt prints an unsaved visit): the failure is told above, and the
        // gap alone is lost.
        if (nomorDiambil)
            platform::jalankanDiam("simpanKunjungan", [&] {
                ambilNomor(JenisNomor::Faktur, hari, std::max(batas, std::chrono::steady_clock::now() + std::chrono::seconds(1)));
            });
    }
    return hasil;
}

} // namespace kliniva::visits
