// Layout of the ribbon in twips: tab strip, groups and the buttons of a group, checked
// with a fixed-width measurer on the plain layout routines and through the widget.

#include "pita_fixture.h"

#include "controls/colors.h"
#include "controls/pitamenu.h"
#include "controls/pitamenu_layout.h"

#include <QtTest>

using namespace kliniva::controls;
using P = PitaPart;

// Registers PitaPart with Qt's meta-type system so that values of it can be held in a QVariant.
Q_DECLARE_METATYPE(kliniva::controls::PitaPart)

namespace {

// Test fixture: builds an element set from the default design, fills a model through small
// helpers, and lays both out with a fixed-width measurer. All tab(), cat() and button() calls must
// come before build(), because build() reads the model only once. The expected values imply the
// measurer gives 105 twips per character for tab and group captions and 90 for button captions,
// and 15 twips per pixel for pictures.
struct Harness {
    PitaElements el;
    PitaModel model;
    pitatest::FixedMeasurer measurer;

    Harness()
    {
        pitaInitDesign(el);
        // Skin sizes of the program's theme: tab caps 10 x 24 pixels, button frame ends 3 x 66.
        QPixmap end(3, 66);
        end.fill(Qt::yellow);
        // The 3 x 66 pixel ends become 45 x 990 twips, which is where the 45 twips on each side of
        // a button and the button height of 990 come from.
        for (P p : {P::ButtonLeft, P::ButtonRight})
            el.setPicture(p, 0, end);
        // The two caption colours differ, so a test can tell the selected tab from the others by
        // the caption's colour alone.
        model.tabCaptionColor = QColor(21, 66, 139);
        model.selectedTabCaptionColor = QColor(1, 2, 3);
    }

    void tab(const QString& id, const QString& caption)
    {
        model.tabs.append(PitaTab{id, caption});
        // The first tab appended becomes current, unless a test has already set currentTab itself;
        // groupSelectionIsExact does this without adding any tab.
        if (model.currentTab.isEmpty())
            model.currentTab = id;
    }
    void cat(const QString& id, const QString& tab, const QString& caption = QString(), bool dlg = false)
    {
        // The field order of PitaCat is id, caption, tab and dialog flag, so the caption comes
        // before the tab here.
        model.cats.append(PitaCat{id, caption, tab, dlg});
    }
    void button(const QString& id, const QString& group, const QString& caption, bool withPicture = true,
                bool more = false, int iconPx = 32)
    {
        PitaButtonRow row;
        row.id = id;
        row.subCat = group;
        row.caption = caption;
        row.toolTip = caption;
        row.more = more;
        // Without a picture, the row keeps a null pixmap and hasPicture stays at its default;
        // buttonWithoutPictureKeepsIconArea depends on this.
        if (withPicture) {
            row.picture = QPixmap(iconPx, iconPx);
            row.picture.fill(Qt::red);
            row.hasPicture = true;
        }
        model.buttons.append(row);
    }
    void build()
    {
        // Tabs are laid out before groups. buttonsAreRebuiltOnEveryGroupBuild calls only the
        // second routine, to rebuild the groups after the current tab changes.
        pitaBuildTabs(el, model, measurer);
        pitaBuildGroups(el, model, measurer);
    }
    const PitaElement& at(P p, int i) const { return el.at(p, i); }
};

} // namespace

// Each "_data" slot fills rows for the test slot that follows it. Most tests use the Harness and
// the plain layout routines. mainWindowGroup and widgetHeightIsFixed go through the PitaMenu
// widget instead.
class TestPitaLayout : public QObject {
    Q_OBJECT

private slots:
    void tabStrip_data();
    void tabStrip();
    void tabStripMarksFirstTabSelected();
    void noTabsShowsOnlyTheBar();

    void mainWindowGroup_data();
    void mainWindowGroup();
    void groupWidthFollowsWiderOfCaptionAndButtons_data();
    void groupWidthFollowsWiderOfCaptionAndButtons();
    void groupsOfOneTabAbutAndNumberButtonsOnwards();
    void groupSelectionIsExact_data();
    void groupSelectionIsExact();
    void dialogGlyphWidensAndPlacesIntoRightCap();

    void buttonVerticalPlacement_data();
    void buttonVerticalPlacement();
    void narrowCaptionCentredUnderIcon_data();
    void narrowCaptionCentredUnderIcon();
    void buttonWithoutPictureKeepsIconArea();
    void buttonsAreRebuiltOnEveryGroupBuild();

