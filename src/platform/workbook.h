#pragma once
// Writing new .xlsx workbooks (libxlsxwriter) and handing them to the desktop's
// spreadsheet program.

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace kliniva::platform {

struct CellStyle {
    bool bold = false;
    QColor fontColor;  // invalid: the default colour
    QColor fill;       // invalid: no fill
};

// One new workbook with one sheet. Cells are written row by row, top to bottom
// (rows and columns count from 0). Texts are always written as text cells: a text
// that looks like a formula or a number stays the text it is. Every unit of a text is
// written, those that XML cannot carry as the format's escapes (platform/cellescape.h), so
// that a reading gives the text back unit for unit; only a text longer than a cell holds
// is cut, never inside a character.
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
    // The failure was a full disk (or a quota used up) where the file or its temporary
    // files go.
    bool diskFull() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The folder in which the private folders of exported workbooks are made (the system's
// folder for temporary files).
QString exportFolder();

// Makes a new private folder (mode 0700) for an exported workbook in exportFolder() and
// returns the file path inside it; empty when no folder could be made (errno says why).
QString newExportPath(const QString& baseName);

// Hands a finished workbook to the spreadsheet program of the desktop.
class SpreadsheetOpener {
public:
    // Whether the desktop opened the workbook.
    using Answered = std::function<void(bool opened)>;
    virtual ~SpreadsheetOpener() = default;
    // Asks the desktop to open the workbook, without waiting for it (no nested event loop);
    // `answered` runs once with the desktop's own answer, which may come long after, or
    // before open() returns (no opener at all; a test double), and never once the program
    // is ending.
    virtual void open(const QString& path, Answered answered) = 0;
};

class RecordingSpreadsheetOpener final : public SpreadsheetOpener {
public:
    void open(const QString& path, Answered answered) override
    {
        opened.append(path);
        if (answered)
            answered(!fail);
    }
    QStringList opened;
    bool fail = false;
};

// The desktop's opener of documents ("xdg-open", or another program by name or path), run
// with the workbook as its only argument. Its exit status is the answer: it opened the
// workbook when it ended with 0; it did not when it could not be started (none on the
// search path), ended with another status (xdg-open with no program for the file: 3) or
// was killed. A generic desktop's opener ends only when the spreadsheet program it started
// ends: the answer then comes when the operator closes it. The opener writes where the
// program writes (its console), so the spreadsheet program it starts never writes into a
// pipe that ends with this program; its failures go to the event log.
class DesktopSpreadsheetOpener final : public SpreadsheetOpener {
public:
    explicit DesktopSpreadsheetOpener(QString program = QStringLiteral("xdg-open"));
    void open(const QString& path, Answered answered) override;

private:
    QString program_;
};

SpreadsheetOpener& spreadsheetOpener();
void setSpreadsheetOpener(SpreadsheetOpener* o);

} // namespace kliniva::platform
