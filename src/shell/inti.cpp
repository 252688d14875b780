#include "shell/inti.h"

#include "core/regional.h"
#include "core/globals.h"
#include "core/routines.h"
#include "core/gagalbaca.h"
#include "stores/pengaturan.h"
#include "stores/pengguna.h"

namespace kliniva::shell::inti {

void cekRegionalSetting()
{
    core::CekRegionalSetting();
}

void paksaRegionalInggris()
{
    core::PaksaRegionalInggris();
}

void bacaAutoKode(QObject* pemilik)
{
    // Told: the mode decides whether a desk looks a number up at each keystroke, and looked
    // up at each keystroke a typed 123 stops at patient 12.
    core::bacaAtauBeritahu(pemilik, "bacaAutoKode", [&] {
        // A new file has no tables yet (the sign-in, finding no operator table, opens the
        // main window before it makes them): no row to read, and the mode stays.
        if (!stores::pengguna::adaTabel())
            return;
        if (const std::optional<QString> mode = stores::pengaturan::bacaAutoKode())
            core::ModeAutoKode = core::buangBlank(*mode);
    });
}

QString formatHariTanggalJam(const QDateTime& waktu)
{
    return core::FormatHariTanggalJam(waktu);
}

} // namespace kliniva::shell::inti
