#include "controls/nilaitampil.h"

#include "controls/bataskarakter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace kliniva::controls {

QVariant nilaiIsian(const QWidget* isian)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(isian))
        return e->text();
    if (const auto* p = qobject_cast<const QPlainTextEdit*>(isian))
        return p->toPlainText();
    if (const auto* c = qobject_cast<const QComboBox*>(isian))
        return c->currentText();
    if (const auto* d = qobject_cast<const QDateTimeEdit*>(isian))
        return d->dateTime();
    if (const auto* k = qobject_cast<const QCheckBox*>(isian))
        return int(k->checkState());
    return {};
}

void NilaiTampil::catatSemua(const QWidget* form)
{
    awal_.clear();
    if (!form)
        return;
    QList<const QWidget*> semua{form};
    for (const QWidget* w : form->findChildren<QWidget*>())
        semua << w;
    for (const QWidget* w : semua)
        if (const QVariant v = nilaiIsian(w); v.isValid())
            awal_.insert(w, v);
}

bool NilaiTampil::berubah(const QWidget* isian) const
{
    const auto it = awal_.constFind(isian);
    return it == awal_.constEnd() || *it != nilaiIsian(isian);
}

void NilaiTampil::tampilkanTersimpan(QLineEdit* isian, const QString& diambil, const QString& tersimpan)
{
    const bool diketik = isian->text() != diambil;
    if (!diketik && isian->text() != tersimpan && !tampilkanUtuh(isian, tersimpan)) {
        // A text no line holds cannot be shown: the field keeps what it showed, which is
        // then no change of the operator's, and the next save leaves the column as stored.
        awal_.insert(isian, nilaiIsian(isian));
        return;
    }
    awal_.insert(isian, QVariant(tersimpan));
}

namespace {

// Readies `baris` for a stored text: false when it cannot hold it whole (longer than the most
// units a line takes, its own maxLength, 32,767 units, which cuts a text silently); else its
// limit in characters lets the text stand whole.
bool muatkan(QLineEdit* baris, const QString& teks)
{
    if (teks.size() > baris->maxLength())
        return false;
    terimaUtuh(baris, teks);
    return true;
}

} // namespace

bool tampilkanUtuh(QLineEdit* isian, const QString& teks)
{
    if (!muatkan(isian, teks))
        return false;
    isian->setText(teks);
    return true;
}

bool tampilkanUtuh(QComboBox* pilihan, const QString& teks)
{
    if (pilihan->lineEdit() && !muatkan(pilihan->lineEdit(), teks))
        return false;
    pilihan->setEditText(teks);
    return true;
}

} // namespace kliniva::controls
