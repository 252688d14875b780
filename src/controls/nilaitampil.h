#pragma once
// What the fields of a form showed of a stored row, so that its save writes only what the
// operator changed: a column whose field still shows what the form put into it keeps its
// stored value exactly, also where the field could not show that value as stored (a text
// longer than the field, a date or an amount in another form, no value at all).

#include <QHash>
#include <QString>
#include <QVariant>

class QComboBox;
class QLineEdit;
class QWidget;

namespace kliniva::controls {

// What a field shows now: the text of a line, of a box of several lines or of a drop-down's
// line, the date of a date box, the state of a tick box; nothing for a widget that is no field.
QVariant nilaiIsian(const QWidget* isian);

class NilaiTampil {
public:
    // Notes what every field of `form` shows now (the fields inside it at any depth, hidden
    // ones too), once the form has put the stored row into them; what was noted before is
    // forgotten. A form never lists its fields: one it gains is noted with the others.
    void catatSemua(const QWidget* form);
    // Forgets every field: the form shows no stored row (a new one, or a row that is missing
    // and that its save makes), so every field counts as changed and is written as shown.
    void lupakan() { awal_.clear(); }
    // True when `isian` shows something else than when it was noted; a field never noted
    // counts as changed.
    bool berubah(const QWidget* isian) const;
    // `nilai` when the operator changed `isian`, else QVariant(): nothing to write.
    QVariant bilaBerubah(const QWidget* isian, const QVariant& nilai) const
    {
        return berubah(isian) ? nilai : QVariant();
    }
    // After a save that went through, for a form that stays open: `isian` shows `tersimpan`,
    // what its column holds now (the save's text, or another desk's saved meanwhile into a
    // column the save left alone), and is noted as showing the stored row. A field the
    // operator changed since the save took `diambil` from it keeps what he typed, which
    // counts as changed against the stored text and is written by the next save.
    void tampilkanTersimpan(QLineEdit* isian, const QString& diambil, const QString& tersimpan);

private:
    QHash<const QWidget*, QVariant> awal_;
};

// Puts a stored text into a one-line field (or a drop-down's line) whole, past the field's
// limit too (terimaUtuh, controls/bataskarakter.h): the limit stays the column's, so the text
// saves whole while the operator only shortens it, and nothing new comes in past the limit. A
// text longer than a line holds at all (32,767 UTF-16 units) is not put, and the field keeps
// what it showed: false.
bool tampilkanUtuh(QLineEdit* isian, const QString& teks);
bool tampilkanUtuh(QComboBox* pilihan, const QString& teks);

} // namespace kliniva::controls
