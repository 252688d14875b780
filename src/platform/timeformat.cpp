#include "platform/timeformat.h"

#include <QByteArray>
#include <QStringView>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace kliniva::platform {

namespace {

// Hands `plain` each character of `code` (and its place) that stands outside quoted texts and
// brackets, and is not the character a backslash, a blank as wide as ("_") or a fill ("*")
// takes.
template <typename Plain>
void forEachPlain(QStringView code, Plain plain)
{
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
        } else if (ch == QLatin1Char('\\') || ch == QLatin1Char('_') || ch == QLatin1Char('*')) {
            ++i;
        } else {
            plain(i, ch);
        }
    }
}

// The sections of a number format (for numbers above, below and at zero, ...), split at the
// semicolons that stand outside quoted texts, brackets and escapes; each a view into `code`.
std::vector<QStringView> sectionsOf(QStringView code)
{
    std::vector<QStringView> out;
    qsizetype start = 0;
    forEachPlain(code, [&](qsizetype i, QChar ch) {
        if (ch == QLatin1Char(';')) {
            out.push_back(code.mid(start, i - start));
            start = i + 1;
        }
    });
    out.push_back(code.mid(start));
    return out;
}

// The length of the AM/PM (5) or A/P (3), in any case, that begins at `i`; 0 for none.
qsizetype halfDayAt(QStringView section, qsizetype i)
{
    if (section.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0)
        return 5;
    if (section.mid(i, 3).compare(QLatin1String("A/P"), Qt::CaseInsensitive) == 0)
        return 3;
    return 0;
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

// A condition of a section: how a number compares with `limit`. The comparison is exact, as
// the spreadsheet program compares: 0.49999999999999994 is below 0.5 and not equal to it.
struct Condition {
    enum Op : quint8 { Always, Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual };
    Op op = Always;
    double limit = 0;

    bool holds(double x) const
    {
        switch (op) {
        case Always: return true;
        case Less: return x < limit;
        case LessEqual: return x <= limit;
        case Greater: return x > limit;
        case GreaterEqual: return x >= limit;
        case Equal: return x == limit;
        case NotEqual: return x != limit;
        }
        return false;
    }
};

// The condition a bracket holds ("<0.5", ">= 1", "=0", "<>-1e-1"): its comparison, then the
// number that follows it as far as it reads as one; nothing for a bracket without a
// comparison or without a number.
std::optional<Condition> conditionIn(QStringView inside)
{
    Condition c;
    qsizetype i = 0;
    const auto at = [&inside](qsizetype k) { return k < inside.size() ? inside.at(k) : QChar(); };
    if (at(0) == QLatin1Char('<') && at(1) == QLatin1Char('=')) {
        c.op = Condition::LessEqual;
        i = 2;
    } else if (at(0) == QLatin1Char('<') && at(1) == QLatin1Char('>')) {
        c.op = Condition::NotEqual;
        i = 2;
    } else if (at(0) == QLatin1Char('>') && at(1) == QLatin1Char('=')) {
        c.op = Condition::GreaterEqual;
        i = 2;
    } else if (at(0) == QLatin1Char('<')) {
        c.op = Condition::Less;
        i = 1;
    } else if (at(0) == QLatin1Char('>')) {
        c.op = Condition::Greater;
        i = 1;
    } else if (at(0) == QLatin1Char('=')) {
        c.op = Condition::Equal;
        i = 1;
    } else {
        return std::nullopt;
    }
    while (at(i) == QLatin1Char(' '))
        ++i;
    const qsizetype from = i;
    const auto digits = [&] {
        const qsizetype start = i;
        while (at(i).isDigit() && at(i).unicode() < 0x80)
            ++i;
        return i > start;
    };
    if (at(i) == QLatin1Char('-') || at(i) == QLatin1Char('+'))
        ++i;
    bool any = digits();
    if (at(i) == QLatin1Char('.')) {
        ++i;
        any = digits() || any;
    }
    if (!any)
        return std::nullopt;
    if (at(i) == QLatin1Char('e') || at(i) == QLatin1Char('E')) {
        const qsizetype mark = i++;
        if (at(i) == QLatin1Char('-') || at(i) == QLatin1Char('+'))
            ++i;
        if (!digits())
            i = mark;
    }
    bool ok = false;
    c.limit = inside.mid(from, i - from).toString().toDouble(&ok);
    if (!ok || !std::isfinite(c.limit))
        return std::nullopt;
    return c;
}

// One part of a section: its words (a slice of the format's words), or a unit of the time.
struct Token {
    enum Kind : quint8 { Text, Span, Hours, Minutes, Seconds, Fraction, HalfDay };
    Kind kind = Text;
    char unit = 0;     // Span: 'h', 'm' or 's'
    qint16 width = 0;  // the digits shown at least (a Fraction: exactly); HalfDay: 5 for AM/PM, 3 for A/P
    qint32 from = 0;   // Text: where its words begin among the format's words
    qint32 length = 0; // Text: how many
};

} // namespace

