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

// A font by face, point size and weight.
inline QFont huruf(const QString& nama, double ukuran, bool tebal = false)
{
    QFont f{nama};
    f.setPointSizeF(ukuran);
    f.setBold(tebal);
    return f;
}

} // namespace kliniva::controls
