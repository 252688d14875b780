// Ribbon input: which click raises which event with which ID, the hover and press
// feedback, the tables' limits and error paths, themes and stored values.

#include "pita_fixture.h"

#include "controls/pitamenu.h"
#include "controls/pitamenu_skins.h"
#include "controls/ribbonicons.h"

#include <QDir>
#include <QToolTip>
#include <QSignalSpy>
#include <QtTest>

using namespace kliniva::controls;
using P = PitaPart;

namespace {

// Builds one mouse event with both the widget-local and the global position and delivers it
// through sendEvent, which runs the ribbon's handler before returning, so each check that follows
// sees the ribbon's state after that event. `button` is the button that changed and `held` is the
// set of buttons down after the event.
void send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A move with no button down, which is the hover path the hover tests follow.
void moveTo(QWidget* w, QPoint at)
{
    send(w, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
}

void press(QWidget* w, QPoint at, Qt::MouseButton b = Qt::LeftButton)
{
    // A press reports the pressed button as both the changed button and the one held.
    send(w, QEvent::MouseButtonPress, at, b, b);
}

void release(QWidget* w, QPoint at, Qt::MouseButton b = Qt::LeftButton)
{
    // A release reports the button that went up and no buttons held, as a real release does.
    send(w, QEvent::MouseButtonRelease, at, b, Qt::NoButton);
}

// A click is a press and a release at the same point. `pressAndDragOffGivesNoClick` shows that
// releasing over another element raises nothing.
void click(QWidget* w, QPoint at)
{
    press(w, at);
    release(w, at);
}

// The ribbon under test is built with a `pitatest::FixedMeasurer` set before any tab, group or
// button is added. It is given 1400 by 100 pixels.
struct Ribbon {
    PitaMenu w;
    Ribbon()
    {
        w.setTextMeasurer(std::make_shared<pitatest::FixedMeasurer>());
        w.resize(1400, 100);
    }
    // Points come from the element's rectangle in widget pixels, so its centre can be handed
    // straight to the mouse helpers. `shown` reads that element's visible flag from the element
    // table.
    QPoint centre(P part, int index) const { return w.elementRect(part, index).center(); }
    bool shown(P part, int index) const { return w.elements().at(part, index).visible; }
};

} // namespace

class TestPitaEvents : public QObject {
    Q_OBJECT

private slots:
    void clicksRaiseEvents_data();
    void clicksRaiseEvents();
    void clickOnSelectedTabRebuildsAndRaisesAgain();
    void pressAndDragOffGivesNoClick();
    void rightButtonShowsPressedFrameButDoesNotClick();
    void dialogGlyphInTwoSteps();

    void hoverTable_data();
    void hoverTable();
    void hoverStaysWhenMouseLeaves();
    void dropDownGlyphsFollowTheMouse();

    void tablesHoldTheirCapacity_data();
    void tablesHoldTheirCapacity();
    void addTabAndAddCatReplaceLineBreaks();
    void firstTabWithEmptyIdSelectsNothing();
    void addButtonFailuresKeepTheRow();
    void imageListChangeKeepsEarlierIcons();
    void buttonCenterTakesEffectAtNextBuild();

