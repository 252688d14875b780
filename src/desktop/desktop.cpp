#include "desktop/desktop.h"
#include "desktop/jendela.h"

#include "desktop/qtprinter.h"
#include "desktop/tekanan.h"
#include "platform/print.h"
#include "platform/services.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace kliniva::platform {

namespace {

bool withWidgets()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// The windows a box or file dialog may belong to, nearest first: the window the operator
// was working in when it was asked for, and the windows that own that one in turn.
using Owners = std::vector<QPointer<QWidget>>;

// The box or file dialog whose answer is being handed on: what the answer asks for next
// belongs where that one belonged, whichever window the desktop has activated meanwhile.
QPointer<QDialog> answering;

class Answering {
public:
    explicit Answering(QDialog* d)
        : before_(answering)
    {
        answering = d;
    }
    ~Answering() { answering = before_; }
    Answering(const Answering&) = delete;
    Answering& operator=(const Answering&) = delete;

private:
    QPointer<QDialog> before_;
};

Owners ownersNow()
{
    Owners chain;
    if (!withWidgets())
        return chain;
    QWidget* w = answering ? answering.data() : QApplication::activeWindow();
    if (!w)
        w = QApplication::activeModalWidget();
    if (!w) {
        if (QWidget* f = QApplication::focusWidget())
            w = f->window();
    }
    for (; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        chain.emplace_back(w);
    return chain;
}

QWidget* mainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(w) && w->isVisible())
            return w;
    }
    return nullptr;
}

// The one shown window of the program other than a box or file dialog, or nullptr when
// there is none or more than one. Before the main window exists the program shows one window
// at a time (the sign-in, the database location, the server dialog).
QWidget* onlyWindow(const QWidget* box, const QWidget* passOver)
{
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == box || w == passOver || !w->isVisible() || qobject_cast<QMessageBox*>(w)
            || qobject_cast<QFileDialog*>(w))
            continue;
        const Qt::WindowType type = w->windowType();
        if (type != Qt::Window && type != Qt::Dialog)
            continue;
        if (found)
            return nullptr;
        found = w;
    }
    return found;
}

// The first window of the chain that is still there and shown: a dialog that has closed
// (or is closing) since is passed over for the window it served. Without one, the window
// active now, then the main window, then the program's only window (one the desktop has
// not activated yet, such as a dialog loaded anew in place of the one that asked); nullptr
// when there is none of them.
QWidget* pickOwner(const Owners& chain, const QWidget* box, const QWidget* passOver = nullptr)
{
    auto fits = [box, passOver](QWidget* w) {
        return w && w != passOver && w->isVisible() && w != box && !box->isAncestorOf(w);
    };
    for (const QPointer<QWidget>& w : chain) {
        if (fits(w))
            return w;
    }
    if (QWidget* a = QApplication::activeWindow(); fits(a))
        return a;
    if (QWidget* m = mainWindow(); fits(m))
        return m;
    QWidget* only = onlyWindow(box, passOver);
    return fits(only) ? only : nullptr;
}

// Keeps an open box or file dialog with a window that outlives it: when the window it
// belongs to is hidden or goes away first, the box moves to the next window of its chain
// (still window-modal, still above it), so neither the box nor its answer is lost. When a
// window it blocks is activated (a click on the main window's ribbon), the box takes the
// activation back, so the keyboard keeps reaching it.
class OwnerGuard final : public QObject {
public:
    OwnerGuard(QDialog* box, Owners chain)
        : QObject(box)
        , box_(box)
        , chain_(std::move(chain))
    {
        watch(box->parentWidget());
    }

    static void bringForward(QWidget* box)
    {
        box->activateWindow();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!box_ || !box_->isVisible())
            return false;
        if (o == owner_ && e->type() == QEvent::Hide && !e->spontaneous()) {
            moveOn();
        } else if (e->type() == QEvent::WindowActivate) {
            QPointer<QDialog> box = box_;
            QTimer::singleShot(0, box_, [box] {
                // Only the topmost box: one that another box blocks stays where it is.
                if (box && box->isVisible() && box->windowHandle()
                    && QGuiApplication::modalWindow() == box->windowHandle())
                    bringForward(box);
            });
        }
        return false;
    }

