// Visit form timings on a practice with 20,000 diagnoses and 50,000 stored visits: the
// diagnosis picker's opening (the whole catalogue) and a search, the save of one visit
// with its number and cash-book row, and the earlier-visits list of a patient with 200
// visits. Goals: picker opening under 300 ms, a search under 100 ms, a save under 50 ms,
// the earlier-visits list under 100 ms.

#include "bench_support.h"
#include "core/globals.h"
#include "platform/doubles.h"
#include "visits/cctransaksi_simpan.h"
#include "visits/cctransaksidetailkunjungan.h"
#include "visits/cctransaksikatalog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace kliniva;

namespace {

// The number of runs handed to medianSesudahPemanasan for every measurement in this file.
constexpr int kRounds = 5;

double ukur(const std::function<void()>& langkah)
{
    return bench::medianSesudahPemanasan(langkah, kRounds);
}

void laporan(const char* nama, double ms, double sasaran)
{
    // %-40s pads the name to 40 characters, and a time equal to the goal still counts as ok.
    std::printf("%-40s %9.1f ms  (goal %6.0f ms) %s\n", nama, ms, sasaran, ms <= sasaran ? "ok" : "SLOW");
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is set here regardless of any value already in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::testing::ScopedPlatform platform;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.mdb"));
    {
        // db is owned only inside this block, so that connection goes away before BukaKoneksi
        // opens the same file through the LokasiDatabase global.
        auto db = bench::databaseBaru(path);
        core::Transaction trx(*db);
        // For i = 1999: Kode "D01999", Nama "Penyakit 1999", Kategori "K19" and Biaya "49000"
        // (1999 % 50 = 49). That is the name the picker search below looks for.
        for (int i = 0; i < 20000; ++i)
            db->execute(QStringLiteral("INSERT INTO MASTERDIAGNOSIS (Kode, Nama, Keterangan, Kategori, Biaya) "
                                       "VALUES (?, ?, ?, ?, ?)"),
                        {QStringLiteral("D%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("Penyakit %1").arg(i),
                         QStringLiteral("Keterangan %1").arg(i), QStringLiteral("K%1").arg(i % 20),
                         QString::number(1000 * (i % 50))});
        // PasienKode cycles through 250 codes, P0 to P249, so each patient, P7 included, gets
        // 50,000 / 250 = 200 visits, dated within 2,000 days from 2020-01-01.
        for (int i = 0; i < 50000; ++i)
            db->execute(QStringLiteral("INSERT INTO TRANSAKSILAYANAN (Faktur, Tanggal, PasienKode, AnamnesaNama, "
                                       "TotalBiaya) VALUES (?, ?, ?, ?, ?)"),
                        {QStringLiteral("OLD%1").arg(i), QVariant(QDate(2020, 1, 1).addDays(i % 2000)),
                         QStringLiteral("P%1").arg(i % 250), QStringLiteral("keluhan"), QStringLiteral("150000")});
        trx.commit();
    }
    core::LokasiDatabase = path;
    core::BukaKoneksi();

    // induk owns the label, text edit and line edit, which are passed to every picker in braces.
    QWidget induk;
    auto* kode = new QLabel(&induk);
    auto* nama = new QPlainTextEdit(&induk);
    auto* biaya = new QLineEdit(&induk);
    laporan("diagnosis picker opening (20,000)", ukur([&] {
                // Each timed run constructs a picker over the 20,000 diagnoses and deletes it at
                // once.
                delete new visits::CcTransaksiKatalog(catalogues::JenisKatalog::Diagnosis, {kode, nama, biaya});
            }),
            300);
    // A single picker is kept, so the search is timed on its own, apart from the opening.
    visits::CcTransaksiKatalog pemilih(catalogues::JenisKatalog::Diagnosis, {kode, nama, biaya});
    pemilih.TxtCari()->setText(QStringLiteral("Penyakit 1999"));
    laporan("diagnosis picker search", ukur([&] { pemilih.LakukanPencarian(); }), 100);

    visits::DataKunjungan d;
    d.pasienKode = QStringLiteral("P1");
    d.pasienNama = QStringLiteral("Budi");
    d.fisikNama = QStringLiteral("Tensi");
    d.fisikBiaya = QStringLiteral("150000");
    d.totalBiaya = QStringLiteral("150000");
    int hari = 0;
    laporan("visit save with number and income", ukur([&] {
                // hari rises by one per run, so the visit date cycles 2026-01-01, -02, -03, -01
                // and so on.
                visits::simpanKunjungan(d, QDate(2026, 1, 1).addDays(hari++ % 3));
            }),
            50);
    laporan("earlier visits of a patient (200)", ukur([&] {
                // The dialog is built and destroyed inside each timed run.
                visits::CcTransaksiDetailKunjungan dlg(QStringLiteral("P7"), QStringLiteral("Budi"));
            }),
            100);
    core::TutupKoneksi();
    return 0;
}
