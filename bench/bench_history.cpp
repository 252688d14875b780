// Timings of the visit history and the visit report against 50,000 visits with their
// cash-book rows: the history fill and search, the report fill for one month and for
// every visit, and the printout's pages for a month.

#include "bench_support.h"
#include "core/connection.h"
#include "core/globals.h"
#include "core/sqlcipherdatabase.h"
#include "history/ddhistorytransaksi.h"
#include "history/eelaporantransaksi.h"
#include "listwindow/jendelamaster.h"
#include "platform/doubles.h"
#include "platform/print.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kliniva;

namespace {

constexpr int kKunjungan = 50000;


// Writes all the visits in one transaction, each as a TRANSAKSILAYANAN row plus a Kas row with the
// same Faktur.
void seed(const QString& path)
{
    auto opened = bench::databaseBaru(path);
    core::SqlCipherDatabase& db = *opened;
    core::Transaction tx(db);
    const QDate awal(2020, 1, 1);
    // Visits take nama[i % 10]; cash rows take nama[i % 3], so only the first three names ever
    // become operators.
    static const char* nama[] = {"Ani", "Budi", "Citra", "Dodi", "Eka", "Fajar", "Gina", "Hadi", "Intan", "Joko"};
    // Every tenth visit carries this blob: 5,000 rows, 100 MB in all.
    const QByteArray foto(20000, 'x'); // photographs the fill must not read
    for (int i = 0; i < kKunjungan; ++i) {
        // Thirty visits a day from 1 January 2020, so the 50,000 visits span 1,667 days. March
        // 2022 is days 790 to 820 and holds 930 visits.
        const QDate tanggal = awal.addDays(i / 30);
        // Date plus a sequence of 0001 to 0030 within the day keeps every Faktur distinct.
        const QString faktur =
            QStringLiteral("TRS%1-%2").arg(tanggal.toString(QStringLiteral("yyyyMMdd"))).arg(i % 30 + 1, 4, 10, QLatin1Char('0'));
        db.execute(QStringLiteral("INSERT INTO TRANSAKSILAYANAN (Faktur, Tanggal, PasienKode, PasienNama, "
                                  "PemeriksaanFisikNama, PemeriksaanFisikBiaya, DiagnosisNama, DiagNosisBiaya, "
                                  "TindakanNama, TindakanBiaya, LayananTambahanNama, LayananTambahanBiaya, TotalBiaya, "
                                  "Keterangan, Foto1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {faktur, tanggal, QStringLiteral("PSN%1").arg(i % 5000 + 1, 7, 10, QLatin1Char('0')),
                    QStringLiteral("%1 %2").arg(QString::fromLatin1(nama[i % 10])).arg(i % 5000),
                    QStringLiteral("Tensi"), QStringLiteral("25000"), QStringLiteral("Influenza"),
                    QStringLiteral("15000"), QStringLiteral("Injeksi"), QStringLiteral("50000"),
                    QStringLiteral("Vitamin"), QStringLiteral("10000"), QStringLiteral("100000"),
                    i % 9 ? QVariant() : QVariant(QStringLiteral("kontrol ulang")),
                    i % 10 ? QVariant() : QVariant(foto)});
        // One cash row per visit, with fixed amounts; only the operator varies.
        db.execute(QStringLiteral("INSERT INTO Kas (Faktur, Tanggal, Pemasukan, Pengeluaran, Operator) "
                                  "VALUES (?, ?, '100000', '0', ?)"),
                   {faktur, tanggal, QString::fromLatin1(nama[i % 3])});
    }
    tx.commit();
}

} // namespace

