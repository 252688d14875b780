/*
 * Turns a label into a blue link with a pointing hand: a left press sets pressed_, and clicked is
 * emitted only when a left release inside the label follows it.
 */
#include "controls/labeltautan.h"

#include <QMouseEvent>

namespace kliniva::controls {

LabelTautan::LabelTautan(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(p);
    setAutoFillBackground(false);
    setCursor(Qt::PointingHandCursor);
    adjustSize();
}

void LabelTautan::mousePressEvent(QMouseEvent* e)
{
    pressed_ = e->button() == Qt::LeftButton;
    QLabel::mousePressEvent(e);
}

void LabelTautan::mouseReleaseEvent(QMouseEvent* e)
{
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    // Cleared on every release, so a later release without its own press never clicks.
    pressed_ = false;
    QLabel::mouseReleaseEvent(e);
    if (click)
        emit clicked();
}

} // namespace kliniva::controls
