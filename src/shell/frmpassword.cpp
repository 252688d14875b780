#include "shell/frmpassword.h"

#include "controls/colors.h"
#include "controls/tata.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/globals.h"
#include "desktop/jendela.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"
#include "shell/aaaatheme.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "shell/sandi.h"
#include "stores/pengguna.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace kliniva::shell {

namespace {

using controls::px;

QLabel* label(const QString& teks, int x, int y, QWidget* induk)
{
    auto* l = new QLabel(teks, induk);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.75);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255); background: transparent;"));
    l->setGeometry(px(x), px(y), px(1455), px(375));
    return l;
}

QLineEdit* kotakSandi(const QString& nama, int y, QWidget* induk)
{
    auto* e = new QLineEdit(induk);
    e->setObjectName(nama);
    platform::aturKarakterSandi(e, QLatin1Char('*'));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(18);
    f.setBold(true);
    e->setFont(f);
    e->setGeometry(px(1800), px(y), px(2895), px(375));
    return e;
}

controls::TombolKilau* tombol(const QString& judul, QWidget* induk)
{
    using controls::rgbNumber;
    auto* b = new controls::TombolKilau(judul, induk);
    b->setFont(QFont(QStringLiteral("Tahoma"), 9));
    b->setColorButtonHover(rgbNumber(144, 192, 255));
    b->setColorButtonUp(rgbNumber(80, 153, 233));
    b->setColorButtonDown(rgbNumber(80, 153, 233));
    b->setColorBright(rgbNumber(176, 237, 255));
    b->setBorderBrightness(0);
    b->setColorScheme(0);
    b->resize(px(1095), px(375));
    return b;
}

} // namespace

FrmPassword::FrmPassword(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmPassword"));
    auto* judul = new QLabel(QStringLiteral("PASSWORD"), this);
    QFont fj(QStringLiteral("Arial Black"));
    fj.setPointSizeF(26.25);
    fj.setBold(true);
    judul->setFont(fj);
    judul->setStyleSheet(QStringLiteral("color: rgb(0, 0, 192); background: transparent;"));
    judul->setGeometry(px(120), 0, px(5535), px(735));

    frame_ = new QFrame(this);
    frame_->setObjectName(QStringLiteral("FrameNama"));
    frame_->setGeometry(px(1680), px(1440), px(5295), px(3255));

    label(QStringLiteral("Nama"), 240, 600, frame_);
    nama_ = new QComboBox(frame_);
    nama_->setObjectName(QStringLiteral("TxtNama"));
    nama_->setEditable(true);
    nama_->setInsertPolicy(QComboBox::NoInsert);
    nama_->setFont(QFont(QStringLiteral("Verdana"), 10));
    nama_->setGeometry(px(1800), px(480), px(2895), px(360));
    label(QStringLiteral("Password Lama"), 240, 1080, frame_);
    lama_ = kotakSandi(QStringLiteral("TxtPasswordLama"), 1080, frame_);
    label(QStringLiteral("Password Baru"), 240, 1560, frame_);
    baru1_ = kotakSandi(QStringLiteral("TxtPasswordBaru1"), 1560, frame_);
    label(QStringLiteral("Password Baru"), 240, 2040, frame_);
    baru2_ = kotakSandi(QStringLiteral("TxtPasswordBaru2"), 2040, frame_);

    rubah_ = tombol(QStringLiteral("Rubah"), frame_);
    rubah_->move(px(1800), px(2520));
    batal_ = tombol(QStringLiteral("Batal"), frame_);
    batal_->move(px(3600), px(2520));
    keluar_ = tombol(QStringLiteral("Keluar"), this);
    keluar_->move(px(8280), px(7200));

    connect(rubah_, &controls::TombolKilau::Click, this, &FrmPassword::CekPasswordLamaApakahBenar);
    connect(batal_, &controls::TombolKilau::Click, this, &FrmPassword::CmdBatal_Click);
    connect(keluar_, &controls::TombolKilau::Click, this, &FrmPassword::CmdKeluar_Click);

    // Loading: the look (the frame keeps the palette colour), a connection, the name box.
    aturWarnaLatar(this, AaaaTheme::warna(core::Palet::Transaksi));
    aturWarnaLatar(frame_, AaaaTheme::warna(core::Palet::Transaksi));
    TerapkanTemaForm(this, JenisTema::Modul);
    platform::jalankanDiam("FrmPassword.FrmPassword", [&] { core::BukaKoneksi(); });
    nama_->setEditText(core::NamaUser);
    padaAktivasi(this, [this] { aktivasi(); });
}

