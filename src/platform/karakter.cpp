#include "platform/karakter.h"

#include <QList>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace kliniva::platform {

namespace {

// True when a character of two units starts at `i`.
bool pasangan(QStringView teks, qsizetype i)
{
    return teks.at(i).isHighSurrogate() && i + 1 < teks.size() && teks.at(i + 1).isLowSurrogate();
}

// True when a regional indicator (half of a flag) starts at `i`.
bool indikatorWilayah(QStringView teks, qsizetype i)
{
    return pasangan(teks, i) && teks.at(i).unicode() == 0xD83C && teks.at(i + 1).unicode() >= 0xDDE6
           && teks.at(i + 1).unicode() <= 0xDDFF;
}

// The places between two characters as seen (see batasGrafem). A flag is a pair of regional
// indicators, and a run of them is read in pairs from its start; Qt's finder pairs them
// wrongly after an emoji (it breaks "😀🇮🇩" inside the flag), so inside each run the places
// are those of its pairs.
QList<qsizetype> grafem(QStringView teks)
{
    QList<qsizetype> qt{0};
    if (teks.isEmpty())
        return qt;
    QTextBoundaryFinder batas(QTextBoundaryFinder::Grapheme, teks.data(), teks.size());
    for (qsizetype p = batas.toNextBoundary(); p > 0; p = batas.toNextBoundary())
        qt << p;
    QList<qsizetype> out;
    out.reserve(qt.size());
    qsizetype j = 0; // the next of Qt's places to take
    for (qsizetype i = 0; i < teks.size();) {
        if (!indikatorWilayah(teks, i)) {
            i += pasangan(teks, i) ? 2 : 1;
            continue;
        }
        qsizetype akhir = i;
        while (akhir < teks.size() && indikatorWilayah(teks, akhir))
            akhir += 2;
        // Qt's places up to the run's start, then those of its pairs (4 units each) within.
        while (j < qt.size() && qt.at(j) <= i)
            out << qt.at(j++);
        for (qsizetype p = i + 4; p < akhir; p += 4)
            out << p;
        while (j < qt.size() && qt.at(j) < akhir)
            ++j;
        i = akhir;
    }
    while (j < qt.size())
        out << qt.at(j++);
    return out;
}

// The longest start of `teks` that ends at one of its places of a cut (tempatPotong) and
// that `muat` takes: `muat(ujung, kodeDiAwal)` is told each such end, in units, with the code
// points before it; the start grows while it says yes.
template<typename Muat>
qsizetype awalTerpanjang(QStringView teks, Muat muat)
{
    qsizetype ujung = 0;
    qsizetype kode = 0;
    qsizetype dihitung = 0; // the units counted into `kode`
    for (const qsizetype p : tempatPotong(teks)) {
        while (dihitung < p) {
            dihitung += pasangan(teks, dihitung) ? 2 : 1;
            ++kode;
        }
        if (!muat(p, kode))
            break;
        ujung = p;
    }
    return ujung;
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
    // Most texts are within their limit: nothing to look for.
    if (teks.size() <= n)
        return teks.size();
    return awalTerpanjang(teks, [n](qsizetype, qsizetype kode) { return kode <= n; });
}

QString awalKarakter(const QString& teks, qsizetype n)
{
    return teks.left(panjangAwal(teks, n));
}

QString awalSatuan(const QString& teks, qsizetype n)
{
    if (n >= teks.size())
        return teks;
    return teks.left(awalTerpanjang(teks, [n](qsizetype ujung, qsizetype) { return ujung <= n; }));
}

QList<qsizetype> batasGrafem(QStringView teks)
{
    return grafem(teks);
}

QList<qsizetype> tempatPotong(QStringView teks)
{
    const QList<qsizetype> batas = grafem(teks);
    if (batas.size() < 2)
        return batas;
    QList<qsizetype> tempat{0};
    for (qsizetype i = pasangan(teks, 0) ? 2 : 1; i < batas.at(1); i += pasangan(teks, i) ? 2 : 1)
        tempat << i;
    tempat << batas.mid(1);
    return tempat;
}

qsizetype separuhSebelum(QStringView teks, qsizetype posisi, QStringView berikut)
{
    if (posisi <= 0 || posisi > teks.size() || berikut.isEmpty())
        return 0;
    QString gabung = teks.left(posisi).toString();
    gabung += berikut;
    const QList<qsizetype> ujung = grafem(gabung);
    const auto sesudah = std::lower_bound(ujung.begin(), ujung.end(), posisi);
    if (*sesudah == posisi)
        return 0; // what comes in begins a character of its own
    const qsizetype mulai = *std::prev(sesudah);
    const QStringView bagian = teks.mid(mulai, posisi - mulai);
    if (bagian.size() == 2 && indikatorWilayah(bagian, 0))
        return 2;
    const char32_t pertama = QStringView(berikut).toUcs4().value(0);
    if (bagian.size() > 1 && bagian.back() == QChar(0x200D) && QChar::category(pertama) == QChar::Symbol_Other)
        return 1;
    return 0;
}

} // namespace kliniva::platform
