/*
 * Helpers that find the real message boxes and file dialogs among the shown top-level windows,
 * read them and answer them through their buttons, keys or name box. Each step is followed by
 * settle, so its effects land before the test looks again. The waiting helpers poll through
 * QTest::qWaitFor, which keeps the event loop running. RealDialogs installs the real dialogs and,
 * on destruction, rejects whatever is still open.
 */
#include "support/realdialogs.h"

#include "controls/tombolkilau.h"
#include "desktop/desktop.h"
#include "platform/services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QWindow>

namespace kliniva::testing {

RealDialogs::RealDialogs()
{
    platform::pasangDesktop();
    platform::setMessages(nullptr);
    platform::setFileDialogs(nullptr);
}

RealDialogs::~RealDialogs()
{
    settle();
    // At most ten rounds: rejecting a box can let the flow show another, and the bound keeps a
    // flow that keeps opening boxes from holding the test.
    for (int round = 0; round < 10; ++round) {
        const QList<QMessageBox*> boxes = openBoxes();
        const QList<QFileDialog*> files = openFileDialogs();
        if (boxes.isEmpty() && files.isEmpty())
            break;
        for (QMessageBox* b : boxes)
            b->reject();
        for (QFileDialog* f : files)
            f->reject();
        settle();
    }
}

void settle()
{
    // Five passes, since handling an event can post more. DeferredDelete is sent explicitly so
    // objects given to deleteLater go now, as a bare processEvents call need not delete them.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

namespace {

template <typename T>
T* waitFor(int ms)
{
    T* found = nullptr;
    const bool came = QTest::qWaitFor(
        [&found] {
            // Re-read on each poll, so the newest box at the moment the wait ends is the one
            // returned.
            found = shownWindow<T>();
            return found != nullptr;
        },
        ms);
    return came ? found : nullptr;
}

} // namespace

QList<QMessageBox*> openBoxes()
{
    return shownWindows<QMessageBox>();
}

QList<QFileDialog*> openFileDialogs()
{
    return shownWindows<QFileDialog>();
}

QMessageBox* waitForBox(int ms)
{
    return waitFor<QMessageBox>(ms);
}

QFileDialog* waitForFileDialog(int ms)
{
    return waitFor<QFileDialog>(ms);
}

QStringList buttonTexts(const QMessageBox* box)
{
    QStringList out;
    if (!box)
        return out;
    // In the order the box lays them out.
    if (const auto* row = box->findChild<QDialogButtonBox*>()) {
        for (QAbstractButton* b : row->buttons())
            out << b->text().remove(QLatin1Char('&'));
    }
    return out;
}

QString differs(const QMessageBox* box, const QString& text, const QString& title, int icon,
                const QWidget* owner, const QStringList& buttons)
{
    if (!box)
        return QStringLiteral("no box");
    QStringList out;
    auto compare = [&out](const char* what, const QString& seen, const QString& expected) {
        if (seen != expected)
            out << QStringLiteral("%1: \"%2\", expected \"%3\"").arg(QLatin1String(what), seen, expected);
    };
    compare("text", box->text(), text);
    // An empty expected title stands for a single space.
    compare("title", box->windowTitle(), title.isEmpty() ? QStringLiteral(" ") : title);
    // Compared as numbers, e.g. QMessageBox::Warning shows as 2.
    compare("icon", QString::number(int(box->icon())), QString::number(icon));
    compare("buttons", buttonTexts(box).join(QLatin1Char('/')), buttons.join(QLatin1Char('/')));
    const QWidget* seenOwner = ownerOf(box);
    auto name = [](const QWidget* w) {
        return w ? QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->windowTitle()
                 : QStringLiteral("none");
    };
    if (seenOwner != owner)
        compare("owner", name(seenOwner), name(owner) + (name(seenOwner) == name(owner) ? QStringLiteral(" (another)") : QString()));
    return out.join(QLatin1Char('\n'));
}

bool press(QMessageBox* box, const QString& button)
{
    if (!box)
        return false;
    for (QAbstractButton* b : box->buttons()) {
        if (b->text().remove(QLatin1Char('&')) == button) {
            b->click();
            settle();
            return true;
        }
    }
    return false;
}

QString answer(const QString& button, int ms)
{
    QMessageBox* box = waitForBox(ms);
    if (!box)
        return {};
    // Read before pressing, since the press and the settle after it can close and delete the box.
    const QString text = box->text();
    return press(box, button) ? text : QString();
}

QMessageBox* pressDelete()
{
    QPointer<QWidget> dialog;
    controls::TombolKilau* hapus = nullptr;
    // Takes the last visible top-level window with a direct CmdHapus child and a CmdBatal anywhere
    // below it.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* b = w->findChild<controls::TombolKilau*>(QStringLiteral("CmdHapus"), Qt::FindDirectChildrenOnly);
        if (b && w->isVisible() && w->findChild<controls::TombolKilau*>(QStringLiteral("CmdBatal"))) {
            dialog = w;
            hapus = b;
        }
    }
    if (!hapus)
        return nullptr;
    QMetaObject::invokeMethod(hapus, "Click");
    QMessageBox* box = waitForBox();
    // The box is given only when the dialog was deleted, as the QPointer then reads null; a dialog
    // that is merely hidden still counts as under the box.
    return dialog ? nullptr : box;
}

void enterOn(QMessageBox* box)
{
    if (!box)
        return;
    QPointer<QMessageBox> closing(box);
    QTest::keyPress(box, Qt::Key_Return);
    settle();
    // The release goes wherever the focus is then, also when it never left the box.
    static_cast<void>(QTest::qWaitFor([&closing] {
        QWidget* focus = QApplication::focusWidget();
        return !closing && focus && !qobject_cast<QMessageBox*>(focus->window());
    }, 1000));
    if (QWidget* focus = QApplication::focusWidget())
        QTest::keyRelease(focus, Qt::Key_Return);
    settle();
}

bool choose(QFileDialog* dialog, const QString& path)
{
    if (!dialog)
        return false;
    const bool ada = QFileInfo::exists(path);
    // A save dialog with an existing path, or an open dialog with a missing one, returns false
    // before anything is typed.
    if (dialog->acceptMode() == QFileDialog::AcceptSave ? ada : !ada)
        return false;
    // The name box of the widget-based dialog, as typed by the operator.
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(path);
    else
        dialog->selectFile(path);
    // Its Open or Save button.
    QAbstractButton* ok = nullptr;
    if (auto* row = dialog->findChild<QDialogButtonBox*>()) {
        for (QAbstractButton* b : row->buttons()) {
            // The last accept-role button counts; when there is none or it is disabled, the
            // dialog's accept slot is invoked by name instead.
            if (row->buttonRole(b) == QDialogButtonBox::AcceptRole)
                ok = b;
        }
    }
    if (ok && ok->isEnabled())
        ok->click();
    else
        QMetaObject::invokeMethod(dialog, "accept");
    settle();
    return true;
}

void cancel(QFileDialog* dialog)
{
    if (!dialog)
        return;
    dialog->reject();
    settle();
}

QString writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

QString writePicture(const QString& path)
{
    QImage picture(16, 9, QImage::Format_RGB32);
    picture.fill(Qt::green);
    picture.save(path);
    return path;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool becomesActive(const QWidget* w, int ms)
{
    // A null widget gives false at once, without waiting.
    return w && QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, ms);
}

void klikTombol(QObject* button)
{
    if (button)
        QMetaObject::invokeMethod(button, "Click");
}

QList<QWidget*> shownWindowsExcept(const QList<QWidget*>& known)
{
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Tool tips and the desktop widget are top-level widgets but are not counted.
        if (w->isVisible() && !known.contains(w) && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Desktop)
            out << w;
    }
    return out;
}

QWidget* ownerOf(const QWidget* box)
{
    if (!box || !box->windowHandle())
        return nullptr;
    // The transient parent is a QWindow; it is mapped back to the top-level widget whose window
    // handle it is, else nullptr.
    const QWindow* parent = box->windowHandle()->transientParent();
    if (!parent)
        return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowHandle() == parent)
            return w;
    }
    return nullptr;
}

} // namespace kliniva::testing
