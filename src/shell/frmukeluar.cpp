#include "shell/frmukeluar.h"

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

    controls::Penata t(this);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(18);
    t.hurufLabel = f;
    t.hurufTombol = QFont(QStringLiteral("Tahoma"), 9);
    label1_ = t.label(QStringLiteral("Keluar dari program ini ?"), 480, 120, QColor(255, 0, 0));
    ya_ = t.tombol(QStringLiteral("CmdYa"), QStringLiteral("Ya"), 480, 840, 1815, 495);
    tidak_ = t.tombol(QStringLiteral("CmDTidak"), QStringLiteral("Tidak"), 3360, 840, 1815, 495);
    // The buttons keep a new button's colours.
    for (controls::TombolKilau* b : {ya_, tidak_})
        b->setButtonStyle(5);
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
    // The data file is left closed and consistent before the process ends. A close that
    // fails leaves nothing half-written (the engine undoes an open transaction when the
    // process is gone), and the program ends all the same.
    platform::jalankanDiam("FrmUKeluar.CmdYa_Click", [&] { core::TutupKoneksi(); });
    platform::process().endNow(0);
}

void FrmUKeluar::CmDTidak_Click()
{
    // Closing gives the main window its input back (TampilkanDialog).
    close();
}

} // namespace kliniva::shell
