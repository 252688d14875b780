/*
 * Fills an encrypted clinic database with ten years of made-up practice data that comes out the
 * same on every run, computed inside SQLite rather than row by row in C++. Fixed value lists are
 * loaded into keyed temporary tables. Statements built by text substitution pick entries from them
 * with integer hashes of each row number, so one number always yields the same name, address or
 * catalogue entry. isiKlinik runs the steps in one transaction in a fixed order: lists, operators
 * and catalogues, patients, visits with their counters and queue, then the cash book, each later
 * step reading rows or rowids that earlier steps wrote. One integer formula spreads items over the
 * days, in the statements and in pertamaPadaHari alike, and berkasKlinik keeps one built file per
 * step with a marker file beside it.
 */
#include "klinik.h"

#include "core/connection.h"
#include "core/schema.h"
#include "core/sqlcipherdatabase.h"
#include "shell/hakakses.h"
#include "shell/sandi.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace kliniva::bench {

namespace {

// Raised whenever the seeded content changes, so kept files are made again.
const QString kVersi = QStringLiteral("klinik-2");

// Value lists read by pilih, whose modulus is the list's size, so adding or removing an entry
// changes which entry every seeded row gets; these 60 first names are picked by patient number mod
// 60.
const QStringList kNamaDepan{
    "Budi", "Siti", "Agus", "Dewi", "Andi", "Sri", "Joko", "Rina", "Hendra", "Yuni", "Bambang", "Ani", "Dedi",
    "Wati", "Eko", "Lestari", "Rudi", "Nur", "Ahmad", "Maya", "Fajar", "Intan", "Hadi", "Putri", "Iwan", "Ratna",
    "Bayu", "Fitri", "Dian", "Yanti", "Teguh", "Sari", "Arif", "Indah", "Rizki", "Ayu", "Wahyu", "Novi", "Slamet",
    "Dina", "Yusuf", "Mega", "Gilang", "Kartika", "Taufik", "Citra", "Irfan", "Lina", "Hasan", "Tari", "Kevin",
    "Nadia", "Rahmat", "Eka", "Surya", "Wulan", "Dimas", "Ika", "Galih", "Rosa"};
// Fifty last names, picked by (x * 37 / 7) mod 50 in namaPasien.
const QStringList kNamaBelakang{
    "Santoso", "Wijaya", "Saputra", "Lestari", "Hidayat", "Kurniawan", "Setiawan", "Pratama", "Wibowo", "Nugroho",
    "Susanto", "Rahayu", "Siregar", "Nasution", "Harahap", "Simanjuntak", "Purba", "Sinaga", "Gunawan", "Halim",
    "Utomo", "Putra", "Permana", "Anggraini", "Suryani", "Hakim", "Firmansyah", "Ramadhan", "Maulana", "Syahputra",
    "Kusuma", "Wahyudi", "Hartono", "Sulistyo", "Iskandar", "Prasetyo", "Mulyadi", "Handoko", "Sembiring", "Tarigan",
    "Lubis", "Pane", "Daulay", "Tanjung", "Rangkuti", "Ginting", "Sitepu", "Manurung", "Hutapea", "Pardede"};
// Twenty-eight streets, chosen by the patient number itself in alamatPasien.
const QStringList kJalan{"Merdeka", "Sudirman", "Diponegoro", "Gajah Mada", "Ahmad Yani", "Pemuda", "Pahlawan",
                         "Veteran", "Kartini", "Imam Bonjol", "Gatot Subroto", "Hayam Wuruk", "Cendana", "Melati",
                         "Mawar", "Kenanga", "Anggrek", "Flamboyan", "Cempaka", "Teratai", "Dahlia", "Kamboja",
                         "Sisingamangaraja", "Thamrin", "Juanda", "Asia Afrika", "Siliwangi", "Pattimura"};
// Twelve towns, used both for the address (patient number / 7) and for the birthplace (second
// patient hash / 3).
const QStringList kKota{"Medan", "Binjai", "Deli Serdang", "Tebing Tinggi", "Pematang Siantar", "Lubuk Pakam",
                        "Stabat", "Kabanjahe", "Tanjung Morawa", "Percut", "Sunggal", "Tembung"};
// Fourteen occupations, picked by the first patient hash / 5.
const QStringList kPekerjaan{"Wiraswasta", "PNS", "Guru", "Petani", "Pedagang", "Karyawan Swasta", "Ibu Rumah Tangga",
                             "Pelajar", "Mahasiswa", "Pensiunan", "Buruh", "Sopir", "Perawat", "TNI/Polri"};
// Twenty complaints, written into a visit's AnamnesaNama by the visit hash / 3.
const QStringList kKeluhan{"demam sejak tiga hari", "batuk berdahak dan pilek", "nyeri kepala berdenyut",
                           "nyeri ulu hati, mual", "luka robek di kaki kanan", "kontrol gula darah",
                           "kontrol tekanan darah", "gatal-gatal di lengan", "diare sejak kemarin",
                           "sakit tenggorokan saat menelan", "nyeri sendi lutut", "sesak napas ringan",
                           "pusing berputar", "sakit gigi geraham", "mata merah berair", "nyeri pinggang",
                           "telinga berdenging", "badan lemas, nafsu makan turun", "bisul di punggung",
                           "imunisasi anak"};
// Twelve expense and four income descriptions for the typed cash-book rows.
const QStringList kKasKeluar{"Beli obat apotek", "Bayar listrik", "Bayar air PDAM", "Gaji perawat",
                             "Beli alat tulis", "Bayar internet", "Beli bahan habis pakai", "Servis AC",
                             "Beli kapas dan kasa", "Transport kurir lab", "Konsumsi rapat", "Bayar kebersihan"};
const QStringList kKasMasuk{"Penjualan obat bebas", "Jasa surat keterangan sehat", "Titipan pembayaran lab",
                            "Pengembalian uang muka"};
// Base names of the three catalogues; past the end of a list the names repeat with a number added,
// so 50 examinations come from these 10 names.
const QStringList kFisik{"Tensi dan nadi", "Suhu badan", "Pemeriksaan fisik umum", "Auskultasi paru",
                         "Palpasi abdomen", "Pemeriksaan THT", "Pemeriksaan mata", "Berat dan tinggi badan",
                         "Pemeriksaan kulit", "Pemeriksaan gigi"};
const QStringList kTindakan{"Injeksi", "Nebulizer", "Jahit luka", "Rawat luka", "Insisi abses", "Cabut kuku",
                            "Pasang infus", "Cek gula darah", "Cek kolesterol", "Cek asam urat", "EKG",
                            "Tindik telinga", "Khitan", "Ekstraksi serumen", "Pemberian obat oral"};
const QStringList kLayanan{"Surat keterangan sehat", "Surat keterangan sakit", "Resep salinan", "Konsultasi gizi",
                           "Antar jemput pasien", "Fotokopi rekam medis", "Paket vitamin"};
// Twenty diagnosis names and 18 categories; each category covers three consecutive diagnosis rows.
const QStringList kPenyakit{"Infeksi saluran napas akut", "Demam tifoid", "Gastritis", "Hipertensi esensial",
                            "Diabetes melitus tipe 2", "Dermatitis kontak", "Diare akut", "Faringitis",
                            "Osteoartritis", "Asma bronkial", "Vertigo", "Konjungtivitis", "Otitis media",
                            "Karies gigi", "Migren", "Anemia", "Infeksi saluran kemih", "Abses kulit",
                            "Dispepsia", "Myalgia"};
const QStringList kKategori{"Penyakit infeksi", "Sistem pernapasan", "Sistem pencernaan", "Kardiovaskular",
                            "Endokrin dan metabolik", "Kulit", "Muskuloskeletal", "Mata", "THT", "Gigi dan mulut",
                            "Saraf", "Darah", "Saluran kemih", "Kehamilan", "Anak", "Jiwa", "Cedera", "Lain-lain"};

// A statement with its {NAME} tokens replaced (the SQL itself holds printf's % formats,
// so QString::arg cannot be used on it).
QString isiToken(QString sql, std::initializer_list<std::pair<const char*, QString>> token)
{
    // Each token is replaced at every occurrence, in the order given, and the value goes in as it
    // stands, so pilih's nested SQL can be spliced in whole.
    for (const auto& [nama, nilai] : token)
        sql.replace(QLatin1Char('{') + QLatin1String(nama) + QLatin1Char('}'), nilai);
    return sql;
}

QString n(qint64 x)
{
    return QString::number(x);
}

// A value list as a keyed temporary table (k from 0), for lookups by a computed number.
void daftar(core::Database& db, const QString& tabel, const QStringList& isi)
{
    // Dropping first lets one name be reused: isiKatalog loads seed_kat four times, each load
    // replacing the previous list before its own INSERT reads it.
    db.execute(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(tabel));
    db.execute(QStringLiteral("CREATE TEMP TABLE %1 (k INTEGER PRIMARY KEY, n TEXT)").arg(tabel));
    // Keys run 0 to size - 1, matching pilih's remainder, so every non-negative number finds
    // exactly one entry.
    for (int i = 0; i < isi.size(); ++i)
        db.execute(QStringLiteral("INSERT INTO temp.%1 (k, n) VALUES (?, ?)").arg(tabel), {i, isi.at(i)});
}

// SQL of an entry of a value list chosen by a computed whole number.
QString pilih(const QString& tabel, int banyak, const QString& angka)
{
    // Example: pilih("seed_kt", 12, "p / 7") gives k = (p / 7) % 12; for p = 100 that is 14 % 12 =
    // 2, the third town. A negative number would give a negative remainder and a NULL; the numbers
    // passed here are row numbers or hashes, neither negative.
    return QStringLiteral("(SELECT n FROM temp.") + tabel + QStringLiteral(" WHERE k = (") + angka
           + QStringLiteral(") % ") + n(banyak) + QLatin1Char(')');
}

// A reproducible spread of a whole number (salt keeps the uses apart).
QString acak(const QString& x, int garam)
{
    // SQLite evaluates this in 64-bit integers: for row numbers up to 1,000,000 the product stays
    // near 2.7e15, far from overflow, and the result lies below 2147483647. Example: x = 1, garam
    // = 1 gives (2654435761 + 97531) % 2147483647 = 507049645. Different salts give each column
    // its own spread for the same row.
    return QStringLiteral("((") + x + QStringLiteral(") * 2654435761 + ") + n(garam * 97531)
           + QStringLiteral(") % 2147483647");
}

// The name and address of patient number x: the same function everywhere, so visits and
// queue rows carry the names their patient rows have.
QString namaPasien(const QString& x)
{
    // For x = 1 this takes the second first name and, since 37 / 7 = 5, the sixth last name.
    return pilih(QStringLiteral("seed_nd"), int(kNamaDepan.size()), x) + QStringLiteral(" || ' ' || ")
           + pilih(QStringLiteral("seed_nb"), int(kNamaBelakang.size()),
                   QLatin1Char('(') + x + QStringLiteral(") * 37 / 7"));
}

QString alamatPasien(const QString& x)
{
    // For x = 1: street entry 1, house number 1 % 150 + 1 = 2, town (1 / 7) % 12 = 0. x is spliced
    // in three times, so a long expression such as the queue's CAST of PasienKode is evaluated
    // three times per row.
    return isiToken(QStringLiteral("'Jl. ' || {JALAN} || ' No. ' || (({X}) % 150 + 1) || ', ' || {KOTA}"),
                    {{"JALAN", pilih(QStringLiteral("seed_jl"), int(kJalan.size()), x)},
                     {"X", x},
                     {"KOTA", pilih(QStringLiteral("seed_kt"), int(kKota.size()), QLatin1Char('(') + x + QStringLiteral(") / 7"))}});
}

int jumlahHari()
{
    // Counts both end days, giving 3653 for the seeded period; this is the D of every spreading
    // formula.
    return int(hariPertama().daysTo(hariTerakhir())) + 1;
}

// The first of `n` items spread evenly over the days that falls on day `d` (1-based),
// by the same integer arithmetic the statements use.
qint64 pertamaPadaHari(qint64 d, qint64 n)
{
    const qint64 D = jumlahHari();
    // Example with n = 10000 and D = 3653: d = 0 gives (0 + 3652) / 3653 + 1 = 1 and d = 1 gives
    // (10000 + 3652) / 3653 + 1 = 4, so the first day holds items 1 to 3, as ((i - 1) * D) / n
    // places them in the statements.
    return (d * n + D - 1) / D + 1;
}

void isiKatalog(core::Database& db, const UkuranKlinik& u)
{
    // One entry per catalogue: target table, code prefix, base names, rows to make and the lowest
    // cost.
    struct {
        const char* tabel;
        const char* awalan;
        const QStringList* nama;
        int banyak;
        int biayaDasar;
    } katalog[] = {{"MASTERPEMERIKSAANFISIK", "PF", &kFisik, u.fisik, 15000},
                   {"MASTERTINDAKAN", "TD", &kTindakan, u.tindakan, 25000},
                   {"MASTERLAYANANTAMBAHAN", "LT", &kLayanan, u.layanan, 10000}};
    // Codes are the prefix plus four digits from 0001. Example for examinations: i = 11 takes name
    // (11 - 1) % 10 = 0 with the suffix ' 2', cost 15000 + (11 % 12) * 5000 = 70000.
    for (const auto& k : katalog) {
        daftar(db, QStringLiteral("seed_kat"), *k.nama);
        db.execute(isiToken(QStringLiteral(
                                "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < {N}) "
                                "INSERT INTO {TABEL} (Kode, Nama, Biaya) SELECT '{AWALAN}' || printf('%04d', i), "
                                "{NAMA} || CASE WHEN i > {JENIS} THEN ' ' || ((i - 1) / {JENIS} + 1) ELSE '' END, "
                                "CAST({BIAYA} + (i % 12) * 5000 AS TEXT) FROM s"),
                            {{"N", n(k.banyak)},
                             {"TABEL", QString::fromLatin1(k.tabel)},
                             {"AWALAN", QString::fromLatin1(k.awalan)},
                             {"NAMA", pilih(QStringLiteral("seed_kat"), int(k.nama->size()), QStringLiteral("i - 1"))},
                             {"JENIS", n(k.nama->size())},
                             {"BIAYA", n(k.biayaDasar)}}));
    }
    // Diagnoses: codes of a letter, two digits, a point and a digit, as practices write them.
    daftar(db, QStringLiteral("seed_kat"), kPenyakit);
    // seed_kat is loaded again with the diagnosis names; the categories get their own table
    // because the next statement reads both lists at once.
    daftar(db, QStringLiteral("seed_kg"), kKategori);
    // Example codes: i = 0 gives A00.0, i = 27 gives B01.0, i = 2600 gives A00.1; letter, digits
    // and point-digit together determine i, so codes do not repeat. Names from i = 20 on take '
    // jenis ' and i / 20, and every seventh row carries the follow-up note.
    db.execute(isiToken(QStringLiteral(
                            "WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i < {N} - 1) "
                            "INSERT INTO MASTERDIAGNOSIS (Kode, Nama, Keterangan, Biaya, Kategori) "
                            "SELECT char(65 + i % 26) || printf('%02d.%d', (i / 26) % 100, i / 2600), "
                            "{NAMA} || CASE WHEN i >= {JENIS} THEN ' jenis ' || (i / {JENIS}) ELSE '' END, "
                            "CASE WHEN i % 7 = 0 THEN 'perlu kontrol ulang' ELSE '' END, "
                            "CAST(10000 + (i % 10) * 2500 AS TEXT), {KATEGORI} FROM s"),
                        {{"N", n(u.diagnosis)},
                         {"NAMA", pilih(QStringLiteral("seed_kat"), int(kPenyakit.size()), QStringLiteral("i"))},
                         {"JENIS", n(kPenyakit.size())},
                         {"KATEGORI", pilih(QStringLiteral("seed_kg"), int(kKategori.size()), QStringLiteral("i / 3"))}}));
}

void isiOperator(core::Database& db)
{
    // The hash is made once and shared by all operators; when Encrypt gives no value the Password
    // column receives an empty string.
    const std::optional<QString> hash = shell::Encrypt(sandiKlinik());
    QStringList kolom{QStringLiteral("Nama"), QStringLiteral("Password")};
    // Columns come from the catalogue at run time, so the insert follows the schema: Nama and
    // Password lead, and every further column other than Kode, Alamat and telpon is appended.
    for (const core::CatalogueColumn& c : core::catalogueColumns(QStringLiteral("MASTERUSER"))) {
        const QString n = QString::fromLatin1(c.name);
        if (n != QLatin1String("Kode") && n != QLatin1String("Nama") && n != QLatin1String("Alamat")
            && n != QLatin1String("telpon") && n != QLatin1String("Password"))
            kolom << n;
    }
    // One placeholder per column, in the order of kolom.
    QStringList tanda;
    for (int i = 0; i < kolom.size(); ++i)
        tanda << QStringLiteral("?");
    for (const QString& nama : operatorKlinik()) {
        QVariantList nilai{nama, hash.value_or(QString())};
        // Values after the first two line up with the appended columns, each receiving
        // shell::NilaiHakBenar().
        while (nilai.size() < kolom.size())
            nilai << shell::NilaiHakBenar();
        db.execute(QStringLiteral("INSERT INTO MASTERUSER (%1) VALUES (%2)")
                       .arg(kolom.join(QStringLiteral(", ")), tanda.join(QStringLiteral(", "))),
                   nilai);
    }
    // One settings row of Jenis 'Header' holding the clinic's name, address, phone and closing
    // lines.
    db.execute(QStringLiteral("INSERT INTO PENGATURAN (Jenis, Nilai1, Nilai2, Nilai3, Nilai11, Nilai12, Nilai13) "
                              "VALUES ('Header', 'KLINIK PRATAMA SEHAT BERSAMA', 'Jl. Merdeka No. 12, Medan', "
                              "'Telp. (061) 4567890', 'Terima kasih', 'Semoga lekas sembuh', '')"));
}

// Patients are inserted in order of p into a new table, so a patient's rowid equals its number;
// isiKas's BETWEEN ranges rely on that.
void isiPasien(core::Database& db, const UkuranKlinik& u)
{
    // p counts from 1, a gives its registration day d = ((p - 1) * D) / P and two hashes, b turns
    // them into dates. With P = 2000 and D = 3653, patient 1 falls on day 0 and patient 2 on day
    // 1, as pertamaPadaHari gives. Births lie within 25500 days of a fixed base, age is whole
    // years by julianday / 365.25, sex alternates with p, three hashes in twelve carry an allergy,
    // and h1 fills the ten digits after '08'.
    db.execute(isiToken(
        QStringLiteral(
            "WITH RECURSIVE s(p) AS (SELECT 1 UNION ALL SELECT p + 1 FROM s WHERE p < {P}), "
            "a AS (SELECT p, ((p - 1) * {D}) / {P} AS d, {H1} AS h1, {H2} AS h2 FROM s), "
            "b AS (SELECT p, h1, h2, date('{AWAL}', '+' || d || ' days') AS daftar, "
            "date('1945-01-01', '+' || (h2 % 25500) || ' days') AS lahir FROM a) "
            "INSERT INTO MASTERPASIEN (Kode, Nama, Alamat, Alergi, Umur, Kelamin, LahirTempat, LahirTanggal, Telpon, "
            "Pekerjaan, StatusNikah, GolonganDarah, Keterangan, TanggalRegistrasi, BiayaRegistrasi) "
            "SELECT 'PSN' || printf('%07d', p), {NAMA}, {ALAMAT}, "
            "CASE h1 % 12 WHEN 0 THEN 'Penisilin' WHEN 1 THEN 'Udang' WHEN 2 THEN 'Debu' ELSE '-' END, "
            "CAST(CAST((julianday(daftar) - julianday(lahir)) / 365.25 AS INTEGER) AS TEXT), "
            "CASE p % 2 WHEN 0 THEN 'Perempuan' ELSE 'Laki-laki' END, {KOTA}, lahir || ' 00:00:00', "
            "'08' || printf('%010d', h1 % 10000000000), {KERJA}, "
            "CASE h2 % 3 WHEN 0 THEN 'Belum Menikah' ELSE 'Menikah' END, "
            "CASE h2 % 4 WHEN 0 THEN 'A' WHEN 1 THEN 'B' WHEN 2 THEN 'AB' ELSE 'O' END, "
            "CASE WHEN h1 % 20 = 0 THEN 'pasien BPJS' ELSE '' END, daftar || ' 00:00:00', '25000' FROM b"),
        {{"P", n(u.pasien)},
         {"D", n(jumlahHari())},
         {"H1", acak(QStringLiteral("p"), 1)},
         {"H2", acak(QStringLiteral("p"), 2)},
         {"AWAL", hariPertama().toString(Qt::ISODate)},
         {"NAMA", namaPasien(QStringLiteral("p"))},
         {"ALAMAT", alamatPasien(QStringLiteral("p"))},
         {"KOTA", pilih(QStringLiteral("seed_kt"), int(kKota.size()), QStringLiteral("h2 / 3"))},
         {"KERJA", pilih(QStringLiteral("seed_kr"), int(kPekerjaan.size()), QStringLiteral("h1 / 5"))}}));
}

// Needs the catalogues filled first: each visit joins examination, diagnosis and procedure rows by
// rowid, which in the new tables run from 1 in insertion order. The counter rows hold first(d + 1)
// - first(d), a day's visit count, only for days with visits; 10000 visits over 3653 days give two
// or three a day.
void isiKunjungan(core::Database& db, const UkuranKlinik& u)
{

    // h % 5 = 0 draws a diagnosis from all of them, otherwise from the first 400; h % 5 < 2 adds a
    // service, else IFNULL fills an empty code and name and a zero cost. TotalBiaya adds the text
    // costs as numbers. Visit numbers that are multiples of 1000 get a 30000-byte random photo, 10
    // of them at the 10k step.
    const QString awal = hariPertama().toString(Qt::ISODate);
    // In the visit statement n is v minus the visits before day d, its number within the day. The
    // invoice is TRS, the day in eight digits, '-' and n in four, so substr(Faktur, 13) is n and
    // substr(Faktur, 4, 8) the day. The patient is 1 + h mod the count registered by the end of
    // day d, ((d + 1) * P - 1) / D + 1; on day 0 with P = 2000 that count is 1.
    const QString D = n(jumlahHari());
    // Each visit: a patient registered by its day, an examination, a diagnosis (mostly one of
    // the 400 common ones), a procedure, two in five an additional service, one in a
    // thousand a photograph.
    db.execute(isiToken(
        QStringLiteral(
            "WITH RECURSIVE s(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM s WHERE v < {V}), "
            "a AS (SELECT v, ((v - 1) * {D}) / {V} AS d, {H} AS h FROM s), "
            "b AS (SELECT v, h, v - ((d * {V} + {D} - 1) / {D}) AS n, "
            "1 + h % MIN({P}, ((d + 1) * {P} - 1) / {D} + 1) AS p, date('{AWAL}', '+' || d || ' days') AS tgl FROM a) "
            "INSERT INTO TRANSAKSILAYANAN (Faktur, Tanggal, PasienKode, PasienNama, AnamnesaNama, AnamnesaBiaya, "
            "PemeriksaanFisikNama, PemeriksaanFisikKode, PemeriksaanFisikBiaya, DiagNosisKode, DiagnosisNama, "
            "DiagNosisBiaya, TindakanKode, TindakanNama, TindakanBiaya, LayananTambahanKode, LayananTambahanNama, "
            "LayananTambahanBiaya, Catatan, TotalBiaya, Foto1) "
            "SELECT 'TRS' || replace(tgl, '-', '') || '-' || printf('%04d', n), tgl || ' 00:00:00', "
            "'PSN' || printf('%07d', p), {NAMA}, {KELUHAN}, '0', f.Nama, f.Kode, f.Biaya, g.Kode, g.Nama, g.Biaya, "
            "t.Kode, t.Nama, t.Biaya, IFNULL(l.Kode, ''), IFNULL(l.Nama, ''), IFNULL(l.Biaya, '0'), "
            "CASE h % 9 WHEN 0 THEN 'kontrol ulang tiga hari lagi' WHEN 1 THEN 'rujuk laboratorium' ELSE '' END, "
            "CAST(f.Biaya + g.Biaya + t.Biaya + IFNULL(l.Biaya, 0) AS TEXT), "
            "CASE WHEN v % 1000 = 0 THEN randomblob(30000) END "
            "FROM b CROSS JOIN MASTERPEMERIKSAANFISIK f ON f.rowid = 1 + (h / 7) % {NF} "
            "CROSS JOIN MASTERDIAGNOSIS g ON g.rowid = 1 + CASE WHEN h % 5 = 0 THEN (h / 11) % {NG} "
            "ELSE (h / 11) % MIN({NG}, 400) END "
            "CROSS JOIN MASTERTINDAKAN t ON t.rowid = 1 + (h / 13) % {NT} "
            "LEFT JOIN MASTERLAYANANTAMBAHAN l ON h % 5 < 2 AND l.rowid = 1 + (h / 17) % {NL}"),
        {{"V", n(u.kunjungan)},
         {"D", D},
         {"H", acak(QStringLiteral("v"), 3)},
         {"P", n(u.pasien)},
         {"AWAL", awal},
         {"NAMA", namaPasien(QStringLiteral("p"))},
         {"KELUHAN", pilih(QStringLiteral("seed_kl"), int(kKeluhan.size()), QStringLiteral("h / 3"))},
         {"NF", n(u.fisik)},
         {"NG", n(u.diagnosis)},
         {"NT", n(u.tindakan)},
         {"NL", n(u.layanan)}}));

    // The day's visit counters, and a called queue row for every visit (the last few of
    // the last day still waiting).
    for (const char* tabel : {"FAKTURTRANSAKSI", "REGISTRASIPASIENurut"})
        db.execute(isiToken(QStringLiteral(
                                "WITH RECURSIVE s(d) AS (SELECT 0 UNION ALL SELECT d + 1 FROM s WHERE d < {D} - 1) "
                                "INSERT INTO {TABEL} (TANGGAL, Nilai) SELECT date('{AWAL}', '+' || d || ' days') || "
                                "' 00:00:00', CAST(((d + 1) * {V} + {D} - 1) / {D} - (d * {V} + {D} - 1) / {D} AS TEXT) "
                                "FROM s WHERE ((d + 1) * {V} + {D} - 1) / {D} > (d * {V} + {D} - 1) / {D}"),
                            {{"D", D}, {"TABEL", QString::fromLatin1(tabel)}, {"AWAL", awal}, {"V", n(u.kunjungan)}}));
    // Queue rows copy the visits in rowid order, so queue rowids follow visit order, which the
    // next update counts on. The time is 420 minutes plus two per number within the day: a day's
    // first visit gets 422 minutes past midnight. The address is recomputed from PasienKode's
    // digits, 'PSN0000001' giving 1, so it matches the patient row.
    db.execute(isiToken(QStringLiteral(
                            "INSERT INTO REGISTRASIPASIEN (TANGGAL, WAKTU, NomorRegistrasi, NomorRekamMedis, Nama, "
                            "Alamat, StatusPanggil) SELECT Tanggal, datetime(Tanggal, '+' || (420 + "
                            "CAST(substr(Faktur, 13) AS INTEGER) * 2) || ' minutes'), substr(Faktur, 4, 8) || '-' || "
                            "substr(Faktur, 13), PasienKode, PasienNama, {ALAMAT}, 'sudah' FROM TRANSAKSILAYANAN "
                            "ORDER BY rowid"),
                        {{"ALAMAT", alamatPasien(QStringLiteral("CAST(substr(PasienKode, 4) AS INTEGER)"))}}));
    // The twelve rows with the highest rowids, the latest visits, are set back to waiting.
    db.execute(QStringLiteral("UPDATE REGISTRASIPASIEN SET StatusPanggil = 'belum' WHERE rowid > "
                              "(SELECT MAX(rowid) FROM REGISTRASIPASIEN) - 12"));
    // Holds the code of the last patient: u.pasien = 2000 gives PSN0002000.
    db.execute(QStringLiteral("INSERT INTO KODEAUTO (Jenis, Nilai) VALUES ('NRM', ?)"),
               {QStringLiteral("PSN") + QStringLiteral("%1").arg(u.pasien, 7, 10, QLatin1Char('0'))});
}

// The cash book day by day, as the practice wrote it: each day's registrations, then its
// visits' income, then what was typed in the cash book (four in five expenses).
void isiKas(core::Database& db, const UkuranKlinik& u)
{
    // Column list shared by the three inserts; each statement supplies the SELECT that follows it.
    const QString kolom = QStringLiteral(
        "INSERT INTO KAS (Faktur, Tanggal, Pemasukan, Pengeluaran, Keterangan, Operator, PEMASUKANPENGELUARAN) ");
    // Parameters are the operator and a patient rowid range, the same as patient numbers.
    const QString daftarBaru =
        kolom + QStringLiteral("SELECT Kode, TanggalRegistrasi, BiayaRegistrasi, '0', substr('Registrasi Pasien Baru: ' "
                               "|| Kode || ' | ' || Nama, 1, 250), ?, 'Pemasukan' FROM MASTERPASIEN "
                               "WHERE rowid BETWEEN ? AND ?");
    // Visits were inserted in order of their number, so this rowid range is a range of visit
    // numbers.
    const QString layanan =
        kolom + QStringLiteral("SELECT Faktur, Tanggal, TotalBiaya, '0', substr('Transaksi Layanan:' || Faktur || ' | ' "
                               "|| PasienKode || ' | ' || PasienNama, 1, 250), ?, 'Pemasukan' FROM TRANSAKSILAYANAN "
                               "WHERE rowid BETWEEN ? AND ?");
    // i is the global number of a typed row, running from k0 to k1; parameters are k0, k1, the day
    // as ddMMyyyy, the day as ISO, then the operator. Every fifth i is income of 5000 * (1 + i %
    // 40), the rest expenses of 2500 * (1 + i % 200). Example i = 5: KAS-IN- with suffix 133505,
    // income 30000, description entry (5 / 5) % 4 = 1.
    const QString ketik = isiToken(
        QStringLiteral("WITH RECURSIVE s(i) AS (SELECT ? UNION ALL SELECT i + 1 FROM s WHERE i < ?) {KOLOM}"
                       "SELECT CASE WHEN i % 5 = 0 THEN 'KAS-IN-' ELSE 'KAS-OUT-' END || ? || '-' || "
                       "printf('%02d%02d%02d', 8 + (i % 10), (i * 7) % 60, (i * 13) % 60), ? || ' 00:00:00', "
                       "CASE WHEN i % 5 = 0 THEN CAST(5000 * (1 + i % 40) AS TEXT) ELSE '0' END, "
                       "CASE WHEN i % 5 = 0 THEN '0' ELSE CAST(2500 * (1 + i % 200) AS TEXT) END, "
                       "CASE WHEN i % 5 = 0 THEN {MASUK} ELSE {KELUAR} END, ?, "
                       "CASE WHEN i % 5 = 0 THEN 'Pemasukan' ELSE 'Pengeluaran' END FROM s"),
        {{"KOLOM", kolom},
         {"MASUK", pilih(QStringLiteral("seed_km"), int(kKasMasuk.size()), QStringLiteral("i / 5"))},
         {"KELUAR", pilih(QStringLiteral("seed_kk"), int(kKasKeluar.size()), QStringLiteral("i / 3"))}});
    // Operators take turns by day, each kind of row shifted by one: on day 0 registrations, visits
    // and typed rows name the first, second and third operator.
    const QStringList op = operatorKlinik();
    const int D = jumlahHari();
    for (int d = 0; d < D; ++d) {
        const QDate hari = hariPertama().addDays(d);
        const QString petugas = op.at(d % op.size());
        // p0..p1 are the patients isiPasien placed on day d; a day without any yields p1 < p0 and
        // is skipped. With P = 2000 day 0 gets patient 1 alone.
        const qint64 p0 = pertamaPadaHari(d, u.pasien), p1 = pertamaPadaHari(d + 1, u.pasien) - 1;
        if (p1 >= p0)
            db.execute(daftarBaru, {petugas, p0, p1});
        const qint64 v0 = pertamaPadaHari(d, u.kunjungan), v1 = pertamaPadaHari(d + 1, u.kunjungan) - 1;
        if (v1 >= v0)
            db.execute(layanan, {op.at((d + 1) % op.size()), v0, v1});
        // A day's typed rows continue i from the day before, so the income and expense pattern
        // runs over the whole period.
        const qint64 k0 = pertamaPadaHari(d, u.kasLain), k1 = pertamaPadaHari(d + 1, u.kasLain) - 1;
        if (k1 >= k0)
            db.execute(ketik, {k0, k1, hari.toString(QStringLiteral("ddMMyyyy")), hari.toString(Qt::ISODate),
                               op.at((d + 2) % op.size())});
    }
}

} // namespace

