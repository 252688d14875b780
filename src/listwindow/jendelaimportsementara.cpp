#include "listwindow/jendelaimportsementara.h"

#include "controls/tata.h"
#include "controls/tombolkilau.h"
#include "shell/aaaatheme.h"
#include "shell/frmutama.h"
#include "shell/modul.h"

#include <QLabel>

namespace kliniva::listwindow {

using controls::px;

JendelaImportSementara::JendelaImportSementara(const QString& kunci, const QString& judul)
{
    setObjectName(kunci);
    setAttribute(Qt::WA_DeleteOnClose);
    shell::TerapkanTemaForm(this, shell::JenisTema::Modul);
    auto* label = new QLabel(judul, this);
    label->setObjectName(QStringLiteral("TxtJudul"));
    QFont f(QStringLiteral("Arial Black"));
    f.setPointSizeF(20);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: rgb(0, 0, 192); background: transparent;"));
    label->move(8, 0);
    label->adjustSize();
    keluar_ = new controls::TombolKilau(QStringLiteral("Keluar"), this);
    keluar_->setObjectName(QStringLiteral("CmdKeluar"));
    keluar_->setFont(QFont(QStringLiteral("Tahoma"), 9));
    keluar_->resize(px(1095), px(375));
    connect(keluar_, &controls::TombolKilau::Click, this, [this] {
        shell::tutupModul(this);
        // Standing alone (no main window), the window closes itself.
        if (!shell::FrmUtama::instance())
            close();
    });
}

void JendelaImportSementara::resizeEvent(QResizeEvent*)
{
    keluar_->move(width() - px(1600), height() - px(1000));
}

} // namespace kliniva::listwindow
