#include "controls/penata.h"

#include "controls/bataskarakter.h"
#include "controls/labelnilai.h"
#include "controls/tata.h"
#include "controls/tombolkilau.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>

namespace kliniva::controls {

namespace {

void letakkan(QWidget* w, double kiri, double atas, double lebar, double tinggi)
{
    w->setGeometry(px(kiri), px(atas), px(lebar), px(tinggi));
}

QString gayaLabel(const QColor& warna)
{
    const QString latar = QStringLiteral("background: transparent;");
    if (!warna.isValid())
        return latar;
    return QStringLiteral("color: rgb(%1, %2, %3); ").arg(warna.red()).arg(warna.green()).arg(warna.blue()) + latar;
}

void aturHuruf(QWidget* w, const std::optional<QFont>& huruf)
{
    if (huruf)
        w->setFont(*huruf);
}

// A one-line field of the window (also a drop-down's line). A text the program puts into it
// (a stored name, a number it drew) shows from its start, whatever the field's width, as on a
// printout of the window: the cursor goes to the start. What the operator types, and what the
// program writes into the field that has the focus of its shown window (a pick from a list
// into the box the operator is in), leave the cursor where it is, at the end of the text.
//
// A field the operator only passed through (the focus came and went, by Tab or otherwise,
// and the operator neither typed in it nor moved its cursor or selection) is left showing
// what it showed before: Tab's selection of the whole text had moved the view to its end, so
// the cursor goes back to where it was when the focus came for the operator's own typing, and
// to the start for any other text. Where the operator typed or moved the cursor, the field
// keeps what the operator left. The focus going to another window or a popup and coming back
// is no leaving.
class IsianBaris final : public QLineEdit {
public:
    explicit IsianBaris(QWidget* induk)
        : QLineEdit(induk)
    {
        connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
            diketik_ = t;
            disentuh_ = true;
        });
        const auto gerakOperator = [this] {
            if (masukan_ > 0)
                disentuh_ = true;
        };
        connect(this, &QLineEdit::cursorPositionChanged, this, gerakOperator);
        connect(this, &QLineEdit::selectionChanged, this, gerakOperator);
        // Setting the text it has already moves the cursor without changing the text.
        connect(this, &QLineEdit::textChanged, this, [this] { keAwal(); });
        connect(this, &QLineEdit::cursorPositionChanged, this, [this] { keAwal(); });
    }

protected:
    void focusInEvent(QFocusEvent* e) override
    {
        if (!sebentar(e) || !singgah_) {
            singgah_ = true;
            disentuh_ = false;
            kursorTiba_ = cursorPosition();
        }
        QLineEdit::focusInEvent(e);
    }

    void focusOutEvent(QFocusEvent* e) override
    {
        if (sebentar(e)) {
            QLineEdit::focusOutEvent(e);
            return;
        }
        const bool lewat = singgah_ && !disentuh_;
        singgah_ = false;
        QLineEdit::focusOutEvent(e);
        if (lewat)
            setCursorPosition(olehOperator() ? kursorTiba_ : 0);
    }

    // What the operator does in the field: a change of its cursor or selection while one of
    // these events is handled is the operator's.
    bool event(QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Drop: {
            Masukan m(masukan_);
            return QLineEdit::event(e);
        }
        default:
            return QLineEdit::event(e);
        }
    }

private:
    struct Masukan {
        explicit Masukan(int& n)
            : n_(n)
        {
            ++n_;
        }
        ~Masukan() { --n_; }
        Masukan(const Masukan&) = delete;
        Masukan& operator=(const Masukan&) = delete;
        int& n_;
    };

    // The focus went to another window or to a popup: the field is still its window's focus.
    static bool sebentar(const QFocusEvent* e)
    {
        return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
    }

    // The text is the operator's typing (QLineEdit tells an edit before the change).
    bool olehOperator() const { return !diketik_.isNull() && text() == diketik_; }

    // The control that takes the focus for the field: the drop-down for its line.
    const QWidget* pemegangFokus() const { return focusProxy() ? focusProxy() : this; }

    void keAwal()
    {
        if (cursorPosition() == 0 || hasSelectedText() || hasFocus() || olehOperator())
            return;
        const QWidget* jendela = window();
        if (jendela->isVisible() && jendela->focusWidget() == pemegangFokus())
            return;
        setCursorPosition(0);
    }

    QString diketik_;       // the text as the operator's editing left it
    bool singgah_ = false;  // the focus is here, or in another window or popup since it came
    bool disentuh_ = false; // the operator typed or moved the cursor since the focus came
    int kursorTiba_ = 0;    // the cursor when the focus came
    int masukan_ = 0;       // inside the handling of the operator's key, mouse or input
};

} // namespace

