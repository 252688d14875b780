#include "shell/frmukeluar.h"

#include "controls/colors.h"
#include "controls/penata.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"
#include "shell/aaaatheme.h"
#include "shell/dialog.h"
#include "desktop/jendela.h"

#include <QLabel>

namespace kliniva::shell {

namespace {

controls::TombolKilau* tombol(const QString& judul, int kiri, QWidget* induk)
{
    using controls::rgbNumber;
    using controls::twipsToPixels;
    auto* b = new controls::TombolKilau(judul, induk);
    b->setButtonStyle(5);
    b->setFont(QFont(QStringLiteral("Tahoma"), 9));
    b->setColorButtonUp(rgbNumber(80, 153, 233));
    b->setColorButtonDown(rgbNumber(80, 153, 233));
    b->setColorButtonHover(rgbNumber(144, 192, 255));
    b->setColorBright(rgbNumber(176, 237, 255));
    b->setGeometry(twipsToPixels(kiri), twipsToPixels(840), twipsToPixels(1815), twipsToPixels(495));
    return b;
}

} // namespace

QStringList FrmUKeluar::programLuar()
{
    return {QStringLiteral("VadoVezezeD.exe"), QStringLiteral("VadoVezezeE.exe"), QStringLiteral("VadoVezezeF.exe")};
}

FrmUKeluar::FrmUKeluar(QWidget* parent)
    : QWidget(parent, platform::benderaDialog(Qt::Dialog))
{
    using controls::twipsToPixels;
    setObjectName(QStringLiteral("FrmUKeluar"));
    platform::aturJudul(this, QString());
    setFixedSize(twipsToPixels(5655), twipsToPixels(1455));
    TerapkanTemaForm(this, JenisTema::Konfirmasi);

    label1_ = new QLabel(QStringLiteral("Keluar dari program ini ?"), this);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(18);
    label1_->setFont(f);
    label1_->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0); background: transparent;"));
    label1_->move(twipsToPixels(480), twipsToPixels(120));
    label1_->adjustSize();

    ya_ = tombol(QStringLiteral("Ya"), 480, this);
    tidak_ = tombol(QStringLiteral("Tidak"), 3360, this);
    connect(ya_, &controls::TombolKilau::Click, this, &FrmUKeluar::CmdYa_Click);
    connect(tidak_, &controls::TombolKilau::Click, this, &FrmUKeluar::CmDTidak_Click);
    // It opens on "Ya", the first of its buttons; Esc stays in the program.
    aturTombolEsc(this, tidak_);
}

void FrmUKeluar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    controls::keTengahLayar(this);
}

void FrmUKeluar::CmdYa_Click()
{
    // The backup programs, each by its absolute path; one that is missing is skipped.
    for (const QString& nama : programLuar())
        platform::launcher().start(platform::programFolder().file(nama));
    // The data file is left closed and consistent before the process ends.
    platform::jalankanDiam("FrmUKeluar.CmdYa_Click", [&] { core::TutupKoneksi(); });
    platform::process().endNow(0);
}

void FrmUKeluar::CmDTidak_Click()
{
    // Closing gives the main window its input back (TampilkanDialog).
    close();
}

} // namespace kliniva::shell
