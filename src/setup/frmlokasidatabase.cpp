#include "setup/frmlokasidatabase.h"

#include "controls/penata.h"
#include "controls/tata.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/gagalbaca.h"
#include "core/globals.h"
#include "core/startup.h"
#include "core/teskon.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace kliniva::setup {

namespace {

QPointer<FrmLokasiDatabase> g_dialog;

using controls::px;

const char* const kCatatan =
    "Software ini menggunakan file Access (*.mdb) sebagai penyimpanan databasenya. Lokasi file database bisa anda "
    "tentukan sesuai keperluan anda, baik dalam komputer ini sendiri atau dalam drive di jaringan. Jika dalam "
    "jaringan, maka drive yang digunakan untuk meletakkan file database tersebut harus di share secara penuh "
    "(centanglah: Share this folder on the network dan Allow network users to change my files pada drive yang di "
    "share ke jaringan).";

} // namespace

FrmLokasiDatabase* FrmLokasiDatabase::instance()
{
    return g_dialog.data();
}

FrmLokasiDatabase* FrmLokasiDatabase::tampilkan()
{
    if (!g_dialog) {
        g_dialog = new FrmLokasiDatabase;
        g_dialog->muat();
    }
    g_dialog->show();
    g_dialog->raise();
    g_dialog->activateWindow();
    return g_dialog;
}

FrmLokasiDatabase::FrmLokasiDatabase()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FrmLokasiDatabase"));
    setWindowTitle(QStringLiteral("Pilih Lokasi Database"));
    setFixedSize(px(9435), px(3180));

    controls::Penata penata(this);
    label1_ = penata.label(QStringLiteral("Lokasi Database"), 120, 120);
    penata.hurufIsian = QFont(QStringLiteral("MS Sans Serif"), 9.75);
    txtLokasi_ = penata.isian(QString(), 120, 360, 8055, 360);

    penata.hurufTombol = QFont(QStringLiteral("Tahoma"), 9);
    cmdCari_ = penata.tombol(QStringLiteral("CmdCari"), QStringLiteral("Cari..."), 8280, 360, 975, 345);
    cmdKeluar_ = penata.tombol(QStringLiteral("CmdKeluar"), QStringLiteral("Batal"), 2160, 1200, 1215, 375);
    cmdOK_ = penata.tombol(QStringLiteral("CmdOK"), QStringLiteral("Ok"), 4680, 1200, 1215, 375);

    // The note reads from its top; where this desktop's face needs one line more than the
    // design's height, the note takes the room below it.
    penata.hurufLabel = QFont(QStringLiteral("Microsoft Sans Serif"), 8.25);
    label2_ = penata.label(QString::fromUtf8(kCatatan), 120, 2160, 8055, 855, Qt::AlignLeft | Qt::AlignTop);
    label2_->setWordWrap(true);
    label2_->setStyleSheet(QStringLiteral("background: white;"));
    label2_->resize(label2_->width(), std::max(label2_->height(), label2_->heightForWidth(label2_->width())));

    connect(cmdCari_, &controls::TombolKilau::Click, this, &FrmLokasiDatabase::cari);
    connect(cmdOK_, &controls::TombolKilau::Click, this, &FrmLokasiDatabase::ok);
    connect(cmdKeluar_, &controls::TombolKilau::Click, this, &FrmLokasiDatabase::batal);

    controls::keTengahLayar(this);
}

void FrmLokasiDatabase::muat()
{
    QPalette p = palette();
    p.setColor(QPalette::Window, core::paletteColor(core::Palet::Transaksi));
    setPalette(p);
    setAutoFillBackground(true);

    core::TahanTutup = 0;
    // Closing the main window and the sign-in loses nothing: a window's entries that were not
    // saved are not saved by its unloading either. Should one stay open, this dialog still
    // stands over it and the sign-in that follows replaces it.
    const core::ShellHooks& hooks = core::shellHooks();
    platform::jalankanDiam("FrmLokasiDatabase.muat", [&] {
        if (hooks.unloadMainWindow)
            hooks.unloadMainWindow();
    });
    platform::jalankanDiam("FrmLokasiDatabase.muat", [&] {
        if (hooks.unloadSignIn)
            hooks.unloadSignIn();
    });
    core::BacaLokasiDatabase();
    txtLokasi_->setText(core::LokasiDatabase);
}

void FrmLokasiDatabase::cari()
{
    platform::FileDialogs::OpenRequest req;
    req.title = QStringLiteral("Lokasi File Database");
    req.folder = platform::programFolder().path();
    req.filter = QStringLiteral("File Database *.mdb|*.mdb");
    req.fileName = cd1FileName_;
    req.hideReadOnly = true;
    QPointer<FrmLokasiDatabase> self(this);
    platform::fileDialogs().open(req, [self](const QString& fileName, bool) {
        if (!self)
            return;
        // There is no cancel test: a cancelled dialog gives back the name it held before.
        self->cd1FileName_ = fileName;
        self->txtLokasi_->setText(fileName);
    });
}

bool FrmLokasiDatabase::TesKon()
{
    return core::TesKon();
}

void FrmLokasiDatabase::ok()
{
    if (txtLokasi_->text().isEmpty()) {
        QPointer<QLineEdit> box(txtLokasi_);
        platform::messages().show(QStringLiteral("   Tentukan dulu lokasi databasenya    "), platform::StyleOkOnly,
                                  QString(), [box](int) {
                                      if (box)
                                          box->setFocus();
                                  });
        return;
    }
    core::LokasiDatabase = txtLokasi_->text().trimmed();
    if (!TesKon())
        return;
    // The connection the test opened is kept; should it fail now, the next step's first
    // statement fails on it and tells why.
    platform::jalankanDiam("FrmLokasiDatabase.ok", [&] { core::BukaKoneksi(); });
    // The sign-in's own loading tells what it cannot read (the operator list). Should it not
    // come up at all, this dialog stays and says why (the whole reason in the event log),
    // database.ini is not written, and "Ok" tries again or "Batal" ends: the program never
    // goes on without a window.
    const core::ShellHooks& hooks = core::shellHooks();
    try {
        // Tables that cannot be made are told by the test itself, as a file that does not open.
        if (!core::tesSkema())
            return;
        if (hooks.unloadSignIn)
            hooks.unloadSignIn();
        if (hooks.showSignIn)
            hooks.showSignIn();
    } catch (...) {
        const core::GagalBaca gagal = core::alasanGagalBaca("FrmLokasiDatabase.ok");
        core::tampilkanGagal(gagal.jenis, [alasan = gagal.alasan] {
            platform::messages().show(core::pesanMasukGagal(core::LokasiDatabase, alasan)
                                          + QStringLiteral("\r\n\r\nTekan Ok untuk mencoba lagi, atau Batal untuk keluar."),
                                      platform::StyleExclamation, QStringLiteral("Koneksi Gagal"));
        });
        return;
    }
    hide();
    close();
    core::SimpanLokasiDatabase();
    // A file that opens for reading only is told over the sign-in.
    core::pesanJikaHanyaBaca({});
}

void FrmLokasiDatabase::batal()
{
    hide();
    close();
    platform::process().endNow(0);
}

} // namespace kliniva::setup
