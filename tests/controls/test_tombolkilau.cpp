// The push button's properties, stored values, input state machine, hover tracking and
// the failure reports of its message hook.

#include "controls/tombolhooktable.h"
#include "controls/tombolkilau.h"
#include "platform/doubles.h"

#include <QApplication>
#include <QBuffer>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

using namespace kliniva::controls;
using kliniva::platform::testing::ScopedPlatform;

namespace {

// Records the button's events as short texts.
struct Recorder {
    // Signals in arrival order, as Click, DblClick, Enter, Leave, Down(...), Up(...) and
    // Move(...). The tests join these with blanks and compare the result against one expected
    // string.
    QStringList events;
    // Names sent with PropertyChanged. They are kept apart from events, so property tests can
    // compare notices without the input signals getting in the way.
    QStringList notices;
    // The lambdas capture this with no context object, so each connection lasts as long as the
    // button. The Recorder must therefore stay alive for as long as the button can still emit.
    explicit Recorder(TombolKilau& b)
    {
        QObject::connect(&b, &TombolKilau::Click, [this] { events << QStringLiteral("Click"); });
        QObject::connect(&b, &TombolKilau::DblClick, [this] { events << QStringLiteral("DblClick"); });
        QObject::connect(&b, &TombolKilau::MouseEnter, [this] { events << QStringLiteral("Enter"); });
        QObject::connect(&b, &TombolKilau::MouseLeave, [this] { events << QStringLiteral("Leave"); });
        // Keeps all four arguments. A left press at (10,10) with no modifier records as
        // Down(1,0,10,10).
        QObject::connect(&b, &TombolKilau::MouseDown, [this](int bt, int sh, float x, float y) {
            events << QStringLiteral("Down(%1,%2,%3,%4)").arg(bt).arg(sh).arg(x).arg(y);
        });
        QObject::connect(&b, &TombolKilau::MouseUp, [this](int bt, int sh, float x, float y) {
            events << QStringLiteral("Up(%1,%2,%3,%4)").arg(bt).arg(sh).arg(x).arg(y);
        });
        // Only the button value of a move is kept: 0 for a plain move, 1 when the left button is
        // held. The hover and drag rows of input_data rely on this.
        QObject::connect(&b, &TombolKilau::MouseMove, [this](int bt, int, float, float) {
            events << QStringLiteral("Move(%1)").arg(bt);
        });
        // Each call of a property setter should add at most one name here; settersNotifyAndRepaint
        // checks that.
        QObject::connect(&b, &TombolKilau::PropertyChanged, [this](const QString& n) { notices << n; });
    }
};

// Delivers a synthetic mouse event straight to the widget through QApplication::sendEvent, so the
// button needs no shown window. The global position is mapped from the local one, so handlers
// reading either one agree.
void sendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, mods);
    QApplication::sendEvent(w, &e);
}

