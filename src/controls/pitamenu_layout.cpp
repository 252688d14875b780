/*
 * Keeps every visual part of the ribbon in one store of arrays, one per PitaPart, where index 0 of
 * each array holds a design template and higher indices hold copies made by the layout.
 * pitaInitDesign sizes and places the templates. pitaBuildTabs and pitaBuildGroups remove old
 * copies, create new ones from the templates, and set positions, sizes, visibility and stacking
 * from the model, with tab 0 and group 0 drawn on index 0 itself. pitaLayoutGroupButtons places
 * one group's buttons from index 1 upward and returns their total width. Coordinates are in units
 * of 15 per pixel, text sizes come from a PitaTextMeasurer, and a running z counter gives the
 * stacking that both paintOrder and hitTest use.
 */
#include "controls/pitamenu_layout.h"

#include "controls/colors.h"

#include <QFont>
#include <QFontMetricsF>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>
#include <climits>
#include <cmath>

namespace kliniva::controls {

namespace {

using P = PitaPart;

// The widget's labelFont uses the same family and sizes, so measured text and painted text agree.
QFont screenFont(PitaFont font)
{
    QFont f(QStringLiteral("Verdana"));
    f.setStyleHint(QFont::SansSerif);
    // 9.75 pt and 6.75 pt at 96 dots per inch.
    f.setPixelSize(font == PitaFont::Button ? 9 : 13);
    return f;
}

int toInt16(double v)
{
    // Rounds with roundHalfEven, then clamps into the signed 16-bit range, so a sum of 40000
    // becomes 32767 while -30 stays -30.
    const int r = roundHalfEven(v);
    return std::clamp(r, int(SHRT_MIN), int(SHRT_MAX));
}

} // namespace

double PitaScreenMeasurer::lineWidth(const QString& line, PitaFont font) const
{
    // An empty line is 0 wide. Otherwise the pixel advance is rounded up to a whole pixel before
    // scaling by 15, so a 33.2-pixel line measures 510.
    if (line.isEmpty())
        return 0;
    const QFontMetricsF fm(screenFont(font));
    return std::ceil(fm.horizontalAdvance(line)) * 15.0;
}

double PitaScreenMeasurer::lineHeight(PitaFont font) const
{
    const QFontMetricsF fm(screenFont(font));
    // The line height is rounded up to whole pixels and scaled the same way; pitaLabelSize
    // multiplies it by the line count.
    return std::ceil(fm.height()) * 15.0;
}

QStringList pitaCaptionLines(const QString& text)
{
    // CRLF is tried first, so a Windows break counts once instead of leaving an empty line between
    // CR and LF; empty text still yields one empty line.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    return text.split(breaks);
}

QSizeF pitaLabelSize(const PitaTextMeasurer& measurer, const QString& text, PitaFont font)
{
    const QStringList lines = pitaCaptionLines(text);
    // The widest line sets the width: lines of 450 and 600 units give 600, and with a 240-unit
    // line height the two lines are 480 tall.
    double w = 0;
    for (const QString& line : lines)
        w = std::max(w, measurer.lineWidth(line, font));
    return QSizeF(w, measurer.lineHeight(font) * lines.size());
}

// ---------------------------------------------------------------------------------------
// Element store

PitaElements::PitaElements()
{
    // Every part starts with its template at index 0, and removeCopies never removes it, so
    // create() always has something to copy.
    for (auto& a : arrays_)
        a.append(PitaElement{});
}

PitaElement& PitaElements::at(PitaPart part, int index)
{
    return arrays_[size_t(part)][index];
}

const PitaElement& PitaElements::at(PitaPart part, int index) const
{
    return arrays_[size_t(part)][index];
}

bool PitaElements::exists(PitaPart part, int index) const
{
    // Count is the no-element value that hitTest returns, so a Ref holding it never exists.
    if (part == PitaPart::Count)
        return false;
    return index >= 0 && index < arrays_[size_t(part)].size();
}

int PitaElements::highest(PitaPart part) const
{
    // Index of the last copy; 0 when only the template is present.
    return int(arrays_[size_t(part)].size()) - 1;
}

bool PitaElements::create(PitaPart part, int index)
{
    auto& a = arrays_[size_t(part)];
    // Only the next free index is accepted, so arrays never have gaps; any other index changes
    // nothing and returns false.
    if (index != a.size())
        return false;
    // The copy takes the template's current state, hidden and stacked above everything made before
    // it.
    PitaElement e = a[0];
    e.visible = false;
    e.z = nextZ_++;
    a.append(e);
    return true;
}

void PitaElements::removeCopies(PitaPart part, int from, int to)
{
    auto& a = arrays_[size_t(part)];
    // Index 0 is never removed, and the range is clipped to the array: removeCopies(p, 1, 5) on a
    // 3-element array removes indices 1 and 2.
    from = std::max(from, 1);
    to = std::min(to, int(a.size()) - 1);
    if (from > to)
        return;
    a.remove(from, to - from + 1);
}

void PitaElements::bringToFront(PitaPart part, int index)
{
    // Raising takes the next counter value; a missing element does not use one up.
    if (exists(part, index))
        at(part, index).z = nextZ_++;
}

void PitaElements::setPicture(PitaPart part, int index, const QPixmap& picture)
{
    if (!exists(part, index))
        return;
    PitaElement& e = at(part, index);
    e.picture = picture;
    // A stretching element keeps its laid-out size, and the picture is scaled into it. Any other
    // element takes the picture's own size, so a 10 by 20 pixel picture makes it 150 by 300.
    if (!e.stretch) {
        e.width = picture.width() * 15.0;
        e.height = picture.height() * 15.0;
    }
}

void PitaElements::setLabelText(PitaPart part, int index, const QString& text, const PitaTextMeasurer& measurer)
{
    if (!exists(part, index))
        return;
    PitaElement& e = at(part, index);
    e.text = text;
    // The label's size becomes exactly that of its text in the element's own font.
    const QSizeF s = pitaLabelSize(measurer, text, e.font);
    e.width = s.width();
    e.height = s.height();
}

QList<PitaElements::Ref> PitaElements::paintOrder() const
{
    QList<Ref> refs;
    QList<quint64> zs;
    for (int p = 0; p < kPitaPartCount; ++p) {
        const auto& a = arrays_[size_t(p)];
        for (int i = 0; i < a.size(); ++i) {
            if (a[i].visible) {
                refs.append(Ref{PitaPart(p), i});
                zs.append(a[i].z);
            }
        }
    }
    QList<int> order(refs.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    // The stable sort keeps part order, then index order, among elements with equal z.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return zs[a] < zs[b]; });
    QList<Ref> sorted;
    sorted.reserve(refs.size());
    for (int i : order)
        sorted.append(refs[i]);
    return sorted;
}

PitaElements::Ref PitaElements::hitTest(double x, double y) const
{
    Ref best{PitaPart::Count, -1};
    quint64 bestZ = 0;
    for (int p = 0; p < kPitaPartCount; ++p) {
        const auto& a = arrays_[size_t(p)];
        for (int i = 0; i < a.size(); ++i) {
            const PitaElement& e = a[i];
            // Hidden and zero-sized elements are never hit, so hit areas work only while they are
            // visible.
            if (!e.visible || e.width <= 0 || e.height <= 0)
                continue;
            // Edges are half-open, and >= lets a later element with equal z win; otherwise the
            // highest z under the point wins, which is the element paintOrder draws last.
            if (x >= e.left && x < e.left + e.width && y >= e.top && y < e.top + e.height && e.z >= bestZ) {
                best = Ref{PitaPart(p), i};
                bestZ = e.z;
            }
        }
    }
    return best;
}

// ---------------------------------------------------------------------------------------
// Design state

void pitaInitDesign(PitaElements& el)
{
    // Picture templates start hidden with their design size; stretch decides whether setPicture
    // may change that size.
    auto picture = [&](P part, double w, double h, bool stretch) {
        PitaElement& e = el.at(part, 0);
        e.width = w;
        e.height = h;
        e.stretch = stretch;
        e.isLabel = false;
        e.visible = false;
    };
    auto label = [&](P part, double w, double h, PitaFont font) {
        PitaElement& e = el.at(part, 0);
        e.width = w;
        e.height = h;
        e.isLabel = true;
        e.font = font;
        e.visible = false;
    };

    // The bar behind everything, 390 twips above the control's top edge.
    picture(P::Barra2, 30720, 1850, true);
    // A zero-sized element is neither hit nor drawn.
    picture(P::BarraLeft, 0, 0, false);
    picture(P::BarraRight, 165, 1850, true);
    el.at(P::BarraRight, 0).left = 480;
    for (P p : {P::Barra2, P::BarraLeft, P::BarraRight}) {
        el.at(p, 0).top = -390;
        el.at(p, 0).visible = true;
    }

    // Tab frames stretch, so their design widths of 150, 270 and 150 hold whatever picture the
    // theme loads.
    picture(P::TabLeft, 150, 360, true);
    picture(P::TabCenter, 270, 360, true);
    picture(P::TabRight, 150, 360, true);
    picture(P::TabLeftOver, 150, 360, true);
    picture(P::TabCenterOver, 270, 360, true);
    picture(P::TabRightOver, 150, 360, true);
    label(P::TabCaption, 600, 240, PitaFont::Tab);
    el.at(P::TabCaption, 0).top = 60;
    // The tab's hit area is a label without text, the size of a whole tab frame.
    label(P::TabMouse, 570, 360, PitaFont::None);

    picture(P::CatLeftOff, 60, 1335, true);
    picture(P::CatCenterOff, 1200, 1335, true);
    picture(P::CatRightOff, 75, 1335, true);
    picture(P::CatLeftOn, 60, 1335, true);
    picture(P::CatCenterOn, 1200, 1335, true);
    picture(P::CatRightOn, 75, 1335, true);
    label(P::CatCaption, 600, 240, PitaFont::Tab);
    label(P::CatMouse, 1335, 1350, PitaFont::None);
    // The dialog-button pictures do not stretch, so their size becomes that of the loaded picture.
    picture(P::CatDlg, 225, 210, false);
    picture(P::CatDlgOn, 225, 210, false);
    picture(P::CatDlgOver, 225, 210, false);
    for (P p : {P::CatLeftOff, P::CatCenterOff, P::CatRightOff, P::CatLeftOn, P::CatCenterOn, P::CatRightOn,
                P::CatMouse})
        el.at(p, 0).top = 360;
    el.at(P::CatLeftOff, 0).left = 120;
    el.at(P::CatCaption, 0).top = 1400;

    picture(P::ButtonLeft, 45, 990, false);
    picture(P::ButtonCenter, 735, 990, true);
    picture(P::ButtonRight, 45, 990, false);
    picture(P::ButtonLeftOver, 45, 990, false);
    picture(P::ButtonCenterOver, 735, 990, true);
    picture(P::ButtonRightOver, 45, 990, false);
    picture(P::ButtonIcon, 615, 495, false);
    label(P::ButtonCaption, 510, 180, PitaFont::Button);
    // Placeholder text only; each copy gets its caption from setLabelText.
    el.at(P::ButtonCaption, 0).text = QStringLiteral("Label1");
    picture(P::GlipOff, 75, 60, false);
    picture(P::GlipOn, 75, 60, false);
    label(P::ButMouse, 825, 990, PitaFont::None);
    for (P p : {P::ButMouse, P::ButtonLeft, P::ButtonCenter, P::ButtonRight, P::ButtonLeftOver,
                P::ButtonCenterOver, P::ButtonRightOver})
        el.at(p, 0).top = 420;

    // Stacking of the design: the bar pictures behind everything.
    for (int p = 0; p < kPitaPartCount; ++p)
        el.bringToFront(PitaPart(p), 0);
}

// ---------------------------------------------------------------------------------------
// Tab strip

void pitaBuildTabs(PitaElements& el, const PitaModel& model, const PitaTextMeasurer& measurer)
{
    static const P tabArrays[] = {P::TabCaption, P::TabLeft,       P::TabCenter,      P::TabRight,
                                  P::TabLeftOver, P::TabCenterOver, P::TabRightOver, P::TabMouse};
    const int count = int(model.tabs.size());
    // Removes earlier copies from index 1 up to count - 1; index 0 serves tab 0.
    for (P p : tabArrays)
        el.removeCopies(p, 1, count - 1);

    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            for (P p : tabArrays)
                el.create(p, i);
            // A tab whose copies are missing is left unplaced.
            if (!el.exists(P::TabLeft, i) || !el.exists(P::TabRight, i - 1))
                continue;
            // Each tab starts where the previous right cap starts, plus a right cap's width. A
            // first tab at 90 with a 600-unit caption has its center at 240 and its right cap at
            // 840, so the second tab starts at 990.
            el.at(P::TabLeft, i).left = el.at(P::TabRight, i - 1).left + el.at(P::TabRight, i).width;
        } else {
            el.at(P::TabLeft, 0).left = 90;
        }
        if (!el.exists(P::TabMouse, i))
            continue;
        PitaElement& left = el.at(P::TabLeft, i);
        PitaElement& center = el.at(P::TabCenter, i);
        PitaElement& right = el.at(P::TabRight, i);
        PitaElement& caption = el.at(P::TabCaption, i);
        PitaElement& mouse = el.at(P::TabMouse, i);
        mouse.left = left.left;
        caption.top = 60;
        for (P p : {P::TabCenter, P::TabLeft, P::TabRight, P::TabCenterOver, P::TabLeftOver, P::TabRightOver,
                    P::TabMouse})
            el.at(p, i).top = 0;
        // The caption is measured first, because the center frame takes its width.
        el.setLabelText(P::TabCaption, i, model.tabs[i].caption, measurer);
        center.width = caption.width;
        center.left = left.left + left.width;
        caption.left = center.left;
        right.left = center.left + center.width;
        el.at(P::TabCenterOver, i).width = center.width;
        el.at(P::TabCenterOver, i).left = center.left;
        el.at(P::TabLeftOver, i).left = left.left;
        el.at(P::TabRightOver, i).left = right.left;
        mouse.width = left.width + right.width + center.width;
        caption.color = model.tabCaptionColor;
        caption.visible = true;
        // Tab 0 is shown as selected, whatever currentTab holds.
        if (i == 0) {
            center.visible = true;
            left.visible = true;
            right.visible = true;
            caption.color = model.selectedTabCaptionColor;
        }
        mouse.visible = true;
        // Raising in this order puts the caption and the hit area above the frames.
        for (P p : {P::TabCenter, P::TabLeft, P::TabRight, P::TabCenterOver, P::TabLeftOver, P::TabRightOver,
                    P::TabCaption, P::TabMouse})
            el.bringToFront(p, i);
    }
}

