// Every window that fills itself from the database, on the clinic database of a step
// (bench/klinik.h): for each fill its time, its goal, the database engine alone reading
// the same rows with the same statement in the same run, and the ratio of the two.
//
//   bench_klinik [10k|100k|1m] [group...]   (default 1m, the clinic database; every group)
//
// Groups: daftar (list windows and pickers), laporan (visit report and its printout), kas
// (cash book with its printout, cash report, cash entry), meja (registration desk, a visit's
// save, earlier visits, operator list), backoffice (the back office's lists, member card and
// exports, on a MariaDB server: bench/backoffice.h), ekspor (the exports of the patient list,
// the medical records and the diagnoses), memori.
// KLINIVA_BENCH_CACHE=<n> sets the connection's page cache (PRAGMA cache_size) first, to
// compare cache sizes.
//
// Goals: a list window's first screen within 500 ms and its complete fill within 2x the
// engine; a search within 500 ms; the cash book of a month and the monthly visit report
// within 300 ms; a year's cash-book printout made within 2 s; a visit's save within 50 ms;
// peak memory with the medical-record list open under 400 MB.

#include "backoffice.h"
#include "bench_support.h"
#include "klinik.h"

#include "backoffice/frmbackoffice.h"
#include "backoffice/frmkartuanggota.h"
#include "backoffice/frmkatalog.h"

#include "cashbook/cetakkas.h"
#include "cashbook/eelaporankas.h"
#include "cashbook/frmkas.h"
#include "cashbook/frmkasinput.h"
#include "cashbook/kasumum.h"
#include "catalogues/aadiagnosis.h"
#include "catalogues/katalog.h"
#include "core/connection.h"
#include "core/globals.h"
#include "core/mysql_backend.h"
#include "core/schema.h"
#include "history/ddhistorytransaksi.h"
#include "history/eelaporantransaksi.h"
#include "listwindow/jendelamaster.h"
#include "patients/aapasien.h"
#include "platform/doubles.h"
#include "platform/print.h"
#include "platform/services.h"
#include "platform/workbook.h"
#include "records/aarm.h"
#include "settings/frmpengaturan.h"
#include "stores/antrian.h"
#include "stores/daftar.h"
#include "stores/kas.h"
#include "stores/katalog.h"
#include "stores/kunjungan.h"
#include "stores/pasien.h"
#include "visits/ccregistrasi.h"
#include "visits/cctransaksi_simpan.h"
#include "visits/cctransaksidetailkunjungan.h"
#include "visits/cctransaksikatalog.h"
#include "controls/modeldaftar.h"
#include "visits/pemilihpasien.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>

#include <cstdio>
#include <functional>
#include <optional>

using namespace kliniva;

namespace {

// The time of a step in ms: the median of five runs after a warm-up for quick steps, the
// median of three for slow ones (a slow first run is one of the three).
double ukur(const std::function<void()>& langkah)
{
    QElapsedTimer t;
    t.start();
    langkah();
    const double pertama = t.nsecsElapsed() / 1e6;
    if (pertama > 1500) {
        std::vector<double> ms{pertama};
        for (int i = 0; i < 2; ++i) {
            t.restart();
            langkah();
            ms.push_back(t.nsecsElapsed() / 1e6);
        }
        std::sort(ms.begin(), ms.end());
        return ms[1];
    }
    return bench::median(langkah, 5);
}

// The engine alone: the statement, every value of every row read, nothing kept.
double mesin(const QString& sql, const QVariantList& params)
{
    qsizetype sink = 0;
    const double ms = ukur([&] {
        core::Koneksi().forEach(sql, params, [&](const QVariantList& row) {
            for (const QVariant& v : row)
                sink += v.isNull() ? 0 : 1;
            return true;
        });
    });
    return sink >= 0 ? ms : 0;
}

void judul()
{
    std::printf("%-46s %9s %10s %9s %10s %7s\n", "window / action", "rows", "ms", "goal ms", "engine ms", "ratio");
}

// One line: the figure against its goal, and against the engine when there is one (the
// ratio's goal is `goalRasio`, 0: none); a goal of 0: the ratio alone.
void baris(const char* nama, int n, double ms, double goal, std::optional<double> engine = std::nullopt,
           double goalRasio = 2.0)
{
    const double rasio = engine && *engine > 0 ? ms / *engine : 0;
    const bool lewat = (goal > 0 && ms > goal) || (engine && goalRasio > 0 && rasio > goalRasio);
    if (engine && goal <= 0)
        std::printf("%-46s %9d %10.1f %9s %10.1f %7.2f%s\n", nama, n, ms, "-", *engine, rasio,
                    lewat ? "  [over]" : "");
    else if (engine)
        std::printf("%-46s %9d %10.1f %9.0f %10.1f %7.2f%s\n", nama, n, ms, goal, *engine, rasio,
                    lewat ? "  [over]" : "");
    else if (goal > 0)
        std::printf("%-46s %9d %10.1f %9.0f %10s %7s%s\n", nama, n, ms, goal, "-", "-", lewat ? "  [over]" : "");
    else
        std::printf("%-46s %9d %10.1f %9s %10s %7s\n", nama, n, ms, "-", "-", "-");
    std::fflush(stdout);
}

// What a list window reads, as the engine alone is given it: the columns, the table, the
// fixed condition, the order of the fill and of a search, and the search's columns.
struct Bacaan {
    QString kolom, tabel, syarat, urutan, urutanCari;
    QStringList kolomCari;

