#include "controls/tombolkilau.h"

#include "controls/tombolhooktable.h"
#include "controls/tombolshape.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace kliniva::controls {

namespace {

const QString kTypeName = QStringLiteral("TombolKilau");

constexpr ColorNumber kDefaultUp = rgbNumber(80, 153, 233);
constexpr ColorNumber kDefaultDown = rgbNumber(80, 153, 233);
constexpr ColorNumber kDefaultHover = rgbNumber(144, 192, 255);
constexpr ColorNumber kDefaultBright = rgbNumber(176, 237, 255);
constexpr ColorNumber kDefaultHighLite = rgbNumber(0, 255, 0);

struct Preset {
    ColorNumber up, hover, down, bright;
};
constexpr Preset kPresets[6] = {
    {rgbNumber(32, 103, 208), rgbNumber(80, 153, 233), rgbNumber(16, 103, 160), rgbNumber(176, 237, 255)},
    {rgbNumber(96, 144, 208), rgbNumber(0, 96, 224), rgbNumber(80, 128, 169), rgbNumber(250, 250, 255)},
    {rgbNumber(0, 0, 128), rgbNumber(0, 0, 160), rgbNumber(0, 0, 240), rgbNumber(0, 0, 255)},
    {rgbNumber(128, 0, 0), rgbNumber(160, 0, 0), rgbNumber(240, 0, 0), rgbNumber(255, 0, 0)},
    {rgbNumber(0, 128, 0), rgbNumber(0, 160, 0), rgbNumber(0, 192, 0), rgbNumber(0, 255, 0)},
    {rgbNumber(128, 128, 0), rgbNumber(160, 160, 0), rgbNumber(192, 192, 0), rgbNumber(255, 255, 0)},
};

// Mouse buttons and keys as the button's events report them: 1 left, 2 right, 4 middle;
// 1 Shift, 2 Ctrl, 4 Alt.
int buttonBits(Qt::MouseButtons b)
{
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

int shiftBits(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// The key flags of a mouse-move message: 1 left, 2 right, 4 Shift, 8 Ctrl, 16 middle.
int keyFlags(const QMouseEvent* e)
{
    const Qt::MouseButtons b = e->buttons();
    const Qt::KeyboardModifiers m = e->modifiers();
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (m & Qt::ShiftModifier ? 4 : 0)
        | (m & Qt::ControlModifier ? 8 : 0) | (b & Qt::MiddleButton ? 16 : 0);
}

bool isEnterKey(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return true;
    default:
        return false;
    }
}

// Which hand the operator used last: a key pressed, or a mouse button. A window that opens
// or comes back gives its button the focus without saying why; the button shows it as the
// keyboard's when the operator was typing.
//
// A close request from the window system (a window's close box, or the window manager's
// Alt+F4) brings no input of its own: the click on the title bar never reaches the program,
// and of Alt+F4 the program sees only the Alt. So the request counts as the keyboard's only
// while the key the program saw last is a modifier still held down; else the last key was
// typed before and the close box was clicked since. A modifier held while the program lost
// the focus (Alt of Alt+Tab to another program) is forgotten: its release goes to the other
// program, and the click on the close box that may come after the way back is the mouse's.
class LastInput final : public QObject {
public:
    static bool keyboard()
    {
        return instance_ && instance_->keyboard_;
    }
    static void watch()
    {
        if (instance_ || !QCoreApplication::instance())
            return;
        instance_ = new LastInput;
        QCoreApplication::instance()->installEventFilter(instance_);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress: {
            const auto* k = static_cast<QKeyEvent*>(e);
            keyboard_ = true;
            if (!k->isAutoRepeat())
                heldModifier_ = isModifierKey(k->key()) ? k->key() : 0;
            break;
        }
        case QEvent::KeyRelease: {
            const auto* k = static_cast<QKeyEvent*>(e);
            if (!k->isAutoRepeat() && k->key() == heldModifier_)
                heldModifier_ = 0;
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            keyboard_ = false;
            heldModifier_ = 0;
            break;
        case QEvent::ApplicationStateChange:
            if (static_cast<QApplicationStateChangeEvent*>(e)->applicationState() != Qt::ApplicationActive)
                heldModifier_ = 0;
            break;
        case QEvent::Close:
            // As the widget has it: its window's own event comes from the window system also
            // when the program closes the window.
            if (o->isWidgetType() && e->spontaneous() && heldModifier_ == 0)
                keyboard_ = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    LastInput()
        : QObject(QCoreApplication::instance())
    {
    }
    static inline QPointer<LastInput> instance_;
    bool keyboard_ = false;
    int heldModifier_ = 0; // the modifier key last pressed and not yet released, when it is the last key
};

// Watching from the application's start: the key that opens the first window with a
// button (Alt+F4 for the exit dialog) already counts.
void watchLastInput()
{
    LastInput::watch();
}
Q_COREAPP_STARTUP_FUNCTION(watchLastInput)

} // namespace

bool fokusDariPapanKetik(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        return true;
    case Qt::MouseFocusReason:
        return false;
    default:
        return LastInput::keyboard();
    }
}

TombolKilau::TombolKilau(QWidget* parent)
    : TombolKilau(DesignProperties(), parent)
{
}

TombolKilau::TombolKilau(const QString& caption, QWidget* parent)
    : QWidget(parent)
{
    DesignProperties stored;
    stored.write(QStringLiteral("Caption"), caption, kTypeName);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    LastInput::watch();
    readProperties(stored);
}

TombolKilau::TombolKilau(const DesignProperties& stored, QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    LastInput::watch();
    readProperties(stored);
}

TombolKilau::~TombolKilau()
{
    if (hooks_)
        hooks_->StopAllSubclassing();
    innerRegion_ = QRegion();
}

QSize TombolKilau::sizeHint() const
{
    return QSize(73, 25);
}

// ---- stored design properties -----------------------------------------------------------

void TombolKilau::readProperties(const DesignProperties& p)
{
    const bool wasReading = reading_;
    reading_ = true;
    enabled_ = readBool(p, "Enabled", true);
    // Without a stored font the button keeps following the font of the window that holds it.
    const QVariant f = p.read(QStringLiteral("Font"), QVariant());
    if (f.canConvert<QFont>() && f.metaType().id() == QMetaType::QFont)
        setFont(f.value<QFont>());
    else
        setFont(QFont());
    caption_ = p.read(QStringLiteral("Caption"), kTypeName).toString();
    captionHighLite_ = readBool(p, "CaptionHighLite", false);
    captionHighLiteColor_ = readColor(p, "CaptionHighLiteColor", kDefaultHighLite);
    iconHighLite_ = readBool(p, "IconHighLite", false);
    iconHighLiteColor_ = readColor(p, "IconHighLiteColor", kDefaultHighLite);
    foreColor_ = readColor(p, "ForeColor", 0);
    // A picture is kept as a pixmap, an image or the bytes of an image file; bytes that do
    // not load leave the button without a picture.
    const QVariant pic = p.read(QStringLiteral("Picture"), QVariant());
    picture_ = QPixmap();
    if (pic.metaType().id() == QMetaType::QPixmap)
        picture_ = pic.value<QPixmap>();
    else if (pic.metaType().id() == QMetaType::QImage)
        picture_ = QPixmap::fromImage(pic.value<QImage>());
    else if (pic.metaType().id() == QMetaType::QByteArray && !picture_.loadFromData(pic.toByteArray()))
        picture_ = QPixmap();
    pictureAlignment_ = readInt(p, "PictureAlignment", 0);
    style_ = readInt(p, "Style", 0);
    checked_ = readBool(p, "Checked", false);
    colorButtonHover_ = readColor(p, "ColorButtonHover", kDefaultHover);
    colorButtonUp_ = readColor(p, "ColorButtonUp", kDefaultUp);
    colorButtonDown_ = readColor(p, "ColorButtonDown", kDefaultDown);
    colorBright_ = readColor(p, "ColorBright", kDefaultBright);
    borderBrightness_ = readInt(p, "BorderBrightness", 0);
    displayHand_ = readBool(p, "DisplayHand", false);
    colorScheme_ = readInt(p, "ColorScheme", 0);
    reading_ = wasReading;

    applyPointer();
    setupHoverTracking();
    const bool repaint = canPaint_ && isVisible(); // a button read again while shown
    canPaint_ = true;
    if (repaint) {
        ApplyButtonShape();
        RedrawButton(StateNormal);
    }
}

void TombolKilau::writeProperties(DesignProperties& p) const
{
    const QFont windowFont = parentWidget() ? parentWidget()->font() : QApplication::font();
    const auto color = [](ColorNumber c) { return QVariant::fromValue<uint>(c); };
    p.write(QStringLiteral("Enabled"), enabled_, true);
    p.write(QStringLiteral("Font"), font(), windowFont);
    p.write(QStringLiteral("Caption"), caption_, kTypeName);
    p.write(QStringLiteral("IconHighLite"), iconHighLite_, false);
    p.write(QStringLiteral("IconHighLiteColor"), color(iconHighLiteColor_), color(kDefaultHighLite));
    p.write(QStringLiteral("CaptionHighLite"), captionHighLite_, false);
    p.write(QStringLiteral("CaptionHighLiteColor"), color(captionHighLiteColor_), color(kDefaultHighLite));
    p.write(QStringLiteral("ForeColor"), color(foreColor_), color(0));
    if (picture_.isNull())
        p.remove(QStringLiteral("Picture"));
    else
        p.write(QStringLiteral("Picture"), picture_, QVariant());
    p.write(QStringLiteral("PictureAlignment"), pictureAlignment_, 0);
    p.write(QStringLiteral("Style"), style_, 0);
    // Written whatever their value.
    const QVariant none;
    p.write(QStringLiteral("Checked"), checked_, none);
    p.write(QStringLiteral("ColorButtonHover"), color(colorButtonHover_), none);
    p.write(QStringLiteral("ColorButtonUp"), color(colorButtonUp_), none);
    p.write(QStringLiteral("ColorButtonDown"), color(colorButtonDown_), none);
    p.write(QStringLiteral("BorderBrightness"), borderBrightness_, none);
    p.write(QStringLiteral("ColorBright"), color(colorBright_), none);
    p.write(QStringLiteral("DisplayHand"), displayHand_, none);
    p.write(QStringLiteral("ColorScheme"), colorScheme_, none);
}

void TombolKilau::initProperties(const QString& instanceName)
{
    reading_ = true;
    colorButtonUp_ = kDefaultUp;
    colorButtonDown_ = kDefaultDown;
    colorButtonHover_ = kDefaultHover;
    colorBright_ = kDefaultBright;
    enabled_ = true;
    picture_ = QPixmap();
    caption_ = instanceName;
    reading_ = false;
    canPaint_ = true;
}

void TombolKilau::applyPointer()
{
    setCursor(displayHand_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TombolKilau::setupHoverTracking()
{
    if (!hooks_)
        hooks_ = std::make_unique<TombolHookTable>(this);
    if (hooks_->isHooked(this))
        return; // read again: the hook of the first reading stays
    hooks_->sc_Subclass(this, 0, nullptr);
    hooks_->AddMessageHook(this, MsgPaint, HookBefore);
    hooks_->AddMessageHook(this, MsgMouseMove, HookAfter);
    hooks_->AddMessageHook(this, MsgMouseLeave, HookAfter);
}

// ---- properties -----------------------------------------------------------------------------

void TombolKilau::setDisplayHand(bool v)
{
    displayHand_ = v;
}

void TombolKilau::setEnabled(bool v)
{
    enabled_ = v;
    notify(QStringLiteral("Enabled"));
    RedrawButton(StateNormal);
}

void TombolKilau::setColorScheme(int v)
{
    if (v >= 1 && v <= 6) {
        const Preset& p = kPresets[v - 1];
        setColorButtonUp(p.up);
        setColorButtonHover(p.hover);
        setColorButtonDown(p.down);
        setColorBright(p.bright);
    }
    colorScheme_ = v;
    notify(QStringLiteral("m_ColorScheme"));
    RedrawButton(StateNormal);
}

void TombolKilau::setBorderBrightness(int v)
{
    borderBrightness_ = ClampValue(v, -100, 100);
    notify(QStringLiteral("m_BorderBrightness"));
    RedrawButton(StateNormal);
}

void TombolKilau::setIconHighLite(bool v)
{
    iconHighLite_ = v;
    notify(QStringLiteral("IconHighLite"));
}

void TombolKilau::setIconHighLiteColor(ColorNumber c)
{
    iconHighLiteColor_ = c;
    notify(QStringLiteral("IconHighLiteColor"));
}

void TombolKilau::setCaptionHighLite(bool v)
{
    captionHighLite_ = v;
    notify(QStringLiteral("CaptionHighLite"));
}

void TombolKilau::setCaptionHighLiteColor(ColorNumber c)
{
    captionHighLiteColor_ = c;
    notify(QStringLiteral("CaptionHighLiteColor"));
}

void TombolKilau::setColorProperty(ColorNumber& field, ColorNumber c, const char* notice)
{
    field = c;
    if (colorScheme_ != 0) {
        colorScheme_ = 0;
        notify(QStringLiteral("m_ColorScheme"));
    }
    notify(QLatin1String(notice));
    RedrawButton(StateNormal);
}

void TombolKilau::setColorBright(ColorNumber c) { setColorProperty(colorBright_, c, "m_ColorBright"); }
void TombolKilau::setColorButtonDown(ColorNumber c) { setColorProperty(colorButtonDown_, c, "m_ColorButtonDown"); }
void TombolKilau::setColorButtonUp(ColorNumber c) { setColorProperty(colorButtonUp_, c, "m_ColorButtonUp"); }
void TombolKilau::setColorButtonHover(ColorNumber c) { setColorProperty(colorButtonHover_, c, "m_ColorButtonHover"); }

void TombolKilau::setForeColor(ColorNumber c)
{
    foreColor_ = c;
    notify(QStringLiteral("ForeColor"));
    RedrawButton(StateNormal);
}

void TombolKilau::setPicture(const QPixmap& p)
{
    picture_ = p;
    notify(QStringLiteral("Picture"));
    RedrawButton(StateNormal);
}

void TombolKilau::setChecked(bool v)
{
    checked_ = v;
    if (v)
        RedrawButton(StateChecked);
    else if (mouseInside_)
        RedrawButton(StateHover);
    else
        RedrawButton(StateNormal);
    notify(QStringLiteral("Checked"));
}

void TombolKilau::setButtonStyle(int v)
{
    if (v == style_)
        return;
    style_ = v;
    notify(QStringLiteral("Style"));
    ApplyButtonShape();
    RedrawButton(StateNormal);
}

void TombolKilau::setPictureAlignment(int v)
{
    if (v == pictureAlignment_)
        return;
    pictureAlignment_ = v;
    notify(QStringLiteral("PictureAlignment"));
    RedrawButton(StateNormal);
}

void TombolKilau::setCaption(const QString& v)
{
    caption_ = v;
    notify(QStringLiteral("Caption"));
    RedrawButton(StateNormal);
}

ColorNumber TombolKilau::BlendColors(ColorNumber color1, ColorNumber color2, int& percentage)
{
    return controls::BlendColors(color1, color2, percentage);
}

void TombolKilau::GetRGB(int& r, int& g, int& b, ColorNumber color)
{
    controls::GetRGB(r, g, b, color);
}

// ---- input ----------------------------------------------------------------------------------

void TombolKilau::inputPress(int button, int shift, float x, float y)
{
    hasFocus_ = true;
    RedrawButton(StatePressed);
    emit MouseDown(button, shift, x, y);
}

void TombolKilau::inputRelease(int button, int shift, float x, float y)
{
    if (!checked_) {
        if (mouseInside_)
            RedrawButton(StateHover);
        else if (hasFocus_)
            RedrawButton(StateFocused);
    }
    emit MouseUp(button, shift, x, y);
}

void TombolKilau::mousePressEvent(QMouseEvent* e)
{
    e->accept();
    pressedHere_ = true;
    suppressClick_ = false;
    // The mouse has the button now: the keyboard's ring goes.
    const bool hadMark = keyboardFocus_;
    keyboardFocus_ = false;
    if (!enabled_) {
        if (hadMark)
            RedrawButton(StateNormal);
        return;
    }
    const QPointF p = e->position();
    inputPress(buttonBits(e->button()), shiftBits(e->modifiers()), float(p.x()), float(p.y()));
}

void TombolKilau::mouseDoubleClickEvent(QMouseEvent* e)
{
    e->accept();
    pressedHere_ = true;
    suppressClick_ = true; // the release after a double click raises no second Click
    if (!enabled_)
        return;
    RedrawButton(StatePressed);
    emit DblClick();
}

void TombolKilau::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    const bool click = pressedHere_ && !suppressClick_ && e->button() == Qt::LeftButton
        && rect().contains(e->position().toPoint());
    if (e->buttons() == Qt::NoButton) {
        pressedHere_ = false;
        suppressClick_ = false;
    }
    if (!enabled_)
        return;
    const QPointF p = e->position();
    const QPointer<TombolKilau> alive(this); // a handler may delete the button
    inputRelease(buttonBits(e->button()), shiftBits(e->modifiers()), float(p.x()), float(p.y()));
    if (alive && click && enabled_)
        emit Click();
}

void TombolKilau::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
    if (!enabled_)
        return;
    const QPointF p = e->position();
    const int button = buttonBits(e->buttons());
    const float x = float(p.x());
    const float y = float(p.y());
    const QPointer<TombolKilau> alive(this);
    emit MouseMove(button, shiftBits(e->modifiers()), x, y);
    if (alive && button == 1 && (x < 0 || x > float(width()) || y < 0 || y > float(height()))) {
        mouseInside_ = false;
        RedrawButton(StateNormal);
    }
}

void TombolKilau::keyPressEvent(QKeyEvent* e)
{
    if (!isEnterKey(e)) {
        QWidget::keyPressEvent(e); // other keys, the space bar included, do nothing here
        return;
    }
    e->accept();
    // Only a release that follows a press on this button clicks it: the release of an Enter
    // that closed a message box lands here once the focus has come back, and is no click.
    enterPressed_ = true;
    if (enabled_)
        inputPress(1, 0, 0, 0);
}

void TombolKilau::keyReleaseEvent(QKeyEvent* e)
{
    if (!isEnterKey(e)) {
        QWidget::keyReleaseEvent(e);
        return;
    }
    e->accept();
    if (e->isAutoRepeat() || !enabled_)
        return;
    const bool click = enterPressed_;
    enterPressed_ = false;
    const QPointer<TombolKilau> alive(this);
    inputRelease(1, 0, 0, 0);
    if (alive && click && enabled_)
        emit Click();
}

void TombolKilau::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    hasFocus_ = true;
    keyboardFocus_ = fokusDariPapanKetik(e->reason());
    if (enabled_ && !checked_ && !mouseInside_)
        RedrawButton(StateFocused);
    else if (keyboardFocus_) // the look stays; the ring comes over it
        RedrawButton(mouseInside_ ? StateHover : StateNormal);
}

void TombolKilau::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    hasFocus_ = false;
    enterPressed_ = false;
    const bool hadMark = keyboardFocus_;
    keyboardFocus_ = false;
    if (enabled_ && !checked_)
        RedrawButton(StateNormal);
    else if (hadMark)
        RedrawButton(mouseInside_ ? StateHover : StateNormal);
}

