// Drawing of the push button: colour arithmetic, window shape and the painters of every
// style, checked pixel by pixel on buttons painted offscreen.

#include "controls/tombolkilau.h"
#include "controls/tombolshape.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QMdiArea>
#include <QPainter>
#include <QWidget>
#include <QtTest>
#include <memory>

using namespace kliniva::controls;

namespace {

// The form's back colour differs from every colour the painters use, so a pixel equal to it shows
// where the painter left the form showing through.
const QColor kFormBack(10, 20, 30);

// A button of the given style and size on a form with a known back colour.
struct Host {
    // The button is created with this form as its parent, so it is destroyed with the form.
    QWidget form;
    TombolKilau* button;
    // The form is 20 pixels wider and taller than the button, and the button sits at (5, 5).
    // ApplyButtonShape runs after setGeometry so the window shape is built for the final size.
    Host(int style, int w, int h, const QString& caption = QString())
    {
        QPalette pal = form.palette();
        pal.setColor(QPalette::Window, kFormBack);
        form.setPalette(pal);
        form.resize(w + 20, h + 20);
        button = new TombolKilau(caption, &form);
        button->setButtonStyle(style);
        button->setGeometry(5, 5, w, h);
        button->ApplyButtonShape();
    }
    // Paints one state and returns the button's offscreen surface, whose pixel coordinates are the
    // button's own, not the form's.
    QImage paint(ButtonState s)
    {
        button->RedrawButton(s);
        return button->surface();
    }
};

QColor rgb(int r, int g, int b)
{
    return QColor(r, g, b);
}

QColor pixel(const QImage& img, int x, int y)
{
    return img.pixelColor(x, y);
}

// The columns of one row of a region, as "first-last", or "" when the row is empty.
QString rowSpan(const QRegion& region, int y, int width)
{
    // Scans width + 2 columns, past the button's last column, so a region that spills beyond the
    // width still shows in the span. For example, row 1 of the 40-pixel style-2 shape gives
    // "5-35".
    int first = -1, last = -1;
    for (int x = 0; x < width + 2; ++x) {
        if (region.contains(QPoint(x, y))) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return first < 0 ? QString() : QStringLiteral("%1-%2").arg(first).arg(last);
}

} // namespace

// Each private slot is a Qt Test case, and a slot ending in _data supplies the rows for the slot
// of the same name.
class TestTombolPaint : public QObject {
    Q_OBJECT
private slots:
    void blendColors_data();
    void blendColors();
    void clampValue();
    void getRgbResolvesSystemColours();
    void words();
    void radiusPerStyle_data();
    void radiusPerStyle();
    void regionOfSmallStyle2Button();
    void regionMatchesPointTest_data();
    void regionMatchesPointTest();
    void windowMaskFollowsStyle();

    void xpAtRest();
    void xpPressed();
    void xpFocusAndHoverMarks();
    void xpIgnoresColourProperties();
    void flatStyle();
    void formBackOfModuleWindow();
    void glossStyle7RedButton();
    void glossStyle5ExitButton();
    void glossStyle7LowButton();
    void glossDisabled();
    void glossBorderBrightness();
    void glossUnknownStatePaintsNothing();
    void shadedStyle6();

    void captionPressedOffset();
    void captionMarkerUnderlines();
    void captionDisabledIsEmbossed();
    void captionWiderThanButton();
    void captionHighlightInHover();
    void pictureAlignment();

    void tinyAndHugeButtonsDoNotFail();
    void keyboardFocusRing_data();
    void keyboardFocusRing();
    void systemColourNumbers();
};

// cornerDotted is true for rows where the ring's corner pixel (3, 3) is on the ring, and false for
// rows where that corner is left out.
void TestTombolPaint::keyboardFocusRing_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("cornerDotted"); // (3, 3): the corner of a square or nearly square ring
    QTest::newRow("0 at rest") << 0 << QSize(73, 25) << int(StateFocused) << true;
    QTest::newRow("1 flat at rest") << 1 << QSize(49, 17) << int(StateFocused) << true;
    QTest::newRow("1 flat hovered") << 1 << QSize(49, 17) << int(StateHover) << true;
    QTest::newRow("5 exit button") << 5 << QSize(121, 33) << int(StateFocused) << false;
    QTest::newRow("7 delete button") << 7 << QSize(97, 33) << int(StateFocused) << false;
    QTest::newRow("7 low button") << 7 << QSize(113, 17) << int(StateFocused) << true;
    QTest::newRow("7 pressed") << 7 << QSize(97, 33) << int(StatePressed) << false;
    QTest::newRow("2") << 2 << QSize(73, 25) << int(StateFocused) << false;
    QTest::newRow("6 shaded") << 6 << QSize(73, 25) << int(StateFocused) << false;
}

