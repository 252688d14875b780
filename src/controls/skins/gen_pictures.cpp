// Draws the ribbon's skin pictures and the main window's ribbon icons and writes them as
// PNG files beside this source, for the resource files src/controls/pitaskins.qrc and
// src/controls/ribbonicons.qrc. Every picture is computed from fixed numbers, so a run
// gives the same files again.
//
// Build and run from the repository root:
//   g++ -std=c++20 -fPIC -o /tmp/gen_pictures src/controls/skins/gen_pictures.cpp \
//       $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen /tmp/gen_pictures src/controls
//
// It is not part of the build: the pictures are committed.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>
#include <cmath>
#include <cstdio>

namespace {

// Output root that every saved path is joined to; main sets it before any picture is drawn, so the
// save calls only work after that.
QString outDir;

// Colour with double channels so that ramps and blends keep their fractions until toRgb rounds
// them; a channel may leave 0..255 while being computed, for example after the background bump is
// added.
struct Rgb {
    double r, g, b;
};

Rgb mix(Rgb a, Rgb b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

QRgb toRgb(Rgb c, int alpha = 255)
{
    // Rounds to the nearest integer and then clamps, so 255.6 becomes 255 (not 256) and -3 becomes
    // 0.
    auto ch = [](double v) { return std::clamp(int(std::lround(v)), 0, 255); };
    return qRgba(ch(c.r), ch(c.g), ch(c.b), alpha);
}

// Colour at t in 0..1 along a piecewise linear ramp of stops.
Rgb ramp(const std::vector<std::pair<double, Rgb>>& stops, double t)
{
    // Expects at least one stop in ascending order. A t before the first stop or after the last
    // takes that end stop's colour.
    if (t <= stops.front().first)
        return stops.front().second;
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].first) {
            const double span = stops[i].first - stops[i - 1].first;
            // Blends between the first stop that t does not pass and the one before it. With stops
            // 0.5 (242,247,252) and 1.0 (225,234,246), t 0.75 is halfway and gives
            // (233.5,240.5,249), which toRgb writes as (234,241,249). Two stops at the same
            // position give the later colour instead of dividing by zero.
            return mix(stops[i - 1].second, stops[i].second, span > 0 ? (t - stops[i - 1].first) / span : 1);
        }
    }
    return stops.back().second;
}

