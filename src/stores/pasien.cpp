/*
 * Reads and writes the patient rows of MASTERPASIEN, keyed by Kode. dariBaris turns a stored row
 * into a Baris, and nilai turns a Baris back into values in kKolom's column order. The lookups
 * query the row directly. The list functions describe a daftar::Tabel and leave paging to
 * daftar::bacaSebagian or saringSebagian, which move `posisi` forward between calls. tambah
 * inserts every column at once. ubah fills an UbahBaris so that ubahBaris can compare the stored
 * row with the one read before writing through tulisYangDiubah.
 */
#include "stores/pasien.h"

#include "core/connection.h"
#include "core/database.h"

namespace kliniva::stores::pasien {

namespace {

const QString kTabel = QStringLiteral("MASTERPASIEN");

// Reads by column name, not position, so the same function serves the SELECT * of cari and the
// kKolom-ordered read inside ubah.
Baris dariBaris(const core::Rows& r, int i)
{
    Baris b;
    b.kode = r.value(i, QStringLiteral("Kode"));
    b.nama = r.value(i, QStringLiteral("Nama"));
    b.alamat = r.value(i, QStringLiteral("Alamat"));
    b.alergi = r.value(i, QStringLiteral("Alergi"));
    b.umur = r.value(i, QStringLiteral("Umur"));
    b.kelamin = r.value(i, QStringLiteral("Kelamin"));
    b.lahirTempat = r.value(i, QStringLiteral("LahirTempat"));
    b.lahirTanggal = r.value(i, QStringLiteral("LahirTanggal"));
    b.telpon = r.value(i, QStringLiteral("Telpon"));
    b.pekerjaan = r.value(i, QStringLiteral("Pekerjaan"));
    b.statusNikah = r.value(i, QStringLiteral("StatusNikah"));
    b.golonganDarah = r.value(i, QStringLiteral("GolonganDarah"));
    b.keterangan = r.value(i, QStringLiteral("Keterangan"));
    b.tanggalRegistrasi = r.value(i, QStringLiteral("TanggalRegistrasi"));
    b.biayaRegistrasi = r.value(i, QStringLiteral("BiayaRegistrasi"));
    return b;
}

// Every column in the order of the statements below.
const QString kKolom = QStringLiteral(
    "Kode, Nama, Alamat, Alergi, Umur, Kelamin, LahirTempat, LahirTanggal, Telpon, Pekerjaan, StatusNikah, "
    "GolonganDarah, Keterangan, TanggalRegistrasi, BiayaRegistrasi");

} // namespace

QString namaTabel()
{
    return kTabel;
}

daftar::Urutan urutanRegistrasiNaik()
{
    return daftar::Urutan(QStringLiteral("TanggalRegistrasi ASC"));
}

daftar::Urutan urutanRegistrasiTurun()
{
    return daftar::Urutan(QStringLiteral("TanggalRegistrasi DESC"));
}

daftar::Urutan urutanKodeNaik()
{
    return daftar::Urutan(QStringLiteral("Kode ASC"));
}

daftar::Urutan urutanKodeTurun()
{
    return daftar::Urutan(QStringLiteral("Kode DESC"));
}

daftar::Urutan urutanNamaNaik()
{
    return daftar::Urutan(QStringLiteral("Nama ASC"));
}

daftar::Urutan urutanNamaTurun()
{
    return daftar::Urutan(QStringLiteral("Nama DESC"));
}

QVariantList nilai(const Baris& b)
{
    // The order must match kKolom, because tambah binds these values to that column list by
    // position and ubah compares them with u.kolom index by index.
    return {b.kode,    b.nama,        b.alamat,        b.alergi,     b.umur,
            b.kelamin, b.lahirTempat, b.lahirTanggal,  b.telpon,     b.pekerjaan,
            b.statusNikah, b.golonganDarah, b.keterangan, b.tanggalRegistrasi, b.biayaRegistrasi};
}

std::optional<Baris> cari(const QString& kode)
{
    // Matches Kode exactly, with no trimming or case folding; if several rows match, only the
    // first is returned.
    const core::Rows r = core::Koneksi().query(QStringLiteral("SELECT * FROM MASTERPASIEN WHERE Kode = ?"), {kode});
    if (r.empty())
        return std::nullopt;
    return dariBaris(r, 0);
}

bool ada(const QString& kode)
{
    // Selects only Kode, since the row's existence is all that is needed.
    return !core::Koneksi().query(QStringLiteral("SELECT Kode FROM MASTERPASIEN WHERE Kode = ?"), {kode}).empty();
}

qint64 hitungNomor(const QString& nomor)
{
    // Only the stored Kode is trimmed and capitalised, not `nomor`, so the caller must pass it
    // already in that form: a stored " ab1 " counts for "AB1" but not for "ab1".
    return core::Koneksi()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM MASTERPASIEN WHERE UPPER(TRIM(Kode)) = ?"), {nomor})
        .toLongLong();
}

namespace {

// The picker's search: number, name and address joined, letters of either case alike.
QString syaratCariPemilih()
{
    // IFNULL keeps a missing name or address from making the whole joined text null, so a patient
    // with no address can still match. MariaDB joins the texts with CONCAT rather than ||.
    const QString gabung =
        core::Koneksi().backend() == core::Backend::MariaDB
            ? QStringLiteral("CONCAT(IFNULL(Kode, ''), IFNULL(Nama, ''), IFNULL(Alamat, ''))")
            : QStringLiteral("IFNULL(Kode, '') || IFNULL(Nama, '') || IFNULL(Alamat, '')");
    // '!' is the escape character the bound pattern must use for a literal % or _.
    return QStringLiteral("LOWER(%1) LIKE LOWER(?) ESCAPE '!'").arg(gabung);
}

daftar::Tabel tabelPemilih()
{
    daftar::Tabel t;
    t.tabel = QStringLiteral("MASTERPASIEN");
    t.kolom = {QStringLiteral("Kode"), QStringLiteral("Nama"), QStringLiteral("Alamat")};
    // The unique key gives daftar a fixed point to continue from when rows share a registration
    // date.
    t.kunci = QStringLiteral("Kode");
    return t;
}

} // namespace

bool pemilihSebagian(QVariantList& posisi, int batas, const daftar::PerBaris& perBaris)
{
    // No filter and no parameters. bacaSebagian updates `posisi` so that the next call picks up
    // where this one stopped.
    return daftar::bacaSebagian(tabelPemilih(), {}, {}, urutanRegistrasiTurun(), posisi, batas, perBaris);
}

bool cariPemilihSebagian(const QString& kata, QVariantList& posisi, int batas, const daftar::PerBaris& perBaris)
{
    return daftar::saringSebagian(tabelPemilih(), syaratCariPemilih(), {polaMemuat(kata)}, urutanRegistrasiTurun(),
                                  posisi, batas, perBaris);
}

bool semuaSebagian(QVariantList& posisi, int batas, const daftar::PerBaris& perBaris)
{
    daftar::Tabel t;
    t.tabel = kTabel;
    // Building the column list from kKolom makes the export rows come out in nilai()'s order.
    for (const QString& k : kKolom.split(QLatin1Char(',')))
        t.kolom << k.trimmed();
    t.kunci = QStringLiteral("Kode");
    // Rows with an empty Kode are left out, and a null Kode fails this test too.
    t.syarat = QStringLiteral("Kode <> ''");
    return daftar::bacaSebagian(t, {}, {}, urutanKodeNaik(), posisi, batas, perBaris);
}

void tambah(const Baris& b)
{
    // There are fifteen placeholders, one per kKolom column; adding a column means changing both.
    core::Koneksi().execute(
        QStringLiteral("INSERT INTO MASTERPASIEN (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(kKolom),
        nilai(b));
}

HasilUbah ubah(const QString& kunci, const Baris& asli, const Baris& baru)
{
    UbahBaris u;
    // The row is read by the old number `kunci`, while kunciBaru lets the number itself change to
    // baru.kode.
    u.baca = QStringLiteral("SELECT %1 FROM MASTERPASIEN WHERE Kode = ?").arg(kKolom);
    u.params = {kunci};
    u.kunciBaru = baru.kode;
    u.tabel = kTabel;
    for (const QString& k : kKolom.split(QLatin1Char(',')))
        u.kolom << k.trimmed();
    u.nilai = [](const core::Rows& kini) { return nilai(dariBaris(kini, 0)); };
    u.asli = nilai(asli);
    u.baru = nilai(baru);
    // Captures by reference, which holds because ubahBaris runs the lambda before `u` and `kunci`
    // go out of scope; it writes under the old number.
    u.tulis = [&](core::Database&, const core::Rows&) {
        tulisYangDiubah(kTabel, QStringLiteral("Kode"), kunci, u.kolom, u.baru);
    };
    return ubahBaris(u);
}

} // namespace kliniva::stores::pasien