void TestTombolPaint::keyboardFocusRing()
{
    // The same button in the same state, with the keyboard's focus and without: the only
    // pixels that differ are the dots of the ring, in the caption's colour, three pixels
    // inside the edge, every other pixel.
    QFETCH(int, style);
    QFETCH(QSize, size);
    QFETCH(int, state);
    QFETCH(bool, cornerDotted);
    // Both buttons get a magenta caption colour, so the ring's dots, drawn in the caption colour,
    // can be told apart from every body pixel.
    const QColor ring(255, 0, 255);
    Host plain(style, size.width(), size.height());
    Host marked(style, size.width(), size.height());
    for (Host* h : {&plain, &marked})
        h->button->setForeColor(rgbNumber(ring.red(), ring.green(), ring.blue()));
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    // Only the marked button gets a tab focus-in, which turns FocusMarkShown on; the plain button
    // never has keyboard focus.
    QApplication::sendEvent(marked.button, &in);
    QVERIFY(marked.button->FocusMarkShown());
    const QImage a = plain.paint(ButtonState(state));
    const QImage b = marked.paint(ButtonState(state));
    const int W = size.width(), H = size.height();
    int dots = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (a.pixel(x, y) == b.pixel(x, y))
                continue;
            ++dots;
            QCOMPARE(b.pixelColor(x, y), ring);
            // Every pixel that differs must be on the checkerboard (x + y even) and inside the box
            // inset by three pixels, from (3, 3) to (W - 4, H - 4).
            QVERIFY2((x + y) % 2 == 0 && x >= 3 && y >= 3 && x <= W - 4 && y <= H - 4,
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    // For 73 x 25 the ring needs more than (73 + 25) / 2 = 49 differing pixels.
    QVERIFY2(dots > (W + H) / 2, qPrintable(QString::number(dots))); // round it, not a few stray pixels
    // On all four sides, at the middle.
    const int ym = (H / 2) | 1, xm = (W / 2) | 1;
    // ym and xm are made odd with | 1, so the left and top probes land on dots. For example, at 73
    // x 25, ym = 12 | 1 = 13, and 3 + 13 = 16 is even.
    QCOMPARE(b.pixelColor(3, ym), ring);
    QCOMPARE(b.pixelColor(xm, 3), ring);
    // On the right and bottom edges the probe moves one pixel down or right when its coordinate
    // sum would be odd. At W = 73, x = 69 and 69 + 13 = 82 is even, so ym is kept.
    QCOMPARE(b.pixelColor(W - 4, (W - 4 + ym) % 2 ? ym + 1 : ym), ring);
    QCOMPARE(b.pixelColor((xm + H - 4) % 2 ? xm + 1 : xm, H - 4), ring);
    QCOMPARE(b.pixelColor(3, 3) == ring, cornerDotted);

    // Gone with the focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    // Focus-out must clear the mark, and the next paint must match the unfocused button pixel for
    // pixel.
    QApplication::sendEvent(marked.button, &out);
    QVERIFY(!marked.button->FocusMarkShown());
    QCOMPARE(marked.paint(ButtonState(state)), a);
}

// Each row holds two colour numbers, a percent, the blended colour, and the percent as BlendColors
// leaves it. The percent is passed by reference and clamped into 0..100.
void TestTombolPaint::blendColors_data()
{
    QTest::addColumn<uint>("c1");
    QTest::addColumn<uint>("c2");
    QTest::addColumn<int>("pct");
    QTest::addColumn<uint>("expected");
    QTest::addColumn<int>("pctAfter");
    // Worked: 0 + (80 - 0) * 50 / 100 = 40; 153 * 50 / 100 = 76.5, kept as 76; 233 gives 116.
    QTest::newRow("half of body") << uint(rgbNumber(0, 0, 0)) << uint(rgbNumber(80, 153, 233)) << 50
                                  << uint(rgbNumber(40, 76, 116)) << 50;
    // Each channel moves from c1 toward c2 by a truncated step. Red: 255 + (80 - 255) * 30 / 100 =
    // 255 - 52.5, and the step truncated to 52 gives 203. Green: 255 - 30 = 225. Blue: 255 - 6 =
    // 249.
    QTest::newRow("steps truncate toward zero") << uint(rgbNumber(255, 255, 255)) << uint(rgbNumber(80, 153, 233))
                                                << 30 << uint(rgbNumber(203, 225, 249)) << 30;
    QTest::newRow("above 100 is 100") << uint(rgbNumber(0, 0, 0)) << uint(rgbNumber(80, 153, 233)) << 150
                                      << uint(rgbNumber(80, 153, 233)) << 100;
    QTest::newRow("below 0 is 0") << uint(rgbNumber(1, 2, 3)) << uint(rgbNumber(80, 153, 233)) << -20
                                  << uint(rgbNumber(1, 2, 3)) << 0;
    QTest::newRow("border +50") << uint(rgbNumber(80, 153, 233)) << uint(rgbNumber(255, 255, 255)) << 50
                                << uint(rgbNumber(167, 204, 244)) << 50;
    // Toward black, the half step of 153 is 76.5, truncated to 76, so green ends at 77. The "half
    // of body" row blends the other way and gets 76.
    QTest::newRow("border -50") << uint(rgbNumber(80, 153, 233)) << uint(rgbNumber(0, 0, 0)) << 50
                                << uint(rgbNumber(40, 77, 117)) << 50;
}

void TestTombolPaint::blendColors()
{
    QFETCH(uint, c1);
    QFETCH(uint, c2);
    QFETCH(int, pct);
    QFETCH(uint, expected);
    QFETCH(int, pctAfter);
    // A copy, so the percent written back by reference can be compared with pctAfter.
    int p = pct;
    QCOMPARE(uint(TombolKilau::BlendColors(c1, c2, p)), expected);
    QCOMPARE(p, pctAfter);
}

void TestTombolPaint::clampValue()
{
    QCOMPARE(ClampValue(150, -100, 100), 100);
    QCOMPARE(ClampValue(-300, -100, 100), -100);
    QCOMPARE(ClampValue(7, 1, 20), 7);
    // A maximum below the minimum: a value at or above the minimum gives the maximum.
    QCOMPARE(ClampValue(5, 3, 1), 1);
    QCOMPARE(ClampValue(2, 3, 1), 3);
}

void TestTombolPaint::getRgbResolvesSystemColours()
{
    int r = -1, g = -1, b = -1;
    // A plain colour number holds red in its low byte. A number with the top bit set names a
    // system colour, which GetRGB resolves.
    TombolKilau::GetRGB(r, g, b, rgbNumber(80, 153, 233));
    QCOMPARE(QList<int>({r, g, b}), QList<int>({80, 153, 233}));
    TombolKilau::GetRGB(r, g, b, 0x80000008u); // window text
    QCOMPARE(QList<int>({r, g, b}), QList<int>({0, 0, 0}));
    TombolKilau::GetRGB(r, g, b, systemColorNumber(SysButtonFace));
    QCOMPARE(QList<int>({r, g, b}), QList<int>({240, 240, 240}));
    // An unknown system colour index resolves to black rather than failing.
    TombolKilau::GetRGB(r, g, b, 0x800000FFu); // no such system colour
    QCOMPARE(QList<int>({r, g, b}), QList<int>({0, 0, 0}));
}

void TestTombolPaint::words()
{
    // LowWord and HighWord return 16-bit halves as signed values: 0xFFFF reads as -1, 0x8000 as
    // -32768, and 0x7FFF stays 32767.
    QCOMPARE(int(LowWord(qint32(0x1234FFFF))), -1);
    QCOMPARE(int(HighWord(qint32(0xFFFE0000u))), -2);
    QCOMPARE(int(HighWord(qint32(0x0001ABCD))), 1);
    QCOMPARE(int(LowWord(qint32(0x00007FFF))), 32767);
    QCOMPARE(int(LowWord(qint32(0x00008000))), -32768);
}

void TestTombolPaint::radiusPerStyle_data()
{
    // The radius depends on both style and size. Style 3 gives 12 at 73 x 25 and at 10 x 10, while
    // style 7 gives 7 at 73 x 25 and 9 at 97 x 33.
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("radius");
    QTest::newRow("style 2") << 2 << 73 << 25 << 13;
    QTest::newRow("style 4") << 4 << 73 << 25 << 13;
    QTest::newRow("style 5") << 5 << 121 << 33 << 17;
    QTest::newRow("style 7") << 7 << 73 << 25 << 7;
    QTest::newRow("style 6") << 6 << 73 << 25 << 8;
    QTest::newRow("style 3") << 3 << 73 << 25 << 12;
    QTest::newRow("style 3 small") << 3 << 10 << 10 << 12;
    QTest::newRow("style 2 narrow") << 2 << 20 << 30 << 10;
    QTest::newRow("style 7 97x33") << 7 << 97 << 33 << 9;
}

void TestTombolPaint::radiusPerStyle()
{
    QFETCH(int, style);
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, radius);
    Host host(style, w, h);
    QCOMPARE(host.button->CornerRadius(), radius);
}

