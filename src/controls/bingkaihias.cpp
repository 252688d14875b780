/*
 * Draws a decorative titled frame into an off-screen image and copies that image to the widget
 * when painting. Most setters store their property, emit propertyChanged under the property's
 * stored name and redraw the whole image through drawFrame. A resize, or a paint at a stale size,
 * redraws it too. The style chooses the layout: an outlined frame with a gap for the caption,
 * gradient bands, or a caption box. The theme chooses the gradient and frame colours, and theme 5
 * takes them from ColorFrom, ColorTo and FrameColor. readProperties and writeProperties load and
 * save the same named properties with matching defaults, and the private Surface class does the
 * pixel drawing.
 */
#include "controls/bingkaihias.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPaintEvent>
#include <cmath>
#include <cstdlib>

namespace kliniva::controls {

namespace {

// Colour numbers hold red in the low byte, green in the next byte and blue in the third, as red(),
// green() and blue() read them.
constexpr ColorNumber kWhite = 0x00FFFFFFu;
constexpr ColorNumber kBlack = 0;
constexpr ColorNumber kColorFromDefault = 0x009E9EFFu; // RGB(255,158,158)
constexpr ColorNumber kColorToDefault = 0x00F0F0FFu;   // RGB(255,240,240)

int red(ColorNumber c) { return int(c & 0xFF); }
int green(ColorNumber c) { return int((c >> 8) & 0xFF); }
int blue(ColorNumber c) { return int((c >> 16) & 0xFF); }

// Wraps a colour number as a uint QVariant, the form in which writeProperties passes colours and
// their defaults.
QVariant colorVariant(ColorNumber c)
{
    return QVariant::fromValue<uint>(c);
}

// Drawing on the persistent image with the conventions of the frame's painter: shapes
// right and bottom exclusive, lines without their end point, 1-pixel solid pens.
class Surface {
public:
    explicit Surface(QImage& img)
        : img_(img)
    {
    }

    // Fills every pixel, so nothing of an earlier drawing survives a redraw.
    void clear(ColorNumber c) { img_.fill(toQColor(c)); }

