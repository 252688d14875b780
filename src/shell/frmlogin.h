#pragma once
// frmLogin: the sign-in form. Its loading also runs start-up work: the regional-settings
// check, a fresh connection, the operator list and the schema routines.

#include "core/ketikansibuk.h"

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

namespace kliniva::controls {
class TombolPolos;
}

namespace kliniva::shell {

class FrmLogin : public QWidget {
    Q_OBJECT
public:
    ~FrmLogin() override;

    // The loaded sign-in form, or nullptr.
    static FrmLogin* instance();
    // Loads the form when it is not loaded and shows it; with no operator to sign in the
    // main window opens instead and the form does not appear.
    static FrmLogin* tampilkan();
    // Builds the form, hidden and with its theme's look, before tampilkan needs it (while the
    // database file opens); tampilkan then loads and shows that one. Nothing when it is built.
    static void siapkan();
    // The form's size (fixed).
    static QSize ukuran();
    // Closes the form; nothing happens when it is not loaded.
    static void unload();
    // Hides the form when it is loaded.
    static void sembunyikan();

    // How the operator list was read during loading.
    enum class Daftar { Terisi, Dilewati, GagalDibaca };
    Daftar daftar() const { return daftar_; }

    void CekNamaDanPassword();
    void CmdBatal_Click();

    QComboBox* TxtNama() const { return nama_; }
    QLineEdit* TxtPassword() const { return sandi_; }
    controls::TombolPolos* CmdLogin() const { return login_; }
    controls::TombolPolos* CmdBatal() const { return batal_; }
    QWidget* Picture1() const { return picture1_; }
    QWidget* Picture2() const { return picture2_; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    FrmLogin();
    void muat();
    void AturSKIN();
    void TampilkanUserName();

    QFrame* frame1_;
    QWidget* picture1_;
    QWidget* picture2_;
    QComboBox* nama_;
    QLineEdit* sandi_;
    controls::TombolPolos* login_;
    controls::TombolPolos* batal_;
    bool dimuat_ = false;
    Daftar daftar_ = Daftar::Terisi;
    bool memeriksa_ = false;
    // The checks on Enter on a file that another program holds.
    core::KetikanSibuk sibuk_;
};

} // namespace kliniva::shell
