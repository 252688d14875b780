#include "shell/frmlogin.h"

#include "controls/colors.h"
#include "controls/penata.h"
#include "controls/pitamenu.h"
#include "controls/tata.h"
#include "controls/tombolpolos.h"
#include "core/connection.h"
#include "core/gagalbaca.h"
#include "core/globals.h"
#include "core/ketikansibuk.h"
#include "core/schema.h"
#include "desktop/jendela.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"
#include "shell/aaaatheme.h"
#include "shell/frmutama.h"
#include "shell/inti.h"
#include "shell/sandi.h"
#include "stores/pengguna.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace kliniva::shell {

namespace {

QPointer<FrmLogin> g_login;

using controls::huruf;
using controls::px;

const QString kHuruf = QStringLiteral("MS Sans Serif");

// Enter in the password box signs in.
class EnterMasuk final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                if (auto* f = qobject_cast<FrmLogin*>(parent())) {
                    const core::LingkupKetikan enter(core::Pemicu::Enter);
                    f->CekNamaDanPassword();
                }
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }
};

} // namespace

FrmLogin* FrmLogin::instance()
{
    return g_login;
}

void FrmLogin::siapkan()
{
    if (g_login)
        return;
    g_login = new FrmLogin;
    g_login->AturSKIN();
}

FrmLogin* FrmLogin::tampilkan()
{
    if (!g_login || !g_login->dimuat_) {
        siapkan();
        QPointer<FrmLogin> f = g_login;
        f->muat();
        if (!f)
            return nullptr;
        if (f->daftar_ == Daftar::Dilewati) {
            // Nobody to sign in: the main window is open and this form is not needed.
            f->hide();
            f->deleteLater();
            return f;
        }
    }
    g_login->show();
    g_login->raise();
    g_login->activateWindow();
    // The main window shows the whole background picture: it is decoded while the operator
    // signs in.
    QTimer::singleShot(0, g_login, [] { siapkanLatarPitaTema(AaaaTheme::temaPita()); });
    return g_login;
}

void FrmLogin::unload()
{
    if (FrmLogin* f = g_login) {
        g_login = nullptr;
        f->hide();
        f->deleteLater();
    }
}

void FrmLogin::sembunyikan()
{
    if (g_login)
        g_login->hide();
}

FrmLogin::FrmLogin()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Login User"));
    setFixedSize(ukuran());

    frame1_ = new QFrame(this);
    frame1_->setGeometry(px(120), px(120), px(6615), px(2415));
    aturWarnaLatar(frame1_, QColor(255, 128, 0));

    picture1_ = new QWidget(frame1_);
    picture1_->setGeometry(px(120), px(120), px(6405), px(2175));
    picture1_->setAutoFillBackground(true);

    picture2_ = new QWidget(picture1_);
    picture2_->setGeometry(0, px(240), px(6375), px(1335));
    picture2_->setAutoFillBackground(true);

    controls::Penata penata(picture2_);
    penata.hurufLabel = huruf(kHuruf, 9.75, true);
    const QColor biruTua(0, 0, 128);
    const Qt::Alignment rata = Qt::AlignLeft | Qt::AlignVCenter;
    penata.label(QStringLiteral("User Name"), 480, 240, 1335, 375, rata, biruTua);
    penata.hurufIsian = huruf(kHuruf, 12, true);
    nama_ = penata.pilihan(QStringLiteral("TxtNama"), 1920, 120, 2775, 420);

    penata.label(QStringLiteral("Password"), 480, 720, 1215, 375, rata, biruTua);
    penata.hurufIsian = huruf(kHuruf, 13.5);
    sandi_ = penata.isian(QStringLiteral("TxtPassword"), 1920, 720, 2775, 400);
    platform::aturKarakterSandi(sandi_, QLatin1Char('*'));
    sandi_->installEventFilter(new EnterMasuk(this));

    // Push buttons of the desktop's kind in the theme's colour (AturSKIN), with the keys and
    // the focus ring of the program's own buttons.
    login_ = new controls::TombolPolos(QStringLiteral("Login"), picture1_);
    login_->setObjectName(QStringLiteral("CmdLogin"));
    login_->setFont(huruf(kHuruf, 9.75));
    login_->setGeometry(px(1920), px(1680), px(1215), px(375));
    batal_ = new controls::TombolPolos(QStringLiteral("Batal"), picture1_);
    batal_->setObjectName(QStringLiteral("CmdBatal"));
    batal_->setFont(huruf(kHuruf, 9.75));
    batal_->setGeometry(px(3360), px(1680), px(1215), px(375));
    // From the password, where the focus starts, to the name box above it, then the buttons:
    // no box is left to after them.
    controls::urutanTab({sandi_, nama_, login_, batal_});

    connect(login_, &QPushButton::clicked, this, &FrmLogin::CekNamaDanPassword);
    connect(batal_, &QPushButton::clicked, this, &FrmLogin::CmdBatal_Click);
    // A name chosen from the list moves on to the password. Leaving the box with a name of
    // the list in it (Qt takes that for a choice too) is no choice: Tab goes on to "Login".
    connect(nama_, &QComboBox::activated, this, [this](int) {
        if (nama_->hasFocus())
            sandi_->setFocus();
    });
}

