#include "shell/frmpassword.h"

#include "controls/colors.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/globals.h"
#include "platform/jendela.h"
#include "platform/services.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "shell/sandi.h"
#include "shell/tema.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace kliniva::shell {

namespace {

int tw(int twips)
{
    return controls::twipsToPixels(twips);
}

QLabel* label(const QString& teks, int x, int y, QWidget* induk)
{
    auto* l = new QLabel(teks, induk);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.75);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255); background: transparent;"));
    l->setGeometry(tw(x), tw(y), tw(1455), tw(375));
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
    e->setGeometry(tw(1800), tw(y), tw(2895), tw(375));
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
    b->resize(tw(1095), tw(375));
    return b;
}

struct Operator {
    QString nama;
    QVariant sandi;
};

// The operator row of a typed name: the exact name first, otherwise the first name equal
// to it without regard to letter case. Throws when there is none.
Operator cariOperator(const QString& diketik)
{
    const core::Rows rows = core::Koneksi().query(QStringLiteral("SELECT Nama, Password FROM MASTERUSER"));
    int pilih = -1;
    for (int r = 0; r < rows.size(); ++r) {
        const QString n = rows.value(r, 0).toString();
        if (n == diketik) {
            pilih = r;
            break;
        }
        if (pilih < 0 && n.toLower() == diketik.toLower())
            pilih = r;
    }
    if (pilih < 0)
        throw core::DatabaseError(core::DatabaseError::Other, QStringLiteral("no such operator"));
    return {rows.value(pilih, 0).toString(), rows.value(pilih, 1)};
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
    judul->setGeometry(tw(120), 0, tw(5535), tw(735));

    frame_ = new QFrame(this);
    frame_->setObjectName(QStringLiteral("FrameNama"));
    frame_->setGeometry(tw(1680), tw(1440), tw(5295), tw(3255));

    label(QStringLiteral("Nama"), 240, 600, frame_);
    nama_ = new QComboBox(frame_);
    nama_->setObjectName(QStringLiteral("TxtNama"));
    nama_->setEditable(true);
    nama_->setInsertPolicy(QComboBox::NoInsert);
    nama_->setFont(QFont(QStringLiteral("Verdana"), 10));
    nama_->setGeometry(tw(1800), tw(480), tw(2895), tw(360));
    label(QStringLiteral("Password Lama"), 240, 1080, frame_);
    lama_ = kotakSandi(QStringLiteral("TxtPasswordLama"), 1080, frame_);
    label(QStringLiteral("Password Baru"), 240, 1560, frame_);
    baru1_ = kotakSandi(QStringLiteral("TxtPasswordBaru1"), 1560, frame_);
    label(QStringLiteral("Password Baru"), 240, 2040, frame_);
    baru2_ = kotakSandi(QStringLiteral("TxtPasswordBaru2"), 2040, frame_);

    rubah_ = tombol(QStringLiteral("Rubah"), frame_);
    rubah_->move(tw(1800), tw(2520));
    batal_ = tombol(QStringLiteral("Batal"), frame_);
    batal_->move(tw(3600), tw(2520));
    keluar_ = tombol(QStringLiteral("Keluar"), this);
    keluar_->move(tw(8280), tw(7200));

    connect(rubah_, &controls::TombolKilau::Click, this, &FrmPassword::CekPasswordLamaApakahBenar);
    connect(batal_, &controls::TombolKilau::Click, this, &FrmPassword::CmdBatal_Click);
    connect(keluar_, &controls::TombolKilau::Click, this, &FrmPassword::CmdKeluar_Click);

    // Loading: the look (the frame keeps the palette colour), a connection, the name box.
    aturWarnaLatar(this, AaaaTheme::warna(core::Palet::Transaksi));
    aturWarnaLatar(frame_, AaaaTheme::warna(core::Palet::Transaksi));
    TerapkanTemaForm(this, JenisTema::Modul);
    try {
        core::BukaKoneksi();
    } catch (...) {
    }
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
    core::TeksSQL = QStringLiteral("SELECT * FROM MASTERUSER");
    nama_->clear();
    try {
        const core::Rows rows = core::Koneksi().query(core::TeksSQL);
        for (int r = 0; r < rows.size(); ++r)
            nama_->addItem(rows.text(r, QStringLiteral("Nama")));
    } catch (...) {
    }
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
        const Operator op = cariOperator(nama_->currentText());
        if (op.sandi.isNull())
            throw core::DatabaseError(core::DatabaseError::Other, QStringLiteral("no password"));
        // The name must match exactly, letter case included.
        benar = op.nama == nama_->currentText() && CocokSandi(lama_->text(), op.sandi.toString());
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
        const Operator op = cariOperator(nama_->currentText());
        const std::optional<QString> hash = Encrypt(baru1_->text());
        if (!hash)
            return; // Encrypt has shown its failure; nothing is stored.
        if (hash->size() > core::kTextLimit)
            throw core::DatabaseError(core::DatabaseError::Other, QStringLiteral("too long"));
        const qint64 n = core::Koneksi().execute(QStringLiteral("UPDATE MASTERUSER SET Password = ? WHERE Nama = ?"),
                                                 {*hash, op.nama});
        if (n != 1)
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
    keluar_->move(width() - tw(1600), height() - tw(1000));
}

} // namespace kliniva::shell