UkuranKlinik ukuranKlinik(const QString& nama)
{
    UkuranKlinik u;
    // Trimmed and lowercased, so " 100K " selects the 100k step.
    const QString n = nama.trimmed().toLower();
    u.kunjungan = 10000;
    if (n == QLatin1String("10k")) {
        u.nama = n;
    } else if (n == QLatin1String("100k")) {
        u.nama = n;
        u.kunjungan = 100000;
    } else if (n == QLatin1String("1m") || n == QLatin1String("klinik")) {
        u.nama = QStringLiteral("1m");
        u.kunjungan = 1000000;
    }
    // 10k gives 2000 patients, 8000 typed cash rows and max(500, 200) = 500 diagnoses; 1m gives
    // 200000, 800000 and 20000. kasLain divides before multiplying, dropping any remainder under
    // 10.
    u.pasien = u.kunjungan / 5;
    u.kasLain = u.kunjungan / 10 * 8;
    u.diagnosis = std::max(500, u.kunjungan / 50);
    return u;
}

// The spreading formulas read the period only through this day and jumlahHari; moving either day
// changes which day every row falls on.
QDate hariPertama()
{
    return QDate(2016, 1, 1);
}

QDate hariTerakhir()
{
    return QDate(2025, 12, 31);
}

// isiKas takes operators by day index modulo this list's size, so the order sets who is named on
// each day.
QStringList operatorKlinik()
{
    return {QStringLiteral("Sari"), QStringLiteral("Dewi"), QStringLiteral("Andi")};
}