// ---------------------------------------------------------------------------------------
// Groups

void pitaBuildGroups(PitaElements& el, const PitaModel& model, const PitaTextMeasurer& measurer)
{
    static const P groupArrays[] = {P::CatLeftOff,   P::CatLeftOn,   P::CatRightOff, P::CatRightOn,
                                    P::CatCenterOff, P::CatCenterOn, P::CatCaption,  P::CatMouse,
                                    P::CatDlg,       P::CatDlgOn,    P::CatDlgOver};
    static const P buttonArrays[] = {P::ButtonLeft,    P::ButtonCenter,     P::ButtonRight, P::ButtonLeftOver,
                                     P::ButtonCenterOver, P::ButtonRightOver, P::ButtonCaption, P::ButtonIcon,
                                     P::GlipOn,        P::GlipOff,          P::ButMouse};

    // 1. Tops of the templates.
    for (P p : {P::CatCenterOff, P::CatCenterOn, P::CatLeftOff, P::CatLeftOn, P::CatRightOff, P::CatRightOn,
                P::CatMouse})
        el.at(p, 0).top = 360;
    el.at(P::CatCaption, 0).top = 1400;

    // 2. The groups of the current tab, in table order.
    QList<PitaCat> shown;
    for (const PitaCat& cat : model.cats) {
        // At most 31 groups of the tab are placed.
        if (shown.size() >= 31)
            break;
        // A group with an empty tab never shows, and no group shows while no current tab is set.
        if (!cat.tab.isEmpty() && !model.currentTab.isEmpty() && cat.tab == model.currentTab)
            shown.append(cat);
    }

    // 3., 4. Remove the copies of the previous build.
    const int highestGroup = el.highest(P::CatMouse);
    // Copies above index 0 are removed up to the highest group hit area, and button copies up to
    // the highest button center.
    for (P p : groupArrays)
        el.removeCopies(p, 1, highestGroup);
    const int highestButton = el.highest(P::ButtonCenter);
    for (P p : buttonArrays)
        el.removeCopies(p, 1, highestButton);

    // 5. Hide the templates.
    for (P p : {P::ButtonLeft, P::ButtonCenter, P::ButtonRight, P::ButtonCaption, P::ButtonIcon, P::ButMouse,
                P::CatLeftOff, P::CatLeftOn, P::CatRightOff, P::CatRightOn, P::CatCenterOff, P::CatCenterOn,
                P::CatCaption, P::CatMouse, P::CatDlg, P::CatDlgOn, P::CatDlgOver})
        el.at(p, 0).visible = false;

    // 6. Place each group.
    for (int i = 0; i < shown.size(); ++i) {
        const PitaCat& entry = shown[i];
        if (i > 0) {
            for (P p : groupArrays)
                el.create(p, i);
            if (!el.exists(P::CatLeftOff, i) || !el.exists(P::CatRightOff, i - 1))
                continue;
            // Groups chain like tabs: each starts at the previous right cap's left edge plus a cap
            // width, and group 0 starts at 120.
            el.at(P::CatLeftOff, i).left = el.at(P::CatRightOff, i - 1).left + el.at(P::CatRightOff, i).width;
        } else {
            el.at(P::CatLeftOff, 0).left = 120;
        }
        bool complete = true;
        for (P p : groupArrays)
            complete = complete && el.exists(p, i);
        if (!complete)
            continue;

        el.at(P::CatMouse, i).left = el.at(P::CatLeftOff, i).left;
        el.setLabelText(P::CatCaption, i, entry.caption, measurer);
        el.at(P::CatCaption, i).tag = entry.id;
        PitaElement& center = el.at(P::CatCenterOff, i);
        center.left = el.at(P::CatLeftOff, i).left + el.at(P::CatLeftOff, i).width;

        // Buttons start at the center frame's left, rounded to a whole unit; the returned width is
        // their whole row, including the 30-unit gaps.
        const int w = pitaLayoutGroupButtons(el, model, measurer, entry.id, toInt16(center.left), i);

        PitaElement& caption = el.at(P::CatCaption, i);
        // A dialog button needs room beside the caption, so its width is added.
        if (entry.dlgButton)
            center.width = caption.width + el.at(P::CatDlg, i).width;
        else
            center.width = caption.width;
        // The frame widens to fit the buttons, and the caption is centered: buttons 1500 wide and
        // a 600-unit caption put the caption 450 in from the center's left. A group without
        // buttons gets -30, so the caption width holds.
        if (center.width < w) {
            center.width = w;
            caption.left = (w - caption.width) / 2 + center.left;
        } else {
            caption.left = center.left;
        }
        PitaElement& rightCap = el.at(P::CatRightOff, i);
        rightCap.left = center.left + center.width;

        el.at(P::CatCenterOn, i).width = center.width;
        el.at(P::CatCenterOn, i).left = center.left;
        el.at(P::CatLeftOn, i).left = el.at(P::CatLeftOff, i).left;
        el.at(P::CatRightOn, i).left = rightCap.left;

        // The hit area spans both caps and the center, so a hover anywhere on the frame lights the
        // group.
        el.at(P::CatMouse, i).width = el.at(P::CatLeftOff, i).width + rightCap.width + center.width;

        for (P p : {P::CatCaption, P::CatCenterOff, P::CatLeftOff, P::CatRightOff, P::CatMouse})
            el.at(p, i).visible = true;
        for (P p : {P::CatCenterOff, P::CatLeftOff, P::CatRightOff, P::CatCenterOn, P::CatLeftOn, P::CatRightOn,
                    P::CatCaption, P::CatMouse})
            el.bringToFront(p, i);

        PitaElement& dlg = el.at(P::CatDlg, i);
        // The dialog button sits in the right cap's bottom corner, its right edge 15 units past
        // the cap's left edge. With a cap top of 360, a cap height of 1335 and a 210-tall picture,
        // its top is 1425.
        dlg.left = rightCap.left - dlg.width + 15;
        dlg.top = rightCap.top + rightCap.height - (dlg.height + 60);
        for (P p : {P::CatDlgOn, P::CatDlgOver}) {
            el.at(p, i).left = dlg.left;
            el.at(p, i).top = dlg.top;
            el.at(p, i).visible = false;
        }
        // CatDlgOn and CatDlgOver stay hidden until a hover.
        if (entry.dlgButton)
            dlg.visible = true;
        for (P p : {P::CatDlg, P::CatDlgOn, P::CatDlgOver})
            el.bringToFront(p, i);
    }

    // 7. The ribbon does not yield to the message loop here: the whole build runs at once
    //    and the widget repaints afterwards.

    // 8. Buttons above all group frames, each with its hit area on top.
    const int highestMouse = el.highest(P::ButMouse);
    // Button frames are hidden again and raised, then the icon, caption, glyphs and hit area are
    // raised above them, so buttons cover every group frame and the hit area is topmost.
    for (int j = 0; j <= highestMouse; ++j) {
        for (P p : {P::ButtonLeft, P::ButtonRight, P::ButtonCenter, P::ButtonLeftOver, P::ButtonRightOver,
                    P::ButtonCenterOver}) {
            if (!el.exists(p, j))
                continue;
            el.at(p, j).visible = false;
            el.bringToFront(p, j);
        }
        for (P p : {P::ButtonIcon, P::ButtonCaption, P::GlipOff, P::GlipOn, P::ButMouse})
            el.bringToFront(p, j);
    }
}

