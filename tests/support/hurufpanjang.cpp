/*
 * Builds an "e" followed by `n - 1` copies of `aksen`; an `n` of 1 or less gives the "e" alone.
 */
#include "support/hurufpanjang.h"

namespace kliniva::testing {

QString hurufPanjang(int n, char32_t aksen)
{
    QString t = QStringLiteral("e");
    const QString satu = QString::fromUcs4(&aksen, 1);
    for (int i = 1; i < n; ++i)
        t += satu;
    return t;
}

} // namespace kliniva::testing
