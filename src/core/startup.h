#pragma once
// The program's start: identity values, palette, database location and hand-over to the sign-in.

#include "core/globals.h"

#include <QColor>
#include <functional>

namespace kliniva::core {

// The palette holders of the hidden palette form, by the kind of window that copies them.
enum class Palet { Input, Transaksi, Laporan, Konfirmasi, Registrasi };

// What the start-up and the location dialog need of the sign-in form, the main window and
// the palette form. The shell fills these in; until then a small stand-in serves.
struct ShellHooks {
    std::function<void()> loadPalette;        // load the hidden palette form (AaaaTheme)
    std::function<QColor(Palet)> paletteColor; // back colour of a palette holder
    std::function<void()> showSignIn;         // show frmLogin (runs its loading)
    std::function<void()> unloadSignIn;       // unload frmLogin where loaded
    std::function<void()> unloadMainWindow;   // unload FrmUtama and its module windows where loaded
};

void setShellHooks(ShellHooks hooks);
const ShellHooks& shellHooks();

// The palette colours of a theme (0, 1 or 2; any other number reads as 1).
QColor paletteColorOf(int tema, Palet holder);
// The colour of a palette holder of the loaded palette form.
QColor paletteColor(Palet holder);

// The start: identity values (the build's own unless a test gives others), then the
// back-end's start. Returns once the first window is shown.
void Main(const Identitas& values = identitasBuild());
void AturIdentitas(const Identitas& values = identitasBuild());
// The embedded database's start: database.ini, the connection and the sign-in,
// or the location dialog when any of these fails. A database file that another desk
// holds for longer than the wait is not treated as missing: pesanDatabaseSibuk() then.
void MulaiAccess();
// Says that the database is in use; "Retry" starts MulaiAccess again, "Cancel" ends the program.
void pesanDatabaseSibuk();

} // namespace kliniva::core
