#pragma once
// Reading workbooks chosen by the operator: .xls (BIFF, through freexl) and .xlsx.
// A sheet comes back as rows of cells: texts as QString, numbers as double, dates and
// date-times as QDateTime, times as QTime; an empty cell is an invalid QVariant.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kliniva::platform {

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

// The cells of a workbook as they are read, for a caller that keeps only part of them.
// Sheets come in the workbook's order, the cells of a sheet in the order the file lists
// them (rows and columns counted from 0), each value as readWorkbook holds it. A cell
// without value marks a row that exists; a row may come without any cell.
class WorkbookSink {
public:
    virtual ~WorkbookSink() = default;
    // A sheet begins; false when its cells are not wanted (they are then not read).
    virtual bool sheet(const QString& name) = 0;
    virtual void cell(int row, int col, const QVariant& value) = 0;
};

// Hands the cells of a sheet held in memory to `sink` (without its sheet()), as reading its
// file would.
void replaySheet(const WorkbookSheet& sheet, WorkbookSink& sink);

// Reads the workbook at `path` into `sink`. An .xlsx sheet is read from the file as it is
// handed on, without holding the sheet or its text in memory. False, with `error`, when
// the file cannot be read as a workbook.
bool readWorkbook(const QString& path, WorkbookSink& sink, QString* error = nullptr);

// The date-time of a spreadsheet serial day number (1900 date system, or 1904).
QDateTime serialToDateTime(double serial, bool date1904 = false);

} // namespace kliniva::platform
