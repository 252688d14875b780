#include "shell/dialog.h"

#include "core/connection.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace kliniva::shell {

void muatDialog(QWidget* dialog, const char* tempatKoneksi, JenisTema jenis)
{
    if (tempatKoneksi)
        platform::jalankanDiam(tempatKoneksi, [] { core::BukaKoneksi(); });
    TerapkanTemaForm(dialog, jenis);
    if (QScreen* s = QGuiApplication::primaryScreen())
        dialog->move(s->availableGeometry().center() - dialog->rect().center());
}

bool tolakIsian(const QString& pesan, QWidget* fokus)
{
    QPointer<QWidget> f(fokus);
    platform::messages().show(pesan, platform::StyleOkOnly, QString(), [f](int) {
        if (f)
            f->setFocus();
    });
    if (f)
        f->setFocus();
    return false;
}

} // namespace kliniva::shell
