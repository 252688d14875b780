// Decorated frame drawing: exact pixels of the header band, body gradient, outline and
// grip dots, the caption gap of style 0, and where the icon goes.

#include "controls/bingkaihias.h"

#include <QFontMetrics>
#include <QtTest>

using namespace kliniva::controls;

namespace {

const QColor navy(0, 0, 128);
const QColor magenta(255, 0, 255);

BingkaiAmbient ambient()
{
    BingkaiAmbient a;
    a.backColor = rgbNumber(240, 240, 240);
    a.displayName = QStringLiteral("BingkaiHias2");
    a.font = QFont(QStringLiteral("MS Sans Serif"));
    a.font.setPointSizeF(8.25);
    return a;
}

// A frame of the given size as the program stores it: style 1, theme 0.
struct Frame {
    BingkaiHias f{ambient(), nullptr};
    Frame(int w, int h, const QString& caption = QStringLiteral("AKAN DIPANGGIL"), int textBoxHeight = 22)
    {
        DesignProperties p;
        p.write("caption", caption, QStringLiteral("BingkaiHias2"));
        p.write("textboxheight", textBoxHeight, 22);
        p.write("colorfrom", QVariant::fromValue<uint>(0), QVariant());
        p.write("colorto", QVariant::fromValue<uint>(0), QVariant());
        f.readProperties(p, ambient());
        f.resize(w, h);
        f.show(); // a hidden widget hears of its new size only when shown
    }
    QColor at(int x, int y) const { return QColor(f.surface().pixel(x, y)); }
    void icon()
    {
        QPixmap pic(16, 16);
        pic.fill(magenta);
        f.setPicture(pic);
    }
};

} // namespace

class TestBingkaiPaint : public QObject {
    Q_OBJECT

private slots:
    void deskFrameRows_data();
    void deskFrameRows();
    void deskFrameOutline();
    void deskFrameCaption();
    void longCaptionIsCutAtItsRectangle_data();
    void longCaptionIsCutAtItsRectangle();
    void outerFrameWithTallBand_data();
    void outerFrameWithTallBand();
    void shortFramesBodyRows_data();
    void shortFramesBodyRows();
    void squareCorners();
    void gripDots();
    void styleZeroCaptionGap_data();
    void styleZeroCaptionGap();
    void styleZeroWithoutCaptionStartsAtTop();
    void iconPlacement_data();
    void iconPlacement();
    void captionBoxesOfStylesTwoAndThree();
};

// The program's "AKAN DIPANGGIL" frame, 345 by 105: colour of a row inside the frame.
void TestBingkaiPaint::deskFrameRows_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("top strip outline") << 0 << navy;
    QTest::newRow("top strip row 1") << 1 << QColor(190, 214, 245);
    QTest::newRow("top strip row 2") << 2 << QColor(160, 191, 235);
    QTest::newRow("band outline") << 3 << navy;
    QTest::newRow("band first row") << 4 << QColor(217, 233, 253);
    QTest::newRow("band last row") << 24 << QColor(133, 172, 227);
    QTest::newRow("lower strip outline") << 25 << navy;
    QTest::newRow("lower strip row 1") << 26 << QColor(190, 214, 245);
    QTest::newRow("lower strip bottom outline") << 28 << navy;
    QTest::newRow("body first row") << 29 << QColor(238, 246, 254);
    QTest::newRow("body last row") << 84 << QColor(192, 212, 240);
    QTest::newRow("frame fill below body") << 95 << QColor(192, 212, 240);
    QTest::newRow("frame bottom edge") << 104 << navy;
}

void TestBingkaiPaint::deskFrameRows()
{
    QFETCH(int, y);
    QFETCH(QColor, colour);
    Frame fr(345, 105);
    // Away from the caption, which is centred.
    QCOMPARE(fr.at(20, y), colour);
    QCOMPARE(fr.at(330, y), colour);
}