// ---------------------------------------------------------------------------------------
// Buttons of one group

int pitaLayoutGroupButtons(PitaElements& el, const PitaModel& model, const PitaTextMeasurer& measurer,
                           const QString& groupId, int left, int groupIndex)
{
    static const P arrays[] = {P::ButtonLeft,     P::ButtonCenter,  P::ButtonRight, P::ButtonLeftOver,
                               P::ButtonCenterOver, P::ButtonRightOver, P::ButtonCaption, P::ButtonIcon,
                               P::GlipOn,         P::GlipOff,       P::ButMouse};

    QList<const PitaButtonRow*> kept;
    // Buttons keep table order and are matched to the group by ID only, so only buttons of shown
    // groups are placed.
    for (const PitaButtonRow& row : model.buttons) {
        if (row.subCat == groupId)
            kept.append(&row);
    }

    // New buttons go after those of groups placed earlier, so all buttons of the tab get
    // consecutive indices.
    const int first = el.highest(P::ButMouse) + 1;
    double sum = 0;
    for (int k = 0; k < kept.size(); ++k) {
        const PitaButtonRow& row = *kept[k];
        const int e = first + k;
        for (P p : arrays)
            el.create(p, e);
        bool complete = true;
        for (P p : arrays)
            complete = complete && el.exists(p, e);
        if (!complete)
            continue;

        PitaElement& mouse = el.at(P::ButMouse, e);
        PitaElement& bLeft = el.at(P::ButtonLeft, e);
        PitaElement& bCenter = el.at(P::ButtonCenter, e);
        PitaElement& bRight = el.at(P::ButtonRight, e);
        PitaElement& oLeft = el.at(P::ButtonLeftOver, e);
        PitaElement& oCenter = el.at(P::ButtonCenterOver, e);
        PitaElement& oRight = el.at(P::ButtonRightOver, e);
        PitaElement& icon = el.at(P::ButtonIcon, e);
        PitaElement& caption = el.at(P::ButtonCaption, e);
        PitaElement& glipOff = el.at(P::GlipOff, e);
        PitaElement& glipOn = el.at(P::GlipOn, e);

        mouse.tag = row.id;
        // The group index lets a hover on the button light its group as well.
        bCenter.tag = QString::number(groupIndex);

        // Buttons sit 60 units below the group template's top: 420 with the design's 360.
        const double top = el.at(P::CatLeftOff, 0).top + 60;
        for (PitaElement* x : {&mouse, &bLeft, &bCenter, &bRight, &oLeft, &oCenter, &oRight})
            x->top = top;

        double l = left;
        // Each later button starts 30 units after the previous hit area ends.
        if (k > 0 && el.exists(P::ButMouse, e - 1))
            l = el.at(P::ButMouse, e - 1).left + el.at(P::ButMouse, e - 1).width + 30;
        mouse.left = l;
        bLeft.left = l;
        oLeft.left = l;
        const double c = l + bLeft.width;
        bCenter.left = c;
        oCenter.left = c;

        el.setLabelText(P::ButtonCaption, e, row.caption, measurer);
        if (row.hasPicture)
            el.setPicture(P::ButtonIcon, e, row.picture);
        else
            icon.picture = QPixmap();

        const double hc = bCenter.height;
        const double hi = icon.height;
        const double hk = caption.height;
        // Without centering, the icon sits 90 below the top. With centering, icon and caption are
        // centered in the frame height, and a more button also leaves room for half a caption
        // line: with heights of 990, 495 and 180, the offsets are 157.5 and 112.5.
        if (!model.buttonCenter)
            icon.top = top + 90;
        else if (!row.more)
            icon.top = top + (hc - hi - hk) / 2;
        else
            icon.top = top + (hc - hi - hk - hk / 2) / 2;
        caption.top = icon.top + hi;
        // The glyph is centered vertically in the line below the caption.
        glipOff.top = caption.top + hk + (hk - glipOff.height) / 2;
        glipOn.top = caption.top + hk + (hk - glipOn.height) / 2;

        const double wk = caption.width;
        const double wi = icon.width;
        double w;
        // The wider of caption and icon sets the button width, and the narrower one is centered: a
        // 510-wide caption under a 615-wide icon starts 52.5 units in.
        if (wk > wi) {
            caption.left = c;
            icon.left = c + (wk - wi) / 2;
            w = wk;
        } else {
            icon.left = c;
            caption.left = c + (wi - wk) / 2;
            w = wi;
        }
        glipOff.left = caption.left + (wk - glipOff.width) / 2;
        glipOn.left = caption.left + (wk - glipOn.width) / 2;

        bCenter.width = w;
        oCenter.width = w;
        bRight.left = c + w;
        oRight.left = c + w;

        // Caps plus content; sum adds a 30-unit gap after every button.
        mouse.width = bLeft.width + w + bRight.width;
        mouse.toolTip = row.toolTip;

        icon.visible = true;
        caption.visible = true;
        mouse.visible = true;
        // The glyph shows only for more buttons and is raised above the icon and caption.
        if (row.more) {
            glipOff.visible = true;
            el.bringToFront(P::GlipOff, e);
            el.bringToFront(P::GlipOn, e);
        }
        sum += mouse.width + 30;
    }
    // The last gap is dropped: two buttons 700 wide give 1430, and no buttons give -30.
    return toInt16(sum - 30);
}

} // namespace kliniva::controls