void TestTombolPaint::regionOfSmallStyle2Button()
{
    // A 40 x 12 style-2 button gets radius 7. Its shape leaves row 0 and column 0 empty, covers
    // columns 5 to 35 on row 1, and widens to 1-39 by row 4.
    Host host(2, 40, 12);
    QCOMPARE(host.button->CornerRadius(), 7);
    const QRegion shape = host.button->mask();
    QCOMPARE(rowSpan(shape, 0, 40), QString());
    QCOMPARE(rowSpan(shape, 1, 40), QStringLiteral("5-35"));
    QCOMPARE(rowSpan(shape, 4, 40), QStringLiteral("1-39"));
    for (int y = 0; y < 12; ++y)
        QVERIFY(!shape.contains(QPoint(0, y)));
    // The inner region is one pixel inside.
    const QRegion inner = host.button->innerRegion();
    // On row 6 the inner region starts at column 2, one pixel inside the outer shape's first
    // column, 1.
    QVERIFY(!inner.contains(QPoint(1, 6)));
    QVERIFY(inner.contains(QPoint(2, 6)));
    QVERIFY(!inner.contains(QPoint(20, 1)));
}

void TestTombolPaint::regionMatchesPointTest_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("r");
    QTest::newRow("40x12 r7") << 40 << 12 << 7;
    QTest::newRow("97x33 r9") << 97 << 33 << 9;
    QTest::newRow("121x33 r17") << 121 << 33 << 17;
    QTest::newRow("73x25 r8") << 73 << 25 << 8;
    QTest::newRow("r below 1") << 30 << 10 << 0;
}

