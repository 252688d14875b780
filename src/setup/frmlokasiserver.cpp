/*
 * Collects the database server's host, port, user and password, tries them and keeps them. Loading
 * the dialog unloads the main window and the sign-in, then fills the boxes from the core server
 * values. "Ok" writes the boxes back into those values, prepares the server through
 * core::SiapkanMySQL and stores the values. "Cancel" and the close box end the process. The free
 * functions at the end keep one shared dialog in g_dialog and create, show or delete it.
 */
#include "setup/frmlokasiserver.h"

#include "controls/colors.h"
#include "controls/penata.h"
#include "controls/tata.h"
#include "controls/tombolkilau.h"
#include "core/gagalbaca.h"
#include "core/globals.h"
#include "core/mysql_backend.h"
#include "core/routines.h"
#include "core/startup.h"
#include "desktop/jendela.h"
#include "platform/services.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace kliniva::setup {

namespace {

// The one shown dialog. As a QPointer it reads null once that widget is destroyed, so
// frmLokasiServer and tampilkanFrmLokasiServer never reach a deleted dialog.
QPointer<FrmLokasiServer> g_dialog;

using controls::px;

using controls::aturWarnaLatar;

} // namespace

FrmLokasiServer::FrmLokasiServer(QWidget* parent)
    : QWidget(parent, platform::benderaDialog(Qt::Dialog) | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Lokasi Server"));
    setFixedSize(px(7230), px(4080));

    controls::Penata penata(this);
    QFont labelFont(QStringLiteral("Verdana"));
    labelFont.setPointSizeF(9.75);
    labelFont.setBold(true);
    penata.hurufLabel = labelFont;
    const QColor labelColor(0, 0, 192);
    Label1 = penata.label(QStringLiteral("Server"), 1080, 240, labelColor);
    Label2 = penata.label(QStringLiteral("Port"), 1080, 720, labelColor);
    Label3 = penata.label(QStringLiteral("User"), 1080, 1200, labelColor);
    Label4 = penata.label(QStringLiteral("Password"), 1080, 1680, labelColor);

    penata.hurufIsian = QFont(QStringLiteral("Verdana"), 12);
    TxtDatabaseServer = penata.isian(QStringLiteral("TxtDatabaseServer"), 2280, 240, 2895, 375);
    // These three defaults do not last: TampilkanServer at the end of loading overwrites all four
    // boxes with the core server values.
    TxtDatabaseServer->setText(QStringLiteral("Localhost"));
    TxtDatabasePort = penata.isian(QStringLiteral("TxtDatabasePort"), 2280, 720, 1215, 375);
    TxtDatabasePort->setText(QStringLiteral("3306"));
    TxtDatabaseUser = penata.isian(QStringLiteral("TxtDatabaseUser"), 2280, 1200, 2055, 375);
    TxtDatabaseUser->setText(QStringLiteral("root"));
    TxtDatabasePassword = penata.isian(QStringLiteral("TxtDatabasePassword"), 2280, 1680, 2055, 375);
    platform::aturKarakterSandi(TxtDatabasePassword, QLatin1Char('#'));

    penata.hurufLabel.reset();
    const QColor contohColor(192, 192, 255);
    Label15 = penata.label(QStringLiteral("Contoh: localhost"), 5280, 360, contohColor);
    Label16 = penata.label(QStringLiteral("Contoh: 3306"), 5280, 840, contohColor);
    Label17 = penata.label(QStringLiteral("Contoh: root"), 5280, 1320, contohColor);
    Label18 = penata.label(QStringLiteral("Contoh: "), 5280, 1800, contohColor);

    QFont buttonFont(QStringLiteral("Tahoma"));
    buttonFont.setPointSizeF(9.75);
    buttonFont.setBold(true);
    penata.hurufTombol = buttonFont;
    CmdOk = penata.tombol(QStringLiteral("CmdOk"), QStringLiteral("Ok"), 2280, 2280, 855, 375);
    CmdCancel = penata.tombol(QStringLiteral("CmdCancel"), QStringLiteral("Cancel"), 3480, 2280, 855, 375);
    for (controls::TombolKilau* b : {CmdOk, CmdCancel})
        b->setForeColor(controls::rgbNumber(0, 0, 192));
    connect(CmdOk, &controls::TombolKilau::Click, this, &FrmLokasiServer::klikOk);
    connect(CmdCancel, &controls::TombolKilau::Click, this, &FrmLokasiServer::klikCancel);

    Picture1 = new QWidget(this);
    Picture1->setGeometry(px(240), px(2880), px(6735), px(1095));
    const controls::Penata diPicture = penata.pada(Picture1);
    const QColor darkBlue(0, 0, 128);
    const Qt::Alignment rata = Qt::AlignLeft | Qt::AlignTop;
    Label5 =
        diPicture.label(QStringLiteral("Software ini memerlukan server database MySQL yang bisa diinstal di komputer "
                                       "ini sendiri atau dalam komputer jaringan yang dijadikan server"),
                        120, 120, 6480, 555, rata, darkBlue);
    Label6 = diPicture.label(QStringLiteral("Di komputer ini harus terinstal MariaDB Connector/C (libmariadb), "
                                            "bisa diunduh di https://mariadb.com/downloads/connectors/"),
                             120, 600, 5430, 555, rata, darkBlue);
    for (QLabel* l : {Label5, Label6})
        l->setWordWrap(true);

    // Loading.
    aturWarnaLatar(this, QColor(140, 170, 220));
    // TahanTutup is set to 0 before the unload hooks run. Each hook is called only when the shell
    // has set it.
    core::TahanTutup = 0;
    if (const auto& unloadMain = core::shellHooks().unloadMainWindow)
        unloadMain();
    if (const auto& unloadSignIn = core::shellHooks().unloadSignIn)
        unloadSignIn();
    // The shell's palette hook is used when present. Otherwise the colour comes from the theme
    // held in core::identitas.Tema.
    const auto& palette = core::shellHooks().paletteColor;
    aturWarnaLatar(Picture1,
            palette ? palette(core::Palet::Input) : core::paletteColorOf(core::identitas.Tema, core::Palet::Input));
    TampilkanServer();

    controls::keTengahLayar(this);
}

