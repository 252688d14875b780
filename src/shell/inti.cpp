#include "shell/inti.h"

#include "core/regional.h"
#include "core/globals.h"
#include "core/routines.h"
#include "platform/jalankandiam.h"
#include "stores/pengaturan.h"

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
    // An unopened connection or a missing table: the mode stays as it was.
    platform::jalankanDiam("bacaAutoKode", [&] {
        if (const std::optional<QString> mode = stores::pengaturan::bacaAutoKode())
            core::ModeAutoKode = core::buangBlank(*mode);
    });
}

QString formatHariTanggalJam(const QDateTime& waktu)
{
    return core::FormatHariTanggalJam(waktu);
}

} // namespace kliniva::shell::inti
