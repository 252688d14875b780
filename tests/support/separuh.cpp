/*
 * True when the text holds a grapheme, by platform::batasGrafem's boundaries, that is one lone
 * regional indicator symbol or that ends in a zero-width joiner.
 */
#include "support/separuh.h"

#include "platform/karakter.h"

#include <QList>

namespace kliniva::testing {

bool adaSeparuh(const QString& teks)
{
    const QList<qsizetype> ujung = platform::batasGrafem(teks);
    for (qsizetype i = 0; i + 1 < ujung.size(); ++i) {
        const QStringView satu = QStringView(teks).mid(ujung.at(i), ujung.at(i + 1) - ujung.at(i));
        const QList<uint> titik = satu.toUcs4();
        if (titik.size() == 1 && titik.at(0) >= 0x1F1E6 && titik.at(0) <= 0x1F1FF)
            return true;
        if (titik.size() > 1 && titik.back() == 0x200D)
            return true;
    }
    return false;
}

} // namespace kliniva::testing