    void themeColours_data();
    void themeColours();
    void themeOutsideRangeBecomesZero_data();
    void themeOutsideRangeBecomesZero();
    void blueThemePictures();
    void failedThemeKeepsPictures();
    void backgroundPictures_data();
    void backgroundPictures();
    void backgroundDecodedAheadIsTheSame();
    void themeBackgroundCorners();
    void loadsLeaveNoTemporaryFiles();
    void storedValues();
    void mainRibbonImageList();
    void toolTipOfButtons();
    void paintsBarTabsAndLitButton();
};

// Main window's ribbon: click on an element (after selecting a tab) and the event it raises.
void TestPitaEvents::clicksRaiseEvents_data()
{
    // -1 means no tab is clicked first, so the buttons are those of the tab that was already
    // selected.
    QTest::addColumn<int>("tab");     // tab element clicked first, -1 none
    QTest::addColumn<int>("part");    // element clicked
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("caption");

    // Parts travel as ints because the data columns are int; `clicksRaiseEvents` casts them back
    // to PitaPart.
    const int tabMouse = int(P::TabMouse), butMouse = int(P::ButMouse), catMouse = int(P::CatMouse);
    // Tab element 1 raises the ID "2", and its caption reaches the host with its blanks kept.
    QTest::newRow("tab 2") << -1 << tabMouse << 1 << "tab" << "2" << "  MASTER   ";
    QTest::newRow("tab 3") << -1 << tabMouse << 2 << "tab" << "3" << "REGISTRASI";
    QTest::newRow("first button") << -1 << butMouse << 1 << "button" << "transaksilayanan" << "  TRANSAKSI  ";
    QTest::newRow("fourth button") << -1 << butMouse << 4 << "button" << "laporantransaksi" << " LAPORAN ";
    // After tab element 1 is clicked, button 1 is "pasien". With no tab clicked, button 1 is
    // "transaksilayanan", so button indices count within the tab shown.
    QTest::newRow("pasien") << 1 << butMouse << 1 << "button" << "pasien" << "   PASIEN   ";
    QTest::newRow("pengaturan") << 1 << butMouse << 7 << "button" << "pengaturan" << "PENGATURAN";
    QTest::newRow("registrasi") << 2 << butMouse << 1 << "button" << "registrasi" << "REGISTRASI";
    // A click on a group's body raises no event of any kind.
    QTest::newRow("group body") << -1 << catMouse << 0 << "none" << "" << "";
}

void TestPitaEvents::clicksRaiseEvents()
{
    QFETCH(int, tab);
    QFETCH(int, part);
    QFETCH(int, index);
    QFETCH(QString, event);
    QFETCH(QString, id);
    QFETCH(QString, caption);

    Ribbon r;
    r.w.setTheme(1);
    pitatest::fillMainWindow(r.w);
    r.w.Refresh();
    // Clicking a tab rebuilds the ribbon with that tab's buttons, so the element looked up next
    // belongs to the new layout.
    if (tab >= 0)
        click(&r.w, r.centre(P::TabMouse, tab));

    // The spies start after the tab click, so that click is not counted in the rows that select a
    // tab first.
    QSignalSpy tabs(&r.w, &PitaMenu::TabClick);
    QSignalSpy cats(&r.w, &PitaMenu::CatClick);
    QSignalSpy buttons(&r.w, &PitaMenu::ButtonClick);
    QPoint at = r.centre(P(part), index);
    if (P(part) == P::CatMouse)
        at = QPoint(r.w.elementRect(P::CatMouse, 0).left() + 2, r.w.elementRect(P::CatMouse, 0).top() + 2);
    click(&r.w, at);

    QCOMPARE(tabs.size(), event == "tab" ? 1 : 0);
    QCOMPARE(buttons.size(), event == "button" ? 1 : 0);
    // CatClick stays at zero in every row, including the click on the group's body.
    QCOMPARE(cats.size(), 0);
    QSignalSpy* spy = event == "tab" ? &tabs : event == "button" ? &buttons : nullptr;
    if (spy) {
        // Both TabClick and ButtonClick carry the ID as their first argument and the caption as
        // their second.
        QCOMPARE(spy->at(0).at(0).toString(), id);
        QCOMPARE(spy->at(0).at(1).toString(), caption);
    }
    if (event == "tab") {
        // A tab click makes that tab's ID the current one.
        QCOMPARE(r.w.model().currentTab, id);
        // The clicked tab carries the selected look and no hover face; the others are plain.
        QVERIFY(r.shown(P::TabCenter, index) && !r.shown(P::TabCenterOver, index));
        QVERIFY(!r.shown(P::TabCenter, 0));
        QCOMPARE(r.w.elements().at(P::TabCaption, index).color, r.w.model().selectedTabCaptionColor);
    }
    if (event == "button") // the pressed frame is gone when the host hears the click
        QVERIFY(!r.shown(P::ButtonCenterOver, index));
}

// Button 2 is lit by hovering first. Two clicks on the tab that is already selected each raise
// TabClick, the second again with ID "1". After that the ribbon holds that tab's four buttons and
// none is lit, which shows it was rebuilt.
void TestPitaEvents::clickOnSelectedTabRebuildsAndRaisesAgain()
{
    Ribbon r;
    pitatest::fillMainWindow(r.w);
    r.w.Refresh();
    moveTo(&r.w, r.centre(P::ButMouse, 2));
    QVERIFY(r.shown(P::ButtonCenter, 2));
    QSignalSpy tabs(&r.w, &PitaMenu::TabClick);
    click(&r.w, r.centre(P::TabMouse, 0));
    click(&r.w, r.centre(P::TabMouse, 0));
    QCOMPARE(tabs.size(), 2);
    QCOMPARE(tabs.at(1).at(0).toString(), QStringLiteral("1"));
    QCOMPARE(r.w.elements().highest(P::ButMouse), 4);
    QVERIFY(!r.shown(P::ButtonCenter, 2)); // built anew, unlit
}

// Pressing lights all three pieces of button 1's pressed frame. Dragging with the left button held
// onto button 3 and releasing there puts out all three and raises no ButtonClick.
void TestPitaEvents::pressAndDragOffGivesNoClick()
{
    Ribbon r;
    pitatest::fillMainWindow(r.w);
    r.w.Refresh();
    QSignalSpy buttons(&r.w, &PitaMenu::ButtonClick);
    press(&r.w, r.centre(P::ButMouse, 1));
    QVERIFY(r.shown(P::ButtonLeftOver, 1) && r.shown(P::ButtonCenterOver, 1) && r.shown(P::ButtonRightOver, 1));
    // Buttons held is LeftButton, so this move is a drag rather than a hover.
    send(&r.w, QEvent::MouseMove, r.centre(P::ButMouse, 3), Qt::NoButton, Qt::LeftButton);
    release(&r.w, r.centre(P::ButMouse, 3));
    QVERIFY(!r.shown(P::ButtonLeftOver, 1) && !r.shown(P::ButtonCenterOver, 1) && !r.shown(P::ButtonRightOver, 1));
    QCOMPARE(buttons.size(), 0);
}

// The right button shows the pressed frame while it is down and hides it on release, but it never
// raises ButtonClick.
void TestPitaEvents::rightButtonShowsPressedFrameButDoesNotClick()
{
    Ribbon r;
    pitatest::fillMainWindow(r.w);
    r.w.Refresh();
    QSignalSpy buttons(&r.w, &PitaMenu::ButtonClick);
    press(&r.w, r.centre(P::ButMouse, 2), Qt::RightButton);
    QVERIFY(r.shown(P::ButtonCenterOver, 2));
    release(&r.w, r.centre(P::ButMouse, 2), Qt::RightButton);
    QVERIFY(!r.shown(P::ButtonCenterOver, 2));
    QCOMPARE(buttons.size(), 0);
}

void TestPitaEvents::dialogGlyphInTwoSteps()
{
    // The design pictures hold a 15 x 14 glyph; the program's theme shows none.
    Ribbon r;
    r.w.AddTab("t", "T");
    r.w.AddCat("g", "t", "GRUP", true);
    r.w.Refresh();
    QSignalSpy cats(&r.w, &PitaMenu::CatClick);
    // Before any mouse event the group's plain glyph shows and its lit glyph does not.
    QVERIFY(r.shown(P::CatDlg, 0));
    QVERIFY(!r.shown(P::CatDlgOn, 0));

    moveTo(&r.w, r.centre(P::CatDlg, 0)); // lights the group and shows the lit glyph
    QVERIFY(r.shown(P::CatCenterOn, 0) && r.shown(P::CatDlgOn, 0) && !r.shown(P::CatDlgOver, 0));
    click(&r.w, r.centre(P::CatDlg, 0)); // the lit glyph takes no click
    QCOMPARE(cats.size(), 0);
    moveTo(&r.w, r.centre(P::CatDlg, 0)); // now over the lit glyph: the top layer shows
    QVERIFY(r.shown(P::CatDlgOver, 0));
    // On this second click the top layer is showing, so CatClick fires once with the group's ID
    // and caption.
    click(&r.w, r.centre(P::CatDlg, 0));
    QCOMPARE(cats.size(), 1);
    QCOMPARE(cats.at(0).at(0).toString(), QStringLiteral("g"));
    QCOMPARE(cats.at(0).at(1).toString(), QStringLiteral("GRUP"));

    // Back onto the group body: the glyph stays lit, its top layer goes.
    moveTo(&r.w, r.w.elementRect(P::CatMouse, 0).topLeft() + QPoint(2, 2));
    QVERIFY(r.shown(P::CatDlgOn, 0) && !r.shown(P::CatDlgOver, 0) && r.shown(P::CatCenterOn, 0));
    // Onto the tab strip: the group goes out with its glyph.
    moveTo(&r.w, r.centre(P::TabMouse, 0));
    QVERIFY(!r.shown(P::CatCenterOn, 0) && !r.shown(P::CatDlgOn, 0));
}

// Mouse moves: which tab, group and button are lit afterwards (-1 none).
void TestPitaEvents::hoverTable_data()
{
    // The list is a flat run of part and index pairs. The loop steps by two and ignores an odd
    // last entry.
    QTest::addColumn<QList<int>>("path"); // pairs of part, index
    QTest::addColumn<int>("litTab");
    QTest::addColumn<int>("litGroup");
    QTest::addColumn<int>("litButton");

    // The bar is not reached through its element centre: `hoverTable` moves to 5 pixels in from
    // the widget's top-right corner.
    const int tab = int(P::TabMouse), cat = int(P::CatMouse), but = int(P::ButMouse), bar = int(P::Barra2);
    QTest::newRow("unselected tab") << QList<int>{tab, 1} << 1 << -1 << -1;
    // Ending on tab 0, the tab already selected, removes tab 1's hover face and lights no tab in
    // its place.
    QTest::newRow("selected tab lights nothing") << QList<int>{tab, 1, tab, 0} << -1 << -1 << -1;
    QTest::newRow("button lights its group") << QList<int>{but, 2} << -1 << 0 << 2;
    QTest::newRow("button to button") << QList<int>{but, 2, but, 3} << -1 << 0 << 3;
    // Leaving a button for its group's body keeps the group lit and puts the button out.
    QTest::newRow("button to group body") << QList<int>{but, 2, cat, 0} << -1 << 0 << -1;
    QTest::newRow("button to tab") << QList<int>{but, 2, tab, 2} << 2 << -1 << -1;
    QTest::newRow("tab to bar") << QList<int>{tab, 2, bar, 0} << -1 << -1 << -1;
}

void TestPitaEvents::hoverTable()
{
    QFETCH(QList<int>, path);
    QFETCH(int, litTab);
    QFETCH(int, litGroup);
    QFETCH(int, litButton);

    Ribbon r;
    pitatest::fillMainWindow(r.w);
    r.w.Refresh();
    for (int k = 0; k + 1 < path.size(); k += 2) {
        const P part = P(path[k]);
        QPoint at = r.centre(part, path[k + 1]);
        if (part == P::CatMouse)
            at = r.w.elementRect(P::CatMouse, 0).topLeft() + QPoint(2, 2);
        if (part == P::Barra2)
            at = QPoint(r.w.width() - 5, 5);
        moveTo(&r.w, at);
    }
    // Every listed piece must be shown exactly when its index is the expected lit one. A light
    // left behind on another tab or button fails as surely as a missing one.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(r.shown(P::TabCenterOver, i), i == litTab);
        QCOMPARE(r.shown(P::TabLeftOver, i), i == litTab);
        QCOMPARE(r.shown(P::TabRightOver, i), i == litTab);
    }
    QCOMPARE(r.shown(P::CatCenterOn, 0), litGroup == 0);
    QCOMPARE(r.shown(P::CatLeftOn, 0), litGroup == 0);
    // Buttons are checked from index 1, the same numbering the ButMouse rows use.
    for (int i = 1; i <= 4; ++i) {
        QCOMPARE(r.shown(P::ButtonLeft, i), i == litButton);
        QCOMPARE(r.shown(P::ButtonCenter, i), i == litButton);
        QCOMPARE(r.shown(P::ButtonRight, i), i == litButton);
    }
}

