/*
 * Reads and writes the four catalogue tables through one set of functions, and each function picks
 * its table from Jenis by namaTabel. Three helpers must agree on the columns. kolom names the
 * written columns, nilai gives a Baris's values in that same order, and dariBaris fills a Baris
 * from a read row; for the diagnoses each adds Keterangan and Kategori. Picker, search and export
 * reads pass tabelPemilih's description to daftar's part-at-a-time reads, while ubah describes the
 * edit in an UbahBaris and leaves the compare-then-write to ubahBaris.
 */
#include "stores/katalog.h"

#include "core/connection.h"
#include "core/database.h"
#include "core/routines.h"
#include "stores/daftar.h"

namespace kliniva::stores::katalog {

namespace {

bool diagnosis(Jenis jenis)
{
    return jenis == Jenis::Diagnosis;
}

// Reads row i by column name. keterangan and kategori are read only when dx is set, so for the
// other catalogues they stay QVariant() and nilai never uses them.
Baris dariBaris(const core::Rows& r, int i, bool dx)
{
    Baris b;
    b.kode = r.value(i, QStringLiteral("Kode"));
    b.nama = r.value(i, QStringLiteral("Nama"));
    if (dx) {
        b.keterangan = r.value(i, QStringLiteral("Keterangan"));
        b.kategori = r.value(i, QStringLiteral("Kategori"));
    }
    b.biaya = r.value(i, QStringLiteral("Biaya"));
    return b;
}

// What a picker reads: code and description (a diagnosis: also note and category), searched
// joined in this order, then the fee; with no order asked for, the rows come as stored (the
// row id of the file, the key on the server).
daftar::Tabel tabelPemilih(Jenis jenis)
{
    QStringList dicari{QStringLiteral("Kode"), QStringLiteral("Nama")};
    if (diagnosis(jenis))
        dicari << QStringLiteral("Keterangan") << QStringLiteral("Kategori");
    // A diagnosis reads Kode, Nama, Keterangan, Kategori, Biaya, keyed by Kode; the other
    // catalogues read Kode, Nama, Biaya.
    return {namaTabel(jenis), dicari + QStringList{QStringLiteral("Biaya")}, QStringLiteral("Kode"), {}, dicari};
}

// The written columns of the catalogue and their values, in the table's order.
QVariantList nilai(Jenis jenis, const Baris& b)
{
    // Diagnosis values put Biaya before Kategori to match kolom below, not the picker's read
    // order, so the two functions must change together.
    if (diagnosis(jenis))
        return {b.kode, b.nama, b.keterangan, b.biaya, b.kategori};
    return {b.kode, b.nama, b.biaya};
}

QStringList kolom(Jenis jenis)
{
    if (diagnosis(jenis))
        return {QStringLiteral("Kode"), QStringLiteral("Nama"), QStringLiteral("Keterangan"), QStringLiteral("Biaya"),
                QStringLiteral("Kategori")};
    return {QStringLiteral("Kode"), QStringLiteral("Nama"), QStringLiteral("Biaya")};
}

} // namespace

QString namaTabel(Jenis jenis)
{
    // Diagnosis breaks out to the final return, so any value outside the three other cases also
    // gets MASTERDIAGNOSIS.
    switch (jenis) {
    case Jenis::PemeriksaanFisik: return QStringLiteral("MASTERPEMERIKSAANFISIK");
    case Jenis::Tindakan: return QStringLiteral("MASTERTINDAKAN");
    case Jenis::LayananTambahan: return QStringLiteral("MASTERLAYANANTAMBAHAN");
    case Jenis::Diagnosis: break;
    }
    return QStringLiteral("MASTERDIAGNOSIS");
}

daftar::Urutan urutanKode()
{
    return daftar::Urutan(QStringLiteral("Kode ASC"));
}

std::optional<Baris> cari(Jenis jenis, const QString& kode)
{
    // The table name goes into the text because a placeholder can only hold a value; the code
    // itself is bound.
    const core::Rows r =
        core::Koneksi().query(QStringLiteral("SELECT * FROM %1 WHERE Kode = ?").arg(namaTabel(jenis)), {kode});
    if (r.empty())
        return std::nullopt;
    return dariBaris(r, 0, diagnosis(jenis));
}

bool pemilih(Jenis jenis, QVariantList& posisi, int batas, const daftar::PerBaris& perBaris)
{
    return daftar::bacaSebagian(tabelPemilih(jenis), {}, {}, {}, posisi, batas, perBaris);
}

bool cariPemilih(Jenis jenis, const QString& kata, QVariantList& posisi, int batas, const daftar::PerBaris& perBaris)
{
    return daftar::cariSebagian(tabelPemilih(jenis), kata, {}, posisi, batas, perBaris, daftar::Kata::Harfiah);
}

QStringList kategori()
{
    QStringList out;
    // DISTINCT gives each category once, in no set order. The callback returns true so every row
    // is read, and a null category is skipped.
    core::Koneksi().forEach(QStringLiteral("SELECT DISTINCT Kategori FROM MASTERDIAGNOSIS"), {},
                            [&out](const QVariantList& row) {
                                const QVariant& v = row.value(0);
                                if (v.isValid() && !v.isNull())
                                    out.append(v.toString());
                                return true;
                            });
    return out;
}

QString syaratKategori(const QString& kategori, QVariantList& params)
{
    // Example: "  Semua " gives "Kode <> ''" and leaves params as they were, while "Anak" appends
    // "Anak" as given and gives the condition with its placeholder.
    if (core::buangBlank(kategori).compare(QStringLiteral("semua"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Kode <> ''");
    params.append(kategori);
    return QStringLiteral("Kode <> '' AND Kategori = ?");
}

bool diagnosisPerKategoriSebagian(const QString& kategori, QVariantList& posisi, int batas,
                                  const daftar::PerBaris& perBaris)
{
    QVariantList params;
    const QString syarat = syaratKategori(kategori, params);
    return daftar::bacaSebagian(tabelPemilih(Jenis::Diagnosis), syarat, params, urutanKode(), posisi, batas, perBaris);
}

void tambah(Jenis jenis, const Baris& b)
{
    sisipkan(namaTabel(jenis), kolom(jenis), nilai(jenis, b));
}

HasilUbah ubah(Jenis jenis, const QString& kunci, const Baris& asli, const Baris& baru)
{
    const QString tabel = namaTabel(jenis);
    UbahBaris u;
    // The current row is read by the old key kunci, and u.nilai turns it into values in kolom's
    // order so they line up with u.asli and u.baru.
    u.baca = QStringLiteral("SELECT %1 FROM %2 WHERE Kode = ?").arg(kolom(jenis).join(QStringLiteral(", ")), tabel);
    u.params = {kunci};
    u.kunciBaru = baru.kode;
    u.tabel = tabel;
    u.kolom = kolom(jenis);
    u.nilai = [jenis](const core::Rows& kini) { return nilai(jenis, dariBaris(kini, 0, diagnosis(jenis))); };
    u.asli = nilai(jenis, asli);
    u.baru = nilai(jenis, baru);
    // Captures tabel, kunci and u by reference, so it is valid only while ubahBaris runs inside
    // this call. It finds the row by the old key kunci.
    u.tulis = [&](core::Database&, const core::Rows&) {
        tulisYangDiubah(tabel, QStringLiteral("Kode"), kunci, u.kolom, u.baru);
    };
    return ubahBaris(u);
}

} // namespace kliniva::stores::katalog
