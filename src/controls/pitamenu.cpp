/*
 * Implements the ribbon widget on top of the element store and layout functions. The host appends
 * rows to the model with AddTab, AddCat and AddButton, and Refresh turns that model into
 * positioned elements through pitaBuildTabs and pitaBuildGroups. Painting walks the visible
 * elements in stacking order, stretching pictures into their rectangles and drawing labels line by
 * line. Mouse moves toggle the hover frames, a press records the element under the mouse, and a
 * release over that same element selects a tab or emits CatClick or ButtonClick. setTheme swaps
 * colours and skin pictures on the templates. Element coordinates are kept at 15 units per pixel
 * and converted with px() for drawing.
 */
#include "controls/pitamenu.h"

#include "controls/colors.h"
#include "controls/pitamenu_skins.h"
#include "controls/tata.h"

#include <QFont>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace kliniva::controls {

namespace {

using P = PitaPart;

// Turns each CRLF pair into a space so the text stays on one caption line; a lone LF or CR is left
// in place, and pitaCaptionLines would still split on it. Tab and group captions and tooltips pass
// through here, while button captions keep their breaks.
QString replaceLineBreaks(const QString& s)
{
    QString r = s;
    r.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return r;
}

// Uses the same family and pixel sizes as the layout's screenFont, so painted text matches the
// widths the screen measurer reported: 9 px for Button, 13 px for every other font.
QFont labelFont(PitaFont font)
{
    QFont f(QStringLiteral("Verdana"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(font == PitaFont::Button ? 9 : 13);
    return f;
}

} // namespace

// State behind the d pointer: the model the host fills, the element store that layout and painting
// share, the theme colours, and the press tracking.
struct PitaMenu::Private {
    PitaModel model;
    PitaElements elements;
    // Can be replaced through setTextMeasurer; the layout asks it for every label size.
    std::shared_ptr<const PitaTextMeasurer> measurer = std::make_shared<PitaScreenMeasurer>();
    int theme = 0;
    PitaImageList imageList;
    // Separates "never set" from an empty list: AddButton reports PitaErrObjectNotSet only while
    // this is false.
    bool hasImageList = false;
    QColor backColor = QColor(70, 70, 70);
    QColor foreColor = QColor(255, 255, 255);
    PitaError lastError;
    // The element that took the last mouse press, while a button is held.
    PitaElements::Ref pressed{P::Count, -1};
    // True from a press to the next release; while true, mouse moves go to pressed instead of the
    // element under the cursor.
    bool pressActive = false;

    PitaElements::Ref hit(const QPointF& pos) const;
    void showTabHover(int index);
    void showCatHover(int index);
    void showButtonHover(int index);
    void mouseMoveOver(const PitaElements::Ref& ref);
    void setPressedFrame(int index, bool shown);
};

PitaMenu::PitaMenu(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    // Tracking delivers moves without a held button, and the hover frames depend on them.
    setMouseTracking(true);
    // paintEvent fills its whole rectangle with backColor first, so Qt need not clear the
    // background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Sets the template sizes and positions before any picture loads; the pictures then replace
    // the sizes of templates that do not stretch.
    pitaInitDesign(d->elements);

    // The pictures of the design: the bar, the tabs and the hover frame of the "BLUE"
    // set, the group frames, glyphs and pressed frame of the design's own pictures.
    static const struct {
        P part;
        int id;
        bool design;
    } designPictures[] = {
        {P::Barra2, 144, false},         {P::BarraLeft, 142, false},       {P::BarraRight, 142, false},
        {P::CatDlg, 118, true},          {P::CatDlgOn, 119, true},         {P::CatDlgOver, 120, true},
        {P::CatLeftOff, 121, true},      {P::CatCenterOff, 122, true},     {P::CatRightOff, 123, true},
        {P::CatLeftOn, 124, true},       {P::CatCenterOn, 125, true},      {P::CatRightOn, 126, true},
        {P::TabLeft, 127, false},        {P::TabCenter, 128, false},       {P::TabRight, 129, false},
        {P::TabLeftOver, 130, false},    {P::TabCenterOver, 131, false},   {P::TabRightOver, 132, false},
        {P::GlipOff, 133, true},         {P::GlipOn, 134, true},           {P::ButtonLeftOver, 135, true},
        {P::ButtonCenterOver, 136, true}, {P::ButtonRightOver, 137, true}, {P::ButtonLeft, 138, false},
        {P::ButtonCenter, 139, false},   {P::ButtonRight, 140, false},
    };
    // Each picture goes to the template at index 0. A failed load is dropped, and that template
    // keeps its design size and stays without a picture.
    for (const auto& dp : designPictures) {
        QPixmap pic;
        PitaError ignored;
        if (pitaLoadSkinPicture(dp.id, dp.design ? QStringLiteral("DESIGN") : QStringLiteral("BLUE"), pic, ignored))
            d->elements.setPicture(dp.part, 0, pic);
    }
    // These colours match theme 0 in themeColors, so a new ribbon starts with the theme 0 colours.
    d->model.tabCaptionColor = QColor(255, 255, 255);
    d->model.selectedTabCaptionColor = QColor(0, 0, 0);
    d->elements.at(P::CatCaption, 0).color = QColor(255, 255, 255);
    d->elements.at(P::ButtonCaption, 0).color = toQColor(systemColorNumber(SysWindowText));

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Barra2 stretches, so its height stays 1850 and the control becomes 1460 units tall.
    Resize();
}

PitaMenu::~PitaMenu() = default;

// ---------------------------------------------------------------------------------------
// Tables

bool PitaMenu::AddTab(const QString& zID, const QString& zCaption)
{
    // Tabs beyond kMaxTabs (31) are refused with error 9, and the table is left unchanged.
    if (d->model.tabs.size() >= kMaxTabs) {
        d->lastError = PitaError{PitaErrSubscriptOutOfRange, QString(), QStringLiteral("Subscript out of range")};
        return false;
    }
    d->model.tabs.append(PitaTab{zID, replaceLineBreaks(zCaption)});
    // The first tab added becomes the current tab, so its groups are the ones Refresh lays out.
    if (d->model.currentTab.isEmpty())
        d->model.currentTab = zID;
    return true;
}

bool PitaMenu::AddCat(const QString& zID, const QString& zTab, const QString& zCaption, bool zDlgButton)
{
    if (d->model.cats.size() >= kMaxCats) {
        d->lastError = PitaError{PitaErrSubscriptOutOfRange, QString(), QStringLiteral("Subscript out of range")};
        return false;
    }
    // The tab named in zTab is not checked; a group whose tab is never current is simply never
    // shown.
    d->model.cats.append(PitaCat{zID, replaceLineBreaks(zCaption), zTab, zDlgButton});
    return true;
}

bool PitaMenu::AddButton(const QString& zID, const QString& zSubCat, const QString& zCaption, int zPicture,
                         bool zMore, const QString& zToolTip)
{
    if (d->model.buttons.size() >= kMaxButtons) {
        d->lastError = PitaError{PitaErrSubscriptOutOfRange, QString(), QStringLiteral("Subscript out of range")};
        return false;
    }
    PitaButtonRow row;
    row.id = zID;
    row.subCat = zSubCat;
    row.caption = zCaption;
    // With no tooltip given, the caption serves, with CRLF pairs turned into spaces; the stored
    // caption itself is unchanged.
    row.toolTip = replaceLineBreaks(zToolTip.isEmpty() ? zCaption : zToolTip);
    // The row is appended before the picture checks, so a failing call still leaves a button
    // without an icon for the layout to place.
    d->model.buttons.append(row);
    PitaButtonRow& added = d->model.buttons.last();

    // The picture is fetched now; a failure leaves the row without picture and glyph.
    if (!d->hasImageList) {
        d->lastError = PitaError{PitaErrObjectNotSet, QString(),
                                 QStringLiteral("Object variable or With block variable not set")};
        return false;
    }
    // Picture numbers start at 1: with three images, 1 to 3 are accepted, and 0 or 4 fail with
    // error 35600.
    if (zPicture < 1 || zPicture > d->imageList.size()) {
        d->lastError = PitaError{PitaErrImageIndexOutOfBounds, QString(), QStringLiteral("Index out of bounds")};
        return false;
    }
    added.picture = d->imageList.at(zPicture - 1);
    added.hasPicture = true;
    // zMore is stored only on success; a failing row keeps the value PitaButtonRow starts with.
    added.more = zMore;
    return true;
}

// ---------------------------------------------------------------------------------------
// Layout

void PitaMenu::Resize()
{
    // Barra2 sits at top -390, so the visible part is its height less 390; the 1850 design height
    // gives 1460, the same as kHeightTwips.
    const double h = d->elements.at(P::Barra2, 0).height - 390;
    setFixedHeight(px(h));
}

void PitaMenu::Refresh()
{
    // Tabs are built first, then the groups of model.currentTab; update() schedules one repaint
    // for both.
    Resize();
    pitaBuildTabs(d->elements, d->model, *d->measurer);
    pitaBuildGroups(d->elements, d->model, *d->measurer);
    update();
}

// ---------------------------------------------------------------------------------------
// Properties

int PitaMenu::Theme() const
{
    return d->theme;
}

namespace {

// Colours: caption template of the groups, tab captions, selected tab caption, caption
// template of the buttons, back colour, fore colour.
struct ThemeColors {
    QColor cat, tab, selectedTab, button, back, fore;
};

const ThemeColors& themeColors(int theme)
{
    // The array is built once, on first use, so the system window-text colour for theme 0 is read
    // at that first call. Rows 0 to 2 follow the member order of ThemeColors.
    static const ThemeColors colors[3] = {
        {QColor(255, 255, 255), QColor(255, 255, 255), QColor(0, 0, 0),
         toQColor(systemColorNumber(SysWindowText)), QColor(70, 70, 70), QColor(255, 255, 255)},
        {QColor(62, 106, 184), QColor(21, 66, 139), QColor(21, 66, 139), QColor(21, 66, 139),
         QColor(142, 176, 218), QColor(21, 66, 139)},
        {QColor(92, 98, 106), QColor(92, 98, 106), QColor(92, 98, 106), QColor(92, 98, 106),
         QColor(208, 212, 221), QColor(92, 98, 106)},
    };
    // Any number outside 0 to 2 falls back to the theme 0 colours.
    return colors[theme >= 0 && theme <= 2 ? theme : 0];
}

} // namespace

QColor PitaMenu::warnaLatarTema(int theme)
{
    return themeColors(theme).back;
}

bool PitaMenu::setTheme(int New_Theme)
{
    // An out-of-range number is clamped rather than rejected, so setTheme(5) stores and applies
    // theme 0.
    if (New_Theme < 0 || New_Theme > 2)
        New_Theme = 0;
    d->theme = New_Theme;
    // The signal is emitted before the pictures load, so listeners hear of the change even when
    // loading fails below.
    emit propertyChanged(QStringLiteral("Theme"));

    const ThemeColors& c = themeColors(New_Theme);
    // The colours reach the label templates and the model. Copies made by an earlier build take
    // them at the next build, except tab captions, which selectTab recolours from the model.
    d->elements.at(P::CatCaption, 0).color = c.cat;
    d->model.tabCaptionColor = c.tab;
    d->model.selectedTabCaptionColor = c.selectedTab;
    d->elements.at(P::ButtonCaption, 0).color = c.button;
    d->backColor = c.back;
    d->foreColor = c.fore;

    static const struct {
        P part;
        int id;
    } pictures[] = {
        {P::Barra2, 144},        {P::BarraLeft, 142},      {P::BarraRight, 142},     {P::CatDlg, 142},
        {P::CatDlgOn, 142},      {P::CatDlgOver, 142},     {P::CatLeftOff, 142},     {P::CatCenterOff, 142},
        {P::CatRightOff, 142},   {P::CatLeftOn, 142},      {P::CatCenterOn, 142},    {P::CatRightOn, 142},
        {P::TabLeft, 127},       {P::TabCenter, 128},      {P::TabRight, 129},       {P::TabLeftOver, 130},
        {P::TabCenterOver, 131}, {P::TabRightOver, 132},   {P::GlipOff, 142},        {P::GlipOn, 142},
        {P::ButtonLeftOver, 142}, {P::ButtonCenterOver, 142}, {P::ButtonRightOver, 142}, {P::ButtonLeft, 138},
        {P::ButtonCenter, 139},  {P::ButtonRight, 140},
    };
    // Every picture is loaded from the theme's own set, unlike the constructor, which draws from
    // two sets.
    const QString type = pitaThemeTypeName(New_Theme);
    for (const auto& p : pictures) {
        QPixmap pic;
        // Stops at the first failure and leaves the error in lastError; templates set before it
        // keep their new pictures, and the rest keep their old ones.
        if (!pitaLoadSkinPicture(p.id, type, pic, d->lastError)) {
            update();
            return false;
        }
        // Only the template at index 0 changes, so copies made by an earlier build show the new
        // pictures only after the next Refresh or tab selection.
        d->elements.setPicture(p.part, 0, pic);
    }
    update();
    return true;
}

bool PitaMenu::ButtonCenter() const
{
    return d->model.buttonCenter;
}

void PitaMenu::setButtonCenter(bool New_BC)
{
    // Only pitaLayoutGroupButtons reads this flag, so the change shows at the next Refresh or tab
    // selection.
    d->model.buttonCenter = New_BC;
    emit propertyChanged(QStringLiteral("ButtonCenter"));
}

QPixmap PitaMenu::LoadBackground(const QSize& bagian)
{
    // Uses the stored theme number and reports a failure in lastError.
    return latarTema(d->theme, bagian, d->lastError);
}

QPixmap PitaMenu::latarTema(int theme, const QSize& bagian, PitaError& error)
{
    const int id = pitaBackgroundId(theme); // 0: no such resource, reported like a missing picture
    QPixmap pic;
    // A valid bagian limits the load to that top-left part; on failure the caller gets a null
    // pixmap.
    if (!pitaLoadSkinPicture(id, pitaThemeTypeName(theme), pic, error, bagian))
        return QPixmap();
    return pic;
}

void PitaMenu::setImageList(const PitaImageList& zImageList)
{
    // Later AddButton calls take their pictures from this copy. Once this is called, even an empty
    // list counts as set, so AddButton then fails with the index error instead of error 91.
    d->imageList = zImageList;
    d->hasImageList = true;
}

QColor PitaMenu::BackColor() const
{
    return d->backColor;
}

QColor PitaMenu::ForeColor() const
{
    return d->foreColor;
}

const PitaError& PitaMenu::lastError() const
{
    return d->lastError;
}

void PitaMenu::readProperties(const DesignProperties& props)
{
    d->theme = props.read(QStringLiteral("Theme"), 0).toInt();
    d->model.buttonCenter = props.read(QStringLiteral("ButtonCenter"), false).toBool();
}

void PitaMenu::writeProperties(DesignProperties& props) const
{
    props.write(QStringLiteral("Theme"), d->theme, 0);
    props.write(QStringLiteral("ButtonCenter"), d->model.buttonCenter, false);
    // Colours are stored as numbers, with the theme 0 colours as the defaults.
    props.write(QStringLiteral("BackColor"), qint64(fromQColor(d->backColor)), qint64(rgbNumber(70, 70, 70)));
    props.write(QStringLiteral("ForeColor"), qint64(fromQColor(d->foreColor)), qint64(rgbNumber(255, 255, 255)));
}

void PitaMenu::setTextMeasurer(std::shared_ptr<const PitaTextMeasurer> measurer)
{
    // A null measurer is ignored, and the current one stays.
    if (measurer)
        d->measurer = std::move(measurer);
}

const PitaModel& PitaMenu::model() const
{
    return d->model;
}

const PitaElements& PitaMenu::elements() const
{
    return d->elements;
}

QRect PitaMenu::elementRect(PitaPart part, int index) const
{
    // A missing element gives a null rectangle, which paintEvent skips as empty.
    if (!d->elements.exists(part, index))
        return QRect();
    const PitaElement& e = d->elements.at(part, index);
    const int l = px(e.left);
    const int t = px(e.top);
    // The far corner is the pixel of the far edge less one, because QRect's two-point constructor
    // includes both corners; two elements that meet in units therefore do not share a pixel.
    return QRect(QPoint(l, t), QPoint(px(e.left + e.width) - 1, px(e.top + e.height) - 1));
}

QSize PitaMenu::sizeHint() const
{
    // The 800 width is only a starting size: the size policy expands horizontally, and the height
    // is fixed.
    return QSize(800, px(kHeightTwips));
}

// ---------------------------------------------------------------------------------------
// Painting and input

void PitaMenu::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The back colour fills any gap between pictures, because the widget is marked opaque.
    p.fillRect(rect(), d->backColor);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Only visible elements are drawn, lowest z first, so elements raised later cover earlier
    // ones.
    for (const PitaElements::Ref& ref : d->elements.paintOrder()) {
        const PitaElement& e = d->elements.at(ref.part, ref.index);
        const QRect r = elementRect(ref.part, ref.index);
        if (r.isEmpty())
            continue;
        if (!e.isLabel) {
            // Non-label elements are pictures stretched into their rectangle; one without a
            // picture draws nothing but can still be hit.
            if (!e.picture.isNull())
                p.drawPixmap(r, e.picture);
            continue;
        }
        // Hit areas are labels without text, so they paint nothing.
        if (e.text.isEmpty())
            continue;
        p.setPen(e.color);
        p.setFont(labelFont(e.font));
        const QStringList lines = pitaCaptionLines(e.text);
        // The height is split evenly among the lines: a 32-pixel caption with two lines gets 16
        // pixels per line.
        const int lineHeight = lines.isEmpty() ? r.height() : r.height() / int(lines.size());
        for (int i = 0; i < lines.size(); ++i) {
            const QRect lr(r.left(), r.top() + i * lineHeight, r.width(), lineHeight);
            // TextDontClip lets text wider than the measured label spill out instead of being cut.
            p.drawText(lr, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip, lines[i]);
        }
    }
}

void PitaMenu::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Keeps the fixed height rule after any resize.
    Resize();
}