void save(const QImage& img, const QString& rel)
{
    const QString path = outDir + QLatin1Char('/') + rel;
    // Creates the folder of the file first, so a fresh output root works; QImage::save does not
    // create folders itself.
    QDir().mkpath(QFileInfo(path).path());
    // A failed write is only reported; the run goes on and main still returns 0.
    if (!img.save(path, "PNG"))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

QImage blank(int w, int h)
{
    // A transparent ARGB32 canvas, so any pixel a routine leaves unset stays see-through in the
    // PNG.
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

// ---------------------------------------------------------------------------------------
// Skin set "BLUE"

// Tab pieces: a face with a vertical ramp, an outline along the top and the outer side,
// rounded at the top outer corner; a cap of `w` columns, `side` -1 left, +1 right, 0 middle.
QImage tabPiece(int w, int side, const std::vector<std::pair<double, Rgb>>& face, Rgb outline, Rgb bottomLine,
                bool withBottomLine)
{
    const int h = 24;
    QImage img = blank(w, h);
    for (int y = 0; y < h; ++y) {
        // t runs from 0 on row 0 to 1 on row 23.
        const Rgb c = ramp(face, double(y) / (h - 1));
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, toRgb(c));
    }
    // The top row becomes outline after the face is filled, so it overwrites the face there.
    for (int x = 0; x < w; ++x)
        img.setPixel(x, 0, toRgb(outline));
    // The bottom row is painted only when asked. The callers without it pass a zero Rgb, which is
    // then never used.
    if (withBottomLine) {
        for (int x = 0; x < w; ++x)
            img.setPixel(x, h - 1, toRgb(bottomLine));
    }
    if (side != 0) {
        // For a right cap of 10 columns, edge is column 9 and in1 and in2 are columns 8 and 7; a
        // left cap mirrors this to columns 0, 1 and 2.
        const int edge = side < 0 ? 0 : w - 1;
        const int in1 = side < 0 ? 1 : w - 2;
        const int in2 = side < 0 ? 2 : w - 3;
        for (int y = 0; y < h; ++y)
            img.setPixel(edge, y, toRgb(outline));
        // Rounded outer top corner: clear outside it, set the arc.
        img.setPixel(edge, 0, qRgba(0, 0, 0, 0));
        // The corner is cut after the side column and the top row are drawn, because both had just
        // painted these pixels in outline.
        img.setPixel(edge, 1, qRgba(0, 0, 0, 0));
        img.setPixel(in1, 0, qRgba(0, 0, 0, 0));
        // These three pixels form a one-pixel diagonal from (edge,2) to (in2,0), the visible
        // rounded corner.
        img.setPixel(edge, 2, toRgb(outline));
        img.setPixel(in1, 1, toRgb(outline));
        img.setPixel(in2, 0, toRgb(outline));
    }
    return img;
}

void blueSet()
{
    // Tab pieces are saved as left cap, middle and right cap for each state. The middle piece is
    // 18 columns wide when selected and 37 under the mouse, while the caps are always 10.
    const Rgb outline{160, 190, 226};
    // Selected tab: near white in the middle, (225, 234, 246) at the bottom.
    const std::vector<std::pair<double, Rgb>> selected{{0.0, {255, 255, 255}}, {0.5, {242, 247, 252}},
                                                       {1.0, {225, 234, 246}}};
    save(tabPiece(10, -1, selected, outline, {}, false), "skins/BLUE/127.png");
    save(tabPiece(18, 0, selected, outline, {}, false), "skins/BLUE/128.png");
    save(tabPiece(10, +1, selected, outline, {}, false), "skins/BLUE/129.png");
    // Tab under the mouse: light blue with a warm pale middle and a blue bottom line.
    const std::vector<std::pair<double, Rgb>> hover{{0.0, {214, 228, 245}}, {0.5, {228, 230, 224}},
                                                    {1.0, {206, 222, 242}}};
    const Rgb hoverOutline{176, 202, 234};
    const Rgb bottom{141, 178, 227};
    save(tabPiece(10, -1, hover, hoverOutline, bottom, true), "skins/BLUE/130.png");
    save(tabPiece(37, 0, hover, hoverOutline, bottom, true), "skins/BLUE/131.png");
    save(tabPiece(10, +1, hover, hoverOutline, bottom, true), "skins/BLUE/132.png");

    // Hover frame of a ribbon button: glossy yellow with a golden edge.
    const Rgb gold{219, 188, 104};
    // Stops 0.45 and 0.46 sit a hundredth apart, giving a sharp step from pale to deep yellow
    // halfway down, the glossy look.
    const std::vector<std::pair<double, Rgb>> gloss{{0.0, {254, 253, 232}}, {0.45, {255, 236, 170}},
                                                    {0.46, {255, 216, 110}}, {0.6, {255, 210, 93}},
                                                    {0.88, {255, 228, 150}}, {1.0, {248, 247, 242}}};
    QImage center = blank(49, 66);
    for (int y = 0; y < 66; ++y) {
        // Rows 0 and 65 are the gold edge. Rows 1..64 map to t 0..1 through (y-1)/63, so row 1
        // takes the first stop and row 64 the last.
        const Rgb c = (y == 0 || y == 65) ? gold : ramp(gloss, double(y - 1) / 63);
        for (int x = 0; x < 49; ++x)
            center.setPixel(x, y, toRgb(c));
    }
    save(center, "skins/BLUE/139.png");
    for (int side : {-1, +1}) {
        QImage edge = blank(3, 66);
        // Column roles for a 3-pixel edge piece: outer is the border, mid the corner step and
        // inner the face that meets the centre piece; left and right pieces swap outer and inner.
        const int outer = side < 0 ? 0 : 2;
        const int mid = 1;
        const int inner = side < 0 ? 2 : 0;
        for (int y = 0; y < 66; ++y) {
            const Rgb face = (y == 0 || y == 65) ? gold : ramp(gloss, double(y - 1) / 63);
            // The outer column stays transparent on rows 0, 1, 64 and 65, and the mid column on
            // rows 0 and 65. Together with the gold at mid rows 1 and 64, this rounds each corner
            // by one step.
            if (y >= 2 && y <= 63)
                edge.setPixel(outer, y, toRgb(gold));
            if (y >= 1 && y <= 64)
                edge.setPixel(mid, y, toRgb(y == 1 || y == 64 ? gold : face));
            // The inner column repeats the centre piece's column exactly, gold rows included, so
            // the edge joins the centre without a seam.
            edge.setPixel(inner, y, toRgb(face));
        }
        save(edge, side < 0 ? "skins/BLUE/138.png" : "skins/BLUE/140.png");
    }

    // The bar behind the ribbon.
    QImage bar(31, 88, QImage::Format_RGB32);
    // The bar is RGB32 with no alpha, so it is fully opaque. Its ramp darkens towards the middle
    // and ends lighter than it starts.
    const std::vector<std::pair<double, Rgb>> barRamp{{0.0, {219, 230, 244}}, {0.5, {205, 220, 238}},
                                                      {1.0, {231, 242, 255}}};
    for (int y = 0; y < 88; ++y) {
        const Rgb c = ramp(barRamp, double(y) / 87);
        for (int x = 0; x < 31; ++x)
            bar.setPixel(x, y, toRgb(c));
    }
    save(bar, "skins/BLUE/144.png");

    // The module windows' background: four corners and a centre.
    const int w = 1784, h = 815;
    QImage back(w, h, QImage::Format_RGB32);
    const Rgb tl{250, 251, 254}, tr{165, 192, 225}, bl{237, 243, 249}, br{199, 216, 237}, centre{173, 197, 228};
    // Average of the four corners, which is also the bilinear blend at the picture's centre; bump
    // is what must be added there to reach the centre colour.
    const Rgb mid = mix(mix(tl, tr, 0.5), mix(bl, br, 0.5), 0.5);
    const Rgb bump{centre.r - mid.r, centre.g - mid.g, centre.b - mid.b};
    for (int y = 0; y < h; ++y) {
        const double v = double(y) / (h - 1);
        const Rgb left = mix(tl, bl, v);
        const Rgb right = mix(tr, br, v);
        // Each row is written straight through its scan line, one 32-bit QRgb per pixel in RGB32,
        // instead of a setPixel call for every pixel.
        QRgb* line = reinterpret_cast<QRgb*>(back.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / (w - 1);
            // k is 0 along every border and 1 at u = v = 0.5. Corners therefore keep their
            // colours, and the middle pixel gets mid + bump, the centre colour (173,197,228).
            const double k = std::sin(M_PI * u) * std::sin(M_PI * v);
            const Rgb base = mix(left, right, u);
            line[x] = toRgb({base.r + bump.r * k, base.g + bump.g * k, base.b + bump.b * k});
        }
    }
    save(back, "skins/BLUE/146.png");
}

void otherSets()
{
    // "BLACK": a sweeping lighter band over the theme's back colour.
    const int w = 499, h = 157;
    QImage black(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / (w - 1);
            // The band's centre line falls from y 117.75 at the left edge (0.75 × 157) to 39.25 −
            // 18 = 21.25 at the right, and the sine adds the sweep.
            const double centreLine = h * (0.75 - 0.5 * u) + 18 * std::sin(u * M_PI * 1.5);
            const double dist = std::abs(y - centreLine) / 28.0;
            // Gaussian fall-off over 28 rows: grey 108 with blue 111.8 on the line, and back to
            // the base grey 70 far from it.
            const double glow = std::exp(-dist * dist) * 38;
            const double v = 70 + glow;
            black.setPixel(x, y, toRgb({v, v, v + glow * 0.1}));
        }
    }
    save(black, "skins/BLACK/141.png");
    // The SILVER background is a single pixel, one flat colour.
    QImage silver(1, 1, QImage::Format_RGB32);
    silver.setPixel(0, 0, qRgb(182, 188, 206));
    save(silver, "skins/SILVER/141.png");
}

