#pragma once
// Why a workbook from outside is not read: thrown inside the workbook reader (or by a sink
// that takes its cells) as soon as a bound is passed or the file is found broken, and handed
// to the caller as the reading's error message and fault.

#include <QString>

#include <utility>

namespace kliniva::platform {

// What is wrong with a workbook that was not read: what the first line of its message says
// (pesanWorkbookTakTerbaca, platform/workbookreader.h).
enum class WorkbookFault {
    None,
    NotOpened, // the file cannot be opened: missing, not to be read, no regular file
    Damaged,   // no workbook that can be read: damaged, cut short, of another kind, protected, too old
    TooLarge,  // a workbook larger than the program reads at once
};

struct WorkbookRefusal {
    WorkbookRefusal(WorkbookFault fault, QString message, QString detail = {})
        : fault(fault)
        , message(std::move(message))
        , detail(std::move(detail))
    {
    }
    WorkbookFault fault;
    QString message; // for the operator
    QString detail;  // what a library or the XML scanner said, for the event log only
};

// More cells holding a value in sheet `sheet` than a reading takes (workbookLimits::maxCells).
[[noreturn]] void refuseTooManyCells(const QString& sheet);
// More strings in the shared-strings table than a reading takes (workbookLimits::maxSharedStrings).
[[noreturn]] void refuseTooManyStrings();
// A cell outside the largest sheet a spreadsheet program has; `sheet` may be empty when
// the sheet is not known by name yet.
[[noreturn]] void refuseBeyondSheet(const QString& sheet);
// More text held than a reading takes (workbookLimits::maxTextChars).
[[noreturn]] void refuseTooMuchText();

class FileBiasa;
// Refuses a file that FileBiasa (platform/filebiasa.h) did not open, and one larger than any
// workbook that is read (workbookLimits::maxFileBytes).
void refuseUnlessReadable(const FileBiasa& file);

} // namespace kliniva::platform