void TestPitaEvents::hoverStaysWhenMouseLeaves()
{
    Ribbon r;
    pitatest::fillMainWindow(r.w);
    r.w.Refresh();
    moveTo(&r.w, r.centre(P::ButMouse, 1));
    // A Leave event sent straight to the ribbon changes no hover state: the button and its group
    // stay lit.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&r.w, &leave);
    QVERIFY(r.shown(P::ButtonCenter, 1));
    QVERIFY(r.shown(P::CatCenterOn, 0));
}

// Buttons added with the drop-down flag set show the plain glyph from the start. The lit glyph
// follows the mouse from button to button, and button "c", added without the flag, shows neither
// glyph even under the mouse.
void TestPitaEvents::dropDownGlyphsFollowTheMouse()
{
    Ribbon r;
    r.w.setImageList(pitatest::icons32());
    r.w.AddTab("t", "T");
    r.w.AddCat("g", "t", "", false);
    r.w.AddButton("a", "g", "A", 1, true);
    r.w.AddButton("b", "g", "B", 2, true);
    r.w.AddButton("c", "g", "C", 3, false);
    r.w.Refresh();
    QVERIFY(r.shown(P::GlipOff, 1) && r.shown(P::GlipOff, 2) && !r.shown(P::GlipOff, 3));
    QVERIFY(!r.shown(P::GlipOn, 1));
    moveTo(&r.w, r.centre(P::ButMouse, 1));
    QVERIFY(r.shown(P::GlipOn, 1));
    moveTo(&r.w, r.centre(P::ButMouse, 2));
    QVERIFY(!r.shown(P::GlipOn, 1) && r.shown(P::GlipOn, 2));
    moveTo(&r.w, r.centre(P::ButMouse, 3));
    QVERIFY(!r.shown(P::GlipOn, 2) && !r.shown(P::GlipOn, 3));
}