private:
    void watch(QWidget* owner)
    {
        for (const QPointer<QWidget>& w : watched_) {
            if (w)
                w->removeEventFilter(this);
        }
        watched_.clear();
        owner_ = owner;
        for (QWidget* w = owner; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
            w->installEventFilter(this);
            watched_.emplace_back(w);
        }
    }

    void moveOn()
    {
        QWidget* next = pickOwner(chain_, box_, owner_);
        watch(next);
        box_->setParent(next, box_->windowFlags());
        box_->setWindowModality(Qt::WindowModal);
        box_->show();
        bringForward(box_);
    }

    QPointer<QDialog> box_;
    QPointer<QWidget> owner_;
    std::vector<QPointer<QWidget>> watched_;
    Owners chain_;
};

// When the box closes, the window it belonged to gets the activation back, as the operator
// left it; this runs before the answer is handed on, so a window the answer opens still
// comes out on top.
void handBackOnClose(QDialog* box)
{
    QObject::connect(box, &QDialog::finished, box, [box](int) {
        QWidget* owner = box->parentWidget() ? box->parentWidget()->window() : nullptr;
        if (owner && owner->isVisible())
            owner->activateWindow();
    });
}

bool isBox(const QWidget* w)
{
    return qobject_cast<const QMessageBox*>(w) || qobject_cast<const QFileDialog*>(w);
}

// The program's windows on screen now (no box, file dialog, menu or tooltip).
Owners windowsNow()
{
    Owners out;
    if (!withWidgets())
        return out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (w->isVisible() && !isBox(w) && (type == Qt::Window || type == Qt::Dialog))
            out.emplace_back(w);
    }
    return out;
}

// A window that came on screen since `before` was taken, the active one among several:
// the event that asked for the box also opened it (a picker whose list failed to load, a
// dialog loaded anew in place of the one that asked), and the operator is in it now.
QWidget* openedSince(const Owners& before, const QWidget* box)
{
    QWidget* found = nullptr;
    for (const QPointer<QWidget>& w : windowsNow()) {
        if (w == box || std::find(before.begin(), before.end(), w) != before.end())
            continue;
        if (!found || w->isActiveWindow())
            found = w;
    }
    return found;
}

// The box or file dialog open over `owner` already, other than `box`.
QDialog* boxOver(const QWidget* owner, const QWidget* box)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != box && w->isVisible() && isBox(w) && w->parentWidget() == owner)
            return qobject_cast<QDialog*>(w);
    }
    return nullptr;
}

// Shows a box or file dialog once the event that asked for it has run to its end (so a
// dialog that closes right after asking is gone by then), window-modal over the window the
// same event opened, else the nearest window of `chain` that is still shown, and gives it
// the keyboard focus. One at a time over a window, in the order asked: while another box
// stands over that window, it waits until that one has gone.
void showOver(QDialog* box, Owners chain, Owners before)
{
    QPointer<QDialog> guarded(box);
    QTimer::singleShot(0, box, [guarded, chain = std::move(chain), before = std::move(before)]() mutable {
        if (!guarded)
            return;
        QWidget* owner = openedSince(before, guarded);
        if (owner)
            chain.insert(chain.begin(), owner);
        else
            owner = pickOwner(chain, guarded);
        if (QDialog* ahead = boxOver(owner, guarded)) {
            QObject::connect(ahead, &QObject::destroyed, guarded, [guarded, chain] {
                if (guarded)
                    showOver(guarded, chain, windowsNow());
            });
            return;
        }
        if (owner)
            guarded->setParent(owner, guarded->windowFlags());
        new OwnerGuard(guarded, chain);
        ikutPemilik(guarded);
        guarded->open();
        OwnerGuard::bringForward(guarded);
    });
}

// The part of `teks` that a label showing it as plain text has from `mulai` for `panjang`
// characters: the label holds a line break written as CR LF as one character.
QString potonganTeks(const QString& teks, int mulai, int panjang)
{
    qsizetype awal = -1;
    qsizetype i = 0;
    for (int n = 0; i < teks.size() && n < mulai + panjang; ++n) {
        if (n == mulai)
            awal = i;
        i += teks.at(i) == QLatin1Char('\r') && i + 1 < teks.size() && teks.at(i + 1) == QLatin1Char('\n') ? 2 : 1;
    }
    if (awal < 0)
        awal = i;
    return teks.mid(awal, i - awal);
}