struct NumberFormat::Parsed {
    // What a section shows of a number.
    enum class Shows : quint8 { Time, Span, Date, Number, Words };
    struct Section {
        Shows shows = Shows::Number;
        Condition condition; // Always unless the format sets one
        bool ownCondition = false;
        bool halfDay = false; // a clock of 12 hours (AM/PM)
        qint64 scale = 1;     // the units of a second it shows: 1, or 10, 100, ... for fractions
        qint32 firstToken = 0;
        qint32 tokenCount = 0;
    };

    std::vector<Section> sections; // the sections that show numbers, at most three
    std::vector<Token> tokens;     // every section's parts, one section after another
    QString words;                 // every Text token's characters
    bool valid = true;             // no condition where the spreadsheet program takes none
    // Which sections show a number below zero without its minus.
    bool firstNegative = false;
    bool secondNegative = false;

    qint64 heldBytes() const
    {
        return qint64(sizeof(Parsed)) + qint64(sections.capacity() * sizeof(Section))
            + qint64(tokens.capacity() * sizeof(Token)) + qint64(words.capacity()) * 2;
    }

    void parse(QStringView code);
    int sectionOf(double days) const;
    NumberFormat::Shown show(double days) const;

private:
    Section parseSection(QStringView section);
    void appendText(QStringView text);
    QString shownText(const Section& s, qint64 seconds, qint64 fraction) const;

    qint32 sectionStart_ = 0; // the first part of the section being read
};