void Penata::gayakan(QLabel* l, const QString& teks, const QColor& warna) const
{
    l->setTextFormat(Qt::PlainText);
    l->setText(teks);
    aturHuruf(l, hurufLabel);
    l->setStyleSheet(gayaLabel(warna));
    if (labelMenahanMouse)
        l->setAttribute(Qt::WA_NoMousePropagation);
}

QLabel* Penata::labelBaru(const QString& teks, const QColor& warna) const
{
    auto* l = new QLabel(induk_);
    gayakan(l, teks, warna);
    return l;
}

LabelNilai* Penata::labelNilai(const QString& nama, double kiri, double atas, double lebar, double tinggi,
                               const QColor& warna) const
{
    auto* l = new LabelNilai(induk_);
    gayakan(l, QString(), warna);
    l->setObjectName(nama);
    letakkan(l, kiri, atas, lebar, tinggi);
    return l;
}

QLabel* Penata::label(const QString& teks, double kiri, double atas, const QColor& warna) const
{
    QLabel* l = labelBaru(teks, warna);
    l->move(px(kiri), px(atas));
    l->adjustSize();
    return l;
}

QLabel* Penata::label(const QString& nama, const QString& teks, double kiri, double atas, const QColor& warna) const
{
    QLabel* l = label(teks, kiri, atas, warna);
    l->setObjectName(nama);
    return l;
}

QLabel* Penata::label(const QString& teks, double kiri, double atas, double lebar, double tinggi, Qt::Alignment rata,
                      const QColor& warna) const
{
    QLabel* l = labelBaru(teks, warna);
    l->setAlignment(rata);
    letakkan(l, kiri, atas, lebar, tinggi);
    return l;
}

QLineEdit* Penata::isian(const QString& nama, double kiri, double atas, double lebar, double tinggi) const
{
    auto* e = new IsianBaris(induk_);
    e->setObjectName(nama);
    aturHuruf(e, hurufIsian);
    if (batasTeks)
        batasiKarakter(e, *batasTeks);
    letakkan(e, kiri, atas, lebar, tinggi);
    return e;
}

QPlainTextEdit* Penata::isianPanjang(const QString& nama, double kiri, double atas, double lebar, double tinggi,
                                     bool gulung) const
{
    auto* e = new QPlainTextEdit(induk_);
    e->setObjectName(nama);
    aturHuruf(e, hurufIsian);
    if (!gulung) {
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    letakkan(e, kiri, atas, lebar, tinggi);
    return e;
}

QDateEdit* Penata::tanggal(const QString& nama, double kiri, double atas, double lebar, double tinggi,
                           const QDate& awal) const
{
    auto* d = new QDateEdit(induk_);
    d->setObjectName(nama);
    aturHuruf(d, hurufIsian);
    d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    d->setDateRange(QDate(1601, 1, 1), QDate(9999, 12, 31));
    d->setCalendarPopup(true);
    d->setDate(awal);
    letakkan(d, kiri, atas, lebar, tinggi);
    return d;
}

QComboBox* Penata::pilihan(const QString& nama, double kiri, double atas, double lebar, double tinggi,
                           const QStringList& isi) const
{
    auto* c = new QComboBox(induk_);
    c->setObjectName(nama);
    aturHuruf(c, hurufIsian);
    c->setEditable(true);
    // Its line is the window's one-line field, before the first entry becomes its text.
    auto* baris = new IsianBaris(c);
    baris->setPalette(c->palette());
    c->setLineEdit(baris);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(isi);
    if (batasTeks)
        batasiKarakter(c->lineEdit(), *batasTeks);
    letakkan(c, kiri, atas, lebar, tinggi);
    return c;
}

TombolKilau* Penata::tombol(const QString& nama, const QString& teks, double kiri, double atas, double lebar,
                            double tinggi) const
{
    auto* b = new TombolKilau(teks, induk_);
    b->setObjectName(nama);
    aturHuruf(b, hurufTombol);
    letakkan(b, kiri, atas, lebar, tinggi);
    return b;
}

void keTengahLayar(QWidget* w)
{
    QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    QRect r = w->frameGeometry();
    r.moveCenter(s->availableGeometry().center());
    w->move(r.topLeft());
}

void urutanTab(std::initializer_list<QWidget*> urutan)
{
    QWidget* sebelum = nullptr;
    for (QWidget* w : urutan) {
        if (sebelum)
            QWidget::setTabOrder(sebelum, w);
        sebelum = w;
    }
}

} // namespace kliniva::controls
