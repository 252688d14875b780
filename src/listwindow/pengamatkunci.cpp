#include "listwindow/pengamatkunci.h"

#include "controls/aturanpapanketik.h"
#include "desktop/tekanan.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace kliniva::listwindow {

PengamatKunci::PengamatKunci(QWidget* jendela, std::function<bool(int)> aksi)
    : QObject(jendela)
    , jendela_(jendela)
    , aksi_(std::move(aksi))
{
    // The program's keyboard rules go first, so this window's keys come before them: the
    // filter installed last sees a key first.
    controls::pasangAturanPapanKetik();
    qApp->installEventFilter(this);
}

PengamatKunci::~PengamatKunci()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool PengamatKunci::eventFilter(QObject* obj, QEvent* e)
{
    const QEvent::Type t = e->type();
    if (t == QEvent::KeyRelease || t == QEvent::ShortcutOverride) {
        // A new key press comes after these: the last one has gone its way.
        terakhir_ = nullptr;
        return false;
    }
    if (t != QEvent::KeyPress || !jendela_ || !obj->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(obj);
    if (w != jendela_ && !jendela_->isAncestorOf(w))
        return false;
    // A key travels up from the focus widget to its parents; look at it once, at the first
    // stop inside the window.
    if (e == terakhir_)
        return false;
    terakhir_ = e;
    const int huruf = platform::hurufKunci(static_cast<QKeyEvent*>(e));
    if (!huruf)
        return false;
    QPointer<PengamatKunci> hidup(this);
    const bool selesai = aksi_(huruf);
    return selesai || !hidup;
}

} // namespace kliniva::listwindow
