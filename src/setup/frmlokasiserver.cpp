#include "setup/frmlokasiserver.h"

#include "controls/colors.h"
#include "controls/penata.h"
#include "controls/tata.h"
#include "controls/tombolkilau.h"
#include "core/globals.h"
#include "core/mysql_backend.h"
#include "core/routines.h"
#include "core/startup.h"
#include "desktop/jendela.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace kliniva::setup {

namespace {

QPointer<FrmLokasiServer> g_dialog;

using controls::px;

using controls::aturWarnaLatar;

void setFore(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

QLabel* label(QWidget* parent, const QString& text, int left, int top)
{
    auto* l = new QLabel(text, parent);
    l->move(px(left), px(top));
    l->adjustSize();
    return l;
}

QLineEdit* box(QWidget* parent, const QString& text, int left, int top, int width, int height)
{
    auto* e = new QLineEdit(text, parent);
    e->setFont(QFont(QStringLiteral("Verdana"), 12));
    e->setGeometry(px(left), px(top), px(width), px(height));
    return e;
}

} // namespace

controls::TombolKilau* buatTombol(const QString& caption, QWidget* parent)
{
    auto* b = new controls::TombolKilau(caption, parent);
    b->setColorButtonHover(controls::rgbNumber(144, 192, 255));
    b->setColorButtonUp(controls::rgbNumber(80, 153, 233));
    b->setColorButtonDown(controls::rgbNumber(80, 153, 233));
    b->setColorBright(controls::rgbNumber(176, 237, 255));
    b->setBorderBrightness(0);
    b->setColorScheme(0);
    return b;
}

FrmLokasiServer::FrmLokasiServer(QWidget* parent)
    : QWidget(parent, platform::benderaDialog(Qt::Dialog) | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Lokasi Server"));
    setFixedSize(px(7230), px(4080));

    const QFont labelFont(QStringLiteral("Verdana"), 9, QFont::Bold);
    const QColor labelColor(0, 0, 192);
    Label1 = label(this, QStringLiteral("Server"), 1080, 240);
    Label2 = label(this, QStringLiteral("Port"), 1080, 720);
    Label3 = label(this, QStringLiteral("User"), 1080, 1200);
    Label4 = label(this, QStringLiteral("Password"), 1080, 1680);
    for (QLabel* l : {Label1, Label2, Label3, Label4}) {
        QFont f = labelFont;
        f.setPointSizeF(9.75);
        l->setFont(f);
        setFore(l, labelColor);
        l->adjustSize();
    }

    TxtDatabaseServer = box(this, QStringLiteral("Localhost"), 2280, 240, 2895, 375);
    TxtDatabasePort = box(this, QStringLiteral("3306"), 2280, 720, 1215, 375);
    TxtDatabaseUser = box(this, QStringLiteral("root"), 2280, 1200, 2055, 375);
    TxtDatabasePassword = box(this, QString(), 2280, 1680, 2055, 375);
    platform::aturKarakterSandi(TxtDatabasePassword, QLatin1Char('#'));
    TxtDatabaseServer->setObjectName(QStringLiteral("TxtDatabaseServer"));
    TxtDatabasePort->setObjectName(QStringLiteral("TxtDatabasePort"));
    TxtDatabaseUser->setObjectName(QStringLiteral("TxtDatabaseUser"));
    TxtDatabasePassword->setObjectName(QStringLiteral("TxtDatabasePassword"));

    Label15 = label(this, QStringLiteral("Contoh: localhost"), 5280, 360);
    Label16 = label(this, QStringLiteral("Contoh: 3306"), 5280, 840);
    Label17 = label(this, QStringLiteral("Contoh: root"), 5280, 1320);
    Label18 = label(this, QStringLiteral("Contoh: "), 5280, 1800);
    for (QLabel* l : {Label15, Label16, Label17, Label18})
        setFore(l, QColor(192, 192, 255));

    QFont buttonFont(QStringLiteral("Tahoma"));
    buttonFont.setPointSizeF(9.75);
    buttonFont.setBold(true);
    CmdOk = buatTombol(QStringLiteral("Ok"), this);
    CmdOk->setGeometry(px(2280), px(2280), px(855), px(375));
    CmdCancel = buatTombol(QStringLiteral("Cancel"), this);
    CmdCancel->setGeometry(px(3480), px(2280), px(855), px(375));
    for (controls::TombolKilau* b : {CmdOk, CmdCancel}) {
        b->setFont(buttonFont);
        b->setForeColor(controls::rgbNumber(0, 0, 192));
    }
    connect(CmdOk, &controls::TombolKilau::Click, this, &FrmLokasiServer::klikOk);
    connect(CmdCancel, &controls::TombolKilau::Click, this, &FrmLokasiServer::klikCancel);

    Picture1 = new QWidget(this);
    Picture1->setGeometry(px(240), px(2880), px(6735), px(1095));
    const QColor darkBlue(0, 0, 128);
    Label5 = new QLabel(QStringLiteral("Software ini memerlukan server database MySQL yang bisa diinstal di komputer ini "
                                       "sendiri atau dalam komputer jaringan yang dijadikan server"),
                        Picture1);
    Label5->setGeometry(px(120), px(120), px(6480), px(555));
    Label6 = new QLabel(QStringLiteral("Di komputer ini harus terinstal MariaDB Connector/C (libmariadb), "
                                       "bisa diunduh di https://mariadb.com/downloads/connectors/"),
                        Picture1);
    Label6->setGeometry(px(120), px(600), px(5430), px(555));
    for (QLabel* l : {Label5, Label6}) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setFore(l, darkBlue);
    }

    // Loading.
    aturWarnaLatar(this, QColor(140, 170, 220));
    core::TahanTutup = 0;
    if (const auto& unloadMain = core::shellHooks().unloadMainWindow)
        unloadMain();
    if (const auto& unloadSignIn = core::shellHooks().unloadSignIn)
        unloadSignIn();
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
    core::SimpanPengaturanServer();
}

void FrmLokasiServer::klikOk()
{
    // An error inside "Ok" ends it quietly.
    platform::jalankanDiam("FrmLokasiServer.klikOk", [&] {
        core::ServerMySQL = core::buangBlank(TxtDatabaseServer->text());
        core::PortMySQL = core::buangBlank(TxtDatabasePort->text());
        core::UserMySQL = TxtDatabaseUser->text();
        core::PasswordMySQL = TxtDatabasePassword->text();
        core::SiapkanMySQL(true);
        // Stored whether or not the server answered: the values are offered again next time.
        SimpanServer();
    });
}

void FrmLokasiServer::klikCancel()
{
    platform::process().endNow(0);
}

void FrmLokasiServer::closeEvent(QCloseEvent* e)
{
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
    g_dialog.clear();
    d->hide();
    d->deleteLater();
}

} // namespace kliniva::setup
