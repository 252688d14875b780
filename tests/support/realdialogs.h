#pragma once
// Tests that run a flow with the real message boxes and the real (non-native) file
// dialog, offscreen: the test finds what is shown among the top-level windows, reads it
// and answers it the way an operator would.

#include <QApplication>
#include <QList>
#include <QString>
#include <QWidget>

class QFileDialog;
class QMessageBox;

namespace kliniva::testing {

// Puts the real message boxes and file dialogs in place of the recording doubles for its
// life (every other seam keeps what the test installed). On leaving it closes whatever box
// or file dialog is still open, so one test leaves nothing behind for the next.
class RealDialogs {
public:
    RealDialogs();
    ~RealDialogs();
    RealDialogs(const RealDialogs&) = delete;
    RealDialogs& operator=(const RealDialogs&) = delete;
};

// Runs the event loop for a moment: posted events, zero timers and deferred deletions.
void settle();

// The shown top-level windows of type T, oldest first; the newest one or nullptr.
template <typename T>
QList<T*> shownWindows()
{
    QList<T*> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            out << t;
    }
    return out;
}
template <typename T>
T* shownWindow()
{
    const QList<T*> all = shownWindows<T>();
    return all.isEmpty() ? nullptr : all.last();
}

// The message boxes and file dialogs on screen now, oldest first.
QList<QMessageBox*> openBoxes();
QList<QFileDialog*> openFileDialogs();

// Waits up to `ms` for a message box (a file dialog) to be on screen; the newest one, or
// nullptr when none came.
QMessageBox* waitForBox(int ms = 3000);
QFileDialog* waitForFileDialog(int ms = 3000);

// The texts of a box's buttons without their access-key marks, in order.
QStringList buttonTexts(const QMessageBox* box);
// What the box shows that differs from what is expected of it, a line for each: its text,
// title, icon, buttons and the window it belongs to (ownerOf); empty when all is as expected.
// For QCOMPARE(differs(...), QString()), which prints the differences.
QString differs(const QMessageBox* box, const QString& text, const QString& title, int icon,
                const QWidget* owner, const QStringList& buttons = {QStringLiteral("OK")});
// Clicks the button whose text (without '&') is `button`; false when the box has none.
bool press(QMessageBox* box, const QString& button);
// Answers the newest box with `button` once it shows; its text, or a null string when no
// box came or it has no such button.
QString answer(const QString& button, int ms = 3000);

// The delete dialog of a list window on screen: presses its "Hapus" as the operator does.
// The box that follows, or nullptr when none came or the delete dialog stayed under it.
QMessageBox* pressDelete();

// Enter on the box as the operator types it: the press closes the box, and its release goes
// to whatever holds the focus then (the window under the box).
void enterOn(QMessageBox* box);

// Types `path` into the real file dialog's name box and accepts it, as the operator does.
// False (and nothing pressed) when the dialog would stop at a question of its own: an open
// dialog given a file that does not exist, a save dialog given one that does.
bool choose(QFileDialog* dialog, const QString& path);
void cancel(QFileDialog* dialog);

// Writes `content` into the file at `path` (a file that is no picture, no workbook); `path`.
QString writeFile(const QString& path, const QByteArray& content);

// Waits up to `ms` for `w` to be the active window; false when it did not become it.
bool becomesActive(const QWidget* w, int ms = 3000);

// Clicks a button of the program as the operator's click does (its Click signal).
void klikTombol(QObject* button);

// Writes a small one-colour picture at `path` in the format its suffix names; `path`.
QString writePicture(const QString& path);
// The bytes of the file at `path`; empty when it cannot be read.
QByteArray readFile(const QString& path);

// The shown top-level windows other than the given ones (nothing stray left behind).
QList<QWidget*> shownWindowsExcept(const QList<QWidget*>& known);

// The window the box is transient for (the one it stays above and blocks).
QWidget* ownerOf(const QWidget* box);

} // namespace kliniva::testing
