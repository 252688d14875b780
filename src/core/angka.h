#pragma once
// The amount rules of the program: how a stored or typed amount text is read as a number,
// and how a number is written back as amount text.

#include <QString>
#include <QVariant>

namespace kliniva::core {

// The number a text begins with (0 when it begins with none).
double angkaAwal(const QString& teks);
// A number as plain text with a point as decimal separator.
QString teksAngka(double angka);

// The amount rules for fees: blanks, tabs and line feeds anywhere in the text are passed
// over, then the number the text begins with is taken (0 when it begins with none).
double angkaBiaya(const QString& teks);
// The amounts of the cash book follow the fee rule.
inline double angkaKas(const QString& teks)
{
    return angkaBiaya(teks);
}
// The fee rule's number written as number text, the way `Biaya` stores it.
QString teksBiaya(const QString& teks);
// The "BIAYA" cell and the fee box of a stored fee: empty for no value, else teksBiaya.
QString selBiaya(const QVariant& nilai);

} // namespace kliniva::core
