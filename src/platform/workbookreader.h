#pragma once
// Reading workbooks chosen by the operator: .xls (the records of Excel 5 to 2003 in a
// compound file, read through libgsf; platform/xlsbook.h) and .xlsx.
// A sheet comes back as rows of cells: texts as QString, numbers as double, true and false
// as bool, dates and date-times as QDateTime, times as QTime; an empty cell is an invalid
// QVariant. A formula cell gives the result saved with it, as the spreadsheet shows it. A
// date that cannot be told for sure comes back as an invalid QDate: in the 1900 date
// system, serial numbers before 1 March 1900 mean different days to different spreadsheet
// programs (one counts a 29 February 1900 that never was, the other does not). A cell whose
// value is an error, or a formula saved without its result, comes back as CellWithoutValue.
//
// Workbooks are files from outside: whatever they declare, reading one never takes more
// than the bounds below, which a workbook that a practice fills never reaches; a workbook
// beyond any of them is refused with a message that says which bound it passes, before much
// time or memory is spent on it. The time of a reading follows the bytes it unpacks and
// scans, its memory the text it holds: a sheet part is scanned as it is unpacked, never held
// whole. XML parts holding a document type definition (and with it entity expansion or
// outside entities) are refused as well. A refusal's message is for the operator; what a
// library or the XML scanner said of a broken part goes to the event log.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace kliniva::platform {

namespace workbookLimits {
constexpr int maxRows = 1048576;
constexpr int maxColumns = 16384;
constexpr qint64 maxCells = 4000000;         // the used ranges of all sheets together
constexpr qint64 maxFileBytes = 128LL << 20; // the workbook file

// The text a workbook holds, in characters: the shared strings, each counted once (cells
// that name one share its text), and the texts that cells hold of their own. As much as an
// .xls file of maxFileBytes can hold; what one reading holds of it is no more.
constexpr qint64 maxTextChars = 128LL << 20;

// The parts of an .xlsx that are read, unpacked, together: the most that a workbook within
// the bounds above takes in its XML, however well it compresses. Every cell with its
// markup, its share of its row's and a shared string's item (128 bytes each), and every
// character of text in UTF-8 or written as a reference (4 bytes each): about 1,000 MB.
constexpr qint64 cellMarkupBytes = 128;
constexpr qint64 textCharBytes = 4;
constexpr qint64 maxUnpackedBytes = maxCells * cellMarkupBytes + maxTextChars * textCharBytes;
} // namespace workbookLimits

// A cell that shows no value that could be taken: an error value (`error` holds the text
// the spreadsheet shows for it, as "#DIV/0!"), or a formula saved without its result
// (`error` empty).
struct CellWithoutValue {
    QString error;
    bool operator==(const CellWithoutValue&) const = default;
};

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
// them (rows and columns counted from 0), each value as readWorkbook holds it; only cells
// that hold a value. The bounds above apply as to readWorkbook. Cells that name one shared
// string hand over one text between them (copies of one QString). A sink that takes more
// than it can hold stops the reading by throwing a WorkbookRefusal
// (platform/workbookrefusal.h): its message becomes the reading's error.
class WorkbookSink {
public:
    virtual ~WorkbookSink() = default;
    // A sheet begins; false when its cells are not wanted (they are then not read).
    virtual bool sheet(const QString& name) = 0;
    virtual void cell(int row, int col, const QVariant& value) = 0;
};

// Reads the workbook at `path` into `sink`. An .xlsx sheet is handed on as it is read,
// without holding the sheet in memory. False, with `error`, when the file cannot be read
// as a workbook or is refused.
bool readWorkbook(const QString& path, WorkbookSink& sink, QString* error = nullptr);

// A workbook chosen once and read as often as wanted: its sheet list at the choice, then one
// sheet or another. An .xls is held in memory from its opening (its workbook stream is
// taken in whole), as it was then. An .xlsx keeps its archive open and, from the first
// reading that wants a sheet, its shared strings and cell styles (read once, however many
// strings), and unpacks a sheet's part again at each reading, as it is scanned; when its
// file was changed or replaced since, it is opened again as the file is now. The bounds
// above apply as to readWorkbook.
class OpenedWorkbook {
public:
    OpenedWorkbook();
    ~OpenedWorkbook();
    OpenedWorkbook(OpenedWorkbook&&) noexcept;
    OpenedWorkbook& operator=(OpenedWorkbook&&) noexcept;

    // False, with `error`, when the file cannot be read as a workbook or is refused; a
    // workbook held before is let go either way.
    bool open(const QString& path, QString* error = nullptr);
    const QStringList& sheetNames() const;
    // As readWorkbook(path, sink, error), with the .xls as it was at its opening.
    bool read(WorkbookSink& sink, QString* error = nullptr) const;

private:
    struct Held;
    std::unique_ptr<Held> held_;
};

// Hands the cells of a sheet held in memory that hold a value to `sink` (without its
// sheet()), as reading its file would.
void replaySheet(const WorkbookSheet& sheet, WorkbookSink& sink);

// The date-time of a spreadsheet serial day number (1900 date system, or 1904). Invalid
// for a number out of range and, in the 1900 system, before 1 March 1900 (serial 61).
QDateTime serialToDateTime(double serial, bool date1904 = false);

} // namespace kliniva::platform
