#pragma once
// Texts counted and cut by their characters, as a database's text columns count them: a
// column of 250 holds 250 characters, whatever their size. A character outside the basic
// plane (an emoji, many CJK characters) is two UTF-16 units in a QString but one character;
// a cut never splits it, so no half of it is stored, printed or shown. Every limit of a text
// to a column's length, every check against it, and every cut of a text to a number of
// characters (a lookup key, a printed column, a spreadsheet's cell) goes through here.

#include <QString>
#include <QStringView>

namespace kliniva::platform {

// How many characters `teks` holds: each code point one (an unpaired surrogate, which a
// database stores as one replacement character, one as well).
qsizetype jumlahKarakter(QStringView teks);

// The UTF-16 units that the first `n` characters of `teks` take (all of it when it holds no
// more than `n`).
qsizetype panjangAwal(QStringView teks, qsizetype n);

// The first `n` characters of `teks` (all of it when it holds no more).
QString awalKarakter(const QString& teks, qsizetype n);

// The first `n` UTF-16 units of `teks` at most, one fewer where the last of them would be the
// first half of a character: for a limit counted in units (a spreadsheet's cell).
QString awalSatuan(const QString& teks, qsizetype n);

} // namespace kliniva::platform
