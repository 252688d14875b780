#pragma once
// Number formats that show a span of time ("[h]:mm:ss", "[hh]:mm", "[mm]:ss", "[ss]"): the
// bracketed unit counts the whole span, beyond a day too, and the units after it what is
// left of the next unit up. A number is shown as the spreadsheet program shows it: rounded
// to the seconds or to the fractions of a second the format shows, then cut to the units it
// shows (0.5 with "[hh]:mm" is "12:00", 1.5 is "36:00"); below zero with a minus before it,
// or by the format's second section when it has one.

#include <QString>

#include <optional>

namespace kliniva::platform {

// Whether the first section of the number format `code` shows a span of time: it holds a
// bracketed hour, minute or second ([h], [hh], [m], [mm], [s], [ss], in either case).
bool isElapsedFormat(const QString& code);

// `days` (a day is 1) as the elapsed-time format `code` shows it; nothing for a number that
// is no finite span the format could show.
std::optional<QString> elapsedText(double days, const QString& code);

} // namespace kliniva::platform