FrmLogin::~FrmLogin() = default;

QSize FrmLogin::ukuran()
{
    return {px(6870), px(2685)};
}

void FrmLogin::muat()
{
    // Each step goes on past a failure of the one before; the look is in place already.
    dimuat_ = true;
    // The check only warns of the desktop's regional settings; nothing read or stored
    // depends on it, and the sign-in goes on without its warning.
    platform::jalankanDiam("FrmLogin.muat", [&] { inti::cekRegionalSetting(); });
    // A connection that does not open is told by the operator list's read just below.
    platform::jalankanDiam("FrmLogin.muat", [&] { core::BukaKoneksi(); });
    TampilkanUserName();
    core::BuatTabel();
    core::BuatKolom();
}

void FrmLogin::AturSKIN()
{
    // The look of the ribbon theme of the palette: its back colour and its background.
    // The form shows the picture's top-left corner only.
    const int tema = AaaaTheme::temaPita();
    const QPixmap gambar = latarPitaTema(tema, ukuran());
    const QColor warna = controls::PitaMenu::warnaLatarTema(tema);
    aturWarnaLatar(this, warna);
    aturGambarLatar(this, gambar);
    aturWarnaLatar(picture1_, warna);
    aturWarnaLatar(picture2_, warna);
    aturGambarLatar(picture2_, gambar);
    for (QPushButton* b : {login_, batal_}) {
        QPalette pal = b->palette();
        pal.setColor(QPalette::Button, warna);
        b->setPalette(pal);
    }
}

void FrmLogin::TampilkanUserName()
{
    QStringList nama;
    try {
        // A new file has no operator table yet: nobody to sign in.
        if (stores::pengguna::adaTabel())
            nama = stores::pengguna::daftarNama();
    } catch (const core::DatabaseError& e) {
        daftar_ = Daftar::GagalDibaca;
        // The sign-in stays: an operator table that cannot be read is no empty one. A held
        // file is told after the keys typed during the wait.
        core::tampilkanGagal(e.kind(), [alasan = e.loggedMessage("FrmLogin.TampilkanUserName")] {
            platform::messages().show(
                QStringLiteral("Daftar operator tidak dapat dibaca, masuk tanpa nama dan password tidak diizinkan.\r\n")
                    + alasan,
                platform::StyleExclamation, QString());
        });
        return;
    }
    if (nama.isEmpty()) {
        daftar_ = Daftar::Dilewati;
        core::NamaUser.clear();
        hide();
        FrmUtama::tampilkan();
        hide();
        return;
    }
    daftar_ = Daftar::Terisi;
    nama_->clear();
    nama_->addItems(nama);
    nama_->setCurrentIndex(-1);
    nama_->setEditText(nama.last());
}

void FrmLogin::CekNamaDanPassword()
{
    // One check at a time.
    if (memeriksa_)
        return;
    memeriksa_ = true;
    const QString diketik = nama_->currentText();
    if (diketik.trimmed().isEmpty()) {
        memeriksa_ = false;
        platform::messages().show(QStringLiteral("        Isikan Username Anda         "), platform::StyleOkOnly,
                                  QString());
        return;
    }
    std::optional<stores::pengguna::Masuk> op;
    // An operator that cannot be read is told as such, not as a wrong name or password; at
    // every press, since the press then does nothing else. On a held file an Enter typed
    // during the wait neither waits nor tells, and the message comes after it (an Enter taken
    // by the box would answer it unread).
    if (!core::bacaTiapKetikan(sibuk_, core::LingkupKetikan::sekarang(), nullptr, "FrmLogin.CekNamaDanPassword",
                               [&] { op = stores::pengguna::cariMasuk(diketik); })) {
        memeriksa_ = false;
        sandi_->setFocus();
        return;
    }
    const bool cocok = op && op->nama.toLower() == diketik.toLower()
        && CocokSandi(sandi_->text(), op->password.isNull() ? QString() : op->password.toString());
    if (cocok) {
        core::NamaUser = op->nama;
        memeriksa_ = false;
        FrmUtama::tampilkan();
        unload();
        return;
    }
    QPointer<FrmLogin> self = this;
    platform::messages().show(QStringLiteral("         Kombinasi Nama dan Password Salah        "),
                              platform::StyleOkOnly, QString(), [self](int) {
                                  if (self)
                                      self->sandi_->setFocus();
                              });
    memeriksa_ = false;
}

void FrmLogin::CmdBatal_Click()
{
    // The program ends next: a close that fails leaves nothing half-written (the engine
    // undoes an open transaction when the process is gone).
    platform::jalankanDiam("FrmLogin.CmdBatal_Click", [&] { core::TutupKoneksi(); });
    platform::process().endNow(0);
}

void FrmLogin::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    controls::keTengahLayar(this);
    sandi_->setFocus();
}

void FrmLogin::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        sandi_->setFocus();
}

} // namespace kliniva::shell
