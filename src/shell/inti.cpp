#include "shell/inti.h"

#include "core/regional.h"
#include "core/routines.h"

namespace kliniva::shell::inti {

void cekRegionalSetting()
{
    core::CekRegionalSetting();
}

void paksaRegionalInggris()
{
    core::PaksaRegionalInggris();
}

void bacaAutoKode()
{
    core::BacaAutoKode();
}

QString formatHariTanggalJam(const QDateTime& waktu)
{
    return core::FormatHariTanggalJam(waktu);
}

} // namespace kliniva::shell::inti