void TestPitaEvents::tablesHoldTheirCapacity_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("capacity");
    // Tabs and groups hold 31 rows and buttons hold 91. The next add fails with error number 9 and
    // adds no row.
    QTest::newRow("tabs") << "tab" << 31;
    QTest::newRow("groups") << "cat" << 31;
    QTest::newRow("buttons") << "button" << 91;
}

void TestPitaEvents::tablesHoldTheirCapacity()
{
    QFETCH(QString, table);
    QFETCH(int, capacity);
    PitaMenu w;
    w.setImageList(pitatest::icons32());
    // Groups name a parent tab "1" and buttons a parent group "1" that were never added. The image
    // list is set first because `addButtonFailuresKeepTheRow` shows a button added without one
    // reports failure.
    auto add = [&](int i) {
        const QString id = QString::number(i);
        if (table == "tab")
            return w.AddTab(id, id);
        if (table == "cat")
            return w.AddCat(id, "1", id, false);
        return w.AddButton(id, "1", id, 1);
    };
    for (int i = 0; i < capacity; ++i)
        QVERIFY(add(i));
    QVERIFY(!add(capacity));
    QCOMPARE(w.lastError().number, 9);
    const int count = table == "tab" ? w.model().tabs.size()
                      : table == "cat" ? w.model().cats.size()
                                       : w.model().buttons.size();
    QCOMPARE(count, capacity);
}

// AddTab and AddCat turn a CR LF into one space in the caption. A button keeps its caption with
// the break, but its tooltip gets spaces. With no tooltip passed, the tooltip is the caption so
// joined ("E F"); a passed tooltip is joined the same way ("tip x").
void TestPitaEvents::addTabAndAddCatReplaceLineBreaks()
{
    PitaMenu w;
    w.setImageList(pitatest::icons32());
    w.AddTab("1", "A\r\nB");
    w.AddCat("c", "1", "C\r\nD", false);
    w.AddButton("b", "c", "E\r\nF", 1);
    w.AddButton("d", "c", "G", 1, false, "tip\r\nx");
    QCOMPARE(w.model().tabs[0].caption, QStringLiteral("A B"));
    QCOMPARE(w.model().cats[0].caption, QStringLiteral("C D"));
    QCOMPARE(w.model().buttons[0].caption, QStringLiteral("E\r\nF"));
    QCOMPARE(w.model().buttons[0].toolTip, QStringLiteral("E F"));
    QCOMPARE(w.model().buttons[1].toolTip, QStringLiteral("tip x"));
    // IDs and captions as passed: blanks kept.
    w.AddButton(" x ", "c", "   PASIEN   ", 1);
    QCOMPARE(w.model().buttons[2].id, QStringLiteral(" x "));
    QCOMPARE(w.model().buttons[2].toolTip, QStringLiteral("   PASIEN   "));
}

