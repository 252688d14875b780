// Decorated frame: properties, themes, style presets and stored design values.

#include "controls/bingkaihias.h"

#include <QSignalSpy>
#include <QtTest>

using namespace kliniva::controls;

namespace {

// Builds the ambient a frame is created and loaded with: the button-face colour as back colour,
// the given name, and an 8.25-point MS Sans Serif font. A new frame's caption comes from this
// name, as newFrameFirstValues shows.
BingkaiAmbient ambientFor(const QString& name)
{
    BingkaiAmbient a;
    a.backColor = systemColorNumber(SysButtonFace);
    a.displayName = name;
    a.font = QFont(QStringLiteral("MS Sans Serif"));
    a.font.setPointSizeF(8.25);
    return a;
}

// The registration desk's "AKAN DIPANGGIL" frame as stored with its window.
DesignProperties desk2Design()
{
    // The keys here are lower case, while captionFromDesign writes "CAPTION" and saving produces
    // "ColorFrom". The frame reads all of them.
    DesignProperties p;
    p.write("caption", "AKAN DIPANGGIL", QString());
    p.write("fillcolor", QVariant::fromValue<uint>(0x00E0FFFFu), QVariant());
    p.write("roundedcornertxtbox", true, false);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    p.write("font", f, QVariant());
    // Both colours are stored as 0. loadingTheDeskFrame shows that under theme 0 the gradient
    // still takes the theme's colours.
    p.write("colorfrom", QVariant::fromValue<uint>(0), QVariant());
    p.write("colorto", QVariant::fromValue<uint>(0), QVariant());
    return p;
}

} // namespace

// The slots fall into four groups: loading and saving, themes, style presets, and notification
// with the colour helper.
class TestBingkaiHias : public QObject {
    Q_OBJECT

private slots:
    void newFrameFirstValues();
    void loadingTheDeskFrame();
    void captionFromDesign_data();
    void captionFromDesign();
    void savingUntouchedFrameStoresOnlyColourPair();
    void saveAndLoadRoundTrip();

    void themeTable_data();
    void themeTable();
    void sameThemeNeitherRedrawsNorNotifies();
    void customColoursUnderTheme_data();
    void customColoursUnderTheme();
    void frameColourReachesOutlineOnlyInCustomTheme();

    void stylePresets_data();
    void stylePresets();
    void gradientStylesReturnToThemeZero();
    void styleZeroThenOne();
    void styleOutsideRangeChangesNothing();
    void textFormat_data();
    void textFormat();

    void settersNotify_data();
    void settersNotify();
    void captionRedrawsWithoutNotify();
    void fontCopiesOnlySomeAttributes();
    void averageColorRoundsHalvesToEven_data();
    void averageColorRoundsHalvesToEven();
};

// With no design read, only the caption and the fill and back colours come from the ambient. Every
// other value starts fixed, for example alignment 2 with text format 37.
void TestBingkaiHias::newFrameFirstValues()
{
    BingkaiHias f(ambientFor("BingkaiHias9"), nullptr);
    QCOMPARE(f.Caption(), QStringLiteral("BingkaiHias9"));
    QCOMPARE(f.Style(), 1);
    QCOMPARE(f.ThemeColor(), 0);
    QCOMPARE(f.TextBoxHeight(), 22);
    QCOMPARE(f.Alignment(), 2);
    QCOMPARE(f.TextFormat(), 37);
    QCOMPARE(f.IconSize(), 16);
    QCOMPARE(f.IconAlignment(), 0);
    QVERIFY(f.RoundedCorner());
    QVERIFY(!f.RoundedCornerTxtBox());
    QCOMPARE(f.FillColor(), systemColorNumber(SysButtonFace));
    QCOMPARE(f.BackColor(), systemColorNumber(SysButtonFace));
    QCOMPARE(f.TextBoxColor(), 0x00FFFFFFu);
    QCOMPARE(f.ColorFrom(), 0u);
    QCOMPARE(f.ColorTo(), 0u);
    QCOMPARE(f.GradientFrom(), rgbNumber(129, 169, 226));
    QVERIFY(f.Picture().isNull());
}

