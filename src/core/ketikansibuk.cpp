#include "core/ketikansibuk.h"

namespace kliniva::core {

namespace {
// What starts the reads begun now (LingkupKetikan).
Pemicu pemicuSekarang = Pemicu::Aksi;
} // namespace

void KetikanSibuk::beritahu(Pemicu pemicu, QObject* pemilik, const GagalBaca& gagal)
{
    if (gagal.jenis != DatabaseError::Busy) {
        // The database answered: no spell of a busy database. Told as every failed read is.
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
    // the keys typed during the wait, which try without waiting until then.
    beritahuSibuk(pemilik, gagal, false, [menunggu = menunggu_] { *menunggu = false; });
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
