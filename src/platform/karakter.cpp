#include "platform/karakter.h"

#include <algorithm>

namespace kliniva::platform {

namespace {

// True when a character of two units starts at `i`.
bool pasangan(QStringView teks, qsizetype i)
{
    return teks.at(i).isHighSurrogate() && i + 1 < teks.size() && teks.at(i + 1).isLowSurrogate();
}

} // namespace

qsizetype jumlahKarakter(QStringView teks)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < teks.size(); i += pasangan(teks, i) ? 2 : 1)
        ++n;
    return n;
}

qsizetype panjangAwal(QStringView teks, qsizetype n)
{
    qsizetype i = 0;
    for (qsizetype k = 0; k < n && i < teks.size(); ++k)
        i += pasangan(teks, i) ? 2 : 1;
    return i;
}

QString awalKarakter(const QString& teks, qsizetype n)
{
    return teks.left(panjangAwal(teks, n));
}

QString awalSatuan(const QString& teks, qsizetype n)
{
    if (n >= teks.size())
        return teks;
    if (n > 0 && teks.at(n - 1).isHighSurrogate() && teks.at(n).isLowSurrogate())
        --n;
    return teks.left(std::max<qsizetype>(n, 0));
}

} // namespace kliniva::platform