// Values the design does not store keep their first values. The stored fill, caption and rounded
// text box take effect, and the outline keeps theme 0's colour.
void TestBingkaiHias::loadingTheDeskFrame()
{
    BingkaiHias f(ambientFor("BingkaiHias2"), nullptr);
    f.readProperties(desk2Design(), ambientFor("BingkaiHias2"));
    QCOMPARE(f.Style(), 1);
    QCOMPARE(f.ThemeColor(), 0);
    QCOMPARE(f.TextBoxHeight(), 22);
    QCOMPARE(f.Alignment(), 2);
    QVERIFY(f.RoundedCorner());
    QCOMPARE(f.TextColor(), 0u);
    QCOMPARE(f.FrameColor(), 0u);
    QCOMPARE(f.TextBoxColor(), 0x00FFFFFFu);
    QCOMPARE(f.IconSize(), 16);
    QVERIFY(f.Picture().isNull());
    QCOMPARE(f.Caption(), QStringLiteral("AKAN DIPANGGIL"));
    QCOMPARE(f.FillColor(), 0x00E0FFFFu);
    QVERIFY(f.RoundedCornerTxtBox());
    QCOMPARE(f.ColorFrom(), 0u);
    QCOMPARE(f.ColorTo(), 0u);
    QCOMPARE(f.GradientFrom(), rgbNumber(129, 169, 226));
    QCOMPARE(f.GradientTo(), rgbNumber(221, 236, 254));
    QCOMPARE(f.ThemeFrameColor(), rgbNumber(0, 0, 128));
    QCOMPARE(f.Font().family(), QStringLiteral("MS Sans Serif"));
}

// A stored empty caption stays empty and does not fall back to the name. Only a missing key gives
// the name.
void TestBingkaiHias::captionFromDesign_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no key: the instance's name") << false << "" << "BingkaiHias1";
    QTest::newRow("stored empty") << true << "" << "";
    QTest::newRow("stored text") << true << "BARU SAJA DIPANGGIL" << "BARU SAJA DIPANGGIL";
}

void TestBingkaiHias::captionFromDesign()
{
    QFETCH(bool, stored);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    DesignProperties p;
    // The key is written in upper case, and readProperties still finds it.
    if (stored)
        p.write("CAPTION", value, QStringLiteral("BingkaiHias1"));
    BingkaiHias f(ambientFor("BingkaiHias1"), nullptr);
    f.readProperties(p, ambientFor("BingkaiHias1"));
    QCOMPARE(f.Caption(), expected);
}

// A frame that has never been loaded writes exactly two keys, ColorFrom and ColorTo. The read
// default of 1 shows that ColorFrom is really stored as 0.
void TestBingkaiHias::savingUntouchedFrameStoresOnlyColourPair()
{
    const BingkaiAmbient amb = ambientFor("BingkaiHias5");
    BingkaiHias f(amb, nullptr);
    DesignProperties p;
    f.writeProperties(p, amb);
    QStringList keys = p.keys();
    keys.sort();
    QCOMPARE(keys, (QStringList{"ColorFrom", "ColorTo"}));
    QCOMPARE(p.read("ColorFrom", 1).toUInt(), 0u);

    // A loaded frame whose values all equal their defaults stores nothing.
    BingkaiHias g(amb, nullptr);
    // After readProperties with an empty design, the same frame writes nothing at all. So the
    // colour pair is written only for a frame that was never loaded.
    g.readProperties(DesignProperties(), amb);
    DesignProperties q;
    g.writeProperties(q, amb);
    QVERIFY(q.isEmpty());
}

