#pragma once
// Texts counted and cut by their characters. A database's text column counts code points: a
// column of 250 holds 250 of them, whatever their size; a code point outside the basic plane
// (an emoji, many CJK characters) is two UTF-16 units in a QString but one character. What
// the operator sees as one character may be several code points (a flag, a family emoji, a
// letter with a combining accent): a cut falls only between two such characters (grapheme
// clusters), never inside one, so no half of one is stored, printed or shown. A cut never
// yields nothing where the text has something: a first character as seen that is longer than
// the whole limit (a letter with scores of combining accents) is cut by its code points at the
// limit, never inside a pair of UTF-16 units. Every limit of a text to a column's length,
// every check against it, and every cut of a text to a number of characters (a field, a
// lookup key, a printed column, a spreadsheet's cell) goes through here.

#include <QString>
#include <QStringView>

namespace kliniva::platform {

// How many characters `teks` holds as a column counts them: each code point one (an unpaired
// surrogate, which a database stores as one replacement character, one as well).
qsizetype jumlahKarakter(QStringView teks);

// The UTF-16 units that the longest start of `teks` holding no more than `n` characters
// (code points) takes, ending at one of its places of a cut (tempatPotong; all of it when it
// holds no more than `n`): between two characters as seen, or, when its first character as
// seen holds more than `n`, after its first `n` code points.
qsizetype panjangAwal(QStringView teks, qsizetype n);

// The longest start of `teks` of no more than `n` characters, ending between two characters
// as seen (all of it when it holds no more), as panjangAwal measures it.
QString awalKarakter(const QString& teks, qsizetype n);

// The longest start of `teks` of no more than `n` UTF-16 units, ending at one of its places
// of a cut as panjangAwal's does: for a limit counted in units (a spreadsheet's cell).
QString awalSatuan(const QString& teks, qsizetype n);

// The places between two characters as seen in `teks`, in UTF-16 units, in order: 0 first
// and the end of the text last (just 0 for an empty text).
QList<qsizetype> batasGrafem(QStringView teks);

// The places where a cut of `teks` may end, in UTF-16 units, in order: those between two
// characters as seen (batasGrafem) and, inside its first character as seen, those between its
// code points. A cut ends at the last of them that fits: the first character stays whole
// when it fits, and only one longer than the whole limit is cut inside, by its code points.
QList<qsizetype> tempatPotong(QStringView teks);

// The UTF-16 units just before `posisi` in `teks` that stand there only as the first part of
// the one character as seen that `berikut`, put in at `posisi`, would make with them: a lone
// regional indicator (the first half of a flag) before the second, or a zero-width joiner at
// the end of an emoji before the symbol it joins. 0 when there is none: a letter before its
// accent is a character of its own.
qsizetype separuhSebelum(QStringView teks, qsizetype posisi, QStringView berikut);

} // namespace kliniva::platform
