#pragma once
// The limit of a field in characters, as the column its text goes to counts them: one piece
// for a one-line field (or a drop-down's line) and a box of several lines alike. QLineEdit's
// own limit (maxLength) counts UTF-16 units: it takes only 125 emoji into a field whose column
// holds 250, and at the limit it keeps the first half of an emoji, which no column can store.
// This limit counts characters (platform/karakter.h) and refuses what does not fit before it
// comes in, as Qt's own limit does, so the field's undo keeps its history:
// - of a text typed, pasted (by key, menu or middle button), dropped or composed, only the
//   characters that fit come in, whole as the operator sees them (never half a flag or a
//   letter without its accent; only a first character longer than the whole limit, a letter
//   with scores of accents, comes in as far as its code points fit); a key that does not fit
//   is refused; nothing already there is pushed out; a key refused that would have made one
//   character with what stands just before it takes out the part of that character already
//   in (the first half of a flag typed one half a key), in one step of undo with the typing;
// - a text the program sets keeps what it shares with the text before and takes the
//   characters that fit of the rest (a text set in place of another: its first ones);
// - the limit stays the column's whatever the field holds: a stored text longer than it
//   (terimaUtuh, a drop-down's entry) comes in whole and stays whole while it is only
//   shortened; the field may hold a text past the limit only when it is that stored text with
//   characters taken out of it (or a text it held when its limit was lowered under it). Any
//   other edit is held to the limit: a key or a paste that would leave the text past it is
//   refused or takes what fits, so a stored longer text cut, or replaced whole (Ctrl+A, then
//   typing or a paste), takes new characters only up to the limit;
// - an entry of a drop-down (a stored text) picked or set comes into its line whole.
// Neither undo nor redo ever gives back half a character that a refused key took out: the
// field's steps since the one that put the half in are made again without it.

#include <QString>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace kliniva::controls {

// How many characters a column takes for `tampil`, what a box of several lines shows.
using HitungKolom = std::function<qsizetype(const QString& tampil)>;

// Limits `isian` to `batas` characters from its next change on (in place of a limit it had).
void batasiKarakter(QLineEdit* isian, int batas);

// Limits a box of several lines to `batas` characters as `hitung` counts its text (with the
// count it had when none is given; at first each character one and a line break two, as the
// desktop stores one: CR LF).
void batasiKarakter(QPlainTextEdit* kotak, int batas, HitungKolom hitung = {});

// The limit batasiKarakter gave `isian`; 0 when it has none.
int batasKarakter(const QWidget* isian);

// Lets `teks`, a stored text the program is about to put into `isian` (a one-line field, a
// drop-down's line or a box of several lines, as the field will show it), stand in the field
// past its limit: it comes in whole, and so does any text made of it by taking characters out.
// A field without a limit is left as it is.
void terimaUtuh(QWidget* isian, const QString& teks);

} // namespace kliniva::controls