// Builds a key event with no text and no modifiers. autoRepeat marks the extra presses and
// releases of a held key; for these the button still raises MouseDown on the press but nothing on
// the release (see autoRepeatedEnter).
void sendKey(QWidget* w, QEvent::Type type, int key, bool autoRepeat = false)
{
    QKeyEvent e(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(w, &e);
}

// Runs a script of input steps, separated by blanks:
//   press release dbl      left button at (10, 10)
//   pressAt:x,y releaseAt:x,y
//   move:x,y[:L][:S]       mouse move, L = left button held, S = Shift held
//   leave                  the mouse has left the window
//   enterDown enterUp enterRepeat space   keys
//   focusIn focusOut       focus as a click gives it (the keyboard's ring is tested apart)
void run(TombolKilau& b, const QString& script)
{
    // Parses "x,y". Missing or non-numeric parts read as 0 through QStringList::value and toInt,
    // so "move:10" gives (10, 0).
    const auto point = [](const QString& s) {
        const QStringList xy = s.split(QLatin1Char(','));
        return QPoint(xy.value(0).toInt(), xy.value(1).toInt());
    };
    // Steps are split on blanks with empty pieces skipped, so extra spaces do no harm. Each step
    // is split again on ':' into the operation and its arguments.
    for (const QString& step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = step.split(QLatin1Char(':'));
        const QString& op = parts[0];
        if (op == QLatin1String("press")) {
            sendMouse(&b, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
        } else if (op == QLatin1String("release")) {
            // As in a real release, the released button is the event's button and no buttons are
            // held any more.
            sendMouse(&b, QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton, Qt::NoButton);
        } else if (op == QLatin1String("releaseAt")) {
            sendMouse(&b, QEvent::MouseButtonRelease, point(parts[1]), Qt::LeftButton, Qt::NoButton);
        } else if (op == QLatin1String("dbl")) {
            sendMouse(&b, QEvent::MouseButtonDblClick, {10, 10}, Qt::LeftButton, Qt::LeftButton);
        } else if (op == QLatin1String("move")) {
            // The flags are looked for anywhere after the operation, so move:10,10:S:L equals
            // move:10,10:L:S. The move's own button is NoButton; only the held set carries the
            // left button.
            const bool left = parts.contains(QLatin1String("L"));
            const bool shift = parts.contains(QLatin1String("S"));
            sendMouse(&b, QEvent::MouseMove, point(parts[1]), Qt::NoButton, left ? Qt::LeftButton : Qt::NoButton,
                      shift ? Qt::ShiftModifier : Qt::NoModifier);
        } else if (op == QLatin1String("leave")) {
            // A bare Leave with no position, as the window system sends it when the pointer
            // leaves.
            QEvent e(QEvent::Leave);
            QApplication::sendEvent(&b, &e);
        } else if (op == QLatin1String("enterDown")) {
            sendKey(&b, QEvent::KeyPress, Qt::Key_Return);
        } else if (op == QLatin1String("enterRepeat")) {
            // A held Enter: both the repeated press and its release carry autoRepeat.
            sendKey(&b, QEvent::KeyPress, Qt::Key_Return, true);
            sendKey(&b, QEvent::KeyRelease, Qt::Key_Return, true);
        } else if (op == QLatin1String("enterUp")) {
            sendKey(&b, QEvent::KeyRelease, Qt::Key_Return);
        } else if (op == QLatin1String("space")) {
            sendKey(&b, QEvent::KeyPress, Qt::Key_Space);
            sendKey(&b, QEvent::KeyRelease, Qt::Key_Space);
        } else if (op == QLatin1String("focusIn")) {
            // MouseFocusReason gives the focus the way a click does, so these steps never bring up
            // the keyboard focus ring.
            QFocusEvent e(QEvent::FocusIn, Qt::MouseFocusReason);
            QApplication::sendEvent(&b, &e);
        } else if (op == QLatin1String("focusOut")) {
            QFocusEvent e(QEvent::FocusOut, Qt::OtherFocusReason);
            QApplication::sendEvent(&b, &e);
        } else {
            // A misspelt step stops the whole run at once, rather than letting a row pass without
            // doing anything.
            qFatal("unknown step %s", qPrintable(step));
        }
    }
}

// Maps a state to the text used in the look columns of input_data and keyboardFocusMark_data. Any
// value outside the switch comes back as "?".
const char* stateName(ButtonState s)
{
    switch (s) {
    case StateNormal: return "Normal";
    case StatePressed: return "Pressed";
    case StateFocused: return "Focused";
    case StateHover: return "Hover";
    case StateChecked: return "Checked";
    }
    return "?";
}

} // namespace

class TestTombolKilau : public QObject {
    Q_OBJECT
private slots:
    void defaultsOfALoadedButton();
    void defaultsOfANewButton();
    void colorSchemePresets();
    void colorSchemeOtherValues();
    // Each _data slot feeds its rows, one run per row, to the slot of the same name without the
    // suffix.
    void settersNotifyAndRepaint_data();
    void settersNotifyAndRepaint();
    void equalStyleOrAlignmentDoesNothing();
    void borderBrightnessClamped();
    void checkedRepaint();
    void storedRecordKeys();
    void storedRecordRoundTrip();
    void storedRecordKeysIgnoreCase();
    void enabledThroughQWidget();
    void fontFollowsWindowUntilSet();
    void realDispatch();
    void handlersMayDeleteTheButton();
    void storedPicture();

    void input_data();
    void input();
    void autoRepeatedEnter();
    void keyboardFocusMark_data();
    void keyboardFocusMark();

    void hookReportsDoubleSubclass();
    void hookMessageLists();
    void hookWithoutTable();
    void hookRemovedStopsHover();
};

// A button built with only a parent must start with the stored defaults shown here. It must also
// be hooked, take StrongFocus and use the window's font as its own.
void TestTombolKilau::defaultsOfALoadedButton()
{
    QWidget form;
    // The form's font is set before the button exists, and Font() must still equal it.
    QFont f(QStringLiteral("DejaVu Sans"), 9);
    form.setFont(f);
    TombolKilau b(&form);
    QCOMPARE(b.Caption(), QStringLiteral("TombolKilau"));
    QVERIFY(b.Enabled());
    QCOMPARE(b.ColorButtonUp(), rgbNumber(80, 153, 233));
    QCOMPARE(b.ColorButtonDown(), rgbNumber(80, 153, 233));
    QCOMPARE(b.ColorButtonHover(), rgbNumber(144, 192, 255));
    QCOMPARE(b.ColorBright(), rgbNumber(176, 237, 255));
    QCOMPARE(b.IconHighLiteColor(), rgbNumber(0, 255, 0));
    QCOMPARE(b.CaptionHighLiteColor(), rgbNumber(0, 255, 0));
    QCOMPARE(b.ForeColor(), rgbNumber(0, 0, 0));
    QCOMPARE(b.ButtonStyle(), 0);
    QCOMPARE(b.Font(), f);
    QVERIFY(b.CanPaint());
    // The button hooks its own window when it is built, so hooks() must be non-null and must list
    // it.
    QVERIFY(b.hooks() && b.hooks()->isHooked(&b));
    QCOMPARE(b.focusPolicy(), Qt::StrongFocus);
    // The caption given to the constructor is kept as it stands, the & included.
    TombolKilau c(QStringLiteral("&Simpan"), &form);
    QCOMPARE(c.Caption(), QStringLiteral("&Simpan"));
}

// initProperties sets the caption to the name it is given. A button read from an empty record and
// then given initProperties gets the same preset colours as a loaded one.
void TestTombolKilau::defaultsOfANewButton()
{
    QWidget form;
    TombolKilau b(&form);
    b.initProperties(QStringLiteral("TombolKilau1"));
    QCOMPARE(b.Caption(), QStringLiteral("TombolKilau1"));
    DesignProperties fresh;
    TombolKilau n(fresh, &form);
    n.initProperties(QStringLiteral("TombolKilau2"));
    QCOMPARE(n.ColorButtonUp(), rgbNumber(80, 153, 233));
    QCOMPARE(n.ColorButtonHover(), rgbNumber(144, 192, 255));
    QCOMPARE(n.ColorBright(), rgbNumber(176, 237, 255));
    QVERIFY(n.Enabled());
}

// Choosing preset 3 writes four colours and notifies each in turn, with m_ColorScheme last.
// Setting any single colour afterwards drops the scheme back to 0, and that notice comes before
// the colour's own.
void TestTombolKilau::colorSchemePresets()
{
    TombolKilau b;
    Recorder rec(b);
    b.setColorScheme(3);
    QCOMPARE(b.ColorButtonUp(), rgbNumber(0, 0, 128));
    QCOMPARE(b.ColorButtonHover(), rgbNumber(0, 0, 160));
    QCOMPARE(b.ColorButtonDown(), rgbNumber(0, 0, 240));
    QCOMPARE(b.ColorBright(), rgbNumber(0, 0, 255));
    QCOMPARE(b.ColorScheme(), 3);
    QCOMPARE(rec.notices, QStringList({"m_ColorButtonUp", "m_ColorButtonHover", "m_ColorButtonDown", "m_ColorBright",
                                       "m_ColorScheme"}));
    rec.notices.clear();
    b.setColorBright(rgbNumber(1, 2, 3));
    QCOMPARE(b.ColorScheme(), 0);
    QCOMPARE(rec.notices, QStringList({"m_ColorScheme", "m_ColorBright"}));

    // From one preset to another: the first colour resets the scheme on the way.
    b.setColorScheme(5);
    rec.notices.clear();
    b.setColorScheme(1);
    // Only the first notice is pinned; the rest of the sequence from 5 to 1 is left open.
    QCOMPARE(rec.notices.first(), QStringLiteral("m_ColorScheme"));
    QCOMPARE(b.ColorScheme(), 1);
    QCOMPARE(b.ColorButtonUp(), rgbNumber(32, 103, 208));
    QCOMPARE(b.ColorButtonDown(), rgbNumber(16, 103, 160));
}

// A scheme with no preset, here 0, 9 and -1, is stored as given but leaves every colour as it was.
// That includes the user's ColorButtonUp and the default ColorBright.
void TestTombolKilau::colorSchemeOtherValues()
{
    for (const int v : {0, 9, -1}) {
        TombolKilau b;
        b.setColorButtonUp(rgbNumber(9, 9, 9));
        b.setColorScheme(v);
        QCOMPARE(b.ColorScheme(), v);
        QCOMPARE(b.ColorButtonUp(), rgbNumber(9, 9, 9));
        QCOMPARE(b.ColorBright(), rgbNumber(176, 237, 255));
    }
}

// The notice column holds the exact name that is emitted, some with an m_ prefix and some without.
// An empty notice means the setter emits nothing; DisplayHand is the only such row.
void TestTombolKilau::settersNotifyAndRepaint_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<bool>("repaints");
    QTest::newRow("Enabled") << "Enabled" << "Enabled" << true;
    QTest::newRow("BorderBrightness") << "BorderBrightness" << "m_BorderBrightness" << true;
    QTest::newRow("IconHighLite") << "IconHighLite" << "IconHighLite" << false;
    QTest::newRow("IconHighLiteColor") << "IconHighLiteColor" << "IconHighLiteColor" << false;
    QTest::newRow("CaptionHighLite") << "CaptionHighLite" << "CaptionHighLite" << false;
    QTest::newRow("CaptionHighLiteColor") << "CaptionHighLiteColor" << "CaptionHighLiteColor" << false;
    QTest::newRow("ColorButtonUp") << "ColorButtonUp" << "m_ColorButtonUp" << true;
    QTest::newRow("ForeColor") << "ForeColor" << "ForeColor" << true;
    QTest::newRow("Picture") << "Picture" << "Picture" << true;
    QTest::newRow("Style") << "Style" << "Style" << true;
    QTest::newRow("PictureAlignment") << "PictureAlignment" << "PictureAlignment" << true;
    QTest::newRow("Caption") << "Caption" << "Caption" << true;
    QTest::newRow("Font") << "Font" << "Font" << true;
    QTest::newRow("DisplayHand") << "DisplayHand" << "" << false;
}

