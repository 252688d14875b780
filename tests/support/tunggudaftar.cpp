/*
 * Helpers that run incremental loading to its end: pumping the event loop until a model can fetch
 * no more, or calling a part reader until it reports that it is done.
 */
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

QList<QVariantList> bacaSemuaBagian(const BacaBagianUji& baca, int batas, int kolom, bool& sesuai)
{
    QList<QVariantList> hasil;
    QVariantList posisi;
    sesuai = true;
    bool lagi = true;
    // The source advances posisi between calls; the cap of 1,000 parts stops a source that never
    // ends.
    for (int putaran = 0; lagi && putaran < 1000; ++putaran) {
        int n = 0;
        lagi = baca(posisi, batas, [&](const QVariantList& b) {
            hasil << b.mid(0, kolom);
            ++n;
            return true;
        });
        if (n > batas)
            sesuai = false;
    }
    if (lagi)
        sesuai = false;
    return hasil;
}

} // namespace kliniva::testing
