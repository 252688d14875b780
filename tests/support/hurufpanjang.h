#pragma once
// A character as the operator sees it that is longer than the pieces a text is cut to: a
// letter with scores of combining accents, as another program or a key at a time may leave it.

#include <QString>

namespace kliniva::testing {

// One character as seen of `n` code points: an "e" and `n - 1` combining accents, each
// `aksen` (U+0301, or one of two UTF-16 units such as U+1D165).
QString hurufPanjang(int n, char32_t aksen = U'\u0301');

} // namespace kliniva::testing
