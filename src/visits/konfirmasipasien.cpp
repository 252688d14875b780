#include "visits/konfirmasipasien.h"

#include "controls/labelnilai.h"
#include "controls/penata.h"
#include "controls/tata.h"
#include "controls/tombolkilau.h"
#include "shell/dialog.h"
#include "desktop/jendela.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace kliniva::visits {

namespace {

using controls::px;
using controls::huruf;

} // namespace

KonfirmasiPasien::KonfirmasiPasien(const QString& kode, const QString& nama, std::function<void()> padaSetuju,
                                   std::function<void()> padaBatal)
    : QWidget(nullptr, platform::benderaDialog(Qt::Tool) | Qt::MSWindowsFixedSizeDialogHint)
    , setuju_(std::move(padaSetuju))
    , batal_(std::move(padaBatal))
{
    setObjectName(QStringLiteral("CcRegistrasiKonfirmasiPasien"));
    platform::aturJudul(this, QString());
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(px(6000), px(1935));

    controls::Penata t(this);
    t.hurufLabel = huruf("MS Sans Serif", 12);
    // Each caption in its room before its value, whatever the face the desktop gives it.
    t.label(QStringLiteral("Kode  :"), 120, 120, 840, 375, Qt::AlignLeft | Qt::AlignTop, QColor(0, 0, 255));
    t.label(QStringLiteral("Nama :"), 120, 600, 840, 375, Qt::AlignLeft | Qt::AlignTop, QColor(0, 0, 255));
    // The values wrap within their boxes, from the top; what does not fit is in the tooltip.
    t.hurufLabel = huruf("MS Sans Serif", 12, true);
    TxtKode = t.labelNilai(QStringLiteral("TxtKode"), 960, 120, 4815, 375, QColor(0, 0, 128));
    TxtNama = t.labelNilai(QStringLiteral("TxtNama"), 960, 600, 4815, 615, QColor(0, 0, 128));
    TxtKode->setText(kode);
    TxtNama->setText(nama);

    t.hurufTombol = huruf("Tahoma", 9.75);
    CmdSetuju = t.tombol("CmdSetuju", QStringLiteral("Setuju"), 960, 1320, 3255, 495);
    CmdBatal = t.tombol("CmdBatal", QStringLiteral("Batal"), 4560, 1320, 1215, 495);
    connect(CmdSetuju, &controls::TombolKilau::Click, this, [this] { setuju(); });
    connect(CmdBatal, &controls::TombolKilau::Click, this, [this] { batal(); });
    // Esc answers "Batal": nothing is queued.
    shell::aturTombolEsc(this, CmdBatal);

    shell::muatDialog(this, nullptr, shell::JenisTema::Konfirmasi);
}

void KonfirmasiPasien::tampilkan()
{
    shell::TampilkanDialog(this);
    // A dialog that closes right after opening this one (the picker after its pick)
    // would leave it behind: come to the front once that has happened.
    QPointer<KonfirmasiPasien> diri(this);
    QTimer::singleShot(0, this, [diri] {
        if (diri && diri->isVisible()) {
            diri->raise();
            diri->activateWindow();
            diri->CmdSetuju->setFocus();
        }
    });
    CmdSetuju->setFocus();
}

void KonfirmasiPasien::setuju()
{
    if (selesai_)
        return;
    selesai_ = true;
    QPointer<KonfirmasiPasien> diri(this);
    if (setuju_)
        setuju_();
    if (diri)
        close();
}

void KonfirmasiPasien::batal()
{
    if (selesai_)
        return;
    selesai_ = true;
    QPointer<KonfirmasiPasien> diri(this);
    if (batal_)
        batal_();
    if (diri)
        close();
}

} // namespace kliniva::visits
