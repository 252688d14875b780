#include "support/ketikan.h"

#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace kliniva::testing {

void tekan(QWidget* di, Qt::Key key, Qt::KeyboardModifiers mods)
{
    QTest::keyClick(di->window()->windowHandle(), key, mods);
}

void ketik(QWidget* di, const QString& teks)
{
    QWindow* jendela = di->window()->windowHandle();
    for (const QChar c : teks) {
        // Qt's key codes of the printable ASCII characters are those of their upper case.
        const auto key = Qt::Key(c.toUpper().unicode());
        const Qt::KeyboardModifiers mods = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::sendKeyEvent(QTest::Press, jendela, key, QString(c), mods);
        QTest::sendKeyEvent(QTest::Release, jendela, key, QString(c), mods);
    }
}

} // namespace kliniva::testing