void TestTombolPaint::regionMatchesPointTest()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, r);
    // The box is tested at offset 0, and at offset 1 with its size shrunk by two, the way an inner
    // region sits inside the outer one.
    for (const int l : {0, 1}) {
        const int bw = w - 2 * l, bh = h - 2 * l;
        int used = -1;
        const QRegion region = BuildRoundRegion(l, l, bw, bh, r, &used);
        // BuildRoundRegion reports the radius it used, and a radius below 1 is raised to 1, as the
        // "r below 1" row checks.
        QCOMPARE(used, qMax(1, r));
        // The scan runs one pixel beyond the box on every side, so pixels outside it must also be
        // absent from the region.
        for (int y = -1; y <= l + bh; ++y) {
            for (int x = -1; x <= l + bw; ++x) {
                // The expected membership is the box bounds combined with PointInRoundShape at the
                // used radius, so the region and the point test must agree pixel for pixel.
                const bool expected = x >= 0 && y >= 0 && x < l + bw && y < l + bh
                    && PointInRoundShape(x, y, l, l, bw, bh, used);
                if (region.contains(QPoint(x, y)) != expected)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 (box at %3)").arg(x).arg(y).arg(l)));
            }
        }
    }
}

void TestTombolPaint::windowMaskFollowsStyle()
{
    Host host(2, 73, 25);
    QVERIFY(!host.button->mask().isEmpty());
    // Switching to the square style 0 clears both the window mask and the inner region.
    // CornerRadius still returns the value computed for the rounded shape.
    host.button->setButtonStyle(0);
    QVERIFY(host.button->mask().isEmpty());
    QVERIFY(host.button->innerRegion().isEmpty());
    QCOMPARE(host.button->CornerRadius(), 13); // kept from the rounded shape
}

void TestTombolPaint::xpAtRest()
{
    // Style 0 at rest draws a (0, 60, 116) edge on all four sides and softer pixels beside each
    // corner. The four corner pixels themselves keep the form's colour.
    Host host(0, 73, 25);
    const QImage img = host.paint(StateNormal);
    QCOMPARE(pixel(img, 10, 18), rgb(239, 238, 234));
    QCOMPARE(pixel(img, 10, 20), rgb(236, 235, 230));
    QCOMPARE(pixel(img, 10, 23), rgb(214, 208, 197));
    QCOMPARE(pixel(img, 10, 24), rgb(0, 60, 116)); // the bottom edge alone
    QCOMPARE(pixel(img, 10, 0), rgb(0, 60, 116));
    QCOMPARE(pixel(img, 0, 12), rgb(0, 60, 116));
    QCOMPARE(pixel(img, 72, 12), rgb(0, 60, 116));
    QCOMPARE(pixel(img, 1, 0), rgb(122, 149, 168));
    QCOMPARE(pixel(img, 71, 24), rgb(122, 149, 168));
    QCOMPARE(pixel(img, 1, 1), rgb(37, 87, 131));
    QCOMPARE(pixel(img, 71, 23), rgb(37, 87, 131));
    for (const QPoint p : {QPoint(0, 0), QPoint(72, 0), QPoint(72, 24), QPoint(0, 24)})
        QCOMPARE(pixel(img, p.x(), p.y()), kFormBack);
    // Checked and unknown states share the resting body.
    QCOMPARE(host.paint(StateChecked), img);
    // State 9 is not one of the named states, and like StateChecked it paints the same image as
    // StateNormal.
    QCOMPARE(host.paint(ButtonState(9)), img);
}

void TestTombolPaint::xpPressed()
{
    Host host(0, 73, 25);
    // Pressed darkens the top rows and lightens the bottom-left pixel. The corners still show the
    // form.
    const QImage img = host.paint(StatePressed);
    QCOMPARE(pixel(img, 10, 1), rgb(209, 204, 193));
    QCOMPARE(pixel(img, 10, 4), rgb(228, 228, 220));
    QCOMPARE(pixel(img, 0, 24), rgb(247, 246, 245));
    QCOMPARE(pixel(img, 0, 0), kFormBack);
    QCOMPARE(pixel(img, 72, 24), kFormBack);
}

void TestTombolPaint::xpFocusAndHoverMarks()
{
    // Focus and hover draw coloured rows below the top edge and above the bottom edge. The focus
    // marks reach three columns in at the left and two at the right, so pixels at (3, 10) and (69,
    // 10) match the resting image.
    Host host(0, 73, 25);
    QImage img = host.paint(StateFocused);
    QCOMPARE(pixel(img, 10, 1), rgb(206, 231, 255));
    QCOMPARE(pixel(img, 10, 2), rgb(188, 212, 246));
    QCOMPARE(pixel(img, 1, 3), rgb(182, 207, 244));
    QCOMPARE(pixel(img, 2, 3), rgb(182, 207, 244));
    QCOMPARE(pixel(img, 2, 21), rgb(143, 178, 230));
    QCOMPARE(pixel(img, 70, 21), rgb(143, 178, 230));
    QCOMPARE(pixel(img, 71, 3), rgb(182, 207, 244));
    QCOMPARE(pixel(img, 3, 10), pixel(host.paint(StateNormal), 3, 10)); // three marks at the left only
    QCOMPARE(pixel(img, 69, 10), pixel(host.paint(StateNormal), 69, 10)); // two at the right
    QCOMPARE(pixel(img, 10, 22), rgb(137, 173, 228));
    QCOMPARE(pixel(img, 10, 23), rgb(105, 130, 238));

    img = host.paint(StateHover);
    QCOMPARE(pixel(img, 10, 1), rgb(255, 240, 202));
    QCOMPARE(pixel(img, 10, 2), rgb(253, 216, 137));
    QCOMPARE(pixel(img, 1, 3), rgb(252, 211, 126));
    QCOMPARE(pixel(img, 10, 22), rgb(248, 178, 48));
    QCOMPARE(pixel(img, 10, 23), rgb(229, 151, 0));
}