namespace {

// The letters of a section outside quoted texts, escapes and brackets, in small letters:
// what tells whether it shows a date, a time or a number. AM/PM and A/P are left out: they
// tell none of these (the "m" of AM/PM is no month).
QString plainLetters(QStringView section)
{
    QString plain;
    qsizetype after = 0; // the end of the AM/PM or A/P last passed over
    forEachPlain(section, [&](qsizetype i, QChar ch) {
        if (i < after)
            return;
        if (const qsizetype n = halfDayAt(section, i)) {
            after = i + n;
            return;
        }
        plain.append(ch.toLower());
    });
    return plain;
}

using Shows = NumberFormat::Parsed::Shows;

// What a section shows of a number, told from its letters (a bracketed span told apart).
Shows showsOf(const QString& plain, bool span)
{
    if (plain.contains(QLatin1String("general")))
        return Shows::Number;
    if (span)
        return Shows::Span;
    if (plain.contains(QLatin1Char('d')) || plain.contains(QLatin1Char('y')))
        return Shows::Date;
    if (plain.contains(QLatin1Char('h')) || plain.contains(QLatin1Char('s')))
        return Shows::Time;
    const bool digits =
        plain.contains(QLatin1Char('0')) || plain.contains(QLatin1Char('#')) || plain.contains(QLatin1Char('?'));
    if (plain.contains(QLatin1Char('m')) && !plain.contains(QLatin1Char('0')) && !plain.contains(QLatin1Char('#')))
        return Shows::Date;
    return digits ? Shows::Number : Shows::Words;
}

QString digitsOf(qint64 n, int width)
{
    return QString::number(n).rightJustified(width, QLatin1Char('0'));
}

// The number rounded to 15 significant digits, as the spreadsheet program counts days:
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

void NumberFormat::Parsed::appendText(QStringView text)
{
    if (text.isEmpty())
        return;
    // Words after words of the same section carry that part on.
    if (qint32(tokens.size()) > sectionStart_ && tokens.back().kind == Token::Text) {
        tokens.back().length += qint32(text.size());
    } else {
        Token t;
        t.kind = Token::Text;
        t.from = qint32(words.size());
        t.length = qint32(text.size());
        tokens.push_back(t);
    }
    words += text;
}

NumberFormat::Parsed::Section NumberFormat::Parsed::parseSection(QStringView section)
{
    Section s;
    s.firstToken = qint32(tokens.size());
    sectionStart_ = s.firstToken;
    const qsizetype wordsStart = words.size();
    const auto run = [&section](qsizetype i, QChar letter) {
        qsizetype n = 0;
        while (i + n < section.size() && section.at(i + n).toLower() == letter)
            ++n;
        return n;
    };
    const auto push = [this](Token::Kind kind, char unit, qsizetype width) {
        Token t;
        t.kind = kind;
        t.unit = unit;
        t.width = qint16(std::min<qsizetype>(width, 32767));
        tokens.push_back(t);
    };
    bool span = false;
    bool afterSeconds = false; // a fraction of a second may follow
    int decimals = 0;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar ch = section.at(i);
        const QChar lower = ch.toLower();
        if (ch == QLatin1Char('"')) {
            const qsizetype end = section.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype stop = end < 0 ? section.size() : end;
            appendText(section.mid(i + 1, stop - i - 1));
            i = stop;
        } else if (ch == QLatin1Char('\\')) {
            if (i + 1 < section.size())
                appendText(section.mid(++i, 1));
        } else if (ch == QLatin1Char('_')) {
            // Room as wide as the next character: a blank.
            ++i;
            appendText(u" ");
        } else if (ch == QLatin1Char('*')) {
            ++i; // a character repeated to fill the cell
        } else if (ch == QLatin1Char('@')) {
            // The text of a text cell: nothing for a number.
        } else if (ch == QLatin1Char('[')) {
            const qsizetype end = section.indexOf(QLatin1Char(']'), i + 1);
            const qsizetype stop = end < 0 ? section.size() : end;
            const QStringView inside = section.mid(i + 1, stop - i - 1);
            if (const auto unit = elapsedUnit(inside)) {
                push(Token::Span, unit->first, unit->second);
                span = true;
                afterSeconds = unit->first == 's';
            } else if (const auto condition = conditionIn(inside)) {
                // One condition to a section.
                if (s.ownCondition)
                    valid = false;
                s.condition = *condition;
                s.ownCondition = true;
            }
            i = stop;
        } else if (lower == QLatin1Char('h') || lower == QLatin1Char('m') || lower == QLatin1Char('s')) {
            const qsizetype n = run(i, lower);
            const Token::Kind kind = lower == QLatin1Char('h') ? Token::Hours
                : lower == QLatin1Char('m')                    ? Token::Minutes
                                                               : Token::Seconds;
            push(kind, 0, n);
            afterSeconds = kind == Token::Seconds;
            i += n - 1;
        } else if (ch == QLatin1Char('.') && afterSeconds && run(i + 1, QLatin1Char('0')) > 0) {
            const qsizetype n = run(i + 1, QLatin1Char('0'));
            decimals = int(std::min<qsizetype>(n, 6));
            push(Token::Fraction, 0, decimals);
            afterSeconds = false;
            i += n;
        } else if (const qsizetype n = halfDayAt(section, i)) {
            push(Token::HalfDay, 0, n);
            s.halfDay = true;
            i += n - 1;
        } else {
            appendText(section.mid(i, 1));
            afterSeconds = false;
        }
    }
    for (int k = 0; k < decimals; ++k)
        s.scale *= 10;
    s.shows = showsOf(plainLetters(section), span);
    if (s.shows == Shows::Date || s.shows == Shows::Number) {
        // A section that shows a date or digits keeps no parts.
        tokens.resize(size_t(s.firstToken));
        words.truncate(wordsStart);
    } else if (s.shows != Shows::Time) {
        // AM/PM and A/P print only beside a time of day: in a span of time or among words
        // they print nothing, and are not walked again for every number shown. The words
        // on either side of them become one part.
        s.halfDay = false;
        auto kept = tokens.begin() + s.firstToken;
        for (auto it = kept; it != tokens.end(); ++it) {
            if (it->kind == Token::HalfDay)
                continue;
            if (it->kind == Token::Text && kept != tokens.begin() + s.firstToken && std::prev(kept)->kind == Token::Text
                && std::prev(kept)->from + std::prev(kept)->length == it->from) {
                std::prev(kept)->length += it->length;
                continue;
            }
            *kept++ = *it;
        }
        tokens.erase(kept, tokens.end());
    }
    s.tokenCount = qint32(tokens.size()) - s.firstToken;
    return s;
}

