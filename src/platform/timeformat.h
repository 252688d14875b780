#pragma once
// The number formats of a workbook's cell styles, each read once from its code: whether a
// style shows a number as a plain number, a date or a time, and for a format whose sections
// show a date or a time the section a number falls in and what it shows there (a day is 1),
// as the spreadsheet program shows it.
//
// A format has up to four sections, split at the semicolons outside quoted texts, brackets and
// escapes. The fourth, or the last of two or three when it holds "@", shows texts, never a
// number; the others show numbers. Without conditions the only section shows every number;
// of two, the first shows the numbers at and above zero and the second those below; of three,
// the first those above zero, the second those below and the third zero. A condition in
// brackets ("[<0.5]", "[>=1]", "[=0]", "[<>0]") on the first section, and perhaps on the
// second, chooses instead: the first section whose condition holds; after them, of two
// sections the second shows every other number, of three the second those below zero and the
// third the rest ("[>0]" first of two, or alone, takes zero as well, as no condition does). A number that
// no section takes shows as a plain number (the spreadsheet program shows it so, though
// without its minus). A format with a condition elsewhere (on the second section alone, on the
// third, two in one section) is no format the spreadsheet program takes: every number shows
// plain. A format whose sections show a time or a date each number shows as the section it
// falls in does: a time or a span of time as its text, a date as a date (not as a text),
// digits as the number itself, words as those words; "[=0]\"-\";dd/mm/yyyy" shows 0 as "-"
// and 45000 as 15 March 2023, "[>=1000]dd/mm/yyyy;0" shows 5 as the number 5. A date alone
// (one section, no condition) shows every number as a date. A format that shows neither a
// date nor a time shows plain numbers, whatever words a section holds.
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
// number it takes. AM/PM and A/P print nothing outside a time of day: a span's section or a
// section of words keeps nothing of them once the format is read. Nor do they make a section
// a date (the "m" of AM/PM is no month): "\"Jam\" AM/PM" is words, as "\"Jam\" A/P" is,
// while a date or a time beside them ("dd/mm/yyyy AM/PM", "h AM/PM", "mm AM/PM") stays one.

#include <QString>

#include <memory>

namespace kliniva::platform {

class NumberFormat {
public:
    enum class Kind {
        Plain,     // a plain number
        Date,      // a date, or a date with its time
        BySection, // the section a number falls in says what it shows: show() (a format with a
                   // time or a span of time, or with a date beside other sections or conditions)
    };

    // What a format of Kind::BySection shows for one number.
    struct Shown {
        enum class What {
            Number, // the number itself: its section shows digits, or no section takes it
            Date,   // `number` as a date: its section shows a date
            Text,   // `text`: a time of day, a span of time, or the section's words
        };
        What what = What::Number;
        QString text;
        // What::Date: the number the date stands for, without its minus in a section that
        // shows the numbers below zero without it ("0;dd/mm/yyyy" shows -45000 as 15 March 2023).
        double number = 0;
    };

    // A plain number (the general format).
    NumberFormat() = default;
    // The format numbered `id` whose code is `code` (empty for a built-in format the workbook
    // does not spell out), read once: a format of Kind::BySection keeps its sections' parts, so a
    // number shown by it is never read from the code again.
    static NumberFormat of(int id, const QString& code);

    Kind kind() const { return kind_; }
    // What the section the number falls in shows of it.
    Shown show(double days) const;
    // What the parts of a format of Kind::BySection take in memory (the format's sections, their
    // words and their parts), 0 for any other.
    qint64 heldBytes() const;

    struct Parsed;

private:
    Kind kind_ = Kind::Plain;
    std::shared_ptr<const Parsed> parsed_; // Kind::BySection
};

} // namespace kliniva::platform
