#pragma once
// Half a character as seen standing alone in a text: what a field's limit never leaves, nor
// gives back by undo or redo.

#include <QString>

namespace kliniva::testing {

// True when a character as seen in `teks` is only the first part of one: a lone regional
// indicator (half a flag), or an emoji ending in a zero-width joiner with nothing joined.
bool adaSeparuh(const QString& teks);

} // namespace kliniva::testing