QString sandiKlinik()
{
    // isiOperator stores it hashed for every operator, so all of them sign in with it.
    return QStringLiteral("rahasia");
}

void isiKlinik(core::Database& db, const UkuranKlinik& u, bool cerita)
{
    QElapsedTimer t;
    t.start();
    // Prints the time since the previous step, then restarts the timer, so each line shows one
    // step alone.
    const auto langkah = [&](const char* nama) {
        if (cerita)
            std::printf("  %-28s %6.1f s\n", nama, t.nsecsElapsed() / 1e9);
        t.restart();
    };
    // All seeding runs in this one transaction, committed below.
    core::Transaction tx(db);
    // Lists first: the statements that follow read them through pilih.
    daftar(db, QStringLiteral("seed_nd"), kNamaDepan);
    daftar(db, QStringLiteral("seed_nb"), kNamaBelakang);
    daftar(db, QStringLiteral("seed_jl"), kJalan);
    daftar(db, QStringLiteral("seed_kt"), kKota);
    daftar(db, QStringLiteral("seed_kr"), kPekerjaan);
    daftar(db, QStringLiteral("seed_kl"), kKeluhan);
    daftar(db, QStringLiteral("seed_kk"), kKasKeluar);
    daftar(db, QStringLiteral("seed_km"), kKasMasuk);
    // Catalogues precede visits, which join them by rowid; patients and visits precede the cash
    // book, which reads both by rowid ranges.
    isiOperator(db);
    isiKatalog(db, u);
    langkah("operators and catalogues");
    isiPasien(db, u);
    langkah("patients");
    isiKunjungan(db, u);
    langkah("visits, counters and queue");
    isiKas(db, u);
    langkah("cash book");
    tx.commit();
    langkah("commit");
    // The temporary tables, including the two isiKatalog made, are dropped after the commit.
    for (const char* t : {"seed_nd", "seed_nb", "seed_jl", "seed_kt", "seed_kr", "seed_kl", "seed_kk", "seed_km",
                          "seed_kat", "seed_kg"})
        db.execute(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(QString::fromLatin1(t)));
}

