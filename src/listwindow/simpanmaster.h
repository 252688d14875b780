#pragma once
// What the entry dialogs of the list windows tell the operator after a save.

#include "core/gagaltulis.h"

#include <QString>

class QWidget;

namespace kliniva::listwindow {

class JendelaMaster;

// The text for a save the database refused: the duplicate-key message only for a
// duplicate key, otherwise that the data was not saved and why, a value too long for its
// column naming the field by the caption `isian` gives that column.
QString pesanGagalSimpan(const core::GagalTulis* gagal, const core::NamaIsian& isian = {});

// Shows a failed save (exclamation, titled "Gagal"); the dialog stays open as it is.
void tampilkanGagalSimpan(const QString& pesan);

// " Data berhasil disimpan    "; when it is answered the dialog closes and the list refills.
void tampilkanBerhasilSimpan(QWidget* dialog, JendelaMaster* daftar);

} // namespace kliniva::listwindow