void TestTombolPaint::xpIgnoresColourProperties()
{
    // For styles 0 and 1, body colours, BorderBrightness and the enabled flag leave the image
    // unchanged.
    for (const int style : {0, 1}) {
        Host host(style, 73, 25);
        const QImage before = host.paint(StateHover);
        host.button->setColorButtonUp(rgbNumber(255, 0, 0));
        host.button->setColorButtonHover(rgbNumber(0, 255, 0));
        host.button->setBorderBrightness(80);
        host.button->setEnabled(false);
        QCOMPARE(host.paint(StateHover), before);
    }
}

void TestTombolPaint::flatStyle()
{
    // The flat style at rest and when focused paints nothing over the form, so the form colour
    // shows even inside the body.
    Host host(1, 73, 25);
    QImage img = host.paint(StateNormal);
    QCOMPARE(pixel(img, 10, 10), kFormBack);
    QCOMPARE(pixel(img, 0, 10), kFormBack);
    QCOMPARE(host.paint(StateFocused), img);

    img = host.paint(StateHover);
    QCOMPARE(pixel(img, 10, 1), rgb(254, 254, 253));
    QCOMPARE(pixel(img, 10, 0), rgb(206, 206, 195));
    QCOMPARE(pixel(img, 1, 1), rgb(216, 216, 205));

    img = host.paint(StatePressed);
    QCOMPARE(pixel(img, 10, 1), rgb(220, 218, 209));
    QCOMPARE(pixel(img, 10, 0), rgb(157, 157, 146));

    // Checked paints a white body with its own border colours.
    img = host.paint(StateChecked);
    QCOMPARE(pixel(img, 10, 10), rgb(255, 255, 255));
    QCOMPARE(pixel(img, 10, 0), rgb(122, 152, 175));
    QCOMPARE(pixel(img, 1, 0), rgb(203, 213, 214));

    // Latched: every request paints the checked look.
    host.button->setChecked(true);
    // RedrawButton takes the state by reference. On a checked button it rewrites any requested
    // state to StateChecked and paints the same image as for StateChecked.
    ButtonState s = StateHover;
    host.button->RedrawButton(s);
    QCOMPARE(s, StateChecked);
    QCOMPARE(host.button->surface(), img);
}

void TestTombolPaint::formBackOfModuleWindow()
{
    // A button in a frame of a module window shown in the main window's workspace takes the
    // module window's colour, not the main window's.
    QMdiArea workspace;
    // The workspace gets a different colour, (1, 2, 3), so the test fails if the painter takes the
    // form colour from the main window.
    QPalette mainPal = workspace.palette();
    mainPal.setColor(QPalette::Window, QColor(1, 2, 3));
    workspace.setPalette(mainPal);
    auto* module = new QWidget;
    QPalette pal = module->palette();
    pal.setColor(QPalette::Window, QColor(50, 60, 70));
    module->setPalette(pal);
    auto* frame = new QFrame(module);
    auto* button = new TombolKilau(QString(), frame);
    button->setButtonStyle(1);
    button->resize(73, 25);
    // addSubWindow wraps the module in a sub-window, so the button's ancestors run frame, module,
    // sub-window, workspace. The expected colour is the module's.
    workspace.addSubWindow(module);
    button->RedrawButton(StateNormal);
    QCOMPARE(pixel(button->surface(), 10, 10), rgb(50, 60, 70));
}

void TestTombolPaint::glossStyle7RedButton()
{
    Host host(7, 97, 33);
    // Only the resting body colour changes; the hover and pressed probes below show the default
    // body colours.
    host.button->setColorButtonUp(rgbNumber(255, 128, 128));
    QCOMPARE(host.button->CornerRadius(), 9);
    const QImage img = host.paint(StateNormal);
    QCOMPARE(pixel(img, 48, 2), rgb(255, 242, 242)); // highlight rows
    QCOMPARE(pixel(img, 48, 5), rgb(255, 221, 221));
    QCOMPARE(pixel(img, 18, 16), rgb(216, 182, 191)); // glow ring 10
    // Column 0 lies outside the window shape, so the border ring is probed at column 1.
    QCOMPARE(pixel(img, 1, 16), rgb(255, 128, 128)); // border ring in the body colour
    QCOMPARE(pixel(img, 96, 16), rgb(255, 128, 128));
    // Hover and pressed take their own body colours.
    QCOMPARE(pixel(host.paint(StateHover), 1, 16), rgb(144, 192, 255));
    QCOMPARE(pixel(host.paint(StatePressed), 1, 16), rgb(80, 153, 233));
}

void TestTombolPaint::glossStyle5ExitButton()
{
    Host host(5, 121, 33);
    QCOMPARE(host.button->CornerRadius(), 17);
    const QImage img = host.paint(StateNormal);
    QCOMPARE(pixel(img, 60, 3), rgb(243, 248, 254));
}

