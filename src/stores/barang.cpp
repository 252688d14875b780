/*
 * Reads the lending layout's book table for the catalogue, the search, the lookup by code and the
 * export. The catalogue list and the search share one table description, whose search columns are
 * also what the missing-column check asks for. The list and the search read a part at a time
 * through daftar and carry their place in `posisi` between calls.
 */
#include "stores/barang.h"

#include "core/connection.h"
#include "core/schema.h"
#include "stores/daftar.h"

namespace kliniva::stores::barang {

namespace {

const QString kTabel = QStringLiteral("MASTERBARANG");

// The columns the catalogue searches, joined in this order.
const QStringList& kolomCari()
{
    // Built once; this order is also the order in which the search joins the columns.
    static const QStringList k{QStringLiteral("Kode"),     QStringLiteral("Judul"),     QStringLiteral("Pengarang"),
                               QStringLiteral("Penerbit"), QStringLiteral("DDC"),       QStringLiteral("ISBN"),
                               QStringLiteral("Rak"),      QStringLiteral("Keterangan")};
    return k;
}

Baris dariBaris(const core::Rows& r, int i)
{
    auto v = [&](const char* kolom) { return r.value(i, QLatin1String(kolom)); };
    // The values go into Baris by position, so this order must follow the order of its fields.
    return {v("Kode"),    v("Judul"),        v("Pengarang"), v("Penerbit"),  v("TahunTerbit"), v("TempatTerbit"),
            v("Halaman"), v("Tinggi"),       v("DDC"),       v("ISBN"),      v("Jumlah"),      v("Sumber"),
            v("Tanggal"), v("NoInventaris"), v("Rak"),       v("Keterangan")};
}

// What the catalogue's list reads.
daftar::Tabel tabelKatalog()
{
    return {kTabel,
            {QStringLiteral("Kode"), QStringLiteral("Judul"), QStringLiteral("Jumlah"), QStringLiteral("Rak")},
            QStringLiteral("Kode"),
            {},
            kolomCari()};
}

} // namespace

QString namaTabel()
{
    return kTabel;
}

QString kekuranganKatalog()
{
    // Jumlah is added because the list reads it; the list's other columns are already among the
    // search columns.
    return core::pesanKekuranganTabel(core::Koneksi(), kTabel, kolomCari() + QStringList{QStringLiteral("Jumlah")});
}

bool daftarKatalog(QVariantList& posisi, int batas, const daftar::PerBaris& perBaris)
{
    return daftar::bacaSebagian(tabelKatalog(), {}, {}, daftar::Urutan(QStringLiteral("Kode")), posisi, batas,
                                perBaris);
}

bool cariKatalog(const QString& kata, QVariantList& posisi, int batas, const daftar::PerBaris& perBaris)
{
    QStringList bagian;
    // Without COALESCE, one column with no value would make the whole joined text NULL, and the
    // row would never match.
    for (const QString& k : kolomCari())
        bagian << QStringLiteral("COALESCE(%1, '')").arg(k);
    // MariaDB joins text with CONCAT, because `||` is not text joining there by default; the file
    // joins with `||`.
    const bool server = core::Koneksi().backend() == core::Backend::MariaDB;
    const QString gabung = server ? QStringLiteral("CONCAT(%1)").arg(bagian.join(QStringLiteral(", ")))
                                  : bagian.join(QStringLiteral(" || "));
    // The keyword is matched as typed, its "%" and "_" as wildcards. No order is asked for:
    // the rows come as stored (the row id of the file, the key on the server).
    return daftar::saringSebagian(tabelKatalog(), QStringLiteral("LOWER(%1) LIKE LOWER(?) ESCAPE '!'").arg(gabung),
                                  {polaKataKunci(kata)}, {}, posisi, batas, perBaris);
}

std::optional<Baris> cari(const QString& kode)
{
    const core::Rows r = core::Koneksi().query(QStringLiteral("SELECT * FROM MASTERBARANG WHERE Kode = ?"), {kode});
    if (r.empty())
        return std::nullopt;
    // Only the first row is used if the code is held more than once.
    return dariBaris(r, 0);
}

bool semua(QVariantList& posisi, int batas, const daftar::PerBaris& perBaris)
{
    return daftar::semuaKolomSebagian(kTabel, QStringLiteral("Kode"), {}, {}, posisi, batas, perBaris);
}

QList<bool> kolomTanggal()
{
    return daftar::kolomTanggal(kTabel);
}

} // namespace kliniva::stores::barang
