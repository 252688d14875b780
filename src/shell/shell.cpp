/*
 * Wires the shell into start-up. pasangShell fills a core::ShellHooks with lambdas that reach the
 * palette, the sign-in form and the main window, and passes the set to setup::pasangSetup before
 * handing it to core::setShellHooks. It then registers the shell's own password window.
 * siapkanLatarMasuk prepares the ribbon skin at the sign-in's size.
 */
#include "shell/shell.h"

#include "controls/pitamenu_skins.h"
#include "core/globals.h"
#include "core/startup.h"
#include "setup/setup.h"
#include "shell/aaaatheme.h"
#include "shell/frmlogin.h"
#include "shell/frmpassword.h"
#include "shell/frmutama.h"
#include "shell/modul.h"

namespace kliniva::shell {

void siapkanLatarMasuk()
{
    // One theme number, taken from the identity values, chooses both the skin's background id and
    // its type name.
    const int tema = AaaaTheme::temaPitaDari(core::identitas.Tema);
    controls::pitaSiapkanSkin(controls::pitaBackgroundId(tema), controls::pitaThemeTypeName(tema), FrmLogin::ukuran());
}

void pasangShell()
{
    core::ShellHooks hooks;
    hooks.loadPalette = [] { AaaaTheme::muat(); };
    hooks.paletteColor = [](core::Palet p) { return AaaaTheme::warna(p); };
    // The sign-in's background picture is decoded and its form built while the database
    // file's key is derived.
    hooks.prepareSignIn = [] {
        siapkanLatarMasuk();
        FrmLogin::siapkan();
    };
    hooks.showSignIn = [] { FrmLogin::tampilkan(); };
    hooks.unloadSignIn = [] { FrmLogin::unload(); };
    hooks.unloadMainWindow = [] { FrmUtama::unload(); };
    // setup::pasangSetup sees the hooks before they are moved away, and the local set is not used
    // after the move.
    setup::pasangSetup(hooks);
    core::setShellHooks(std::move(hooks));

    // The key "password" is the one both ribbon layouts give their PASSWORD button, so that click
    // builds FrmPassword instead of the placeholder.
    daftarkanModul(QStringLiteral("password"), [] { return new FrmPassword; });
}

} // namespace kliniva::shell