// Style 2 is set before the theme and colours, so its preset cannot overwrite them. After loading,
// the frame and text-box colours and the rounded text box match style 2's row in stylePresets. The
// gradient keeps (1, 2, 3) because theme 5 keeps custom colours.
void TestBingkaiHias::saveAndLoadRoundTrip()
{
    const BingkaiAmbient amb = ambientFor("X");
    BingkaiHias f(amb, nullptr);
    f.setStyle(2);
    f.setCaption("Judul");
    f.setIconSize(24);
    f.setIconAlignment(1);
    f.setThemeColor(5);
    f.setColorFrom(rgbNumber(1, 2, 3));
    QPixmap pic(8, 8);
    pic.fill(Qt::red);
    f.setPicture(pic);
    QFont bold(QStringLiteral("Verdana"));
    bold.setBold(true);
    f.setFont(bold);
    DesignProperties p;
    f.writeProperties(p, amb);

    BingkaiHias g(amb, nullptr);
    g.readProperties(p, amb);
    QCOMPARE(g.Style(), 2);
    QCOMPARE(g.Caption(), QStringLiteral("Judul"));
    QCOMPARE(g.IconSize(), 24);
    QCOMPARE(g.IconAlignment(), 1);
    QCOMPARE(g.ThemeColor(), 5);
    QCOMPARE(g.GradientFrom(), rgbNumber(1, 2, 3));
    QCOMPARE(g.FrameColor(), 0x006A6A6Au);
    QCOMPARE(g.TextBoxColor(), 0x00B0EFF0u);
    QVERIFY(g.RoundedCornerTxtBox());
    QCOMPARE(g.Picture().size(), QSize(8, 8));
    QVERIFY(g.Font().bold());
}

// Themes 0 to 4 each have their own gradient and outline colours. Values outside the table, such
// as 7 and -1, get theme 1's colours, while ThemeColor() still reports the number that was given.
void TestBingkaiHias::themeTable_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<uint>("from");
    QTest::addColumn<uint>("to");
    QTest::addColumn<uint>("frame");
    QTest::newRow("0 blue") << 0 << rgbNumber(129, 169, 226) << rgbNumber(221, 236, 254) << rgbNumber(0, 0, 128);
    QTest::newRow("1 grey violet") << 1 << rgbNumber(153, 151, 180) << rgbNumber(244, 244, 251)
                                   << rgbNumber(75, 75, 111);
    QTest::newRow("2 olive") << 2 << rgbNumber(181, 197, 143) << rgbNumber(247, 249, 225) << rgbNumber(63, 93, 56);
    QTest::newRow("3 khaki grey") << 3 << rgbNumber(194, 194, 171) << rgbNumber(248, 248, 242)
                                  << rgbNumber(145, 145, 115);
    QTest::newRow("4 gold") << 4 << rgbNumber(217, 172, 1) << rgbNumber(255, 239, 165) << rgbNumber(117, 91, 30);
    QTest::newRow("7 as 1") << 7 << rgbNumber(153, 151, 180) << rgbNumber(244, 244, 251) << rgbNumber(75, 75, 111);
    QTest::newRow("-1 as 1") << -1 << rgbNumber(153, 151, 180) << rgbNumber(244, 244, 251)
                             << rgbNumber(75, 75, 111);
}

void TestBingkaiHias::themeTable()
{
    QFETCH(int, theme);
    QFETCH(uint, from);
    QFETCH(uint, to);
    QFETCH(uint, frame);
    BingkaiHias f(ambientFor("F"), nullptr);
    // Setting theme 3 first means the row's theme is always a change. Setting theme 0 on a new
    // frame would otherwise change nothing, as sameThemeNeitherRedrawsNorNotifies shows.
    f.setThemeColor(3);
    f.setThemeColor(theme);
    QCOMPARE(f.ThemeColor(), theme);
    QCOMPARE(f.GradientFrom(), ColorNumber(from));
    QCOMPARE(f.GradientTo(), ColorNumber(to));
    QCOMPARE(f.ThemeFrameColor(), ColorNumber(frame));
}

// Setting the current theme again does nothing: no redraw and no signal. A different theme redraws
// once and sends propertyChanged once, naming "ThemeColor".
void TestBingkaiHias::sameThemeNeitherRedrawsNorNotifies()
{
    BingkaiHias f(ambientFor("F"), nullptr);
    f.resize(100, 60);
    QSignalSpy spy(&f, &BingkaiHias::propertyChanged);
    const int draws = f.drawCount();
    f.setThemeColor(0);
    QCOMPARE(f.drawCount(), draws);
    QCOMPARE(spy.size(), 0);
    f.setThemeColor(2);
    QCOMPARE(f.drawCount(), draws + 1);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("ThemeColor"));
}

void TestBingkaiHias::customColoursUnderTheme_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<bool>("keptAfterThemeChange");
    QTest::newRow("theme 0") << 0 << false;
    QTest::newRow("theme 5") << 5 << true;
}