PitaElements::Ref PitaMenu::Private::hit(const QPointF& pos) const
{
    // Widget pixels times 15 give element units, the same factor setPicture uses for picture
    // sizes.
    return elements.hitTest(pos.x() * 15.0, pos.y() * 15.0);
}

// At most one lit tab, group and button; -1 unlights all of the kind.
void PitaMenu::Private::showTabHover(int index)
{
    PitaElements& el = elements;
    // A tab whose TabCenter is visible is the selected tab and never gets the hover frame. Every
    // other tab, and every tab when index is -1, loses a hover frame it shows.
    const int top = el.highest(P::TabMouse);
    for (int j = 0; j <= top; ++j) {
        if (!el.exists(P::TabCenterOver, j) || !el.exists(P::TabCenter, j))
            continue;
        if (j == index) {
            if (!el.at(P::TabCenter, j).visible) {
                for (P p : {P::TabCenterOver, P::TabLeftOver, P::TabRightOver})
                    el.at(p, j).visible = true;
            }
        } else if (el.at(P::TabCenterOver, j).visible) {
            for (P p : {P::TabCenterOver, P::TabLeftOver, P::TabRightOver})
                el.at(p, j).visible = false;
        }
    }
}

void PitaMenu::Private::showCatHover(int index)
{
    PitaElements& el = elements;
    const int top = el.highest(P::CatMouse);
    for (int j = 0; j <= top; ++j) {
        // The lit group shows its On frames, and a visible dialog button switches to its On
        // picture with the Over picture hidden; unlit groups hide all of these.
        if (!el.exists(P::CatCenterOn, j) || !el.exists(P::CatDlgOver, j))
            continue;
        if (j == index) {
            for (P p : {P::CatCenterOn, P::CatLeftOn, P::CatRightOn})
                el.at(p, j).visible = true;
            if (el.at(P::CatDlg, j).visible) {
                el.at(P::CatDlgOn, j).visible = true;
                el.at(P::CatDlgOver, j).visible = false;
            }
        } else if (el.at(P::CatCenterOn, j).visible) {
            for (P p : {P::CatCenterOn, P::CatLeftOn, P::CatRightOn})
                el.at(p, j).visible = false;
            if (el.at(P::CatDlg, j).visible) {
                el.at(P::CatDlgOn, j).visible = false;
                el.at(P::CatDlgOver, j).visible = false;
            }
        }
    }
}

