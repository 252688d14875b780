/*
 * Keeps a table of hooked windows, each with two lists of message numbers: one for events handed
 * to the owning button before the window's own handling, one for after. It runs them through a Qt
 * event filter. sc_Subclass must come first: it creates the table when needed and installs the
 * filter. AddMessageHook and RemoveMessageHook then edit a record's lists, which they find through
 * zMap_hWnd. eventFilter turns each event into a message number and calls the owner's hookMessage.
 * Unhooking marks the record shut down, clears its lists, removes the filter and drops the record;
 * StopAllSubclassing does this for every window and then drops the table.
 */
#include "controls/tombolhooktable.h"

#include "controls/tombolkilau.h"
#include "platform/services.h"

#include <QEvent>
#include <QMouseEvent>
#include <QThread>

namespace kliniva::controls {

namespace {
const QString kTypeName = QStringLiteral("TombolKilau");
}

TombolHookTable::TombolHookTable(TombolKilau* button)
    : button_(button)
{
}

TombolHookTable::~TombolHookTable()
{
    StopAllSubclassing();
}

void TombolHookTable::ReportHookError(const QString& routine, const QString& message)
{
    platform::eventLog().write(kTypeName, kTypeName + QLatin1Char('.') + routine + QStringLiteral(": ") + message);
    platform::messages().show(message + QLatin1Char('.'), platform::StyleExclamation,
                              QStringLiteral("Error in ") + kTypeName + QLatin1Char('.') + routine);
}

QString TombolHookTable::keyOf(const QWidget* window)
{
    // The key is built from the widget's address, so a widget at address 4096 gets the key
    // "h4096".
    return QStringLiteral("h") + QString::number(quintptr(window));
}

bool TombolHookTable::MsgList::holds(int message) const
{
    // A count of -1 stands for all messages and matches any number.
    if (count == -1)
        return true;
    // Also bounded by kMsgEntries, so a count above the array size never reads past its end.
    for (int i = 0; i < count && i < kMsgEntries; ++i) {
        if (entries[size_t(i)] == message)
            return true;
    }
    return false;
}

bool TombolHookTable::sc_Subclass(QWidget* window, int userValue, TombolKilau* owner)
{
    const QString routine = QStringLiteral("sc_Subclass");
    if (!window) {
        ReportHookError(routine, QStringLiteral("Invalid window handle"));
        return false;
    }
    // Qt installs an event filter only when the filter lives in the watched object's thread, so a
    // window on another thread is refused.
    if (window->thread() != thread()) {
        ReportHookError(routine, QStringLiteral("Window handle belongs to another process"));
        return false;
    }
    // With no owner given, the button the table was built for receives the hooked events.
    if (!owner)
        owner = button_;
    if (!owner) {
        ReportHookError(routine, QStringLiteral("Callback method not found"));
        return false;
    }
    // The table is made on the first hook; after StopAllSubclassing resets it, the next hook
    // starts a fresh one.
    if (!table_)
        table_.emplace();
    const QString key = keyOf(window);
    if (table_->contains(key)) {
        ReportHookError(routine, QStringLiteral("Window handle is already subclassed"));
        return false;
    }
    auto record = std::make_shared<Record>();
    record->window = window;
    record->owner = owner;
    record->userValue = userValue;
    table_->insert(key, record);
    window->installEventFilter(this);
    return true;
}

TombolHookTable::Record* TombolHookTable::zMap_hWnd(QWidget* window)
{
    const QString routine = QStringLiteral("zMap_hWnd");
    if (!table_) {
        ReportHookError(routine, QStringLiteral("Subclassing hasn't been started"));
        return nullptr;
    }
    const auto it = table_->constFind(keyOf(window));
    if (it == table_->constEnd()) {
        ReportHookError(routine, QStringLiteral("Window handle isn't subclassed"));
        return nullptr;
    }
    return it->get();
}

void TombolHookTable::sc_UnSubclass(QWidget* window)
{
    if (!table_) {
        ReportHookError(QStringLiteral("sc_UnSubclass"), QStringLiteral("Window handle isn't subclassed"));
        return;
    }
    Record* record = zMap_hWnd(window);
    if (!record)
        return;
    // The flag is set before removal because eventFilter may still hold this record through its
    // own shared pointer; the flag stops the after-call once the window is unhooked mid-event.
    record->shutdown = true;
    record->before = {};
    record->after = {};
    if (record->window)
        record->window->removeEventFilter(this);
    table_->remove(keyOf(window));
}

void TombolHookTable::StopAllSubclassing()
{
    if (!table_)
        return;
    const auto keys = table_->keys();
    // Iterates over a copy of the keys, since sc_UnSubclass removes entries from the map during
    // the loop.
    for (auto it = keys.crbegin(); it != keys.crend(); ++it) {
        const auto rec = table_->value(*it);
        if (!rec)
            continue;
        // The window pointer becomes null once the widget is destroyed, and such a record cannot
        // be looked up through a window, so it is removed by its key.
        if (rec->window) {
            sc_UnSubclass(rec->window);
        } else {
            table_->remove(*it); // the window is gone already
        }
    }
    table_.reset();
}

void TombolHookTable::zAddMsg(int message, MsgList& list)
{
    // -1 makes the list match all messages; its stored entries stay as they were.
    if (message == -1) {
        list.count = -1;
        return;
    }
    if (list.count == -1) // a list of all messages given one message holds just that one
        list = {};
    if (list.count >= kMsgEntries) {
        ReportHookError(QStringLiteral("zAddMsg"),
                        QStringLiteral("Message table overflow. Either increase the value of Const MSG_ENTRIES "
                                       "or use ALL_MESSAGES instead of specific message values"));
        return;
    }
    // Reuses the first slot that zDelMsg zeroed, or stops at a duplicate. For example, with
    // entries {15, 0, 512} and count 3, adding 675 fills slot 1 and the count stays 3.
    for (int i = 0; i < list.count; ++i) {
        int& slot = list.entries[size_t(i)];
        if (slot == 0) {
            slot = message;
            return;
        }
        if (slot == message)
            return;
    }
    list.entries[size_t(list.count)] = message;
    ++list.count;
}

void TombolHookTable::zDelMsg(int message, MsgList& list)
{
    // -1 empties the list by its count alone.
    if (message == -1) {
        list.count = 0;
        return;
    }
    for (int i = 0; i < list.count; ++i) {
        int& slot = list.entries[size_t(i)];
        if (slot == message) {
            // The slot is zeroed rather than shifted, so the count stays the same; messages()
            // leaves zeroed slots out.
            slot = 0;
            return;
        }
    }
    // The number is shown in uppercase hex, so 512 gives "Message &H200 not found in table".
    ReportHookError(QStringLiteral("zDelMsg"), QStringLiteral("Message &H") + QString::number(uint(message), 16).toUpper()
                                                    + QStringLiteral(" not found in table"));
}

void TombolHookTable::AddMessageHook(QWidget* window, int message, int when)
{
    Record* record = zMap_hWnd(window);
    if (!record)
        return;
    // `when` is a bit mask, so HookBoth (3) adds the message to both lists.
    if (when & HookBefore)
        zAddMsg(message, record->before);
    if (when & HookAfter)
        zAddMsg(message, record->after);
}

void TombolHookTable::RemoveMessageHook(QWidget* window, int message, int when)
{
    Record* record = zMap_hWnd(window);
    if (!record)
        return;
    if (when & HookBefore)
        zDelMsg(message, record->before);
    if (when & HookAfter)
        zDelMsg(message, record->after);
}

int TombolHookTable::GetHookUserParam(QWidget* window)
{
    Record* record = zMap_hWnd(window);
    // An unhooked window gives 0, the same as a stored 0.
    return record ? record->userValue : 0;
}

void TombolHookTable::SetHookUserParam(QWidget* window, int value)
{
    if (Record* record = zMap_hWnd(window))
        record->userValue = value;
}

bool TombolHookTable::isHooked(QWidget* window) const
{
    return table_ && table_->contains(keyOf(window));
}

QList<int> TombolHookTable::messages(QWidget* window, int when) const
{
    QList<int> out;
    if (!table_)
        return out;
    const auto rec = table_->value(keyOf(window));
    if (!rec)
        return out;
    // Any `when` other than HookBefore reads the after list.
    const MsgList& list = when == HookBefore ? rec->before : rec->after;
    if (list.count == -1)
        return {-1};
    for (int i = 0; i < list.count; ++i) {
        if (list.entries[size_t(i)] != 0)
            out << list.entries[size_t(i)];
    }
    return out;
}

int TombolHookTable::messageOf(const QEvent* e)
{
    switch (e->type()) {
    case QEvent::Paint:
        return MsgPaint;
    case QEvent::MouseMove:
        return MsgMouseMove;
    case QEvent::Leave:
        return MsgMouseLeave;
    default:
        // Events mapped to 0 pass through eventFilter untouched.
        return 0;
    }
}

TombolHookTable::Record* TombolHookTable::recordOf(const QObject* watched) const
{
    if (!table_ || !watched->isWidgetType())
        return nullptr;
    const auto rec = table_->value(keyOf(static_cast<const QWidget*>(watched)));
    // A record marked shut down counts as unhooked.
    return rec && !rec->shutdown ? rec.get() : nullptr;
}

bool TombolHookTable::eventFilter(QObject* watched, QEvent* event)
{
    const int message = messageOf(event);
    if (message == 0)
        return false;
    Record* record = recordOf(watched);
    if (!record || !record->owner)
        return false;
    const bool before = record->before.holds(message);
    const bool after = record->after.holds(message);
    if (!before && !after)
        return false;
    // Keep the record alive while the window's own handling runs (it may unhook).
    const auto keep = table_->value(keyOf(static_cast<QWidget*>(watched)));
    TombolKilau* owner = record->owner;
    // With only a before hook, the filter returns false so that Qt delivers the event to the
    // window as usual.
    if (before)
        owner->hookMessage(true, static_cast<QWidget*>(watched), message, event);
    if (!after)
        return false; // the window handles the event as usual
    // With an after hook, the filter delivers the event itself and then returns true, so Qt does
    // not deliver it a second time.
    watched->event(event);
    // Checked through keep, because the window's handling may have unhooked the window or changed
    // its after list.
    if (!keep->shutdown && keep->after.holds(message))
        owner->hookMessage(false, static_cast<QWidget*>(watched), message, event);
    return true;
}

} // namespace kliniva::controls
