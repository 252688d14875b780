#include "controls/aturanpapanketik.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>

namespace kliniva::controls {

namespace {

constexpr Qt::KeyboardModifiers kPengubah =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// The properties behind the rules for lists, boxes of several lines and editable drop-downs;
// set when a control is first shown and again whenever it takes the focus, so that a control
// changed after its showing (a drop-down made editable) follows them too.
void aturKontrol(QObject* o)
{
    if (auto* daftar = qobject_cast<QAbstractItemView*>(o)) {
        if (daftar->tabKeyNavigation())
            daftar->setTabKeyNavigation(false);
    } else if (auto* teks = qobject_cast<QPlainTextEdit*>(o)) {
        teks->setTabChangesFocus(true);
    } else if (auto* teksKaya = qobject_cast<QTextEdit*>(o)) {
        teksKaya->setTabChangesFocus(true);
    } else if (auto* pilihan = qobject_cast<QComboBox*>(o)) {
        // Without a completer the box neither completes what is typed nor, when the editing
        // ends, looks the text up among its entries without regard to letter case.
        if (pilihan->isEditable() && pilihan->completer())
            pilihan->setCompleter(nullptr);
    }
}

// Tab, Shift+Tab, Left and Right in a date box. Returns true when the key is spent here.
bool kunciTanggal(QDateTimeEdit* kotak, const QKeyEvent* k)
{
    const Qt::KeyboardModifiers mods = k->modifiers() & kPengubah;
    const int jumlah = kotak->sectionCount();
    if (jumlah <= 0)
        return false;
    // As the widgets themselves take Tab: without Ctrl and Alt; Shift+Tab comes as Backtab.
    const bool bebas = !(mods & (Qt::ControlModifier | Qt::AltModifier));
    const bool tabMundur =
        bebas && (k->key() == Qt::Key_Backtab || (k->key() == Qt::Key_Tab && (mods & Qt::ShiftModifier)));
    const bool tab = bebas && k->key() == Qt::Key_Tab && !(mods & Qt::ShiftModifier);
    if (tab || tabMundur) {
        // From its last part (first part backwards) the box's own Tab goes on to the next
        // (previous) control instead of to another part.
        kotak->setCurrentSectionIndex(tab ? jumlah - 1 : 0);
        return false;
    }
    if ((k->key() == Qt::Key_Left || k->key() == Qt::Key_Right) && mods == Qt::NoModifier) {
        const int i = kotak->currentSectionIndex() + (k->key() == Qt::Key_Right ? 1 : -1);
        if (i >= 0 && i < jumlah)
            kotak->setSelectedSection(kotak->sectionAt(i));
        else
            kotak->setSelectedSection(kotak->currentSection());
        return true;
    }
    return false;
}

// A list that takes the focus shows its current row selected, so that Enter acts on, and the
// first Down goes on from, a row the operator saw: when nothing is selected, the current row is
// (the first row, when there is none yet).
void tampakkanBarisKini(QAbstractItemView* daftar)
{
    QItemSelectionModel* pilihan = daftar->selectionModel();
    QAbstractItemModel* model = daftar->model();
    if (!pilihan || !model || pilihan->hasSelection() || daftar->selectionMode() == QAbstractItemView::NoSelection)
        return;
    QModelIndex kini = daftar->currentIndex();
    if (!kini.isValid()) {
        const QModelIndex akar = daftar->rootIndex();
        for (int kolom = 0; kolom < model->columnCount(akar) && !kini.isValid(); ++kolom) {
            if (auto* tabel = qobject_cast<QTableView*>(daftar); tabel && tabel->isColumnHidden(kolom))
                continue;
            kini = model->index(0, kolom, akar);
        }
        if (!kini.isValid())
            return;
        pilihan->setCurrentIndex(kini, QItemSelectionModel::NoUpdate);
    }
    QItemSelectionModel::SelectionFlags cara = QItemSelectionModel::ClearAndSelect;
    if (daftar->selectionBehavior() == QAbstractItemView::SelectRows)
        cara |= QItemSelectionModel::Rows;
    else if (daftar->selectionBehavior() == QAbstractItemView::SelectColumns)
        cara |= QItemSelectionModel::Columns;
    pilihan->select(kini, cara);
}

// A list of a drop-down's or another popup's: it keeps the selection its owner gives it.
bool daftarPopup(const QAbstractItemView* daftar)
{
    return daftar->window()->windowType() == Qt::Popup;
}

// Keeps a list that has the focus while it is empty to the rule: when its first rows come (a
// search whose first matches come with a later part of the fill), the first is shown
// selected. One for each list, watching the list's model of the moment.
class PenjagaBaris final : public QObject {
public:
    static void pasang(QAbstractItemView* daftar)
    {
        PenjagaBaris* penjaga = nullptr;
        for (QObject* anak : daftar->children())
            if ((penjaga = dynamic_cast<PenjagaBaris*>(anak)))
                break;
        if (!penjaga)
            penjaga = new PenjagaBaris(daftar);
        penjaga->awasi(daftar->model());
    }

private:
    explicit PenjagaBaris(QAbstractItemView* daftar)
        : QObject(daftar)
        , daftar_(daftar)
    {
    }

