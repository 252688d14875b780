#include "shell/dialog.h"

#include "core/connection.h"
#include "platform/jalankandiam.h"

#include <QGuiApplication>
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

} // namespace kliniva::shell