// Calls one setter per row on an otherwise default button. It then checks the single notice,
// whether a repaint happened, and that any repaint used the normal look.
void TestTombolKilau::settersNotifyAndRepaint()
{
    QFETCH(QString, property);
    QFETCH(QString, notice);
    QFETCH(bool, repaints);
    QWidget form;
    TombolKilau b(&form);
    b.resize(73, 25);
    Recorder rec(b);
    const int before = b.repaintCount();
    // Read before the setter, so the last check shows that setDisplayHand leaves the pointer shape
    // alone.
    const Qt::CursorShape cursor = b.cursor().shape();
    if (property == "Enabled") b.setEnabled(false);
    else if (property == "BorderBrightness") b.setBorderBrightness(20);
    else if (property == "IconHighLite") b.setIconHighLite(true);
    else if (property == "IconHighLiteColor") b.setIconHighLiteColor(rgbNumber(1, 1, 1));
    else if (property == "CaptionHighLite") b.setCaptionHighLite(true);
    else if (property == "CaptionHighLiteColor") b.setCaptionHighLiteColor(rgbNumber(1, 1, 1));
    else if (property == "ColorButtonUp") b.setColorButtonUp(rgbNumber(1, 1, 1));
    else if (property == "ForeColor") b.setForeColor(rgbNumber(1, 1, 1));
    else if (property == "Picture") b.setPicture(QPixmap(4, 4));
    else if (property == "Style") b.setButtonStyle(7);
    else if (property == "PictureAlignment") b.setPictureAlignment(2);
    else if (property == "Caption") b.setCaption(QStringLiteral("Keluar"));
    else if (property == "Font") b.setFont(QFont(QStringLiteral("DejaVu Sans"), 12, QFont::Bold));
    else if (property == "DisplayHand") b.setDisplayHand(true);
    // An empty notice means no PropertyChanged at all, not one carrying an empty name.
    QCOMPARE(rec.notices, notice.isEmpty() ? QStringList() : QStringList{notice});
    // Only whether the count grew is checked, so a setter that repaints more than once also
    // passes.
    QCOMPARE(b.repaintCount() > before, repaints);
    if (repaints)
        QCOMPARE(b.lastPaintedState(), StateNormal);
    QCOMPARE(b.cursor().shape(), cursor); // the pointer follows DisplayHand only when read
}

// Writing the value that Style or PictureAlignment already holds must neither notify nor repaint.
void TestTombolKilau::equalStyleOrAlignmentDoesNothing()
{
    TombolKilau b;
    b.setButtonStyle(7);
    b.setPictureAlignment(2);
    Recorder rec(b);
    const int before = b.repaintCount();
    b.setButtonStyle(7);
    b.setPictureAlignment(2);
    QVERIFY(rec.notices.isEmpty());
    QCOMPARE(b.repaintCount(), before);
}

// The setter clamps to the range -100 to 100, so 150 becomes 100 and -300 becomes -100. Reading a
// stored record applies no clamp, so a stored 150 stays 150.
void TestTombolKilau::borderBrightnessClamped()
{
    TombolKilau b;
    b.setBorderBrightness(150);
    QCOMPARE(b.BorderBrightness(), 100);
    b.setBorderBrightness(-300);
    QCOMPARE(b.BorderBrightness(), -100);
    DesignProperties stored;
    stored.write(QStringLiteral("BorderBrightness"), 150, QVariant());
    TombolKilau c(stored);
    QCOMPARE(c.BorderBrightness(), 150);
}

// While Checked is set, the latched look wins over hover. Unchecking while the pointer is inside
// paints Hover, and after the pointer has left, the look is Normal.
void TestTombolKilau::checkedRepaint()
{
    TombolKilau b;
    b.resize(73, 25);
    Recorder rec(b);
    b.setChecked(true);
    QCOMPARE(b.lastPaintedState(), StateChecked);
    QCOMPARE(rec.notices, QStringList{"Checked"});
    run(b, "move:10,10"); // hover while checked shows the latched look
    QCOMPARE(b.lastPaintedState(), StateChecked);
    b.setChecked(false);
    QCOMPARE(b.lastPaintedState(), StateHover);
    run(b, "leave");
    // Checked is already false here; the look is judged after the leave and this second call
    // together.
    b.setChecked(false);
    QCOMPARE(b.lastPaintedState(), StateNormal);
}

