#include "core/angka.h"

#include "core/database.h"

#include <algorithm>
#include <cmath>

namespace kliniva::core {

namespace {

// The number a text begins with, as angkaAwal reads it, but infinite (with its sign) for one
// too large for a double ("1e400").
double bacaAngka(const QString& teks)
{
    int i = 0;
    const int n = int(teks.size());
    while (i < n && teks.at(i).isSpace())
        ++i;
    const int awal = i;
    const bool minus = i < n && teks.at(i) == QLatin1Char('-');
    if (i < n && (minus || teks.at(i) == QLatin1Char('+')))
        ++i;
    int digit = 0;
    qint64 bulat = 0;
    while (i < n && teks.at(i).isDigit() && teks.at(i).unicode() < 128) {
        if (digit < 15)
            bulat = bulat * 10 + (teks.at(i).unicode() - '0');
        ++i;
        ++digit;
    }
    // A whole number of up to 15 digits is exact as a double: no conversion needed.
    const bool titikAtauPangkat = i < n
                                  && (teks.at(i) == QLatin1Char('.') || teks.at(i) == QLatin1Char('e')
                                      || teks.at(i) == QLatin1Char('E'));
    if (digit > 0 && digit <= 15 && !titikAtauPangkat)
        return minus ? -double(bulat) : double(bulat);
    if (i < n && teks.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < n && teks.at(i).isDigit() && teks.at(i).unicode() < 128) {
            ++i;
            ++digit;
        }
    }
    if (digit == 0)
        return 0.0;
    // An exponent belongs to the number only when digits follow it.
    if (i < n && (teks.at(i) == QLatin1Char('e') || teks.at(i) == QLatin1Char('E'))) {
        int j = i + 1;
        if (j < n && (teks.at(j) == QLatin1Char('-') || teks.at(j) == QLatin1Char('+')))
            ++j;
        const int k = j;
        while (j < n && teks.at(j).isDigit() && teks.at(j).unicode() < 128)
            ++j;
        if (j > k)
            i = j;
    }
    bool ok = false;
    const double v = teks.mid(awal, i - awal).toDouble(&ok);
    // A number too large gives an infinity, any other that cannot be read (too small) 0.
    return ok || std::isinf(v) ? v : 0.0;
}

} // namespace

double angkaAwal(const QString& teks)
{
    const double v = bacaAngka(teks);
    return angkaMuat(v) ? v : 0.0;
}

QString teksAngkaAwal(const QString& teks)
{
    return teksAngka(angkaAwal(teks));
}

QString teksAngka(double angka)
{
    if (angka == 0)
        return QStringLiteral("0");
    if (std::abs(angka) < 1e15 && angka == std::floor(angka))
        return QString::number(qint64(angka));
    QString t = QString::number(angka, 'f', 10);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t;
}

bool angkaMuat(double angka)
{
    // Every number below 1e200 is written in far fewer characters.
    if (std::abs(angka) < 1e200)
        return true;
    return std::isfinite(angka) && teksAngka(angka).size() <= kTextLimit;
}

bool angkaAwalMuat(const QString& teks)
{
    return angkaMuat(bacaAngka(teks));
}

QString pesanAngkaTakMuat(const QString& isian)
{
    return QStringLiteral("%1 terlalu besar untuk disimpan").arg(isian);
}

namespace {

// The fee rule's number, whether its column holds it or not (bacaAngka).
double bacaBiaya(const QString& teks)
{
    const auto kosong = [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
    };
    if (std::none_of(teks.begin(), teks.end(), kosong))
        return bacaAngka(teks);
    QString t;
    t.reserve(teks.size());
    for (QChar c : teks) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            t.append(c);
    }
    return bacaAngka(t);
}

} // namespace

double angkaBiaya(const QString& teks)
{
    const double v = bacaBiaya(teks);
    return angkaMuat(v) ? v : 0.0;
}

bool biayaMuat(const QString& teks)
{
    return angkaMuat(bacaBiaya(teks));
}

QString teksBiaya(const QString& teks)
{
    return teksAngka(angkaBiaya(teks));
}

QString selBiaya(const QVariant& nilai)
{
    if (!nilai.isValid() || nilai.isNull())
        return {};
    const QString t = nilai.toString();
    // Most stored fees are already plain whole numbers: they read back as they are.
    const qsizetype n = t.size();
    bool polos = n > 0 && n <= 15 && (n == 1 || t.at(0) != QLatin1Char('0'));
    for (qsizetype i = 0; polos && i < n; ++i)
        polos = t.at(i) >= QLatin1Char('0') && t.at(i) <= QLatin1Char('9');
    return polos ? t : teksBiaya(t);
}

} // namespace kliniva::core