    void widgetHeightIsFixed();
};

// Tab i begins at x(i) with x(0) = 90 and x(i+1) = x(i) + 300 + caption width.
void TestPitaLayout::tabStrip_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("captionLeft");
    QTest::addColumn<double>("captionWidth");
    QTest::addColumn<double>("mouseWidth");

    // " TRANSAKSI " and "  MASTER   " are 11 characters (1155 twips), "REGISTRASI" 10.
    QTest::newRow("first") << 0 << 90.0 << 240.0 << 1155.0 << 1455.0;
    QTest::newRow("second") << 1 << 1545.0 << 1695.0 << 1155.0 << 1455.0;
    QTest::newRow("third") << 2 << 3000.0 << 3150.0 << 1050.0 << 1350.0;
}

void TestPitaLayout::tabStrip()
{
    QFETCH(int, tab);
    QFETCH(double, left);
    QFETCH(double, captionLeft);
    QFETCH(double, captionWidth);
    QFETCH(double, mouseWidth);

    Harness h;
    h.tab("1", " TRANSAKSI ");
    h.tab("2", "  MASTER   ");
    h.tab("3", "REGISTRASI");
    h.build();

    QCOMPARE(h.at(P::TabLeft, tab).left, left);
    QCOMPARE(h.at(P::TabMouse, tab).left, left);
    QCOMPARE(h.at(P::TabMouse, tab).width, mouseWidth);
    QCOMPARE(h.at(P::TabMouse, tab).top, 0.0);
    QCOMPARE(h.at(P::TabCenter, tab).left, left + 150);
    QCOMPARE(h.at(P::TabCenter, tab).width, captionWidth);
    QCOMPARE(h.at(P::TabCaption, tab).left, captionLeft);
    QCOMPARE(h.at(P::TabCaption, tab).top, 60.0);
    QCOMPARE(h.at(P::TabCaption, tab).width, captionWidth);
    QCOMPARE(h.at(P::TabRight, tab).left, left + 150 + captionWidth);
    QCOMPARE(h.at(P::TabCenterOver, tab).left, left + 150);
    QCOMPARE(h.at(P::TabCenterOver, tab).width, captionWidth);
    QCOMPARE(h.at(P::TabRightOver, tab).left, h.at(P::TabRight, tab).left);
    QVERIFY(h.at(P::TabCaption, tab).visible);
    QVERIFY(h.at(P::TabMouse, tab).visible);
    // Right after a build, the hover copy of the face is hidden even though it already has its
    // position and width.
    QVERIFY(!h.at(P::TabCenterOver, tab).visible);
    // The hit area lies in front of the caption, the caption in front of the face.
    QVERIFY(h.at(P::TabMouse, tab).z > h.at(P::TabCaption, tab).z);
    QVERIFY(h.at(P::TabCaption, tab).z > h.at(P::TabCenter, tab).z);
}

void TestPitaLayout::tabStripMarksFirstTabSelected()
{
    Harness h;
    h.tab("1", "A");
    h.tab("2", "B");
    h.build();
    // Only the current tab, here the first one appended, shows its left cap, face and right cap.
    // The other tabs show just the caption and the hit area.
    QVERIFY(h.at(P::TabCenter, 0).visible && h.at(P::TabLeft, 0).visible && h.at(P::TabRight, 0).visible);
    QVERIFY(!h.at(P::TabCenter, 1).visible && !h.at(P::TabLeft, 1).visible);
    QCOMPARE(h.at(P::TabCaption, 0).color, QColor(1, 2, 3));
    QCOMPARE(h.at(P::TabCaption, 1).color, QColor(21, 66, 139));

    // A second build removes the copies of the first and makes them anew.
    h.build();
    // Tabs are numbered from 0, so a highest index of 1 for two tabs means the first build left no
    // copies behind.
    QCOMPARE(h.el.highest(P::TabMouse), 1);
}

void TestPitaLayout::noTabsShowsOnlyTheBar()
{
    Harness h;
    h.build();
    QList<P> shown;
    for (const auto& ref : h.el.paintOrder())
        shown.append(ref.part);
    // With no tabs and no groups, only the bar's middle and its two end caps are painted, in this
    // order.
    QCOMPARE(shown, (QList<P>{P::Barra2, P::BarraLeft, P::BarraRight}));
}