// A first tab with an empty ID leaves no tab current. The first tab with an ID, "2" here, becomes
// current, and tabs added after it do not change that.
void TestPitaEvents::firstTabWithEmptyIdSelectsNothing()
{
    PitaMenu w;
    w.AddTab("", "Kosong");
    QCOMPARE(w.model().currentTab, QString());
    w.AddTab("2", "Dua");
    QCOMPARE(w.model().currentTab, QStringLiteral("2"));
    w.AddTab("3", "Tiga");
    QCOMPARE(w.model().currentTab, QStringLiteral("2"));
}

// A failed AddButton still stores its row. Without an image list it fails with ObjectNotSet, yet
// the row keeps its ID and tooltip, with no picture and the drop-down flag cleared although true
// was passed.
void TestPitaEvents::addButtonFailuresKeepTheRow()
{
    PitaMenu w;
    QVERIFY(!w.AddButton("a", "g", "A", 1, true, "tip"));
    QCOMPARE(w.lastError().number, int(PitaErrObjectNotSet));
    QCOMPARE(w.model().buttons.size(), 1);
    QCOMPARE(w.model().buttons[0].id, QStringLiteral("a"));
    QCOMPARE(w.model().buttons[0].toolTip, QStringLiteral("tip"));
    QVERIFY(!w.model().buttons[0].hasPicture);
    QVERIFY(!w.model().buttons[0].more);

    w.setImageList(pitatest::icons32());
    // With the list set, index 42 fails as out of bounds and index 0 fails too. Both rows are
    // still stored, which is why the count is 3, and index 41 succeeds with its picture and
    // drop-down flag.
    QVERIFY(!w.AddButton("b", "g", "B", 42, true));
    QCOMPARE(w.lastError().number, int(PitaErrImageIndexOutOfBounds));
    QVERIFY(!w.AddButton("c", "g", "C", 0));
    QCOMPARE(w.model().buttons.size(), 3);
    QVERIFY(w.AddButton("d", "g", "D", 41, true));
    QVERIFY(w.model().buttons[3].hasPicture && w.model().buttons[3].more);
}

// A button takes its picture from the image list set when it is added. Setting another list later
// leaves earlier buttons' pictures at their own size.
void TestPitaEvents::imageListChangeKeepsEarlierIcons()
{
    PitaMenu w;
    PitaImageList first{QPixmap(10, 10)};
    PitaImageList second{QPixmap(20, 20)};
    w.setImageList(first);
    w.AddButton("a", "g", "A", 1);
    w.setImageList(second);
    w.AddButton("b", "g", "B", 1);
    QCOMPARE(w.model().buttons[0].picture.size(), QSize(10, 10));
    QCOMPARE(w.model().buttons[1].picture.size(), QSize(20, 20));
}

void TestPitaEvents::buttonCenterTakesEffectAtNextBuild()
{
    Ribbon r;
    pitatest::fillMainWindow(r.w);
    r.w.Refresh();
    // setButtonCenter raises propertyChanged once, named "ButtonCenter". The icon's top stays at
    // 510 until the next build, here caused by clicking the selected tab. After it the top is 420
    // + (990 − 480 − 180) / 2 = 420 + 165 = 585.
    QSignalSpy changed(&r.w, &PitaMenu::propertyChanged);
    r.w.setButtonCenter(true);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("ButtonCenter"));
    QCOMPARE(r.w.elements().at(P::ButtonIcon, 1).top, 510.0);
    click(&r.w, r.centre(P::TabMouse, 0));
    QCOMPARE(r.w.elements().at(P::ButtonIcon, 1).top, 420.0 + (990 - 480 - 180) / 2);
}

void TestPitaEvents::themeColours_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QColor>("back");
    QTest::addColumn<QColor>("fore");
    QTest::addColumn<QColor>("tab");
    QTest::addColumn<QColor>("selected");
    QTest::addColumn<QColor>("group");
    QTest::addColumn<QColor>("button");
    QTest::addColumn<bool>("applied");

    // Only theme 1 reports success. Themes 0 and 2 return false but still set their colours, which
    // the row checks all the same.
    QTest::newRow("0 BLACK") << 0 << QColor(70, 70, 70) << QColor(255, 255, 255) << QColor(255, 255, 255)
                             << QColor(0, 0, 0) << QColor(255, 255, 255) << QColor(0, 0, 0) << false;
    QTest::newRow("1 BLUE") << 1 << QColor(142, 176, 218) << QColor(21, 66, 139) << QColor(21, 66, 139)
                            << QColor(21, 66, 139) << QColor(62, 106, 184) << QColor(21, 66, 139) << true;
    QTest::newRow("2 SILVER") << 2 << QColor(208, 212, 221) << QColor(92, 98, 106) << QColor(92, 98, 106)
                              << QColor(92, 98, 106) << QColor(92, 98, 106) << QColor(92, 98, 106) << false;
}

