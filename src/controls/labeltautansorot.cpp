/*
 * Builds links that turn red under the mouse: each move over a link emits dilewati, and
 * KelompokTautan, connected to every link it is given, paints all its links blue and then that one
 * red, which merah_ records. A left release inside a link emits diklik.
 */
#include "controls/labeltautansorot.h"

#include <QMouseEvent>

namespace kliniva::controls {

LabelTautanSorot::LabelTautanSorot(const QString& teks, QWidget* parent)
    : QLabel(teks, parent)
{
    setFont(QFont(QStringLiteral("MS Sans Serif"), 10));
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    // A move or press over the link stays with it and does not reach the window behind.
    setAttribute(Qt::WA_NoMousePropagation);
    biru();
    adjustSize();
}

void LabelTautanSorot::biru()
{
    merah_ = false;
    setStyleSheet(QStringLiteral("color: rgb(0, 0, 255); background: transparent;"));
}

void LabelTautanSorot::merah()
{
    merah_ = true;
    setStyleSheet(QStringLiteral("color: rgb(255, 0, 0); background: transparent;"));
}

void LabelTautanSorot::mouseMoveEvent(QMouseEvent* e)
{
    emit dilewati();
    QLabel::mouseMoveEvent(e);
}

void LabelTautanSorot::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit diklik();
    QLabel::mouseReleaseEvent(e);
}

void KelompokTautan::tambah(LabelTautanSorot* l)
{
    tautan_.push_back(l);
    QObject::connect(l, &LabelTautanSorot::dilewati, l, [this, l] {
        BiruSemuaTombol();
        l->merah();
    });
}

void KelompokTautan::BiruSemuaTombol()
{
    for (LabelTautanSorot* l : tautan_)
        l->biru();
}

} // namespace kliniva::controls