    // Bresenham's line from (x1,y1) towards (x2,y2), leaving out the end point. For example, (0,0)
    // to (3,1) sets (0,0), (1,0) and (2,1). Equal end points set nothing, and set() skips pixels
    // off the image.
    void line(int x1, int y1, int x2, int y2, ColorNumber c)
    {
        const QRgb rgb = toQColor(c).rgb();
        int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
        int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
        int err = dx + dy;
        int x = x1, y = y1;
        while (x != x2 || y != y2) {
            set(x, y, rgb);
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

    // Outline in `pen`, filled with `fill`; right and bottom exclusive; corner ellipse k x k.
    void roundRect(int l, int t, int r, int b, int k, ColorNumber pen, ColorNumber fill)
    {
        // A rectangle less than one pixel wide or high draws nothing.
        if (r - l < 1 || b - t < 1)
            return;
        QPainter p(&img_);
        p.setRenderHint(QPainter::Antialiasing, false);
        // Width 0 is a cosmetic one-pixel pen, and antialiasing off keeps the outline on whole
        // pixels.
        p.setPen(QPen(toQColor(pen), 0));
        p.setBrush(toQColor(fill));
        // Shrunk by one each way because a stroked rectangle covers its size plus the pen width.
        // Pixels l to r-1 and t to b-1 end up drawn, matching the exclusive right and bottom
        // edges.
        const QRect rect(l, t, r - l - 1, b - t - 1);
        if (k > 0)
            p.drawRoundedRect(rect, k / 2.0, k / 2.0, Qt::AbsoluteSize);
        else
            p.drawRect(rect);
    }

    // Because line() omits each end point, the four sides meet exactly and the outline covers x to
    // x+w and y to y+h. So boxOutline(x, y, 1, 1, c) sets a 2 by 2 square.
    void boxOutline(int x, int y, int w, int h, ColorNumber c)
    {
        line(x, y, x + w, y, c);
        line(x + w, y, x + w, y + h, c);
        line(x + w, y + h, x, y + h, c);
        line(x, y + h, x, y, c);
    }

    // Draws n+1 rows, y to y+n, each from x up to xEnd exclusive, stepping each channel linearly
    // from a to b. For example, red 0 to 10 with n = 2 gives rows of red 0, 5 and 10. A negative n
    // draws nothing.
    void gradientRows(ColorNumber a, ColorNumber b, int x, int y, int xEnd, int n)
    {
        if (n < 0)
            return;
        if (n == 0) {
            // No step can be taken: one row of the first colour.
            line(x, y, xEnd, y, a);
            return;
        }
        // Steps are float and each row is rounded on its own, so the last row (i = n) comes back
        // to b's channels.
        const float stepR = float(red(b) - red(a)) / float(n);
        const float stepG = float(green(b) - green(a)) / float(n);
        const float stepB = float(blue(b) - blue(a)) / float(n);
        for (int i = 0; i <= n; ++i) {
            const int r = roundHalfEven(double(float(red(a)) + stepR * float(i)));
            const int g = roundHalfEven(double(float(green(a)) + stepG * float(i)));
            const int bl = roundHalfEven(double(float(blue(a)) + stepB * float(i)));
            line(x, y + i, xEnd, y + i, rgbNumber(r, g, bl));
        }
    }

    // Draws rows y to y+h from x up to w exclusive, then an outline over x to x+w and y to y+h.
    // Every call passes x = 0, so w is the band's right edge as well as its width.
    void gradientBox(ColorNumber a, ColorNumber b, int x, int y, int w, int h, ColorNumber outline)
    {
        gradientRows(a, b, x, y, w, h);
        boxOutline(x, y, w, h, outline);
    }

private:
    // Drops pixels off the image, so callers may draw lines that run past its edges.
    void set(int x, int y, QRgb c)
    {
        if (x >= 0 && y >= 0 && x < img_.width() && y < img_.height())
            img_.setPixel(x, y, c);
    }

    // Refers to the frame's image, so a Surface must not outlive it.
    QImage& img_;
};

} // namespace

// Per-channel mean of two colours after resolveColor; for example, red 200 and red 100 give 150.
// Averaging with white is how the lighter body colours are made.
ColorNumber BingkaiHias::AverageColor(ColorNumber a, ColorNumber b)
{
    a = resolveColor(a);
    b = resolveColor(b);
    return rgbNumber(roundHalfEven((red(a) + red(b)) / 2.0), roundHalfEven((green(a) + green(b)) / 2.0),
                     roundHalfEven((blue(a) + blue(b)) / 2.0));
}

// ---------------------------------------------------------------------------------------
// Lifecycle

BingkaiHias::BingkaiHias(const QString& name, QWidget* parent)
    : QWidget(parent)
{
    // Built from a name only: the name becomes the caption's default and the font is the
    // application's.
    ambient_.displayName = name;
    ambient_.font = QApplication::font();
    setObjectName(name);
    // create() sets the look that does not depend on stored properties, then initNew() sets a new
    // frame's defaults. Where both set a value (themeColor_, textBoxHeight_), initNew's wins.
    create();
    initNew();
}

BingkaiHias::BingkaiHias(const BingkaiAmbient& ambient, QWidget* parent)
    : QWidget(parent)
    , ambient_(ambient)
{
    setObjectName(ambient.displayName);
    create();
    initNew();
}

void BingkaiHias::create()
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A font of its own, of the program's default font (the one the host lends).
    font_ = ambient_.font;
    QWidget::setFont(font_);
    iconSize_ = 16;
    themeColor_ = 0;
    applyThemeColors();
    textBoxHeight_ = 22;
    alignment_ = 2;
    iconAlignment_ = 0;
}

// Defaults of a newly placed frame, the same values readProperties falls back on when a property
// is absent.
void BingkaiHias::initNew()
{
    caption_ = ambient_.displayName;
    backColor_ = ambient_.backColor;
    fillColor_ = ambient_.backColor;
    roundedCorner_ = true;
    roundedCornerTxtBox_ = false;
    style_ = 1;
    themeColor_ = 0;
    textColor_ = 0;
    frameColor_ = 0;
    textBoxColor_ = kWhite;
    textBoxHeight_ = 22;
    // textFormat_ is derived from alignment_, so it must be recomputed after every change to
    // alignment_.
    updateTextFormat();
}

// Reads every property with its default, then derives state in the order drawing needs. The text
// format comes from alignment, then the font is applied. Theme colours come last because theme 5
// copies the ColorFrom, ColorTo and FrameColor read here. drawFrame then repaints.
void BingkaiHias::readProperties(const DesignProperties& p, const BingkaiAmbient& ambient)
{
    ambient_ = ambient;
    frameColor_ = readColor(p, "FrameColor", 0);
    backColor_ = readColor(p, "BackColor", ambient.backColor);
    fillColor_ = readColor(p, "FillColor", ambient.backColor);
    textBoxColor_ = readColor(p, "TextBoxColor", kWhite);
    style_ = readInt(p, "Style", 1);
    roundedCorner_ = p.read(QStringLiteral("RoundedCorner"), true).toBool();
    roundedCornerTxtBox_ = p.read(QStringLiteral("RoundedCornerTxtBox"), false).toBool();
    caption_ = p.read(QStringLiteral("Caption"), ambient.displayName).toString();
    textBoxHeight_ = readInt(p, "TextBoxHeight", 22);
    textColor_ = readColor(p, "TextColor", 0);
    alignment_ = readInt(p, "Alignment", 2);
    iconAlignment_ = readInt(p, "IconAlignment", 0);
    // The font is read here but applied only after updateTextFormat. A stored value that is not a
    // QFont falls back on the ambient font.
    const QVariant font = p.read(QStringLiteral("Font"), ambient.font);
    const QVariant picture = p.read(QStringLiteral("Picture"), QVariant());
    picture_ = picture.canConvert<QPixmap>() ? picture.value<QPixmap>() : QPixmap();
    // Narrowed to 16 bits, the type iconSize_ is stored in.
    iconSize_ = qint16(readInt(p, "IconSize", 16));
    themeColor_ = readInt(p, "ThemeColor", 0);
    colorFrom_ = readColor(p, "ColorFrom", kColorFromDefault);
    colorTo_ = readColor(p, "ColorTo", kColorToDefault);

    // drawFrame clears the image in this colour on each redraw.
    surfaceBackColor_ = backColor_;
    updateTextFormat();
    font_ = font.canConvert<QFont>() ? font.value<QFont>() : ambient.font;
    QWidget::setFont(font_);
    applyThemeColors();
    drawFrame();
}

// Writes the same names with the same defaults readProperties reads, so a saved frame loads back
// alike.
void BingkaiHias::writeProperties(DesignProperties& p, const BingkaiAmbient& ambient) const
{
    p.write(QStringLiteral("FrameColor"), colorVariant(frameColor_), colorVariant(0));
    p.write(QStringLiteral("BackColor"), colorVariant(backColor_), colorVariant(ambient.backColor));
    p.write(QStringLiteral("FillColor"), colorVariant(fillColor_), colorVariant(ambient.backColor));
    p.write(QStringLiteral("TextBoxColor"), colorVariant(textBoxColor_), colorVariant(kWhite));
    p.write(QStringLiteral("Style"), style_, 1);
    p.write(QStringLiteral("RoundedCorner"), roundedCorner_, true);
    p.write(QStringLiteral("RoundedCornerTxtBox"), roundedCornerTxtBox_, false);
    p.write(QStringLiteral("Caption"), caption_, ambient.displayName);
    p.write(QStringLiteral("TextBoxHeight"), textBoxHeight_, 22);
    p.write(QStringLiteral("TextColor"), colorVariant(textColor_), colorVariant(0));
    p.write(QStringLiteral("Alignment"), alignment_, 2);
    p.write(QStringLiteral("IconAlignment"), iconAlignment_, 0);
    p.write(QStringLiteral("Font"), font_, ambient.font);
    // A frame without a picture has its Picture entry removed rather than written as empty.
    if (picture_.isNull())
        p.remove(QStringLiteral("Picture"));
    else
        p.write(QStringLiteral("Picture"), picture_, QVariant());
    p.write(QStringLiteral("IconSize"), iconSize_, 16);
    p.write(QStringLiteral("ThemeColor"), themeColor_, 0);
    p.write(QStringLiteral("ColorFrom"), colorVariant(colorFrom_), colorVariant(kColorFromDefault));
    p.write(QStringLiteral("ColorTo"), colorVariant(colorTo_), colorVariant(kColorToDefault));
}

// ---------------------------------------------------------------------------------------
// Themes and presets

void BingkaiHias::applyThemeColors()
{
    // Sets the gradient ends used by styles 1 and 4 and the frame pen of style 1. Theme 5 copies
    // the frame's own ColorFrom, ColorTo and FrameColor, so this must run after those are set.
    switch (themeColor_) {
    case 0:
        gradientFrom_ = rgbNumber(129, 169, 226);
        gradientTo_ = rgbNumber(221, 236, 254);
        themeFrameColor_ = rgbNumber(0, 0, 128);
        break;
    case 2:
        gradientFrom_ = rgbNumber(181, 197, 143);
        gradientTo_ = rgbNumber(247, 249, 225);
        themeFrameColor_ = rgbNumber(63, 93, 56);
        break;
    case 3:
        gradientFrom_ = rgbNumber(194, 194, 171);
        gradientTo_ = rgbNumber(248, 248, 242);
        themeFrameColor_ = rgbNumber(145, 145, 115);
        break;
    case 4:
        gradientFrom_ = rgbNumber(217, 172, 1);
        gradientTo_ = rgbNumber(255, 239, 165);
        themeFrameColor_ = rgbNumber(117, 91, 30);
        break;
    case 5:
        gradientFrom_ = colorFrom_;
        gradientTo_ = colorTo_;
        themeFrameColor_ = frameColor_;
        break;
    default: // 1 and every value outside 0 to 5
        gradientFrom_ = rgbNumber(153, 151, 180);
        gradientTo_ = rgbNumber(244, 244, 251);
        themeFrameColor_ = rgbNumber(75, 75, 111);
        break;
    }
}

// Presets applied when the style changes. Each known style overwrites the text, frame and
// caption-box colours, the box height and the alignment. Styles 1 and 4 also return to theme 0. An
// unknown style changes nothing, not even the text format.
void BingkaiHias::applyStyleDefaults()
{
    switch (style_) {
    case 0:
        textColor_ = 0x00CF3603u;
        frameColor_ = rgbNumber(195, 195, 195);
        textBoxColor_ = kWhite;
        textBoxHeight_ = 22;
        alignment_ = 0;
        fillColor_ = ambient_.backColor;
        break;
    case 1:
    case 4:
        textColor_ = 0;
        frameColor_ = 0;
        textBoxColor_ = kWhite;
        textBoxHeight_ = 22;
        alignment_ = 2;
        themeColor_ = 0;
        applyThemeColors();
        break;
    case 2:
        textColor_ = 0;
        frameColor_ = 0x006A6A6Au;
        textBoxColor_ = 0x00B0EFF0u;
        textBoxHeight_ = 22;
        alignment_ = 2;
        roundedCornerTxtBox_ = true;
        break;
    case 3:
        textColor_ = 0;
        frameColor_ = 0;
        textBoxColor_ = 0x00B0EFF0u;
        textBoxHeight_ = 22;
        alignment_ = 2;
        roundedCorner_ = true;
        fillColor_ = 0x00E0FFFFu;
        break;
    default:
        return;
    }
    updateTextFormat();
}

void BingkaiHias::updateTextFormat()
{
    // Alignment 0 gives 36, 1 gives 38 and any other value gives 37. drawFrame maps these to left,
    // right and centred text.
    textFormat_ = alignment_ == 0 ? 36 : alignment_ == 1 ? 38 : 37;
}

// Copies only weight, slant, family and size into the frame's own font, keeping its other
// attributes. The size is taken in points when the source has one, else in pixels, else left as it
// was.
void BingkaiHias::copyFont(const QFont& from)
{
    font_.setBold(from.bold());
    font_.setItalic(from.italic());
    font_.setFamily(from.family());
    if (from.pointSizeF() > 0)
        font_.setPointSizeF(from.pointSizeF());
    else if (from.pixelSize() > 0)
        font_.setPixelSize(from.pixelSize());
    QWidget::setFont(font_);
}

// Signals which stored property changed, under the name readProperties and writeProperties use for
// it.
void BingkaiHias::notify(const char* key)
{
    emit propertyChanged(QString::fromLatin1(key));
}

// ---------------------------------------------------------------------------------------
// Setters

void BingkaiHias::setFrameColor(ColorNumber value)
{
    frameColor_ = value;
    // Theme 5 draws with the frame colour, so its copy is kept in step.
    if (themeColor_ == 5)
        themeFrameColor_ = value;
    notify("FrameColor");
    drawFrame();
}

void BingkaiHias::setFillColor(ColorNumber value)
{
    fillColor_ = value;
    notify("FillColor");
    drawFrame();
}

void BingkaiHias::setRoundedCornerTxtBox(bool value)
{
    roundedCornerTxtBox_ = value;
    notify("RoundedCornerTxtBox");
    drawFrame();
}

void BingkaiHias::setRoundedCorner(bool value)
{
    roundedCorner_ = value;
    notify("RoundedCorner");
    drawFrame();
}

void BingkaiHias::setCaption(const QString& value)
{
    // Redraws without emitting propertyChanged, unlike the setters around it.
    caption_ = value;
    drawFrame();
}

void BingkaiHias::setAlignment(int value)
{
    alignment_ = value;
    updateTextFormat();
    notify("Alignment");
    drawFrame();
}

void BingkaiHias::setStyle(int value)
{
    style_ = value;
    // The new style is announced before its presets overwrite other properties; those presets emit
    // no signals of their own.
    notify("Style");
    applyStyleDefaults();
    drawFrame();
}

void BingkaiHias::setTextBoxHeight(int value)
{
    textBoxHeight_ = value;
    notify("TextBoxHeight");
    drawFrame();
}

void BingkaiHias::setTextColor(ColorNumber value)
{
    textColor_ = value;
    notify("TextColor");
    drawFrame();
}

void BingkaiHias::setTextBoxColor(ColorNumber value)
{
    textBoxColor_ = value;
    notify("TextBoxColor");
    drawFrame();
}

void BingkaiHias::setBackColor(ColorNumber value)
{
    backColor_ = value;
    surfaceBackColor_ = value;
    notify("BackColor");
    drawFrame();
}

void BingkaiHias::setFont(const QFont& value)
{
    copyFont(value);
    notify("Font");
    drawFrame();
}

void BingkaiHias::setPicture(const QPixmap& value)
{
    picture_ = value;
    notify("Picture");
    drawFrame();
}

void BingkaiHias::setIconSize(int value)
{
    iconSize_ = qint16(value);
    notify("IconSize");
    drawFrame();
}

void BingkaiHias::setIconAlignment(int value)
{
    iconAlignment_ = value;
    notify("IconAlignment");
    drawFrame();
}

void BingkaiHias::setThemeColor(int value)
{
    // Setting the current theme again returns at once, with no redraw and no signal.
    if (value == themeColor_)
        return;
    themeColor_ = value;
    applyThemeColors();
    drawFrame();
    notify("ThemeColor");
}

void BingkaiHias::setColorFrom(ColorNumber value)
{
    colorFrom_ = value;
    notify("ColorFrom");
    // The gradient takes the new colour at once, whatever the theme. For themes other than 5,
    // applyThemeColors replaces it the next time it runs.
    gradientFrom_ = value;
    drawFrame();
}

void BingkaiHias::setColorTo(ColorNumber value)
{
    colorTo_ = value;
    notify("ColorTo");
    gradientTo_ = value;
    drawFrame();
}

// ---------------------------------------------------------------------------------------
// Drawing

void BingkaiHias::drawFrame()
{
    // Redraws the whole image: clear it, draw the frame, bands or caption box of the style, then
    // the caption and the icon, and queue a widget update. Each style sets the caption rectangle
    // (cl, ct, cr, cb) and the icon position, which the icon step then narrows.
    ++drawCount_;
    const int w = width();
    const int h = height();
    // The image follows the widget size. A zero or negative size leaves an empty image and only
    // schedules an update.
    if (surface_.size() != QSize(w, h))
        surface_ = QImage(std::max(w, 0), std::max(h, 0), QImage::Format_RGB32);
    if (w <= 0 || h <= 0) {
        update();
        return;
    }

    constexpr int bandMargin = 3;
    constexpr int captionIndent = 15;
    constexpr int captionGap = 6;
    const int corner = roundedCorner_ ? 10 : 0;
    Surface s(surface_);
    s.clear(surfaceBackColor_);

    int captionW = 0;
    int frameTop = 0;
    const QFontMetrics fm(font_);
    // With a caption, the frame's top edge drops to half the text height so it runs through the
    // caption's middle. Only style 0 keeps this, because the other styles set frameTop again.
    if (!caption_.isEmpty()) {
        captionW = fm.horizontalAdvance(caption_);
        const int captionH = fm.height();
        frameTop = roundHalfEven(captionH / 2.0);
    }
    int cl = 0, ct = 0, cr = 0, cb = 0; // caption rectangle
    int iconX = 0, iconY = 0;
    const ColorNumber fill = resolveColor(fillColor_);
    const ColorNumber pen = frameColor_;

    // The body gradient of styles 1 and 4 ends at four fifths of the height.
    auto body = [&](int y0) {
        // Rows run from y0 down to four fifths of the height. For example, h = 100 and y0 = 29
        // give n = 51, so rows 29 to 80 are drawn. Both ends are lightened by averaging with
        // white.
        const int n = roundHalfEven(h - y0 - 0.2 * h);
        s.gradientRows(AverageColor(gradientTo_, kWhite), AverageColor(gradientFrom_, kWhite), 1, y0,
                       roundHalfEven(w - 1), n);
    };

    switch (style_) {
    case 0:
        // Style 0 is a plain outlined frame whose top edge is broken behind the caption.
        s.roundRect(0, frameTop, w, h, corner, pen, fill);
        if (!caption_.isEmpty()) {
            int x;
            if (alignment_ == 0)
                x = captionIndent;
            else if (alignment_ == 1)
                x = roundHalfEven(w - captionW - 15 - 6);
            else
                x = roundHalfEven((w - captionW) / 2.0);
            // Paints over the frame's top edge in the fill colour from x to x+captionW+6, leaving
            // a gap that the caption fills 3 pixels in from each side. Right alignment with w =
            // 200 and captionW = 50 puts x at 129.
            s.line(x, frameTop, x + captionW + 6, frameTop, fill);
            cl = x + 3;
            ct = 0;
            cr = x + captionW + 3;
            cb = fm.height();
        }
        break;
    case 1: {
        // Style 1 puts the frame top at half the caption box height (22 gives 11). It stacks three
        // outlined gradient bands from the top: 3 pixels, the caption box, then 3 more pixels.
        frameTop = roundHalfEven(textBoxHeight_ / 2.0);
        s.roundRect(0, frameTop, w, h, corner, themeFrameColor_, AverageColor(gradientFrom_, kWhite));
        const int bw = roundHalfEven(w - 1);
        s.gradientBox(gradientTo_, gradientFrom_, 0, 0, bw, bandMargin, themeFrameColor_);
        s.gradientBox(gradientTo_, gradientFrom_, 0, bandMargin, bw, textBoxHeight_, themeFrameColor_);
        s.gradientBox(gradientTo_, gradientFrom_, 0, bandMargin + textBoxHeight_, bw, bandMargin, themeFrameColor_);
        // The body gradient starts one row below the lower band; with a box 22 high that band ends
        // at row 28, so the body starts at 29.
        body(2 * bandMargin + textBoxHeight_ + 1);
        cl = 6;
        ct = bandMargin + 1;
        cr = roundHalfEven(w - 6);
        cb = textBoxHeight_ + 2;
        // Centres the icon on the three bands: a box of 22 and an icon of 16 give y = 6.
        iconY = roundHalfEven((2 * bandMargin + textBoxHeight_ - iconSize_) / 2.0);
        break;
    }
    case 2: {
        frameTop = roundHalfEven(textBoxHeight_ / 2.0);
        s.roundRect(0, frameTop, w, h, corner, pen, fill);
        // A rounded caption box gets corner radius half its height, so its ends are round.
        const int k = roundedCornerTxtBox_ ? textBoxHeight_ : 0;
        // The caption box is inset 15 pixels from both sides of the frame.
        s.roundRect(15, 0, roundHalfEven(w - 15), textBoxHeight_, k, pen, textBoxColor_);
        cl = 24;
        ct = 0;
        cr = roundHalfEven(w - 24);
        cb = textBoxHeight_ - 1;
        // The icon's default x is 15 + 2 * 6 = 27, inside the caption box's left end.
        iconX = captionIndent + 2 * captionGap;
        iconY = roundHalfEven((textBoxHeight_ - iconSize_) / 2.0);
        break;
    }
    case 3: {
        frameTop = roundHalfEven(textBoxHeight_ / 2.0);
        s.roundRect(0, frameTop, w, h, corner, pen, fill);
        const int k = roundedCornerTxtBox_ ? 10 : 0;
        s.roundRect(0, 0, w, textBoxHeight_, k, pen, textBoxColor_);
        cl = 6;
        ct = 0;
        cr = roundHalfEven(w - 6);
        cb = textBoxHeight_ - 1;
        iconY = roundHalfEven((textBoxHeight_ - iconSize_) / 2.0);
        break;
    }
    case 4: {
        frameTop = 0;
        // Style 4 outlines the whole frame in black, with a 6-pixel gradient grip band on top, a
        // black line under the caption area and the body gradient below that line.
        s.roundRect(0, 0, w, h, corner, kBlack, AverageColor(gradientFrom_, kWhite));
        const int bw = roundHalfEven(w - 1);
        s.gradientBox(kWhite, gradientFrom_, 0, 0, bw, 2 * bandMargin, kBlack);
        // Nine grip dots centred on the band.
        const ColorNumber dark = AverageColor(kBlack, gradientFrom_);
        // Nine dots 4 pixels apart span 34 pixels, so x0 centres them. Each dot is a dark 2 by 2
        // square drawn over a white one shifted one pixel right and down, leaving a white edge.
        const int x0 = roundHalfEven((w - 34) / 2.0);
        const int y = roundHalfEven((2 * bandMargin - 2) / 2.0);
        for (int i = 0; i < 9; ++i) {
            s.boxOutline(x0 + 4 * i + 1, y + 1, 1, 1, kWhite);
            s.boxOutline(x0 + 4 * i, y, 1, 1, dark);
        }
        // Closes the caption area, which lies between the grip band and this line; the caption
        // rectangle runs from row 8 to 6 + textBoxHeight_.
        s.line(0, 6 + textBoxHeight_, roundHalfEven(w - 1), 6 + textBoxHeight_, kBlack);
        body(7 + textBoxHeight_);
        cl = 6;
        ct = 2 * bandMargin + 2;
        cr = roundHalfEven(w - 6);
        cb = textBoxHeight_ + 6;
        iconY = roundHalfEven((textBoxHeight_ - iconSize_) / 2.0 + 6);
        break;
    }
    default:
        // Any other style draws no frame. With cr left at 0, no caption is drawn either.
        break;
    }

    // Style 0 never shows the picture.
    const bool withIcon = !picture_.isNull() && style_ != 0;
    if (withIcon) {
        const int g = captionGap;
        const bool leftOrRight = alignment_ == 0 || alignment_ == 1;
        // An icon on the left (0) or right (1) takes iconSize_ plus a 6-pixel gap out of the
        // caption rectangle. With centred text both sides shrink, so the text stays centred. Any
        // other icon alignment leaves the rectangle and the style's icon x as they are.
        if (iconAlignment_ == 0) {
            cl += g + iconSize_;
            if (!leftOrRight)
                cr -= g + iconSize_;
            iconX = style_ == 2 ? 27 : 6;
        } else if (iconAlignment_ == 1) {
            if (leftOrRight) {
                cr -= g + iconSize_;
            } else {
                cl += g + iconSize_;
                cr -= g + iconSize_;
            }
            // A right icon sits 6 pixels in from the frame edge; in style 2 it sits inside the
            // caption box, which ends 15 pixels in.
            iconX = style_ == 2 ? roundHalfEven(w - 12 - iconSize_ - 15) : roundHalfEven(w - 6 - iconSize_);
        }
    }

    QPainter p(&surface_);
    // Skipped when the caption rectangle is empty, as in a frame too narrow for its insets and
    // icon.
    if (!caption_.isEmpty() && cr > cl && cb > ct) {
        const QRect rect(cl, ct, cr - cl, cb - ct);
        p.save();
        p.setClipRect(rect);
        p.setFont(font_);
        p.setPen(toQColor(textColor_));
        // TextShowMnemonic draws "&" as an underline under the next letter rather than as a
        // character.
        int flags = Qt::TextSingleLine | Qt::TextShowMnemonic | Qt::AlignVCenter;
        flags |= textFormat_ == 36 ? Qt::AlignLeft : textFormat_ == 38 ? Qt::AlignRight : Qt::AlignHCenter;
        // A caption wider than its rectangle is cut at both edges when centred.
        QRect textRect = rect;
        const int needed = fm.horizontalAdvance(caption_);
        // An over-wide caption is drawn in a rectangle of its full width placed by the alignment,
        // and the clip cuts what overflows. Right alignment keeps the text's right end, left
        // alignment keeps its left end, and centred text loses both ends.
        if (needed > rect.width()) {
            if (textFormat_ == 37)
                textRect = QRect(rect.center().x() - needed / 2, rect.top(), needed, rect.height());
            else if (textFormat_ == 38)
                textRect = QRect(rect.right() + 1 - needed, rect.top(), needed, rect.height());
            else
                textRect = QRect(rect.left(), rect.top(), needed, rect.height());
        }
        p.drawText(textRect, flags, caption_);
        p.restore();
    }
    if (withIcon) {
        // Keeps the icon below the top band: at row 5 or lower in style 1 and row 8 or lower in
        // style 4. In other styles a negative y, from an icon taller than the caption box, becomes
        // 3.
        if (style_ == 1) {
            if (iconY < bandMargin + 2)
                iconY = bandMargin + 2;
        } else if (style_ == 4) {
            if (iconY < 2 * bandMargin + 2)
                iconY = 2 * bandMargin + 2;
        } else if (iconY < 0) {
            iconY = roundHalfEven(captionGap / 2.0);
        }
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // The picture is scaled smoothly into an iconSize_ square, and its position is narrowed to
        // 16 bits.
        p.drawPixmap(QRect(qint16(iconX), qint16(iconY), iconSize_, iconSize_), picture_);
    }
    p.end();
    update();
}

void BingkaiHias::paintEvent(QPaintEvent* event)
{
    if (surface_.size() != size())
        drawFrame(); // resized while hidden
    QPainter p(this);
    // Copies only the exposed part of the image; with WA_OpaquePaintEvent set, the image supplies
    // every pixel.
    p.drawImage(event->rect(), surface_, event->rect());
}

void BingkaiHias::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Redraws at the new size straight away rather than waiting for the next paint.
    drawFrame();
}

} // namespace kliniva::controls