void TestPitaEvents::themeColours()
{
    QFETCH(int, theme);
    QFETCH(QColor, back);
    QFETCH(QColor, fore);
    QFETCH(QColor, tab);
    QFETCH(QColor, selected);
    QFETCH(QColor, group);
    QFETCH(QColor, button);
    QFETCH(bool, applied);

    PitaMenu w;
    QCOMPARE(w.setTheme(theme), applied);
    QCOMPARE(w.Theme(), theme);
    QCOMPARE(w.BackColor(), back);
    QCOMPARE(w.ForeColor(), fore);
    QCOMPARE(w.model().tabCaptionColor, tab);
    QCOMPARE(w.model().selectedTabCaptionColor, selected);
    QCOMPARE(w.elements().at(P::CatCaption, 0).color, group);
    QCOMPARE(w.elements().at(P::ButtonCaption, 0).color, button);
    // A theme that fails reports ResourceNotFound with a source ending in ".cLoadResPicture".
    if (!applied) {
        QCOMPARE(w.lastError().number, int(PitaErrResourceNotFound));
        QVERIFY(w.lastError().source.endsWith(QStringLiteral(".cLoadResPicture")));
    }
}

void TestPitaEvents::themeOutsideRangeBecomesZero_data()
{
    QTest::addColumn<int>("value");
    QTest::newRow("3") << 3;
    QTest::newRow("-1") << -1;
    QTest::newRow("large") << 1000;
}

// A value outside 0 to 2 sets theme 0 even after theme 1 was in force, and the back colour returns
// to theme 0's (70, 70, 70).
void TestPitaEvents::themeOutsideRangeBecomesZero()
{
    QFETCH(int, value);
    PitaMenu w;
    w.setTheme(1);
    w.setTheme(value);
    QCOMPARE(w.Theme(), 0);
    QCOMPARE(w.BackColor(), QColor(70, 70, 70));
}

void TestPitaEvents::blueThemePictures()
{
    PitaMenu w;
    QVERIFY(w.setTheme(1));
    // Blue theme pieces carry pictures of set sizes. The pieces checked with isNull have no
    // picture in this theme.
    const PitaElements& el = w.elements();
    QCOMPARE(el.at(P::TabLeft, 0).picture.size(), QSize(10, 24));
    QCOMPARE(el.at(P::TabCenter, 0).picture.size(), QSize(18, 24));
    QCOMPARE(el.at(P::TabCenterOver, 0).picture.size(), QSize(37, 24));
    QCOMPARE(el.at(P::ButtonLeft, 0).picture.size(), QSize(3, 66));
    QCOMPARE(el.at(P::ButtonCenter, 0).picture.size(), QSize(49, 66));
    QCOMPARE(el.at(P::Barra2, 0).picture.size(), QSize(31, 88));
    QVERIFY(el.at(P::CatLeftOff, 0).picture.isNull());
    QVERIFY(el.at(P::CatDlg, 0).picture.isNull());
    QVERIFY(el.at(P::ButtonCenterOver, 0).picture.isNull());
    // Stretched pieces keep their design size; natural ones take their picture's.
    QCOMPARE(el.at(P::TabLeft, 0).width, 150.0);
    QCOMPARE(el.at(P::ButtonLeft, 0).width, 45.0);
    QCOMPARE(el.at(P::ButtonLeft, 0).height, 990.0);
    QCOMPARE(el.at(P::Barra2, 0).height, 1850.0);
    // The looks named for the set.
    const QImage bar = el.at(P::Barra2, 0).picture.toImage();
    QCOMPARE(QColor(bar.pixel(15, 0)), QColor(219, 230, 244));
    QCOMPARE(QColor(bar.pixel(15, 87)), QColor(231, 242, 255));
    const QImage hover = el.at(P::ButtonCenter, 0).picture.toImage();
    QCOMPARE(QColor(hover.pixel(20, 1)), QColor(254, 253, 232));
}

// A failing setTheme(2) leaves the blue pictures in place, with the same cacheKey and so the same
// pixmap data. The colours still change to the silver set, as the back colour shows.
void TestPitaEvents::failedThemeKeepsPictures()
{
    PitaMenu w;
    QVERIFY(w.setTheme(1));
    const qint64 barKey = w.elements().at(P::Barra2, 0).picture.cacheKey();
    const qint64 tabKey = w.elements().at(P::TabLeft, 0).picture.cacheKey();
    QVERIFY(!w.setTheme(2));
    QCOMPARE(w.elements().at(P::Barra2, 0).picture.cacheKey(), barKey);
    QCOMPARE(w.elements().at(P::TabLeft, 0).picture.cacheKey(), tabKey);
    QCOMPARE(w.BackColor(), QColor(208, 212, 221));
}

