#pragma once
// The number formats of a workbook's cell styles, each read once from its code: whether a
// style shows a number as a plain number, a date or a time, and for a time format the text
// it shows for a number (a day is 1), as the spreadsheet program shows it.
//
// A format has up to four sections, split at the semicolons outside quoted texts, brackets and
// escapes. The fourth, or the last of two or three when it holds "@", shows texts, never a
// number; the others show numbers. Without conditions the only section shows every number;
// of two, the first shows the numbers at and above zero and the second those below; of three,
// the first those above zero, the second those below and the third zero. A condition in
// brackets ("[<0.5]", "[>=1]", "[=0]", "[<>0]") on the first section, and perhaps on the
// second, chooses instead: the first section whose condition holds; after them, of two
// sections the second shows every other number, of three the second those below zero and the
// third the rest ("[>0]" first of two takes zero as well, as no condition does). A number that
// no section takes shows as a plain number (the spreadsheet program shows it so, though
// without its minus). A format with a condition elsewhere (on the second section alone, on the
// third, two in one section) is no format the spreadsheet program takes: every number shows
// plain. A format none of whose sections shows a time shows its numbers as its first section
// does, a date or a plain number (a date is handed on as a date, not as a text).
//
// A number below zero shows without its minus in a section the format keeps for the numbers
// below zero: the second without conditions, or after a first "[>0]" (of two or three
// sections) or "[>=0]" (of two); the first when it is "[<0]" or "[<=0]" and a second, if
// any, takes zero or the numbers above it. In any other section it shows as it is.
//
// A time of day ("hh:mm", "h:mm:ss", "h:mm AM/PM", "mm:ss.0"; no day, month or year) shows
// the number's fraction of a day, whatever whole days stand before it (1.5 with "hh:mm" is
// "12:00"), and below zero the time of day the number falls on (-0.25 is "18:00"); the clock
// does not run on to the next second, minute or hour for the part it does not show (a tenth
// of a second before midnight is "23:59:59" with "h:mm:ss"), and the fractions of a second it
// shows are rounded, never to a whole second.
//
// A span of time ("[h]:mm:ss", "[hh]:mm", "[mm]:ss", "[ss]"): the bracketed unit counts the
// whole span, beyond a day too, and the units after it what is left of the next unit up. The
// number is rounded to the seconds or to the fractions of a second the format shows, then cut
// to the units it shows (0.5 with "[hh]:mm" is "12:00", 1.5 is "36:00"); below zero with a
// minus before it in the first section only.
//
// A section of words alone ("lebih", "-", or nothing) shows its words, the same for every
// number it takes.

#include <QString>

#include <memory>

namespace kliniva::platform {

class NumberFormat {
public:
    enum class Kind {
        Plain, // a plain number
        Date,  // a date, or a date with its time
        Time,  // a section shows a time of day or a span of time: show() says what a number shows
    };

    // What a format of Kind::Time shows for one number.
    struct Shown {
        enum class What {
            Number, // the number itself: its section shows digits, or no section takes it
            Date,   // the number as a date: its section shows a date
            Text,   // `text`: a time of day, a span of time, or the section's words
        };
        What what = What::Number;
        QString text;
    };

    // A plain number (the general format).
    NumberFormat() = default;
    // The format numbered `id` whose code is `code` (empty for a built-in format the workbook
    // does not spell out), read once: a format of Kind::Time keeps its sections' parts, so a
    // number shown by it is never read from the code again.
    static NumberFormat of(int id, const QString& code);

    Kind kind() const { return kind_; }
    // What the section the number falls in shows of it.
    Shown show(double days) const;
    // What the parts of a format of Kind::Time take in memory (the format's sections, their
    // words and their parts), 0 for any other.
    qint64 heldBytes() const;

    struct Parsed;

private:
    Kind kind_ = Kind::Plain;
    std::shared_ptr<const Parsed> parsed_; // Kind::Time
};

} // namespace kliniva::platform