void TestTombolPaint::glossStyle7LowButton()
{
    Host host(7, 113, 17);
    QCOMPARE(host.button->CornerRadius(), 5);
    const QImage img = host.paint(StateNormal);
    QCOMPARE(pixel(img, 56, 8), rgb(176, 237, 255)); // the innermost ring reaches ColorBright
    QCOMPARE(pixel(img, 56, 2), rgb(220, 235, 251));
}

void TestTombolPaint::glossDisabled()
{
    Host host(7, 97, 33);
    host.button->setEnabled(false);
    // Disabled, every state paints the same grey border, and ring 10 is blended half way to white:
    // 192 + (255 - 192) / 2 = 223.5, truncated to 223, and 176 + 79 / 2 gives 215.
    for (const ButtonState s : {StateNormal, StateHover, StatePressed, StateFocused}) {
        const QImage img = host.paint(s);
        QCOMPARE(pixel(img, 1, 16), rgb(192, 192, 176));
        QCOMPARE(pixel(img, 18, 16), rgb(223, 223, 215)); // ring 10: half way to white
    }
}

void TestTombolPaint::glossBorderBrightness()
{
    Host host(7, 97, 33);
    host.button->setBorderBrightness(50);
    // +50 blends the default body (80, 153, 233) half way toward white, the same result as the
    // "border +50" blend row; -50 goes half way toward black.
    QCOMPARE(pixel(host.paint(StateNormal), 1, 16), rgb(167, 204, 244));
    host.button->setBorderBrightness(-50);
    QCOMPARE(pixel(host.paint(StateNormal), 1, 16), rgb(40, 77, 117));

    // A stored value above 100 is kept when read, and clamped by the first glossy paint.
    DesignProperties stored;
    // The value goes through a DesignProperties store, so it reaches the button without passing
    // through the setter.
    stored.write(QStringLiteral("borderbrightness"), 150, QVariant());
    stored.write(QStringLiteral("style"), 7, 0);
    QWidget form;
    TombolKilau b(stored, &form);
    b.resize(97, 33);
    QCOMPARE(b.BorderBrightness(), 150);
    b.ApplyButtonShape();
    b.RedrawButton(StateNormal);
    // Clamping happens during the glossy paint, not when the value is read. At 100 the border
    // blends all the way to white.
    QCOMPARE(b.BorderBrightness(), 100);
    QCOMPARE(pixel(b.surface(), 1, 16), rgb(255, 255, 255));
}

void TestTombolPaint::glossUnknownStatePaintsNothing()
{
    Host host(7, 97, 33);
    // State 5 is not a state the glossy painter handles, so the body and the border both keep the
    // form colour.
    const QImage img = host.paint(ButtonState(5));
    QCOMPARE(pixel(img, 48, 16), kFormBack);
    QCOMPARE(pixel(img, 1, 16), kFormBack);
}

void TestTombolPaint::shadedStyle6()
{
    Host host(6, 73, 25);
    QCOMPARE(host.button->CornerRadius(), 8);
    const QImage img = host.paint(StateNormal);
    // The top row, the bottom row and the last column keep the form colour.
    QCOMPARE(pixel(img, 36, 0), kFormBack);
    QCOMPARE(pixel(img, 36, 24), kFormBack);
    QCOMPARE(pixel(img, 72, 12), kFormBack); // the last column is not painted
    // The ring is the body blended half way to black, matching the "half of body" blend row.
    QCOMPARE(pixel(img, 36, 1), rgb(40, 76, 116)); // the ring: half the body
    QCOMPARE(pixel(img, 36, 2), rgb(159, 222, 251)); // shade 83
    QCOMPARE(pixel(img, 36, 22), rgb(159, 222, 251));
    QCOMPARE(pixel(img, 36, 12), rgb(80, 153, 233)); // shade 0: the body
    QCOMPARE(pixel(img, 36, 3), rgb(236, 244, 253)); // the crescent
    // No disabled look, and BorderBrightness is ignored.
    host.button->setEnabled(false);
    host.button->setBorderBrightness(100);
    // Neither the disabled flag nor BorderBrightness changes the shaded style's image.
    QCOMPARE(host.paint(StateNormal), img);
}

// Caption tests use a style without painter so that only the caption is drawn.
namespace {
// Returns the bounding box of every pixel that differs from the background, or an empty rect when
// none does.
QRect inkBox(const QImage& img, const QColor& background)
{
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}
} // namespace

void TestTombolPaint::captionPressedOffset()
{
    // Style 8 has no body painter, so every pixel that is not background belongs to the caption.
    Host host(8, 120, 30, QStringLiteral("Simpan"));
    const QImage rest = host.paint(StateNormal);
    const QImage pressed = host.paint(StatePressed);
    const QRect a = inkBox(rest, kFormBack);
    const QRect b = inkBox(pressed, kFormBack);
    QVERIFY(!a.isEmpty());
    // Pressing moves the caption one pixel right and down without changing any of its pixels.
    QCOMPARE(b, a.translated(1, 1));
    QCOMPARE(pressed.copy(b), rest.copy(a));
    // Latched buttons never show the offset.
    host.button->setChecked(true);
    // With setChecked(true), a pressed paint matches the resting image exactly.
    QCOMPARE(host.paint(StatePressed), rest);
}

