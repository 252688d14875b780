#pragma once
// BingkaiHias: the program's decorated frame. A container for other controls, drawn as a
// rounded box with its caption set into the top border (style 0), in a header band with
// a gradient (styles 1 and 4) or in a caption box (styles 2 and 3), with an optional icon
// beside the caption. Every property change and every resize redraws the whole frame
// into a persistent image, which the widget shows on repaint.

#include "controls/colors.h"
#include "controls/designproperties.h"

#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace kliniva::controls {

// What the host window lends a frame: its back colour, the frame's display name (its
// control name) and its font.
struct BingkaiAmbient {
    ColorNumber backColor = systemColorNumber(SysButtonFace);
    QString displayName;
    QFont font;
};

class BingkaiHias : public QWidget {
    Q_OBJECT

public:
    // Creates the frame and places it as a new one (caption = the display name, style 1,
    // theme 0 and the other first values); a window that keeps a stored design reads it
    // afterwards with readProperties().
    explicit BingkaiHias(const QString& name = QString(), QWidget* parent = nullptr);
    BingkaiHias(const BingkaiAmbient& ambient, QWidget* parent);

    // Properties.
    ColorNumber FrameColor() const { return frameColor_; }
    void setFrameColor(ColorNumber value);
    ColorNumber FillColor() const { return fillColor_; }
    void setFillColor(ColorNumber value);
    bool RoundedCornerTxtBox() const { return roundedCornerTxtBox_; }
    void setRoundedCornerTxtBox(bool value);
    bool RoundedCorner() const { return roundedCorner_; }
    void setRoundedCorner(bool value);
    QString Caption() const { return caption_; }
    void setCaption(const QString& value);
    int Alignment() const { return alignment_; }
    void setAlignment(int value);
    int Style() const { return style_; }
    void setStyle(int value);
    using QWidget::setStyle;
    int TextBoxHeight() const { return textBoxHeight_; }
    void setTextBoxHeight(int value);
    ColorNumber TextColor() const { return textColor_; }
    void setTextColor(ColorNumber value);
    ColorNumber TextBoxColor() const { return textBoxColor_; }
    void setTextBoxColor(ColorNumber value);
    ColorNumber BackColor() const { return backColor_; }
    void setBackColor(ColorNumber value);
    // The frame keeps a font of its own; setting copies bold, italic, name and size.
    QFont Font() const { return font_; }
    void setFont(const QFont& value);
    // A null picture means none.
    QPixmap Picture() const { return picture_; }
    void setPicture(const QPixmap& value);
    int IconSize() const { return iconSize_; }
    void setIconSize(int value);
    int IconAlignment() const { return iconAlignment_; }
    void setIconAlignment(int value);
    int ThemeColor() const { return themeColor_; }
    void setThemeColor(int value);
    ColorNumber ColorFrom() const { return colorFrom_; }
    void setColorFrom(ColorNumber value);
    ColorNumber ColorTo() const { return colorTo_; }
    void setColorTo(ColorNumber value);

    // Derived values.
    ColorNumber GradientFrom() const { return gradientFrom_; }
    ColorNumber GradientTo() const { return gradientTo_; }
    ColorNumber ThemeFrameColor() const { return themeFrameColor_; }
    // 36 left, 38 right, 37 centred (single line, vertically centred).
    int TextFormat() const { return textFormat_; }

    // Stored design values.
    void readProperties(const DesignProperties& props, const BingkaiAmbient& ambient);
    void writeProperties(DesignProperties& props, const BingkaiAmbient& ambient) const;

    // The persistent image of the last drawing and the number of drawings so far.
    const QImage& surface() const { return surface_; }
    int drawCount() const { return drawCount_; }

    // The frame's colour shades: the channel means of a and b, halves to even.
    static ColorNumber AverageColor(ColorNumber a, ColorNumber b);

signals:
    // A stored design property changed (its key).
    void propertyChanged(const QString& key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void create();
    void initNew();
    void applyThemeColors();
    void applyStyleDefaults();
    void updateTextFormat();
    void copyFont(const QFont& from);
    void notify(const char* key);
    void drawFrame();

    BingkaiAmbient ambient_;

    ColorNumber frameColor_ = 0;
    ColorNumber fillColor_ = 0;
    bool roundedCornerTxtBox_ = false;
    bool roundedCorner_ = false;
    QString caption_;
    int alignment_ = 0;
    int style_ = 0;
    int textBoxHeight_ = 0;
    ColorNumber textColor_ = 0;
    ColorNumber textBoxColor_ = 0;
    ColorNumber backColor_ = 0;
    QFont font_;
    QPixmap picture_;
    int iconSize_ = 0;
    int iconAlignment_ = 0;
    int themeColor_ = 0;
    ColorNumber colorFrom_ = 0;
    ColorNumber colorTo_ = 0;

    ColorNumber gradientFrom_ = 0;
    ColorNumber gradientTo_ = 0;
    ColorNumber themeFrameColor_ = 0;
    int textFormat_ = 0;

    // The back colour the surface clears to (applied separately from the property).
    ColorNumber surfaceBackColor_ = systemColorNumber(SysButtonFace);
    QImage surface_;
    int drawCount_ = 0;
};

} // namespace kliniva::controls
