#include "desktop/tekanan.h"

#include "platform/pressitems.h"
#include "platform/services.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTabBar>
#include <QVariant>
#include <QWidget>

#include <map>
#include <set>

namespace kliniva::platform {

int hurufKunci(const QKeyEvent* e)
{
    const Qt::KeyboardModifiers mods =
        e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (mods != Qt::ControlModifier && mods != Qt::AltModifier)
        return 0;
    const int k = e->key();
    if (k < Qt::Key_A || k > Qt::Key_Z)
        return 0;
    return k;
}

namespace {

// Whether `w` takes typing: a field, a box of several lines, a date box, an editable
// drop-down, or a part of one (its line, its page). A list (or its header) is pressed, though
// Qt lets it take typing to find a row by its first letters; a field that edits a cell in it
// takes typing.
bool ambilKetikan(const QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(w))
            return false;
        if (w->testAttribute(Qt::WA_InputMethodEnabled))
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}

// The letter that `caption` underlines (the first "&" before a letter; "&&" shows an "&"),
// in upper case; 0 for none.
int hurufTanda(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption.at(i + 1).toUpper().unicode();
    }
    return 0;
}

// The push button on screen in `jendela` whose caption underlines `huruf`; nullptr when none
// does. The program's push buttons (controls::TombolKilau) give their caption as the
// property "Caption".
QWidget* tombolHuruf(QWidget* jendela, int huruf)
{
    for (QWidget* w : jendela->findChildren<QWidget*>()) {
        const QVariant caption = w->property("Caption");
        if (caption.isValid() && w->isVisible() && hurufTanda(caption.toString()) == huruf)
            return w;
    }
    return nullptr;
}

// The control that `e` presses, `w` being its first receiver; nullptr when it presses none.
QWidget* kontrolDitekan(QWidget* w, const QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return ambilKetikan(w) ? nullptr : w;
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        const auto* k = static_cast<const QKeyEvent*>(e);
        if (const int huruf = hurufKunci(k))
            return tombolHuruf(w->window(), huruf);
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return nullptr;
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Delete:
            return ambilKetikan(w) ? nullptr : w;
        default:
            return nullptr;
        }
    }
    default:
        return nullptr;
    }
}

// What a press presses: a control, and where the control holds several items each pressed on
// its own, the item (a list's row, a header's section, a tab bar's tab, an item of a control
// that draws its own, platform::PressItems). A press of the same control and item is a
// repeat; a control of one item has none (an empty item).
struct Ditekan {
    QPointer<QWidget> kontrol;
    QVariant item;
};

bool sama(const Ditekan& a, const Ditekan& b)
{
    return a.kontrol && a.kontrol == b.kontrol && a.item == b.item;
}

// What `e` presses on `kontrol` (kontrolDitekan): the item under the mouse, or for a key the
// item that has the keyboard's focus. A list's rows are the list's, whose page (its viewport)
// takes the mouse and the list itself the keys: a click on a row and Enter or Delete on it
// press the same row, whatever column.
Ditekan itemDitekan(QWidget* kontrol, const QEvent* e)
{
    const bool mouse = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick;
    const QPointF pos = mouse ? static_cast<const QMouseEvent*>(e)->position() : QPointF();
    if (auto* daftar = qobject_cast<QAbstractItemView*>(kontrol->parentWidget()); daftar && daftar->viewport() == kontrol)
        kontrol = daftar; // the position is the page's, as the list's own look-ups take it
    if (auto* kepala = qobject_cast<QHeaderView*>(kontrol))
        return {kepala, mouse ? QVariant(kepala->logicalIndexAt(pos.toPoint())) : QVariant()};
    if (auto* daftar = qobject_cast<QAbstractItemView*>(kontrol)) {
        const QModelIndex baris = mouse ? daftar->indexAt(pos.toPoint()) : daftar->currentIndex();
        return {daftar, QVariant::fromValue(QPersistentModelIndex(baris.siblingAtColumn(0)))};
    }
    if (auto* tab = qobject_cast<QTabBar*>(kontrol))
        return {tab, mouse ? tab->tabAt(pos.toPoint()) : tab->currentIndex()};
    if (const auto* items = dynamic_cast<const PressItems*>(kontrol))
        return {kontrol, mouse ? items->pressItemAt(pos) : QString()};
    return {kontrol, {}};
}

// Whether `w` is in a message box or a file dialog, or in a popup over one (the file name's
// list of completions, which has no parent), while that one is open.
bool dalamKotak(const QWidget* w)
{
    const QWidget* jendela = w->window();
    if (jendela->windowType() == Qt::Popup && QApplication::activeModalWidget())
        jendela = QApplication::activeModalWidget();
    return qobject_cast<const QMessageBox*>(jendela) || qobject_cast<const QFileDialog*>(jendela);
}

class Tekanan final : public QObject, public HeldPress::Holder {
public:
    explicit Tekanan(QObject* parent)
        : QObject(parent)
    {
        HeldPress::setHolder(this);
    }
    ~Tekanan() override { HeldPress::setHolder(nullptr); }

    quint64 hold() override
    {
        const quint64 nomor = ++nomor_;
        if (!terakhir_.kontrol)
            return nomor;
        ditahan_.emplace(nomor, terakhir_);
        // Ahead of every other filter of the application, the windows' own keys included
        // (the filter installed last sees an event first).
        qApp->removeEventFilter(this);
        qApp->installEventFilter(this);
        return nomor;
    }

