#pragma once
// The limit of a one-line field (or of a drop-down's line) in characters, as the column its
// text goes to counts them. QLineEdit's own limit (maxLength) counts UTF-16 units: it takes
// only 125 emoji into a field whose column holds 250, and at the limit it keeps the first
// half of an emoji typed or pasted, which no column can store. This limit counts characters
// (platform/karakter.h) and takes them whole, whether typed, pasted or put in by the program.

class QLineEdit;

namespace kliniva::controls {

// Limits `isian` to `batas` characters from its next change on (in place of a limit it had):
// of a text typed or pasted, only the characters that fit come in, whole; a text the program
// sets is cut to its first `batas`.
void batasiKarakter(QLineEdit* isian, int batas);

// The limit batasiKarakter gave `isian`; 0 when it has none.
int batasKarakter(const QLineEdit* isian);

} // namespace kliniva::controls