    void awasi(QAbstractItemModel* model)
    {
        if (model == model_)
            return;
        disconnect(sambungan_);
        model_ = model;
        if (model)
            sambungan_ = connect(model, &QAbstractItemModel::rowsInserted, this,
                                 [this](const QModelIndex& induk, int pertama, int terakhir) {
                                     if (!induk.isValid() && pertama == 0 && daftar_->model() == model_
                                         && model_->rowCount() == terakhir + 1 && daftar_->hasFocus())
                                         tampakkanBarisKini(daftar_);
                                 });
    }

    QAbstractItemView* daftar_;
    QPointer<QAbstractItemModel> model_;
    QMetaObject::Connection sambungan_;
};

// The date box whose typing line `o` is.
QDateTimeEdit* kotakTanggalDari(QObject* o)
{
    auto* baris = qobject_cast<QLineEdit*>(o);
    return baris ? qobject_cast<QDateTimeEdit*>(baris->parentWidget()) : nullptr;
}

// An Alt+letter (Shift may be added; not with Ctrl, which makes AltGr on some keyboards).
bool altHuruf(const QKeyEvent* k)
{
    const Qt::KeyboardModifiers mods = k->modifiers() & kPengubah;
    return (mods & Qt::AltModifier) && !(mods & (Qt::ControlModifier | Qt::MetaModifier)) && k->key() >= Qt::Key_A
           && k->key() <= Qt::Key_Z;
}

class AturanPapanKetik final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The event that this filter is handing on itself, to act after the control had it.
        if (e == diantar_)
            return false;
        switch (e->type()) {
        case QEvent::Polish:
            aturKontrol(o);
            return false;
        case QEvent::FocusIn: {
            aturKontrol(o);
            auto* kotak = qobject_cast<QDateTimeEdit*>(o);
            if (kotak && static_cast<QFocusEvent*>(e)->reason() == Qt::BacktabFocusReason) {
                // Entered backwards: the box takes the focus as if entered forwards, on its
                // first part.
                QFocusEvent maju(QEvent::FocusIn, Qt::TabFocusReason);
                QCoreApplication::sendEvent(kotak, &maju);
                return true;
            }
            auto* daftar = qobject_cast<QAbstractItemView*>(o);
            const Qt::FocusReason alasan = static_cast<QFocusEvent*>(e)->reason();
            // A window that opens, or comes back, on its list shows the list as it left it.
            if (!daftar || qobject_cast<QHeaderView*>(daftar) || daftarPopup(daftar)
                || alasan == Qt::ActiveWindowFocusReason)
                return false;
            // Whatever else brought it (Tab, a search, a window's key, a click), a list shows
            // its current row selected.
            PenjagaBaris::pasang(daftar);
            const QPointer<QAbstractItemView> hidup(daftar);
            if (alasan == Qt::MouseFocusReason) {
                // The press that brought the focus selects the row under it after this: the
                // rule is kept once it has, for a press beside the rows.
                QTimer::singleShot(0, daftar, [hidup] {
                    if (hidup && hidup->hasFocus())
                        tampakkanBarisKini(hidup);
                });
                return false;
            }
            // After the list took the focus (and chose its current row).
            antarkan(o, e);
            if (hidup)
                tampakkanBarisKini(daftar);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            // A click into a date box's line places the cursor in a part: the part is then
            // chosen whole, so that digits typed replace it as after Tab. A stretch chosen by
            // dragging or a double click stays as it is.
            QDateTimeEdit* kotak = kotakTanggalDari(o);
            if (!kotak || static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton)
                return false;
            const QPointer<QLineEdit> baris(static_cast<QLineEdit*>(o));
            antarkan(o, e);
            if (baris && kotak->hasFocus() && !baris->hasSelectedText())
                kotak->setSelectedSection(kotak->currentSection());
            return true;
        }
        case QEvent::KeyPress: {
            // A key reaches the desktop window first and then the focused control: only the
            // control's turn counts, after the windows' own keys had theirs.
            if (!o->isWidgetType())
                return false;
            auto* k = static_cast<QKeyEvent*>(e);
            // Shortcuts were offered the key before it came here, and so were the windows'
            // own keys: nobody took it.
            if (altHuruf(k))
                return true;
            if (auto* kotak = qobject_cast<QDateTimeEdit*>(o))
                return kunciTanggal(kotak, k);
            return false;
        }
        default:
            return false;
        }
    }

private:
    // Hands `e` to `o` at once (through the other filters to the control itself), so that this
    // filter can act on what the control made of it; the caller then spends the event.
    void antarkan(QObject* o, QEvent* e)
    {
        QEvent* sebelumnya = diantar_;
        diantar_ = e;
        QCoreApplication::sendEvent(o, e);
        diantar_ = sebelumnya;
    }

    QEvent* diantar_ = nullptr;
};

QPointer<AturanPapanKetik> aturan;

} // namespace

void pasangAturanPapanKetik()
{
    if (aturan || !qApp)
        return;
    aturan = new AturanPapanKetik(qApp);
    qApp->installEventFilter(aturan);
}

} // namespace kliniva::controls