// A default button writes only the eight keys listed below; Caption and Enabled are left out while
// they hold their defaults. Once changed, they are written and can be read back under lowercase
// names.
void TestTombolKilau::storedRecordKeys()
{
    QWidget form;
    TombolKilau b(&form);
    DesignProperties out;
    b.writeProperties(out);
    QStringList keys = out.keys();
    keys.sort();
    QStringList always{"Checked", "ColorButtonHover", "ColorButtonUp", "ColorButtonDown", "BorderBrightness",
                       "ColorBright", "DisplayHand", "ColorScheme"};
    always.sort();
    QCOMPARE(keys, always);
    QVERIFY(!out.contains(QStringLiteral("Caption")));
    b.setEnabled(false);
    b.setCaption(QStringLiteral("&Hapus"));
    b.writeProperties(out);
    QCOMPARE(out.read(QStringLiteral("enabled"), true), QVariant(false));
    QCOMPARE(out.read(QStringLiteral("caption"), QString()).toString(), QStringLiteral("&Hapus"));

    // A new button writes its black highlight colours.
    TombolKilau n(&form);
    n.initProperties(QStringLiteral("TombolKilau1"));
    DesignProperties fresh;
    // A button read from an empty record still gets the default IconHighLiteColor.
    TombolKilau blank(fresh, &form);
    QCOMPARE(blank.IconHighLiteColor(), rgbNumber(0, 255, 0));
}

// Every property changed on a is written, and a second button built from the record must match a
// field by field.
void TestTombolKilau::storedRecordRoundTrip()
{
    QWidget form;
    TombolKilau a(&form);
    a.setCaption(QStringLiteral("Selesai"));
    a.setButtonStyle(7);
    a.setColorButtonUp(rgbNumber(255, 128, 128));
    a.setForeColor(rgbNumber(0, 0, 255));
    a.setPictureAlignment(3);
    a.setCaptionHighLite(true);
    a.setCaptionHighLiteColor(rgbNumber(0, 0, 255));
    a.setBorderBrightness(-30);
    a.setDisplayHand(true);
    a.setFont(QFont(QStringLiteral("DejaVu Sans"), 12, QFont::Bold));
    a.setChecked(true);
    a.setEnabled(false);
    DesignProperties stored;
    a.writeProperties(stored);

    TombolKilau b(stored, &form);
    QCOMPARE(b.Caption(), a.Caption());
    QCOMPARE(b.ButtonStyle(), 7);
    QCOMPARE(b.ColorButtonUp(), rgbNumber(255, 128, 128));
    QCOMPARE(b.ForeColor(), rgbNumber(0, 0, 255));
    QCOMPARE(b.PictureAlignment(), 3);
    QVERIFY(b.CaptionHighLite());
    QCOMPARE(b.CaptionHighLiteColor(), rgbNumber(0, 0, 255));
    QCOMPARE(b.BorderBrightness(), -30);
    QVERIFY(b.DisplayHand());
    // Reading DisplayHand as true sets the pointing-hand cursor, unlike the setter in
    // settersNotifyAndRepaint.
    QCOMPARE(b.cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(b.Font(), a.Font());
    QVERIFY(b.Checked());
    QVERIFY(!b.Enabled());
    // The stored scheme is 0, and reading it applies no preset, so the colour read for
    // ColorButtonUp survives.
    QCOMPARE(b.ColorScheme(), 0);
}

// Keys are matched without regard to case. The third argument of write is a default, separate from
// the value stored.
void TestTombolKilau::storedRecordKeysIgnoreCase()
{
    DesignProperties stored;
    stored.write(QStringLiteral("colorbuttonhover"), QVariant::fromValue<uint>(rgbNumber(1, 2, 3)), QVariant());
    stored.write(QStringLiteral("STYLE"), 5, 0);
    stored.write(QStringLiteral("caption"), QStringLiteral("Ya"), QStringLiteral("TombolKilau"));
    stored.write(QStringLiteral("colorscheme"), 3, QVariant());
    TombolKilau b(stored);
    QCOMPARE(b.ColorButtonHover(), rgbNumber(1, 2, 3));
    QCOMPARE(b.ButtonStyle(), 5);
    QCOMPARE(b.Caption(), QStringLiteral("Ya"));
    // Reading applies no preset.
    QCOMPARE(b.ColorScheme(), 3);
    // The stored scheme says 3 while the colours stay at their defaults, so after a read the
    // scheme and the colours may disagree.
    QCOMPARE(b.ColorButtonUp(), rgbNumber(80, 153, 233));
    // Values of the wrong kind read as defaults.
    DesignProperties bad;
    bad.write(QStringLiteral("ColorButtonUp"), QStringLiteral("biru"), QVariant());
    bad.write(QStringLiteral("Style"), QStringLiteral("x"), 0);
    TombolKilau c(bad);
    // A string where a colour or a number is expected gives the default value, not an error.
    QCOMPARE(c.ColorButtonUp(), rgbNumber(80, 153, 233));
    QCOMPARE(c.ButtonStyle(), 0);
}

// Disabling through the QWidget base must clear the button's own Enabled while Qt still counts the
// widget as enabled. realDispatch and keyboardFocusMark depend on that, because a disabled button
// keeps taking the focus.
void TestTombolKilau::enabledThroughQWidget()
{
    QWidget form;
    TombolKilau b(&form);
    QWidget* w = &b;
    w->setEnabled(false);
    QVERIFY(!b.Enabled());
    QVERIFY(w->QWidget::isEnabled()); // the window still takes the focus
    b.setEnabled(true);
    QVERIFY(b.Enabled());
}

// Until the button is given a font of its own, Font() follows the window without notifying and no
// Font key is written. After setFont, the window's changes no longer reach it and the font is
// stored.
void TestTombolKilau::fontFollowsWindowUntilSet()
{
    QWidget form;
    TombolKilau b(&form);
    Recorder rec(b);
    const QFont later(QStringLiteral("DejaVu Sans"), 14);
    form.setFont(later);
    QCOMPARE(b.Font(), later);
    QVERIFY(rec.notices.isEmpty());
    DesignProperties out;
    b.writeProperties(out);
    QVERIFY(!out.contains(QStringLiteral("Font")));
    const QFont own(QStringLiteral("DejaVu Sans"), 8, QFont::Bold);
    b.setFont(own);
    QCOMPARE(rec.notices, QStringList{"Font"});
    form.setFont(QFont(QStringLiteral("DejaVu Sans"), 20));
    QCOMPARE(b.Font(), own);
    b.writeProperties(out);
    QCOMPARE(out.read(QStringLiteral("font"), QVariant()).value<QFont>(), own);
}

// Unlike the other input tests, events go through QTest and the real event loop. Here Return
// clicks, Space does not, and a disabled button ignores both the mouse and Return.
void TestTombolKilau::realDispatch()
{
    // Through the application's own event delivery, on a shown window.
    QWidget form;
    form.resize(200, 100);
    auto* b = new TombolKilau(QStringLiteral("&Simpan"), &form);
    b->setGeometry(10, 10, 73, 25);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QSignalSpy clicks(b, &TombolKilau::Click);
    // (20,12) lies inside the 73 by 25 geometry of the button.
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(20, 12));
    QCOMPARE(clicks.size(), 1);
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Return);
    QCOMPARE(clicks.size(), 2);
    QTest::keyClick(b, Qt::Key_Space);
    QCOMPARE(clicks.size(), 2);
    b->setEnabled(false);
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(20, 12));
    QTest::keyClick(b, Qt::Key_Return);
    QCOMPARE(clicks.size(), 2);
    b->setFocus();
    // QTRY_VERIFY waits, because focus can arrive only after pending events are handled.
    QTRY_VERIFY(b->hasFocus()); // a disabled button still takes the focus
}