// ---------------------------------------------------------------------------------------
// Ribbon icons, 32 x 32

QPainterPath roundedBox(QRectF r, double radius)
{
    QPainterPath p;
    p.addRoundedRect(r, radius, radius);
    return p;
}

void drawPerson(QPainter& p, QColor c)
{
    // The outline is a darker shade of the fill colour: darker(140) divides the brightness by 1.4.
    p.setPen(QPen(c.darker(140), 1.2));
    p.setBrush(c);
    p.drawEllipse(QRectF(10.5, 3.5, 11, 11));
    QPainterPath body;
    // The body is two curves from the bottom left, up to the shoulders' peak at (16,16.5) and down
    // to the bottom right. Closing the path draws its flat base.
    body.moveTo(4.5, 29.5);
    body.cubicTo(4.5, 19, 9, 16.5, 16, 16.5);
    body.cubicTo(23, 16.5, 27.5, 19, 27.5, 29.5);
    body.closeSubpath();
    p.drawPath(body);
}

void drawPaper(QPainter& p, QRectF r)
{
    p.setPen(QPen(QColor(110, 120, 140), 1));
    p.setBrush(QColor(252, 252, 250));
    p.drawPath(roundedBox(r, 1.5));
}

void drawLines(QPainter& p, double x0, double x1, double y0, int n, double step)
{
    p.setPen(QPen(QColor(150, 160, 180), 1.4));
    // Draws n horizontal lines, step apart from y0 down; n 1 with step 0 gives a single rule.
    for (int i = 0; i < n; ++i)
        p.drawLine(QPointF(x0, y0 + i * step), QPointF(x1, y0 + i * step));
}

