#include "controls/penata.h"

#include "controls/tata.h"
#include "controls/tombolkilau.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>

#include <memory>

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

// A text the program puts into a one-line field (a stored name, a number it drew) shows from
// its start, whatever the field's width, as on a printout of the window: the cursor goes to
// the start. What the operator types, and what the program writes into the field that has the
// focus of its shown window (a pick from a list into the box the operator is in), leave the
// cursor where it is, at the end of the text.
void tampakkanAwal(QLineEdit* e)
{
    // The text as the operator's editing left it (QLineEdit tells an edit before the change).
    auto diketik = std::make_shared<QString>();
    QObject::connect(e, &QLineEdit::textEdited, e, [diketik](const QString& t) { *diketik = t; });
    const auto keAwal = [e, diketik] {
        if (e->cursorPosition() == 0 || e->hasSelectedText() || e->hasFocus())
            return;
        if (!diketik->isNull() && e->text() == *diketik)
            return;
        const QWidget* jendela = e->window();
        if (jendela->isVisible() && jendela->focusWidget() == e)
            return;
        e->setCursorPosition(0);
    };
    // Setting the text it has already moves the cursor without changing the text.
    QObject::connect(e, &QLineEdit::textChanged, e, keAwal);
    QObject::connect(e, &QLineEdit::cursorPositionChanged, e, keAwal);
}

} // namespace

QLabel* Penata::labelBaru(const QString& teks, const QColor& warna) const
{
    auto* l = new QLabel(induk_);
    l->setTextFormat(Qt::PlainText);
    l->setText(teks);
    aturHuruf(l, hurufLabel);
    l->setStyleSheet(gayaLabel(warna));
    if (labelMenahanMouse)
        l->setAttribute(Qt::WA_NoMousePropagation);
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
    auto* e = new QLineEdit(induk_);
    e->setObjectName(nama);
    aturHuruf(e, hurufIsian);
    if (batasTeks)
        e->setMaxLength(*batasTeks);
    tampakkanAwal(e);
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
    tampakkanAwal(c->lineEdit()); // before the first entry becomes its text
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(isi);
    if (batasTeks)
        c->lineEdit()->setMaxLength(*batasTeks);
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
