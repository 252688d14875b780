#pragma once
// FrmPassword: an operator changes a password (the old one once, the new one twice).

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::core {
struct GagalTulis;
}

namespace kliniva::shell {

class FrmPassword : public QWidget {
    Q_OBJECT
public:
    explicit FrmPassword(QWidget* parent = nullptr);

    void TampilkanUserName();
    void CekPasswordLamaApakahBenar();
    void TernyataPasswordLamaBenar();
    void CmdBatal_Click();
    void CmdKeluar_Click();
    // Activation: the focus into the old-password box, then the name list afresh.
    void aktivasi();

    QComboBox* TxtNama() const { return nama_; }
    QLineEdit* TxtPasswordLama() const { return lama_; }
    QLineEdit* TxtPasswordBaru1() const { return baru1_; }
    QLineEdit* TxtPasswordBaru2() const { return baru2_; }
    QFrame* FrameNama() const { return frame_; }
    controls::TombolKilau* CmdRubah() const { return rubah_; }
    controls::TombolKilau* CmdBatal() const { return batal_; }
    controls::TombolKilau* CmdKeluar() const { return keluar_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // "Eksekusi tidak dapat dijalankan..", with why when the database refused (`alasan`); a
    // busy file is told already, and nothing more is said.
    void gagal(const core::GagalTulis* alasan = nullptr);

    QFrame* frame_;
    QComboBox* nama_;
    QLineEdit* lama_;
    QLineEdit* baru1_;
    QLineEdit* baru2_;
    controls::TombolKilau* rubah_;
    controls::TombolKilau* batal_;
    controls::TombolKilau* keluar_;
    bool bekerja_ = false;
};

} // namespace kliniva::shell
