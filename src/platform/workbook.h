#pragma once
// Writing new .xlsx workbooks (libxlsxwriter) and handing them to the desktop's
// spreadsheet program.

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace kliniva::platform {

struct CellStyle {
    bool bold = false;
    QColor fontColor;  // invalid: the default colour
    QColor fill;       // invalid: no fill
};

// One new workbook with one sheet. Cells are written row by row, top to bottom
// (rows and columns count from 0). Texts are always written as text cells: a text
// that looks like a formula or a number stays the text it is.
class WorkbookWriter {
public:
    WorkbookWriter();
    ~WorkbookWriter();
    WorkbookWriter(const WorkbookWriter&) = delete;
    WorkbookWriter& operator=(const WorkbookWriter&) = delete;

    // Creates the workbook file at `path` with one sheet named `sheetName`.
    bool create(const QString& path, const QString& sheetName = QStringLiteral("Sheet1"));
    bool isOpen() const;

    void writeText(int row, int col, const QString& text, const CellStyle& style = {});
    void writeNumber(int row, int col, double value, const CellStyle& style = {});
    // A date before 1 March 1900 is written as its text "M/d/yyyy".
    void writeDate(int row, int col, const QDateTime& value, const CellStyle& style = {});
    // A cell without value that carries a style.
    void writeBlank(int row, int col, const CellStyle& style);
    // Writes the value by its kind: texts as text, numbers as numbers, dates as dates; null leaves the cell empty.
    void writeValue(int row, int col, const QVariant& value, const CellStyle& style = {});

    // Fits every written column to the longest line written into it.
    void fitColumns();

    // Finishes the file. False when anything could not be written.
    bool close();
    QString error() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Makes a new private folder (mode 0700) for an exported workbook and returns the
// file path inside it; empty when no folder could be made.
QString newExportPath(const QString& baseName);

// Hands a finished workbook to the spreadsheet program of the desktop.
class SpreadsheetOpener {
public:
    virtual ~SpreadsheetOpener() = default;
    // False when no program could be asked to open it.
    virtual bool open(const QString& path) = 0;
};

class RecordingSpreadsheetOpener final : public SpreadsheetOpener {
public:
    bool open(const QString& path) override
    {
        opened.append(path);
        return !fail;
    }
    QStringList opened;
    bool fail = false;
};

SpreadsheetOpener& spreadsheetOpener();
void setSpreadsheetOpener(SpreadsheetOpener* o);

} // namespace kliniva::platform
