// Drawing of the push button: the repaint procedure, caption and picture, the window shape
// and the painters of every style.

#include "controls/tombolkilau.h"
#include "controls/tombolshape.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace kliniva::controls {

namespace {

// Larger buttons are not drawn (their image would not fit in memory); they show the
// form's back colour.
constexpr qint64 kMaxSurfacePixels = 8LL * 1024 * 1024;
constexpr int kMaxSurfaceSide = 16384;

// Colour numbers, not QRgb: they go through BlendColors and toRgb, which read red from the low
// byte, then green, then blue.
constexpr ColorNumber kWhite = rgbNumber(255, 255, 255);
constexpr ColorNumber kBlack = rgbNumber(0, 0, 0);

struct Rgb {
    int r, g, b;
};

// round(num / den), halves to the even neighbour, for den > 0.
int roundRatio(qint64 num, qint64 den)
{
    qint64 q = num / den;
    qint64 rem = num % den;
    // Integer division truncates toward zero, so this turns q into the floor and rem into 0..den -
    // 1, and the half test below then holds for negative num. For example, -3 / 2 gives q = -2 and
    // rem = 1, and -2 stays as round(-1.5).
    if (rem < 0) {
        rem += den;
        --q;
    }
    const qint64 twice = 2 * rem;
    // Exact halves go to the even q: 5 / 2 gives q = 2, rem = 1 and stays 2, while 7 / 2 gives q =
    // 3 and becomes 4.
    if (twice > den || (twice == den && (q & 1)))
        ++q;
    return int(q);
}

// start * (1 - t) + end * t with t = num / den, rounded half to even; t = 0 where den <= 0.
int lerpChannel(int start, int end, int num, int den)
{
    if (den <= 0)
        return start;
    // Example: start 255, end 236, num 1, den 3 gives roundRatio(746, 3) = 249. A num above den
    // runs past end, and qBound keeps the channel within 0..255.
    return qBound(0, roundRatio(qint64(start) * (den - num) + qint64(end) * num, den), 255);
}

QRgb lerp(Rgb a, Rgb b, int num, int den)
{
    return qRgb(lerpChannel(a.r, b.r, num, den), lerpChannel(a.g, b.g, num, den), lerpChannel(a.b, b.b, num, den));
}

QRgb rgbOf(Rgb c)
{
    return qRgb(c.r, c.g, c.b);
}

// resolveColor turns system colour numbers into plain ones first.
QRgb toRgb(ColorNumber c)
{
    const ColorNumber v = resolveColor(c);
    return qRgb(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// Pixel drawing on the kept image; everything outside the image is ignored.
class Canvas {
public:
    // Holds only a reference, so the image must outlive the canvas.
    explicit Canvas(QImage& img)
        : img_(img)
    {
    }
    void dot(int x, int y, QRgb c)
    {
        if (x >= 0 && y >= 0 && x < img_.width() && y < img_.height())
            img_.setPixel(x, y, c);
    }
    // From (x1, y1) toward (x2, y2), the end point left out.
    void line(int x1, int y1, int x2, int y2, QRgb c)
    {
        if (y1 == y2) {
            hline(x1, x2, y1, c);
            return;
        }
        // Integer error-driven stepping in all eight directions, with dy kept negative. It stops
        // on reaching the end point without drawing it, so equal ends draw nothing. Example (0, 2)
        // to (2, 0): dx = 2, dy = -2, err = 0, which draws (0, 2) and (1, 1).
        const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
        const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
        int err = dx + dy;
        int x = x1, y = y1;
        while (!(x == x2 && y == y2)) {
            dot(x, y, c);
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
    }
    // A horizontal line from x1 toward x2, x2 left out.
    void hline(int x1, int x2, int y, QRgb c)
    {
        if (y < 0 || y >= img_.height())
            return;
        int a = x1, b = x2;
        if (a > b) { // drawn leftward: from x1 down to x2 + 1
            a = x2 + 1;
            b = x1 + 1;
        }
        // Clipping comes after the swap, so a run partly off either side still draws its visible
        // part; a run fully off leaves a >= b and draws nothing.
        a = qMax(a, 0);
        b = qMin(b, img_.width());
        // Writing QRgb values straight into the row needs a 32-bit format, such as the RGB32
        // surface RedrawButton allocates.
        auto* row = reinterpret_cast<QRgb*>(img_.scanLine(y));
        for (int x = a; x < b; ++x)
            row[x] = c;
    }
    // A filled box with both corners included.
    void box(int x1, int y1, int x2, int y2, QRgb c)
    {
        // hline leaves out its end, so qMax + 1 makes the right column part of the box; the
        // corners may be given in either order.
        for (int y = qMin(y1, y2); y <= qMax(y1, y2); ++y)
            hline(qMin(x1, x2), qMax(x1, x2) + 1, y, c);
    }

private:
    QImage& img_;
};

// The colours of the two dots at each corner, the two-pixel diagonals that cut it and the straight
// edges.
struct BorderColors {
    QRgb dots, diagonals, edges;
};

// The rounded border of the styles 0 and 1, corner by corner, clockwise from the top left.
void drawCornerBorder(Canvas& cv, int R, int B, const BorderColors& c)
{
    // R and B are the last column and row. Since each line leaves out its end point, the top edge
    // covers x = 2 to R - 3, and the diagonal from (R - 2, 0) draws (R - 2, 0) and (R - 1, 1), so
    // the pieces meet without overlap.
    cv.dot(0, 1, c.dots);
    cv.dot(1, 0, c.dots);
    cv.line(0, 2, 2, 0, c.diagonals);
    cv.line(2, 0, R - 2, 0, c.edges);
    cv.dot(R - 1, 0, c.dots);
    cv.dot(R, 1, c.dots);
    cv.line(R - 2, 0, R, 2, c.diagonals);
    cv.line(R, 2, R, B - 2, c.edges);
    cv.dot(R, B - 1, c.dots);
    cv.dot(R - 1, B, c.dots);
    cv.line(R, B - 2, R - 2, B, c.diagonals);
    cv.line(R - 2, B, 2, B, c.edges);
    cv.dot(1, B, c.dots);
    cv.dot(0, B - 1, c.dots);
    cv.line(2, B, 0, B - 2, c.diagonals);
    cv.line(0, B - 2, 0, 2, c.edges);
}

// Three gradient bands, each row a line from x = 0 to x = R: a top band of rows 1 to 4,
// a middle band of rows 4 to B - 4 and a bottom band from row B - 4 with `bottomRows` rows.
void drawThreeBands(Canvas& cv, int R, int B, Rgb a, Rgb b, Rgb c, Rgb d, int bottomRows)
{
    // The lines leave out column R, and the border painted later covers it. Row 4 is drawn by both
    // the top and the middle band; the middle one is drawn later and wins.
    for (int i = 0; i <= 3; ++i)
        cv.line(0, i + 1, R, i + 1, lerp(a, b, i, 3));
    // Here t = j / (B - 6), so the rows beyond B - 6 run past c, and lerpChannel clamps each
    // channel.
    for (int j = 4; j <= B - 4; ++j)
        cv.line(0, j, R, j, lerp(b, c, j, B - 6));
    // With 5 rows the band ends on row B, with 4 on row B - 1.
    for (int j = 0; j < bottomRows; ++j)
        cv.line(0, B - 4 + j, R, B - 4 + j, lerp(c, d, j, 3));
}

// A point test of the platform's rounded-rectangle region: the box [l, r) x [t, b) with
// elliptic corners 2c wide and high, tested at the pixel's centre.
struct RoundRect {
    // r and b are exclusive; c is the corner radius before it is capped at half the box.
    int l = 0, t = 0, r = 0, b = 0, c = 0;
    bool contains(int x, int y) const
    {
        if (x < l || x >= r || y < t || y >= b)
            return false;
        const double rx = qMin(double(c), (r - l) / 2.0);
        const double ry = qMin(double(c), (b - t) / 2.0);
        if (rx <= 0 || ry <= 0)
            return true;
        const double px = x + 0.5, py = y + 0.5;
        double ex, ey;
        // A pixel whose centre lies beside the corner zones on either axis is inside, so only the
        // four corner squares need the ellipse test.
        if (px < l + rx)
            ex = l + rx;
        else if (px > r - rx)
            ex = r - rx;
        else
            return true;
        if (py < t + ry)
            ey = t + ry;
        else if (py > b - ry)
            ey = b - ry;
        else
            return true;
        // Example with l = t = 0, r = b = 10, c = 3: pixel (0, 0) gives nx = ny = -0.83 and is
        // out; (1, 1) gives -0.5 each, a sum of 0.5 <= 1, and is in.
        const double nx = (px - ex) / rx, ny = (py - ey) / ry;
        return nx * nx + ny * ny <= 1.0;
    }
};

// glossParams fills this positionally, so field order matters. PaintGlossStyle builds its
// highlight box from the Highlight fields and blends by Base + Slope * y / radius. The Glow fields
// give paintRadialGlow its ellipse size as percentages of W and H, its centre and its blend step.
struct GlossParams {
    int HighlightBase = 0, HighlightSlope = 0, HighlightLeft = 0, HighlightTop = 0, HighlightCorner = 0,
        HighlightBottom = 0, HighlightRight = 0, GlowWidthPct = 0, GlowHeightPct = 0, GlowCenterX = 0,
        GlowCenterY = 0, GlowStep = 0;
};

GlossParams glossParams(int style, int W, int H, int r)
{
    GlossParams p;
    // The centre column is W / 2 rounded half to even: W = 5 gives 2, W = 7 gives 4.
    const int cx = roundRatio(W, 2);
    switch (style) {
    case 2:
        // Example r = 11: highlight left 5, corner 5, bottom round(12.1) = 12.
        p = {0, 50, r / 2, 1, r / 2, roundRatio(qint64(11) * r, 10), W + 2 * r, 300, 60, cx, H, 120};
        break;
    case 3:
        // The glow height shrinks for short buttons: H = 20 gives 100 - 35 = 65, while H = 50
        // gives 86, capped at 80. The H > 0 test keeps the division defined.
        p = {0, 70, r / 3, 0, 10, 12, W + 2 * r, 200, H > 0 ? qMin(100 - 700 / H, 80) : 80, cx, H, 130};
        break;
    case 4:
        p = {0, 70, r / 3 - 1, 0, r / 2, r, W + 2 * r, 200, 70, cx, H, 130};
        break;
    case 5:
        p = {0, 40, -1 - r / 2, -r, r, r + 1, W + 2 * r, 60, 60, cx, H, 130};
        break;
    case 7:
        // Style 7 centres the glow at mid-height and ends the highlight r pixels before the right
        // edge instead of past it.
        p = {0, 50, roundRatio(r, 2), 2, roundRatio(r, 2), r + 1, W - r, 60, 60, cx, roundRatio(H, 2), 100};
        break;
    // Other styles get all zeros: an empty highlight box and no glow, because paintRadialGlow
    // returns on a zero radius.
    default:
        break;
    }
    return p;
}

void paintRadialGlow(QImage& surface, const GlossParams& p, int W, int H, ColorNumber first, ColorNumber second)
{
    // Example W = 100, H = 30, style 2: rx = 300 and ry = 18, far wider than the button.
    const int rx = roundRatio(qint64(W) * p.GlowWidthPct, 100);
    const int ry = roundRatio(qint64(H) * p.GlowHeightPct, 100);
    if (rx <= 0 || ry <= 0)
        return; // nothing to draw, and no steps to divide by
    int left = p.GlowCenterX - rx, right = p.GlowCenterX + rx;
    int top = p.GlowCenterY - ry, bottom = p.GlowCenterY + ry;
    // The longer axis shrinks faster, by the aspect ratio, so both reach zero together. In the
    // example, sx = 16.7 gives stepX = 17 and stepY = 1.
    float sx = 1.0f, sy = 1.0f;
    if (rx > ry)
        sx = float(rx) / float(ry);
    else
        sy = float(ry) / float(rx);
    const int stepX = roundHalfEven(double(sx));
    const int stepY = roundHalfEven(double(sy));
    QPainter painter(&surface);
    painter.setPen(Qt::NoPen);
    // Without antialiasing each nested ellipse has hard edges, so the glow is a set of flat rings.
    painter.setRenderHint(QPainter::Antialiasing, false);
    ColorNumber brush = first;
    int k = 1;
    // Each pass paints a smaller ellipse over the last one, moving toward second; with stepY = 1
    // that is about ry passes.
    while (left < right && top < bottom) {
        painter.setBrush(toQColor(brush));
        painter.drawEllipse(QRectF(left, top, right - left, bottom - top));
        left += stepX;
        right -= stepX;
        top += stepY;
        bottom -= stepY;
        ++k;
        // The percentage is GlowStep * k / ry, rounded: with 120 and ry = 18, k = 2 gives 13.
        // BlendColors caps it at 100, so from k = 15 on every ellipse is pure second.
        brush = controls::BlendColors(first, second, roundRatio(qint64(p.GlowStep) * k, ry));
    }
}

} // namespace

// ---- repaint ----------------------------------------------------------------------------------

QColor TombolKilau::formBackColor(bool* ok) const
{
    // The form that holds the button: its top-level window, or the module window inside a
    // sub-window of the main window's workspace.
    const QWidget* form = this;
    // Climbs until a window is reached, or until the parent is a workspace sub-window, in which
    // case the current widget is the form.
    while (form->parentWidget() && !form->isWindow()) {
        if (form->parentWidget()->inherits("QMdiSubWindow"))
            break;
        form = form->parentWidget();
    }
    if (ok)
        *ok = form != nullptr;
    if (!form)
        return QColor();
    return form->palette().color(form->backgroundRole());
}

// Used by the painters of styles 0 and 1; when no form is found, the surface keeps what it holds.
void TombolKilau::fillFormBack()
{
    bool ok = false;
    const QColor back = formBackColor(&ok);
    if (ok)
        surface_.fill(back);
}

void TombolKilau::RedrawButton(ButtonState& state)
{
    // The checked look overrides any state and is written back to the caller's variable, even when
    // painting is off.
    if (checked_)
        state = StateChecked;
    if (!canPaint_)
        return;
    // The state and the repaint count are recorded only when painting is allowed.
    lastPainted_ = state;
    ++repaints_;
    const int W = width();
    const int H = height();
    // An empty or oversized button keeps no image, and paintEvent then fills with the form's back
    // colour. ApplyButtonShape uses the same size test.
    if (W <= 0 || H <= 0 || W > kMaxSurfaceSide || H > kMaxSurfaceSide || qint64(W) * H > kMaxSurfacePixels) {
        surface_ = QImage();
        update();
        return;
    }
    // The image is reused while the size stays the same; only a resize allocates, and a failed
    // allocation leaves a null image.
    if (surface_.size() != QSize(W, H))
        surface_ = QImage(W, H, QImage::Format_RGB32);
    if (surface_.isNull()) {
        update();
        return;
    }
    // A cleared surface: the back colour of the form that holds the button.
    bool ok = false;
    const QColor back = formBackColor(&ok);
    // Every painter starts from this cleared surface, and pixels a painter skips keep it, such as
    // those outside the shaded style's shape.
    surface_.fill(ok ? back : QColor(Qt::white));
    // Styles 2, 3, 4, 5 and 7 share the glossy painter, which reads its figures from glossParams;
    // any other number leaves the cleared surface.
    switch (style_) {
    case 0:
        PaintXPStyle(state);
        break;
    case 1:
        PaintFlatStyle(state);
        break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
        PaintGlossStyle(state);
        break;
    case 6:
        PaintShadedStyle(state);
        break;
    default:
        break;
    }
    // The caption and picture go over the body, and the focus dots go over both.
    DrawIconWCaption(state);
    if (keyboardFocus_)
        drawFocusMark();
}

// The keyboard's focus: the ring's dots in the caption's colour, following the button's
// rounded shape.
void TombolKilau::drawFocusMark()
{
    if (surface_.isNull())
        return;
    const int W = surface_.width();
    const int H = surface_.height();
    // The dots take the caption's colour, or the system button shadow when the button is disabled.
    const QRgb dot = toRgb(enabled_ ? foreColor_ : systemColorNumber(SysButtonShadow));
    // Rectangular styles (ShapeRadius below 0) get a plain rectangle ring, and the others follow
    // cornerRadius_ as ApplyButtonShape last set it. Every returned point lies within the
    // surface's size, so the raw row writes stay in range.
    for (const QPoint& p : titikCincinFokus(surface_.size(), ShapeRadius(style_, W, H) < 0 ? -1 : cornerRadius_))
        reinterpret_cast<QRgb*>(surface_.scanLine(p.y()))[p.x()] = dot;
    update();
}

QList<QPoint> titikCincinFokus(const QSize& ukuran, int sudut)
{
    constexpr int kInset = 3;
    const int W = ukuran.width();
    const int H = ukuran.height();
    // A button six pixels or less wide or high has no room for the ring.
    if (W <= 2 * kInset || H <= 2 * kInset)
        return {};
    // The rounded shape's test leaves its left and top lines out: the ring's shape starts one
    // pixel before its first column and row.
    const QRegion ring = sudut < 0 ? QRegion(kInset, kInset, W - 2 * kInset, H - 2 * kInset)
                                   : BuildRoundRegion(kInset - 1, kInset - 1, W - 2 * kInset + 1,
                                                      H - 2 * kInset + 1, qMax(1, sudut - kInset));
    // One byte per pixel, set where a run of the ring's region covers it, after the runs are
    // clipped to the button.
    std::vector<char> inside(size_t(W) * size_t(H), 0);
    for (const QRect& run : ring) {
        const QRect c = run.intersected(QRect(0, 0, W, H));
        for (int y = c.top(); y <= c.bottom(); ++y)
            for (int x = c.left(); x <= c.right(); ++x)
                inside[size_t(y) * size_t(W) + size_t(x)] = 1;
    }
    const auto in = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < W && y < H && inside[size_t(y) * size_t(W) + size_t(x)];
    };
    QList<QPoint> titik;
    for (int y = 0; y < H; ++y) {
        for (int x = y % 2; x < W; x += 2) { // the corners (x + y even) dotted
            // A ring pixel with at least one of its four neighbours outside lies on the edge.
            // Example: a 20 x 10 rectangle ring covers x 3..16 and y 3..6, and its top row gives
            // the dots x = 3, 5, ..., 15.
            if (in(x, y) && !(in(x - 1, y) && in(x + 1, y) && in(x, y - 1) && in(x, y + 1)))
                titik << QPoint(x, y);
        }
    }
    return titik;
}

void TombolKilau::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    // After a resize and before the next redraw the image is stale: the exposed area gets the
    // form's colour first, and the old image is drawn over its top-left part.
    if (surface_.isNull() || surface_.size() != size()) {
        bool ok = false;
        const QColor back = formBackColor(&ok);
        p.fillRect(e->rect(), ok ? back : QColor(Qt::white));
        if (surface_.isNull())
            return;
    }
    p.drawImage(QPoint(0, 0), surface_);
}

// ---- caption and picture ----------------------------------------------------------------------

void TombolKilau::DrawIconWCaption(ButtonState& vState)
{
    if (surface_.isNull()) {
        update();
        return;
    }
    const int W = surface_.width();
    const int H = surface_.height();
    const bool hasPicture = !picture_.isNull();
    const QSizeF picSize = hasPicture ? picture_.deviceIndependentSize() : QSizeF();
    // The picture size is in device-independent pixels, so a high-density picture is laid out at
    // its logical size.
    const int pw = hasPicture ? roundHalfEven(picSize.width()) : 0;
    const int ph = hasPicture ? roundHalfEven(picSize.height()) : 0;
    const QFontMetrics fm(font());
    // An empty caption takes no room, so the picture alone is centred.
    const int tw = caption_.isEmpty() ? 0 : fm.horizontalAdvance(caption_);
    const int th = caption_.isEmpty() ? 0 : fm.height();
    // The side margin of alignments 2 and 3 is the corner radius, or 8 pixels when that is 0.
    const int m = cornerRadius_ == 0 ? 8 : cornerRadius_;

    int px = 0, py = 0, cx = 0, cy = 0;
    // Alignment 0 stacks the picture above the caption and 1 the caption above the picture.
    // Alignments 2 and 3 put the picture at the left or right margin with the caption centred;
    // other values leave both at (0, 0). Example for 0, with W = 100, H = 40, a 16 x 16 picture
    // and a 40 x 14 caption: picture at (43, 6), caption at (30, 21).
    switch (pictureAlignment_) {
    case 0:
        px = (W - pw) / 2 + 1;
        py = (H - (ph + th)) / 2 + 1;
        cx = std::abs(W / 2 - tw / 2);
        cy = std::abs(H / 2 + ph / 2 - th / 2);
        break;
    case 1:
        px = (W - pw) / 2;
        py = (H - (ph - th)) / 2 + 1;
        cx = std::abs(W / 2 - tw / 2);
        cy = std::abs(H / 2 - (ph + th) / 2);
        break;
    case 2:
        px = m;
        py = (H - ph) / 2 + 1;
        cx = std::abs(W / 2 - tw / 2);
        cy = std::abs(H / 2 - th / 2);
        break;
    case 3:
        px = W - m - pw;
        py = (H - ph) / 2 + 1;
        cx = std::abs(W / 2 - tw / 2);
        cy = std::abs(H / 2 - th / 2);
        break;
    default:
        break;
    }
    // A pressed button shifts the picture and caption one pixel down and right.
    if (vState == StatePressed) {
        ++px;
        ++py;
        ++cx;
        ++cy;
    }

    QPainter p(&surface_);
    p.setFont(font());
    if (!caption_.isEmpty()) {
        QColor text = toQColor(foreColor_);
        if (vState == StateHover && captionHighLite_)
            text = toQColor(captionHighLiteColor_);
        // "&" is not drawn and underlines the next character; "&&" draws one "&".
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic;
        // With left and top alignment the text starts at (cx, cy), and the box only needs to be
        // large enough to hold it.
        const QRect at(cx, cy, qMax(tw, 1) + fm.maxWidth() + 2, th + 2);
        if (enabled_) {
            p.setPen(text);
            p.drawText(at, flags, caption_);
        } else { // embossed: a light copy one pixel down and right, the shadow over it
            p.setPen(toQColor(systemColorNumber(SysButtonHighlight)));
            p.drawText(at.translated(1, 1), flags, caption_);
            p.setPen(toQColor(systemColorNumber(SysButtonShadow)));
            p.drawText(at, flags, caption_);
        }
    }
    if (hasPicture && pw > 0 && ph > 0) {
        const QRect target(px, py, pw, ph);
        // CompositionMode_SourceIn keeps the picture's alpha and replaces every colour with c,
        // giving a one-colour shape. The premultiplied ARGB copy provides an alpha channel to
        // keep.
        const auto silhouette = [&](const QColor& c) {
            QImage img = picture_.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QPainter ip(&img);
            ip.setCompositionMode(QPainter::CompositionMode_SourceIn);
            ip.fillRect(img.rect(), c);
            ip.end();
            return img;
        };
        if (!enabled_) {
            p.drawImage(target.translated(1, 1), silhouette(toQColor(systemColorNumber(SysButtonHighlight))));
            p.drawImage(target, silhouette(toQColor(systemColorNumber(SysButtonShadow))));
        } else if (vState == StateHover && iconHighLite_) {
            p.drawImage(target, silhouette(toQColor(iconHighLiteColor_)));
        } else {
            p.drawPixmap(target, picture_);
        }
    }
    // The painter is ended before update(), so the next paintEvent sees the finished image.
    p.end();
    update();
}

// ---- window shape -----------------------------------------------------------------------------

void TombolKilau::ApplyButtonShape()
{
    // Cleared first, so a rectangular or undrawable button keeps no inner region; the glossy
    // painter then treats every pixel as border.
    innerRegion_ = QRegion();
    const int W = width();
    const int H = height();
    shapeSize_ = size();
    shapeStyle_ = style_;
    const int r = ShapeRadius(style_, W, H);
    const bool drawable = W > 0 && H > 0 && W <= kMaxSurfaceSide && H <= kMaxSurfaceSide
        && qint64(W) * H <= kMaxSurfacePixels;
    if (r < 0 || !drawable) {
        clearMask();
        update();
        return;
    }
    // cornerRadius_ receives the radius actually used, at least 1, which the painters and the
    // focus ring read.
    QRegion shape = BuildRoundRegion(0, 0, W, H, r, &cornerRadius_);
    if (shape.isEmpty())
        shape = QRegion(0, 0, 1, 1); // an empty mask would show the whole rectangle
    setMask(shape);
    update();
    // One pixel in from the edge; PaintGlossStyle paints everything outside it in the border
    // colour.
    innerRegion_ = BuildRoundRegion(1, 1, W - 2, H - 2, r, &cornerRadius_);
}

// ---- painters of styles 0 and 1 ------------------------------------------------------------

void TombolKilau::PaintXPStyle(ButtonState state)
{
    fillFormBack();
    Canvas cv(surface_);
    const int R = surface_.width() - 1;
    const int B = surface_.height() - 1;
    if (state == StatePressed) {
        // Pressed: the top rows darker, then five bottom rows that reach the last row B.
        drawThreeBands(cv, R, B, {209, 204, 193}, {229, 228, 221}, {226, 226, 218}, {242, 241, 238}, 5);
    } else {
        // Normal: white fading to (236, 235, 230) down to row B - 3 in columns 1 to R - 1; the
        // four bottom rows then darken, overwriting rows B - 4 and B - 3.
        for (int i = 0; i <= B - 3; ++i)
            cv.line(1, i, R, i, lerp({255, 255, 255}, {236, 235, 230}, i, B - 3));
        for (int i = 0; i <= 3; ++i)
            cv.line(0, B - 4 + i, R, B - 4 + i, lerp({236, 235, 230}, {214, 208, 197}, i, 3));
    }
    // Focus draws blue and hover orange: two top rows, strips over columns 0 to 2 and R - 2 to R -
    // 1, and two bottom rows, all under the border drawn last.
    if (state == StateFocused || state == StateHover) {
        const bool focus = state == StateFocused;
        const Rgb row1 = focus ? Rgb{206, 231, 255} : Rgb{255, 240, 202};
        const Rgb row2 = focus ? Rgb{188, 212, 246} : Rgb{253, 216, 137};
        const Rgb sideEnd = focus ? Rgb{137, 173, 228} : Rgb{248, 178, 48};
        const Rgb last = focus ? Rgb{105, 130, 238} : Rgb{229, 151, 0};
        cv.line(0, 1, R, 1, rgbOf(row1));
        cv.line(0, 2, R, 2, rgbOf(row2));
        for (int i = 3; i <= B - 3; ++i) {
            // Here t = i / B, so the strips come close to sideEnd near the bottom.
            const QRgb c = lerp(row2, sideEnd, i, B);
            cv.line(0, i, 3, i, c);
            cv.line(R - 2, i, R, i, c);
        }
        cv.line(0, B - 2, R, B - 2, rgbOf(sideEnd));
        cv.line(0, B - 1, R, B - 1, rgbOf(last));
    }
    drawCornerBorder(cv, R, B, {qRgb(122, 149, 168), qRgb(37, 87, 131), qRgb(0, 60, 116)});
}

void TombolKilau::PaintFlatStyle(ButtonState state)
{
    fillFormBack();
    Canvas cv(surface_);
    const int R = surface_.width() - 1;
    const int B = surface_.height() - 1;
    // Only pressed, hover and checked get a body and border; the other states stay in the form's
    // colour.
    switch (state) {
    case StatePressed:
        drawThreeBands(cv, R, B, {220, 218, 209}, {231, 230, 224}, {225, 224, 216}, {235, 234, 229}, 4);
        drawCornerBorder(cv, R, B, {qRgb(215, 215, 204), qRgb(179, 179, 168), qRgb(157, 157, 146)});
        break;
    case StateHover:
        drawThreeBands(cv, R, B, {254, 254, 253}, {252, 252, 249}, {238, 237, 229}, {215, 210, 198}, 4);
        drawCornerBorder(cv, R, B, {qRgb(232, 232, 221), qRgb(216, 216, 205), qRgb(206, 206, 195)});
        break;
    case StateChecked:
        cv.box(1, 1, R - 1, B - 1, qRgb(255, 255, 255));
        drawCornerBorder(cv, R, B, {qRgb(203, 213, 214), qRgb(152, 175, 190), qRgb(122, 152, 175)});
        break;
    default:
        break;
    }
}

// ---- glossy and shaded painters ------------------------------------------------------------

ColorNumber TombolKilau::bodyColor(ButtonState state, bool* ok) const
{
    *ok = true;
    // ok is false for a value outside these five states, and the painters then draw nothing.
    switch (state) {
    case StateNormal:
    case StateFocused:
        return colorButtonUp_;
    case StateHover:
        return colorButtonHover_;
    case StatePressed:
    case StateChecked:
        return colorButtonDown_;
    }
    *ok = false;
    return 0;
}

void TombolKilau::PaintGlossStyle(ButtonState state)
{
    bool ok = false;
    ColorNumber body = bodyColor(state, &ok);
    if (!ok)
        return;
    const int W = surface_.width();
    const int H = surface_.height();
    // The radius divides the highlight percentage below, so it must not be 0.
    if (cornerRadius_ < 1)
        cornerRadius_ = 1;
    const GlossParams p = glossParams(style_, W, H, cornerRadius_);

    ColorNumber glow = colorBright_;
    // Disabled buttons use a fixed grey body and a white glow, whatever colours are set.
    if (!enabled_) {
        body = rgbNumber(192, 192, 176);
        glow = kWhite;
    }
    ColorNumber border;
    if (borderBrightness_ >= 0) {
        border = controls::BlendColors(body, kWhite, borderBrightness_); // keeps the clamped value
    } else {
        // A negative brightness mixes toward black by its size: -30 gives 30% toward black.
        int pct = -borderBrightness_;
        border = controls::BlendColors(body, kBlack, pct);
    }
    const RoundRect highlight{p.HighlightLeft, p.HighlightTop, p.HighlightRight, p.HighlightBottom, p.HighlightCorner};

    surface_.fill(toQColor(body));
    paintRadialGlow(surface_, p, W, H, body, glow);

    // The inner region holds one run per row; look the runs up by row instead of asking the
    // region for every pixel.
    std::vector<std::pair<int, int>> inner(size_t(H) + 1, {0, -1});
    // Each row's span runs from its leftmost to its rightmost run, and {0, -1} means empty. There
    // are H + 1 rows because the scan below reaches y = H.
    for (const QRect& run : innerRegion_) {
        for (int y = qMax(run.top(), 0); y <= qMin(run.bottom(), H); ++y) {
            auto& span = inner[size_t(y)];
            span = span.second < span.first ? std::pair{run.left(), run.right()}
                                             : std::pair{qMin(span.first, run.left()), qMax(span.second, run.right())};
        }
    }
    const auto insideInner = [&inner](int x, int y) {
        const auto& span = inner[size_t(y)];
        return x >= span.first && x <= span.second;
    };

    Canvas cv(surface_);
    const QRgb borderRgb = toRgb(border);
    int startX = 0;
    // Each row is scanned from the left up to the middle. Pixels outside the inner region take the
    // border colour and are mirrored to column W - x; for x = 0 that is column W, which dot
    // ignores.
    for (int y = 0; y <= H; ++y) {
        int x = startX;
        startX = 0;
        for (; x <= W / 2; ++x) {
            if (!insideInner(x, y)) {
                cv.dot(x, y, borderRgb);
                cv.dot(W - x, y, borderRgb);
            } else if (highlight.contains(x, y)) {
                int pct = p.HighlightBase + (p.HighlightSlope * y) / cornerRadius_;
                cv.hline(x, W - x + 1, y, toRgb(controls::BlendColors(kWhite, body, pct)));
                startX = 1; // the next row is scanned from x = 1
                break;
            }
        }
    }
}

void TombolKilau::PaintShadedStyle(ButtonState state)
{
    bool ok = false;
    const ColorNumber body = bodyColor(state, &ok);
    if (!ok)
        return;
    const int R = surface_.width() - 1;
    const int B = surface_.height() - 1;
    // At least 1, since it divides the top band's percentage.
    const int r = qMax(1, cornerRadius_);
    Canvas cv(surface_);
    // The rim between the outer and inner shape is the body mixed halfway with black.
    const QRgb dark = toRgb(controls::BlendColors(kBlack, body, 50));
    ColorNumber top = kWhite;
    for (int y = 0; y <= B; ++y) {
        // Rows above r fade from white toward the body by up to 30%, and lower rows keep the last
        // value.
        if (y < r)
            top = controls::BlendColors(kWhite, body, (y * 30) / r);
        // The result is 0 on the middle row and 100 on the top and bottom rows: B = 40, y = 10
        // gives |(20 - 40) * 100 / 40| = 50.
        const int shade = B > 0 ? std::abs(((2 * y - B) * 100) / B) : 100;
        const QRgb face = toRgb(controls::BlendColors(body, colorBright_, int(shade)));
        const QRgb topRgb = toRgb(top);
        for (int x = 0; x <= R / 2; ++x) {
            QRgb c;
            if (PointInRoundShape(x, y, 1, 1, R - 2, B - 2, r)) {
                // Two equal rounded boxes, the second starting at row r / 2 instead of 2; pixels
                // in the first but not the second form a thin top crescent in the top colour.
                const bool c1 = PointInRoundShape(x, y, 4, 2, R - r, 2 * r - 1, (2 * r) / 3);
                const bool c2 = PointInRoundShape(x, y, 4, r / 2, R - r, 2 * r - 1, (2 * r) / 3);
                c = c1 && !c2 ? topRgb : face;
            } else if (PointInRoundShape(x, y, 0, 0, R, B, r)) {
                c = dark;
            } else {
                continue;
            }
            // Each colour is mirrored to column R - x, so only the left half of each row is
            // computed.
            cv.dot(x, y, c);
            cv.dot(R - x, y, c);
        }
    }
}

} // namespace kliniva::controls
