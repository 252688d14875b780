#pragma once
// The ribbon's visual elements and the plain layout routines that place them.
//
// Every visual piece of the ribbon belongs to an indexed array of windowless pictures and
// labels. Element 0 of each array is the hidden template; elements 1 and up are copies of
// it made by the layout, hidden at first, and removed again before the next build. The
// layout works in twips (15 to a screen pixel) from the ribbon's top left corner, so the
// routines below are plain functions over the element store and the model, measured
// through a replaceable text measurer.

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QSizeF>
#include <QString>
#include <array>
#include <memory>

namespace kliniva::controls {

// The element arrays of the ribbon.
enum class PitaPart : int {
    Barra2,
    BarraLeft,
    BarraRight,
    TabLeft,
    TabCenter,
    TabRight,
    TabLeftOver,
    TabCenterOver,
    TabRightOver,
    TabCaption,
    TabMouse,
    CatLeftOff,
    CatCenterOff,
    CatRightOff,
    CatLeftOn,
    CatCenterOn,
    CatRightOn,
    CatCaption,
    CatMouse,
    CatDlg,
    CatDlgOn,
    CatDlgOver,
    ButtonLeft,
    ButtonCenter,
    ButtonRight,
    ButtonLeftOver,
    ButtonCenterOver,
    ButtonRightOver,
    ButtonIcon,
    ButtonCaption,
    GlipOff,
    GlipOn,
    ButMouse,
    Count
};

constexpr int kPitaPartCount = int(PitaPart::Count);

// Fonts of the caption labels.
enum class PitaFont : int {
    None,   // not a caption (pictures, hit areas)
    Tab,    // tab and group captions: Verdana 9.75 pt
    Button, // button captions: Verdana 6.75 pt, one or more centred lines
};

// Measures caption text in twips. The ribbon asks for one line at a time; a label's
// height is the number of its lines times the line height.
class PitaTextMeasurer {
public:
    virtual ~PitaTextMeasurer() = default;
    virtual double lineWidth(const QString& line, PitaFont font) const = 0;
    virtual double lineHeight(PitaFont font) const = 0;
};

// Measures with the screen fonts (Verdana, or the closest font the system has).
class PitaScreenMeasurer : public PitaTextMeasurer {
public:
    double lineWidth(const QString& line, PitaFont font) const override;
    double lineHeight(PitaFont font) const override;
};

// The lines of a label's caption: a carriage return with line feed, a lone line feed or
// a lone carriage return each start a new line.
QStringList pitaCaptionLines(const QString& text);
// Size in twips of a self-sizing label showing `text`.
QSizeF pitaLabelSize(const PitaTextMeasurer& measurer, const QString& text, PitaFont font);

// One windowless picture or label.
struct PitaElement {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool visible = false;
    bool isLabel = false;      // labels draw text, pictures draw their picture
    bool stretch = false;      // a stretched picture fills the element; otherwise the element takes the picture's size
    QPixmap picture;           // a null picture shows nothing
    QString text;              // labels
    PitaFont font = PitaFont::None;
    QColor color;              // text colour of a label
    QString tag;
    QString toolTip;
    quint64 z = 0;             // front-to-back order: higher lies in front
};

// The element arrays of one ribbon.
class PitaElements {
public:
    PitaElements();

    // Element `index` of the array; the element must exist.
    PitaElement& at(PitaPart part, int index);
    const PitaElement& at(PitaPart part, int index) const;
    bool exists(PitaPart part, int index) const;
    // Highest existing index of the array (0 when only the template exists).
    int highest(PitaPart part) const;
    // Creates element `index` as a hidden copy of element 0 (one past the highest).
    // Returns false and changes nothing when the index is not the next free one.
    bool create(PitaPart part, int index);
    // Removes the copies from..to that exist.
    void removeCopies(PitaPart part, int from, int to);
    void bringToFront(PitaPart part, int index);

    // Puts a picture into an element: a picture of natural size resizes the element to
    // it (15 twips to a pixel), a stretched one keeps the element's size.
    void setPicture(PitaPart part, int index, const QPixmap& picture);
    // Sets a label's text; the label takes the size of its text.
    void setLabelText(PitaPart part, int index, const QString& text, const PitaTextMeasurer& measurer);

    // The visible elements, back to front.
    struct Ref {
        PitaPart part;
        int index;
    };
    QList<Ref> paintOrder() const;
    // The front-most visible element under the point (twips); part Count when none.
    Ref hitTest(double xTwips, double yTwips) const;

private:
    std::array<QList<PitaElement>, kPitaPartCount> arrays_;
    quint64 nextZ_ = 1;
};

// The ribbon's tables.
struct PitaTab {
    QString id;
    QString caption;
};

struct PitaCat {
    QString id;
    QString caption;
    QString tab;
    bool dlgButton = false;
};

struct PitaButtonRow {
    QString id;
    QString subCat;
    QString caption;
    QPixmap picture;
    bool hasPicture = false;
    QString toolTip;
    bool more = false;
};

struct PitaModel {
    QList<PitaTab> tabs;
    QList<PitaCat> cats;
    QList<PitaButtonRow> buttons;
    QString currentTab;
    bool buttonCenter = false;
    QColor tabCaptionColor;
    QColor selectedTabCaptionColor;
};

// Sets up the design state of the element arrays: element 0 of every array with its
// design size, font, transparency and place, all hidden except the three bar pictures.
void pitaInitDesign(PitaElements& elements);

// Lays out the tab strip from the tab table and marks the first tab as selected.
void pitaBuildTabs(PitaElements& elements, const PitaModel& model, const PitaTextMeasurer& measurer);
// Lays out the groups of the current tab with their buttons.
void pitaBuildGroups(PitaElements& elements, const PitaModel& model, const PitaTextMeasurer& measurer);
// Lays out the buttons of one group from `left` (twips) onwards and returns the width
// they take (the hit-area widths plus 30 twips between neighbours; -30 when none).
int pitaLayoutGroupButtons(PitaElements& elements, const PitaModel& model, const PitaTextMeasurer& measurer,
                           const QString& groupId, int left, int groupIndex);

} // namespace kliniva::controls
