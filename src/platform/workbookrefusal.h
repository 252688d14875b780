#pragma once
// Why a workbook from outside is not read: thrown inside the workbook reader (or by a sink
// that takes its cells) as soon as a bound is passed, and handed to the caller as the
// reading's error message.

#include <QString>

#include <utility>

namespace kliniva::platform {

struct WorkbookRefusal {
    explicit WorkbookRefusal(QString message, QString detail = {})
        : message(std::move(message))
        , detail(std::move(detail))
    {
    }
    QString message; // for the operator
    QString detail;  // what a library or the XML scanner said, for the event log only
};

// More cells than the reader takes for a whole workbook.
[[noreturn]] void refuseTooManyCells();
// A cell outside the largest sheet a spreadsheet program has; `sheet` may be empty when
// the sheet is not known by name yet.
[[noreturn]] void refuseBeyondSheet(const QString& sheet);
// More text held than a workbook holds (workbookLimits::maxTextChars).
[[noreturn]] void refuseTooMuchText();

} // namespace kliniva::platform