    QString isi() const
    {
        return QStringLiteral("SELECT %1 FROM %2").arg(kolom, tabel)
               + (syarat.isEmpty() ? QString() : QStringLiteral(" WHERE ") + syarat) + QStringLiteral(" ORDER BY ")
               + urutan;
    }
    QString cari() const
    {
        QStringList bagian;
        for (const QString& k : kolomCari)
            bagian << QStringLiteral("IFNULL(%1, '')").arg(k);
        return QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(kolom, tabel)
               + (syarat.isEmpty() ? QString() : QStringLiteral("(%1) AND ").arg(syarat))
               + QStringLiteral("(%1) LIKE ? ESCAPE '!' ORDER BY ").arg(bagian.join(QStringLiteral(" || ")))
               + urutanCari;
    }
};

// A fill of a list window that reads in parts: the first screen (when the first rows are
// shown, or the fill is over without any), the complete fill as the event loop reads the
// rest, and the longest single turn meanwhile, the click's own included (how long input
// waits at most).
struct Isian {
    double layarPertama = 0, lengkap = 0, giliranTerlama = 0;
};

// A fill that `mulai` starts and that is complete when `lengkap` says so, the event loop
// running meanwhile.
// `tampak` says when the first rows are shown; without it the first screen is what the
// call shows at once.
Isian isiSampai(const std::function<void()>& mulai, const std::function<bool()>& lengkap,
                const std::function<bool()>& tampakFn = {})
{
    Isian h;
    QElapsedTimer t;
    t.start();
    mulai();
    h.giliranTerlama = t.nsecsElapsed() / 1e6;
    bool tampak = false;
    const auto lihat = [&] {
        if (!tampak && (!tampakFn || tampakFn())) {
            tampak = true;
            h.layarPertama = t.nsecsElapsed() / 1e6;
        }
    };
    lihat();
    QElapsedTimer giliran;
    while (!lengkap()) {
        giliran.restart();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        h.giliranTerlama = std::max(h.giliranTerlama, giliran.nsecsElapsed() / 1e6);
        lihat();
    }
    lihat();
    h.lengkap = t.nsecsElapsed() / 1e6;
    return h;
}

Isian isiBertahap(QAbstractItemModel* model, const std::function<void()>& mulai)
{
    return isiSampai(mulai, [model] { return !model->canFetchMore({}); },
                     [model] { return model->rowCount() > 0 || !model->canFetchMore({}); });
}

// The median of three runs by each figure.
Isian tengahTiga(const std::function<Isian()>& satu)
{
    std::vector<Isian> semua;
    for (int i = 0; i < 3; ++i)
        semua.push_back(satu());
    Isian h;
    auto tengah = [&](double Isian::*f) {
        std::vector<double> v;
        for (const Isian& i : semua)
            v.push_back(i.*f);
        std::sort(v.begin(), v.end());
        return v[1];
    };
    h.layarPertama = tengah(&Isian::layarPertama);
    h.lengkap = tengah(&Isian::lengkap);
    h.giliranTerlama = tengah(&Isian::giliranTerlama);
    return h;
}

// The median of three fills by each figure.
Isian ukurIsi(QAbstractItemModel* model, const std::function<void()>& mulai)
{
    return tengahTiga([&] { return isiBertahap(model, mulai); });
}

// The lines of a fill in parts: first screen, longest wait of input, complete fill against
// the engine alone.
void barisIsi(const char* nama, QAbstractItemModel* model, const Isian& h, double engine, double goalLengkap = 0)
{
    baris(nama, model->rowCount(), h.layarPertama, 500);
    baris("    longest turn, the click's own included", model->rowCount(), h.giliranTerlama, 200);
    baris("    complete fill", model->rowCount(), h.lengkap, goalLengkap, engine);
}

// An export started by `mulai` (the click), against its rows read alone by `baca` part by
// part as the export reads them (the ratio is the cost of writing the workbook: no goal):
// the click, the longest turn of the event loop until the workbook is handed on, the
// complete export; and the same export done in one go (reading the rest and finishing the
// workbook in one turn, as the exports did before they ran in parts). The workbooks go to a
// stand-in of the spreadsheet program and are removed.
void ukurEkspor(const QString& nama, const listwindow::PengisiBertahap::BacaBagian& baca,
                const std::function<listwindow::EksporBertahap*()>& mulai, bool sekaligus = false)
{
    platform::RecordingSpreadsheetOpener pembuka;
    platform::setSpreadsheetOpener(&pembuka);
    auto buang = [&pembuka] {
        for (const QString& path : std::as_const(pembuka.opened))
            QDir(QFileInfo(path).absolutePath()).removeRecursively();
        pembuka.opened.clear();
    };
    int n = 0;
    const double lepas = ukur([&] {
        n = 0;
        QVariantList posisi;
        while (baca(posisi, listwindow::EksporBertahap::kBagian, [&n](const QVariantList&) {
            ++n;
            return true;
        })) {
        }
    });
    const Isian h = tengahTiga([&] {
        QPointer<listwindow::EksporBertahap> x;
        const Isian satu = isiSampai([&] { x = mulai(); }, [&] { return !x || x->sudahSelesai(); });
        buang();
        return satu;
    });
    const QByteArray judul = "export \"" + nama.toUtf8() + '"';
    baris(judul.constData(), n, h.layarPertama, 200);
    baris("    longest turn of the event loop", n, h.giliranTerlama, 200);
    baris("    complete export", n, h.lengkap, 0, lepas, 0);
    if (sekaligus) {
        const double satuGiliran = ukur([&] {
            mulai()->tunggu();
            buang();
        });
        baris("    in one go, one turn (as before)", n, satuGiliran, 0, lepas, 0);
    }
    platform::setSpreadsheetOpener(nullptr);
}

// A list window's fill and, when given, its search, each against the engine alone.
template <typename Jendela>
void daftar(const char* nama, Jendela& w, const Bacaan& b, const QString& cari = {})
{
    barisIsi(nama, w.model(), ukurIsi(w.model(), [&] { w.IsiLV1(); }), mesin(b.isi(), {}));
    if (cari.isEmpty())
        return;
    w.TxtCari()->setText(cari);
    const QByteArray judul = QByteArray("  search \"") + cari.toUtf8() + '"';
    barisIsi(judul.constData(), w.model(), ukurIsi(w.model(), [&] { w.LakukanPencarian(); }),
             mesin(b.cari(), {stores::polaKataKunci(cari)}));
}

const QString kKolomKunjungan = QStringLiteral(
    "Faktur, Tanggal, PasienKode, PasienNama, PemeriksaanFisikNama, PemeriksaanFisikBiaya, DiagnosisNama, "
    "DiagNosisBiaya, TindakanNama, TindakanBiaya, LayananTambahanNama, LayananTambahanBiaya, TotalBiaya");

long puncakMemoriKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The peak memory of this process with the medical-record list opened and filled once
// (a process of its own, so nothing measured before counts).
int ukurMemori()
{
    records::AaRM w;
    while (w.model()->canFetchMore({}))
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    std::printf("%ld\n", puncakMemoriKb());
    return w.model()->rowCount() > 0 ? 0 : 1;
}

// The back office's lists, exports and member card, on the server back-end's database of
// the back office (bench/backoffice.h): the only back-end that has its tables.
void backOffice()
{
    const std::optional<core::ServerLogin> server = bench::serverBench();
    if (!server) {
        std::printf("back-office lists: no server (KLINIVA_BENCH_MARIADB_HOST or KLINIVA_TEST_MARIADB_HOST)\n");
        return;
    }
    double detik = 0;
    const QString nama = bench::databaseBackOffice(*server, {}, &detik);
    if (detik > 0)
        std::printf("back-office database seeded in %.1f s\n", detik);
    const bench::UkuranBackOffice u;
    std::printf("back office on the server: %d books, %d members, %d loans, %d fines\n", u.buku, u.anggota,
                u.pinjam, u.denda);
    // The program's own connection to it, as the server back-end opens it.
    core::identitas.JenisDatabase = QStringLiteral("mysql");
    core::ServerMySQL = server->host;
    core::PortMySQL = QString::number(server->port);
    core::UserMySQL = server->user;
    core::PasswordMySQL = server->password;
    core::NamaDatabaseMySQL = nama;
    core::BukaKoneksi();

    // The engine alone reads what the list reads: the code, title, stock and shelf of each book.
    const QString pilihBuku = QStringLiteral("SELECT Kode, Judul, Jumlah, Rak FROM MASTERBARANG");
    backoffice::FrmKatalog w;
    barisIsi("catalogue search, all books", w.model(), ukurIsi(w.model(), [&] { w.IsiLV1(); }),
             mesin(pilihBuku + QStringLiteral(" ORDER BY Kode"), {}));
    const QString gabung = QStringLiteral("CONCAT(IFNULL(Kode, ''), IFNULL(Judul, ''), IFNULL(Pengarang, ''), "
                                          "IFNULL(Penerbit, ''), IFNULL(DDC, ''), IFNULL(ISBN, ''), IFNULL(Rak, ''), "
                                          "IFNULL(Keterangan, ''))");
    for (const QString& kata : {bench::kataBukuBanyak(), bench::kataBukuSedikit()}) {
        w.txtCari()->setText(kata);
        const QByteArray judul = "  search \"" + kata.toUtf8() + '"';
        barisIsi(judul.constData(), w.model(), ukurIsi(w.model(), [&] { w.LakukanPencarian(); }),
                 mesin(pilihBuku + QStringLiteral(" WHERE LOWER(%1) LIKE LOWER(?) ESCAPE '!'").arg(gabung),
                       {stores::polaKataKunci(kata)}));
    }
    const double lihat = ukur([&] {
        w.LihatDetail();
        delete w.lihat();
    });
    baris("  item view of a book", 1, lihat, 200);

    backoffice::FrmKartuAnggota kartu;
    int urut = 0;
    const double anggota = ukur([&] {
        // Another member each time, as the operator types one code after another.
        kartu.text1()->setText(QStringLiteral("AG%1").arg(1 + (urut++ * 7919) % u.anggota, 5, 10, QLatin1Char('0')));
    });
    baris("member card, a member shown by code", 1, anggota, 200);

    // An export against its rows read alone, part by part as the export reads them (the ratio
    // is the cost of writing the workbook: no goal).
    for (const backoffice::TautanEkspor& e : backoffice::daftarEkspor())
        ukurEkspor(e.judul, e.baca, [&e] { return backoffice::eksporTabel(e); });
    core::TutupKoneksi();
}

} // namespace

