/*
 * Lets an operator change a password: the constructor lays out a name box, three masked boxes and
 * three buttons in twips through Penata, opens a connection, and hooks the name list's refresh to
 * each activation. Rubah runs CekPasswordLamaApakahBenar, which looks up the operator and checks
 * the old password with CocokSandi; only a match continues to TernyataPasswordLamaBenar, which
 * compares the two new entries, looks the operator up again, hashes with Encrypt and stores
 * through stores::pengguna::ubah. Each store call goes through tulisAtauBeritahuSibuk, and its
 * failure reaches gagal. Success clears the boxes and brings the home screen forward; Batal does
 * that too, and Keluar closes the module.
 */
#include "shell/frmpassword.h"

#include "controls/colors.h"
#include "controls/penata.h"
#include "controls/tata.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/gagalbaca.h"
#include "core/gagaltulis.h"
#include "core/globals.h"
#include "desktop/jendela.h"
#include "platform/jalankandiam.h"
#include "platform/karakter.h"
#include "platform/services.h"
#include "shell/aaaatheme.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "shell/sandi.h"
#include "stores/namaisian.h"
#include "stores/pengguna.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>

namespace kliniva::shell {

namespace {

using controls::px;

} // namespace

FrmPassword::FrmPassword(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmPassword"));
    controls::Penata penata(this);
    const Qt::Alignment rata = Qt::AlignLeft | Qt::AlignVCenter;
    QFont fj(QStringLiteral("Arial Black"));
    fj.setPointSizeF(26.25);
    fj.setBold(true);
    penata.hurufLabel = fj;
    // Penata takes twips: left 120, top 0, width 5535, height 735.
    penata.label(QStringLiteral("PASSWORD"), 120, 0, 5535, 735, rata, QColor(0, 0, 192));

    frame_ = new QFrame(this);
    frame_->setObjectName(QStringLiteral("FrameNama"));
    // The controls made through diFrame below take their positions relative to this frame.
    frame_->setGeometry(px(1680), px(1440), px(5295), px(3255));

    QFont fl(QStringLiteral("MS Sans Serif"));
    fl.setPointSizeF(9.75);
    penata.hurufLabel = fl;
    penata.hurufTombol = QFont(QStringLiteral("Tahoma"), 9);
    controls::Penata diFrame = penata.pada(frame_);
    const QColor biru(0, 0, 255);
    diFrame.label(QStringLiteral("Nama"), 240, 600, 1455, 375, rata, biru);
    diFrame.hurufIsian = QFont(QStringLiteral("Verdana"), 10);
    nama_ = diFrame.pilihan(QStringLiteral("TxtNama"), 1800, 480, 2895, 360);

    QFont fs(QStringLiteral("MS Sans Serif"));
    fs.setPointSize(18);
    fs.setBold(true);
    diFrame.hurufIsian = fs;
    diFrame.label(QStringLiteral("Password Lama"), 240, 1080, 1455, 375, rata, biru);
    lama_ = diFrame.isian(QStringLiteral("TxtPasswordLama"), 1800, 1080, 2895, 375);
    diFrame.label(QStringLiteral("Password Baru"), 240, 1560, 1455, 375, rata, biru);
    baru1_ = diFrame.isian(QStringLiteral("TxtPasswordBaru1"), 1800, 1560, 2895, 375);
    diFrame.label(QStringLiteral("Password Baru"), 240, 2040, 1455, 375, rata, biru);
    baru2_ = diFrame.isian(QStringLiteral("TxtPasswordBaru2"), 1800, 2040, 2895, 375);
    // All three password boxes show '*' for each character typed.
    for (QLineEdit* e : {lama_, baru1_, baru2_})
        platform::aturKarakterSandi(e, QLatin1Char('*'));

    rubah_ = diFrame.tombol(QStringLiteral("CmdRubah"), QStringLiteral("Rubah"), 1800, 2520, 1095, 375);
    batal_ = diFrame.tombol(QStringLiteral("CmdBatal"), QStringLiteral("Batal"), 3600, 2520, 1095, 375);
    keluar_ = penata.tombol(QStringLiteral("CmdKeluar"), QStringLiteral("Keluar"), 8280, 7200, 1095, 375);

    // From the old password, where the focus starts, down the boxes, then the name box above
    // them, then the buttons: no box is left to after "Keluar".
    controls::urutanTab({lama_, baru1_, baru2_, nama_, rubah_, batal_, keluar_});

    connect(rubah_, &controls::TombolKilau::Click, this, &FrmPassword::CekPasswordLamaApakahBenar);
    connect(batal_, &controls::TombolKilau::Click, this, &FrmPassword::CmdBatal_Click);
    connect(keluar_, &controls::TombolKilau::Click, this, &FrmPassword::CmdKeluar_Click);

    // Loading: the look (the frame keeps the palette colour), a connection, the name box.
    aturWarnaLatar(this, AaaaTheme::warna(core::Palet::Transaksi));
    aturWarnaLatar(frame_, AaaaTheme::warna(core::Palet::Transaksi));
    TerapkanTemaForm(this, JenisTema::Modul);
    // A connection that does not open is told by the name list's read at the activation
    // that follows, which then fails.
    platform::jalankanDiam("FrmPassword.FrmPassword", [&] { core::BukaKoneksi(); });
    // The box shows the signed-in operator before the first activation has read the list.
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
    // Emptied first, so repeated activations do not add the names again.
    nama_->clear();
    // A name list that cannot be read is told and stays empty: no operators to choose from
    // is not what the table holds.
    core::bacaAtauBeritahu(this, "FrmPassword.TampilkanUserName", [&] { nama_->addItems(stores::pengguna::daftarNama()); });
    // No entry stays selected; the edit text returns to the signed-in operator after the list is
    // rebuilt.
    nama_->setCurrentIndex(-1);
    nama_->setEditText(core::NamaUser);
}

void FrmPassword::gagal(const core::GagalTulis* alasan)
{
    // A busy file has been told by tulisAtauBeritahuSibuk already, so nothing more is shown.
    if (alasan && alasan->diberitahu)
        return;
    const QString kata = QStringLiteral("Eksekusi tidak dapat dijalankan..");
    platform::messages().show(alasan ? core::pesanGagalTulis(kata, *alasan, stores::namaIsianGantiPassword()) : kata,
                              platform::StyleOkOnly, QString());
}

void FrmPassword::CekPasswordLamaApakahBenar()
{
    // bekerja_ ignores a second Rubah while the lookup runs; it is cleared before any message
    // opens, so it covers only the lookup.
    if (bekerja_)
        return;
    bekerja_ = true;
    std::optional<stores::pengguna::Masuk> op;
    const auto gagalBaca = core::tulisAtauBeritahuSibuk(this, "FrmPassword.CekPasswordLamaApakahBenar",
                                                        [&] { op = stores::pengguna::cariMasuk(nama_->currentText()); });
    // No such operator, or one without a password, fails as well.
    const bool ada = !gagalBaca && op && !op->password.isNull();
    // The name must match exactly, letter case included.
    const bool benar = ada && op->nama == nama_->currentText() && CocokSandi(lama_->text(), op->password.toString());
    bekerja_ = false;
    if (!ada) {
        // A failed read hands its reason to gagal; a missing operator or null password gives the
        // plain message.
        gagal(gagalBaca ? &*gagalBaca : nullptr);
        return;
    }
    if (benar) {
        TernyataPasswordLamaBenar();
        return;
    }
    // The form can close while the message is open; the QPointer then turns the callback into
    // nothing.
    QPointer<FrmPassword> self = this;
    platform::messages().show(QStringLiteral(" Password Lama Salah !!!          "), platform::StyleExclamation,
                              QStringLiteral("GAGAL"), [self](int) {
                                  if (self)
                                      self->lama_->setFocus();
                              });
}

void FrmPassword::TernyataPasswordLamaBenar()
{
    // Checked before any database access. Example: "abc" and "abd" show the message and keep every
    // box as typed.
    if (baru1_->text() != baru2_->text()) {
        platform::messages().show(QStringLiteral("     Password baru harus diketik dua kali yang sama      "),
                                  platform::StyleOkOnly, QString());
        return;
    }
    std::optional<stores::pengguna::Masuk> op;
    // The operator is looked up again here, since this method is public and the row can vanish
    // after the old-password check; no row ends in gagal().
    if (const auto g = core::tulisAtauBeritahuSibuk(this, "FrmPassword.TernyataPasswordLamaBenar",
                                                     [&] { op = stores::pengguna::cariMasuk(nama_->currentText()); })) {
        gagal(&*g);
        return;
    }
    if (!op) {
        gagal(); // gone meanwhile
        return;
    }
    const std::optional<QString> hash = Encrypt(baru1_->text());
    if (!hash)
        return; // Encrypt has shown its failure; nothing is stored.
    // The hash is counted in characters against core::kTextLimit, and a longer one is refused
    // before anything is written.
    if (platform::jumlahKarakter(*hash) > core::kTextLimit) {
        gagal();
        return;
    }
    // The row given to ubah carries only the new hash in password and is keyed by op->nama, the
    // stored spelling of the name.
    stores::pengguna::Baris baru;
    baru.password = *hash;
    stores::pengguna::HasilUbah hasil = stores::pengguna::HasilUbah::Berhasil;
    if (const auto g = core::tulisAtauBeritahuSibuk(this, "FrmPassword.TernyataPasswordLamaBenar",
                                                     [&] { hasil = stores::pengguna::ubah(op->nama, baru); })) {
        gagal(&*g);
        return;
    }
    // Any result but Berhasil is taken as the row gone before the write.
    if (hasil != stores::pengguna::HasilUbah::Berhasil) {
        gagal(); // gone meanwhile
        return;
    }
    QPointer<FrmPassword> self = this;
    platform::messages().show(QStringLiteral("  Password berhasil dirubah          "), platform::StyleInformation,
                              QString(), [self](int) {
                                  if (!self)
                                      return;
                                  // The boxes empty only once the operator dismisses the message;
                                  // the name box keeps its text.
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
    // Keluar stays 1600 twips from the right edge and 1000 from the bottom at every size.
    keluar_->move(width() - px(1600), height() - px(1000));
}

} // namespace kliniva::shell
