// Timings of the patient list against 100,000 patients: the fill (and the database
// engine alone reading the same rows), the search and the spreadsheet export.

#include "bench_support.h"
#include "core/connection.h"
#include "core/globals.h"
#include "core/schema.h"
#include "core/sqlcipherdatabase.h"
#include "patients/aapasien.h"
#include "platform/doubles.h"
#include "platform/workbook.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kliniva;

namespace {

constexpr int kPasien = 100000;


// Builds a fresh keyed database at path through bench::databaseBaru and inserts kPasien patient
// rows under a single core::Transaction, so all of them are committed together at the end.
void seed(const QString& path)
{
    // The owning pointer lives until seed returns, so the reference db stays valid through the
    // commit.
    auto opened = bench::databaseBaru(path);
    core::SqlCipherDatabase& db = *opened;
    core::Transaction tx(db);
    const QDate awal(2000, 1, 1);
    // The ten first names are cycled by i % 10, so every name appears 10,000 times. Names starting
    // with "Budi" fall on i = 1, 11, 21 and so on.
    static const char* nama[] = {"Ani", "Budi", "Citra", "Dodi", "Eka", "Fajar", "Gina", "Hadi", "Intan", "Joko"};
    for (int i = 0; i < kPasien; ++i) {
        // A worked row for i = 23: Kode "PSN0000024", Nama "Dodi 23", Alamat "Jl. Mawar No. 23, RT
        // 6", Kelamin "Laki-laki" (odd i), LahirTanggal 2000-01-01 minus 23 days, Telpon
        // "081200000023", Keterangan null (only multiples of 7 get "Alergi obat"), and
        // TanggalRegistrasi 2000-01-01 plus 23 days.
        db.execute(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama, Alamat, Kelamin, LahirTanggal, Telpon, "
                                  "Keterangan, TanggalRegistrasi, BiayaRegistrasi) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {QStringLiteral("PSN%1").arg(i + 1, 7, 10, QLatin1Char('0')),
                    QStringLiteral("%1 %2").arg(QString::fromLatin1(nama[i % 10])).arg(i),
                    QStringLiteral("Jl. Mawar No. %1, RT %2").arg(i % 300).arg(i % 17),
                    i % 2 ? QStringLiteral("Laki-laki") : QStringLiteral("Perempuan"), awal.addDays(-(i % 20000)),
                    QStringLiteral("0812%1").arg(i, 8, 10, QLatin1Char('0')),
                    i % 7 ? QVariant() : QVariant(QStringLiteral("Alergi obat")), awal.addDays(i % 9000),
                    QStringLiteral("50000")});
    }
    tx.commit();
}

} // namespace

int main(int argc, char** argv)
{
    // An offscreen platform is chosen unless the environment already names one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::testing::ScopedPlatform doubles;
    platform::RecordingSpreadsheetOpener opener;
    // The recording opener stays installed until it is reset to nullptr just before main returns,
    // while the object it points to is still alive.
    platform::setSpreadsheetOpener(&opener);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("klinik.mdb"));
    QElapsedTimer t;
    t.start();
    seed(path);
    std::printf("seed %d patients: %.0f ms\n", kPasien, t.elapsed() * 1.0);

    // BukaKoneksi reads the LokasiDatabase global, so the path must be set first; core::Koneksi()
    // below then uses that connection.
    core::LokasiDatabase = path;
    core::BukaKoneksi();

    // The engine alone: the fill's statement, every value read, nothing kept.
    const QString sql = QStringLiteral(
        "SELECT Kode, Nama, Alamat FROM MASTERPASIEN ORDER BY TanggalRegistrasi DESC");
    // sink is incremented for each row the engine reads, so the reads cannot be dropped as unused.
    // With 100,000 rows of 3 columns over the default 5 runs it reaches 1,500,000, and the exit
    // code is 1 only if it stays 0.
    qsizetype sink = 0;
    const double mesin = bench::median([&] {
        core::Koneksi().forEach(sql, {}, [&](const QVariantList& row) {
            sink += row.size();
            return true;
        });
    });

    patients::AaPasien w;
    // rowCount is read after the last of the five fills.
    const double isi = bench::median([&] { w.IsiLV1(); });
    std::printf("fill: %.1f ms for %d rows (goal under 300 ms)\n", isi, w.model()->rowCount());
    std::printf("engine alone reading the same rows: %.1f ms\n", mesin);
    // The ratio is printed as 0 when the engine time is not positive, so a zero time is never
    // divided by.
    std::printf("fill / engine: %.2f (goal within 3)\n", mesin > 0 ? isi / mesin : 0.0);

    w.TxtCari()->setText(QStringLiteral("budi 1"));
    const double cari = bench::median([&] { w.LakukanPencarian(); });
    std::printf("search \"budi 1\": %.1f ms, %d rows (goal under 150 ms)\n", cari, w.model()->rowCount());
    // An empty search box gives a second timing of the search, after the "budi 1" one.
    w.TxtCari()->setText(QString());
    const double cariSemua = bench::median([&] { w.LakukanPencarian(); });
    std::printf("search with an empty box: %.1f ms, %d rows\n", cariSemua, w.model()->rowCount());

    QElapsedTimer e;
    e.start();
    // tunggu blocks until the export finishes, so e measures the whole export. h.baris holds the
    // rows written, and h.galat is shown when tertulis is false.
    const platform::HasilEkspor h = patients::eksporPasien()->tunggu();
    std::printf("export: %.0f ms, %d rows, %s (goal under 5000 ms)\n", e.elapsed() * 1.0, h.baris,
                h.tertulis ? "written" : qPrintable(h.galat));

    platform::setSpreadsheetOpener(nullptr);
    core::TutupKoneksi();
    return sink > 0 ? 0 : 1;
}