void PitaMenu::Private::showButtonHover(int index)
{
    PitaElements& el = elements;
    const int top = el.highest(P::ButMouse);
    for (int j = 0; j <= top; ++j) {
        if (!el.exists(P::ButtonCenter, j) || !el.exists(P::GlipOn, j))
            continue;
        if (j == index) {
            // Button frames are hidden after each build and appear only on hover. GlipOn follows
            // only for buttons that show GlipOff, which are the ones with more set.
            if (!el.at(P::ButtonLeft, j).visible) {
                for (P p : {P::ButtonLeft, P::ButtonCenter, P::ButtonRight})
                    el.at(p, j).visible = true;
                if (el.at(P::GlipOff, j).visible)
                    el.at(P::GlipOn, j).visible = true;
            }
        } else if (el.at(P::ButtonCenter, j).visible) {
            for (P p : {P::ButtonLeft, P::ButtonRight, P::ButtonCenter})
                el.at(p, j).visible = false;
            if (el.at(P::GlipOff, j).visible)
                el.at(P::GlipOn, j).visible = false;
        }
    }
}

void PitaMenu::Private::mouseMoveOver(const PitaElements::Ref& ref)
{
    const int i = ref.index;
    // The bar clears all lights. A tab or group lights itself, and a button also lights its group.
    switch (ref.part) {
    case P::Barra2:
    case P::BarraLeft:
    case P::BarraRight:
        showTabHover(-1);
        showCatHover(-1);
        showButtonHover(-1);
        break;
    case P::TabMouse:
        showTabHover(i);
        showCatHover(-1);
        showButtonHover(-1);
        break;
    case P::CatMouse:
    case P::CatDlg:
        showTabHover(-1);
        showCatHover(i);
        showButtonHover(-1);
        break;
    case P::CatDlgOn:
        showTabHover(-1);
        showCatHover(i);
        showButtonHover(-1);
        // Once the group is lit, the Over picture covers the dialog button again. It is stacked
        // above CatDlg and CatDlgOn, so the hit test then returns CatDlgOver, the part a click
        // acts on.
        elements.at(P::CatDlgOver, i).visible = true;
        break;
    case P::ButMouse: {
        showTabHover(-1);
        bool ok = false;
        // The layout stores the group index in the ButtonCenter tag; a tag that is not a number
        // leaves ok false, and no group is lit.
        const int group = elements.exists(P::ButtonCenter, i) ? elements.at(P::ButtonCenter, i).tag.toInt(&ok) : -1;
        showCatHover(ok ? group : -1);
        showButtonHover(i);
        break;
    }
    default:
        break; // elements without mouse handling
    }
}

