/*
 * Seeds a MariaDB database with the lending tables' rows for the benchmarks and keeps it between
 * runs. serverBench reads the server login from the environment. databaseBackOffice reuses a
 * database whose BENCH_SEED row holds kVersi; otherwise it drops the database, builds the
 * program's tables with buatSkemaServerPada and calls isiBackOffice. isiBackOffice fills books,
 * members, loans and fines through sisipkanBanyak, and each row's values come only from its index
 * through acak, so every seed writes the same data. Loans and fines take member, book and loan
 * codes modulo the seeded counts, so each code they write names a seeded row.
 */
#include "backoffice.h"

#include "core/mysql_backend.h"

#include <QDate>
#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QStringList>

#include <cstdio>
#include <functional>

namespace kliniva::bench {

namespace {

// Raised whenever the seeded content changes, so a kept database is made again.
const QString kVersi = QStringLiteral("backoffice-1");

// Thirty subjects: each title starts with the one that h % 30 picks, and kataBukuBanyak searches
// for one of them.
const QStringList kSubjek{
    "Anatomi", "Fisiologi", "Biokimia", "Farmakologi", "Patologi", "Mikrobiologi", "Parasitologi", "Histologi",
    "Ilmu Penyakit Dalam", "Ilmu Bedah", "Ilmu Kesehatan Anak", "Obstetri", "Ginekologi", "Neurologi", "Psikiatri",
    "Dermatologi", "Oftalmologi", "Ilmu Penyakit THT", "Radiologi", "Anestesiologi", "Kardiologi", "Pulmonologi",
    "Gizi Klinik", "Kesehatan Masyarakat", "Epidemiologi", "Ilmu Kedokteran Gigi", "Keperawatan Dasar",
    "Etika Kedokteran", "Rehabilitasi Medik", "Kedokteran Keluarga"};
const QStringList kSifat{"Dasar", "Klinis", "Terapan", "Praktis", "untuk Mahasiswa", "Ringkas", "Bergambar",
                         "Modern", "Tropis", "Komunitas", "Darurat", "Lanjut"};
const QStringList kNamaDepan{"Budi", "Siti", "Agus", "Dewi", "Andi", "Sri", "Joko", "Rina", "Hendra", "Yuni",
                             "Bambang", "Ani", "Dedi", "Wati", "Eko", "Lestari", "Rudi", "Nur", "Ahmad", "Maya",
                             "Fajar", "Intan", "Hadi", "Putri", "Iwan", "Ratna", "Bayu", "Fitri", "Dian", "Yanti"};
const QStringList kNamaBelakang{"Santoso", "Wijaya", "Saputra", "Hidayat", "Kurniawan", "Setiawan", "Pratama",
                                "Wibowo", "Nugroho", "Susanto", "Rahayu", "Siregar", "Nasution", "Harahap",
                                "Simanjuntak", "Purba", "Sinaga", "Gunawan", "Halim", "Utomo", "Kusuma", "Hartono",
                                "Iskandar", "Prasetyo", "Lubis", "Tarigan", "Ginting", "Manurung", "Hutapea"};
const QStringList kPenerbit{"Penerbit Buku Kedokteran EGC", "Salemba Medika", "Balai Penerbit FKUI",
                            "Gadjah Mada University Press", "Airlangga University Press", "Elsevier Singapore",
                            "Interna Publishing", "Andi Offset", "Pustaka Pelajar", "Rineka Cipta"};
const QStringList kKota{"Jakarta", "Yogyakarta", "Surabaya", "Medan", "Bandung", "Singapura", "Semarang"};
// Operator written to loans and fines, picked by h / 3 of the row's hash.
const QStringList kOperator{"ADMIN", "PERAWAT", "KASIR"};

// The member kinds in their share of the members (of 100), as the exports ask for them.
const struct {
    // Member kind written to MASTERANGGOTA.Jenis.
    const char* jenis;
    // Share out of 100; the six shares add up to exactly 100, so jenisAnggota's draw of 0 to 99
    // always falls inside one kind.
    int bagian;
} kJenis[] = {{"Siswa", 40}, {"Mahasiswa", 25}, {"Umum", 15}, {"Guru", 8}, {"Dosen", 7}, {"Staff", 5}};

// A reproducible spread of a whole number (salt keeps the uses apart).
quint64 acak(qint64 x, int garam)
{
    // Result lies in 0 to 2147483646, and the same x and garam always give the same value.
    // Different salts give unrelated values for one index, e.g. acak(0, 1) is 97531. Callers draw
    // several fields from one hash by dividing it first (h / 7, h / 13) before dari takes the
    // remainder.
    return (quint64(x) * 2654435761ULL + quint64(garam) * 97531ULL) % 2147483647ULL;
}

QString dari(const QStringList& daftar, quint64 angka)
{
    // The list must not be empty, because its size is the divisor.
    return daftar.at(qsizetype(angka % quint64(daftar.size())));
}

QString kode(const char* awalan, qint64 i, int digit)
{
    // Counts from 1, so kode("BK", 0, 6) gives "BK000001". digit is only a minimum width, and a
    // larger index just makes a longer code.
    return QLatin1String(awalan) + QStringLiteral("%1").arg(i + 1, digit, 10, QLatin1Char('0'));
}

QString namaOrang(qint64 i, int garam)
{
    // The surname uses the next salt and is divided by 7, so first and last names vary apart. The
    // same i and garam always give the same name.
    return dari(kNamaDepan, acak(i, garam)) + QLatin1Char(' ') + dari(kNamaBelakang, acak(i, garam + 1) / 7);
}

const char* jenisAnggota(qint64 i)
{
    // Draw from its own salt 11, separate from the member's other fields.
    int sisa = int(acak(i, 11) % 100);
    // Walks the running shares. A draw of 50 is not under Siswa's 40 and leaves 10, which is under
    // Mahasiswa's 25, so the result is "Mahasiswa".
    for (const auto& j : kJenis) {
        if (sisa < j.bagian)
            return j.jenis;
        sisa -= j.bagian;
    }
    // Reached only if the shares added up to less than 100.
    return kJenis[0].jenis;
}

const QDate kAwal(2016, 1, 1);
const QDate kAkhir(2025, 12, 31);

// Day `i` of `n` spread evenly over the ten years.
QDate hariKe(qint64 i, qint64 n)
{
    // daysTo + 1 counts the ten years inclusively (3,653 days). i * 3653 / n rounds down, so i
    // from 0 to n - 1 gives days 0 to 3,652 in rising order; i = 100,000 of n = 200,000 lands on
    // day 1,826. n must not be zero.
    return kAwal.addDays(i * (kAwal.daysTo(kAkhir) + 1) / n);
}

// Inserts `n` rows into `tabel`, a thousand a statement, each row's values from `baris`.
void sisipkanBanyak(core::Database& db, const QString& tabel, const QStringList& kolom, qint64 n,
                    const std::function<void(qint64 i, QVariantList& nilai)>& baris)
{
    // Each statement binds 1,000 × column-count values, which is 16,000 for the books' 16 columns.
    constexpr qint64 kPerPerintah = 1000;
    QStringList tanda;
    for (qsizetype i = 0; i < kolom.size(); ++i)
        tanda << QStringLiteral("?");
    // One placeholder group per row, e.g. "(?, ?, ?, ?)" for four columns.
    const QString satu = QLatin1Char('(') + tanda.join(QStringLiteral(", ")) + QLatin1Char(')');
    const QString awal =
        QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(tabel, kolom.join(QStringLiteral(", ")));
    // One transaction around every chunk, committed only after the last one.
    db.begin();
    for (qint64 mulai = 0; mulai < n; mulai += kPerPerintah) {
        // The last chunk may be shorter: n = 50,500 gives 51 statements, the last with 500 rows.
        // With n = 0 no INSERT runs, only begin and commit.
        const qint64 sampai = std::min(n, mulai + kPerPerintah);
        QStringList isi;
        QVariantList nilai;
        for (qint64 i = mulai; i < sampai; ++i) {
            isi << satu;
            // baris must append exactly one value per column, in kolom's order; otherwise the
            // values stop lining up with the placeholders.
            baris(i, nilai);
        }
        db.execute(awal + isi.join(QStringLiteral(", ")), nilai);
    }
    db.commit();
}

// The columns a lending table has beyond its key (the program makes only the key): each
// name and its type.
void tambahKolom(core::Database& db, const QString& tabel, std::initializer_list<std::pair<const char*, const char*>> kolom)
{
    QStringList tambah;
    for (const auto& [nama, jenis] : kolom)
        tambah << QStringLiteral("ADD COLUMN IF NOT EXISTS %1 %2").arg(QLatin1String(nama), QLatin1String(jenis));
    // All columns go in one ALTER. IF NOT EXISTS lets a rerun leave columns that are already there
    // untouched.
    db.execute(QStringLiteral("ALTER TABLE %1 %2").arg(tabel, tambah.join(QStringLiteral(", "))));
}

void isiBuku(core::Database& db, const UkuranBackOffice& u)
{
    sisipkanBanyak(db, QStringLiteral("MASTERBARANG"),
                   {"Kode", "Judul", "Pengarang", "PENERBIT", "TahunTerbit", "TempatTerbit", "Halaman", "Tinggi", "ddc",
                    "isbn", "Jumlah", "Sumber", "Tanggal", "NoInventaris", "Rak", "keterangan"},
                   u.buku, [](qint64 i, QVariantList& v) {
                       // One hash per book; each field below takes a different divisor or
                       // remainder of it.
                       const quint64 h = acak(i, 1);
                       const QString subjek = dari(kSubjek, h);
                       QString judul = subjek + QLatin1Char(' ') + dari(kSifat, h / 31);
                       // A third of the titles get an edition from 2 to 10.
                       if (h % 3 == 0)
                           judul += QStringLiteral(" Edisi %1").arg(h % 9 + 2);
                       // Entry dates are spread by index over the ten years.
                       const QDate masuk = hariKe(i, 50000);
                       // A few books carry a note; ten in every 50,000 the donor's.
                       QVariant ket;
                       // i = 0, 5,000, …, 45,000 give class years 1990 to 1999; these notes hold
                       // the word kataBukuSedikit returns.
                       if (i % 5000 == 0)
                           ket = QStringLiteral("hadiah alumni angkatan %1").arg(1990 + i / 5000);
                       else if (h % 11 == 0)
                           ket = QStringLiteral("edisi revisi");
                       // The values must follow the column list above. Year is 1990–2024, pages
                       // 120–999, height 20–29 cm, copies 1–5, Hibah for one hash in four; shelf
                       // is R1–R40 with letter A–F; the inventory number carries the entry year
                       // and i + 1.
                       v << kode("BK", i, 6) << judul << namaOrang(i, 2) << dari(kPenerbit, h / 7)
                         << QString::number(1990 + h % 35) << dari(kKota, h / 13) << QString::number(120 + h % 880)
                         << QStringLiteral("%1 cm").arg(20 + h % 10)
                         << QStringLiteral("6%1.%2").arg(h % 100, 2, 10, QLatin1Char('0')).arg(h % 10)
                         << QStringLiteral("978-602-%1-%2").arg(h % 1000, 3, 10, QLatin1Char('0')).arg(i % 100000, 5, 10, QLatin1Char('0'))
                         << QString::number(1 + h % 5) << (h % 4 == 0 ? QStringLiteral("Hibah") : QStringLiteral("Pembelian"))
                         << masuk.toString(QStringLiteral("yyyy-MM-dd"))
                         << QStringLiteral("INV/%1/%2").arg(masuk.year()).arg(i + 1, 6, 10, QLatin1Char('0'))
                         << QStringLiteral("R%1-%2").arg(h % 40 + 1).arg(QChar(QLatin1Char('A' + char(h % 6))))
                         << ket;
                   });
}

void isiAnggota(core::Database& db, const UkuranBackOffice& u)
{
    sisipkanBanyak(db, QStringLiteral("MASTERANGGOTA"), {"Kode", "Nama", "Kelas", "Jenis"}, u.anggota,
                   [](qint64 i, QVariantList& v) {
                       const QString jenis = QString::fromLatin1(jenisAnggota(i));
                       const quint64 h = acak(i, 3);
                       QString kelas = QStringLiteral("-");
                       // Siswa get a grade, stream and number; Mahasiswa get an intake year from
                       // 2014 to 2025; every other kind keeps "-".
                       if (jenis == QLatin1String("Siswa"))
                           kelas = QStringLiteral("%1 %2 %3")
                                       .arg(QStringList{"X", "XI", "XII"}.at(qsizetype(h % 3)))
                                       .arg(h % 2 ? QStringLiteral("IPA") : QStringLiteral("IPS"))
                                       .arg(h % 4 + 1);
                       else if (jenis == QLatin1String("Mahasiswa"))
                           kelas = QStringLiteral("Angkatan %1").arg(2014 + h % 12);
                       // With the default sizes the codes run AG00001 to AG20000, the range loans
                       // and fines draw from.
                       v << kode("AG", i, 5) << namaOrang(i, 4) << kelas << jenis;
                   });
}

void isiPinjam(core::Database& db, const UkuranBackOffice& u)
{
    // Must run before the INSERT below, which names these columns.
    tambahKolom(db, QStringLiteral("DATASEWA"),
                {{"KodeAnggota", "VARCHAR(50)"}, {"KodeBuku", "VARCHAR(50)"}, {"TanggalPinjam", "DATE"},
                 {"TanggalHarusKembali", "DATE"}, {"TanggalKembali", "DATE"}, {"Operator", "VARCHAR(50)"}});
    sisipkanBanyak(db, QStringLiteral("DATASEWA"),
                   {"kode", "KodeAnggota", "KodeBuku", "TanggalPinjam", "TanggalHarusKembali", "TanggalKembali",
                    "Operator"},
                   u.pinjam, [&u](qint64 i, QVariantList& v) {
                       const quint64 h = acak(i, 5);
                       // Loan dates rise with i. With 200,000 loans the last 2,000 (i from
                       // 198,000) keep TanggalKembali NULL through a null QDate variant. When i %
                       // 5 == 0 the book comes back 8 to 27 days after the loan, which is 1 to 20
                       // days past the due date of pinjam + 7; all other loans come back within 0
                       // to 6 days.
                       const QDate pinjam = hariKe(i, u.pinjam);
                       // Every fifth loan came back late; the last loans are still out.
                       const QVariant kembali = i >= u.pinjam - u.pinjam / 100
                                                    ? QVariant(QMetaType(QMetaType::QDate))
                                                    : QVariant(pinjam.addDays(i % 5 == 0 ? 8 + qint64(h % 20) : qint64(h % 7)));
                       // h % anggota gives AG00001 to AG20000, matching isiAnggota. The book comes
                       // from a separate salt 6 and falls in BK000001 to BK050000.
                       v << kode("PJ", i, 7) << kode("AG", qint64(h % quint64(u.anggota)), 5)
                         << kode("BK", qint64(acak(i, 6) % quint64(u.buku)), 6) << pinjam << pinjam.addDays(7) << kembali
                         << dari(kOperator, h / 3);
                   });
}

void isiDenda(core::Database& db, const UkuranBackOffice& u)
{
    tambahKolom(db, QStringLiteral("PENDAPATANDENDA"),
                {{"KodePinjam", "VARCHAR(50)"}, {"KodeAnggota", "VARCHAR(50)"}, {"Tanggal", "DATE"},
                 {"Terlambat", "INT"}, {"Denda", "INT"}, {"Operator", "VARCHAR(50)"}});
    sisipkanBanyak(db, QStringLiteral("PENDAPATANDENDA"),
                   {"kode", "KodePinjam", "KodeAnggota", "Tanggal", "Terlambat", "Denda", "Operator"}, u.denda,
                   [&u](qint64 i, QVariantList& v) {
                       // The fine of the (i+1)th late loan (every fifth), as its loan row has it.
                       const qint64 p = std::min<qint64>(i * 5, u.pinjam - 1);
                       // Same index and salt as the loan row, so the hash, loan date, member and
                       // operator all match that loan. With the default sizes i * 5 never goes
                       // past 199,995, so the min never cuts in.
                       const quint64 h = acak(p, 5);
                       const QDate pinjam = hariKe(p, u.pinjam);
                       // Equals the loan's return day (8 + h % 20) minus its due day (7). For h %
                       // 20 = 4 the book returns on day 12, is 5 days late, and the fine is 2,500.
                       const int terlambat = int(1 + h % 20);
                       // The fine's date is loan + 7 + terlambat, which is the loan's own return
                       // date.
                       v << kode("DN", i, 7) << kode("PJ", p, 7) << kode("AG", qint64(h % quint64(u.anggota)), 5)
                         << pinjam.addDays(7 + terlambat) << terlambat << terlambat * 500 << dari(kOperator, h / 3);
                   });
}

QString env(const QProcessEnvironment& e, const char* akhiran)
{
    const QString bench = QStringLiteral("KLINIVA_BENCH_MARIADB_") + QLatin1String(akhiran);
    // The bench variable wins whenever it is set, even to an empty value, because contains is
    // tested rather than the value.
    return e.contains(bench) ? e.value(bench) : e.value(QStringLiteral("KLINIVA_TEST_MARIADB_") + QLatin1String(akhiran));
}

} // namespace

std::optional<core::ServerLogin> serverBench()
{
    const QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    core::ServerLogin l;
    l.host = env(e, "HOST");
    // With no host, the result is nullopt and there is no server to use.
    if (l.host.isEmpty())
        return std::nullopt;
    const QString port = env(e, "PORT");
    // An empty port becomes 3306.
    l.port = port.isEmpty() ? 3306 : core::parsePort(port);
    l.user = env(e, "USER");
    // An empty user becomes root; the password may stay empty.
    if (l.user.isEmpty())
        l.user = QStringLiteral("root");
    l.password = env(e, "PASSWORD");
    return l;
}

void isiBackOffice(core::Database& db, const UkuranBackOffice& u, bool cerita)
{
    QElapsedTimer t;
    // Times each step on its own; n is used only in the printed line.
    const auto langkah = [&](const char* nama, int n, void (*isi)(core::Database&, const UkuranBackOffice&)) {
        t.restart();
        isi(db, u);
        if (cerita)
            std::printf("%-16s %8d rows %7.1f s\n", nama, n, t.nsecsElapsed() / 1e9);
    };
    // Filled in this order, with a line printed after each step when cerita is set.
    langkah("MASTERBARANG", u.buku, &isiBuku);
    langkah("MASTERANGGOTA", u.anggota, &isiAnggota);
    langkah("DATASEWA", u.pinjam, &isiPinjam);
    langkah("PENDAPATANDENDA", u.denda, &isiDenda);
}

QString databaseBackOffice(const core::ServerLogin& server, const QString& nama, double* detik, bool cerita)
{
    const QString db = nama.isEmpty() ? QStringLiteral("kliniva_bench_backoffice") : nama;
    // Zeroed first, so a kept database reports 0 seconds.
    if (detik)
        *detik = 0;
    core::MariaDbDatabase admin;
    admin.open(server);
    // Checks that the marker table exists before reading it, so a fresh server is never asked for
    // a missing database or table.
    const bool ada = !admin.query(QStringLiteral("SELECT 1 FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? "
                                                 "AND TABLE_NAME = 'BENCH_SEED'"),
                                  {db})
                          .empty();
    // The database is kept only when the marker holds kVersi. Any other value, or no marker at
    // all, rebuilds it.
    if (ada && admin.scalar(QStringLiteral("SELECT versi FROM `%1`.BENCH_SEED").arg(db)).toString() == kVersi)
        return db;
    // The time covers the drop, the tables, the rows and the marker.
    QElapsedTimer t;
    t.start();
    // Dropping the whole database removes every table of an older seed.
    admin.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(db));
    admin.execute(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(db));
    // A copy of the login that names the new database; admin stays connected without one.
    core::ServerLogin l = server;
    l.database = db;
    core::MariaDbDatabase d;
    d.open(l);
    // Builds the program's tables first; tambahKolom later adds to the lending ones.
    core::buatSkemaServerPada(d);
    // Always seeds the default sizes, whatever the caller uses elsewhere.
    isiBackOffice(d, UkuranBackOffice(), cerita);
    // Written last: a seed cut short is made again.
    d.execute(QStringLiteral("CREATE TABLE BENCH_SEED (versi VARCHAR(50))"));
    d.execute(QStringLiteral("INSERT INTO BENCH_SEED (versi) VALUES (?)"), {kVersi});
    if (detik)
        *detik = t.nsecsElapsed() / 1e9;
    return db;
}

QString kataBukuBanyak()
{
    // The word of the Farmakologi subject, which titles get when h % 30 picks it.
    return QStringLiteral("farmakologi");
}

QString kataBukuSedikit()
{
    // Found in the notes of the ten books with i % 5000 == 0.
    return QStringLiteral("alumni");
}

} // namespace kliniva::bench
