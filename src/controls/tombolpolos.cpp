#include "controls/tombolpolos.h"

#include "controls/tombolkilau.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace kliniva::controls {

namespace {

bool tombolEnter(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

} // namespace

TombolPolos::TombolPolos(const QString& teks, QWidget* induk)
    : QPushButton(teks, induk)
{
    // Enter is the button's own key, never the window's default button.
    setAutoDefault(false);
}

void TombolPolos::aturCincin(bool tampak)
{
    if (cincin_ == tampak)
        return;
    cincin_ = tampak;
    update();
}

void TombolPolos::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton o;
    initStyleOption(&o);
    // The ring below shows the focus; the style's own frame would show it also after a click.
    o.state &= ~QStyle::State_HasFocus;
    p.drawControl(QStyle::CE_PushButton, o);
    if (!cincin_)
        return;
    p.setPen(QPen(palette().color(QPalette::ButtonText), 0));
    const QList<QPoint> titik = titikCincinFokus(size(), -1);
    p.drawPoints(titik.constData(), int(titik.size()));
}

void TombolPolos::keyPressEvent(QKeyEvent* e)
{
    if (!tombolEnter(e)) {
        QPushButton::keyPressEvent(e);
        return;
    }
    e->accept();
    // Only a release that follows a press on this button clicks it: the release of an Enter
    // that closed a message box lands here once the focus has come back, and is no click.
    if (!e->isAutoRepeat()) {
        enterDitekan_ = true;
        setDown(true);
    }
}

void TombolPolos::keyReleaseEvent(QKeyEvent* e)
{
    if (!tombolEnter(e)) {
        QPushButton::keyReleaseEvent(e);
        return;
    }
    e->accept();
    if (e->isAutoRepeat() || !enterDitekan_)
        return;
    enterDitekan_ = false;
    setDown(false);
    click();
}

void TombolPolos::mousePressEvent(QMouseEvent* e)
{
    // The mouse has the button now: the keyboard's ring goes.
    aturCincin(false);
    QPushButton::mousePressEvent(e);
}

void TombolPolos::focusInEvent(QFocusEvent* e)
{
    QPushButton::focusInEvent(e);
    aturCincin(fokusDariPapanKetik(e->reason()));
}

void TombolPolos::focusOutEvent(QFocusEvent* e)
{
    if (enterDitekan_) {
        enterDitekan_ = false;
        setDown(false);
    }
    QPushButton::focusOutEvent(e);
    aturCincin(false);
}

} // namespace kliniva::controls