void drawCross(QPainter& p, QPointF c, double s, QColor col)
{
    p.setPen(Qt::NoPen);
    p.setBrush(col);
    // Each bar is s long and s/3 thick, centred on c. For s 10 at (16,20) the upright bar spans x
    // 14.33..17.67 and y 15..25.
    p.drawRect(QRectF(c.x() - s / 6, c.y() - s / 2, s / 3, s));
    p.drawRect(QRectF(c.x() - s / 2, c.y() - s / 6, s, s / 3));
}

QImage icon(int number)
{
    QImage img = blank(32, 32);
    QPainter p(&img);
    // Antialiasing is on, so the fractional coordinates below give soft edges rather than rounding
    // to whole pixels.
    p.setRenderHint(QPainter::Antialiasing);
    const QColor blue(46, 98, 176), green(52, 150, 86), red(200, 50, 50), gold(226, 170, 40);
    switch (number) {
    case 31: // patients
        drawPerson(p, QColor(86, 140, 214));
        break;
    case 32: { // physical examination: a heart with a pulse line
        QPainterPath heart;
        heart.moveTo(16, 28);
        heart.cubicTo(2, 18, 2, 6, 9.5, 5);
        heart.cubicTo(13, 4.5, 15, 7, 16, 9);
        heart.cubicTo(17, 7, 19, 4.5, 22.5, 5);
        heart.cubicTo(30, 6, 30, 18, 16, 28);
        p.setPen(QPen(red.darker(130), 1.2));
        p.setBrush(QColor(230, 90, 90));
        p.drawPath(heart);
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(5, 15), QPointF(11, 15), QPointF(13, 10), QPointF(16, 20),
                                  QPointF(19, 13), QPointF(21, 15), QPointF(27, 15)}));
        break;
    }
    case 33: // diagnosis: a sheet under a magnifier
        drawPaper(p, QRectF(4.5, 2.5, 18, 24));
        drawLines(p, 8, 19, 8, 4, 4);
        p.setPen(QPen(QColor(70, 70, 80), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(23, 23), QPointF(29, 29));
        p.setPen(QPen(QColor(70, 70, 80), 2));
        p.setBrush(QColor(200, 225, 250, 200));
        p.drawEllipse(QRectF(13, 13, 12, 12));
        break;
    case 34: { // procedure: a syringe
        // The syringe is drawn lying along the x axis around the origin, then turned by the
        // painter's transform to lie diagonally about the icon's centre at (16,16).
        p.translate(16, 16);
        p.rotate(-45);
        p.setPen(QPen(QColor(90, 100, 120), 1));
        p.setBrush(QColor(220, 235, 250));
        p.drawRect(QRectF(-9, -4, 16, 8));
        p.setBrush(QColor(120, 170, 230));
        p.drawRect(QRectF(-9, -4, 9, 8));
        p.setBrush(QColor(90, 100, 120));
        p.drawRect(QRectF(-14, -1, 5, 2));
        p.drawRect(QRectF(-15, -5, 1.5, 10));
        p.setPen(QPen(QColor(120, 120, 130), 1));
        p.drawLine(QPointF(7, 0), QPointF(15, 0));
        break;
    }
    case 35: // additional services: a box with a plus
        p.setPen(QPen(QColor(150, 110, 50), 1));
        p.setBrush(QColor(230, 190, 120));
        p.drawPath(roundedBox(QRectF(3.5, 9.5, 25, 19), 2));
        p.setBrush(QColor(245, 215, 160));
        p.drawPath(roundedBox(QRectF(2.5, 5.5, 27, 6), 1.5));
        drawCross(p, QPointF(16, 20), 10, green);
        break;
    case 19: { // password: a key
        p.setPen(QPen(gold.darker(150), 1.2));
        p.setBrush(gold);
        p.drawEllipse(QRectF(3, 9, 13, 13));
        p.drawRect(QRectF(14, 13.5, 15, 4));
        p.drawRect(QRectF(23, 17, 3, 5));
        p.drawRect(QRectF(27, 17, 2.5, 4));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(6.5, 12.5, 5, 5));
        break;
    }
    case 40: { // settings: a gear
        p.setPen(QPen(QColor(80, 90, 105), 1));
        p.setBrush(QColor(150, 160, 175));
        QPainterPath gear;
        const int teeth = 8;
        for (int i = 0; i < teeth * 2; ++i) {
            // Each of the 16 segments covers π/8 of the circle at one radius: even segments lie at
            // 14 (the teeth) and odd ones at 10.5 (the gaps). The lineTo between segments makes
            // the radial flanks.
            const double a0 = (i - 0.5) * M_PI / teeth;
            const double a1 = (i + 0.5) * M_PI / teeth;
            const double r = (i % 2 == 0) ? 14 : 10.5;
            const QPointF q0(16 + r * std::cos(a0), 16 + r * std::sin(a0));
            const QPointF q1(16 + r * std::cos(a1), 16 + r * std::sin(a1));
            if (i == 0)
                gear.moveTo(q0);
            else
                gear.lineTo(q0);
            gear.lineTo(q1);
        }
        gear.closeSubpath();
        QPainterPath hole;
        hole.addEllipse(QPointF(16, 16), 4.5, 4.5);
        // Subtracting the hole leaves the centre transparent instead of painting it over.
        p.drawPath(gear.subtracted(hole));
        break;
    }
    case 28: // registration: a clipboard with a list
        p.setPen(QPen(QColor(120, 80, 40), 1));
        p.setBrush(QColor(180, 130, 70));
        p.drawPath(roundedBox(QRectF(4.5, 3.5, 23, 27), 2));
        drawPaper(p, QRectF(7.5, 7.5, 17, 20));
        p.setPen(QPen(QColor(90, 90, 100), 1));
        p.setBrush(QColor(170, 175, 185));
        p.drawPath(roundedBox(QRectF(11.5, 1.5, 9, 5), 1.5));
        drawLines(p, 10, 22, 12, 4, 4);
        break;
    case 36: { // transaction: a banknote and a coin
        p.setPen(QPen(green.darker(140), 1));
        p.setBrush(QColor(140, 200, 150));
        p.drawPath(roundedBox(QRectF(2.5, 7.5, 25, 15), 2));
        p.setBrush(QColor(190, 230, 195));
        p.drawEllipse(QRectF(10.5, 10.5, 9, 9));
        p.setPen(QPen(gold.darker(150), 1));
        p.setBrush(gold);
        p.drawEllipse(QRectF(17.5, 16.5, 12, 12));
        p.setPen(QPen(gold.darker(170), 1));
        p.drawEllipse(QRectF(20.5, 19.5, 6, 6));
        break;
    }
    case 41: // medical records: a folder with a cross
        p.setPen(QPen(QColor(170, 130, 40), 1));
        p.setBrush(QColor(240, 200, 100));
        p.drawPath(roundedBox(QRectF(2.5, 5.5, 12, 6), 1.5));
        p.setBrush(QColor(250, 215, 120));
        p.drawPath(roundedBox(QRectF(2.5, 8.5, 27, 19), 2));
        drawCross(p, QPointF(16, 18), 10, red);
        break;
    case 38: // history: a clock with a turning arrow
        p.setPen(QPen(blue.darker(130), 1.5));
        p.setBrush(QColor(235, 242, 252));
        p.drawEllipse(QRectF(4.5, 4.5, 23, 23));
        p.setPen(QPen(QColor(40, 50, 70), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, 16), QPointF(16, 9));
        p.drawLine(QPointF(16, 16), QPointF(21, 19));
        p.setPen(QPen(blue, 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // drawArc takes angles in sixteenths of a degree: the arc starts at 100° and runs 120°
        // counter-clockwise.
        p.drawArc(QRectF(1.5, 1.5, 29, 29), 100 * 16, 120 * 16);
        break;
    case 37: // report: a sheet with a bar chart
        drawPaper(p, QRectF(4.5, 2.5, 23, 27));
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawRect(QRectF(8, 17, 4, 9));
        p.setBrush(green);
        p.drawRect(QRectF(14, 11, 4, 15));
        p.setBrush(gold);
        p.drawRect(QRectF(20, 14, 4, 12));
        drawLines(p, 8, 24, 7, 1, 0);
        break;
    default: {
        // The other images of the list: a coloured tile with a simple mark.
        const int hue = (number * 37) % 360;
        const QColor tile = QColor::fromHsv(hue, 120, 210);
        p.setPen(QPen(tile.darker(140), 1));
        p.setBrush(tile);
        p.drawPath(roundedBox(QRectF(3.5, 3.5, 25, 25), 5));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 220));
        // The white mark follows number mod 4: 0 a circle, 1 a square, 2 a triangle and 3 a
        // diamond, so number 1 shows a square.
        switch (number % 4) {
        case 0:
            p.drawEllipse(QRectF(10, 10, 12, 12));
            break;
        case 1:
            p.drawRect(QRectF(10, 10, 12, 12));
            break;
        case 2:
            p.drawPolygon(QPolygonF({QPointF(16, 9), QPointF(23, 22), QPointF(9, 22)}));
            break;
        default:
            p.drawPolygon(QPolygonF({QPointF(16, 8), QPointF(24, 16), QPointF(16, 24), QPointF(8, 16)}));
            break;
        }
        break;
    }
    }
    // Painting is ended before the image is returned, so no painter is still working on it when it
    // is copied out.
    p.end();
    return img;
}