QStringList g_kelompok;

bool ikut(const char* kelompok)
{
    return g_kelompok.isEmpty() || g_kelompok.contains(QLatin1String(kelompok));
}

int main(int argc, char** argv)
{
    bench::siapkanProses();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bench::UkuranKlinik u = bench::ukuranKlinik(args.value(1, QStringLiteral("1m")));
    if (u.nama.isEmpty()) {
        std::fprintf(stderr, "usage: bench_klinik [10k|100k|1m]\n");
        return 2;
    }
    g_kelompok = args.mid(2);
    platform::testing::ScopedPlatform env;
    env.clock.current = QDateTime(bench::hariTerakhir(), QTime(10, 0));

    double detik = 0;
    const QString path = bench::berkasKlinik(u, &detik);
    core::LokasiDatabase = path;
    core::NamaUser = bench::operatorKlinik().first();
    if (args.value(2) == QLatin1String("memori")) {
        core::BukaKoneksi();
        return ukurMemori();
    }
    std::printf("clinic database, step %s: %d patients, %d visits, %d cash-book rows, %d diagnoses\n",
                qPrintable(u.nama), u.pasien, u.kunjungan, u.barisKas(), u.diagnosis);
    if (detik > 0)
        std::printf("seeded in %.1f s: %s\n", detik, qPrintable(path));

    QElapsedTimer t;
    t.start();
    core::BukaKoneksi();
    const double buka = t.nsecsElapsed() / 1e6;
    t.restart();
    core::BuatTabel();
    core::BuatKolom();
    const double skema = t.nsecsElapsed() / 1e6;
    // Every window that reads data calls for the connection when it loads; on the open file
    // that is a check that the file is still the same and answers.
    constexpr int kPanggilan = 1000;
    t.restart();
    for (int i = 0; i < kPanggilan; ++i)
        core::BukaKoneksi();
    std::printf("opening the file %.1f ms; schema pass at sign-in %.1f ms; a window's call for the open "
                "connection %.3f ms\n",
                buka, skema, t.nsecsElapsed() / 1e6 / kPanggilan);
    if (!qEnvironmentVariableIsEmpty("KLINIVA_BENCH_CACHE"))
        core::Koneksi().execute(QStringLiteral("PRAGMA cache_size = %1").arg(qEnvironmentVariableIntValue("KLINIVA_BENCH_CACHE")));
    std::printf("page cache: %lld (PRAGMA cache_size)\n\n",
                core::Koneksi().scalar(QStringLiteral("PRAGMA cache_size")).toLongLong());

    // A patient of the middle of the period: searched by name, shown by number, and the
    // earlier visits listed.
    const core::Rows contoh = core::Koneksi().query(
        QStringLiteral("SELECT PasienKode, PasienNama FROM TRANSAKSILAYANAN WHERE rowid = ?"), {u.kunjungan / 2});
    const QString kodeContoh = contoh.text(0, QStringLiteral("PasienKode"));
    const QString namaContoh = contoh.text(0, QStringLiteral("PasienNama")).toLower();
    const QByteArray cariJudul = "  search \"" + namaContoh.toUtf8() + '"';

    judul();
    if (ikut("daftar")) {
        patients::AaPasien w;
        daftar("patient list", w,
               {QStringLiteral("Kode, Nama, Alamat"), QStringLiteral("MASTERPASIEN"), {},
                QStringLiteral("TanggalRegistrasi DESC"), QStringLiteral("+Kode ASC"),
                {QStringLiteral("Kode"), QStringLiteral("Nama"), QStringLiteral("Alamat"), QStringLiteral("Keterangan")}},
               namaContoh);
    }
    if (ikut("daftar")) {
        for (const auto jenis : {catalogues::JenisKatalog::PemeriksaanFisik, catalogues::JenisKatalog::Tindakan,
                                 catalogues::JenisKatalog::LayananTambahan}) {
            catalogues::AaKatalog w(jenis);
            const QString tabel = catalogues::katalog(jenis).tabel;
            daftar(qPrintable(QStringLiteral("catalogue %1").arg(tabel)), w,
                   {QStringLiteral("Kode, Nama, Biaya"), tabel, {}, QStringLiteral("Kode ASC"), {}, {}});
        }
    }
    if (ikut("daftar")) {
        catalogues::AaDiagnosis w;
        daftar("catalogue MASTERDIAGNOSIS", w,
               {QStringLiteral("Kode, Nama, Keterangan, Kategori, Biaya"), QStringLiteral("MASTERDIAGNOSIS"),
                QStringLiteral("Kode <> ''"), QStringLiteral("Kode ASC"), QStringLiteral("Kode ASC"),
                {QStringLiteral("Kode"), QStringLiteral("Nama"), QStringLiteral("Keterangan"), QStringLiteral("Kategori")}},
               QStringLiteral("vertigo"));
        // The list of one category, chosen in the category box.
        const QString kategori = QStringLiteral("Saraf");
        w.TxtCari()->clear();
        w.TxtKategori()->setEditText(kategori);
        barisIsi("  one category", w.model(), ukurIsi(w.model(), [&] { w.IsiLV1(); }),
                 mesin(QStringLiteral("SELECT Kode, Nama, Keterangan, Kategori, Biaya FROM MASTERDIAGNOSIS "
                                      "WHERE Kode <> '' AND Kategori = ? ORDER BY Kode ASC"),
                       {kategori}));
        // Opening the window: its categories and the first part of its rows.
        int tampak = 0;
        const double buka = ukur([&tampak] {
            catalogues::AaDiagnosis lain;
            tampak = lain.model()->rowCount();
        });
        baris("  the window's opening", tampak, buka, 500);
    }
    if (ikut("daftar")) {
        records::AaRM w;
        daftar("medical-record list", w,
               {QStringLiteral("Faktur, Tanggal, PasienKode, PasienNama, AnamnesaNama, PemeriksaanFisikNama, "
                               "PemeriksaanFisikBiaya, DiagnosisNama, DiagNosisBiaya, TindakanNama, TindakanBiaya, "
                               "LayananTambahanNama, LayananTambahanBiaya, TotalBiaya"),
                QStringLiteral("TRANSAKSILAYANAN"), {}, QStringLiteral("+Tanggal DESC"), QStringLiteral("+Tanggal DESC"),
                {QStringLiteral("Faktur"), QStringLiteral("PasienKode"), QStringLiteral("PasienNama"),
                 QStringLiteral("PemeriksaanFisikNama"), QStringLiteral("DiagnosisNama"), QStringLiteral("TindakanNama"),
                 QStringLiteral("AnamnesaNama"), QStringLiteral("LayananTambahanNama"), QStringLiteral("Keterangan")}},
               namaContoh);
    }
    if (ikut("daftar")) {
        history::DdHistoryTransaksi w;
        daftar("visit history", w,
               {kKolomKunjungan, QStringLiteral("TRANSAKSILAYANAN"), {}, QStringLiteral("+Tanggal DESC"),
                QStringLiteral("+Tanggal DESC"),
                {QStringLiteral("Faktur"), QStringLiteral("PasienKode"), QStringLiteral("PasienNama"),
                 QStringLiteral("PemeriksaanFisikNama"), QStringLiteral("DiagnosisNama"), QStringLiteral("TindakanNama"),
                 QStringLiteral("LayananTambahanNama"), QStringLiteral("Keterangan")}},
               namaContoh);
    }

    const QDate akhir = bench::hariTerakhir();
    const QDate awalBulan(akhir.year(), akhir.month(), 1);
    if (ikut("laporan")) {
        history::EeLaporanTransaksi w;
        w.TxtTanggal1()->setDate(awalBulan);
        w.TxtTanggal2()->setDate(akhir);
        // The totals come with the last row: the complete fill is when the operator sees them.
        const Isian h = ukurIsi(w.model(), [&] { w.IsiLV1(); });
        const stores::Perintah q = stores::kunjungan::perintahLaporan(awalBulan, akhir, QStringLiteral("SEMUA"));
        barisIsi("visit report, one month", w.model(), h, mesin(q.sql, q.params), 300);
        // Its printout (the pages made and handed to a stand-in of the printer).
        platform::RecordingPrinter printer;
        platform::setPrinter(&printer);
        const double cetak = ukur([&] {
            printer.documents.clear();
            w.CetakLAPORAN();
        });
        const QByteArray judulCetak = QByteArray("  its printout, ")
            + QByteArray::number(printer.documents.isEmpty() ? 0 : printer.documents.first().pages.size()) + " pages";
        baris(judulCetak.constData(), w.model()->rowCount(), cetak, 0);
        platform::setPrinter(nullptr);
        w.TxtOperator()->setEditText(bench::operatorKlinik().at(1));
        const Isian op = ukurIsi(w.model(), [&] { w.IsiLV1(); });
        const stores::Perintah qo = stores::kunjungan::perintahLaporan(awalBulan, akhir, bench::operatorKlinik().at(1));
        barisIsi("  one operator", w.model(), op, mesin(qo.sql, qo.params), 300);
        w.TxtOperator()->setEditText(QStringLiteral("SEMUA"));
        w.TxtTanggal1()->setDate(QDate(akhir.year(), 1, 1));
        const Isian tahun = ukurIsi(w.model(), [&] { w.IsiLV1(); });
        const stores::Perintah qt =
            stores::kunjungan::perintahLaporan(QDate(akhir.year(), 1, 1), akhir, QStringLiteral("SEMUA"));
        barisIsi("  one year", w.model(), tahun, mesin(qt.sql, qt.params));
    }
    if (ikut("kas")) {
        cashbook::FrmKas w;
        const auto kas = [&](const char* nama, const QDate& dari, double goal) {
            w.TxtTanggal1()->setDate(dari);
            w.TxtTanggal2()->setDate(akhir);
            const Isian h = ukurIsi(w.model(), [&] { w.IsiLV1(); });
            const stores::Perintah q =
                stores::kas::perintahPeriode({dari, akhir, QStringLiteral("SEMUA"), QStringLiteral("SEMUA")});
            // The totals come with the last row: the complete fill is when the operator sees them.
            barisIsi(nama, w.model(), h, mesin(q.sql, q.params), goal);
        };
        kas("cash book, last 31 days", akhir.addDays(-30), 300);
        kas("  one day", akhir, 300);
        kas("  one year", akhir.addYears(-1).addDays(1), 0);
        // The printout of that year: its pages made (not printed).
        const double cetak = ukur([&] {
            cashbook::dokumenLaporan(cashbook::JenisCetak::KasSemua, w.sumberCetak(), std::nullopt, env.clock.current,
                                     QString());
        });
        baris("  printout of that year, made", w.model()->rowCount(), cetak, 2000);
    }
    if (ikut("kas")) {
        cashbook::EeLaporanKas w;
        w.TxtTanggal1()->setDate(awalBulan);
        w.TxtTanggal2()->setDate(akhir);
        const Isian h = ukurIsi(w.model(), [&] { w.IsiLV1(); });
        const stores::Perintah q =
            stores::kas::perintahPeriode({awalBulan, akhir, QStringLiteral("SEMUA"), QStringLiteral("SEMUA"), true});
        barisIsi("cash report, one month", w.model(), h, mesin(q.sql, q.params), 300);
        w.TxtTanggal1()->setDate(QDate(akhir.year(), 1, 1));
        const Isian th = ukurIsi(w.model(), [&] { w.IsiLV1(); });
        const stores::Perintah qt = stores::kas::perintahPeriode(
            {QDate(akhir.year(), 1, 1), akhir, QStringLiteral("SEMUA"), QStringLiteral("SEMUA"), true});
        barisIsi("  one year", w.model(), th, mesin(qt.sql, qt.params));
    }
    if (ikut("kas")) {
        const double ms = ukur([&] { cashbook::FrmKasInput dlg(cashbook::ArahKas::Pengeluaran); });
        baris("cash entry dialog opening (number check)", 1, ms, 200);
    }
    if (ikut("meja")) {
        visits::CcRegistrasi w;
        const double ms = ukur([&] { w.IsiLV1(); });
        const stores::Perintah q = stores::antrian::perintahHari(akhir, QStringLiteral("belum"));
        baris("registration desk, today's queue", w.modelLV1()->rowCount(), ms, 200, mesin(q.sql, q.params));
        const double dipanggil = ukur([&] { w.IsiLV2(); });
        const stores::Perintah q2 = stores::antrian::perintahHari(akhir, QStringLiteral("sudah"));
        baris("  today's called patients", w.modelLV2()->rowCount(), dipanggil, 200, mesin(q2.sql, q2.params));
        // A busy day: as many patients again queued and waiting, added for the measure and
        // taken back after it (the kept file does not change).
        core::Koneksi().begin();
        core::Koneksi().execute(
            QStringLiteral("INSERT INTO REGISTRASIPASIEN (TANGGAL, WAKTU, NomorRegistrasi, NomorRekamMedis, Nama, "
                           "Alamat, StatusPanggil) SELECT TANGGAL, WAKTU, NomorRegistrasi || 'b', NomorRekamMedis, "
                           "Nama, Alamat, 'belum' FROM REGISTRASIPASIEN WHERE TANGGAL = ?"),
            {akhir});
        const double sibuk = ukur([&] { w.IsiLV1(); });
        baris("  a busy day's queue", w.modelLV1()->rowCount(), sibuk, 200, mesin(q.sql, q.params));
        // A call refills both lists.
        const double semua = ukur([&] {
            w.IsiLV1();
            w.IsiLV2();
        });
        baris("  a busy day, both lists refilled", w.modelLV1()->rowCount() + w.modelLV2()->rowCount(), semua, 200);
        core::Koneksi().rollback();
        w.TxtKodePasien->setText(kodeContoh);
        // Showing a patient also queues the patient: the row is taken out again afterwards, so
        // the kept file stays as seeded.
        const qint64 sebelum =
            core::Koneksi().scalar(QStringLiteral("SELECT IFNULL(MAX(rowid), 0) FROM REGISTRASIPASIEN")).toLongLong();
        const double cari = ukur([&] { w.MenampilkanDataPenyewa(); });
        core::Koneksi().execute(QStringLiteral("DELETE FROM REGISTRASIPASIEN WHERE rowid > ?"), {sebelum});
        baris("  patient shown by number and queued", 1, cari, 200);
    }
    if (ikut("daftar")) {
        QLineEdit kotak;
        visits::PemilihPasien* p = visits::PemilihPasien::buka(&kotak, QStringLiteral("CcRegistrasi"));
        const QString pilih = QStringLiteral("SELECT Kode, Nama, Alamat FROM MASTERPASIEN");
        barisIsi("patient picker", p->model(), ukurIsi(p->model(), [&] { p->IsiLV1(); }),
                 mesin(pilih + QStringLiteral(" ORDER BY TanggalRegistrasi DESC"), {}));
        p->TxtCari->setText(namaContoh);
        barisIsi(cariJudul.constData(), p->model(), ukurIsi(p->model(), [&] { p->LakukanPencarian(); }),
                 mesin(pilih + QStringLiteral(" WHERE LOWER(IFNULL(Kode, '') || IFNULL(Nama, '') || IFNULL(Alamat, '')) "
                                              "LIKE LOWER(?) ESCAPE '!' ORDER BY TanggalRegistrasi DESC"),
                       {stores::polaMemuat(namaContoh)}));
        delete p;
    }
    if (ikut("daftar")) {
        QWidget induk;
        auto* kode = new QLabel(&induk);
        auto* nama = new QPlainTextEdit(&induk);
        auto* biaya = new QLineEdit(&induk);
        visits::CcTransaksiKatalog p(catalogues::JenisKatalog::Diagnosis, {kode, nama, biaya});
        const QString pilih = QStringLiteral("SELECT Kode, Nama, Keterangan, Kategori, Biaya FROM MASTERDIAGNOSIS");
        barisIsi("diagnosis picker", p.model(), ukurIsi(p.model(), [&] { p.IsiLV1(); }), mesin(pilih, {}));
        p.TxtCari()->setText(QStringLiteral("vertigo"));
        barisIsi("  search \"vertigo\"", p.model(), ukurIsi(p.model(), [&] { p.LakukanPencarian(); }),
                 mesin(pilih + QStringLiteral(" WHERE (IFNULL(Kode, '') || IFNULL(Nama, '') || "
                                              "IFNULL(Keterangan, '') || IFNULL(Kategori, '')) LIKE ? ESCAPE '!'"),
                       {stores::polaMemuat(QStringLiteral("vertigo"))}));
    }
    if (ikut("meja")) {
        // A visit saved on the day after the seeded period, with the day's visit number and its
        // income row; taken out again afterwards, so the kept file stays as seeded.
        const QDate hari = akhir.addDays(1);
        core::Database& db = core::Koneksi();
        const auto rowidTerakhir = [&db](const char* tabel) {
            return db.scalar(QStringLiteral("SELECT IFNULL(MAX(rowid), 0) FROM %1").arg(QLatin1String(tabel)))
                .toLongLong();
        };
        const qint64 kunjunganSebelum = rowidTerakhir("TRANSAKSILAYANAN");
        const qint64 kasSebelum = rowidTerakhir("KAS");
        visits::DataKunjungan d;
        d.pasienKode = kodeContoh;
        d.pasienNama = contoh.text(0, QStringLiteral("PasienNama"));
        d.anamnesa = QStringLiteral("demam dua hari");
        d.fisikNama = QStringLiteral("Tensi");
        d.fisikBiaya = QStringLiteral("25000");
        d.diagnosisNama = QStringLiteral("Vertigo");
        d.diagnosisBiaya = QStringLiteral("50000");
        d.tindakanNama = QStringLiteral("Injeksi");
        d.tindakanBiaya = QStringLiteral("75000");
        d.totalBiaya = QStringLiteral("150000");
        bool tersimpan = true;
        const double simpan = ukur([&] { tersimpan = visits::simpanKunjungan(d, hari).ok && tersimpan; });
        db.execute(QStringLiteral("DELETE FROM TRANSAKSILAYANAN WHERE rowid > ?"), {kunjunganSebelum});
        db.execute(QStringLiteral("DELETE FROM KAS WHERE rowid > ?"), {kasSebelum});
        db.execute(QStringLiteral("DELETE FROM FAKTURTRANSAKSI WHERE TANGGAL = ?"), {QVariant(hari)});
        baris(tersimpan ? "a visit's save, its number and income" : "a visit's save FAILED", 1, simpan, 50);
    }
    if (ikut("meja")) {
        const double buka = ukur([&] { visits::CcTransaksiDetailKunjungan dlg(kodeContoh, QString()); });
        visits::CcTransaksiDetailKunjungan dlg(kodeContoh, QString());
        const double ms = ukur([&] { dlg.IsiLV1(); });
        baris("earlier visits of a patient", dlg.model()->rowCount(), ms, 300,
              mesin(QStringLiteral("SELECT * FROM TRANSAKSILAYANAN WHERE PasienKode = ? ORDER BY Tanggal ASC"),
                    {kodeContoh}));
        baris("  the dialog's opening", dlg.model()->rowCount(), buka, 300);
    }
    if (ikut("meja")) {
        settings::FrmPengaturan w;
        const double ms = ukur([&] { w.IsiLV1(); });
        baris("operator list (settings)", w.model()->rowCount(), ms, 500);
    }
    if (ikut("ekspor")) {
        ukurEkspor(QStringLiteral("patient list"), &stores::pasien::semuaSebagian,
                   [] { return patients::eksporPasien(); }, true);
        ukurEkspor(QStringLiteral("medical records"), &stores::kunjungan::semuaSebagian,
                   [] { return records::eksporRekamMedis(); }, true);
        ukurEkspor(
            QStringLiteral("diagnoses"),
            [](QVariantList& posisi, int batas, const stores::daftar::PerBaris& perBaris) {
                return stores::katalog::diagnosisPerKategoriSebagian(QStringLiteral("SEMUA"), posisi, batas, perBaris);
            },
            [] { return catalogues::eksporDiagnosis(QStringLiteral("SEMUA")); }, true);
    }
    if (ikut("backoffice"))
        backOffice();

    // The medical-record list's peak memory, in a process of its own.
    if (!ikut("memori")) {
        core::TutupKoneksi();
        return 0;
    }
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {u.nama, QStringLiteral("memori")});
    p.waitForFinished(-1);
    const long kb = QString::fromLatin1(p.readAllStandardOutput()).trimmed().toLong();
    std::printf("\npeak memory with the medical-record list open: %.0f MB (goal < 400 MB)%s\n", kb / 1024.0,
                kb / 1024.0 >= 400 ? "  [over]" : "");
    core::TutupKoneksi();
    return 0;
}
