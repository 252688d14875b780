#pragma once
// Small helpers for laying out the program's windows from their design values.

#include "controls/colors.h"

#include <QFont>
#include <QString>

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

} // namespace kliniva::controls
