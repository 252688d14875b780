#include "shell/dialog.h"

#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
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

void aturTombolEsc(QWidget* dialog, controls::TombolKilau* tombol)
{
    if (!dialog || !tombol)
        return;
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), dialog);
    esc->setContext(Qt::WindowShortcut);
    QPointer<controls::TombolKilau> t(tombol);
    QObject::connect(esc, &QShortcut::activated, dialog, [t] {
        if (t && t->Enabled())
            emit t->Click();
    });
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