void TestTombolPaint::captionMarkerUnderlines()
{
    // Alignment 9 puts the caption at (0, 0), so both captions start at the same point.
    Host marked(8, 120, 30, QStringLiteral("&Tambah"));
    marked.button->setPictureAlignment(9);
    Host plain(8, 120, 30, QStringLiteral("Tambah"));
    plain.button->setPictureAlignment(9);
    const QImage m = marked.paint(StateNormal);
    const QImage p = plain.paint(StateNormal);
    QVERIFY(m != p);
    // The marker itself is not drawn (the text is no wider than the plain one, give or take
    // the kerning that the underlined letter breaks), and the first letter is underlined:
    // the marked caption has ink on rows below the plain one's, under the "T" only.
    const QRect plainBox = inkBox(p, kFormBack);
    const QRect markedBox = inkBox(m, kFormBack);
    QCOMPARE(markedBox.left(), plainBox.left());
    // Three extra pixels allow for the kerning change around the underlined letter.
    QVERIFY(markedBox.width() <= plainBox.width() + 3);
    QVERIFY(markedBox.bottom() > plainBox.bottom());
    // Takes only the rows below the plain caption's lowest ink, which hold nothing but the
    // underline.
    const QImage underline = m.copy(0, plainBox.bottom() + 1, 120, markedBox.bottom() - plainBox.bottom());
    const QRect lineBox = inkBox(underline, kFormBack);
    QVERIFY(!lineBox.isEmpty());
    QVERIFY(lineBox.width() >= 3);
    // The underline ends within the first third of the caption, under the first letter.
    QVERIFY(lineBox.right() < plainBox.left() + plainBox.width() / 3);
    // "&&" draws one ampersand.
    Host amp(8, 120, 30, QStringLiteral("A&&B"));
    amp.button->setPictureAlignment(9);
    // Only that something is drawn is checked here, not the glyph's shape.
    QVERIFY(!inkBox(amp.paint(StateNormal), kFormBack).isEmpty());
}

void TestTombolPaint::captionDisabledIsEmbossed()
{
    Host host(8, 120, 30, QStringLiteral("Hapus"));
    host.button->setForeColor(rgbNumber(0, 0, 255));
    host.button->setEnabled(false);
    // In each state the disabled caption is drawn in white and (160, 160, 160), and never in the
    // fore colour.
    for (const ButtonState s : {StateNormal, StateHover, StatePressed}) {
        const QImage img = host.paint(s);
        bool light = false, shadow = false, fore = false;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                light |= c == QColor(255, 255, 255);
                shadow |= c == QColor(160, 160, 160);
                fore |= c == QColor(0, 0, 255);
            }
        QVERIFY(light);
        QVERIFY(shadow);
        QVERIFY(!fore);
    }
}

void TestTombolPaint::captionWiderThanButton()
{
    // A caption wider than the button starts at abs(W / 2 - tw / 2) (whole-number halves),
    // to the right of the left edge, and runs off the right edge.
    const QString caption = QStringLiteral("Simpan dan cetak struk pembayaran");
    Host host(8, 100, 25, caption);
    // tw is measured with the button's own font, the same font the caption is drawn in.
    const int tw = QFontMetrics(host.button->font()).horizontalAdvance(caption);
    QVERIFY(tw > 100);
    QVERIFY(tw < 300);
    // For a hypothetical 180-pixel caption, 100 / 2 - 180 / 2 = -40, and abs puts the start at
    // column 40.
    const int cx = std::abs(100 / 2 - tw / 2);
    const QRect box = inkBox(host.paint(StateNormal), kFormBack);
    // Two pixels of slack allow for the first glyph's side bearing.
    QVERIFY(box.left() >= cx);
    QVERIFY(box.left() <= cx + 2);
    // Ink reaches the last column, 99, so the caption is cut off at the button's edge.
    QCOMPARE(box.right(), 99);
}

void TestTombolPaint::captionHighlightInHover()
{
    Host host(8, 120, 30, QStringLiteral("Cetak"));
    host.button->setCaptionHighLiteColor(rgbNumber(255, 0, 0));
    const auto hasRed = [](const QImage& img) {
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) == QColor(255, 0, 0))
                    return true;
        return false;
    };
    // A highlight colour alone changes nothing. setCaptionHighLite must also be on, and only the
    // hover state uses it.
    QVERIFY(!hasRed(host.paint(StateHover))); // off by default
    host.button->setCaptionHighLite(true);
    QVERIFY(hasRed(host.paint(StateHover)));
    QVERIFY(!hasRed(host.paint(StateNormal)));
}

