#pragma once
// The program's start: identity values, palette, database location and hand-over to the sign-in.

#include "core/database.h"
#include "core/globals.h"

#include <QColor>
#include <functional>

namespace kliniva::core {

// The palette holders of the hidden palette form, by the kind of window that copies them.
enum class Palet { Input, Transaksi, Laporan, Konfirmasi, Registrasi };

// What the start-up and the location dialog need of the sign-in form, the main window, the
// palette form and the database set-up dialogs. The shell fills these in; until then a small
// stand-in serves.
struct ShellHooks {
    std::function<void()> loadPalette;        // load the hidden palette form (AaaaTheme)
    std::function<QColor(Palet)> paletteColor; // back colour of a palette holder
    std::function<void()> prepareSignIn;      // start what the sign-in needs, while the database opens
    std::function<void()> showSignIn;         // show frmLogin (runs its loading)
    std::function<void()> unloadSignIn;       // unload frmLogin where loaded
    std::function<void()> unloadMainWindow;   // unload FrmUtama and its module windows where loaded
    std::function<void()> showLocationDialog; // load and show FrmLokasiDatabase
    std::function<void()> showServerDialog;   // load and show the server dialog
    std::function<void()> unloadServerDialog; // unload the server dialog where loaded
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
// or the location dialog when any of these fails; a path that names something that does not
// open (a folder that may not be entered, a file that may not be read, a folder in the file's
// place, an empty file, a file that is no database) is first told with why (pesanGagalBuka,
// core/teskon.h). A database file that another desk
// holds for longer than the wait is not treated as missing: pesanDatabaseSibuk() then.
// A password setting that cannot serve is told, and the program ends (no file would
// open). Then the file's tables and columns are made (buatSkema, core/schema.h): a database
// whose tables cannot be made is told (pesanSkemaGagal) and the program ends once the
// operator has read it; the sign-in never opens on it. A file that can only be read (the
// file, or its folder, refuses changes) is told before the sign-in, which follows.
// Each box of the start keeps the program running while it is asked for and open, also
// with no window on screen: the program ends only where an answer ends it.
void MulaiAccess();
// Says that the database is in use; "Retry" starts MulaiAccess again (and so this box again
// while the file is still held), "Cancel" ends the program.
void pesanDatabaseSibuk();
// What the operator reads when the tables or columns of the database at `target` cannot be
// made: which one (a SkemaTakDibuat names it), why (the failure in the program's words), and
// what to do by the cause (room on a full disk, the right to make it for a user who may not,
// leave to change a database that can only be read, a wait for another desk); and its title.
// A database that could not be made on a server is named so. For tables or a database that
// a server which tells case apart holds in another spelling (an EjaanLain), each as stored
// and as the program names it, with its rows where a table stands in several places, and
// the cure: every other desk closed first, the rows moved or merged by hand where several
// places hold them, and the statements that give the rest the program's names
// (EjaanLain::perintah), with the tables they set aside to be looked at, emptied into the
// program's and dropped by hand. For those that a
// server which turns names into lower case holds with capitals out of every statement's
// reach (EjaanLain::takTerjangkau), each as stored, and the cure: the server's setting
// lower_case_table_names=1 removed and the server restarted.
QString pesanSkemaGagal(const DatabaseError& e, const QString& target);
QString judulSkemaGagal();
// What the operator reads when the sign-in does not come up on the database file `lokasi`,
// with why (the failure in the program's words): "Login tidak dapat dibuka pada database ini:",
// the file, the reason.
QString pesanMasukGagal(const QString& lokasi, const QString& alasan);
// When Koneksi is a database file that can only be read, says so and returns true; `lanjut`
// runs once the operator has read it. False, and nothing shown, for any other connection.
bool pesanJikaHanyaBaca(std::function<void()> lanjut);

} // namespace kliniva::core
