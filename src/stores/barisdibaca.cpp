#include "stores/barisdibaca.h"

#include "core/connection.h"
#include "stores/daftar.h"

namespace kliniva::stores {

HasilUbah ubahBaris(const UbahBaris& ubah)
{
    core::Database& db = core::Koneksi();
    core::Transaction tx(db);
    const QString baca =
        db.backend() == core::Backend::MariaDB ? ubah.baca + QStringLiteral(" FOR UPDATE") : ubah.baca;
    const core::Rows kini = db.query(baca, ubah.params);
    if (kini.empty() && !ubah.bolehTiada)
        return HasilUbah::TidakDitemukan;
    if (!ubah.masihSama(kini))
        return HasilUbah::Berubah;
    ubah.tulis(db, kini);
    tx.commit();
    return HasilUbah::Berhasil;
}

void tulisYangDiubah(const QString& tabel, const QString& kolomKunci, const QVariant& kunci, const QStringList& kolom,
                     const QVariantList& nilai)
{
    QStringList nama;
    QVariantList diubah;
    for (int i = 0; i < kolom.size() && i < nilai.size(); ++i) {
        if (nilai.at(i).isValid()) {
            nama << kolom.at(i);
            diubah << nilai.at(i);
        }
    }
    if (!nama.isEmpty())
        perbarui(tabel, kolomKunci, kunci, nama, diubah);
}

bool samaYangDitulis(const QVariantList& kini, const QVariantList& asli, const QVariantList& baru)
{
    for (qsizetype i = 0; i < baru.size(); ++i)
        if (baru.at(i).isValid() && kini.value(i) != asli.value(i))
            return false;
    return true;
}

QString pesanBerubah(const QString& apa)
{
    return apa + QStringLiteral(" sudah diubah di tempat lain sejak dibuka. Tutup lalu buka kembali untuk mengedit.");
}

} // namespace kliniva::stores
