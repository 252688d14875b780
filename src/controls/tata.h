#pragma once
// Small helpers for laying out the program's windows from their design values.

#include "controls/colors.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QWidget>

namespace kliniva::controls {

// Screen pixels of a length in twips.
inline int px(double twips)
{
    return twipsToPixels(twips);
}

// A font by face, point size, weight and slant.
inline QFont huruf(const QString& nama, double ukuran, bool tebal = false, bool miring = false)
{
    QFont f{nama};
    f.setPointSizeF(ukuran);
    f.setBold(tebal);
    f.setItalic(miring);
    return f;
}

// Fills the widget's background with `warna` (nothing for no widget or no colour).
inline void aturWarnaLatar(QWidget* w, const QColor& warna)
{
    if (!w || !warna.isValid())
        return;
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, warna);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

} // namespace kliniva::controls
