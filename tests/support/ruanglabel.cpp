/*
 * Layout checks through QVERIFY2. muatDiRuang measures each displayed line of a LabelNilai with
 * its font against its contents rectangle. tidakBertumpuk collects the non-hidden direct children,
 * checks the value labels among them, then tests every pair's geometry for overlap.
 */
#include "support/ruanglabel.h"

#include "controls/labelnilai.h"

#include <QFontMetrics>
#include <QLabel>
#include <QtTest>

namespace kliniva::testing {

void muatDiRuang(const controls::LabelNilai* l)
{
    const QStringList baris = l->teksTampil().split(QLatin1Char('\n'));
    const QFontMetrics ukur(l->font());
    const QRect ruang = l->contentsRect();
    // A single line is exempt from the height check; e.g. three lines at a line spacing of 16 need
    // a height of 48.
    QVERIFY2(baris.size() == 1 || baris.size() * ukur.lineSpacing() <= ruang.height(),
             qPrintable(l->objectName() + QLatin1String(": ") + l->teksTampil()));
    for (const QString& b : baris)
        QVERIFY2(ukur.horizontalAdvance(b) <= ruang.width(),
                 qPrintable(l->objectName() + QLatin1String(": ") + b));
}

void tidakBertumpuk(const QWidget* induk)
{
    QList<const QWidget*> tampak;
    for (const QWidget* w : induk->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // isHidden rather than isVisible, so children of a window not yet shown still count.
        if (w->isHidden())
            continue;
        tampak << w;
        if (const auto* n = qobject_cast<const controls::LabelNilai*>(w)) {
            muatDiRuang(n);
            // QVERIFY2 fails by returning from muatDiRuang only, so the failure is checked here to
            // stop.
            if (QTest::currentTestFailed())
                return;
        }
    }
    const auto nama = [](const QWidget* w) {
        const auto* l = qobject_cast<const QLabel*>(w);
        return (w->objectName().isEmpty() && l ? QLatin1Char('"') + l->text() + QLatin1Char('"') : w->objectName())
            + QStringLiteral(" (%1,%2 %3x%4)")
                  .arg(w->x())
                  .arg(w->y())
                  .arg(w->width())
                  .arg(w->height());
    };
    for (qsizetype i = 0; i < tampak.size(); ++i)
        for (qsizetype j = i + 1; j < tampak.size(); ++j)
            QVERIFY2(!tampak[i]->geometry().intersects(tampak[j]->geometry()),
                     qPrintable(nama(tampak[i]) + QLatin1String(" over ") + nama(tampak[j])));
}

} // namespace kliniva::testing