void TestTombolKilau::handlersMayDeleteTheButton()
{
    // A window may close (and delete) itself from Click; the button must not touch itself
    // afterwards. The same for the hover events.
    {
        QWidget form;
        auto* b = new TombolKilau(&form);
        b->resize(73, 25);
        // The connection's context object is b itself, so the delete runs from inside the button's
        // own emit.
        QObject::connect(b, &TombolKilau::Click, b, [b] { delete b; });
        run(*b, "press release");
        // An empty list shows that the button was deleted and dropped from the form. Reaching this
        // line shows that the handler returned after the deletion.
        QVERIFY(form.findChildren<TombolKilau*>().isEmpty());
    }
    {
        QWidget form;
        auto* b = new TombolKilau(&form);
        b->resize(73, 25);
        QObject::connect(b, &TombolKilau::Click, b, [b] { delete b; });
        run(*b, "enterDown");
        sendKey(b, QEvent::KeyRelease, Qt::Key_Return);
        QVERIFY(form.findChildren<TombolKilau*>().isEmpty());
    }
    {
        QWidget form;
        auto* b = new TombolKilau(&form);
        b->resize(73, 25);
        QObject::connect(b, &TombolKilau::MouseEnter, b, [b] { delete b; });
        // A move with no button held into the button's area raises MouseEnter, and that handler
        // deletes the button.
        sendMouse(b, QEvent::MouseMove, {10, 10}, Qt::NoButton, Qt::NoButton);
        QVERIFY(form.findChildren<TombolKilau*>().isEmpty());
    }
    {
        QWidget form;
        auto* b = new TombolKilau(&form);
        b->resize(73, 25);
        QObject::connect(b, &TombolKilau::MouseLeave, b, [b] { delete b; });
        run(*b, "move:10,10");
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(b, &leave);
        QVERIFY(form.findChildren<TombolKilau*>().isEmpty());
    }
}

// PNG bytes stored under "picture" decode to the picture. Bytes that are no image give a null
// picture, and the button then still paints its caption. A null picture writes no Picture key.
void TestTombolKilau::storedPicture()
{
    // Builds a small PNG in memory through a QBuffer, so no file is needed.
    QImage img(12, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");

    DesignProperties stored;
    stored.write(QStringLiteral("picture"), png, QVariant());
    TombolKilau a(stored);
    QCOMPARE(a.Picture().size(), QSize(12, 8));

    stored.write(QStringLiteral("Picture"), QByteArray("not a picture"), QVariant());
    TombolKilau b(stored);
    QVERIFY(b.Picture().isNull());
    b.resize(73, 25);
    b.RedrawButton(StateNormal); // draws the caption alone

    DesignProperties out;
    a.writeProperties(out);
    QVERIFY(out.contains(QStringLiteral("Picture")));
    b.writeProperties(out);
    // b writes into the same record after a, yet no Picture remains, whatever a wrote before.
    QVERIFY(!out.contains(QStringLiteral("Picture")));
}

// Each row sets Enabled, runs a script through run and lists the signals expected in order. The
// look is the state of the last repaint, or "none" when the script must not repaint at all.
void TestTombolKilau::input_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("look"); // last repaint, or "none" when nothing was repainted

    QTest::newRow("click") << true << "press release" << "Down(1,0,10,10) Up(1,0,10,10) Click" << "Focused";
    // x = 90 is beyond the width of 73, so the release raises Up but no Click.
    QTest::newRow("release outside: no click") << true << "press releaseAt:90,10" << "Down(1,0,10,10) Up(1,0,90,10)"
                                               << "Focused";
    // The double-click event raises DblClick without a MouseDown, and its release raises only Up,
    // with no second Click.
    QTest::newRow("double click") << true << "press release dbl release"
                                  << "Down(1,0,10,10) Up(1,0,10,10) Click DblClick Up(1,0,10,10)" << "Focused";
    // Enter presses report the left button and position (0,0), since a key has no pointer
    // position.
    QTest::newRow("enter") << true << "enterDown enterUp" << "Down(1,0,0,0) Up(1,0,0,0) Click" << "Focused";
    QTest::newRow("enter held") << true << "enterDown" << "Down(1,0,0,0)" << "Pressed";
    // The release of an Enter pressed elsewhere (on a message box the press closed) is no click.
    QTest::newRow("enter released only") << true << "focusIn enterUp" << "Up(1,0,0,0)" << "Focused";
    // Losing the focus between press and release still lets the release raise Up, but no Click.
    QTest::newRow("enter, focus lost before release") << true << "focusIn enterDown focusOut focusIn enterUp"
                                                      << "Down(1,0,0,0) Up(1,0,0,0)" << "Focused";
    // The extra enterUp has no press of its own, so it raises Up alone.
    QTest::newRow("enter twice") << true << "enterDown enterUp enterUp enterDown enterUp"
                                 << "Down(1,0,0,0) Up(1,0,0,0) Click Up(1,0,0,0) Down(1,0,0,0) Up(1,0,0,0) Click"
                                 << "Focused";
    QTest::newRow("space does nothing") << true << "space" << "" << "none";
    // The first move raises Move before Enter. Later moves inside raise Move alone, and the look
    // returns to Normal on leaving.
    QTest::newRow("hover") << true << "move:10,10 move:20,10 leave" << "Move(0) Enter Move(0) Leave" << "Normal";
    QTest::newRow("re-enter") << true << "move:10,10 leave move:11,11" << "Move(0) Enter Leave Move(0) Enter"
                              << "Hover";
    // A move with 0 in either coordinate does not enter, while (1,1) does.
    QTest::newRow("first column and row do not enter") << true << "move:0,5 move:5,0 move:1,1"
                                                       << "Move(0) Move(0) Move(0) Enter" << "Hover";
    QTest::newRow("leave without entry") << true << "leave" << "" << "none";
    // Moving in with the left button held gives no Enter unless Shift is also held.
    QTest::newRow("drag in: no hover") << true << "move:10,10:L" << "Move(1)" << "none";
    QTest::newRow("drag in with Shift: hover") << true << "move:10,10:L:S" << "Move(1) Enter" << "Hover";
    QTest::newRow("hover then click") << true << "move:10,10 press release"
                                      << "Move(0) Enter Down(1,0,10,10) Up(1,0,10,10) Click" << "Hover";
    // Dragging outside while pressed repaints Normal but raises no Leave, because the pointer
    // still counts as having entered.
    QTest::newRow("drag out") << true << "move:10,10 press move:-5,10:L"
                              << "Move(0) Enter Down(1,0,10,10) Move(1)" << "Normal";
    // A release outside raises Up with its outside position, no Click, and paints the focused
    // look.
    QTest::newRow("drag out, release outside") << true << "move:10,10 press move:-5,10:L releaseAt:-5,10"
                                               << "Move(0) Enter Down(1,0,10,10) Move(1) Up(1,0,-5,10)" << "Focused";
    QTest::newRow("drag out, release, leave") << true << "move:10,10 press move:-5,10:L releaseAt:-5,10 leave"
                                              << "Move(0) Enter Down(1,0,10,10) Move(1) Up(1,0,-5,10) Leave"
                                              << "Focused";
    // While pressed, (73,25), at the width and height, still counts as inside, so the pressed look
    // stays.
    QTest::newRow("drag on the edge stays inside") << true << "move:10,10 press move:73,25:L"
                                                   << "Move(0) Enter Down(1,0,10,10) Move(1)" << "Pressed";
    // Coming back in while still pressed keeps the Normal look and raises no second Enter.
    QTest::newRow("drag back in: no hover") << true << "move:10,10 press move:-5,10:L move:10,10:L"
                                            << "Move(0) Enter Down(1,0,10,10) Move(1) Move(1)" << "Normal";
    // Focus alone paints Focused; focus gained while hovered keeps the Hover look.
    QTest::newRow("focus") << true << "focusIn" << "" << "Focused";
    QTest::newRow("focus while hovered") << true << "move:10,10 focusIn" << "Move(0) Enter" << "Hover";
    // Losing the focus while hovered paints Normal, not Hover.
    QTest::newRow("focus lost while hovered") << true << "move:10,10 focusIn focusOut" << "Move(0) Enter"
                                              << "Normal";
    QTest::newRow("focused button left") << true << "focusIn move:10,10 leave" << "Move(0) Enter Leave" << "Focused";

    // A disabled button raises no mouse, key or focus signals and does not repaint for them. Hover
    // still raises Enter and Leave, without Move, and still repaints.
    QTest::newRow("disabled click") << false << "press release dbl release" << "" << "none";
    QTest::newRow("disabled enter") << false << "enterDown enterUp" << "" << "none";
    QTest::newRow("disabled focus") << false << "focusIn focusOut" << "" << "none";
    QTest::newRow("disabled hover") << false << "move:10,10 leave" << "Enter Leave" << "Normal";
    // The press of a disabled button is ignored, so moving out does not end the hover look.
    QTest::newRow("disabled drag out") << false << "move:10,10 press move:-5,10:L" << "Enter" << "Hover";
}

