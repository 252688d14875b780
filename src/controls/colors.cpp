#include "controls/colors.h"

#include <cmath>

namespace kliniva::controls {

namespace {

// The desktop's system colours, indices 0 to 30.
constexpr ColorNumber kSystemColors[31] = {
    rgbNumber(200, 200, 200), // 0 scroll bar
    rgbNumber(0, 0, 0),       // 1 desktop
    rgbNumber(153, 180, 209), // 2 active caption
    rgbNumber(191, 205, 219), // 3 inactive caption
    rgbNumber(240, 240, 240), // 4 menu
    rgbNumber(255, 255, 255), // 5 window
    rgbNumber(100, 100, 100), // 6 window frame
    rgbNumber(0, 0, 0),       // 7 menu text
    rgbNumber(0, 0, 0),       // 8 window text
    rgbNumber(0, 0, 0),       // 9 caption text
    rgbNumber(180, 180, 180), // 10 active border
    rgbNumber(244, 247, 252), // 11 inactive border
    rgbNumber(171, 171, 171), // 12 application workspace
    rgbNumber(51, 153, 255),  // 13 highlight
    rgbNumber(255, 255, 255), // 14 highlight text
    rgbNumber(240, 240, 240), // 15 button face
    rgbNumber(160, 160, 160), // 16 button shadow
    rgbNumber(109, 109, 109), // 17 grey text
    rgbNumber(0, 0, 0),       // 18 button text
    rgbNumber(67, 78, 84),    // 19 inactive caption text
    rgbNumber(255, 255, 255), // 20 button highlight
    rgbNumber(105, 105, 105), // 21 3-D dark shadow
    rgbNumber(227, 227, 227), // 22 3-D light
    rgbNumber(0, 0, 0),       // 23 tooltip text
    rgbNumber(255, 255, 225), // 24 tooltip back
    rgbNumber(0, 0, 0),       // 25 unused
    rgbNumber(0, 102, 204),   // 26 hot-tracked item
    rgbNumber(185, 209, 234), // 27 active caption gradient
    rgbNumber(215, 228, 242), // 28 inactive caption gradient
    rgbNumber(51, 153, 255),  // 29 menu highlight
    rgbNumber(240, 240, 240), // 30 menu bar
};

} // namespace

ColorNumber resolveColor(ColorNumber c)
{
    if (isSystemColor(c)) {
        const unsigned index = c & 0xFFu;
        return index < 31 ? kSystemColors[index] : 0u;
    }
    return c & 0x00FFFFFFu;
}

QColor toQColor(ColorNumber c)
{
    const ColorNumber v = resolveColor(c);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

ColorNumber fromQColor(const QColor& c)
{
    return rgbNumber(c.red(), c.green(), c.blue());
}

int roundHalfEven(double v)
{
    return int(std::nearbyint(v)); // the default rounding mode rounds halves to even
}

int twipsToPixels(double twips)
{
    return roundHalfEven(twips / 15.0);
}

} // namespace kliniva::controls
