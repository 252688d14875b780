/*
 * Reads MASTERANGGOTA through the shared connection. cari fetches one member by exact code, and
 * semuaJenis passes members of one kind a part at a time through daftar::semuaKolomSebagian.
 * kekuranganKartu and kolomTanggal describe the table's shape for the card and the export.
 */
#include "stores/anggota.h"

#include "core/connection.h"
#include "core/schema.h"

namespace kliniva::stores::anggota {

QString kekuranganKartu()
{
    return core::pesanKekuranganTabel(core::Koneksi(), QStringLiteral("MASTERANGGOTA"),
                                      {QStringLiteral("Kode"), QStringLiteral("Nama"), QStringLiteral("Kelas")});
}

std::optional<Baris> cari(const QString& kode)
{
    // When several rows share the code, only row 0 is returned. Jenis is read although the card
    // check covers only Kode, Nama and Kelas.
    const core::Rows r = core::Koneksi().query(QStringLiteral("SELECT * FROM MASTERANGGOTA WHERE Kode = ?"), {kode});
    if (r.empty())
        return std::nullopt;
    return Baris{r.value(0, QStringLiteral("Kode")), r.value(0, QStringLiteral("Nama")),
                 r.value(0, QStringLiteral("Kelas")), r.value(0, QStringLiteral("Jenis"))};
}

bool semuaJenis(const QString& jenis, QVariantList& posisi, int batas, const daftar::PerBaris& perBaris)
{
    // UPPER on both sides lets a kind given as "siswa" match a stored "SISWA".
    return daftar::semuaKolomSebagian(QStringLiteral("MASTERANGGOTA"), QStringLiteral("Kode"),
                                      QStringLiteral("UPPER(Jenis) = UPPER(?)"), {jenis}, posisi, batas, perBaris);
}

QList<bool> kolomTanggal()
{
    return daftar::kolomTanggal(QStringLiteral("MASTERANGGOTA"));
}

} // namespace kliniva::stores::anggota
