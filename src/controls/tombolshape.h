#pragma once
// Colour and shape arithmetic of the push button: colour blending, clamping, the rounded
// shape's point test and the row-by-row region built from it.

#include "controls/colors.h"

#include <QRegion>
#include <QtGlobal>

namespace kliniva::controls {

// Below the minimum gives the minimum; otherwise above the maximum gives the maximum.
int ClampValue(int value, int minimum, int maximum);

// Splits a colour number (system colours resolved; unknown ones count as black).
void GetRGB(int& r, int& g, int& b, ColorNumber color);

// Each channel c1 + ((c2 - c1) * percentage) / 100, truncated toward zero; the percentage is
// clamped to 0..100 and the clamped value is written back.
ColorNumber BlendColors(ColorNumber color1, ColorNumber color2, int& percentage);
inline ColorNumber BlendColors(ColorNumber color1, ColorNumber color2, int&& percentage)
{
    int p = percentage;
    return BlendColors(color1, color2, p);
}

// Signed 16-bit halves of a 32-bit value.
qint16 HighWord(qint32 v);
qint16 LowWord(qint32 v);

bool PointInCorner(int p, int q, int r);
bool PointInRoundShape(int x, int y, int l, int t, int w, int h, int r);

// The pixels (x, y), 0 <= x < l + w, 0 <= y < t + h, inside the rounded shape, built row by
// row; r below 1 counts as 1. `usedRadius` receives the radius used.
QRegion BuildRoundRegion(int l, int t, int w, int h, int r, int* usedRadius = nullptr);

// The corner radius of the window shape of a style, or -1 for the rectangular styles.
int ShapeRadius(int style, int w, int h);

} // namespace kliniva::controls