// ---------------------------------------------------------------------------------------
// Pictures of the ribbon's design: what its elements hold before a theme is applied,
// and what they keep when a theme's set lacks a picture.

// A vertical piece of a frame: `w` x `h`, face ramp, outline on the outer side(s),
// rounded outer corners, a caption strip of `strip` rows at the bottom.
QImage framePiece(int w, int h, int side, const std::vector<std::pair<double, Rgb>>& face, Rgb outline,
                  Rgb stripColor, int strip)
{
    QImage img = blank(w, h);
    for (int y = 0; y < h; ++y) {
        // With h 89 and strip 18, rows 0..70 carry the face ramp (row 70 reaches t 1) and rows
        // 71..88 the flat caption strip.
        const Rgb c = y >= h - strip ? stripColor : ramp(face, double(y) / (h - strip - 1));
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, toRgb(c));
    }
    for (int x = 0; x < w; ++x) {
        img.setPixel(x, 0, toRgb(outline));
        img.setPixel(x, h - 1, toRgb(outline));
    }
    if (side != 0) {
        const int edge = side < 0 ? 0 : w - 1;
        const int in1 = side < 0 ? 1 : w - 2;
        for (int y = 0; y < h; ++y)
            img.setPixel(edge, y, toRgb(outline));
        // Both outer corners are cut to transparent, with the outline stepped in at the top and
        // bottom rows and down at rows 1 and h-2, one diagonal step each.
        for (int y : {0, h - 1}) {
            img.setPixel(edge, y, qRgba(0, 0, 0, 0));
            img.setPixel(in1, y, toRgb(outline));
        }
        img.setPixel(edge, 1, toRgb(outline));
        img.setPixel(edge, h - 2, toRgb(outline));
    }
    return img;
}

