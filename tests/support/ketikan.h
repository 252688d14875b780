#pragma once
// Keys pressed as the operator presses them: handed to the desktop window, which offers them
// to the shortcuts first and then to its focused control (through the program's filters).

#include <QPoint>
#include <Qt>

class QString;
class QWidget;

namespace kliniva::testing {

// Presses and releases `key` with `mods` in the window that holds `di`.
void tekan(QWidget* di, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier);

// Types `teks` key by key in the window that holds `di` (characters of a US keyboard; an
// upper-case letter with Shift; "\n" is Enter).
void ketik(QWidget* di, const QString& teks);

// Types `teks` as ketik does, but hands each key to the window at once, as the window system
// does with the keys it kept while the program was busy: the event loop does not turn between
// them nor after them (ketik lets it turn after each key, which runs what was posted).
void ketikTanpaPutaran(QWidget* di, const QString& teks);

// Presses and releases `key` with `mods` (a shortcut such as Ctrl+E, Enter on a button,
// Escape) in the window that holds `di`, handed over as ketikTanpaPutaran hands keys: the
// event loop does not turn after it.
void tekanTanpaPutaran(QWidget* di, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier);

// `key` with `mods` pressed down in the window that holds `di` and not let up (`ulang`: a
// repeat the keyboard sends while the key is held down), or let up there (lepasKunci; `ulang`:
// the release that goes before a repeat), handed over as tekanTanpaPutaran hands keys: to the
// window the focus is in then, the event loop not turned after it.
void tahanKunci(QWidget* di, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier, bool ulang = false);
void lepasKunci(QWidget* di, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier, bool ulang = false);

// The left mouse button pressed down at `tempat` of `di` (its middle where null) and not let
// up (tahanMouse), or let up there (lepasMouse), handed to its window as the window system
// hands it over: the window gives it to the control under the mouse (a release to the control
// that took the press), nothing of it reaches a window that a box blocks, and the event loop
// does not turn after it. klikTanpaPutaran is both.
void tahanMouse(QWidget* di, QPoint tempat = {});
void lepasMouse(QWidget* di, QPoint tempat = {});
void klikTanpaPutaran(QWidget* di, QPoint tempat = {});

// The press on `tombol` typed again while it waits, handed over as tekanTanpaPutaran hands
// keys (the event loop does not turn): Enter and Space on a push button, its window's letter
// `huruf` with Alt where it has one (0: none), and a click; Delete, the key that presses a
// list; a click on anything else (a link).
void tekanLagi(QWidget* tombol, int huruf = 0);

// The event loop's next round after a press during which a wait ran out, up to the keys typed
// during the wait: what was posted meanwhile runs first, and the next key begins the
// operator's next action. The caller then hands those keys over (ketikTanpaPutaran,
// tekanTanpaPutaran).
void putaranSesudahTunggu();

// Types `teks` as an operator types on while the program waits for a database another desk
// holds (the file, or a table or row on a server): each key after the first an action of its own (the caller begins the first one's),
// handed to the window as ketikTanpaPutaran does. After a key during which a wait ran out,
// the event loop's next round runs first what was posted meanwhile, then the keys typed
// during the wait, as the window system hands those over; nothing else turns the loop.
void ketikSelamaTunggu(QWidget* di, const QString& teks);

} // namespace kliniva::testing
