#pragma once
// TombolKilau: the program's push button. It paints itself into its own image (one
// painter per style), takes a rounded window shape in the styles 2 to 7, follows the
// mouse for its hover look and raises its own events.
//
// Use: construct it (optionally with a caption or a stored property record), then set
// what differs with the setters. Windows handle `Click` and set `setEnabled` and
// `setCaption` at run time. Colours are colour numbers (see colors.h: rgbNumber()).
//
// With the focus from the keyboard (Tab, Shift+Tab, or a window that opens or comes back while
// the operator is typing) the button shows a dotted ring inside its edge in the caption's
// colour, whatever the look of its state; focus from a mouse click shows none, so the mouse
// sees the looks of the styles only. A window's close box counts as the mouse, even though its
// click never reaches the program; the window manager's Alt+F4 counts as the keyboard.
//
// `setEnabled(false)` leaves the widget itself enabled: a disabled button still takes the
// focus, shows the hover look and raises MouseEnter/MouseLeave, but raises no click,
// mouse or key events and changes its look on no input. Call it through a TombolKilau
// pointer; a QWidget::setEnabled(false) made directly on the button is mapped onto it.

#include "controls/colors.h"
#include "controls/designproperties.h"

#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <memory>

namespace kliniva::controls {

// The five looks of the button.
enum ButtonState : int {
    StateNormal = 0,
    StatePressed = 1,
    StateFocused = 2,
    StateHover = 3,
    StateChecked = 4,
};

class TombolHookTable;

class TombolKilau : public QWidget {
    Q_OBJECT
    // The caption as a property, for the desktop: a window's letter is the press of the
    // button whose caption underlines it (desktop/tekanan.h).
    Q_PROPERTY(QString Caption READ Caption)
public:
    // A button as a loaded window has it: reads an empty stored record (every default,
    // caption "TombolKilau") and sets up the hover tracking.
    explicit TombolKilau(QWidget* parent = nullptr);
    // The same, with a caption.
    explicit TombolKilau(const QString& caption, QWidget* parent = nullptr);
    // The same, from a stored property record.
    explicit TombolKilau(const DesignProperties& stored, QWidget* parent = nullptr);
    ~TombolKilau() override;

    // ---- stored design properties -------------------------------------------------
    // Reads every key of the record into the button (missing keys read as defaults);
    // no clamping, presets, notices or painting. Sets up hover tracking once.
    void readProperties(const DesignProperties& stored);
    // Writes the button's values; defaults are left out except for the keys always written.
    void writeProperties(DesignProperties& stored) const;
    // A new button placed on a window: the design defaults, `instanceName` as caption,
    // no hover tracking.
    void initProperties(const QString& instanceName);

    // ---- properties ------------------------------------------------------------------
    bool DisplayHand() const { return displayHand_; }
    void setDisplayHand(bool v);

    bool Enabled() const { return enabled_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool v);

    int ColorScheme() const { return colorScheme_; }
    void setColorScheme(int v);

    int BorderBrightness() const { return borderBrightness_; }
    void setBorderBrightness(int v);

    bool IconHighLite() const { return iconHighLite_; }
    void setIconHighLite(bool v);
    ColorNumber IconHighLiteColor() const { return iconHighLiteColor_; }
    void setIconHighLiteColor(ColorNumber c);

    bool CaptionHighLite() const { return captionHighLite_; }
    void setCaptionHighLite(bool v);
    ColorNumber CaptionHighLiteColor() const { return captionHighLiteColor_; }
    void setCaptionHighLiteColor(ColorNumber c);

    ColorNumber ColorBright() const { return colorBright_; }
    void setColorBright(ColorNumber c);
    ColorNumber ColorButtonDown() const { return colorButtonDown_; }
    void setColorButtonDown(ColorNumber c);
    ColorNumber ColorButtonUp() const { return colorButtonUp_; }
    void setColorButtonUp(ColorNumber c);
    ColorNumber ColorButtonHover() const { return colorButtonHover_; }
    void setColorButtonHover(ColorNumber c);

    ColorNumber ForeColor() const { return foreColor_; }
    void setForeColor(ColorNumber c);

    // A null pixmap means no picture.
    QPixmap Picture() const { return picture_; }
    void setPicture(const QPixmap& p);

    bool Checked() const { return checked_; }
    void setChecked(bool v);

    // The `Style` property (0 to 7): chooses painter and window shape.
    int ButtonStyle() const { return style_; }
    void setButtonStyle(int v);

    int PictureAlignment() const { return pictureAlignment_; }
    void setPictureAlignment(int v);

    QString Caption() const { return caption_; }
    void setCaption(const QString& v);

    // The `Font` property is the widget's font (QWidget::setFont notifies and repaints).
    QFont Font() const { return font(); }

