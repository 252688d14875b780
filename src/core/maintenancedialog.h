#pragma once
// The database maintenance dialog "Pengaturan Database": empties whole tables on request,
// and holds a backup and a restore of the database file (hidden in this build).

#include "controls/labeltautan.h"

#include <QLabel>
#include <QString>
#include <QWidget>

class QFrame;

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::core {

// The eight clearings: six with a link (A1 to A6), two without a control.
enum class Pembersihan {
    Pasien,
    TransaksiLayanan,
    Diagnosis,
    PendapatanDenda,
    Kas,
    LogLogin,
    PenjualanDetail,
    KasCashFlow,
};

struct TeksPembersihan {
    QString table;
    QString question;
    QString success;
    QString successTitle;
};
const TeksPembersihan& teksPembersihan(Pembersihan p);

// Deletes every row of the clearing's table on Koneksi in one transaction: all or nothing.
// False when the table cannot be opened or a row cannot be deleted.
bool kosongkanTabel(Pembersihan p);

// Writes an encrypted copy of the open database into `target`: first into a temporary file
// in the target's folder, then renamed over it. Refuses the database file itself. False on
// any failure; the target is then untouched.
bool cadangkanDatabase(const QString& target);

enum class HasilRestore { Berhasil, BukanDatabase, Gagal };
// Replaces the database file LokasiDatabase by a copy of `source`: `source` must open with
// the database password; the old file is kept beside it (its name + ".sebelum-restore-" and
// the time) and the new one takes its place by rename; Koneksi is closed and opened again.
// `kept` receives the name of the kept file.
HasilRestore pulihkanDatabase(const QString& source, QString* kept = nullptr);

class FrmPengaturanDBHapus : public QWidget {
    Q_OBJECT
public:
    // `owner`: the main window (the dialog stays over it). Closing deletes the dialog.
    explicit FrmPengaturanDBHapus(QWidget* owner = nullptr);
    ~FrmPengaturanDBHapus() override;

    // Asks, clears, reports; on a failure offers the same clearing again.
    void hapus(Pembersihan p);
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

} // namespace kliniva::core