void TestPitaEvents::backgroundPictures_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("topLeft");
    // An invalid colour in the BLACK row skips the corner pixel check; only its size is compared.
    QTest::newRow("BLACK") << 0 << QSize(499, 157) << QColor();
    QTest::newRow("BLUE") << 1 << QSize(1784, 815) << QColor(250, 251, 254);
    QTest::newRow("SILVER") << 2 << QSize(1, 1) << QColor(182, 188, 206);
}

void TestPitaEvents::backgroundPictures()
{
    QFETCH(int, theme);
    QFETCH(QSize, size);
    QFETCH(QColor, topLeft);
    PitaMenu w;
    w.setTheme(theme);
    const QPixmap bg = w.LoadBackground();
    QCOMPARE(bg.size(), size);
    if (topLeft.isValid())
        QCOMPARE(QColor(bg.toImage().pixel(0, 0)), topLeft);
    // For blue, all four corner pixels are checked, at (0,0), (1783,0), (0,814) and (1783,814) of
    // the 1784 by 815 picture.
    if (theme == 1) {
        const QImage img = bg.toImage();
        QCOMPARE(QColor(img.pixel(1783, 0)), QColor(165, 192, 225));
        QCOMPARE(QColor(img.pixel(0, 814)), QColor(237, 243, 249));
        QCOMPARE(QColor(img.pixel(1783, 814)), QColor(199, 216, 237));
    }
}

// A background decoded ahead (on a thread of its own, during the start-up) is the picture
// a plain load gives; it is taken once, and later loads decode it again.
void TestPitaEvents::backgroundDecodedAheadIsTheSame()
{
    // For each theme, a plain load is taken as the reference. Then the background is prepared
    // ahead twice, and two loads after that must both equal the reference. The second equal load
    // shows that a later load still gives the same picture.
    for (int theme : {0, 1, 2}) {
        PitaMenu w;
        w.setTheme(theme);
        const QImage biasa = w.LoadBackground().toImage();
        pitaSiapkanSkin(pitaBackgroundId(theme), pitaThemeTypeName(theme));
        pitaSiapkanSkin(pitaBackgroundId(theme), pitaThemeTypeName(theme)); // asked twice: one decoding
        QCOMPARE(w.LoadBackground().toImage(), biasa);
        QCOMPARE(w.LoadBackground().toImage(), biasa);
    }
    // Preparing ID 0 for BLUE does nothing visible. Loading that ID fails and reports
    // ResourceNotFound through the PitaError passed in.
    pitaSiapkanSkin(0, QStringLiteral("BLUE")); // no such picture: nothing to decode
    QPixmap tiada;
    PitaError galat;
    QVERIFY(!pitaLoadSkinPicture(0, QStringLiteral("BLUE"), tiada, galat));
    QCOMPARE(galat.number, int(PitaErrResourceNotFound));
}

// A part of a theme's background (the sign-in shows its corner) is the whole picture's part,
// pixel for pixel and in the same format: read from the corner made at build time where
// that holds it, cut from the whole picture otherwise, and also when started ahead on a
// thread of its own.
void TestPitaEvents::themeBackgroundCorners()
{
    for (int theme : {0, 1, 2}) {
        PitaMenu w;
        w.setTheme(theme);
        const QImage utuh = w.LoadBackground().toImage();
        QVERIFY(!utuh.isNull());
        // What a window takes without building a ribbon is what a ribbon of the theme has.
        QCOMPARE(PitaMenu::warnaLatarTema(theme), w.BackColor());
        PitaError galat;
        QCOMPARE(PitaMenu::latarTema(theme, QSize(), galat).toImage(), utuh);
        for (const QSize bagian : {QSize(458, 179), QSize(400, 179), QSize(458, 100), QSize(1, 1), QSize(459, 179),
                                   QSize(458, 180), QSize(5000, 300), QSize(3000, 3000)}) {
            // The expected part is the whole picture cut to the smaller of each dimension. For
            // BLUE (1784 by 815) and a request of 5000 by 300 it is 1784 by 300; for BLACK (499 by
            // 157) and 458 by 179 it is 458 by 157.
            const QImage expected =
                utuh.copy(0, 0, std::min(utuh.width(), bagian.width()), std::min(utuh.height(), bagian.height()));
            QCOMPARE(w.LoadBackground(bagian).toImage(), expected);
            pitaSiapkanSkin(pitaBackgroundId(theme), pitaThemeTypeName(theme), bagian);
            // The same part must come back after it has been prepared ahead, and the whole-picture
            // load that follows must still give the whole picture.
            QCOMPARE(w.LoadBackground(bagian).toImage(), expected);
            // The whole picture is not taken by a part decoded ahead.
            QCOMPARE(w.LoadBackground().toImage(), utuh);
        }
    }
}