// The main window's groups: buttons of 45 + W + 45 twips, W the wider of icon (480) and caption.
void TestPitaLayout::mainWindowGroup_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QList<double>>("lefts");
    QTest::addColumn<QList<double>>("widths");
    QTest::addColumn<QStringList>("ids");

    // "  TRANSAKSI  " 13 characters = 1170 twips; " DATA RM " 9 = 810.
    QTest::newRow("tab 1") << "1" << QList<double>{180, 1470, 2400, 3330} << QList<double>{1260, 900, 900, 900}
                           << QStringList{"transaksilayanan", "rm", "historytransaksi", "laporantransaksi"};
    // "   PASIEN   " 12 = 1080, "PEMERIKSAAN" 11 = 990, "DIAGNOSIS" 9 = 810, "TINDAKAN" 8 = 720,
    // "L. TAMBAHAN" 11 = 990, "PASSWORD" 8 = 720, "PENGATURAN" 10 = 900.
    QTest::newRow("tab 2") << "2" << QList<double>{180, 1380, 2490, 3420, 4260, 5370, 6210}
                           << QList<double>{1170, 1080, 900, 810, 1080, 810, 990}
                           << QStringList{"pasien", "pemerikasaanfisik", "diagnosis", "tindakan", "layanantambahan",
                                          "password", "pengaturan"};
    QTest::newRow("tab 3") << "3" << QList<double>{180} << QList<double>{990} << QStringList{"registrasi"};
}

void TestPitaLayout::mainWindowGroup()
{
    QFETCH(QString, tab);
    QFETCH(QList<double>, lefts);
    QFETCH(QList<double>, widths);
    QFETCH(QStringList, ids);

    PitaMenu ribbon;
    // The fixed measurer makes caption widths a matter of character count, so the widget's layout
    // can be checked against exact twip values.
    ribbon.setTextMeasurer(std::make_shared<pitatest::FixedMeasurer>());
    QVERIFY(ribbon.setTheme(1));
    pitatest::fillMainWindow(ribbon);
    ribbon.Refresh();
    if (tab != "1") {
        // Select the tab through its hit area, as a click does.
        const QRect r = ribbon.elementRect(P::TabMouse, tab.toInt() - 1);
        // Clicking the centre of the tab's hit rectangle switches the current tab, and the check
        // after the if confirms it.
        QTest::mouseClick(&ribbon, Qt::LeftButton, {}, r.center());
    }
    QCOMPARE(ribbon.model().currentTab, tab);

    const PitaElements& el = ribbon.elements();
    // Buttons are numbered from 1, so the highest index equals the number of buttons shown.
    QCOMPARE(el.highest(P::ButMouse), int(ids.size()));
    QCOMPARE(el.highest(P::CatMouse), 0); // exactly one group shown
    double sum = 0;
    for (int k = 0; k < ids.size(); ++k) {
        // Groups are numbered from 0 but buttons from 1, which is why the button index is k + 1.
        const int e = k + 1;
        QCOMPARE(el.at(P::ButMouse, e).tag, ids[k]);
        QCOMPARE(el.at(P::ButMouse, e).left, lefts[k]);
        QCOMPARE(el.at(P::ButMouse, e).width, widths[k]);
        // The hit area starts at 420 and the icon 90 below it, at 510. The caption follows right
        // under the 480-twip icon, at 510 + 480 = 990.
        QCOMPARE(el.at(P::ButMouse, e).top, 420.0);
        QCOMPARE(el.at(P::ButMouse, e).height, 990.0);
        QCOMPARE(el.at(P::ButtonIcon, e).top, 510.0);
        QCOMPARE(el.at(P::ButtonIcon, e).width, 480.0);
        QCOMPARE(el.at(P::ButtonCaption, e).top, 990.0);
        QCOMPARE(el.at(P::ButtonCenter, e).left, lefts[k] + 45);
        QCOMPARE(el.at(P::ButtonCenter, e).width, widths[k] - 90);
        QCOMPARE(el.at(P::ButtonRight, e).left, lefts[k] + widths[k] - 45);
        // The ButtonCenter tag holds the number of the group the button belongs to; the only group
        // shown here is group 0.
        QCOMPARE(el.at(P::ButtonCenter, e).tag, QStringLiteral("0"));
        QCOMPARE(el.at(P::ButMouse, e).toolTip, el.at(P::ButtonCaption, e).text);
        QVERIFY(el.at(P::ButMouse, e).visible && el.at(P::ButtonIcon, e).visible);
        QVERIFY(!el.at(P::ButtonCenter, e).visible && !el.at(P::ButtonCenterOver, e).visible);
        QVERIFY(el.at(P::ButMouse, e).z > el.at(P::ButtonCaption, e).z);
        // Button pieces lie in front of the group's hit area, so a click on a button reaches the
        // button and not the group.
        QVERIFY(el.at(P::ButtonCaption, e).z > el.at(P::CatMouse, 0).z);
        sum += widths[k];
    }
    // Buttons of one group are 30 twips apart. For tab 1: 1260 + 900 + 900 + 900 + 3 x 30 = 4050.
    // For tab 3, with a single button, the width is just 990.
    const double groupWidth = sum + 30 * (ids.size() - 1);
    // Group frame: left cap 120..180, middle piece from 180 as wide as the buttons, empty caption centred.
    QCOMPARE(el.at(P::CatLeftOff, 0).left, 120.0);
    QCOMPARE(el.at(P::CatCenterOff, 0).left, 180.0);
    QCOMPARE(el.at(P::CatCenterOff, 0).width, groupWidth);
    QCOMPARE(el.at(P::CatRightOff, 0).left, 180.0 + groupWidth);
    // The caption is empty and so has zero width, which places it at the middle of the group: for
    // tab 1, 180 + 4050 / 2 = 2205.
    QCOMPARE(el.at(P::CatCaption, 0).left, 180.0 + groupWidth / 2);
    QCOMPARE(el.at(P::CatMouse, 0).width, 135.0 + groupWidth);
    QCOMPARE(el.at(P::CatCaption, 0).tag, tab);
}

