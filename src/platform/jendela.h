#pragma once
// Small window settings that the desktop would otherwise show its own way.

#include <QChar>
#include <QString>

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

} // namespace kliniva::platform