// A window's frame beside its contents, where the window manager has told it.
QMargins bingkaiDari(const QWidget* w)
{
    const QRect f = w->frameGeometry();
    const QRect g = w->geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

// The program's message box, a QMessageBox of Qt's look:
// - at least as wide as its title bar needs for the whole title: Qt sizes a box by its text,
//   and by its title only at the font of its own title bars;
// - never larger than the screen's free area, frame included: a text that would make it
//   taller scrolls inside the box (the wheel, the scroll bar, Page Up and Page Down), and
//   its buttons stay on screen;
// - its text can be selected with the mouse and copied: Ctrl+C copies the selection, or the
//   whole text where nothing is selected, as the text reads (line breaks as written). The
//   text takes no focus, so Enter, Esc, the buttons' letters and Tab stay the buttons'.
class KotakPesan final : public QMessageBox {
public:
    KotakPesan()
    {
        // The title bar holds the close box alone.
        setWindowFlags(benderaDialog(Qt::Dialog) | Qt::MSWindowsFixedSizeDialogHint);
        label_ = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        aturTeks();
    }

protected:
    // Qt sizes the box anew when it is shown and at every new layout of it.
    void showEvent(QShowEvent* e) override
    {
        QMessageBox::showEvent(e);
        ukurUlang();
    }
    // Qt sets the text's handling and, for a box with an icon, its layout anew for a new
    // style: the text back in its own place of the layout; the box is sized again.
    void changeEvent(QEvent* e) override
    {
        QMessageBox::changeEvent(e);
        if (e->type() != QEvent::StyleChange)
            return;
        aturTeks();
        if (gulir_ && label_ && label_->parentWidget() != gulir_->viewport()) {
            delete gulir_;
            gulir_ = nullptr;
        }
        ukurUlang();
    }
    bool event(QEvent* e) override
    {
        // Once the text scrolls Qt would size the box by the scroll area in place of the
        // text; the box keeps the size it took then.
        const bool hasil = gulir_ && e->type() == QEvent::LayoutRequest ? QDialog::event(e) : QMessageBox::event(e);
        if (e->type() == QEvent::LayoutRequest)
            ukurUlang();
        return hasil;
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->matches(QKeySequence::Copy) && label_) {
            const QString teks = text();
            QGuiApplication::clipboard()->setText(
                label_->hasSelectedText()
                    ? potonganTeks(teks, label_->selectionStart(), int(label_->selectedText().size()))
                    : teks);
            return;
        }
        if (gulir_ && e->modifiers() == Qt::NoModifier
            && (e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown)) {
            gulir_->verticalScrollBar()->triggerAction(e->key() == Qt::Key_PageUp ? QAbstractSlider::SliderPageStepSub
                                                                                  : QAbstractSlider::SliderPageStepAdd);
            return;
        }
        QMessageBox::keyPressEvent(e);
    }

private:
    void aturTeks()
    {
        setTextInteractionFlags(Qt::TextSelectableByMouse);
        if (!label_)
            return;
        label_->setFocusPolicy(Qt::NoFocus);
        // The selection shows as selected although the text never has the focus.
        QPalette warna = label_->palette();
        for (const QPalette::ColorRole peran : {QPalette::Highlight, QPalette::HighlightedText})
            warna.setBrush(QPalette::Inactive, peran, warna.brush(QPalette::Active, peran));
        label_->setPalette(warna);
    }

    void ukurUlang()
    {
        if (!isVisible())
            return;
        // The frame as the window manager draws it; until it has told, the owner's, else
        // room for a title bar.
        QMargins bingkai = bingkaiDari(this);
        if (bingkai.isNull() && parentWidget())
            bingkai = bingkaiDari(parentWidget()->window());
        if (bingkai.isNull())
            bingkai = QMargins(10, 40, 10, 10);
        const QRect bebas = screen()->availableGeometry().marginsRemoved(bingkai);
        QSize ukuran = size();
        if (gulir_) {
            // Where Qt has sized the box again (shown again), the size it took.
            if (!label_->wordWrap())
                label_->setWordWrap(true);
            ukuran = ukuranGulir_;
        } else {
            const int lebar = std::min(std::max(width(), lebarUntukJudul(this)), bebas.width());
            if (lebar != width()) {
                ukuran.setWidth(lebar);
                if (layout() && layout()->hasHeightForWidth())
                    ukuran.setHeight(std::max(layout()->totalHeightForWidth(lebar), layout()->totalMinimumSize().height()));
            }
            if (ukuran.height() > bebas.height() && gulirkan()) {
                ukuran = ukuranGulir_ = QSize(
                    std::min(ukuran.width() + gulir_->verticalScrollBar()->sizeHint().width(), bebas.width()),
                    bebas.height());
            }
        }
        if (ukuran == size() && bebas.contains(geometry()))
            return;
        // It changes about its centre, where it was placed, and stays within the free area.
        const QPoint tengah = geometry().center();
        setFixedSize(ukuran);
        QRect letak(QPoint(), ukuran);
        letak.moveCenter(tengah);
        letak.moveLeft(std::max(bebas.left(), std::min(letak.left(), bebas.right() + 1 - letak.width())));
        letak.moveTop(std::max(bebas.top(), std::min(letak.top(), bebas.bottom() + 1 - letak.height())));
        move(pos() + letak.topLeft() - geometry().topLeft());
        // Its contents take their places before it is drawn.
        if (layout())
            layout()->activate();
    }

    // Puts the text into a scroll area in the text's own place of the box's layout; false
    // where the box is not laid out as Qt lays it out.
    bool gulirkan()
    {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        const int i = grid && label_ ? grid->indexOf(label_) : -1;
        if (i < 0)
            return false;
        int baris = 0, kolom = 0, tinggi = 0, lebar = 0;
        grid->getItemPosition(i, &baris, &kolom, &tinggi, &lebar);
        const Qt::Alignment rata = grid->itemAt(i)->alignment();
        grid->removeWidget(label_);
        gulir_ = new QScrollArea(this);
        gulir_->setObjectName(QStringLiteral("kliniva_gulirpesan"));
        gulir_->setFrameShape(QFrame::NoFrame);
        gulir_->setFocusPolicy(Qt::NoFocus);
        gulir_->setWidgetResizable(true);
        label_->setWordWrap(true);
        gulir_->setWidget(label_);
        grid->addWidget(gulir_, baris, kolom, tinggi, lebar, rata);
        // Shown now, not at the next turn of the event loop, so that it is laid out before
        // the box is drawn.
        gulir_->show();
        return true;
    }

    QLabel* label_ = nullptr;
    QScrollArea* gulir_ = nullptr;
    QSize ukuranGulir_;
};