void TestPitaLayout::groupWidthFollowsWiderOfCaptionAndButtons_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<double>("middle");
    QTest::addColumn<double>("captionLeft");

    // One button "AB": W = icon 480, hit area 570.
    QTest::newRow("no buttons: as wide as the caption") << "GRUP" << 0 << 420.0 << 180.0;
    QTest::newRow("empty group, empty caption") << "" << 0 << 0.0 << 180.0;
    QTest::newRow("caption wider than the buttons") << "ABCDEFGHIJKL" << 1 << 1260.0 << 180.0;
    // The caption "ABC" is 315 wide and the button 570, so the caption is centred at 180 + (570 -
    // 315) / 2 = 307.5.
    QTest::newRow("buttons wider: caption centred") << "ABC" << 1 << 570.0 << 180.0 + (570.0 - 315.0) / 2;
    // 570 / 105 is integer division and gives 5, so the caption is "xxxxx", 525 twips wide. With
    // no buttons, the middle piece is exactly as wide as the caption.
    QTest::newRow("equal widths: caption at the left edge") << QString(570 / 105, QChar('x')) << 0 << 525.0
                                                            << 180.0;
}

void TestPitaLayout::groupWidthFollowsWiderOfCaptionAndButtons()
{
    QFETCH(QString, caption);
    QFETCH(int, buttons);
    QFETCH(double, middle);
    QFETCH(double, captionLeft);

    Harness h;
    h.tab("1", "T");
    h.cat("g", "1", caption);
    for (int i = 0; i < buttons; ++i)
        h.button(QString("b%1").arg(i), "g", "AB");
    h.build();
    QCOMPARE(h.at(P::CatCenterOff, 0).width, middle);
    QCOMPARE(h.at(P::CatCaption, 0).left, captionLeft);
    QCOMPARE(h.at(P::CatRightOff, 0).left, 180.0 + middle);
    QCOMPARE(h.at(P::CatCaption, 0).top, 1400.0);
    QCOMPARE(h.at(P::CatLeftOff, 0).top, 360.0);
    QVERIFY(h.at(P::CatCaption, 0).visible && h.at(P::CatMouse, 0).visible);
    // The "on" state of the group's middle piece stays hidden after a build; only the "off" frame
    // is shown.
    QVERIFY(!h.at(P::CatCenterOn, 0).visible);
}

