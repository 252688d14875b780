#pragma once
// A control that draws several items of its own, each pressed on its own (the ribbon's buttons
// and tabs), says which one a mouse button at a point presses. A press is that item, not the
// whole control: while a press of one item is held (platform::HeldPress, services.h), the
// control's other items go on. The desktop asks the control under the mouse
// (desktop/tekanan.h); the rows of Qt's lists, the sections of their headers and the tabs of
// its tab bars it tells itself.

#include <QPointF>
#include <QString>

namespace kliniva::platform {

class PressItems {
public:
    virtual ~PressItems() = default;
    // The item at `pos` (the control's own coordinates), as a key that stays that item's while
    // the control shows it; empty: none (the control's background).
    virtual QString pressItemAt(const QPointF& pos) const = 0;

protected:
    PressItems() = default;
    PressItems(const PressItems&) = default;
    PressItems& operator=(const PressItems&) = default;
};

} // namespace kliniva::platform