int main(int argc, char** argv)
{
    // Set only when unset, so a caller can choose another platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::testing::ScopedPlatform doubles;
    // Records documents instead of printing, for CetakLAPORAN below.
    platform::RecordingPrinter printer;
    platform::setPrinter(&printer);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("klinik.mdb"));
    QElapsedTimer t;
    t.start();
    seed(path);
    std::printf("seed %d visits: %.0f ms\n", kKunjungan, t.elapsed() * 1.0);
    core::LokasiDatabase = path;
    core::BukaKoneksi();

    {
        const QString sql = QStringLiteral(
            "SELECT Faktur, Tanggal, PasienKode, PasienNama, PemeriksaanFisikNama, PemeriksaanFisikBiaya, "
            "DiagnosisNama, DiagNosisBiaya, TindakanNama, TindakanBiaya, LayananTambahanNama, LayananTambahanBiaya, "
            "TotalBiaya FROM TRANSAKSILAYANAN ORDER BY Tanggal DESC");
        // Sums the values read and is printed, so each run's rows are used.
        qsizetype sink = 0;
        const double mesin = bench::median([&] {
            core::Koneksi().forEach(sql, {}, [&](const QVariantList& row) {
                sink += row.size();
                return true;
            });
        });
        std::printf("engine alone reading the history's rows: %.1f ms (%lld values)\n", mesin, (long long)sink);
        const double tanpaUrut = bench::median([&] {
            // Cuts the query at " ORDER" to time the same read without the sort.
            core::Koneksi().forEach(sql.left(sql.indexOf(QStringLiteral(" ORDER"))), {}, [&](const QVariantList& row) {
                sink += row.size();
                return true;
            });
        });
        std::printf("the same without the order: %.1f ms\n", tanpaUrut);
    }

    {
        qsizetype sink = 0;
        // Half-open range from 1 March to 1 April 2022, which holds 930 visits.
        const QVariantList p{QDate(2022, 3, 1), QDate(2022, 4, 1)};
        auto ukur = [&](const char* judul, const QString& sql) {
            const double ms = bench::median([&] {
                core::Koneksi().forEach(sql, p, [&](const QVariantList& row) {
                    sink += row.size();
                    return true;
                });
            });
            std::printf("  %s: %.1f ms\n", judul, ms);
        };
        // The month's visits are found by a scan (no index on the visit date); the
        // operator adds one pass over the cash book. Looking the operator up per visit
        // instead took some 30 s here.
        ukur("month, visits alone", QStringLiteral("SELECT t.Faktur, t.TotalBiaya FROM TRANSAKSILAYANAN t "
                                                   "WHERE t.Tanggal >= ? AND t.Tanggal < ?"));
        // Groups the cash book once per Faktur, then joins it to the month's visits.
        ukur("month, grouped cash book joined",
             QStringLiteral("SELECT t.Faktur, k.Operator FROM TRANSAKSILAYANAN t LEFT JOIN (SELECT Faktur, "
                            "MIN(Operator) AS Operator FROM Kas GROUP BY Faktur) k ON k.Faktur = t.Faktur "
                            "WHERE t.Tanggal >= ? AND t.Tanggal < ?"));
        // Joins every cash row first, then groups by visit.
        ukur("month, joined then grouped",
             QStringLiteral("SELECT t.Faktur, MIN(k.Operator) FROM TRANSAKSILAYANAN t LEFT JOIN Kas k "
                            "ON k.Faktur = t.Faktur WHERE t.Tanggal >= ? AND t.Tanggal < ? GROUP BY t.Faktur"));
    }

    history::DdHistoryTransaksi h;
    const double semua = bench::median([&] { h.IsiLV1(); });
    std::printf("history, every visit: %.1f ms for %d rows (goal under 600 ms)\n", semua, h.model()->rowCount());
    // Names like "Budi N" come from visits with i % 10 == 1.
    h.TxtCari()->setText(QStringLiteral("budi 12"));
    const double cari = bench::median([&] { h.LakukanPencarian(); });
    std::printf("history search \"budi 12\": %.1f ms, %d rows (goal under 300 ms)\n", cari, h.model()->rowCount());

    history::EeLaporanTransaksi r;
    // 1 to 31 March 2022, the month timed with the raw queries above.
    r.TxtTanggal1()->setDate(QDate(2022, 3, 1));
    r.TxtTanggal2()->setDate(QDate(2022, 3, 31));
    const double bulan = bench::median([&] { r.IsiLV1(); });
    std::printf("report, one month: %.1f ms for %d rows (goal under 300 ms)\n", bulan, r.model()->rowCount());
    // Documents are cleared each run, so the page count comes from the last run's document.
    const double cetak = bench::median([&] { printer.documents.clear(); r.CetakLAPORAN(); });
    std::printf("printout of that month: %.1f ms, %lld pages\n", cetak,
                printer.documents.isEmpty() ? 0LL : (long long)printer.documents.first().pages.size());
    // 2000 to 2030 covers every seeded visit date.
    r.TxtTanggal1()->setDate(QDate(2000, 1, 1));
    r.TxtTanggal2()->setDate(QDate(2030, 12, 31));
    const double seluruh = bench::median([&] { r.IsiLV1(); });
    std::printf("report, every visit: %.1f ms for %d rows (goal under 800 ms)\n", seluruh, r.model()->rowCount());

    // The printer is detached before it goes out of scope.
    platform::setPrinter(nullptr);
    core::TutupKoneksi();
    return 0;
}
