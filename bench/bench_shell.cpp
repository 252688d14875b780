// Shell timings on a complete database with one operator:
// - sign-in to a drawn main window (the password check, the ribbon built from the
//   operator's rights, the home screen, one full paint); goal under 200 ms;
// - opening a module window and drawing it; goal under 100 ms.

#include "bench_support.h"
#include "core/connection.h"
#include "core/globals.h"
#include "core/schema.h"
#include "core/sqlcipherdatabase.h"
#include "platform/doubles.h"
#include "platform/services.h"
#include "shell/aaaatheme.h"
#include "shell/frmlogin.h"
#include "shell/frmutama.h"
#include "shell/hakakses.h"
#include "shell/modul.h"
#include "shell/sandi.h"
#include "shell/shell.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kliniva;

namespace {

// Delivers pending deferred deletions and then processes events, three times over. Deletions
// queued while earlier events are handled are then flushed too, so widgets left from one round do
// not add cost to the next round's timings.
void selesaikan()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Takes its own copy, sorts it and returns the element at size / 2. With kRounds = 7 that is index
// 3, the fourth smallest. The vector must not be empty, because the element is read unchecked.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    bench::siapkanProses();
    QApplication app(argc, argv);
    platform::testing::ScopedPlatform env;
    const QString path = env.folder.file(QStringLiteral("klinik.mdb"));
    bench::databaseBaru(path);
    core::identitas.Tema = 1;
    core::identitas.JenisTampilan = QStringLiteral("varunesa");
    core::identitas.JenisEdisi = QStringLiteral("kavesta");
    core::LokasiDatabase = path;
    core::BukaKoneksi();
    shell::pasangShell();
    shell::AaaaTheme::muat();

    // Each right listed here becomes a column of the single MASTERUSER row, and each is given
    // NilaiHakBenar.
    const QStringList hak{"Pasien", "PemeriksaanFisik", "Diagnosis", "Tindakan", "LayananTambahan", "Registrasi",
                          "Transaksi", "RM", "HistoryTransaksi", "LaporanTransaksi", "psw", "Pengaturan"};
    QStringList kolom{"Nama", "Password"};
    // The stored password value at index 1 is used again below, to time CocokSandi on its own.
    QVariantList nilai{QStringLiteral("dokter"), *shell::Encrypt(QStringLiteral("rahasia"))};
    QStringList tanya{"?", "?"};
    for (const QString& k : hak) {
        kolom << k;
        nilai << shell::NilaiHakBenar();
        tanya << QStringLiteral("?");
    }
    // Together with Nama and Password, kolom and tanya each hold 14 entries, so the column list
    // matches the placeholder list.
    core::Koneksi().execute(
        QStringLiteral("INSERT INTO MASTERUSER (%1) VALUES (%2)").arg(kolom.join(','), tanya.join(',')), nilai);

    constexpr int kRounds = 7;
    std::vector<double> masuk, cek, modul, gambar, muat;
    for (int i = 0; i < kRounds; ++i) {
        // The user name global is cleared at the start of each round, so no name carries over from
        // the previous sign-in.
        core::NamaUser.clear();
        shell::FrmLogin* login = shell::FrmLogin::tampilkan();
        login->TxtNama()->setEditText(QStringLiteral("dokter"));
        login->TxtPassword()->setText(QStringLiteral("rahasia"));
        // Events left by showing and filling the form are handled before the timer starts, so they
        // are not counted.
        selesaikan();

        QElapsedTimer t;
        t.start();
        shell::CocokSandi(QStringLiteral("rahasia"), nilai.at(1).toString());
        cek.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        login->CekNamaDanPassword();
        shell::FrmUtama* u = shell::FrmUtama::instance();
        // dimuat runs up to the main window existing. masuk adds the resize and one full grab, and
        // gambar is the difference; for example, 150 ms minus 110 ms gives 40 ms for the first
        // paint.
        const double dimuat = t.nsecsElapsed() / 1e6;
        u->resize(1280, 800);
        (void)u->grab();
        masuk.push_back(t.nsecsElapsed() / 1e6);
        gambar.push_back(masuk.back() - dimuat);

        // The main window's loading alone, for the breakdown.
        core::TahanTutup = 0;
        delete u;
        selesaikan();
        t.restart();
        // Times tampilkan alone on a fresh window, after the signed-in one was deleted and its
        // deletions flushed.
        u = shell::FrmUtama::tampilkan();
        muat.push_back(t.nsecsElapsed() / 1e6);
        u->resize(1280, 800);
        (void)u->grab();

        t.restart();
        // The module's opening and the grab that draws it are timed together, and the window is
        // closed through tutupModul afterwards.
        QWidget* w = shell::bukaModul(QStringLiteral("pasien"));
        (void)u->grab();
        modul.push_back(t.nsecsElapsed() / 1e6);
        shell::tutupModul(w);

        core::TahanTutup = 0;
        delete u;
        // The login form is unloaded along with the main window, so every round starts again from
        // FrmLogin::tampilkan.
        shell::FrmLogin::unload();
        selesaikan();
    }
    std::printf("password check alone (Argon2id):     %8.2f ms\n", median(cek));
    std::printf("sign-in to drawn main window:        %8.2f ms  (goal < 200 ms)\n", median(masuk));
    std::printf("  main window loading alone:         %8.2f ms\n", median(muat));
    std::printf("  of which the first paint:          %8.2f ms\n", median(gambar));
    std::printf("open and draw a module window:       %8.2f ms  (goal < 100 ms)\n", median(modul));
    core::TutupKoneksi();
    return 0;
}