void TestBingkaiPaint::deskFrameOutline()
{
    Frame fr(345, 105);
    // Band boxes are outlined from column 0 to 344; the body leaves columns 0 and 344 to the frame.
    QCOMPARE(fr.at(0, 10), navy);
    QCOMPARE(fr.at(344, 10), navy);
    QCOMPARE(fr.at(0, 50), navy);
    QCOMPARE(fr.at(344, 50), navy);
    QCOMPARE(fr.at(1, 29), QColor(238, 246, 254));
    QCOMPARE(fr.at(343, 29), QColor(238, 246, 254));
    // Rounded lower corners show the back colour outside the frame.
    QCOMPARE(fr.at(0, 104), QColor(240, 240, 240));
    QCOMPARE(fr.at(344, 104), QColor(240, 240, 240));
}

void TestBingkaiPaint::deskFrameCaption()
{
    Frame fr(345, 105);
    // Black text centred in (6, 4, 339, 24): dark pixels around the middle of the band only.
    auto darkIn = [](const Frame& f, int x0, int x1, int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (f.at(x, y).lightness() < 60)
                    return true;
        return false;
    };
    QVERIFY(darkIn(fr, 120, 225, 4, 24));
    QVERIFY(!darkIn(fr, 6, 60, 4, 24));
    QVERIFY(!darkIn(fr, 290, 339, 4, 24));
    QVERIFY(!darkIn(fr, 1, 344, 29, 104));

    // An empty caption draws nothing.
    Frame empty(345, 105, QString());
    QVERIFY(!darkIn(empty, 1, 344, 4, 25));
    for (int x = 6; x < 339; x += 7)
        QCOMPARE(empty.at(x, 14), QColor(175, 202, 240));
}

void TestBingkaiPaint::longCaptionIsCutAtItsRectangle_data()
{
    QTest::addColumn<int>("alignment");
    QTest::newRow("left") << 0;
    QTest::newRow("right") << 1;
    QTest::newRow("centre") << 2;
}

void TestBingkaiPaint::longCaptionIsCutAtItsRectangle()
{
    QFETCH(int, alignment);
    Frame fr(120, 60, QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"));
    fr.f.setAlignment(alignment);
    fr.f.setTextColor(rgbNumber(255, 0, 0));
    auto redIn = [&](int x0, int x1) {
        for (int y = 4; y < 24; ++y)
            for (int x = x0; x < x1; ++x)
                if (fr.at(x, y).red() > 150 && fr.at(x, y).green() < 120)
                    return true;
        return false;
    };
    // The caption rectangle is (6, 4, 114, 24): text fills it to both ends, nothing outside.
    QVERIFY(redIn(6, 12));
    QVERIFY(redIn(108, 114));
    QVERIFY(!redIn(0, 6));
    QVERIFY(!redIn(114, 120));
}

// The outer frame: 873 by 513, band 60 high, no caption.
void TestBingkaiPaint::outerFrameWithTallBand_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("band outline") << 3 << navy;
    QTest::newRow("lower strip outline") << 63 << navy;
    QTest::newRow("lower strip bottom") << 66 << navy;
    QTest::newRow("body first row") << 67 << QColor(238, 246, 254);
    QTest::newRow("body last row") << 410 << QColor(192, 212, 240);
    QTest::newRow("bottom edge") << 512 << navy;
}

void TestBingkaiPaint::outerFrameWithTallBand()
{
    QFETCH(int, y);
    QFETCH(QColor, colour);
    Frame fr(873, 513, QString(), 60);
    QCOMPARE(fr.at(400, y), colour);
}

// Body row counts near the limits: 105 high gives 56 rows, 36 high rounds to 0 (one row
// of the first colour), 35 high is negative (no rows: the frame's fill shows).
void TestBingkaiPaint::shortFramesBodyRows_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<QColor>("row29");
    QTest::addColumn<QColor>("row30");
    QTest::newRow("105") << 105 << QColor(238, 246, 254) << QColor(237, 245, 254);
    QTest::newRow("36") << 36 << QColor(238, 246, 254) << QColor(192, 212, 240);
    QTest::newRow("35") << 35 << QColor(192, 212, 240) << QColor(192, 212, 240);
}

