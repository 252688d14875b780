// Timings of the medical-record list against 50,000 visit rows: the fill (and the
// database engine alone reading the same rows), the search and the spreadsheet export.

#include "bench_support.h"
#include "core/connection.h"
#include "core/globals.h"
#include "platform/doubles.h"
#include "platform/workbook.h"
#include "records/aarm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kliniva;

namespace {

// At 12 visits per day (see tgl below), 50,000 rows span 4,167 days from 2015-01-01.
constexpr int kRekam = 50000;


// Creates a fresh keyed database at path and inserts kRekam visit rows in one transaction,
// committed once after the loop.
void seed(const QString& path)
{
    auto opened = bench::databaseBaru(path);
    core::SqlCipherDatabase& db = *opened;
    core::Transaction tx(db);
    const QDate awal(2015, 1, 1);
    static const char* nama[] = {"Ani", "Budi", "Citra", "Dodi", "Eka", "Fajar", "Gina", "Hadi", "Intan", "Joko"};
    static const char* keluhan[] = {"demam tiga hari", "batuk pilek", "nyeri kepala", "luka di kaki", "kontrol gula"};
    for (int i = 0; i < kRekam; ++i) {
        // Integer division puts 12 consecutive rows on each date. The Faktur suffix i % 12 + 1
        // runs from 1 to 12 within that date, so each pair of date and suffix is used once.
        const QDate tgl = awal.addDays(i / 12);
        // A worked row for i = 25: Tanggal 2015-01-03, Faktur "TRS20150103-0002", PasienKode
        // "PSN0000026", PasienNama "Fajar 25", AnamnesaNama "demam tiga hari" (25 % 5 = 0), and
        // Keterangan null (only multiples of 7 get "kontrol ulang"). Patient codes repeat every
        // 9,000 rows.
        db.execute(
            QStringLiteral("INSERT INTO TRANSAKSILAYANAN (Faktur, Tanggal, PasienKode, PasienNama, AnamnesaNama, "
                           "PemeriksaanFisikNama, PemeriksaanFisikBiaya, DiagnosisNama, DiagNosisBiaya, TindakanNama, "
                           "TindakanBiaya, TotalBiaya, Keterangan) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("TRS%1-%2").arg(tgl.toString(QStringLiteral("yyyyMMdd"))).arg(i % 12 + 1, 4, 10, QLatin1Char('0')),
             tgl, QStringLiteral("PSN%1").arg(i % 9000 + 1, 7, 10, QLatin1Char('0')),
             QStringLiteral("%1 %2").arg(QString::fromLatin1(nama[i % 10])).arg(i % 9000),
             QString::fromLatin1(keluhan[i % 5]), QStringLiteral("Tensi, nadi, suhu"), QStringLiteral("20000"),
             QStringLiteral("ISPA"), QStringLiteral("15000"), QStringLiteral("Nebulizer"), QStringLiteral("30000"),
             QStringLiteral("65000"), i % 7 ? QVariant() : QVariant(QStringLiteral("kontrol ulang"))});
    }
    tx.commit();
}

} // namespace

int main(int argc, char** argv)
{
    // An offscreen platform is used unless one is already named in the environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::testing::ScopedPlatform doubles;
    platform::RecordingSpreadsheetOpener opener;
    // This opener remains registered until it is reset to nullptr at the end of main.
    platform::setSpreadsheetOpener(&opener);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("klinik.mdb"));
    QElapsedTimer t;
    t.start();
    seed(path);
    std::printf("seed %d records: %.0f ms\n", kRekam, t.elapsed() * 1.0);

    // The global path must be set before BukaKoneksi, and Koneksi() relies on the connection that
    // call opens.
    core::LokasiDatabase = path;
    core::BukaKoneksi();

    // The engine alone: the fill's statement, every value read, nothing kept.
    const QString sql = QStringLiteral(
        "SELECT Faktur, Tanggal, PasienKode, PasienNama, AnamnesaNama, PemeriksaanFisikNama, PemeriksaanFisikBiaya, "
        "DiagnosisNama, DiagNosisBiaya, TindakanNama, TindakanBiaya, LayananTambahanNama, LayananTambahanBiaya, "
        "TotalBiaya FROM TRANSAKSILAYANAN ORDER BY Tanggal DESC");
    // Each row adds its column count, 14, so five runs over 50,000 rows total 3,500,000. A result
    // of 0 makes main return 1.
    qsizetype sink = 0;
    const double mesin = bench::median([&] {
        core::Koneksi().forEach(sql, {}, [&](const QVariantList& row) {
            sink += row.size();
            return true;
        });
    });

    records::AaRM w;
    // The row count printed is the one left by the last of the five fills.
    const double isi = bench::median([&] { w.IsiLV1(); });
    std::printf("fill: %.1f ms for %d rows (goal under 500 ms)\n", isi, w.model()->rowCount());
    std::printf("engine alone reading the same rows: %.1f ms\n", mesin);
    // When the engine time is not positive, 0 is printed instead of dividing.
    std::printf("fill / engine: %.2f (goal within 3)\n", mesin > 0 ? isi / mesin : 0.0);

    // With PasienNama built as a name plus i % 9000, "budi 12" has rows such as "Budi 12" and
    // "Budi 121" available to match.
    w.TxtCari()->setText(QStringLiteral("budi 12"));
    const double cari = bench::median([&] { w.LakukanPencarian(); });
    std::printf("search \"budi 12\": %.1f ms, %d rows (goal under 300 ms)\n", cari, w.model()->rowCount());

    QElapsedTimer e;
    e.start();
    // tunggu waits for the export to end, so e covers all of it. The outcome gives rows written,
    // or the error text when tertulis is false.
    const platform::HasilEkspor h = records::eksporRekamMedis()->tunggu();
    std::printf("export: %.0f ms, %d rows, %s (goal under 10000 ms)\n", e.elapsed() * 1.0, h.baris,
                h.tertulis ? "written" : qPrintable(h.galat));

    platform::setSpreadsheetOpener(nullptr);
    core::TutupKoneksi();
    return sink > 0 ? 0 : 1;
}