    // ---- public methods -----------------------------------------------------------------
    void DrawIconWCaption(ButtonState& vState);
    static ColorNumber BlendColors(ColorNumber color1, ColorNumber color2, int& percentage);
    static void GetRGB(int& r, int& g, int& b, ColorNumber color);

    // ---- drawing core (used by the button itself; public for tools and tests) -----------
    void RedrawButton(ButtonState& state);
    void RedrawButton(ButtonState&& state) { ButtonState s = state; RedrawButton(s); }
    void ApplyButtonShape();
    // The kept image of the button.
    const QImage& surface() const { return surface_; }
    int CornerRadius() const { return cornerRadius_; }
    // Pixels one pixel inside the rounded shape (empty for styles 0 and 1).
    const QRegion& innerRegion() const { return innerRegion_; }
    bool MouseInside() const { return mouseInside_; }
    // The dotted ring of the keyboard's focus is shown.
    bool FocusMarkShown() const { return keyboardFocus_; }
    bool CanPaint() const { return canPaint_; }
    // The state of the last repaint and the number of repaints so far (for tests and tools).
    ButtonState lastPaintedState() const { return lastPainted_; }
    int repaintCount() const { return repaints_; }
    // The hover hook of this button (created by readProperties).
    TombolHookTable* hooks() const { return hooks_.get(); }

    QSize sizeHint() const override;

signals:
    void Status(const QString& sStatus); // never raised
    void Click();
    void DblClick();
    void MouseEnter();
    void MouseLeave();
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);
    void MouseDown(int button, int shift, float x, float y);
    // A stored property changed (its notice name, e.g. "Caption", "m_ColorButtonUp").
    void PropertyChanged(const QString& name);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    friend class TombolHookTable;
    void setupHoverTracking();
    void notify(const QString& name) { emit PropertyChanged(name); }
    void setColorProperty(ColorNumber& field, ColorNumber c, const char* notice);
    void applyPointer();

    // input steps
    void inputPress(int button, int shift, float x, float y);
    void inputRelease(int button, int shift, float x, float y);
    // the hook's handler (ButtonWindowProc) and its steps
    void hookMessage(bool before, QWidget* window, int message, QEvent* e);
    void hookPaint();
    void hookMouseMove(int keyFlags, int x, int y);
    void hookMouseLeave();

    // painters
    QColor formBackColor(bool* ok) const;
    void fillFormBack();
    void PaintXPStyle(ButtonState state);
    void PaintFlatStyle(ButtonState state);
    void PaintGlossStyle(ButtonState state);
    void PaintShadedStyle(ButtonState state);
    void drawFocusMark();
    ColorNumber bodyColor(ButtonState state, bool* ok) const;

    bool enabled_ = false;
    bool displayHand_ = false;
    int colorScheme_ = 0;
    int borderBrightness_ = 0;
    bool iconHighLite_ = false;
    ColorNumber iconHighLiteColor_ = 0;
    bool captionHighLite_ = false;
    ColorNumber captionHighLiteColor_ = 0;
    ColorNumber colorBright_ = 0;
    ColorNumber colorButtonDown_ = 0;
    ColorNumber colorButtonUp_ = 0;
    ColorNumber colorButtonHover_ = 0;
    ColorNumber foreColor_ = 0;
    QPixmap picture_;
    bool checked_ = false;
    int style_ = 0;
    int pictureAlignment_ = 0;
    QString caption_;
    bool mouseInside_ = false;
    bool hasFocus_ = false;
    bool keyboardFocus_ = false;
    bool canPaint_ = false;
    int cornerRadius_ = 0;
    QRegion innerRegion_;

    QImage surface_;
    std::unique_ptr<TombolHookTable> hooks_;
    bool leaveRequested_ = false;
    bool suppressClick_ = false;
    bool pressedHere_ = false;
    bool enterPressed_ = false;
    bool mappingEnabled_ = false;
    bool reading_ = false;
    ButtonState lastPainted_ = StateNormal;
    int repaints_ = 0;
    QSize shapeSize_{-1, -1};
    int shapeStyle_ = -1;
};

// Whether a push button that took the focus for `reason` shows the keyboard's ring: after
// Tab, Shift+Tab or a shortcut always, after a click never, and otherwise (a window that opens
// or comes back) when the operator's last input was a key. The program's other push buttons
// (TombolPolos) follow it too.
bool fokusDariPapanKetik(Qt::FocusReason reason);

// The dots of the keyboard's ring in a button of `ukuran`: every other pixel (x + y even) of
// the outline of a shape three pixels inside the button's edge, rounded with `sudut` (the
// button's corner radius) or, for a negative `sudut`, rectangular. Empty for a button too
// small to hold it.
QList<QPoint> titikCincinFokus(const QSize& ukuran, int sudut);

} // namespace kliniva::controls
