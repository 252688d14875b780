// Diagnosis list timings on a catalogue of 20,000 diagnoses in 40 categories: the fill
// of the whole list, the fill under one category, and the search (a word that few rows
// hold, and the empty text that finds every row). Goal: each under 100 ms.

#include "catalogues/aadiagnosis.h"
#include "catalogues/katalog.h"
#include "bench_support.h"
#include "core/connection.h"
#include "core/globals.h"
#include "core/schema.h"
#include "core/sqlcipherdatabase.h"
#include "platform/doubles.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace kliniva;

namespace {

constexpr int kDiagnosis = 20000;
constexpr int kRounds = 10;

// Median and slowest of the timed rounds, in ms.
struct Hasil {
    double median = 0;
    double terlama = 0;
};

Hasil ukur(const std::function<void()>& langkah)
{
    langkah(); // warm the cache once
    std::vector<double> ms;
    QElapsedTimer t;
    for (int i = 0; i < kRounds; ++i) {
        t.restart();
        langkah();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    // With 10 sorted times, ms.size() / 2 is 5, the upper of the two middle ones; back() is the
    // slowest.
    return {ms.at(ms.size() / 2), ms.back()};
}

// With bertarget false, neither the goal nor "[over]" is printed. A median of 100 ms or more is
// flagged.
void cetak(const char* nama, const Hasil& h, int baris, bool bertarget = true)
{
    std::printf("%-38s median %8.2f ms (slowest %8.2f ms, %6d rows)%s%s\n", nama, h.median, h.terlama, baris,
                bertarget ? "  goal < 100 ms" : "", bertarget && h.median >= 100 ? "  [over]" : "");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::testing::ScopedPlatform env;
    const QString path = env.folder.file(QStringLiteral("klinik.mdb"));
    {
        auto opened = bench::databaseBaru(path);
        core::SqlCipherDatabase& db = *opened;
        core::Transaction tx(db);
        // Codes D00000 to D19999 have a fixed width, so ORDER BY Kode follows i. Kategori is i %
        // 40, which gives 500 rows each.
        for (int i = 0; i < kDiagnosis; ++i) {
            const QString kode = QStringLiteral("D%1").arg(i, 5, 10, QLatin1Char('0'));
            // i % 97 == 0 gets "catatan khusus": 207 rows (i = 0 to 19,982), the word searched
            // below.
            db.execute(QStringLiteral("INSERT INTO MASTERDIAGNOSIS (Kode, Nama, Keterangan, Biaya, Kategori) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {kode, QStringLiteral("Diagnosis nomor %1 dengan uraian yang cukup panjang").arg(i),
                        i % 97 == 0 ? QStringLiteral("catatan khusus") : QStringLiteral("catatan %1").arg(i),
                        QString::number(1000 + i % 50 * 500), QStringLiteral("Kategori %1").arg(i % 40)});
        }
        tx.commit();
    }
    core::LokasiDatabase = path;
    core::BukaKoneksi();

    QElapsedTimer t;
    // Times the window's constructor, which its printed label says fills the categories and the
    // list.
    t.start();
    catalogues::AaDiagnosis w;
    std::printf("opening the window (categories + fill): %8.2f ms\n", t.nsecsElapsed() / 1e6);

    const Hasil mentah = ukur([&] {
        int n = 0;
        // A baseline of the engine alone reading every row in Kode order, to set the window's
        // fills against; it has no goal.
        core::Koneksi().forEach(QStringLiteral("SELECT Kode, Kode, Nama, Keterangan, Kategori, Biaya FROM "
                                               "MASTERDIAGNOSIS WHERE Kode <> '' ORDER BY Kode ASC"),
                                {}, [&n](const QVariantList&) {
                                    ++n;
                                    return true;
                                });
    });
    cetak("the engine alone reading every row", mentah, kDiagnosis, false);
    const Hasil isi = ukur([&] { w.IsiLV1(); });
    // Row counts are read after the timed runs, so they come from the last run.
    cetak("fill, every diagnosis", isi, w.model()->rowCount());

    // Kategori 7 holds the 500 seeded rows with i % 40 == 7.
    w.TxtKategori()->setEditText(QStringLiteral("Kategori 7"));
    const Hasil kategori = ukur([&] { w.IsiLV1(); });
    cetak("fill, one category", kategori, w.model()->rowCount());
    // Category text is set back before the search timings.
    w.TxtKategori()->setEditText(QStringLiteral("SEMUA"));

    w.TxtCari()->setText(QStringLiteral("khusus"));
    const Hasil cari = ukur([&] { w.LakukanPencarian(); });
    cetak("search, a word of few rows", cari, w.model()->rowCount());

    w.TxtCari()->setText(QString());
    // An empty search text is timed as well, next to the one-word search.
    const Hasil semua = ukur([&] { w.LakukanPencarian(); });
    cetak("search, empty text (every row)", semua, w.model()->rowCount());

    core::TutupKoneksi();
    return 0;
}
