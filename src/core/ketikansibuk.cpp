#include "core/ketikansibuk.h"

#include <QCoreApplication>
#include <QTimer>

namespace kliniva::core {

void tampilkanSesudahKetikan(QObject* konteks, std::function<void()> tampilkan)
{
    // The keys typed during the wait lie in the window system's queue, and the event loop
    // hands them to the windows in its next round, after the events posted before that round.
    // The message is asked for from that round's posted events, so its box (shown at once or
    // a round later still) comes after the keys; asked for now, it would come before them and
    // hold them back.
    QObject* pada = konteks ? konteks : QCoreApplication::instance();
    if (!pada) {
        tampilkan();
        return;
    }
    QTimer::singleShot(0, pada, [pada, tampilkan = std::move(tampilkan)]() mutable {
        QTimer::singleShot(0, pada, std::move(tampilkan));
    });
}

} // namespace kliniva::core
