#include "support/tunggudaftar.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace kliniva::testing {

bool tungguIsi(const QAbstractItemModel* model, int batasMs)
{
    const QDeadlineTimer batas(batasMs);
    while (model && model->canFetchMore({})) {
        if (batas.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

} // namespace kliniva::testing
