#pragma once
// FrmPengaturan: the settings window. The operator list with its dialog, the printed
// header and footer lines, the database location and maintenance, and the wallpaper.

#include "controls/modeldaftar.h"
#include "controls/nilaitampil.h"
#include "settings/frmoperator.h"
#include "stores/pengaturan.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::settings {

class FrmOperator;

class FrmPengaturan final : public QWidget {
    Q_OBJECT
public:
    // Loading: the look, a new connection, the operator list, the header lines.
    explicit FrmPengaturan(QWidget* parent = nullptr);
    ~FrmPengaturan() override;

    // The loaded settings window, or null.
    static FrmPengaturan* instance();

    // Fills the operator list from MASTERUSER. A failed read leaves it empty and is told to
    // the operator (core/gagalbaca.h).
    void IsiLV1();
    // Fills the six header and footer boxes from the row "Header". A failed read is told
    // (core/gagalbaca.h), leaves the boxes empty and turns "Save" off.
    void MenampilkanHeader();
    // "Save" of the header and footer lines, over the lines as they were read: lines changed
    // elsewhere since are refused with the words of stores::pesanBerubah. Saved, the boxes
    // show the row as stored, another desk's lines saved meanwhile among them.
    void simpanHeader();

    // The operator list's buttons and double click.
    void tambahOperator();
    void editOperator();
    void hapusOperator();

    // The window's buttons.
    void keluar();
    void pilihLokasiDatabase();
    void manageDatabase();
    void gantiWallpaper();

    // Each activation: the database path.
    void aktivasi();

    // The selected line of the list; -1 when none.
    int barisTerpilih() const;
    void pilihBaris(int baris);

    // The operator dialog while it is loaded.
    FrmOperator* dialogOperator() const { return operator_; }

    // The cells of the operator list's last fill: 29 columns per operator, the name in
    // kKolomNama.
    controls::ModelDaftar* model() const { return model_; }
    static constexpr int kKolom = 29;
    static constexpr int kKolomNama = 1;
    QTableView* LV1() const { return lv_; }
    QLineEdit* TxtHeader1 = nullptr;
    QLineEdit* TxtHeader2 = nullptr;
    QLineEdit* TxtHeader3 = nullptr;
    QLineEdit* TxtFooter1 = nullptr;
    QLineEdit* TxtFooter2 = nullptr;
    QLineEdit* TxtFooter3 = nullptr;
    QLabel* TxtLokasiDatabase = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QGroupBox* Frame11 = nullptr;
    controls::TombolKilau* CmdBaru = nullptr;
    controls::TombolKilau* CmdEdit = nullptr;
    controls::TombolKilau* CmdHapus = nullptr;
    controls::TombolKilau* CmdHeader = nullptr;
    controls::TombolKilau* CmdLokasiDatabase = nullptr;
    controls::TombolKilau* CmdDatabaseHapus = nullptr;
    controls::TombolKilau* CmdWallpaperSoftware = nullptr;
    controls::TombolKilau* CmdKeluar = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;

private:
    FrmOperator* bukaDialogBaru();
    void tampilkanDialog(FrmOperator* d);

    controls::ModelDaftar* model_ = nullptr;
    QTableView* lv_ = nullptr;
    QPointer<FrmOperator> operator_;
    bool tertutup_ = false;
    // The header and footer lines as read (or as stored by the last save); none when they
    // could not be read.
    std::optional<stores::pengaturan::Header> headerDibaca_;
    // What the line boxes showed of them (nothing while the row is missing).
    controls::NilaiTampil tampilHeader_;
};

// Registers the settings window under the ribbon key "pengaturan".
void pasangPengaturan();

} // namespace kliniva::settings
