#include "visits/konfirmasipasien.h"

#include "controls/colors.h"
#include "controls/tata.h"
#include "controls/tombolkilau.h"
#include "shell/dialog.h"
#include "shell/aaaatheme.h"
#include "desktop/jendela.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace kliniva::visits {

namespace {

using controls::px;
using controls::huruf;

} // namespace

KonfirmasiPasien::KonfirmasiPasien(const QString& kode, const QString& nama, std::function<void()> padaSetuju,
                                   std::function<void()> padaBatal)
    : QWidget(nullptr, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint)
    , setuju_(std::move(padaSetuju))
    , batal_(std::move(padaBatal))
{
    setObjectName(QStringLiteral("CcRegistrasiKonfirmasiPasien"));
    platform::aturJudul(this, QString());
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(px(6000), px(1935));

    auto judul = [&](const QString& teks, int top) {
        auto* l = new QLabel(teks, this);
        l->setFont(huruf("MS Sans Serif", 12));
        l->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255); background: transparent;"));
        l->move(px(120), px(top));
        l->adjustSize();
    };
    judul(QStringLiteral("Kode  :"), 120);
    judul(QStringLiteral("Nama :"), 600);
    auto nilai = [&](const char* namaObjek, const QString& teks, int top, int tinggi) {
        auto* l = new QLabel(teks, this);
        l->setObjectName(QString::fromLatin1(namaObjek));
        l->setFont(huruf("MS Sans Serif", 12, true));
        l->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128); background: transparent;"));
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setGeometry(px(960), px(top), px(4815), px(tinggi));
        return l;
    };
    TxtKode = nilai("TxtKode", kode, 120, 375);
    TxtNama = nilai("TxtNama", nama, 600, 615);

    auto tombol = [&](const char* namaObjek, const QString& teks, int left, int width) {
        auto* b = new controls::TombolKilau(teks, this);
        b->setObjectName(QString::fromLatin1(namaObjek));
        b->setFont(huruf("Tahoma", 9.75));
        b->setGeometry(px(left), px(1320), px(width), px(495));
        return b;
    };
    CmdSetuju = tombol("CmdSetuju", QStringLiteral("Setuju"), 960, 3255);
    CmdBatal = tombol("CmdBatal", QStringLiteral("Batal"), 4560, 1215);
    connect(CmdSetuju, &controls::TombolKilau::Click, this, [this] { setuju(); });
    connect(CmdBatal, &controls::TombolKilau::Click, this, [this] { batal(); });

    shell::TerapkanTemaForm(this, shell::JenisTema::Konfirmasi);
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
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
