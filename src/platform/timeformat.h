#pragma once
// Number formats that show a time, and the text they show for a number (a day is 1), as the
// spreadsheet program shows it.
//
// A time of day ("hh:mm", "h:mm:ss", "h:mm AM/PM", "mm:ss.0"; no day, month or year) shows
// the number's fraction of a day, whatever whole days stand before it (1.5 with "hh:mm" is
// "12:00"); the clock does not run on to the next second, minute or hour for the part it does
// not show (a tenth of a second before midnight is "23:59:59" with "h:mm:ss"), and the
// fractions of a second it shows are rounded, never to a whole second. Below zero: the
// format's second section shows the number without its minus, or, without one, the time of
// day the number falls on (-0.25 is "18:00").
//
// A span of time ("[h]:mm:ss", "[hh]:mm", "[mm]:ss", "[ss]"): the bracketed unit counts the
// whole span, beyond a day too, and the units after it what is left of the next unit up. The
// number is rounded to the seconds or to the fractions of a second the format shows, then cut
// to the units it shows (0.5 with "[hh]:mm" is "12:00", 1.5 is "36:00"); below zero with a
// minus before it, or by the format's second section when it has one.

#include <QString>

#include <optional>

namespace kliniva::platform {

// Whether the first section of the number format `code` shows a span of time: it holds a
// bracketed hour, minute or second ([h], [hh], [m], [mm], [s], [ss], in either case).
bool isElapsedFormat(const QString& code);

// `days` as the elapsed-time format `code` shows it; nothing for a number that is no finite
// span the format could show.
std::optional<QString> elapsedText(double days, const QString& code);

// `days` as the time-of-day format `code` shows it; nothing for a number that is not finite.
std::optional<QString> timeOfDayText(double days, const QString& code);

} // namespace kliniva::platform
