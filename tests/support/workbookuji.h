#pragma once
// Workbooks written on the spot by tests, and workbooks read whole by tests.
//
// The program never holds a whole workbook: it reads a sheet a cell at a time into what it
// keeps of it (platform/workbookreader.h, import/importxls.h). The tests read one whole on
// that same reading, to look at its cells: bacaWorkbook holds what the sheets hold, not the
// range they span. A row reaches to its last cell holding a value (a row without one is
// empty), a sheet to its last row holding one; a short text that comes again shares the copy
// read before. A note in IV1 and a number in A65536 are two cells and 65,536 rows, not 16.7
// million cells.

#include "platform/workbookreader.h"
#include "platform/workbookrefusal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace kliniva::testing {

// Writes an .xlsx workbook at `path` with one sheet whose rows are `rows` (row 1 first);
// returns the path, or an empty text when it could not be written.
QString tulisWorkbook(const QString& path, const QString& sheet, const QList<QVariantList>& rows);

struct WorkbookSheet {
    QString name;
    // Row 1 of the sheet first, up to its last row holding a value; each row up to its last
    // cell holding a value (an empty cell is an invalid QVariant).
    QList<QVariantList> rows;
};

struct WorkbookContent {
    bool ok = false;
    QString error;
    platform::WorkbookFault fault = platform::WorkbookFault::None; // what is wrong when not ok
    QList<WorkbookSheet> sheets;                                   // in the workbook's order

    QStringList sheetNames() const;
    // The sheet of that name (compared without regard to case), or nullptr.
    const WorkbookSheet* sheet(const QString& name) const;
};

// One part of the .xlsx file at `path` as stored (e.g. "xl/worksheets/sheet1.xml"); empty
// when the file or the part cannot be read.
QByteArray bagianWorkbook(const QString& path, const char* nama);

// Why `xml` is not well-formed XML (the XML reader's error, with its place), or an empty text
// when it is: what every other program reading the part asks first.
QString salahXml(const QByteArray& xml);

// Every sheet of the workbook at `path`, each cell as platform::readWorkbook hands it on;
// not ok, with the reading's error and fault, when the reading fails.
WorkbookContent bacaWorkbook(const QString& path);

// Hands the cells of a sheet held in memory that hold a value to `sink` (without its
// sheet()), as reading its file would.
void replaySheet(const WorkbookSheet& sheet, platform::WorkbookSink& sink);

} // namespace kliniva::testing