void TestTombolPaint::pictureAlignment()
{
    QPixmap pic(10, 6);
    // The magenta fill lets picBox find the picture by colour.
    pic.fill(QColor(255, 0, 255));
    const auto picBox = [](const QImage& img) {
        QRect box;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) == QColor(255, 0, 255))
                    box |= QRect(x, y, 1, 1);
        return box;
    };
    Host host(8, 100, 40, QString());
    host.button->setPicture(pic);
    // (picture above caption) px = (W - pw) \ 2 + 1, py = (H - ph) \ 2 + 1 without caption
    QCOMPARE(picBox(host.paint(StateNormal)), QRect(46, 18, 10, 6));
    // Pressing moves the picture one pixel right and down, as it does the caption.
    QCOMPARE(picBox(host.paint(StatePressed)), QRect(47, 19, 10, 6));
    host.button->setPictureAlignment(1);
    // Alignment 1 centres the picture one pixel further left, at 45.
    QCOMPARE(picBox(host.paint(StateNormal)), QRect(45, 18, 10, 6));
    host.button->setPictureAlignment(2); // never rounded: margin 8
    QCOMPARE(picBox(host.paint(StateNormal)), QRect(8, 18, 10, 6));
    host.button->setPictureAlignment(3);
    // Alignment 3 keeps the same margin from the right edge: 100 - 8 - 10 = 82.
    QCOMPARE(picBox(host.paint(StateNormal)), QRect(100 - 8 - 10, 18, 10, 6));
    // After a rounded style the kept radius is the margin.
    host.button->setButtonStyle(2);
    host.button->setButtonStyle(8);
    // Style 2 sets radius 21 for this 100 x 40 button, and style 8 keeps it, so alignment 2 then
    // uses 21 as its margin.
    QCOMPARE(host.button->CornerRadius(), 21);
    host.button->setPictureAlignment(2);
    QCOMPARE(picBox(host.paint(StateNormal)), QRect(21, 18, 10, 6));
    // Disabled: no picture colours, an embossed silhouette.
    host.button->setEnabled(false);
    // Disabled, no magenta pixel remains.
    QVERIFY(picBox(host.paint(StateNormal)).isEmpty());
    // Hover with the icon highlight: a silhouette in its colour.
    host.button->setEnabled(true);
    host.button->setIconHighLite(true);
    host.button->setIconHighLiteColor(rgbNumber(0, 128, 0));
    const QImage hover = host.paint(StateHover);
    QVERIFY(picBox(hover).isEmpty());
    // (25, 20) lies inside the picture's box, columns 21..30 and rows 18..23, and is painted in
    // the icon highlight colour.
    QCOMPARE(hover.pixelColor(25, 20), QColor(0, 128, 0));
}

void TestTombolPaint::tinyAndHugeButtonsDoNotFail()
{
    QPixmap pic(16, 16);
    pic.fill(Qt::red);
    const QList<QSize> sizes = {QSize(0, 0), QSize(1, 1), QSize(1, 0), QSize(2, 2), QSize(3, 5), QSize(4, 4),
                                QSize(5, 7), QSize(7, 7), QSize(8, 8), QSize(20, 30), QSize(4, 40), QSize(60, 3)};
    // Styles -1 and 9 lie outside the named styles. For each size, states 0 to 6 are painted, and
    // the enabled flag toggles after each paint, so both enabled and disabled paths run.
    for (int style = -1; style <= 9; ++style) {
        for (const QSize& size : sizes) {
            Host host(style, size.width(), size.height(), QString(300, QLatin1Char('W')));
            host.button->setPicture(pic);
            for (int s = 0; s <= 6; ++s) {
                host.paint(ButtonState(s));
                host.button->setEnabled(s % 2 == 0);
            }
            // For a positive size the surface matches the button's size exactly; zero sizes are
            // only required not to fail.
            if (size.width() > 0 && size.height() > 0)
                QCOMPARE(host.button->surface().size(), size);
        }
    }
    // A very long caption on a normal button.
    Host longCaption(0, 73, 25, QString(100000, QLatin1Char('&')));
    // A caption of 100000 markers, painted pressed so the caption offset also runs.
    longCaption.paint(StatePressed);
    // Negative sizes become empty; very large ones are not drawn but do not fail.
    Host neg(7, 10, 10);
    // A negative size must reshape and paint without failing.
    neg.button->resize(-5, -7);
    neg.button->ApplyButtonShape();
    neg.paint(StateHover);
    Host huge(7, 10, 10);
    huge.button->resize(100000, 100000);
    huge.button->ApplyButtonShape();
    huge.paint(StateNormal);
    // A 100000 x 100000 button leaves a null surface. Shrinking it back and reshaping must give a
    // normal 97 x 33 surface again.
    QVERIFY(huge.button->surface().isNull());
    huge.button->resize(97, 33);
    huge.button->ApplyButtonShape();
    QCOMPARE(huge.paint(StateNormal).size(), QSize(97, 33));
}

void TestTombolPaint::systemColourNumbers()
{
    Host host(7, 97, 33);
    // SysWindow resolves to white here, so the border ring shows white.
    host.button->setColorButtonUp(systemColorNumber(SysWindow)); // white
    QCOMPARE(pixel(host.paint(StateNormal), 1, 16), rgb(255, 255, 255));
    // 0x800000FF has the system bit set with an unknown index, so it resolves to black.
    host.button->setColorButtonUp(0x800000FFu); // unknown: black
    QCOMPARE(pixel(host.paint(StateNormal), 1, 16), rgb(0, 0, 0));
    // With top byte 0x7F, the low three bytes are read as red 0x33, green 0x22 and blue 0x11.
    host.button->setColorButtonUp(0x7F112233u); // the rest of the top byte is ignored
    QCOMPARE(pixel(host.paint(StateNormal), 1, 16), rgb(0x33, 0x22, 0x11));
}

// Creates the QApplication that the widgets need, then runs every test slot in turn.
QTEST_MAIN(TestTombolPaint)
#include "test_tombolpaint.moc"