void TestBingkaiPaint::shortFramesBodyRows()
{
    QFETCH(int, height);
    QFETCH(QColor, row29);
    QFETCH(QColor, row30);
    Frame fr(345, height);
    QCOMPARE(fr.at(20, 29), row29);
    if (height > 35)
        QCOMPARE(fr.at(20, 30), row30);
}

void TestBingkaiPaint::squareCorners()
{
    Frame fr(345, 105);
    fr.f.setRoundedCorner(false);
    QCOMPARE(fr.at(0, 104), navy);
    QCOMPARE(fr.at(344, 104), navy);
}

void TestBingkaiPaint::gripDots()
{
    Frame fr(345, 105);
    fr.f.setStyle(4);
    const QColor dark(64, 84, 113);
    const QColor white(255, 255, 255);
    // x0 = nearest((345 - 34) / 2) = 156; dots every 4 pixels on rows 2 and 3.
    for (int i = 0; i < 9; ++i) {
        const int x = 156 + 4 * i;
        QCOMPARE(fr.at(x, 2), dark);
        QCOMPARE(fr.at(x + 1, 2), dark);
        QCOMPARE(fr.at(x, 3), dark);
        QCOMPARE(fr.at(x + 1, 3), dark);
        QCOMPARE(fr.at(x + 2, 3), white);
        QCOMPARE(fr.at(x + 2, 4), white);
        QCOMPARE(fr.at(x + 1, 4), white);
    }
    QVERIFY(fr.at(155, 2) != dark);
    QVERIFY(fr.at(192, 2) != dark);
    // Black outline of the band and the line under the caption area at 6 + 22.
    QCOMPARE(fr.at(20, 0), QColor(0, 0, 0));
    QCOMPARE(fr.at(20, 6), QColor(0, 0, 0));
    QCOMPARE(fr.at(20, 28), QColor(0, 0, 0));
    QCOMPARE(fr.at(20, 29), QColor(238, 246, 254));
    // Band rows from white to the gradient's start colour.
    QCOMPARE(fr.at(20, 1), QColor(234, 241, 250));
}

void TestBingkaiPaint::styleZeroCaptionGap_data()
{
    QTest::addColumn<int>("alignment");
    QTest::newRow("left") << 0;
    QTest::newRow("right") << 1;
    QTest::newRow("centre") << 2;
}

void TestBingkaiPaint::styleZeroCaptionGap()
{
    QFETCH(int, alignment);
    Frame fr(345, 105);
    fr.f.setStyle(0);
    fr.f.setAlignment(alignment);
    const QFontMetrics fm(fr.f.Font());
    const int cw = fm.horizontalAdvance(fr.f.Caption());
    const int top = roundHalfEven(fm.height() / 2.0);
    const int x = alignment == 0 ? 15 : alignment == 1 ? roundHalfEven(345 - cw - 21) : roundHalfEven((345 - cw) / 2.0);
    const QColor frame(195, 195, 195);
    const QColor fill = toQColor(fr.f.FillColor());
    QCOMPARE(fr.at(x - 1, top), frame);
    QCOMPARE(fr.at(x, top), fill);
    QCOMPARE(fr.at(x + cw + 5, top), fill);
    QCOMPARE(fr.at(x + cw + 6, top), frame);
    QCOMPARE(fr.at(0, top + 10), frame);
    QCOMPARE(fr.at(340, top - 1), QColor(240, 240, 240)); // above the frame: back colour
    if (alignment == 1 && cw == 100)
        QCOMPARE(x + 3, 227);
    // Style 0 never draws the icon.
    fr.icon();
    for (int y = 0; y < 30; ++y)
        for (int xx = 0; xx < 30; ++xx)
            QVERIFY(fr.at(xx, y) != magenta);
}

