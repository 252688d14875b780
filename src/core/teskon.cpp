#include "core/teskon.h"

#include "core/connection.h"
#include "platform/services.h"

namespace kliniva::core {

void PesanKoneksiGagal()
{
    platform::messages().show(
        QStringLiteral("Lokasi database yang anda pilih tidak bisa diakses, koneksi gagal !         "),
        platform::StyleExclamation, QStringLiteral("Koneksi Gagal"), [](int) {
            platform::process().restartSelf();
            platform::process().endNow(0);
        });
}

bool TesKon()
{
    try {
        BukaKoneksi();
        return true;
    } catch (...) {
        PesanKoneksiGagal();
        return false;
    }
}

} // namespace kliniva::core
