/*
 * Shows one window where the operator names the database file, tests it by opening a connection,
 * and stores it. tampilkan builds the window once, keeps it in g_dialog and runs muat, which
 * unloads the main and sign-in windows through the shell hooks and fills the box from the stored
 * location; later calls only bring it forward. Cari fills the box from a file dialog. Ok copies
 * the trimmed text into LokasiDatabase, and only when a connection opens does it bring sign-in
 * back, close the window and save the location. A failed connection shows a message whose answer
 * restarts the program; Batal ends it.
 */
#include "core/locationdialog.h"

#include "controls/colors.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/globals.h"
#include "core/startup.h"
#include "platform/services.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

#include <algorithm>

namespace kliniva::core {

namespace {

// Held weakly: with WA_DeleteOnClose the window deletes itself after closing, this pointer then
// reads null, and the next tampilkan builds a new one.
QPointer<FrmLokasiDatabase> g_dialog;

// Every position and size in this file is given in twips and turned into pixels here.
int tw(int twips)
{
    return controls::twipsToPixels(twips);
}

// Each button gets the same colours and font; its place and size are in twips.
controls::TombolKilau* tombol(QWidget* parent, const QString& caption, int x, int y, int w, int h)
{
    auto* b = new controls::TombolKilau(caption, parent);
    b->setColorButtonHover(controls::rgbNumber(144, 192, 255));
    b->setColorButtonUp(controls::rgbNumber(80, 153, 233));
    b->setColorButtonDown(controls::rgbNumber(80, 153, 233));
    b->setColorBright(controls::rgbNumber(176, 237, 255));
    b->setBorderBrightness(0);
    b->setColorScheme(0);
    b->setFont(QFont(QStringLiteral("Tahoma"), 9));
    b->setGeometry(tw(x), tw(y), tw(w), tw(h));
    return b;
}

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
    // Only the first call builds and loads the window; a window already open keeps what is typed
    // in its box and is only raised.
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
    setFixedSize(tw(9435), tw(3180));

    label1_ = new QLabel(QStringLiteral("Lokasi Database"), this);
    label1_->move(tw(120), tw(120));
    label1_->adjustSize();

    txtLokasi_ = new QLineEdit(this);
    txtLokasi_->setGeometry(tw(120), tw(360), tw(8055), tw(360));
    txtLokasi_->setFont(QFont(QStringLiteral("MS Sans Serif"), 9.75));

    cmdCari_ = tombol(this, QStringLiteral("Cari..."), 8280, 360, 975, 345);
    cmdKeluar_ = tombol(this, QStringLiteral("Batal"), 2160, 1200, 1215, 375);
    cmdOK_ = tombol(this, QStringLiteral("Ok"), 4680, 1200, 1215, 375);

    label2_ = new QLabel(QString::fromUtf8(kCatatan), this);
    label2_->setGeometry(tw(120), tw(2160), tw(8055), tw(855));
    label2_->setWordWrap(true);
    label2_->setAutoFillBackground(true);
    QPalette lp = label2_->palette();
    lp.setColor(QPalette::Window, Qt::white);
    label2_->setPalette(lp);
    label2_->setFont(QFont(QStringLiteral("Microsoft Sans Serif"), 8.25));
    // The note reads from its top; where this desktop's face needs one line more than the
    // design's height, the note takes the room below it.
    label2_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label2_->resize(label2_->width(), std::max(label2_->height(), label2_->heightForWidth(label2_->width())));

    connect(cmdCari_, &controls::TombolKilau::Click, this, &FrmLokasiDatabase::cari);
    connect(cmdOK_, &controls::TombolKilau::Click, this, &FrmLokasiDatabase::ok);
    connect(cmdKeluar_, &controls::TombolKilau::Click, this, &FrmLokasiDatabase::batal);

    // Centred on the primary screen's free area; with no primary screen the window stays where Qt
    // puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
}

void FrmLokasiDatabase::muat()
{
    QPalette p = palette();
    p.setColor(QPalette::Window, paletteColor(Palet::Transaksi));
    setPalette(p);
    setAutoFillBackground(true);

    // Each hook is optional, and a throw from it is swallowed, so a window that fails to unload
    // does not stop this one from loading.
    TahanTutup = 0;
    const ShellHooks& hooks = shellHooks();
    try {
        if (hooks.unloadMainWindow)
            hooks.unloadMainWindow();
    } catch (...) {
    }
    try {
        if (hooks.unloadSignIn)
            hooks.unloadSignIn();
    } catch (...) {
    }
    BacaLokasiDatabase();
    txtLokasi_->setText(LokasiDatabase);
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
    // The answer can come after this window was closed and deleted; the guarded pointer then reads
    // null and nothing is touched.
    platform::fileDialogs().open(req, [self](const QString& fileName, bool) {
        if (!self)
            return;
        // There is no cancel test: a cancelled dialog gives back the name it held before.
        self->cd1FileName_ = fileName;
        self->txtLokasi_->setText(fileName);
    });
}

void PesanKoneksiGagal()
{
    platform::messages().show(
        QStringLiteral("Lokasi database yang anda pilih tidak bisa diakses, koneksi gagal !         "),
        platform::StyleExclamation, QStringLiteral("Koneksi Gagal"), [](int) {
            // Whatever button the operator presses, a new copy of the program is started and this
            // one ends with code 0.
            platform::process().restartSelf();
            platform::process().endNow(0);
        });
}

// True when BukaKoneksi throws nothing; any exception, of whatever type, shows the failure message
// instead.
bool FrmLokasiDatabase::TesKon()
{
    try {
        BukaKoneksi();
        return true;
    } catch (...) {
        PesanKoneksiGagal();
        return false;
    }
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
    // The location is set before the test; when the test fails it stays set but is not saved, and
    // the message restarts the program.
    LokasiDatabase = txtLokasi_->text().trimmed();
    if (!TesKon())
        return;
    try {
        BukaKoneksi();
    } catch (...) {
    }
    const ShellHooks& hooks = shellHooks();
    try {
        if (hooks.unloadSignIn)
            hooks.unloadSignIn();
        if (hooks.showSignIn)
            hooks.showSignIn();
    } catch (...) {
    }
    // With WA_DeleteOnClose, close() only schedules deletion, so the save below still runs in this
    // call; it runs only after a connection opened.
    hide();
    close();
    SimpanLokasiDatabase();
}

void FrmLokasiDatabase::batal()
{
    hide();
    close();
    // Ends the program with code 0; the main and sign-in windows were unloaded when this window
    // loaded.
    platform::process().endNow(0);
}

} // namespace kliniva::core
