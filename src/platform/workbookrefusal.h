#pragma once
// Why a workbook from outside is not read: thrown inside the workbook reader as soon as a
// bound is passed, and handed to the caller as the reading's error message.

#include <QString>

namespace kliniva::platform {

struct WorkbookRefusal {
    QString message;
};

// More cells than the reader takes for a whole workbook.
[[noreturn]] void refuseTooManyCells();
// A cell outside the largest sheet a spreadsheet program has; `sheet` may be empty when
// the sheet is not known by name yet.
[[noreturn]] void refuseBeyondSheet(const QString& sheet);
// More text in the cells handed over than a reading takes from a file of that size
// (workbookLimits::textBudget, `budget`).
[[noreturn]] void refuseTooMuchText(qint64 budget);

} // namespace kliniva::platform
