#include "support/realdialogs.h"

#include "platform/services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

namespace kliniva::testing {

RealDialogs::RealDialogs()
{
    platform::setMessages(nullptr);
    platform::setFileDialogs(nullptr);
}

RealDialogs::~RealDialogs()
{
    settle();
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
    QTest::qWaitFor(
        [&found] {
            found = shownWindow<T>();
            return found != nullptr;
        },
        ms);
    return found;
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
    const QString text = box->text();
    return press(box, button) ? text : QString();
}

void choose(QFileDialog* dialog, const QString& path)
{
    if (!dialog)
        return;
    // The name box of the widget-based dialog, as typed by the operator.
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(path);
    else
        dialog->selectFile(path);
    // Its Open or Save button.
    QAbstractButton* ok = nullptr;
    if (auto* row = dialog->findChild<QDialogButtonBox*>()) {
        for (QAbstractButton* b : row->buttons()) {
            if (row->buttonRole(b) == QDialogButtonBox::AcceptRole)
                ok = b;
        }
    }
    if (ok && ok->isEnabled())
        ok->click();
    else
        QMetaObject::invokeMethod(dialog, "accept");
    settle();
}

void cancel(QFileDialog* dialog)
{
    if (!dialog)
        return;
    dialog->reject();
    settle();
}

QList<QWidget*> shownWindowsExcept(const QList<QWidget*>& known)
{
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && !known.contains(w) && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Desktop)
            out << w;
    }
    return out;
}

QWidget* ownerOf(const QWidget* box)
{
    if (!box || !box->windowHandle())
        return nullptr;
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
