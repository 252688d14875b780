#pragma once
// The amount rules of the program: how a stored or typed amount text is read as a number,
// and how a number is written back as amount text.

#include <QString>
#include <QVariant>

namespace kliniva::core {

// The number a text begins with: 0 when it begins with none, or with one that its column
// could not hold written out (not angkaMuat: "1e308", as another program may store it; one
// too large for a double), as the fee rule reads it, so every window reads such a stored
// amount alike.
double angkaAwal(const QString& teks);
// That number written as number text (teksAngka): an amount as a window shows and stores it.
QString teksAngkaAwal(const QString& teks);
// A number as plain text with a point as decimal separator.
QString teksAngka(double angka);

// Whether `angka` written as number text (teksAngka) fits the column an amount is stored in
// (text(250): kTextLimit characters, on both back-ends): a finite number below about 1e250.
// A window refuses at its save an amount typed beyond it.
bool angkaMuat(double angka);
// Whether the number `teks` begins with (angkaAwal) fits its column (angkaMuat); false also
// for one too large for a double ("1e400"), which angkaAwal reads as 0.
bool angkaAwalMuat(const QString& teks);
// "<isian> terlalu besar untuk disimpan": an amount beyond angkaMuat refused, naming its field
// (or an import's column).
QString pesanAngkaTakMuat(const QString& isian);

// The amount rules for fees: blanks, tabs and line feeds anywhere in the text are passed
// over, then the number the text begins with is taken (0 when it begins with none). A number
// that its column could not hold written out (not angkaMuat: "1e308", as another program may
// store it) reads as 0, as a text without a number does, so no sum of amounts is infinite.
double angkaBiaya(const QString& teks);
// Whether the number `teks` holds by the fee rule fits its column (angkaMuat); false for one
// that angkaBiaya reads as 0 for that reason, or because it is too large for a double.
bool biayaMuat(const QString& teks);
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