void NumberFormat::Parsed::parse(QStringView code)
{
    std::vector<QStringView> parts = sectionsOf(code);
    // The fourth section, or the last of two or three holding "@", is for texts.
    if (parts.size() > 3)
        parts.resize(3);
    else if (parts.size() > 1 && plainLetters(parts.back()).contains(QLatin1Char('@')))
        parts.pop_back();
    for (QStringView part : parts)
        sections.push_back(parseSection(part));

    // Conditions on the first section, or on the first two; anywhere else the spreadsheet
    // program takes the format for none.
    const bool first = sections[0].ownCondition;
    const bool second = sections.size() > 1 && sections[1].ownCondition;
    if ((second && !first) || (sections.size() > 2 && sections[2].ownCondition))
        valid = false;
    // Without conditions the sections part the numbers at zero. "[>0]" on the first of two
    // sections, or on the only one, parts them as no condition does: zero shows in the first.
    if (first && !second && sections.size() <= 2 && sections[0].condition.op == Condition::Greater
        && sections[0].condition.limit == 0)
        sections[0].condition.op = Condition::GreaterEqual;
    if (!first) {
        if (sections.size() == 2)
            sections[0].condition = {Condition::GreaterEqual, 0};
        else if (sections.size() == 3)
            sections[0].condition = {Condition::Greater, 0};
    }
    if (sections.size() == 3 && !second)
        sections[1].condition = {Condition::Less, 0};

    // The section below zero, where the conditions part the numbers at zero.
    const Condition::Op op0 = sections[0].condition.op;
    const Condition::Op op1 = sections.size() > 1 ? sections[1].condition.op : Condition::Always;
    const bool atZero = sections[0].condition.limit == 0 && (sections.size() < 2 || sections[1].condition.limit == 0);
    firstNegative = atZero
        && ((op0 == Condition::Less
             && (op1 == Condition::Greater || op1 == Condition::Equal || op1 == Condition::GreaterEqual
                 || op1 == Condition::Always))
            || (op0 == Condition::LessEqual && (op1 == Condition::Always || op1 == Condition::Greater)));
    secondNegative = atZero && sections.size() > 1
        && ((op0 == Condition::Greater && (op1 == Condition::Always || op1 == Condition::Less))
            || (op0 == Condition::GreaterEqual && op1 == Condition::Always));

    tokens.shrink_to_fit();
    words.squeeze();
}

int NumberFormat::Parsed::sectionOf(double days) const
{
    for (size_t i = 0; i < sections.size(); ++i)
        if (sections[i].condition.holds(days))
            return int(i);
    return -1;
}