void TestPitaLayout::groupsOfOneTabAbutAndNumberButtonsOnwards()
{
    Harness h;
    h.tab("1", "T");
    h.cat("a", "1", "ABC");   // 315 wide
    // This group belongs to tab 2 and is skipped while tab 1 is current, so group b follows group
    // a directly.
    h.cat("x", "2", "OTHER"); // another tab: leaves no gap
    h.cat("b", "1", "DE");
    h.button("a1", "a", "AB");
    h.button("b1", "b", "AB");
    h.button("a2", "a", "AB");
    h.button("b2", "b", "AB");
    h.build();

    // Group a: buttons a1, a2 (570 + 30 + 570 = 1170); group b from 120 + 135 + 1170.
    QCOMPARE(h.el.highest(P::CatMouse), 1);
    QCOMPARE(h.at(P::CatCenterOff, 0).width, 1170.0);
    QCOMPARE(h.at(P::CatLeftOff, 1).left, 120.0 + 135 + 1170);
    QCOMPARE(h.at(P::CatCenterOff, 1).left, 120.0 + 135 + 1170 + 60);
    QCOMPARE(h.at(P::CatCaption, 1).tag, QStringLiteral("b"));

    // Buttons are numbered in group order, not in the order they were appended: a1, a2, b1, b2,
    // although they were added as a1, b1, a2, b2.
    QCOMPARE(h.at(P::ButMouse, 1).tag, QStringLiteral("a1"));
    QCOMPARE(h.at(P::ButMouse, 2).tag, QStringLiteral("a2"));
    QCOMPARE(h.at(P::ButMouse, 3).tag, QStringLiteral("b1"));
    QCOMPARE(h.at(P::ButMouse, 4).tag, QStringLiteral("b2"));
    // The second button of group a starts after the first one's 570 twips and the 30-twip gap: 180
    // + 570 + 30 = 780.
    QCOMPARE(h.at(P::ButMouse, 2).left, 180.0 + 570 + 30);
    QCOMPARE(h.at(P::ButMouse, 3).left, h.at(P::CatCenterOff, 1).left);
    // Button 3 is the first button of group b, so its group number is 1, while button 2 still
    // belongs to group 0.
    QCOMPARE(h.at(P::ButtonCenter, 3).tag, QStringLiteral("1"));
    QCOMPARE(h.at(P::ButtonCenter, 2).tag, QStringLiteral("0"));
}

void TestPitaLayout::groupSelectionIsExact_data()
{
    QTest::addColumn<QString>("currentTab");
    QTest::addColumn<QString>("catTab");
    QTest::addColumn<QString>("subCat");
    QTest::addColumn<bool>("groupShown");
    QTest::addColumn<bool>("buttonShown");

    QTest::newRow("match") << "1" << "1" << "g" << true << true;
    QTest::newRow("case differs") << "a" << "A" << "g" << false << false;
    QTest::newRow("leading zero") << "1" << "01" << "g" << false << false;
    // Both strings compare exactly, with no change of case and no trimming. A group whose tab is
    // empty stays hidden even when the current tab is empty too.
    QTest::newRow("empty group tab never shown") << "" << "" << "g" << false << false;
    // A button is shown only when its group is shown and its subCat equals the group id exactly,
    // so the group can appear with no buttons.
    QTest::newRow("button group case differs") << "1" << "1" << "G" << true << false;
    QTest::newRow("button group trailing blank") << "1" << "1" << "g " << true << false;
}

void TestPitaLayout::groupSelectionIsExact()
{
    QFETCH(QString, currentTab);
    QFETCH(QString, catTab);
    QFETCH(QString, subCat);
    QFETCH(bool, groupShown);
    QFETCH(bool, buttonShown);

    Harness h;
    h.model.currentTab = currentTab;
    h.cat("g", catTab, "C");
    h.button("b", subCat, "B");
    h.build();
    QCOMPARE(h.at(P::CatMouse, 0).visible, groupShown);
    QCOMPARE(h.el.highest(P::ButMouse) == 1, buttonShown);
}