void FrmPassword::aktivasi()
{
    lama_->setFocus();
    TampilkanUserName();
}

void FrmPassword::TampilkanUserName()
{
    nama_->clear();
    platform::jalankanDiam("FrmPassword.TampilkanUserName", [&] { nama_->addItems(stores::pengguna::daftarNama()); });
    nama_->setCurrentIndex(-1);
    nama_->setEditText(core::NamaUser);
}

void FrmPassword::gagal()
{
    platform::messages().show(QStringLiteral("Eksekusi tidak dapat dijalankan.."), platform::StyleOkOnly, QString());
}

void FrmPassword::CekPasswordLamaApakahBenar()
{
    if (bekerja_)
        return;
    bekerja_ = true;
    bool benar = false;
    try {
        const std::optional<stores::pengguna::Masuk> op = stores::pengguna::cariMasuk(nama_->currentText());
        if (!op || op->password.isNull())
            throw core::DatabaseError(core::DatabaseError::Other, QStringLiteral("no such operator or no password"));
        // The name must match exactly, letter case included.
        benar = op->nama == nama_->currentText() && CocokSandi(lama_->text(), op->password.toString());
    } catch (...) {
        bekerja_ = false;
        gagal();
        return;
    }
    bekerja_ = false;
    if (benar) {
        TernyataPasswordLamaBenar();
        return;
    }
    QPointer<FrmPassword> self = this;
    platform::messages().show(QStringLiteral(" Password Lama Salah !!!          "), platform::StyleExclamation,
                              QStringLiteral("GAGAL"), [self](int) {
                                  if (self)
                                      self->lama_->setFocus();
                              });
}

void FrmPassword::TernyataPasswordLamaBenar()
{
    if (baru1_->text() != baru2_->text()) {
        platform::messages().show(QStringLiteral("     Password baru harus diketik dua kali yang sama      "),
                                  platform::StyleOkOnly, QString());
        return;
    }
    try {
        const std::optional<stores::pengguna::Masuk> op = stores::pengguna::cariMasuk(nama_->currentText());
        if (!op)
            throw core::DatabaseError(core::DatabaseError::Other, QStringLiteral("no such operator"));
        const std::optional<QString> hash = Encrypt(baru1_->text());
        if (!hash)
            return; // Encrypt has shown its failure; nothing is stored.
        if (hash->size() > core::kTextLimit)
            throw core::DatabaseError(core::DatabaseError::Other, QStringLiteral("too long"));
        stores::pengguna::Baris baru;
        baru.password = *hash;
        if (stores::pengguna::ubah(op->nama, baru) != stores::pengguna::HasilUbah::Berhasil)
            throw core::DatabaseError(core::DatabaseError::Other, QStringLiteral("not saved"));
    } catch (...) {
        gagal();
        return;
    }
    QPointer<FrmPassword> self = this;
    platform::messages().show(QStringLiteral("  Password berhasil dirubah          "), platform::StyleInformation,
                              QString(), [self](int) {
                                  if (!self)
                                      return;
                                  self->lama_->clear();
                                  self->baru1_->clear();
                                  self->baru2_->clear();
                                  tampilkanMuka();
                              });
}

void FrmPassword::CmdBatal_Click()
{
    tampilkanMuka();
}

void FrmPassword::CmdKeluar_Click()
{
    tutupModul(this);
}

void FrmPassword::resizeEvent(QResizeEvent*)
{
    keluar_->move(width() - px(1600), height() - px(1000));
}

} // namespace kliniva::shell
