#pragma once
// The push button's message hook: a small table of hooked windows with, per window, the
// events handed to the button before and after the window's own handling. The button hooks
// its own window for paint, mouse move and mouse leave. Failures go to the application
// event log and to an exclamation message box.

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

namespace kliniva::controls {

class TombolKilau;

// Message numbers the hook understands.
enum HookMessage : int {
    MsgPaint = 15,
    MsgMouseMove = 0x200,
    MsgMouseLeave = 0x2A3,
    MsgAll = -1,
};

enum HookWhen : int { HookBefore = 1, HookAfter = 2, HookBoth = 3 };

class TombolHookTable final : public QObject {
public:
    static constexpr int kMsgEntries = 32;

    explicit TombolHookTable(TombolKilau* button);
    ~TombolHookTable() override;

    bool sc_Subclass(QWidget* window, int userValue = 0, TombolKilau* owner = nullptr);
    void sc_UnSubclass(QWidget* window);
    void StopAllSubclassing();
    void AddMessageHook(QWidget* window, int message, int when);
    void RemoveMessageHook(QWidget* window, int message, int when);
    int GetHookUserParam(QWidget* window);
    void SetHookUserParam(QWidget* window, int value);

    // Whether `window` is hooked now.
    bool isHooked(QWidget* window) const;
    // The message numbers of one list (-1 alone for all messages); for tests.
    QList<int> messages(QWidget* window, int when) const;

    // "TombolKilau.<routine>: <message>" to the event log, and a message box
    // "<message>." titled "Error in TombolKilau.<routine>".
    static void ReportHookError(const QString& routine, const QString& message);

    // The message number of a Qt event, or 0 for events the hook does not pass on.
    static int messageOf(const QEvent* e);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct MsgList {
        int count = 0;
        std::array<int, kMsgEntries> entries{};
        bool holds(int message) const;
    };
    struct Record {
        QPointer<QWidget> window;
        TombolKilau* owner = nullptr;
        int userValue = 0;
        MsgList before;
        MsgList after;
        bool shutdown = false;
    };
    static QString keyOf(const QWidget* window);
    Record* zMap_hWnd(QWidget* window);
    void zAddMsg(int message, MsgList& list);
    void zDelMsg(int message, MsgList& list);
    Record* recordOf(const QObject* watched) const;

    TombolKilau* button_;
    // Keyed "h" followed by the window's address in decimal.
    std::optional<QMap<QString, std::shared_ptr<Record>>> table_;
};

} // namespace kliniva::controls