void TestBingkaiPaint::styleZeroWithoutCaptionStartsAtTop()
{
    Frame fr(345, 105, QString());
    fr.f.setStyle(0);
    QCOMPARE(fr.at(100, 0), QColor(195, 195, 195));
}

// Icon of 16 pixels: its top-left corner for style, band height and alignment.
void TestBingkaiPaint::iconPlacement_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("textBoxHeight");
    QTest::addColumn<int>("iconAlignment");
    QTest::addColumn<QPoint>("corner");

    QTest::newRow("style 1 left") << 1 << 22 << 0 << QPoint(6, 6);
    QTest::newRow("style 1 right") << 1 << 22 << 1 << QPoint(323, 6);
    QTest::newRow("style 1 low band raised to 5") << 1 << 4 << 0 << QPoint(6, 5);
    QTest::newRow("style 2 left") << 2 << 22 << 0 << QPoint(27, 3);
    QTest::newRow("style 2 right") << 2 << 22 << 1 << QPoint(302, 3);
    QTest::newRow("style 2 low box raised to 3") << 2 << 10 << 0 << QPoint(27, 3);
    QTest::newRow("style 3 left") << 3 << 22 << 0 << QPoint(6, 3);
    QTest::newRow("style 4 left") << 4 << 22 << 0 << QPoint(6, 9);
    QTest::newRow("style 4 low band raised to 8") << 4 << 4 << 0 << QPoint(6, 8);
    QTest::newRow("unknown style") << 7 << 22 << 1 << QPoint(323, 0);
    QTest::newRow("unknown alignment") << 1 << 22 << 5 << QPoint(0, 6);
}

void TestBingkaiPaint::iconPlacement()
{
    QFETCH(int, style);
    QFETCH(int, textBoxHeight);
    QFETCH(int, iconAlignment);
    QFETCH(QPoint, corner);
    Frame fr(345, 105);
    fr.f.setStyle(style);
    fr.f.setTextBoxHeight(textBoxHeight);
    fr.f.setIconAlignment(iconAlignment);
    fr.icon();
    QCOMPARE(fr.at(corner.x(), corner.y()), magenta);
    QCOMPARE(fr.at(corner.x() + 15, corner.y() + 15), magenta);
    if (corner.x() > 0)
        QVERIFY(fr.at(corner.x() - 1, corner.y() + 8) != magenta);
    if (corner.y() > 0)
        QVERIFY(fr.at(corner.x() + 8, corner.y() - 1) != magenta);
    QVERIFY(fr.at(corner.x() + 16, corner.y() + 8) != magenta);
}

void TestBingkaiPaint::captionBoxesOfStylesTwoAndThree()
{
    Frame fr(345, 105, QString());
    fr.f.setStyle(2);
    const QColor box(240, 239, 176);
    const QColor edge(106, 106, 106);
    // Caption box from column 15 to 329, rows 0 to 21; ends rounded as half circles.
    QCOMPARE(fr.at(172, 0), edge);
    QCOMPARE(fr.at(172, 10), box);
    QCOMPARE(fr.at(172, 21), edge);
    QCOMPARE(fr.at(15, 0), QColor(240, 240, 240));
    fr.f.setRoundedCornerTxtBox(false);
    QCOMPARE(fr.at(15, 0), edge);
    QCOMPARE(fr.at(329, 21), edge);
    QCOMPARE(fr.at(330, 10), QColor(240, 240, 240));

    fr.f.setStyle(3);
    // Full width box, square unless asked otherwise; fill of style 3 below.
    QCOMPARE(fr.at(0, 0), QColor(0, 0, 0));
    QCOMPARE(fr.at(172, 10), box);
    QCOMPARE(fr.at(172, 60), QColor(255, 255, 224));
}

QTEST_MAIN(TestBingkaiPaint)
#include "test_bingkaipaint.moc"