    void release(quint64 nomor) override { ditahan_.erase(nomor); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const QEvent::Type jenis = e->type();
        switch (jenis) {
        case QEvent::KeyRelease:
        case QEvent::MouseButtonRelease:
            dilihat_ = nullptr;
            return o->isWidgetType() && lepasDibuang(e);
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (o->isWidgetType() && ulanganDibuang(e))
                return true;
            break;
        case QEvent::ShortcutOverride:
            break;
        default:
            return false;
        }
        // A key goes to the desktop window first, then to the focused control and up to its
        // parents; a mouse button to the control under it and up, each parent given a copy:
        // only the first control that has it counts.
        if (!o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        if (!pertama(w, e))
            return false;
        if (dalamKotak(w))
            return false;
        QWidget* kontrol = kontrolDitekan(w, e);
        const Ditekan tekanan = kontrol ? itemDitekan(kontrol, e) : Ditekan{};
        if (ditahan(tekanan)) {
            // The key itself comes after its offer to the shortcuts, and goes then.
            if (jenis == QEvent::ShortcutOverride)
                return false;
            catatDibuang(e);
            return true;
        }
        terakhir_ = tekanan;
        return false;
    }

private:
    // Whether `w` is the first control that has `e`, and notes it.
    bool pertama(QWidget* w, const QEvent* e)
    {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
            const auto* m = static_cast<const QMouseEvent*>(e);
            if (m->type() == jenisMouse_ && m->timestamp() == waktuMouse_ && m->globalPosition() == posisiMouse_
                && w->isAncestorOf(mouseDi_))
                return false;
            jenisMouse_ = m->type();
            waktuMouse_ = m->timestamp();
            posisiMouse_ = m->globalPosition();
            mouseDi_ = w;
            return true;
        }
        if (e == dilihat_ && e->type() == jenisDilihat_)
            return false;
        dilihat_ = e;
        jenisDilihat_ = e->type();
        return true;
    }

    bool ditahan(const Ditekan& tekanan) const
    {
        for (const auto& [nomor, t] : ditahan_) {
            if (sama(t, tekanan))
                return true;
        }
        return false;
    }

    // A press dropped is dropped whole: the key's repeats while it is held down and the
    // release of the key or mouse button, wherever they go (the focus may be in the box of
    // the press's action by then, the hold over), go too. A repeat of a press that went
    // through is that press's, and so is its release.
    void catatDibuang(const QEvent* e)
    {
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<const QKeyEvent*>(e);
            if (!k->isAutoRepeat())
                kunciDibuang_.insert(k->key());
        } else {
            tombolDibuang_ |= static_cast<const QMouseEvent*>(e)->button();
        }
    }

    // Whether `e`, a key pressed or a mouse button, repeats a key whose press was dropped
    // while it is held down. Any other press of that key or mouse button is a new one: the
    // release of the one dropped, where it has not come (it went to a window that a box
    // blocks, or out of the program), is no longer awaited, and that of the new one goes on.
    bool ulanganDibuang(const QEvent* e)
    {
        if (e->type() != QEvent::KeyPress) {
            tombolDibuang_ &= ~static_cast<const QMouseEvent*>(e)->button();
            return false;
        }
        const auto* k = static_cast<const QKeyEvent*>(e);
        const auto dibuang = kunciDibuang_.find(k->key());
        if (dibuang == kunciDibuang_.end())
            return false;
        if (k->isAutoRepeat())
            return true;
        kunciDibuang_.erase(dibuang);
        return false;
    }

    // Drops the release of a press dropped.
    bool lepasDibuang(const QEvent* e)
    {
        if (e->type() == QEvent::KeyRelease) {
            const auto* k = static_cast<const QKeyEvent*>(e);
            const auto dibuang = kunciDibuang_.find(k->key());
            if (dibuang == kunciDibuang_.end())
                return false;
            if (!k->isAutoRepeat())
                kunciDibuang_.erase(dibuang);
            return true;
        }
        const Qt::MouseButton tombol = static_cast<const QMouseEvent*>(e)->button();
        if (!(tombolDibuang_ & tombol))
            return false;
        tombolDibuang_ &= ~tombol;
        return true;
    }

    // The press of the current action (or of the action whose box is being answered).
    Ditekan terakhir_;
    // The presses held, by the number their hold gave.
    std::map<quint64, Ditekan> ditahan_;
    quint64 nomor_ = 0;
    // The key event last seen at its first control (the same event goes on to the parents).
    const QEvent* dilihat_ = nullptr;
    QEvent::Type jenisDilihat_ = QEvent::None;
    // The mouse button pressed last and its first control (its copies go on to the parents).
    QEvent::Type jenisMouse_ = QEvent::None;
    quint64 waktuMouse_ = 0;
    QPointF posisiMouse_;
    QPointer<QWidget> mouseDi_;
    // The keys and mouse buttons whose press was dropped and is still down: their releases go too.
    std::set<int> kunciDibuang_;
    Qt::MouseButtons tombolDibuang_;
};

} // namespace

void pasangTekanan()
{
    static QPointer<Tekanan> tekanan;
    if (!tekanan && QCoreApplication::instance()) {
        tekanan = new Tekanan(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(tekanan);
    }
}

} // namespace kliniva::platform