FrmLokasiServer::~FrmLokasiServer() = default;

void FrmLokasiServer::TampilkanServer()
{
    TxtDatabaseServer->setText(core::ServerMySQL);
    TxtDatabasePort->setText(core::PortMySQL);
    TxtDatabaseUser->setText(core::UserMySQL);
    TxtDatabasePassword->setText(core::PasswordMySQL);
}

void FrmLokasiServer::SimpanServer()
{
    // Values that are not stored would bring the former server back at the next start, with
    // its data shown as the practice's: said, with the file that could not be written.
    if (!core::SimpanPengaturanServer())
        platform::messages().show(
            QStringLiteral("Pengaturan server tidak dapat disimpan di %1.\r\n\r\nSaat program dibuka lagi, "
                           "pengaturan server yang lama yang dipakai. Periksa izin folder itu, lalu tekan Ok di "
                           "Lokasi Server lagi.")
                .arg(core::fileServerSettings()),
            platform::StyleExclamation, QStringLiteral("Pengaturan Server"));
}

void FrmLokasiServer::klikOk()
{
    // Only server and port pass through buangBlank. User and password are taken exactly as typed,
    // spaces included.
    core::ServerMySQL = core::buangBlank(TxtDatabaseServer->text());
    core::PortMySQL = core::buangBlank(TxtDatabasePort->text());
    core::UserMySQL = TxtDatabaseUser->text();
    core::PasswordMySQL = TxtDatabasePassword->text();
    // SiapkanMySQL tells over the dialog why the server or its database cannot be used, and
    // SimpanServer why the values are not stored. Whatever else stops them (the sign-in that
    // does not come up, once this dialog has gone) is told over the dialog, shown again with
    // the values just typed, whose "Ok" tries again: the program never goes on without a window.
    try {
        core::SiapkanMySQL(true);
    } catch (...) {
        const core::GagalBaca gagal = core::alasanGagalBaca("FrmLokasiServer.klikOk");
        // Shows the dialog again, loading a new one if g_dialog was cleared meanwhile. A new one
        // fills its boxes from the core values set just above, so the typed values come back.
        tampilkanFrmLokasiServer();
        core::tampilkanGagal(gagal.jenis, [alasan = gagal.alasan] {
            platform::messages().show(QStringLiteral("Login tidak dapat dibuka dengan server ini:\r\n%1\r\n\r\n"
                                                     "Tekan Ok untuk mencoba lagi, atau Cancel untuk keluar.")
                                          .arg(alasan),
                                      platform::StyleExclamation, core::judulKoneksiGagal());
        });
    }
    // Stored whether or not the server answered: the values are offered again next time.
    SimpanServer();
}

void FrmLokasiServer::klikCancel()
{
    platform::process().endNow(0);
}

void FrmLokasiServer::closeEvent(QCloseEvent* e)
{
    // The event is ignored so the window itself never closes. The process ends instead.
    e->ignore();
    klikCancel();
}

FrmLokasiServer* frmLokasiServer()
{
    return g_dialog.data();
}

void tampilkanFrmLokasiServer()
{
    if (!g_dialog)
        g_dialog = new FrmLokasiServer;
    g_dialog->show();
    g_dialog->raise();
    g_dialog->activateWindow();
}

void tutupFrmLokasiServer()
{
    if (!g_dialog)
        return;
    FrmLokasiServer* d = g_dialog.data();
    // g_dialog is cleared first, so frmLokasiServer returns null at once and the next
    // tampilkanFrmLokasiServer builds a new dialog. deleteLater defers the deletion to the event
    // loop, which lets a handler of this dialog call it.
    g_dialog.clear();
    d->hide();
    d->deleteLater();
}

} // namespace kliniva::setup
