#include "platform/cellescape.h"

namespace kliniva::platform {

namespace {

constexpr qsizetype kEscapeLength = 7; // "_xHHHH_"

bool hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u <= '9')
        return u - '0';
    return (u | 0x20) - 'a' + 10;
}

// "_x" and four hexadecimal digits at `at`, whatever follows.
bool escapeStartAt(QStringView text, qsizetype at)
{
    if (at < 0 || at + kEscapeLength - 1 > text.size() || text[at] != QLatin1Char('_')
        || text[at + 1] != QLatin1Char('x'))
        return false;
    for (qsizetype i = at + 2; i < at + 6; ++i)
        if (!hexDigit(text[i]))
            return false;
    return true;
}

} // namespace

bool escapeAt(QStringView text, qsizetype at)
{
    return escapeStartAt(text, at) && at + 6 < text.size() && text[at + 6] == QLatin1Char('_');
}

QString unescapeCellText(QStringView text)
{
    if (!text.contains(QLatin1String("_x")))
        return text.toString();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (escapeAt(text, i)) {
            char16_t unit = 0;
            for (qsizetype k = i + 2; k < i + 6; ++k)
                unit = char16_t(unit * 16 + hexValue(text[k]));
            out.append(QChar(unit));
            i += kEscapeLength - 1;
            continue;
        }
        out.append(text[i]);
    }
    return out;
}

bool writtenEscaped(QStringView text, qsizetype at)
{
    const char16_t u = text[at].unicode();
    if (u < 0x20)
        return u != '\t' && u != '\n';
    if (u == 0xFFFE || u == 0xFFFF)
        return true;
    if (QChar::isHighSurrogate(u))
        return at + 1 >= text.size() || !text[at + 1].isLowSurrogate();
    if (QChar::isLowSurrogate(u))
        return at == 0 || !text[at - 1].isHighSurrogate();
    return false;
}

bool underscoreEscaped(QStringView text, qsizetype at)
{
    if (!escapeStartAt(text, at) || at + 6 >= text.size())
        return false;
    return text[at + 6] == QLatin1Char('_') || writtenEscaped(text, at + 6);
}

QByteArray escapeOf(char16_t unit)
{
    return "_x" + QByteArray::number(unit, 16).toUpper().rightJustified(4, '0') + '_';
}

} // namespace kliniva::platform