void TombolKilau::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    ApplyButtonShape();
    RedrawButton(StateNormal);
}

void TombolKilau::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    ApplyButtonShape();
    RedrawButton(StateNormal);
}

void TombolKilau::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        if (!reading_) {
            if (testAttribute(Qt::WA_SetFont)) // set on the button, not passed down by its window
                notify(QStringLiteral("Font"));
            RedrawButton(StateNormal);
        }
    } else if (e->type() == QEvent::EnabledChange) {
        // A QWidget::setEnabled(false) made on the button itself: the button keeps its
        // window enabled (it still takes the focus) and turns its own Enabled off.
        if (!mappingEnabled_ && testAttribute(Qt::WA_ForceDisabled)) {
            mappingEnabled_ = true;
            QWidget::setEnabled(true);
            mappingEnabled_ = false;
            setEnabled(false);
        }
    }
}

bool TombolKilau::event(QEvent* e)
{
    return QWidget::event(e);
}

// ---- hover tracking (the hook's handler) ---------------------------------------------------

void TombolKilau::hookMessage(bool before, QWidget* window, int message, QEvent* e)
{
    if (window != this)
        return;
    if (before && message == MsgPaint) {
        hookPaint();
    } else if (!before && message == MsgMouseMove) {
        const auto* me = static_cast<QMouseEvent*>(e);
        const QPoint p = me->position().toPoint();
        // The position travels as one 32-bit value, x in the low and y in the high half.
        const qint32 packed = qint32((quint32(quint16(p.y())) << 16) | quint32(quint16(p.x())));
        hookMouseMove(keyFlags(me), LowWord(packed), HighWord(packed));
    } else if (!before && message == MsgMouseLeave) {
        hookMouseLeave();
    }
}

void TombolKilau::hookPaint()
{
    // The shape depends only on the size and the style; rebuild it when either changed.
    if (shapeSize_ != size() || shapeStyle_ != style_)
        ApplyButtonShape();
}

void TombolKilau::hookMouseMove(int flags, int x, int y)
{
    if (flags == 1)
        return; // the left button alone: a drag, not an entry
    if (mouseInside_)
        return;
    if (!(0 < x && x < width() && 0 < y && y < height()))
        return;
    mouseInside_ = true;
    leaveRequested_ = true;
    const QPointer<TombolKilau> alive(this);
    emit MouseEnter();
    if (alive)
        RedrawButton(StateHover);
}

void TombolKilau::hookMouseLeave()
{
    if (!leaveRequested_)
        return; // no leave notice was asked for
    leaveRequested_ = false;
    mouseInside_ = false;
    const QPointer<TombolKilau> alive(this);
    emit MouseLeave();
    if (alive && !checked_)
        RedrawButton(hasFocus_ ? StateFocused : StateNormal);
}

} // namespace kliniva::controls
