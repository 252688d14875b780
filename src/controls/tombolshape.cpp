/*
 * Integer colour mixing and the pixel geometry of a box with circular corners, shared by the
 * button's painters, focus ring and window shape. Colours are split into channels and mixed by a
 * percentage clamped to 0..100. The shape test decides per pixel whether it falls in the plain box
 * or in a corner circle, and the region builder runs that test over every row, keeping one run per
 * row, at the radius a style asks for.
 */
#include "controls/tombolshape.h"

#include <QRect>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace kliniva::controls {

int ClampValue(int value, int minimum, int maximum)
{
    if (value < minimum)
        return minimum;
    if (value > maximum)
        return maximum;
    return value;
}

void GetRGB(int& r, int& g, int& b, ColorNumber color)
{
    const ColorNumber v = resolveColor(color);
    r = int(v & 0xFF);
    g = int((v >> 8) & 0xFF);
    b = int((v >> 16) & 0xFF);
}

ColorNumber BlendColors(ColorNumber color1, ColorNumber color2, int& percentage)
{
    percentage = ClampValue(percentage, 0, 100);
    int r1, g1, b1, r2, g2, b2;
    GetRGB(r1, g1, b1, color1);
    GetRGB(r2, g2, b2, color2);
    const int p = percentage;
    // Example: red 200 toward 100 at 30% gives 200 + (-100 * 30) / 100 = 170.
    return rgbNumber(r1 + ((r2 - r1) * p) / 100, g1 + ((g2 - g1) * p) / 100, b1 + ((b2 - b1) * p) / 100);
}

qint16 HighWord(qint32 v)
{
    return qint16(qint64(qint32(quint32(v) & 0xFFFF0000u)) / 65536);
}

qint16 LowWord(qint32 v)
{
    return qint16(quint16(quint32(v) & 0xFFFFu));
}

bool PointInCorner(int p, int q, int r)
{
    // Inside when |q - r| is below the rounded half-chord at p. Example r = 4, p = -4: s = 0, so a
    // corner's outermost column is never inside.
    const qint64 s = qint64(r) * r - qint64(p) * p;
    if (s < 0)
        return false;
    return std::llabs(qint64(q) - r) < roundHalfEven(std::sqrt(double(s)));
}

bool PointInRoundShape(int x, int y, int l, int t, int w, int h, int r)
{
    const int dx = x - l;
    const int dy = y - t;
    if (r < dx && dx < w - r && r < dy && dy < h - r)
        return true;
    if (dx < r && dy <= r)
        return PointInCorner(dx - r, dy, r);
    if (dx > w - r && dy <= r)
        return PointInCorner(dx - w + r, dy, r);
    if (dy >= h - r && dx < r)
        return PointInCorner(dx - r, dy - h + 2 * r, r);
    if (dx > w - r && dy >= h - r)
        return PointInCorner(dx - w + r, dy - h + 2 * r, r);
    // Outside the corners a pixel must lie strictly between l and l + w and between t and t + h,
    // so the box's first column and first row are left out.
    return 0 < dx && dx < w && 0 < dy && dy < h;
}

QRegion BuildRoundRegion(int l, int t, int w, int h, int r, int* usedRadius)
{
    if (r < 1)
        r = 1;
    if (usedRadius)
        *usedRadius = r;
    const int right = l + w; // exclusive
    const int bottom = t + h;
    if (right <= 0 || bottom <= 0)
        return {};
    // Each row of the shape is one run: find its first inside pixel from the left and its
    // last from the right; pixels in between belong to the row (where the corner circles
    // overlap, a gap between them is filled).
    std::vector<QRect> rects;
    rects.reserve(size_t(bottom));
    // The first inside pixel is looked for only up to the middle column; a row with none there
    // gets no run.
    const int half = right / 2;
    for (int y = 0; y < bottom; ++y) {
        int first = -1;
        for (int x = 0; x <= half && x < right; ++x) {
            if (PointInRoundShape(x, y, l, t, w, h, r)) {
                first = x;
                break;
            }
        }
        if (first < 0)
            continue;
        int last = first;
        for (int x = right - 1; x > first; --x) {
            if (PointInRoundShape(x, y, l, t, w, h, r)) {
                last = x;
                break;
            }
        }
        rects.emplace_back(first, y, last - first + 1, 1);
    }
    QRegion region;
    region.setRects(rects.data(), int(rects.size()));
    return region;
}

int ShapeRadius(int style, int w, int h)
{
    switch (style) {
    case 2:
    case 4:
    case 5:
        // Example h = 30, w = 100: h / 2 + 1 = 16, within 1..50.
        return ClampValue(h / 2 + 1, 1, w / 2);
    case 3:
        return 12;
    case 6:
        return ClampValue(h / 3, 1, w / 3);
    case 7:
        return ClampValue(h / 4 + 1, 1, w / 4);
    default:
        return -1;
    }
}

} // namespace kliniva::controls