void TestPitaEvents::loadsLeaveNoTemporaryFiles()
{
    // The names in the system temp folder matching "LRP*" must be the same list after theme
    // changes and a background load.
    const QStringList before = QDir::temp().entryList({"LRP*"});
    PitaMenu w;
    w.setTheme(1);
    w.LoadBackground();
    w.setTheme(0);
    QCOMPARE(QDir::temp().entryList({"LRP*"}), before);
    // A stored theme number outside 0 to 2 finds no background.
    DesignProperties props;
    // A theme of 7 read from stored properties is kept as stored and not turned into 0, so
    // LoadBackground returns a null picture and sets ResourceNotFound.
    props.write("Theme", 7, 0);
    PitaMenu stored;
    stored.readProperties(props);
    QVERIFY(stored.LoadBackground().isNull());
    QCOMPARE(stored.lastError().number, int(PitaErrResourceNotFound));
}

void TestPitaEvents::storedValues()
{
    // A ribbon left at its defaults writes no properties at all.
    PitaMenu w;
    DesignProperties empty;
    w.writeProperties(empty);
    QVERIFY(empty.isEmpty());

    DesignProperties props;
    // Names are written here in other letter cases ("theme", "BUTTONCENTER"), and readProperties
    // still picks them up as Theme and ButtonCenter.
    props.write("theme", 1, 0);
    props.write("BUTTONCENTER", true, false);
    PitaMenu loaded;
    loaded.readProperties(props);
    QCOMPARE(loaded.Theme(), 1);
    QVERIFY(loaded.ButtonCenter());
    QCOMPARE(loaded.BackColor(), QColor(70, 70, 70)); // loading applies no theme

    loaded.setTheme(1);
    DesignProperties saved;
    loaded.writeProperties(saved);
    QCOMPARE(saved.read("Theme", 0).toInt(), 1);
    // Colours are stored as red + 256·green + 65536·blue. Blue's back colour is 142 + 45056 +
    // 14286848 = 14332046, and its fore colour is 21 + 16896 + 9109504 = 9126421.
    QCOMPARE(saved.read("BackColor", 0).toLongLong(), qint64(142 + 256 * 176 + 65536 * 218));
    QCOMPARE(saved.read("ForeColor", 0).toLongLong(), qint64(21 + 256 * 66 + 65536 * 139));
}

void TestPitaEvents::mainRibbonImageList()
{
    // The main ribbon's list holds 41 pictures, none null. The listed numbers count from 1, hence
    // `n - 1`, and each of those pictures is 32 by 32.
    const PitaImageList list = mainRibbonImages();
    QCOMPARE(list.size(), 41);
    for (int n : {19, 28, 31, 32, 33, 34, 35, 36, 37, 38, 40, 41})
        QCOMPARE(list.at(n - 1).size(), QSize(32, 32));
    for (const QPixmap& p : list)
        QVERIFY(!p.isNull());
}

void TestPitaEvents::toolTipOfButtons()
{
    Ribbon r;
    r.w.setImageList(pitatest::icons32());
    r.w.AddTab("t", "T");
    r.w.AddCat("g", "t", "", false);
    r.w.AddButton("a", "g", "DUA\r\nBARIS", 1);
    r.w.Refresh();
    r.w.show();
    // The element's tooltip has the caption's line break joined into a space.
    QCOMPARE(r.w.elements().at(P::ButMouse, 1).toolTip, QStringLiteral("DUA BARIS"));
    const QPoint at = r.centre(P::ButMouse, 1);
    QHelpEvent help(QEvent::ToolTip, at, r.w.mapToGlobal(at));
    QApplication::sendEvent(&r.w, &help);
    // The tooltip shows through the event loop, so QTRY_COMPARE waits for the text rather than
    // checking at once.
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("DUA BARIS"));
}

void TestPitaEvents::paintsBarTabsAndLitButton()
{
    Ribbon r;
    QVERIFY(r.w.setTheme(1));
    pitatest::fillMainWindow(r.w);
    r.w.Refresh();
    moveTo(&r.w, r.centre(P::ButMouse, 1));
    const QImage img = r.w.grab().toImage();
    // The grab is 97 pixels tall, not the 100 the fixture set with resize.
    QCOMPARE(img.height(), 97);
    // Each colour channel may differ by up to 8 from the expected value, which allows for small
    // differences in drawing.
    auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8
               && std::abs(a.blue() - b.blue()) <= 8;
    };
    // The bar, far from every tab and group: light blue.
    QVERIFY2(near(img.pixelColor(1300, 60), QColor(207, 221, 239)), qPrintable(img.pixelColor(1300, 60).name()));
    // The selected tab's face, under its caption's left end.
    const QRect tab = r.w.elementRect(P::TabLeft, 0);
    QVERIFY2(near(img.pixelColor(tab.right(), 20), QColor(235, 242, 250)), qPrintable(img.pixelColor(tab.right(), 20).name()));
    // The lit button's glossy yellow frame, below its caption's middle.
    const QRect frame = r.w.elementRect(P::ButtonCenter, 1);
    const QColor lit = img.pixelColor(frame.left() + 2, frame.top() + 40);
    // The lit frame is checked by range, red above 240 and blue below 170, rather than by one
    // exact colour.
    QVERIFY2(lit.red() > 240 && lit.blue() < 170, qPrintable(lit.name()));
}

QTEST_MAIN(TestPitaEvents)
#include "test_pitaevents.moc"