void PitaMenu::Private::setPressedFrame(int index, bool shown)
{
    // The pressed frame shows on a button only while the mouse button is held; exists skips
    // indices that have no copy.
    for (P p : {P::ButtonLeftOver, P::ButtonCenterOver, P::ButtonRightOver}) {
        if (elements.exists(p, index))
            elements.at(p, index).visible = shown;
    }
}

void PitaMenu::selectTab(int i)
{
    // An index outside the tab table is ignored.
    if (i < 0 || i >= d->model.tabs.size())
        return;
    PitaElements& el = d->elements;
    // Clears the hover frame first, because the selected tab shows its normal frame instead.
    d->showTabHover(-1);
    const int top = el.highest(P::TabMouse);
    for (int j = 0; j <= top; ++j) {
        if (j == i)
            continue;
        // Other tabs lose their normal frame and get the plain caption colour; the chosen tab gets
        // both back below.
        for (P p : {P::TabLeft, P::TabCenter, P::TabRight}) {
            if (el.exists(p, j))
                el.at(p, j).visible = false;
        }
        if (el.exists(P::TabCaption, j))
            el.at(P::TabCaption, j).color = d->model.tabCaptionColor;
    }
    if (el.exists(P::TabCaption, i))
        el.at(P::TabCaption, i).color = d->model.selectedTabCaptionColor;
    for (P p : {P::TabCenter, P::TabLeft, P::TabRight}) {
        if (el.exists(p, i))
            el.at(p, i).visible = true;
    }
    d->model.currentTab = d->model.tabs[i].id;
    // Rebuilds the groups and buttons for the new current tab; the tab strip itself is not
    // rebuilt.
    pitaBuildGroups(el, d->model, *d->measurer);
    update();
    // The tab is copied before the emit, so the arguments stay valid if a slot changes the tab
    // table.
    const PitaTab tab = d->model.tabs[i];
    emit TabClick(tab.id, tab.caption);
}

