#include "core/ketikansibuk.h"

#include <QCoreApplication>
#include <QTimer>

namespace kliniva::core {

namespace {
// What starts the reads begun now (LingkupKetikan).
Pemicu pemicuSekarang = Pemicu::Aksi;
} // namespace

void tampilkanSesudahKetikan(QObject* konteks, std::function<void()> tampilkan)
{
    // The keys typed during the wait lie in the window system's queue, and the event loop
    // hands them to the windows in its next round, after the events posted before that round.
    // The message is asked for from that round's posted events, so its box (shown at once or
    // a round later still) comes after the keys; asked for now, it would come before them and
    // hold them back.
    QObject* pada = konteks ? konteks : QCoreApplication::instance();
    if (!pada) {
        tampilkan();
        return;
    }
    QTimer::singleShot(0, pada, [pada, tampilkan = std::move(tampilkan)]() mutable {
        QTimer::singleShot(0, pada, std::move(tampilkan));
    });
}

void KetikanSibuk::beritahu(Pemicu pemicu, QObject* pemilik, const GagalBaca& gagal)
{
    if (gagal.jenis != DatabaseError::Busy) {
        // The file answered: no spell of a busy file. Told as every failed read is.
        berlangsung_ = false;
        beritahuGagalBaca(pemilik, gagal);
        return;
    }
    if (pemicu == Pemicu::Aksi) {
        beritahuGagalBaca(pemilik, gagal);
        return;
    }
    if (tanpaTunggu(pemicu))
        return; // told in this spell already
    berlangsung_ = true;
    *menunggu_ = true;
    // Noted as told now, for this action (another read of it tells nothing more); shown after
    // the keys typed during the wait.
    const bool tampil = akanDiberitahu(pemilik, gagal);
    tampilkanSesudahKetikan(pemilik, [menunggu = menunggu_, tampil, gagal] {
        *menunggu = false;
        if (tampil)
            tampilkanGagalBaca(gagal);
    });
}

LingkupKetikan::LingkupKetikan(Pemicu pemicu)
    : semula_(std::exchange(pemicuSekarang, pemicu))
{
}

LingkupKetikan::~LingkupKetikan()
{
    pemicuSekarang = semula_;
}

Pemicu LingkupKetikan::sekarang()
{
    return pemicuSekarang;
}

} // namespace kliniva::core
