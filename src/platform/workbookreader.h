#pragma once
// Reading workbooks chosen by the operator: .xls (BIFF, through freexl) and .xlsx.
// A sheet comes back as rows of cells: texts as QString, numbers as double, dates and
// date-times as QDateTime, times as QTime; an empty cell is an invalid QVariant. A date
// that cannot be told for sure comes back as an invalid QDate: in the 1900 date system,
// serial numbers before 1 March 1900 mean different days to different spreadsheet programs
// (one counts a 29 February 1900 that never was, the other does not).
//
// Workbooks are files from outside: whatever they declare, reading one never takes more
// than the bounds below; a workbook beyond any of them is refused with a message, before
// much time or memory is spent on it. XML parts holding a document type definition
// (and with it entity expansion or outside entities) are refused as well.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kliniva::platform {

namespace workbookLimits {
constexpr int maxRows = 1048576;
constexpr int maxColumns = 16384;
constexpr qint64 maxCells = 4000000;              // the used ranges of all sheets together
constexpr qint64 maxUnpackedBytes = 128LL << 20;  // the parts of an .xlsx, unpacked, together
constexpr qint64 maxFileBytes = 128LL << 20;      // the workbook file
} // namespace workbookLimits

struct WorkbookSheet {
    QString name;
    // Row 1 of the sheet first; every row as long as the sheet's widest row.
    QList<QVariantList> rows;
};

struct WorkbookContent {
    bool ok = false;
    QString error;
    QList<WorkbookSheet> sheets; // in the workbook's order

    QStringList sheetNames() const;
    // The sheet of that name (compared without regard to case), or nullptr.
    const WorkbookSheet* sheet(const QString& name) const;
};

// Reads the whole workbook; the kind is taken from the file's content, not its name.
WorkbookContent readWorkbook(const QString& path);
WorkbookContent readXls(const QString& path);
WorkbookContent readXlsx(const QString& path);

// The date-time of a spreadsheet serial day number (1900 date system, or 1904). Invalid
// for a number out of range and, in the 1900 system, before 1 March 1900 (serial 61).
QDateTime serialToDateTime(double serial, bool date1904 = false);

} // namespace kliniva::platform
