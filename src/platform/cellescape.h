#pragma once
// The texts of an .xlsx workbook's cells as the format carries them. Its XML cannot carry
// every character a stored text may hold: NUL and the other control characters but tab and
// line feed (a carriage return would come back as a line feed), U+FFFE, U+FFFF and a lone
// half of a surrogate pair. Such a character is written as _xHHHH_, its UTF-16 unit in four
// hexadecimal digits; a text's own _xHHHH_ gets its underscore written as _x005F_, so that a
// reading gives it back as it is. The writer and the reader of workbooks go by this one
// description, so that a text written and read again is the text it was, unit for unit.

#include <QString>
#include <QStringView>

namespace kliniva::platform {

// Whether `text` holds at `at` what a reading takes for one escaped unit: "_x", four
// hexadecimal digits (of either case) and "_".
bool escapeAt(QStringView text, qsizetype at);

// A cell's text as read: every escape turned into the unit it stands for, in one pass (the
// "_x0041_" after a "_x005F_" stays as it is).
QString unescapeCellText(QStringView text);

// Whether the unit of `text` at `at` has to be written as an escape: XML cannot carry it.
bool writtenEscaped(QStringView text, qsizetype at);

// Whether the underscore of `text` at `at` has to be written as _x005F_: what follows it would
// read as an escape once the text is written. That is a text's own _xHHHH_, and also an
// _xHHHH right before a unit written escaped (whose escape brings the closing underscore).
bool underscoreEscaped(QStringView text, qsizetype at);

// The escape of one UTF-16 unit: "_xHHHH_" in capitals.
QByteArray escapeOf(char16_t unit);

} // namespace kliniva::platform
