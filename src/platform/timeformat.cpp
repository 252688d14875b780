#include "platform/timeformat.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace kliniva::platform {

namespace {

// The sections of a number format (for numbers above, below and at zero, ...), split at the
// semicolons that stand outside quoted texts, brackets and escapes.
QStringList sections(const QString& code)
{
    QStringList out;
    QString current;
    bool quoted = false;
    bool bracket = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar ch = code.at(i);
        if (quoted) {
            quoted = ch != QLatin1Char('"');
        } else if (bracket) {
            bracket = ch != QLatin1Char(']');
        } else if (ch == QLatin1Char('"')) {
            quoted = true;
        } else if (ch == QLatin1Char('[')) {
            bracket = true;
        } else if (ch == QLatin1Char('\\') && i + 1 < code.size()) {
            current += ch;
            current += code.at(++i);
            continue;
        } else if (ch == QLatin1Char(';')) {
            out << current;
            current.clear();
            continue;
        }
        current += ch;
    }
    out << current;
    return out;
}

// The unit of a bracketed part that counts a whole span ('h', 'm' or 's'), and how many
// digits it shows at least; nothing for any other bracket (a colour, a locale, a condition).
std::optional<std::pair<char, int>> elapsedUnit(QStringView inside)
{
    if (inside.isEmpty() || inside.size() > 2)
        return std::nullopt;
    const QChar first = inside.at(0).toLower();
    if (first != QLatin1Char('h') && first != QLatin1Char('m') && first != QLatin1Char('s'))
        return std::nullopt;
    for (QChar c : inside)
        if (c.toLower() != first)
            return std::nullopt;
    return std::pair<char, int>{char(first.unicode()), int(inside.size())};
}

struct Token {
    enum Kind { Text, Span, Hours, Minutes, Seconds, Fraction, HalfDay } kind = Text;
    QString text;  // Text; HalfDay: "AM/PM" or "A/P" as the format spells it
    char unit = 0; // Span: 'h', 'm' or 's'
    int width = 0; // the digits shown at least (a Fraction: exactly)
};

// The parts of one section, in order.
QList<Token> tokens(const QString& section)
{
    QList<Token> out;
    const auto text = [&out](const QString& t) {
        if (!out.isEmpty() && out.last().kind == Token::Text)
            out.last().text += t;
        else
            out.append(Token{Token::Text, t});
    };
    const auto run = [&section](qsizetype i, QChar letter) {
        qsizetype n = 0;
        while (i + n < section.size() && section.at(i + n).toLower() == letter)
            ++n;
        return n;
    };
    bool afterSeconds = false; // a fraction of a second may follow
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar ch = section.at(i);
        const QChar lower = ch.toLower();
        if (ch == QLatin1Char('"')) {
            const qsizetype end = section.indexOf(QLatin1Char('"'), i + 1);
            text(section.mid(i + 1, (end < 0 ? section.size() : end) - i - 1));
            i = end < 0 ? section.size() : end;
        } else if (ch == QLatin1Char('\\')) {
            if (i + 1 < section.size())
                text(section.at(++i));
        } else if (ch == QLatin1Char('_')) {
            // Room as wide as the next character: a blank.
            ++i;
            text(QStringLiteral(" "));
        } else if (ch == QLatin1Char('*')) {
            ++i; // a character repeated to fill the cell
        } else if (ch == QLatin1Char('[')) {
            const qsizetype end = section.indexOf(QLatin1Char(']'), i + 1);
            const qsizetype stop = end < 0 ? section.size() : end;
            if (const auto unit = elapsedUnit(QStringView(section).mid(i + 1, stop - i - 1))) {
                out.append(Token{Token::Span, {}, unit->first, unit->second});
                afterSeconds = unit->first == 's';
            }
            i = stop;
        } else if (lower == QLatin1Char('h') || lower == QLatin1Char('m') || lower == QLatin1Char('s')) {
            const qsizetype n = run(i, lower);
            const Token::Kind kind = lower == QLatin1Char('h') ? Token::Hours
                : lower == QLatin1Char('m')                    ? Token::Minutes
                                                               : Token::Seconds;
            out.append(Token{kind, {}, 0, int(n)});
            afterSeconds = kind == Token::Seconds;
            i += n - 1;
        } else if (ch == QLatin1Char('.') && afterSeconds && run(i + 1, QLatin1Char('0')) > 0) {
            const qsizetype n = run(i + 1, QLatin1Char('0'));
            out.append(Token{Token::Fraction, {}, 0, int(std::min<qsizetype>(n, 6))});
            afterSeconds = false;
            i += n;
        } else if (section.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            out.append(Token{Token::HalfDay, section.mid(i, 5)});
            i += 4;
        } else if (section.mid(i, 3).compare(QLatin1String("A/P"), Qt::CaseInsensitive) == 0) {
            out.append(Token{Token::HalfDay, section.mid(i, 3)});
            i += 2;
        } else {
            text(ch);
            afterSeconds = false;
        }
    }
    return out;
}

std::optional<char> spanUnit(const QList<Token>& parts)
{
    for (const Token& t : parts)
        if (t.kind == Token::Span)
            return t.unit;
    return std::nullopt;
}

// The units of a second that the parts show: 1, or 10, 100, ... for a fraction of a second.
qint64 fractionScale(const QList<Token>& parts)
{
    int decimals = 0;
    for (const Token& t : parts)
        if (t.kind == Token::Fraction)
            decimals = t.width;
    qint64 scale = 1;
    for (int k = 0; k < decimals; ++k)
        scale *= 10;
    return scale;
}