void TestPitaLayout::dialogGlyphWidensAndPlacesIntoRightCap()
{
    Harness h;
    QPixmap glyph(15, 14);
    glyph.fill(Qt::blue);
    for (P p : {P::CatDlg, P::CatDlgOn, P::CatDlgOver})
        h.el.setPicture(p, 0, glyph);
    h.tab("1", "T");
    h.cat("g", "1", "ABCDEFGHIJ", true); // 1050 + glyph 225
    h.build();
    // The glyph is 15 pixels, or 225 twips, wide and widens the middle piece: 10 x 105 + 225 =
    // 1275.
    QCOMPARE(h.at(P::CatCenterOff, 0).width, 1275.0);
    const double rightCap = 180.0 + 1275;
    QCOMPARE(h.at(P::CatRightOff, 0).left, rightCap);
    // The dialog glyph sits 210 twips left of the right cap, at 1455 - 210 = 1245, and its top is
    // at 360 + 1335 - 210 - 60 = 1425.
    QCOMPARE(h.at(P::CatDlg, 0).left, rightCap - 210);
    QCOMPARE(h.at(P::CatDlg, 0).top, 360.0 + 1335 - 210 - 60);
    QCOMPARE(h.at(P::CatDlgOver, 0).left, h.at(P::CatDlg, 0).left);
    QVERIFY(h.at(P::CatDlg, 0).visible);
    // After a build, only the normal dialog glyph shows; its "on" and hover copies are stacked
    // above it but hidden.
    QVERIFY(!h.at(P::CatDlgOn, 0).visible && !h.at(P::CatDlgOver, 0).visible);
    QVERIFY(h.at(P::CatDlgOver, 0).z > h.at(P::CatDlgOn, 0).z);
    QVERIFY(h.at(P::CatDlgOn, 0).z > h.at(P::CatDlg, 0).z);
    QVERIFY(h.at(P::CatDlg, 0).z > h.at(P::CatMouse, 0).z);
}

void TestPitaLayout::buttonVerticalPlacement_data()
{
    QTest::addColumn<bool>("center");
    QTest::addColumn<bool>("more");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<double>("iconTop");
    QTest::addColumn<double>("captionTop");
    QTest::addColumn<double>("glyphTop");

    // Glyph 5 x 4 pixels = 75 x 60 twips.
    QTest::newRow("not centred") << false << false << "ABC" << 510.0 << 990.0 << 990.0 + 180 + 60;
    // Centring moves the icon and the caption by the same amount: 75 twips for one line, 30 with
    // the glyph, and -15 for two lines. With a two-line caption the stack therefore rises above
    // its uncentred place.
    QTest::newRow("centred") << true << false << "ABC" << 585.0 << 1065.0 << 1065.0 + 180 + 60;
    QTest::newRow("centred with glyph") << true << true << "ABC" << 540.0 << 1020.0 << 1260.0;
    // The "\r\n" splits the caption into two lines, and the glyph offset grows from 180 + 60 to
    // 360 + 150.
    QTest::newRow("two lines") << false << false << "AB\r\nCDE" << 510.0 << 990.0 << 990.0 + 360 + 150;
    QTest::newRow("two lines centred") << true << false << "AB\r\nCDE" << 495.0 << 975.0 << 975.0 + 360 + 150;
}

void TestPitaLayout::buttonVerticalPlacement()
{
    QFETCH(bool, center);
    QFETCH(bool, more);
    QFETCH(QString, caption);
    QFETCH(double, iconTop);
    QFETCH(double, captionTop);
    QFETCH(double, glyphTop);

    Harness h;
    QPixmap glyph(5, 4);
    glyph.fill(Qt::black);
    h.el.setPicture(P::GlipOff, 0, glyph);
    h.el.setPicture(P::GlipOn, 0, glyph);
    h.model.buttonCenter = center;
    h.tab("1", "T");
    h.cat("g", "1");
    h.button("b", "g", caption, true, more);
    h.build();
    QCOMPARE(h.at(P::ButtonIcon, 1).top, iconTop);
    QCOMPARE(h.at(P::ButtonCaption, 1).top, captionTop);
    QCOMPARE(h.at(P::GlipOff, 1).top, glyphTop);
    QCOMPARE(h.at(P::GlipOn, 1).top, glyphTop);
    // The GlipOff glyph is shown only for a button marked "more"; GlipOn is hidden in every row.
    QCOMPARE(h.at(P::GlipOff, 1).visible, more);
    QVERIFY(!h.at(P::GlipOn, 1).visible);
    // The glyph is centred under the caption.
    const PitaElement& cap = h.at(P::ButtonCaption, 1);
    QCOMPARE(h.at(P::GlipOff, 1).left, cap.left + (cap.width - 75) / 2);
}

