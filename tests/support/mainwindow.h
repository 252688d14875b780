#pragma once
// The main window for tests that run a flow the way the operator meets it: module windows
// inside it, dialogs over it.

namespace kliniva::shell {
class FrmUtama;
}

#include <QObject>
#include <QPoint>
#include <QString>

class QWidget;

namespace kliniva::testing {

// Loads the shell's forms and opens the main window over the connection that is open,
// with the clinical ribbon or, with `secondLayout`, the second one; no operator signed in.
// The modules a test needs are registered before (their pasang... functions).
shell::FrmUtama* openMainWindow(bool secondLayout = false);

// Opens the main window as openMainWindow does and in it the module window of the ribbon
// key `key`; the window, or nullptr when the key opened none.
QWidget* openModule(const QString& key, bool secondLayout = false);
template <typename W>
W* openModule(const QString& key, bool secondLayout = false)
{
    return qobject_cast<W*>(openModule(key, secondLayout));
}

// Clicks the ribbon button `id` of the main window as the operator does: its tab, then the
// button. False when the ribbon has no such button.
bool clickRibbonButton(const QString& id);

// Where the main window's ribbon shows `item` (a press's item of the ribbon, "tab:<ID>", or
// "tombol:<ID>" of a button on the tab shown), in the ribbon's coordinates; a null point when
// it shows none.
QPoint titikPita(const QString& item);

// Registers under the key `key` a bare window named `key` that counts in `built` how often
// it is built: a stand-in for the window another module registers there in the program.
void registerStandIn(const QString& key, int& built);

// Unloads the main window with every window in it, lets deferred deletions run and puts
// the build's identity values back.
void closeMainWindow();

} // namespace kliniva::testing
