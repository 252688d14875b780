#pragma once
// Small building helpers shared by the visit form and its dialogs.

#include "controls/colors.h"
#include "controls/tata.h"
#include "controls/tombolkilau.h"

#include <QFont>
#include <QLabel>

namespace kliniva::visits::bantu {

using controls::huruf;
using controls::px;

// A push button in the blue look of the visit windows.
inline controls::TombolKilau* tombol(QWidget* parent, const QString& nama, const QString& teks, int left, int top,
                                     int width, int height, int gaya = 0)
{
    auto* b = new controls::TombolKilau(teks, parent);
    b->setObjectName(nama);
    b->setButtonStyle(gaya);
    b->setColorButtonUp(controls::rgbNumber(80, 153, 233));
    b->setColorButtonDown(controls::rgbNumber(80, 153, 233));
    b->setColorButtonHover(controls::rgbNumber(144, 192, 255));
    b->setColorBright(controls::rgbNumber(176, 237, 255));
    b->setBorderBrightness(0);
    b->setFont(huruf("Tahoma", 9));
    b->setGeometry(px(left), px(top), px(width), px(height));
    return b;
}

// A transparent label sized to its text.
inline QLabel* label(QWidget* parent, const QString& nama, const QString& teks, int left, int top,
                     const QColor& warna, const QFont& f)
{
    auto* l = new QLabel(teks, parent);
    l->setObjectName(nama);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(warna.name()));
    l->move(px(left), px(top));
    l->adjustSize();
    return l;
}

} // namespace kliniva::visits::bantu
