#include "desktop/tekanan.h"

#include "platform/services.h"

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <map>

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
// drop-down, or a part of one (its line, its page).
bool ambilKetikan(const QWidget* w)
{
    for (; w; w = w->parentWidget()) {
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
        if (!terakhir_)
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
            return lepasDibuang(o, e);
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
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
        if (kontrol && ditahan(kontrol)) {
            // The key itself comes after its offer to the shortcuts, and goes then.
            if (jenis == QEvent::ShortcutOverride)
                return false;
            dibuang_ = w;
            kunciDibuang_ = jenis == QEvent::KeyPress ? static_cast<QKeyEvent*>(e)->key() : 0;
            return true;
        }
        terakhir_ = kontrol;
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

    bool ditahan(const QWidget* kontrol) const
    {
        for (const auto& [nomor, w] : ditahan_) {
            if (w == kontrol)
                return true;
        }
        return false;
    }

    // Drops the release of a press dropped.
    bool lepasDibuang(QObject* o, QEvent* e)
    {
        if (!dibuang_ || o != dibuang_)
            return false;
        const bool kunci = e->type() == QEvent::KeyRelease;
        if (kunci != (kunciDibuang_ != 0))
            return false;
        if (kunci && static_cast<QKeyEvent*>(e)->key() != kunciDibuang_)
            return false;
        if (kunci && static_cast<QKeyEvent*>(e)->isAutoRepeat())
            return true;
        dibuang_ = nullptr;
        return true;
    }

    // The press of the current action (or of the action whose box is being answered).
    QPointer<QWidget> terakhir_;
    // The presses held, by the number their hold gave.
    std::map<quint64, QPointer<QWidget>> ditahan_;
    quint64 nomor_ = 0;
    // The key event last seen at its first control (the same event goes on to the parents).
    const QEvent* dilihat_ = nullptr;
    QEvent::Type jenisDilihat_ = QEvent::None;
    // The mouse button pressed last and its first control (its copies go on to the parents).
    QEvent::Type jenisMouse_ = QEvent::None;
    quint64 waktuMouse_ = 0;
    QPointF posisiMouse_;
    QPointer<QWidget> mouseDi_;
    // The control whose press was dropped, and its key (0: a mouse button): its release goes too.
    QPointer<QWidget> dibuang_;
    int kunciDibuang_ = 0;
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
