#pragma once
// Colour numbers and the small arithmetic shared by the owner-drawn controls.
//
// A colour is stored as one number red + 256 * green + 65536 * blue; a number with the
// top bit set names a system colour by its index in the low byte.

#include <QColor>
#include <QtGlobal>

namespace kliniva::controls {

using ColorNumber = quint32;

constexpr ColorNumber kSystemColorBit = 0x80000000u;

constexpr ColorNumber rgbNumber(int r, int g, int b)
{
    return ColorNumber(r & 0xFF) | (ColorNumber(g & 0xFF) << 8) | (ColorNumber(b & 0xFF) << 16);
}

constexpr bool isSystemColor(ColorNumber c)
{
    return (c & kSystemColorBit) != 0;
}

// System colour indices used by the controls.
enum SystemColor : int {
    SysButtonFace = 15,
    SysButtonShadow = 16,
    SysButtonHighlight = 20,
    SysWindow = 5,
    SysWindowText = 8,
};

constexpr ColorNumber systemColorNumber(int index)
{
    return kSystemColorBit | ColorNumber(index & 0xFF);
}

// The RGB value of a colour number; system colours resolve to the fixed desktop palette
// of the program (the same on every machine, so drawings are reproducible).
QColor toQColor(ColorNumber c);
// Resolves system colours to their RGB number; plain numbers pass unchanged (top byte cleared).
ColorNumber resolveColor(ColorNumber c);
ColorNumber fromQColor(const QColor& c);

// Rounding to the nearest integer, halves to the even neighbour.
int roundHalfEven(double v);

// Screen pixels of a length in twips (15 twips to a pixel), rounded half to even.
int twipsToPixels(double twips);
constexpr int pixelsToTwips(int px) { return px * 15; }

} // namespace kliniva::controls
