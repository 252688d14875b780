#pragma once
// FrmKartu: the patient card. The operator types the number, name and address over
// placeholders, may show a photograph, and prints the image of the card.

#include "platform/print.h"

#include <QPointer>
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::patients {

class FrmKartu final : public QWidget {
    Q_OBJECT
public:
    // Shows the card: loads it on first use, otherwise brings the open one to the front.
    static FrmKartu* tampilkan();
    // The open card, or nullptr.
    static FrmKartu* terbuka();

    void MuatFoto();
    void cetak();
    // The printout of the card as it shows now, without its buttons.
    platform::PrintDocument dokumenKartu();

    QFrame* Frame1;
    QPlainTextEdit* TxtHeader;
    QPlainTextEdit* Text1;
    QLabel* ImgFoto1;
    QLineEdit* TxtKode;
    QLineEdit* TxtNama;
    QLineEdit* TxtAlamat;
    controls::TombolKilau* CmdFoto;
    controls::TombolKilau* CmdCetak;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    FrmKartu();
    void muatFile(const QString& path);
    bool mencetak_ = false;
};

} // namespace kliniva::patients