// Custom gradient colours take effect at once under any theme. After saving and loading, only
// theme 5 keeps them, and theme 0 takes its own colours again.
void TestBingkaiHias::customColoursUnderTheme()
{
    QFETCH(int, theme);
    QFETCH(bool, keptAfterThemeChange);
    const BingkaiAmbient amb = ambientFor("F");
    BingkaiHias f(amb, nullptr);
    f.setThemeColor(theme);
    f.setColorFrom(rgbNumber(10, 20, 30));
    f.setColorTo(rgbNumber(40, 50, 60));
    // Takes effect at once under every theme.
    QCOMPARE(f.GradientFrom(), rgbNumber(10, 20, 30));
    QCOMPARE(f.GradientTo(), rgbNumber(40, 50, 60));

    // Loading the stored design applies the theme's colours again.
    DesignProperties p;
    f.writeProperties(p, amb);
    BingkaiHias g(amb, nullptr);
    g.readProperties(p, amb);
    QCOMPARE(g.GradientFrom() == rgbNumber(10, 20, 30), keptAfterThemeChange);

    // Under theme 0, moving to theme 1 and back replaces the custom colours with theme 0's
    // gradient.
    if (theme == 0) {
        f.setThemeColor(1);
        f.setThemeColor(0);
        QCOMPARE(f.GradientFrom(), rgbNumber(129, 169, 226));
    }
}

// The frame colour reaches the outline only under theme 5. Under theme 0 the outline stays (0, 0,
// 128). Once under theme 5, each later frame colour shows in the outline at once.
void TestBingkaiHias::frameColourReachesOutlineOnlyInCustomTheme()
{
    BingkaiHias f(ambientFor("F"), nullptr);
    f.setFrameColor(rgbNumber(200, 0, 0));
    QCOMPARE(f.ThemeFrameColor(), rgbNumber(0, 0, 128));
    f.setThemeColor(5);
    QCOMPARE(f.ThemeFrameColor(), rgbNumber(200, 0, 0));
    f.setFrameColor(rgbNumber(0, 200, 0));
    QCOMPARE(f.ThemeFrameColor(), rgbNumber(0, 200, 0));
}

// Every style sets the text, frame and text-box colours and the alignment, and sets the box height
// to 22. Only styles 0 and 3 set the fill, and only style 3 makes the corners round.
void TestBingkaiHias::stylePresets_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<uint>("text");
    QTest::addColumn<uint>("frame");
    QTest::addColumn<uint>("box");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<uint>("fill");
    QTest::addColumn<bool>("roundedBox");

    const uint ambient = systemColorNumber(SysButtonFace);
    // This is the fill set before the style. Rows that expect it show that the style leaves the
    // fill alone.
    const uint before = rgbNumber(1, 1, 1);
    QTest::newRow("0") << 0 << 0x00CF3603u << rgbNumber(195, 195, 195) << 0x00FFFFFFu << 0 << ambient << false;
    QTest::newRow("1") << 1 << 0u << 0u << 0x00FFFFFFu << 2 << before << false;
    QTest::newRow("2") << 2 << 0u << 0x006A6A6Au << 0x00B0EFF0u << 2 << before << true;
    QTest::newRow("3") << 3 << 0u << 0u << 0x00B0EFF0u << 2 << 0x00E0FFFFu << false;
    QTest::newRow("4") << 4 << 0u << 0u << 0x00FFFFFFu << 2 << before << false;
}

void TestBingkaiHias::stylePresets()
{
    QFETCH(int, style);
    QFETCH(uint, text);
    QFETCH(uint, frame);
    QFETCH(uint, box);
    QFETCH(int, alignment);
    QFETCH(uint, fill);
    QFETCH(bool, roundedBox);

    // Fill, box height, alignment and corners are first moved away from every preset value. Each
    // comparison then shows what the style itself set.
    BingkaiHias f(ambientFor("F"), nullptr);
    f.setFillColor(rgbNumber(1, 1, 1));
    f.setTextBoxHeight(40);
    f.setAlignment(1);
    f.setRoundedCorner(false);
    f.setStyle(style);
    QCOMPARE(f.TextColor(), ColorNumber(text));
    QCOMPARE(f.FrameColor(), ColorNumber(frame));
    QCOMPARE(f.TextBoxColor(), ColorNumber(box));
    QCOMPARE(f.TextBoxHeight(), 22);
    QCOMPARE(f.Alignment(), alignment);
    // The text format follows the alignment that the style sets: 36 for left (0) and 37 for centre
    // (2).
    QCOMPARE(f.TextFormat(), alignment == 0 ? 36 : 37);
    QCOMPARE(f.FillColor(), ColorNumber(fill));
    QCOMPARE(f.RoundedCornerTxtBox(), roundedBox);
    QCOMPARE(f.RoundedCorner(), style == 3);
}

