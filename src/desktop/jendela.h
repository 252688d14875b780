#pragma once
// Small window settings that the desktop would otherwise show its own way.

#include <QChar>
#include <QString>
#include <qnamespace.h>

class QLineEdit;
class QWidget;

namespace kliniva::platform {

// The title to hand to the desktop for `judul`. The desktop shows an empty title as the
// program's name; an empty title is therefore handed over as one blank, which shows as
// nothing.
QString judulJendela(const QString& judul);

// Sets the window title of `w` by judulJendela.
void aturJudul(QWidget* w, const QString& judul);

// Makes `kotak` a password box that shows `karakter` for every character typed.
void aturKarakterSandi(QLineEdit* kotak, QChar karakter);

// The window flags of a dialog whose title bar holds its close box alone: a title bar, and
// no minimise or maximise box, in the decorations as well as in the functions the window
// manager is told of (Qt adds the system menu that goes with a close box). `jenis` is Qt::Dialog, or Qt::Tool for the small title bar
// of a tool window. A dialog of a fixed size also gets its size fixed (setFixedSize), which
// tells the window manager that it cannot be resized or maximised.
Qt::WindowFlags benderaDialog(Qt::WindowType jenis = Qt::Dialog);

// Keeps `dialog` with the window it belongs to (the window of its parent) where a window
// manager minimises it all the same: minimised alone while that window stays on screen, it
// comes back at once; minimised together with it, it comes back when that window is
// restored. Once for a dialog; it follows the dialog to a new parent.
void ikutPemilik(QWidget* dialog);

// The least width at which the title bar of `w` shows the whole of its title beside the
// window's icon and the title bar's buttons.
int lebarUntukJudul(const QWidget* w);

} // namespace kliniva::platform