QString digits(qint64 n, int width)
{
    return QString::number(n).rightJustified(width, QLatin1Char('0'));
}

// The parts as they show `seconds` and the `fraction` of the next second (in the units the
// parts show of it); the hours of the day from 1 to 12 beside AM/PM (`halfDay`).
QString shownText(const QList<Token>& parts, qint64 seconds, qint64 fraction, bool halfDay)
{
    const qint64 hour = seconds / 3600 % 24;
    QString out;
    for (const Token& t : parts) {
        switch (t.kind) {
        case Token::Text:
            out += t.text;
            break;
        case Token::Span:
            out += digits(t.unit == 'h' ? seconds / 3600 : t.unit == 'm' ? seconds / 60 : seconds, t.width);
            break;
        case Token::Hours:
            out += digits(halfDay ? (hour % 12 == 0 ? 12 : hour % 12) : hour, std::min(t.width, 2));
            break;
        case Token::Minutes:
            out += digits(seconds / 60 % 60, std::min(t.width, 2));
            break;
        case Token::Seconds:
            out += digits(seconds % 60, std::min(t.width, 2));
            break;
        case Token::Fraction:
            out += QLatin1Char('.') + digits(fraction, t.width);
            break;
        case Token::HalfDay:
            // Beside a clock of 12 hours only: a span of time has no half of the day.
            if (halfDay && t.text.size() == 5)
                out += hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            else if (halfDay)
                out += hour < 12 ? QLatin1Char('a') : QLatin1Char('p');
            break;
        }
    }
    return out;
}

// The number rounded to 15 significant digits, as the spreadsheet program compares numbers:
// 1.99999999999999999 is 2.
double approxValue(double x)
{
    return x == 0 ? x : QByteArray::number(x, 'e', 14).toDouble();
}

// The clock of a time of day: whole seconds since midnight and the fraction of the next.
struct Clock {
    qint64 seconds = 0;
    double fraction = 0;
};

// The time of day of `days`: its fraction of a day, to the nanosecond, or to fewer decimals
// of a second the more digits its whole days take (a number holds about 15 significant
// digits); never rounded up to midnight.
Clock clockOf(double days)
{
    const double dayPart = days - std::floor(approxValue(days));
    if (!(dayPart > 0 && dayPart < 1))
        return {};
    int decimals = 9;
    if (std::fabs(days) >= 1)
        decimals = std::clamp(10 - int(std::ceil(std::log10(std::fabs(days)))), 2, 9);
    const double scale = std::pow(10.0, decimals);
    const double seconds = std::round(dayPart * 86400.0 * scale) / scale;
    if (seconds >= 86400.0)
        return {86399, 1.0};
    const double whole = std::floor(seconds);
    return {qint64(whole), seconds - whole};
}

} // namespace

bool isElapsedFormat(const QString& code)
{
    return spanUnit(tokens(sections(code).constFirst())).has_value();
}

std::optional<QString> elapsedText(double days, const QString& code)
{
    if (!std::isfinite(days))
        return std::nullopt;
    const QStringList parts = sections(code);
    // Below zero: the second section when it shows a span itself, else the first after a minus.
    QList<Token> shown = tokens(parts.constFirst());
    bool minus = days < 0;
    if (minus && parts.size() > 1) {
        const QList<Token> second = tokens(parts.at(1));
        if (spanUnit(second)) {
            shown = second;
            minus = false;
        }
    }
    const std::optional<char> unit = spanUnit(shown);
    if (!unit)
        return std::nullopt;
    const qint64 scale = fractionScale(shown);
    // Rounded to what the format shows of a second, then cut to its units.
    const double scaled = std::fabs(days) * 86400.0 * double(scale);
    if (!(scaled < 9e18))
        return std::nullopt;
    const qint64 total = qint64(std::llround(scaled));
    const qint64 seconds = total / scale;
    const qint64 fraction = total % scale;

    const QString sign = minus && total > 0 ? QStringLiteral("-") : QString();
    return sign + shownText(shown, seconds, fraction, false);
}

std::optional<QString> timeOfDayText(double days, const QString& code)
{
    if (!std::isfinite(days))
        return std::nullopt;
    // A section that shows a text ("@") shows no number.
    QStringList parts;
    for (const QString& section : sections(code))
        if (!section.contains(QLatin1Char('@')))
            parts << section;
    if (parts.isEmpty())
        parts << code;
    // Below zero the second section shows the number without its minus; at zero the third.
    QList<Token> shown = tokens(parts.constFirst());
    double value = days;
    if (days < 0 && parts.size() > 1) {
        shown = tokens(parts.at(1));
        value = -days;
    } else if (days == 0 && parts.size() > 2) {
        shown = tokens(parts.at(2));
    }
    const bool halfDay =
        std::any_of(shown.cbegin(), shown.cend(), [](const Token& t) { return t.kind == Token::HalfDay; });
    const Clock clock = clockOf(value);
    const qint64 scale = fractionScale(shown);
    // The fraction shown is rounded, but never up to the next second.
    const qint64 fraction = std::min(std::llround(clock.fraction * double(scale)), scale - 1);
    return shownText(shown, clock.seconds, fraction, halfDay);
}

} // namespace kliniva::platform
