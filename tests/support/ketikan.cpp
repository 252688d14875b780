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

namespace {

// Qt's key codes of the printable ASCII characters are those of their upper case.
Qt::Key kunci(QChar c)
{
    return Qt::Key(c.toUpper().unicode());
}

Qt::KeyboardModifiers pengubah(QChar c)
{
    return c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
}

} // namespace

void ketik(QWidget* di, const QString& teks)
{
    QWindow* jendela = di->window()->windowHandle();
    for (const QChar c : teks) {
        QTest::sendKeyEvent(QTest::Press, jendela, kunci(c), QString(c), pengubah(c));
        QTest::sendKeyEvent(QTest::Release, jendela, kunci(c), QString(c), pengubah(c));
    }
}

void ketikTanpaPutaran(QWidget* di, const QString& teks)
{
    QWindow* jendela = di->window()->windowHandle();
    for (const QChar c : teks) {
        qt_handleKeyEvent(jendela, QEvent::KeyPress, kunci(c), pengubah(c), QString(c));
        qt_handleKeyEvent(jendela, QEvent::KeyRelease, kunci(c), pengubah(c), QString(c));
    }
}

} // namespace kliniva::testing