// Style 3 leaves theme 2 as it is. Style 4 sets the theme back to 0 and applies theme 0's
// gradient.
void TestBingkaiHias::gradientStylesReturnToThemeZero()
{
    BingkaiHias f(ambientFor("F"), nullptr);
    f.setThemeColor(2);
    f.setStyle(3);
    QCOMPARE(f.ThemeColor(), 2);
    f.setStyle(4);
    QCOMPARE(f.ThemeColor(), 0);
    QCOMPARE(f.GradientFrom(), rgbNumber(129, 169, 226));
}

// Style 0 replaces the fill (9, 9, 9) with the ambient button face. Style 1, set next, keeps that
// fill and does not restore the earlier one.
void TestBingkaiHias::styleZeroThenOne()
{
    BingkaiHias f(ambientFor("F"), nullptr);
    f.setFillColor(rgbNumber(9, 9, 9));
    f.setStyle(0);
    QCOMPARE(f.TextColor(), rgbNumber(3, 54, 207));
    QCOMPARE(f.Alignment(), 0);
    QCOMPARE(f.FillColor(), systemColorNumber(SysButtonFace));
    f.setStyle(1);
    QCOMPARE(f.TextColor(), 0u);
    QCOMPARE(f.Alignment(), 2);
    QCOMPARE(f.FillColor(), systemColorNumber(SysButtonFace));
}

// Style 9 is stored as given but applies no preset. The alignment stays 1, with format 38, and the
// text colour is kept.
void TestBingkaiHias::styleOutsideRangeChangesNothing()
{
    BingkaiHias f(ambientFor("F"), nullptr);
    f.setAlignment(1);
    f.setTextColor(rgbNumber(5, 5, 5));
    f.setStyle(9);
    QCOMPARE(f.Style(), 9);
    QCOMPARE(f.Alignment(), 1);
    QCOMPARE(f.TextFormat(), 38);
    QCOMPARE(f.TextColor(), rgbNumber(5, 5, 5));
}

// Left (0) gives format 36, right (1) gives 38, and centre, 5 and -1 all give 37.
void TestBingkaiHias::textFormat_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("format");
    QTest::newRow("left") << 0 << 36;
    QTest::newRow("right") << 1 << 38;
    QTest::newRow("centre") << 2 << 37;
    QTest::newRow("other") << 5 << 37;
    QTest::newRow("negative") << -1 << 37;
}

void TestBingkaiHias::textFormat()
{
    QFETCH(int, alignment);
    QFETCH(int, format);
    BingkaiHias f(ambientFor("F"), nullptr);
    f.setAlignment(alignment);
    QCOMPARE(f.TextFormat(), format);
}

void TestBingkaiHias::settersNotify_data()
{
    QTest::addColumn<QString>("key");
    for (const char* k : {"FrameColor", "FillColor", "RoundedCornerTxtBox", "RoundedCorner", "Alignment", "Style",
                          "TextBoxHeight", "TextColor", "TextBoxColor", "BackColor", "Font", "Picture", "IconSize",
                          "IconAlignment", "ThemeColor", "ColorFrom", "ColorTo"})
        QTest::newRow(k) << QString::fromLatin1(k);
}