QString NumberFormat::Parsed::shownText(const Section& s, qint64 seconds, qint64 fraction) const
{
    const qint64 hour = seconds / 3600 % 24;
    // A clock of 12 hours beside AM/PM; a span of time has no half of the day.
    const bool halfDay = s.halfDay && s.shows == Shows::Time;
    QString out;
    const auto begin = tokens.begin() + s.firstToken;
    for (auto it = begin; it != begin + s.tokenCount; ++it) {
        const Token& t = *it;
        switch (t.kind) {
        case Token::Text: out += QStringView(words).mid(t.from, t.length); break;
        case Token::Span:
            out += digitsOf(t.unit == 'h' ? seconds / 3600 : t.unit == 'm' ? seconds / 60 : seconds, t.width);
            break;
        case Token::Hours:
            out += digitsOf(halfDay ? (hour % 12 == 0 ? 12 : hour % 12) : hour, std::min<int>(t.width, 2));
            break;
        case Token::Minutes: out += digitsOf(seconds / 60 % 60, std::min<int>(t.width, 2)); break;
        case Token::Seconds: out += digitsOf(seconds % 60, std::min<int>(t.width, 2)); break;
        case Token::Fraction: out += QLatin1Char('.') + digitsOf(fraction, t.width); break;
        case Token::HalfDay:
            if (halfDay)
                out += t.width == 5 ? (hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"))
                                    : QString(hour < 12 ? QLatin1Char('a') : QLatin1Char('p'));
            break;
        }
    }
    return out;
}

NumberFormat::Shown NumberFormat::Parsed::show(double days) const
{
    using What = NumberFormat::Shown::What;
    if (!std::isfinite(days))
        return {};
    const int index = sectionOf(days);
    if (index < 0)
        return {};
    const Section& s = sections[size_t(index)];
    double value = days;
    if (value < 0 && ((index == 0 && firstNegative) || (index == 1 && secondNegative)))
        value = -value;
    switch (s.shows) {
    case Shows::Number: return {};
    case Shows::Date: return {What::Date, {}, value};
    case Shows::Words: return {What::Text, shownText(s, 0, 0)};
    case Shows::Time: {
        const Clock clock = clockOf(value);
        // The fraction shown is rounded, but never up to the next second.
        const qint64 fraction = std::min(std::llround(clock.fraction * double(s.scale)), s.scale - 1);
        return {What::Text, shownText(s, clock.seconds, fraction)};
    }
    case Shows::Span: {
        // Rounded to what the format shows of a second, then cut to its units.
        const double scaled = std::fabs(value) * 86400.0 * double(s.scale);
        if (!(scaled < 9e18))
            return {};
        const qint64 total = qint64(std::llround(scaled));
        // Only the first section shows a minus.
        const bool minus = value < 0 && index == 0 && total > 0;
        const QString text = shownText(s, total / s.scale, total % s.scale);
        return {What::Text, minus ? QLatin1Char('-') + text : text};
    }
    }
    return {};
}

namespace {

// The code of a built-in format that shows a time, which a workbook need not spell out.
QString builtInTimeCode(int id)
{
    switch (id) {
    case 18: return QStringLiteral("h:mm AM/PM");
    case 19: return QStringLiteral("h:mm:ss AM/PM");
    case 20: return QStringLiteral("h:mm");
    case 21: return QStringLiteral("h:mm:ss");
    case 45: return QStringLiteral("mm:ss");
    case 46: return QStringLiteral("[h]:mm:ss");
    case 47: return QStringLiteral("mm:ss.0");
    default: return {};
    }
}

bool builtInDate(int id)
{
    return (id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58);
}

} // namespace

NumberFormat NumberFormat::of(int id, const QString& code)
{
    NumberFormat f;
    const QString spelled = code.isEmpty() ? builtInTimeCode(id) : code;
    if (spelled.isEmpty()) {
        f.kind_ = builtInDate(id) ? Kind::Date : Kind::Plain;
        return f;
    }
    auto parsed = std::make_shared<Parsed>();
    parsed->parse(spelled);
    const auto shows = [&parsed](Shows what) {
        return std::any_of(parsed->sections.cbegin(), parsed->sections.cend(),
                           [what](const Parsed::Section& s) { return s.shows == what; });
    };
    // A time or a span of time is shown by its section; so is a date, unless the format is
    // that date alone (one section, no condition), which every number shows.
    const Parsed::Section& first = parsed->sections[0];
    const bool dateAlone = parsed->sections.size() == 1 && !first.ownCondition && first.shows == Shows::Date;
    if (parsed->valid && (shows(Shows::Time) || shows(Shows::Span) || (shows(Shows::Date) && !dateAlone))) {
        f.kind_ = Kind::BySection;
        f.parsed_ = std::move(parsed);
        return f;
    }
    // A built-in date keeps its kind; any other format is a date alone or a plain number.
    if (builtInDate(id) || (parsed->valid && dateAlone))
        f.kind_ = Kind::Date;
    return f;
}

NumberFormat::Shown NumberFormat::show(double days) const
{
    return parsed_ ? parsed_->show(days) : Shown{};
}

qint64 NumberFormat::heldBytes() const
{
    return parsed_ ? parsed_->heldBytes() : 0;
}

} // namespace kliniva::platform