void TestTombolKilau::input()
{
    QFETCH(bool, enabled);
    QFETCH(QString, script);
    QFETCH(QString, events);
    QFETCH(QString, look);
    QWidget form;
    TombolKilau b(&form);
    b.setGeometry(0, 0, 73, 25);
    // Set before the Recorder and before counting, so the notice and repaint of setEnabled itself
    // do not enter the result.
    b.setEnabled(enabled);
    Recorder rec(b);
    const int before = b.repaintCount();
    run(b, script);
    const QStringList got = rec.events;
    QCOMPARE(got.join(QLatin1Char(' ')), events);
    if (look == QLatin1String("none"))
        QCOMPARE(b.repaintCount(), before);
    else
        QCOMPARE(QString::fromLatin1(stateName(b.lastPaintedState())), look);
}

// Each repeated press raises another MouseDown and the repeated releases raise nothing. The one
// real release gives a single Up and Click.
void TestTombolKilau::autoRepeatedEnter()
{
    TombolKilau b;
    Recorder rec(b);
    run(b, "enterDown enterRepeat enterRepeat enterUp");
    QCOMPARE(rec.events.join(QLatin1Char(' ')),
             QStringLiteral("Down(1,0,0,0) Down(1,0,0,0) Down(1,0,0,0) Up(1,0,0,0) Click"));
}

void TestTombolKilau::keyboardFocusMark_data()
{
    // Steps on a shown window with the buttons A and B (and a box C), through the
    // application's own delivery: clickA, clickB, clickC (mouse), tab, backtab, key (a letter
    // typed), altDown, altUp, otherB (the program gives B the focus), enter, disableB, closeBox
    // (a close request of the window system to another window, as its close box or the window
    // manager's Alt+F4 brings it), closeOther (the program closes another window), away and
    // back (the program loses the focus to another program, and has it again: Alt+Tab, whose
    // Alt the program sees go down but not up, and a click on the title bar, which it does not
    // see). Then which buttons show the ring, and B's last look.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("lookB");

    // A click gives B the focus without the ring.
    QTest::newRow("click: no ring") << "clickB" << "" << "Focused";
    // The focus chain follows creation order A, B, then the box C, so Tab from A lands on B and
    // Backtab from C does too.
    QTest::newRow("tab") << "clickA tab" << "B" << "Focused";
    QTest::newRow("shift+tab") << "clickC backtab" << "B" << "Focused";
    // A second Tab moves the focus on to C, which takes the ring off B and paints it Normal.
    QTest::newRow("tab on, tab off") << "clickA tab tab" << "" << "Normal";
    // A click on the marked button removes the ring even though B keeps the focus.
    QTest::newRow("tab, then a click on it") << "clickA tab clickB" << "" << "Focused";
    QTest::newRow("tab, then a click on the other") << "clickA tab clickA" << "" << "Normal";
    // Enter on a ringed button clicks it once (checked at the end of keyboardFocusMark) and leaves
    // the ring.
    QTest::newRow("tab, then Enter keeps it") << "clickA tab enter" << "B" << "Focused";
    // When the program moves the focus, the ring depends on whether a key or a click came last.
    QTest::newRow("given by the program while typing") << "clickC key otherB" << "B" << "Focused";
    QTest::newRow("given by the program after a click") << "key clickC otherB" << "" << "Focused";
    // A window closed by its close box after a typed key: the click never reached the program.
    QTest::newRow("given by the program after the close box") << "clickC key closeBox otherB" << ""
                                                                << "Focused";
    QTest::newRow("Alt tapped, then the close box") << "clickC altDown altUp closeBox otherB" << ""
                                                     << "Focused";
    // A window the program closes while the operator types is no close box.
    QTest::newRow("given by the program after it closed a window") << "clickC key closeOther otherB" << "B"
                                                                    << "Focused";
    // The window manager's Alt+F4: of it the program sees the Alt, held while the request comes.
    QTest::newRow("given by the program after Alt+F4") << "clickC altDown closeBox altUp otherB" << "B"
                                                        << "Focused";
    // Alt+Tab to another program: Alt's release goes there. Back by a click on the title bar,
    // the close box is the mouse's; the window manager's Alt+F4 is still the keyboard's.
    QTest::newRow("Alt+Tab away and back, then the close box") << "clickC altDown away back closeBox otherB" << ""
                                                                 << "Focused";
    QTest::newRow("Alt+Tab away and back, then Alt+F4") << "clickC altDown away back altDown closeBox altUp otherB"
                                                          << "B" << "Focused";
    // Only the held key is forgotten: a key typed last still counts.
    QTest::newRow("given by the program after a key and a switch") << "clickC key away back otherB" << "B"
                                                                    << "Focused";
    // A disabled button takes the focus: the ring shows where it is, the look stays.
    QTest::newRow("disabled, tab") << "disableB clickA tab" << "B" << "Normal";
    QTest::newRow("disabled, tab off") << "disableB clickA tab tab" << "" << "Normal";
}