void PitaMenu::mousePressEvent(QMouseEvent* event)
{
    const PitaElements::Ref ref = d->hit(event->position());
    // Every mouse button records a press, and only a press on a button hit area shows the pressed
    // frame.
    d->pressed = ref;
    d->pressActive = true;
    if (ref.part == P::ButMouse) {
        d->setPressedFrame(ref.index, true);
        update();
    }
}

void PitaMenu::mouseReleaseEvent(QMouseEvent* event)
{
    if (!d->pressActive)
        return;
    const PitaElements::Ref pressed = d->pressed;
    d->pressActive = false;
    d->pressed = PitaElements::Ref{P::Count, -1};
    if (pressed.part == P::ButMouse) {
        d->setPressedFrame(pressed.index, false);
        update();
    }
    // The press state is cleared for every mouse button, but only a left release acts.
    if (event->button() != Qt::LeftButton)
        return;
    const PitaElements::Ref over = d->hit(event->position());
    // The release must land on the same element as the press: pressing tab 2 and releasing over
    // tab 3 selects nothing.
    if (over.part != pressed.part || over.index != pressed.index)
        return;
    switch (pressed.part) {
    case P::TabMouse:
        selectTab(pressed.index);
        break;
    case P::CatDlgOver: {
        // CatDlgOver shares its index with the group's caption, whose tag the layout set to the
        // group ID.
        const PitaElement& caption = d->elements.at(P::CatCaption, pressed.index);
        const QString id = caption.tag;
        const QString text = caption.text;
        emit CatClick(id, text);
        break;
    }
    case P::ButMouse: {
        // The ButMouse tag holds the button row's ID, so the host hears the ID it passed to
        // AddButton.
        const QString id = d->elements.at(P::ButMouse, pressed.index).tag;
        const QString text = d->elements.exists(P::ButtonCaption, pressed.index)
                                 ? d->elements.at(P::ButtonCaption, pressed.index).text
                                 : QString();
        emit ButtonClick(id, text);
        break;
    }
    default:
        break;
    }
}