class RealMessageBoxes final : public MessageBoxes {
public:
    void show(const QString& text, int style, const QString& title, Answered answered) override
    {
        const int icon = style & 0x70;
        const int buttons = style & 0x0F;
        auto* box = new KotakPesan;
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowTitle(judulJendela(title));
        box->setText(text);
        box->setTextFormat(Qt::PlainText);
        switch (icon) {
        case 16: box->setIcon(QMessageBox::Critical); break;
        case 32: box->setIcon(QMessageBox::Question); break;
        case 48: box->setIcon(QMessageBox::Warning); break;
        case 64: box->setIcon(QMessageBox::Information); break;
        default: box->setIcon(QMessageBox::NoIcon); break;
        }
        // The button set by the low bits, the default button by bits 8 and 9.
        struct Choice {
            const char* text;
            int answer;
            QMessageBox::ButtonRole role;
        };
        static const Choice ok{"OK", AnswerOk, QMessageBox::AcceptRole};
        static const Choice cancel{"Cancel", AnswerCancel, QMessageBox::RejectRole};
        static const Choice abort{"&Abort", 3, QMessageBox::RejectRole};
        static const Choice retry{"&Retry", 4, QMessageBox::AcceptRole};
        static const Choice ignore{"&Ignore", 5, QMessageBox::AcceptRole};
        static const Choice yes{"&Yes", AnswerYes, QMessageBox::YesRole};
        static const Choice no{"&No", AnswerNo, QMessageBox::NoRole};
        std::vector<Choice> choices;
        switch (buttons) {
        case 1: choices = {ok, cancel}; break;
        case 2: choices = {abort, retry, ignore}; break;
        case 3: choices = {yes, no, cancel}; break;
        case 4: choices = {yes, no}; break;
        case 5: choices = {retry, cancel}; break;
        default: choices = {ok}; break;
        }
        auto answers = std::make_shared<std::vector<std::pair<QAbstractButton*, int>>>();
        for (const Choice& c : choices)
            answers->push_back({box->addButton(QString::fromLatin1(c.text), c.role), c.answer});
        const int defaultIndex = std::min<int>((style >> 8) & 0x3, int(choices.size()) - 1);
        box->setDefaultButton(qobject_cast<QPushButton*>((*answers)[size_t(defaultIndex)].first));
        // Esc answers Cancel or No where the box has one, otherwise its only button.
        QAbstractButton* escape = answers->back().first;
        for (const auto& [b, a] : *answers)
            if (a == AnswerCancel || (a == AnswerNo && buttons == 4))
                escape = b;
        box->setEscapeButton(escape);
        handBackOnClose(box);
        QObject::connect(box, &QMessageBox::finished, box, [box, answers, answered](int) {
            if (!answered)
                return;
            int answer = answers->back().second;
            for (const auto& [b, a] : *answers)
                if (box->clickedButton() == b)
                    answer = a;
            const Answering during(box);
            answered(answer);
        });
        showOver(box, ownersNow(), windowsNow());
    }
};

