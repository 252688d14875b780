// Cash book timings on 36,500 cash rows over a year (100 a day): the cash book's fill of
// the last 31 days and of the whole year, the cash report's fill of one day and of the
// year, and building the full printout of the year. Goals: a month under 100 ms, the
// year's list under one second, the year's printout document under two seconds.

#include "bench_support.h"
#include "cashbook/cetakkas.h"
#include "cashbook/eelaporankas.h"
#include "cashbook/frmkas.h"
#include "cashbook/kasumum.h"
#include "core/connection.h"
#include "core/globals.h"
#include "platform/doubles.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace kliniva;

namespace {

constexpr int kHari = 365;
constexpr int kPerHari = 100;
constexpr int kRounds = 5;

double ukur(const std::function<void()>& langkah)
{
    return bench::medianSesudahPemanasan(langkah, kRounds);
}

void cetak(const char* nama, double ms, int baris, double goal)
{
    std::printf("%-40s median %9.2f ms (%6d rows)  goal < %.0f ms%s\n", nama, ms, baris, goal,
                ms >= goal ? "  [over]" : "");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::testing::ScopedPlatform env;
    const QDate hari = env.clock.current.date();
    const QString path = env.folder.file(QStringLiteral("klinik.mdb"));
    {
        auto opened = bench::databaseBaru(path);
        core::Database& db = *opened;
        core::Transaction tx(db);
        for (int d = 0; d < kHari; ++d) {
            for (int i = 0; i < kPerHari; ++i) {
                const bool masuk = i % 3 != 0;
                db.execute(QStringLiteral("INSERT INTO KAS (Faktur, Tanggal, Pemasukan, Pengeluaran, Keterangan, "
                                          "Operator, PEMASUKANPENGELUARAN) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                           {QStringLiteral("KAS-%1-%2").arg(d).arg(i),
                            core::toDbDateTime(QDateTime(hari.addDays(-d), QTime(8 + i % 10, i % 60))),
                            masuk ? QString::number(10000 + i * 250) : QStringLiteral("0"),
                            masuk ? QStringLiteral("0") : QString::number(5000 + i * 100),
                            QStringLiteral("Keterangan kas nomor %1").arg(i),
                            i % 2 ? QStringLiteral("ANI") : QStringLiteral("BUDI"),
                            masuk ? QStringLiteral("Pemasukan") : QStringLiteral("Pengeluaran")});
            }
        }
        tx.commit();
    }
    core::LokasiDatabase = path;
    core::BukaKoneksi();

    cashbook::FrmKas kas;
    // Each time is taken before the row count is read; a fill is timed complete (the rest read
    // at once rather than in later turns), its totals included.
    double ms = ukur([&] {
        kas.IsiLV1();
        kas.model()->selesaikanIsi();
    });
    cetak("cash book, last 31 days", ms, kas.model()->rowCount(), 100);
    kas.TxtTanggal1()->setDate(hari.addDays(-kHari));
    ms = ukur([&] {
        kas.IsiLV1();
        kas.model()->selesaikanIsi();
    });
    cetak("cash book, the whole year", ms, kas.model()->rowCount(), 1000);
    ms = ukur([&] {
        cashbook::dokumenLaporan(cashbook::JenisCetak::KasSemua, kas.sumberCetak(), std::nullopt, env.clock.current,
                                 QString());
    });
    cetak("printout of the whole year (build only)", ms, kas.model()->rowCount(), 2000);

    cashbook::EeLaporanKas laporan;
    ms = ukur([&] {
        laporan.IsiLV1();
        laporan.model()->selesaikanIsi();
    });
    cetak("cash report, today", ms, laporan.model()->rowCount(), 100);
    laporan.TxtTanggal1()->setDate(hari.addDays(-kHari));
    ms = ukur([&] {
        laporan.IsiLV1();
        laporan.model()->selesaikanIsi();
    });
    cetak("cash report, the whole year", ms, laporan.model()->rowCount(), 1000);

    core::TutupKoneksi();
    return 0;
}
