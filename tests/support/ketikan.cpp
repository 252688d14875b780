#include "support/ketikan.h"

#include "controls/tombolkilau.h"
#include "core/mariadbdatabase.h"
#include "core/sqlcipherdatabase.h"
#include "platform/services.h"

#include <QAbstractItemView>
#include <QCoreApplication>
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

// Qt's key codes of the printable ASCII characters are those of their upper case; a line
// break is Enter.
Qt::Key kunci(QChar c)
{
    if (c == QLatin1Char('\n'))
        return Qt::Key_Return;
    return Qt::Key(c.toUpper().unicode());
}

// The text the key types: Enter's is a carriage return.
QString teksKunci(QChar c)
{
    return c == QLatin1Char('\n') ? QStringLiteral("\r") : QString(c);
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
        QTest::sendKeyEvent(QTest::Press, jendela, kunci(c), teksKunci(c), pengubah(c));
        QTest::sendKeyEvent(QTest::Release, jendela, kunci(c), teksKunci(c), pengubah(c));
    }
}

void ketikTanpaPutaran(QWidget* di, const QString& teks)
{
    QWindow* jendela = di->window()->windowHandle();
    for (const QChar c : teks) {
        qt_handleKeyEvent(jendela, QEvent::KeyPress, kunci(c), pengubah(c), teksKunci(c));
        qt_handleKeyEvent(jendela, QEvent::KeyRelease, kunci(c), pengubah(c), teksKunci(c));
    }
}

void tekanTanpaPutaran(QWidget* di, Qt::Key key, Qt::KeyboardModifiers mods)
{
    tahanKunci(di, key, mods);
    lepasKunci(di, key, mods);
}

void tahanKunci(QWidget* di, Qt::Key key, Qt::KeyboardModifiers mods, bool ulang)
{
    qt_handleKeyEvent(di->window()->windowHandle(), QEvent::KeyPress, key, mods, QString(), ulang);
}

void lepasKunci(QWidget* di, Qt::Key key, Qt::KeyboardModifiers mods, bool ulang)
{
    qt_handleKeyEvent(di->window()->windowHandle(), QEvent::KeyRelease, key, mods, QString(), ulang);
}

namespace {

// The left mouse button pressed or let up on `di`, as tahanMouse and lepasMouse hand it over.
// Each press is timed apart from the one before, as QTest times them, so that two never
// make a double click.
void tombolMouse(QWidget* di, QPoint tempat, QEvent::Type jenis)
{
    QWidget* jendela = di->window();
    const QPoint diJendela = di->mapTo(jendela, tempat.isNull() ? di->rect().center() : tempat);
    QTest::lastMouseTimestamp += 1;
    QTestPrivate::qtestMouseButtons.setFlag(Qt::LeftButton, jenis == QEvent::MouseButtonPress);
    qt_handleMouseEvent(jendela->windowHandle(), diJendela, jendela->mapToGlobal(diJendela),
                        QTestPrivate::qtestMouseButtons, Qt::LeftButton, jenis, Qt::NoModifier,
                        QTest::lastMouseTimestamp);
    if (jenis == QEvent::MouseButtonRelease)
        QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
}

} // namespace

void tahanMouse(QWidget* di, QPoint tempat)
{
    tombolMouse(di, tempat, QEvent::MouseButtonPress);
}

void lepasMouse(QWidget* di, QPoint tempat)
{
    tombolMouse(di, tempat, QEvent::MouseButtonRelease);
}

void klikTanpaPutaran(QWidget* di, QPoint tempat)
{
    tahanMouse(di, tempat);
    lepasMouse(di, tempat);
}

void tekanLagi(QWidget* tombol, int huruf)
{
    if (qobject_cast<controls::TombolKilau*>(tombol)) {
        tekanTanpaPutaran(tombol, Qt::Key_Return);
        tekanTanpaPutaran(tombol, Qt::Key_Space);
        if (huruf)
            tekanTanpaPutaran(tombol, Qt::Key(huruf), Qt::AltModifier);
        QTest::mouseClick(tombol, Qt::LeftButton);
    } else if (qobject_cast<QAbstractItemView*>(tombol)) {
        tekanTanpaPutaran(tombol, Qt::Key_Delete);
    } else {
        QTest::mouseClick(tombol, Qt::LeftButton);
    }
}

void putaranSesudahTunggu()
{
    QCoreApplication::sendPostedEvents();
    platform::beginAction();
}

namespace {

// The waits for another desk's lock that ran out so far, on either back-end.
quint64 tungguHabis()
{
    return core::SqlCipherDatabase::waitsRunOut() + core::MariaDbDatabase::waitsRunOut();
}

} // namespace

void ketikSelamaTunggu(QWidget* di, const QString& teks)
{
    for (int i = 0; i < teks.size(); ++i) {
        if (i > 0)
            platform::beginAction();
        const quint64 tunggu = tungguHabis();
        ketikTanpaPutaran(di, teks.mid(i, 1));
        if (tungguHabis() > tunggu)
            QCoreApplication::sendPostedEvents();
    }
}

} // namespace kliniva::testing