// Builds a shown form with buttons A and B and a line edit C. It then replays the steps through
// real delivery and checks which buttons show the ring, B's last look and the ring's pixel.
void TestTombolKilau::keyboardFocusMark()
{
    QFETCH(QString, steps);
    QFETCH(QString, marked);
    QFETCH(QString, lookB);
    QWidget form;
    form.resize(300, 100);
    auto* a = new TombolKilau(QStringLiteral("A"), &form);
    a->setGeometry(10, 10, 73, 25);
    auto* b = new TombolKilau(QStringLiteral("B"), &form);
    b->setGeometry(100, 10, 73, 25);
    auto* c = new QLineEdit(&form);
    c->setGeometry(190, 10, 80, 25);
    form.show();
    // Waits for activation and not just exposure, since key events and focus changes need the
    // active window.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QSignalSpy clicks(b, &TombolKilau::Click);
    for (const QString& step : steps.split(QLatin1Char(' '))) {
        // Keys go to the widget holding the focus, or to the form when none does, as a real
        // keystroke would.
        QWidget* f = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
        if (step == QLatin1String("clickA"))
            QTest::mouseClick(a, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        else if (step == QLatin1String("clickB"))
            QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        else if (step == QLatin1String("clickC"))
            QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        else if (step == QLatin1String("tab"))
            QTest::keyClick(f, Qt::Key_Tab);
        else if (step == QLatin1String("backtab"))
            QTest::keyClick(f, Qt::Key_Backtab, Qt::ShiftModifier);
        else if (step == QLatin1String("key"))
            QTest::keyClick(f, Qt::Key_X);
        else if (step == QLatin1String("otherB"))
            b->setFocus(Qt::OtherFocusReason);
        else if (step == QLatin1String("enter"))
            QTest::keyClick(f, Qt::Key_Return);
        else if (step == QLatin1String("disableB"))
            b->setEnabled(false);
        else if (step == QLatin1String("altDown"))
            QTest::keyPress(f, Qt::Key_Alt, Qt::AltModifier);
        else if (step == QLatin1String("altUp"))
            QTest::keyRelease(f, Qt::Key_Alt);
        else if (step == QLatin1String("closeBox")) {
            // A throwaway top-level widget that is never shown gets a close event marked
            // spontaneous, the form a close request from the window system takes.
            QWidget other;
            QCloseEvent request;
            QSpontaneKeyEvent::setSpontaneous(&request);
            qApp->notify(&other, &request); // sendEvent would make it the program's own
        } else if (step == QLatin1String("away") || step == QLatin1String("back")) {
            // As the window system tells it: a spontaneous change of the application's state.
            QApplicationStateChangeEvent change(step == QLatin1String("away") ? Qt::ApplicationInactive
                                                                              : Qt::ApplicationActive);
            QSpontaneKeyEvent::setSpontaneous(&change);
            // The state change is sent to the application object itself, marked spontaneous like
            // the close request above.
            qApp->notify(qApp, &change);
        } else if (step == QLatin1String("closeOther")) {
            // Opens and closes a real second window, then waits for the form to be active again,
            // so later steps reach it.
            QWidget other;
            other.show();
            QVERIFY(QTest::qWaitForWindowExposed(&other));
            other.close();
            form.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&form));
        } else
            QFAIL(qPrintable(step));
    }
    // Collects in order the buttons whose FocusMarkShown is set, to compare with the marked
    // column.
    QString got;
    if (a->FocusMarkShown())
        got += QLatin1Char('A');
    if (b->FocusMarkShown())
        got += QLatin1Char('B');
    QCOMPARE(got, marked);
    QCOMPARE(QString::fromLatin1(stateName(b->lastPaintedState())), lookB);
    // The ring is drawn into the button's picture, and goes with the focus.
    const QRgb ring = toQColor(b->Enabled() ? b->ForeColor() : systemColorNumber(SysButtonShadow)).rgb();
    QCOMPARE(b->surface().pixel(3, 11) == ring, marked.contains(QLatin1Char('B')));
    // Only rows ending in Enter check the click, which must have happened exactly once.
    if (steps.endsWith(QLatin1String("enter")))
        QCOMPARE(clicks.size(), 1);
}

// ScopedPlatform collects log entries and message boxes. A second sc_Subclass on a hooked window
// must fail with one log entry and one message box, whose text, style and title are given here,
// and must leave the first hook working.
void TestTombolKilau::hookReportsDoubleSubclass()
{
    ScopedPlatform platform;
    TombolKilau b;
    b.resize(73, 25);
    QVERIFY(!b.hooks()->sc_Subclass(&b));
    QCOMPARE(platform.eventLog.entries.size(), size_t(1));
    QCOMPARE(platform.eventLog.entries[0].second,
             QStringLiteral("TombolKilau.sc_Subclass: Window handle is already subclassed"));
    QCOMPARE(platform.messages.shown.size(), size_t(1));
    QCOMPARE(platform.messages.shown[0].text, QStringLiteral("Window handle is already subclassed."));
    QCOMPARE(platform.messages.shown[0].style, 48);
    QCOMPARE(platform.messages.shown[0].title, QStringLiteral("Error in TombolKilau.sc_Subclass"));
    // The first hook keeps working.
    Recorder rec(b);
    run(b, "move:10,10 leave");
    QCOMPARE(rec.events.join(QLatin1Char(' ')), QStringLiteral("Move(0) Enter Leave"));
    // An invalid window.
    QVERIFY(!b.hooks()->sc_Subclass(nullptr));
    QCOMPARE(platform.messages.lastText(), QStringLiteral("Invalid window handle."));
    // No message box or log entry for a normal button.
    TombolKilau quiet;
    // The two entries are the two failures above; building another button adds no entry.
    QCOMPARE(platform.eventLog.entries.size(), size_t(2));
}