// Each listed setter sends exactly one propertyChanged with its own name and redraws once. The
// values differ from a new frame's, for example RoundedCorner false and theme 3.
void TestBingkaiHias::settersNotify()
{
    QFETCH(QString, key);
    BingkaiHias f(ambientFor("F"), nullptr);
    f.resize(50, 50);
    QSignalSpy spy(&f, &BingkaiHias::propertyChanged);
    const int draws = f.drawCount();
    const QHash<QString, std::function<void()>> set{
        {"FrameColor", [&] { f.setFrameColor(1); }},
        {"FillColor", [&] { f.setFillColor(1); }},
        {"RoundedCornerTxtBox", [&] { f.setRoundedCornerTxtBox(true); }},
        {"RoundedCorner", [&] { f.setRoundedCorner(false); }},
        {"Alignment", [&] { f.setAlignment(0); }},
        {"Style", [&] { f.setStyle(2); }},
        {"TextBoxHeight", [&] { f.setTextBoxHeight(30); }},
        {"TextColor", [&] { f.setTextColor(1); }},
        {"TextBoxColor", [&] { f.setTextBoxColor(1); }},
        {"BackColor", [&] { f.setBackColor(1); }},
        {"Font", [&] { f.setFont(QFont("Verdana")); }},
        {"Picture", [&] { f.setPicture(QPixmap(4, 4)); }},
        {"IconSize", [&] { f.setIconSize(20); }},
        {"IconAlignment", [&] { f.setIconAlignment(1); }},
        {"ThemeColor", [&] { f.setThemeColor(3); }},
        {"ColorFrom", [&] { f.setColorFrom(1); }},
        {"ColorTo", [&] { f.setColorTo(1); }},
    };
    // The row's name picks the setter that is run.
    set.value(key)();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), key);
    QCOMPARE(f.drawCount(), draws + 1);
}

// A caption change redraws but sends no propertyChanged, unlike every setter in settersNotify.
void TestBingkaiHias::captionRedrawsWithoutNotify()
{
    BingkaiHias f(ambientFor("F"), nullptr);
    f.resize(50, 50);
    QSignalSpy spy(&f, &BingkaiHias::propertyChanged);
    const int draws = f.drawCount();
    f.setCaption("baru");
    QCOMPARE(spy.size(), 0);
    QCOMPARE(f.drawCount(), draws + 1);
}

// setFont keeps the family, point size, bold and italic, but drops underline and strike-out.
void TestBingkaiHias::fontCopiesOnlySomeAttributes()
{
    BingkaiHias f(ambientFor("F"), nullptr);
    QFont given(QStringLiteral("Verdana"));
    given.setPointSizeF(12);
    given.setBold(true);
    given.setItalic(true);
    given.setUnderline(true);
    given.setStrikeOut(true);
    f.setFont(given);
    QVERIFY(f.Font().bold());
    QVERIFY(f.Font().italic());
    QVERIFY(!f.Font().underline());
    QVERIFY(!f.Font().strikeOut());
    QCOMPARE(f.Font().family(), QStringLiteral("Verdana"));
    QCOMPARE(f.Font().pointSizeF(), 12.0);
}

// The mean is taken per channel, and halves round to the even neighbour. Theme 0's "from" row: 226
// + 255 = 481, and 240.5 becomes 240. In the grip row, 0 + 129 gives 64.5, which becomes 64.
void TestBingkaiHias::averageColorRoundsHalvesToEven_data()
{
    QTest::addColumn<uint>("a");
    QTest::addColumn<uint>("b");
    QTest::addColumn<uint>("mean");
    QTest::newRow("theme 0 from") << rgbNumber(129, 169, 226) << rgbNumber(255, 255, 255)
                                  << rgbNumber(192, 212, 240);
    // 236 + 255 = 491 gives 245.5, which rounds up to the even 246. 254 + 255 = 509 gives 254.5,
    // which rounds down to 254.
    QTest::newRow("theme 0 to") << rgbNumber(221, 236, 254) << rgbNumber(255, 255, 255)
                                << rgbNumber(238, 246, 254);
    QTest::newRow("grip dark") << rgbNumber(0, 0, 0) << rgbNumber(129, 169, 226) << rgbNumber(64, 84, 113);
}

void TestBingkaiHias::averageColorRoundsHalvesToEven()
{
    QFETCH(uint, a);
    QFETCH(uint, b);
    QFETCH(uint, mean);
    QCOMPARE(BingkaiHias::AverageColor(a, b), ColorNumber(mean));
}

QTEST_MAIN(TestBingkaiHias)
#include "test_bingkaihias.moc"