QString PitaMenu::pressItemAt(const QPointF& pos) const
{
    // The elements a click acts on (mouseReleaseEvent), by their IDs: a button keeps its ID
    // when another tab's groups are laid out, where its element's number goes to another.
    const PitaElements::Ref ref = d->hit(pos);
    // Covers the same three cases as mouseReleaseEvent.
    switch (ref.part) {
    case P::TabMouse:
        if (ref.index >= 0 && ref.index < d->model.tabs.size())
            return QStringLiteral("tab:") + d->model.tabs.at(ref.index).id;
        return {};
    case P::CatDlgOver:
        if (d->elements.exists(P::CatCaption, ref.index))
            return QStringLiteral("grup:") + d->elements.at(P::CatCaption, ref.index).tag;
        return {};
    case P::ButMouse:
        return QStringLiteral("tombol:") + d->elements.at(P::ButMouse, ref.index).tag;
    default:
        return {};
    }
}

void PitaMenu::mouseMoveEvent(QMouseEvent* event)
{
    // While a mouse button is held the element that took the press keeps the mouse.
    const PitaElements::Ref ref = d->pressActive ? d->pressed : d->hit(event->position());
    // Over no element, nothing changes, so the hover lights stay as they were.
    if (ref.part == P::Count)
        return;
    // Hover lights are recomputed on every move, and then the whole widget repaints.
    d->mouseMoveOver(ref);
    update();
}

bool PitaMenu::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        // The tip comes from the element under the cursor; the layout sets toolTip only on button
        // hit areas.
        auto* help = static_cast<QHelpEvent*>(event);
        const PitaElements::Ref ref = d->hit(QPointF(help->pos()));
        QString tip;
        if (ref.part != P::Count)
            tip = d->elements.at(ref.part, ref.index).toolTip;
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this, elementRect(ref.part, ref.index));
        // The event is consumed in both cases, so QWidget shows no tooltip of its own.
        return true;
    }
    return QWidget::event(event);
}

} // namespace kliniva::controls