// Checks the default lists of a button, the user parameter of a hooked window and how the Before
// list fills. It also checks reuse of freed slots, removal of unlisted messages, MsgAll, and calls
// on a window that is not hooked.
void TestTombolKilau::hookMessageLists()
{
    ScopedPlatform platform;
    TombolKilau b;
    QWidget other;
    TombolHookTable* hooks = b.hooks();
    // A button hooks MsgPaint before its own handling, and MsgMouseMove and MsgMouseLeave after
    // it.
    QCOMPARE(hooks->messages(&b, HookBefore), QList<int>{MsgPaint});
    QCOMPARE(hooks->messages(&b, HookAfter), QList<int>({MsgMouseMove, MsgMouseLeave}));
    QVERIFY(hooks->sc_Subclass(&other, 7));
    QCOMPARE(hooks->GetHookUserParam(&other), 7);
    hooks->SetHookUserParam(&other, 9);
    QCOMPARE(hooks->GetHookUserParam(&other), 9);
    // The Before list of the newly hooked window starts empty, so these 31 adds fill 31 slots.
    for (int m = 1; m <= 31; ++m)
        hooks->AddMessageHook(&other, m, HookBefore);
    hooks->AddMessageHook(&other, 5, HookBefore); // already listed: nothing changes
    QCOMPARE(hooks->messages(&other, HookBefore).size(), 31);
    QVERIFY(platform.messages.shown.empty());
    // The 32nd message is accepted; the list holds 32 entries in all.
    hooks->AddMessageHook(&other, 32, HookBefore);
    QCOMPARE(hooks->messages(&other, HookBefore).size(), 32);
    // Once 32 are listed, any add is refused with a message box and a log entry, even for a
    // message already in the list.
    hooks->AddMessageHook(&other, 5, HookBefore); // full: even a listed message is refused
    QCOMPARE(platform.messages.shown.size(), size_t(1));
    QCOMPARE(platform.eventLog.entries[0].second,
             QStringLiteral("TombolKilau.zAddMsg: Message table overflow. Either increase the value of Const "
                            "MSG_ENTRIES or use ALL_MESSAGES instead of specific message values"));
    // A freed slot does not lower the count: a full list stays full.
    hooks->RemoveMessageHook(&other, 3, HookBefore);
    hooks->AddMessageHook(&other, 40, HookBefore);
    QCOMPARE(platform.messages.shown.size(), size_t(2));
    QVERIFY(!hooks->messages(&other, HookBefore).contains(40));
    // Below 32, the next message takes the first free slot.
    hooks->RemoveMessageHook(&b, MsgMouseMove, HookAfter);
    // 77 takes the slot of the removed MsgMouseMove, so it comes first in the list.
    hooks->AddMessageHook(&b, 77, HookAfter);
    QCOMPARE(hooks->messages(&b, HookAfter), QList<int>({77, MsgMouseLeave}));
    // MsgMouseLeave was never listed for other, so its removal reports an error from zDelMsg.
    hooks->RemoveMessageHook(&other, MsgMouseLeave, HookAfter);
    QCOMPARE(platform.messages.lastText(), QStringLiteral("Message &H2A3 not found in table."));
    QCOMPARE(platform.messages.shown.back().title, QStringLiteral("Error in TombolKilau.zDelMsg"));
    // All messages, then one: just that one.
    hooks->AddMessageHook(&other, MsgAll, HookAfter);
    QCOMPARE(hooks->messages(&other, HookAfter), QList<int>{-1});
    hooks->AddMessageHook(&other, MsgPaint, HookAfter);
    QCOMPARE(hooks->messages(&other, HookAfter), QList<int>{MsgPaint});
    // An unhooked window.
    QWidget stranger;
    hooks->AddMessageHook(&stranger, MsgPaint, HookBefore);
    QCOMPARE(platform.eventLog.entries.back().second,
             QStringLiteral("TombolKilau.zMap_hWnd: Window handle isn't subclassed"));
    // A window that is not hooked reads 0 as its user parameter.
    QCOMPARE(hooks->GetHookUserParam(&stranger), 0);
}

// A table built with nullptr has no button to call back, so every call fails and is logged under
// the source "TombolKilau". sc_Subclass also shows a message box.
void TestTombolKilau::hookWithoutTable()
{
    ScopedPlatform platform;
    TombolHookTable table(nullptr);
    QWidget w;
    table.AddMessageHook(&w, MsgPaint, HookBefore);
    QCOMPARE(platform.eventLog.entries.back().second,
             QStringLiteral("TombolKilau.zMap_hWnd: Subclassing hasn't been started"));
    table.sc_UnSubclass(&w);
    QCOMPARE(platform.eventLog.entries.back().second,
             QStringLiteral("TombolKilau.sc_UnSubclass: Window handle isn't subclassed"));
    QVERIFY(!table.sc_Subclass(&w)); // no button to call back
    QCOMPARE(platform.messages.lastText(), QStringLiteral("Callback method not found."));
    QCOMPARE(platform.eventLog.entries.back().first, QStringLiteral("TombolKilau"));
}

// Unhooking through StopAllSubclassing must keep clicks working and drop Enter and Leave.
// MouseInside must stay false, and no message box may appear.
void TestTombolKilau::hookRemovedStopsHover()
{
    ScopedPlatform platform;
    TombolKilau b;
    b.resize(73, 25);
    Recorder rec(b);
    b.hooks()->StopAllSubclassing();
    QVERIFY(!b.hooks()->isHooked(&b));
    run(b, "move:10,10 leave press release");
    // The window's own handling still runs; hover is gone.
    QCOMPARE(rec.events.join(QLatin1Char(' ')), QStringLiteral("Move(0) Down(1,0,10,10) Up(1,0,10,10) Click"));
    QVERIFY(!b.MouseInside());
    QVERIFY(platform.messages.shown.empty());
    // Reading the stored values again hooks the window once more.
    b.readProperties(DesignProperties());
    QVERIFY(b.hooks()->isHooked(&b));
}

// QTEST_MAIN creates the QApplication that the widgets and the QTest calls need, then runs every
// private slot.
QTEST_MAIN(TestTombolKilau)
#include "test_tombolkilau.moc"