// Without the patterns Qt shows a description with its runs of blanks made one; the
// window's own wording goes back in, blanks included. The dialog picks a filter by its
// place in the list, not by the text shown.
void keepDescriptions(QFileDialog* dlg, const QString& filter)
{
    auto* types = dlg->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    if (!types)
        return;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size() && i / 2 < types->count(); i += 2)
        types->setItemText(i / 2, parts.at(i));
}

class RealFileDialogs final : public FileDialogs {
public:
    void open(const OpenRequest& request, Chosen chosen) override
    {
        auto* dlg = new QFileDialog(nullptr, request.title, request.folder, toQtFilter(request.filter));
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        dlg->setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dlg->setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        if (!request.fileName.isEmpty())
            dlg->selectFile(request.fileName);
        dlg->setOption(QFileDialog::ReadOnly, false);
        // The filter list shows each description as the window words it; the patterns go to
        // Qt behind it only to choose the files, so a description that names its pattern
        // already does not show it twice.
        dlg->setOption(QFileDialog::HideNameFilterDetails, true);
        keepDescriptions(dlg, request.filter);
        // The answer goes out once the dialog has closed, so what follows it (a message, a
        // copy) happens over the window the dialog served.
        const QString previous = request.fileName;
        auto selected = std::make_shared<std::optional<QString>>();
        handBackOnClose(dlg);
        QObject::connect(dlg, &QFileDialog::fileSelected, dlg,
                         [selected](const QString& f) { *selected = QDir::toNativeSeparators(f); });
        QObject::connect(dlg, &QDialog::finished, dlg, [dlg, chosen, selected, previous](int) {
            if (!chosen)
                return;
            const Answering during(dlg);
            if (*selected)
                chosen(**selected, true);
            else
                chosen(previous, false);
        });
        showOver(dlg, ownersNow(), windowsNow());
    }
};

// Counts the operator's actions: a key or mouse button pressed in a window of the program
// begins the next one. Nothing else does: a window activated, a focus moved or a timer's
// turn belongs to the action that brought it about.
class ActionCounter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (o->isWidgetType())
                beginAction();
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

void pasangDesktop()
{
    static RealMessageBoxes messages;
    static RealFileDialogs files;
    static QtPrinter printer;
    setDesktopDialogs(&messages, &files);
    setDesktopPrinter(&printer);
    static QPointer<ActionCounter> actions;
    if (!actions && QCoreApplication::instance()) {
        actions = new ActionCounter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(actions);
    }
    pasangTekanan();
}

} // namespace kliniva::platform
