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
        // A file without its tables (the sign-in shown on a new file before they are made
        // skips itself and opens the main window first): no row to read, the mode stays.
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
