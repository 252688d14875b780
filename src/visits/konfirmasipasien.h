#pragma once
// CcRegistrasiKonfirmasiPasien: the registration desk asks here whether the patient it
// found is the one to queue. "Setuju" runs the desk's queueing, "Batal" clears the desk;
// the close button of the title bar does neither.
//
// It is shown by shell::TampilkanDialog, which keeps the main window without input for
// as long as any such dialog is open: when the patient picker closes right after its pick
// has opened this dialog, the main window stays disabled, and this dialog is brought to
// the front once the picker has gone.

#include <QWidget>
#include <functional>

class QLabel;

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::visits {

class KonfirmasiPasien final : public QWidget {
    Q_OBJECT
public:
    KonfirmasiPasien(const QString& kode, const QString& nama, std::function<void()> setuju,
                     std::function<void()> batal);

    // Shows the dialog over the disabled main window and brings it to the front.
    void tampilkan();

    void setuju();
    void batal();

    QLabel* TxtKode;
    QLabel* TxtNama;
    controls::TombolKilau* CmdSetuju;
    controls::TombolKilau* CmdBatal;

private:
    std::function<void()> setuju_;
    std::function<void()> batal_;
    bool selesai_ = false;
};

} // namespace kliniva::visits
