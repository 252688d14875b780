#pragma once
// What the entry dialogs of the list windows tell the operator after a save.

#include <QString>

class QWidget;

namespace kliniva::core {
class DatabaseError;
}

namespace kliniva::listwindow {

class JendelaMaster;

// The text for a save the database refused: the duplicate-key message only for a
// duplicate key, otherwise the database's own reason.
QString pesanGagalSimpan(const core::DatabaseError* e);

// Shows a failed save (exclamation, titled "Gagal"); the dialog stays open as it is.
void tampilkanGagalSimpan(const QString& pesan);

// " Data berhasil disimpan    "; when it is answered the dialog closes and the list refills.
void tampilkanBerhasilSimpan(QWidget* dialog, JendelaMaster* daftar);

} // namespace kliniva::listwindow
