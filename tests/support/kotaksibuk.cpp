#include "support/kotaksibuk.h"

#include "support/berkasditahan.h"
#include "support/realdialogs.h"

#include <QMessageBox>
#include <QStringList>
#include <QTest>

namespace kliniva::testing {

QString kotakSibuk(const BerkasDitahan& lain, const QWidget* owner, QMessageBox*& box)
{
    box = waitForBox(4 * lain.tungguMs());
    const qint64 ms = lain.waktu();
    QStringList beda;
    if (const QString d =
            differs(box, QStringLiteral("Database sedang dipakai komputer lain; coba lagi sebentar lagi."),
                    QStringLiteral("Data Tidak Dapat Dibaca"), QMessageBox::Warning, owner);
        !d.isEmpty())
        beda << d;
    if (box && (ms < lain.tungguMs() || ms >= 2 * lain.tungguMs()))
        beda << QStringLiteral("came after %1 ms, one wait is %2 ms").arg(ms).arg(lain.tungguMs());
    return beda.join(QLatin1Char('\n'));
}

QString jawabKotakSibuk(BerkasDitahan& lain, QMessageBox* box, JawabDengan cara)
{
    if (!box)
        return QStringLiteral("no box");
    lain.jamBaru();
    if (cara == JawabDengan::Enter)
        enterOn(box);
    else if (!press(box, QStringLiteral("OK")))
        return QStringLiteral("no \"OK\" on the box");
    // Whatever the answer sets off begins meanwhile: a read of the held file would hold the
    // event loop here for a whole wait, and its box would be on screen.
    QTest::qWait(200);
    QStringList beda;
    for (const QMessageBox* lagi : openBoxes())
        beda << QStringLiteral("a box after the answer: ") + lagi->text();
    if (lain.waktu() >= lain.tungguMs())
        beda << QStringLiteral("the answer took %1 ms, one wait is %2 ms").arg(lain.waktu()).arg(lain.tungguMs());
    return beda.join(QLatin1Char('\n'));
}

} // namespace kliniva::testing