void buatBerkasKlinik(const QString& path, const UkuranKlinik& u, bool cerita)
{
    // The new file is created, then opened again with the same configured password.
    core::SqlCipherDatabase::create(path, core::configuredPassword());
    core::SqlCipherDatabase db;
    db.open(path, core::configuredPassword());
    // A large cache for the seeding alone: the day-by-day cash book reads what was just written.
    // A new file that is thrown away when its making fails: no journal, no waiting for the disk.
    db.execute(QStringLiteral("PRAGMA cache_size = -262144"));
    db.query(QStringLiteral("PRAGMA journal_mode = OFF"));
    db.execute(QStringLiteral("PRAGMA synchronous = OFF"));
    // Tables and columns come from the program's schema routines, new and empty, so the seeded
    // rowids start at 1.
    core::buatTabelPada(db);
    core::buatKolomPada(db);
    isiKlinik(db, u, cerita);
    db.close();
}

QString berkasKlinik(const UkuranKlinik& u, double* detik, bool cerita)
{
    // Zeroed first so a kept file reports no seeding time.
    if (detik)
        *detik = 0;
    const QString folder = qEnvironmentVariable("KLINIVA_BENCH_DATA", QStringLiteral("/tmp/kliniva-bench"));
    QDir().mkpath(folder);
    // An unknown step's empty name uses the 10k file, since it holds the same sizes.
    const QString path = QDir(folder).filePath(QStringLiteral("klinik-%1.mdb").arg(u.nama.isEmpty() ? QStringLiteral("10k") : u.nama));
    const QString tanda = path + QStringLiteral(".versi");
    // The marker holds the seed version and the configured database password, so a change of
    // either remakes the file.
    const QString harap = kVersi + QLatin1Char(' ') + core::configuredPassword();
    {
        QFile f(tanda);
        // The kept file is used only when it exists and its marker reads exactly as expected; a
        // missing or unreadable marker counts as a mismatch.
        if (QFileInfo::exists(path) && f.open(QIODevice::ReadOnly) && QString::fromUtf8(f.readAll()) == harap)
            return path;
    }
    // Marker and file go first and the build happens under a .baru name, so a run stopped midway
    // leaves nothing at the kept path and no marker.
    QFile::remove(tanda);
    QFile::remove(path);
    const QString baru = path + QStringLiteral(".baru");
    QFile::remove(baru);
    QElapsedTimer t;
    t.start();
    buatBerkasKlinik(baru, u, cerita);
    if (detik)
        *detik = t.nsecsElapsed() / 1e9;
    QFile::rename(baru, path);
    // The marker is written last, once the file is in place.
    QFile f(tanda);
    if (f.open(QIODevice::WriteOnly))
        f.write(harap.toUtf8());
    return path;
}

} // namespace kliniva::bench
