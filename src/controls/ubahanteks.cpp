#include "controls/ubahanteks.h"

namespace kliniva::controls {

namespace {

// A character the box begins a new line at.
bool putusBaris(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator
        || c.unicode() == 0xfdd0 || c.unicode() == 0xfdd1;
}

// The stored character `c` as the box shows it.
QChar tampilan(QChar c)
{
    if (putusBaris(c))
        return u'\n';
    if (c == QChar::Nbsp)
        return u' ';
    return c;
}

// How many stored characters from `i` on the box shows as its character `b`: CR LF is one line
// break; 0 when the box shows something else there.
qsizetype majuSama(const QString& s, qsizetype i, QChar b)
{
    if (tampilan(s.at(i)) != b)
        return 0;
    return s.at(i) == u'\r' && i + 1 < s.size() && s.at(i + 1) == u'\n' ? 2 : 1;
}

// The same for the stored characters that end before `akhir`.
qsizetype mundurSama(const QString& s, qsizetype akhir, QChar b)
{
    if (tampilan(s.at(akhir - 1)) != b)
        return 0;
    return s.at(akhir - 1) == u'\n' && akhir >= 2 && s.at(akhir - 2) == u'\r' ? 2 : 1;
}

} // namespace

QString terapkanUbahan(const QString& tersimpan, const QString& tampil)
{
    // The stretch the box still shows as stored, from the start and from the end; what lies
    // between them is the operator's.
    qsizetype awalS = 0, awalT = 0;
    while (awalS < tersimpan.size() && awalT < tampil.size()) {
        const qsizetype n = majuSama(tersimpan, awalS, tampil.at(awalT));
        if (n == 0)
            break;
        awalS += n;
        ++awalT;
    }
    qsizetype akhirS = tersimpan.size(), akhirT = tampil.size();
    while (akhirS > awalS && akhirT > awalT) {
        const qsizetype n = mundurSama(tersimpan, akhirS, tampil.at(akhirT - 1));
        if (n == 0 || akhirS - n < awalS)
            break;
        akhirS -= n;
        --akhirT;
    }
    QString diketik = tampil.mid(awalT, akhirT - awalT);
    diketik.replace(u'\n', QStringLiteral("\r\n"));
    return tersimpan.left(awalS) + diketik + tersimpan.mid(akhirS);
}

} // namespace kliniva::controls
