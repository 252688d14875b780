#pragma once
// The palette form and window theming: every window takes its back colour from the
// palette by its kind; module windows then take the main ribbon's picture and colour.

#include "controls/tata.h"
#include "core/startup.h"

#include <QColor>
#include <QPixmap>

class QWidget;

namespace kliniva::controls {
class PitaMenu;
}

namespace kliniva::shell {

// The hidden palette form: the theme number its ribbon keeps and the five palette colours.
class AaaaTheme {
public:
    // Loads the form (once per run; again only when the theme number changed).
    static void muat();
    // The theme number as its ribbon keeps it: 0, 1 or 2, and 0 for any other number.
    static int temaPita();
    // The number the ribbon keeps for the theme number `tema`.
    static int temaPitaDari(int tema);
    // Back colour of a colour holder; the colours of the current theme when not loaded.
    static QColor warna(core::Palet holder);
};

// The kind of a themed window.
enum class JenisTema {
    Modul,      // list and transaction windows inside the main window
    Input,      // entry dialogs, pickers, picture viewers
    Konfirmasi, // confirmation dialogs
};

// Gives `w` its back colour from the palette by its kind; a module window then takes the
// main ribbon's background picture (top left corner) and back colour. A step that cannot
// be done (no main window yet, no picture) is skipped.
void TerapkanTemaForm(QWidget* w, JenisTema jenis);

// The ribbon's LoadBackground for its theme, decoded once per theme and run. With a valid
// `bagian`, its top-left part of that size (read alone while the whole is not kept yet).
QPixmap latarPitaTema(controls::PitaMenu* pita, const QSize& bagian = QSize());
// The same for ribbon theme `temaPita`, without a ribbon.
QPixmap latarPitaTema(int temaPita, const QSize& bagian = QSize());

// Starts decoding the whole background picture of ribbon theme `temaPita` on a thread of its
// own, unless it is kept already; latarPitaTema takes it.
void siapkanLatarPitaTema(int temaPita);

// The back colour of a window (filled background).
using controls::aturWarnaLatar;
// A picture drawn at the window's top left corner behind its controls (a null one removes it).
void aturGambarLatar(QWidget* w, const QPixmap& gambar);
// The picture set by aturGambarLatar (null when none).
QPixmap gambarLatar(const QWidget* w);

} // namespace kliniva::shell
