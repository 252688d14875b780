#pragma once
// The database maintenance dialog "Pengaturan Database": empties whole tables on request,
// and holds a backup and a restore of the database file (hidden in this build).

#include "controls/labeltautan.h"
#include "core/maintenance.h"

#include <QLabel>
#include <QWidget>

class QFrame;

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::setup {

class FrmPengaturanDBHapus : public QWidget {
    Q_OBJECT
public:
    // `owner`: the main window (the dialog stays over it). Closing deletes the dialog.
    explicit FrmPengaturanDBHapus(QWidget* owner = nullptr);
    ~FrmPengaturanDBHapus() override;

    // Asks, clears, reports; on a failure offers the same clearing again.
    void hapus(core::Pembersihan p);
    void FungsiBackUpDatabase();
    void FungsiRestoreDatabase();

    QLabel* Label1 = nullptr;
    controls::TombolKilau* CmdBackup = nullptr;
    controls::TombolKilau* Command2 = nullptr;
    QFrame* Frame1 = nullptr;
    QLabel* Header = nullptr;
    QLabel* Label5 = nullptr;
    controls::LabelTautan* A1 = nullptr;
    controls::LabelTautan* A2 = nullptr;
    controls::LabelTautan* A3 = nullptr;
    controls::LabelTautan* A4 = nullptr;
    controls::LabelTautan* A5 = nullptr;
    controls::LabelTautan* A6 = nullptr;
    controls::TombolKilau* CmdClose = nullptr;
};

} // namespace kliniva::setup
