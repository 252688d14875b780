#include "core/ketikansibuk.h"

#include <QCoreApplication>
#include <QTimer>

namespace kliniva::core {

void tampilkanSesudahKetikan(QObject* konteks, std::function<void()> tampilkan)
{
    // The keys typed during the wait lie in the window system's queue, and the event loop
    // hands them to the windows in its next round, after the events posted before that round.
    // Asked for from that round's posted events, the message comes one round later, after
    // the keys, whether or not the seam shows it at once; asked for now, its box would stand
    // before them and hold them back.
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