void TestPitaLayout::narrowCaptionCentredUnderIcon_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("iconPx");
    QTest::addColumn<double>("iconLeft");
    QTest::addColumn<double>("captionLeft");
    QTest::addColumn<double>("middle");

    // The middle of the frame starts at C = 180 + 45 = 225.
    QTest::newRow("caption narrower") << "AB" << 32 << 225.0 << 225.0 + (480 - 180) / 2.0 << 480.0;
    QTest::newRow("empty caption") << "" << 32 << 225.0 << 225.0 + 240 << 480.0;
    // The 30-pixel icon is 450 twips wide, the same as "ABCDE" at 5 x 90, so both start at the
    // left of the middle piece.
    QTest::newRow("equal widths") << "ABCDE" << 30 << 225.0 << 225.0 << 450.0;
    // When the caption is wider, the roles swap and the icon is centred above it: 225 + (1080 -
    // 480) / 2 = 525.
    QTest::newRow("caption wider") << "ABCDEFGHIJKL" << 32 << 225.0 + (1080 - 480) / 2.0 << 225.0 << 1080.0;
}

void TestPitaLayout::narrowCaptionCentredUnderIcon()
{
    QFETCH(QString, caption);
    QFETCH(int, iconPx);
    QFETCH(double, iconLeft);
    QFETCH(double, captionLeft);
    QFETCH(double, middle);

    Harness h;
    h.tab("1", "T");
    h.cat("g", "1");
    h.button("b", "g", caption, true, false, iconPx);
    h.build();
    QCOMPARE(h.at(P::ButtonIcon, 1).left, iconLeft);
    QCOMPARE(h.at(P::ButtonCaption, 1).left, captionLeft);
    QCOMPARE(h.at(P::ButtonCenter, 1).width, middle);
    QCOMPARE(h.at(P::ButtonCenterOver, 1).width, middle);
    // The hit area is the middle piece plus the two 45-twip ends, and the right end starts where
    // the middle piece ends.
    QCOMPARE(h.at(P::ButMouse, 1).width, middle + 90);
    QCOMPARE(h.at(P::ButtonRight, 1).left, 225.0 + middle);
}

void TestPitaLayout::buttonWithoutPictureKeepsIconArea()
{
    Harness h;
    h.tab("1", "T");
    h.cat("g", "1");
    h.button("b", "g", "AB", false);
    h.build();
    // Without a picture, the icon area is still reserved, at 615 x 495 twips. It sets both the
    // button width (615 + 90 = 705) and the caption top (510 + 495 = 1005).
    QCOMPARE(h.at(P::ButtonIcon, 1).width, 615.0);
    QCOMPARE(h.at(P::ButtonIcon, 1).height, 495.0);
    QVERIFY(h.at(P::ButtonIcon, 1).picture.isNull());
    QCOMPARE(h.at(P::ButtonCaption, 1).top, 510.0 + 495);
    QCOMPARE(h.at(P::ButMouse, 1).width, 615.0 + 90);
}

void TestPitaLayout::buttonsAreRebuiltOnEveryGroupBuild()
{
    Harness h;
    h.tab("1", "T");
    h.tab("2", "U");
    h.cat("g", "1");
    h.cat("h", "2");
    h.button("b1", "g", "A");
    h.button("b2", "g", "A");
    h.button("c1", "h", "A");
    h.build();
    QCOMPARE(h.el.highest(P::ButMouse), 2);
    h.model.currentTab = "2";
    // Only the groups are rebuilt here, for tab 2. The tab strip from the earlier build stays as
    // it was.
    pitaBuildGroups(h.el, h.model, h.measurer);
    QCOMPARE(h.el.highest(P::ButMouse), 1);
    // Old button copies are removed for every piece kind, not just the hit area. The glyph and
    // caption counts also drop from 2 to 1.
    QCOMPARE(h.el.highest(P::GlipOn), 1);
    QCOMPARE(h.el.highest(P::ButtonCaption), 1);
    QCOMPARE(h.at(P::ButMouse, 1).tag, QStringLiteral("c1"));
}

void TestPitaLayout::widgetHeightIsFixed()
{
    PitaMenu ribbon;
    // Only the requested width is kept. The height is pinned to 1460 twips converted to pixels,
    // both right after the resize and after a Refresh.
    ribbon.resize(900, 300);
    QCOMPARE(ribbon.height(), twipsToPixels(1460));
    QCOMPARE(ribbon.width(), 900);
    ribbon.Refresh();
    QCOMPARE(ribbon.height(), twipsToPixels(1460));
}

QTEST_MAIN(TestPitaLayout)
#include "test_pitalayout.moc"
