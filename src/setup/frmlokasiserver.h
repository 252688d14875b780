#pragma once
// The server dialog "Lokasi Server": host, port, user and password of the database server.

#include <QWidget>

class QLabel;
class QLineEdit;

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::setup {

class FrmLokasiServer : public QWidget {
    Q_OBJECT
public:
    // Loading: colours, TahanTutup 0, the main window and the sign-in unloaded, the boxes filled.
    explicit FrmLokasiServer(QWidget* parent = nullptr);
    ~FrmLokasiServer() override;

    // The four boxes from the four server values.
    void TampilkanServer();
    // The four server values into the per-user settings file.
    void SimpanServer();

    // "Ok": take the boxes, connect and prepare, then store the values.
    void klikOk();
    // "Cancel": end the program at once.
    void klikCancel();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* TxtDatabaseServer = nullptr;
    QLineEdit* TxtDatabasePort = nullptr;
    QLineEdit* TxtDatabaseUser = nullptr;
    QLineEdit* TxtDatabasePassword = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label18 = nullptr;
    controls::TombolKilau* CmdOk = nullptr;
    controls::TombolKilau* CmdCancel = nullptr;
    QWidget* Picture1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;

protected:
    // The close box ends the program as "Cancel" does: no window would be left to go on with.
    void closeEvent(QCloseEvent* e) override;
};

// The loaded dialog, or null.
FrmLokasiServer* frmLokasiServer();
// Loads the dialog when it is not loaded and shows it modeless, without an owner.
void tampilkanFrmLokasiServer();
// Unloads the dialog where it is loaded (safe from inside its own handlers).
void tutupFrmLokasiServer();

} // namespace kliniva::setup