void designSet()
{
    const Rgb outline{170, 196, 230};
    const std::vector<std::pair<double, Rgb>> rest{{0.0, {236, 243, 252}}, {1.0, {218, 230, 246}}};
    const std::vector<std::pair<double, Rgb>> lit{{0.0, {246, 250, 255}}, {1.0, {226, 237, 251}}};
    const Rgb strip{198, 217, 241}, stripLit{208, 226, 248};
    // Frame pieces at rest (121..123) and lit (124..126) are all 89 rows tall. Only the widths
    // vary: 4, 5 and 5 at rest, and 4, 4 and 5 when lit.
    save(framePiece(4, 89, -1, rest, outline, strip, 18), "skins/DESIGN/121.png");
    save(framePiece(5, 89, 0, rest, outline, strip, 18), "skins/DESIGN/122.png");
    save(framePiece(5, 89, +1, rest, outline, strip, 18), "skins/DESIGN/123.png");
    save(framePiece(4, 89, -1, lit, outline, stripLit, 18), "skins/DESIGN/124.png");
    save(framePiece(4, 89, 0, lit, outline, stripLit, 18), "skins/DESIGN/125.png");
    save(framePiece(5, 89, +1, lit, outline, stripLit, 18), "skins/DESIGN/126.png");

    // Dialog-launcher glyph 15 x 14: at rest, lit, pressed.
    const Rgb glyphFace[3] = {{214, 228, 246}, {255, 236, 170}, {252, 190, 90}};
    for (int k = 0; k < 3; ++k) {
        QImage g = blank(15, 14);
        QPainter p(&g);
        p.setPen(QColor(110, 140, 190));
        // toRgb yields a QRgb, and wrapping it in QColor gives the brush the glyph's face colour
        // for this state.
        p.setBrush(QColor(toRgb(glyphFace[k])));
        p.drawRect(QRect(2, 2, 10, 9));
        p.setPen(QPen(QColor(60, 90, 150), 1));
        // The three strokes draw a small diagonal arrow ending at (9,9), with its head made of the
        // vertical and horizontal lines.
        p.drawLine(QPoint(5, 5), QPoint(9, 9));
        p.drawLine(QPoint(9, 6), QPoint(9, 9));
        p.drawLine(QPoint(6, 9), QPoint(9, 9));
        p.end();
        save(g, QStringLiteral("skins/DESIGN/%1.png").arg(118 + k));
    }

    // Drop-down arrow 5 x 4, at rest and lit.
    for (int k = 0; k < 2; ++k) {
        QImage a = blank(5, 4);
        const QRgb c = k == 0 ? qRgb(60, 80, 120) : qRgb(30, 50, 90);
        // Row y fills columns y to 4−y: five pixels, then three, then one, a downward triangle.
        // Row 3 stays transparent.
        for (int y = 0; y < 3; ++y)
            for (int x = y; x < 5 - y; ++x)
                a.setPixel(x, y, c);
        save(a, QStringLiteral("skins/DESIGN/%1.png").arg(133 + k));
    }

    // Pressed button frame: orange, 3 + 49 + 3 x 66.
    const Rgb edge{194, 140, 60};
    const std::vector<std::pair<double, Rgb>> pressed{{0.0, {252, 216, 150}}, {0.45, {250, 190, 100}},
                                                      {0.46, {248, 170, 70}}, {1.0, {253, 214, 140}}};
    // The pressed frame is built in the same way as the BLUE hover frame, with an orange ramp and
    // a brown edge.
    QImage center = blank(49, 66);
    for (int y = 0; y < 66; ++y) {
        const Rgb c = (y == 0 || y == 65) ? edge : ramp(pressed, double(y - 1) / 63);
        for (int x = 0; x < 49; ++x)
            center.setPixel(x, y, toRgb(c));
    }
    save(center, "skins/DESIGN/136.png");
    for (int side : {-1, +1}) {
        QImage e = blank(3, 66);
        const int outer = side < 0 ? 0 : 2;
        const int inner = side < 0 ? 2 : 0;
        for (int y = 0; y < 66; ++y) {
            const Rgb face = (y == 0 || y == 65) ? edge : ramp(pressed, double(y - 1) / 63);
            if (y >= 2 && y <= 63)
                e.setPixel(outer, y, toRgb(edge));
            if (y >= 1 && y <= 64)
                e.setPixel(1, y, toRgb(y == 1 || y == 64 ? edge : face));
            e.setPixel(inner, y, toRgb(face));
        }
        save(e, side < 0 ? "skins/DESIGN/135.png" : "skins/DESIGN/137.png");
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The application object is made before any painting. The run line above selects the offscreen
    // platform, so no display is needed.
    QGuiApplication app(argc, argv);
    // With no argument the output root is src/controls relative to the working folder, which is
    // why the run is made from the repository root.
    outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("src/controls");
    // blueSet runs before the empty file is written, because its saves create skins/BLUE and
    // opening a file does not create its folder.
    blueSet();
    otherSets();
    designSet();
    // The empty vector piece (id 142) of the "BLUE" set.
    QFile empty(outDir + QStringLiteral("/skins/BLUE/142.emf"));
    // Opening for writing creates the file, or cuts it to zero length, so it ends up empty. A
    // failure to open is not reported.
    if (empty.open(QIODevice::WriteOnly))
        empty.close();
    // Icon names are padded to two digits, so 7 becomes ribbonicons/07.png.
    for (int n = 1; n <= 41; ++n)
        save(icon(n), QStringLiteral("ribbonicons/%1.png").arg(n, 2, 10, QLatin1Char('0')));
    return 0;
}
