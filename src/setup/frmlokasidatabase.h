#pragma once
// "Pilih Lokasi Database": the operator chooses the database file. Shown by the start when
// the file cannot be opened, and by the settings window. Loading it closes the main window
// and the sign-in; it leaves by a good file (new sign-in, database.ini written), a bad file
// (message, the program starts anew) or "Batal" (the program ends).

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::setup {

class FrmLokasiDatabase : public QWidget {
    Q_OBJECT
public:
    // Loads the dialog (when not loaded) and shows it modeless, without an owner.
    static FrmLokasiDatabase* tampilkan();
    // The loaded dialog, or null.
    static FrmLokasiDatabase* instance();

    // The location test (core::TesKon).
    bool TesKon();

    QLineEdit* TxtLokasi() const { return txtLokasi_; }
    controls::TombolKilau* CmdCari() const { return cmdCari_; }
    controls::TombolKilau* CmdOK() const { return cmdOK_; }
    controls::TombolKilau* CmdKeluar() const { return cmdKeluar_; }

    void cari();
    void ok();
    void batal();

private:
    FrmLokasiDatabase();
    void muat();

    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLineEdit* txtLokasi_ = nullptr;
    controls::TombolKilau* cmdCari_ = nullptr;
    controls::TombolKilau* cmdKeluar_ = nullptr;
    controls::TombolKilau* cmdOK_ = nullptr;
    QString cd1FileName_; // the name the open-file dialog holds
};

} // namespace kliniva::setup
