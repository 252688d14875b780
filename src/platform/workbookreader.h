#pragma once
// Reading workbooks chosen by the operator: .xls (the records of Excel 5 to 2003 in a
// compound file, read through libgsf; platform/xlsbook.h) and .xlsx.
// A sheet's cells come as values: texts as QString, numbers as double, true and false as
// bool, dates and date-times as QDateTime, a number that a time format shows (a time of day,
// a span of time) or that falls in a section of words of a time or date format as ShownTime
// with its text (platform/timeformat.h: the section a number falls in, by its sign or by the
// format's conditions, as the spreadsheet shows it; a number in a date format's section of
// digits as the number). A formula cell gives the result saved with it, as the spreadsheet
// shows it. A date that cannot be told for sure
// comes back as an invalid QDate: in the 1900 date system, serial numbers before 1 March 1900
// mean different days to different spreadsheet programs (one counts a 29 February 1900 that
// never was, the other does not). A cell whose value is an error, or a formula saved without
// its result, comes back as CellWithoutValue: also one saved with an empty or blank value
// where only a text result can be empty (.xlsx), and one whose result is an empty text in an
// .xls whose formulas were never calculated (platform/xlsbook.h).
//
// Workbooks are files from outside: whatever they declare, reading one never takes more
// than the bounds below, which a workbook that a practice fills never reaches; a workbook
// beyond any of them is refused with a message that says which bound it passes, before much
// time or memory is spent on it. The time of a reading follows the bytes it unpacks and
// scans, its memory the text and the cells it holds: a sheet part is scanned as it is
// unpacked, never held whole, and the cells are counted in the sheets read only. XML parts
// holding a document type definition (and with it entity expansion or outside entities) are
// refused as well. A refusal's message is for the operator, with what is wrong
// (WorkbookFault); what a library or the XML scanner said of a broken part goes to the event
// log.

#include "platform/workbookrefusal.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace kliniva::platform {

namespace workbookLimits {
constexpr int maxRows = 1048576;
constexpr int maxColumns = 16384;

// One ceiling for what a reading of a sheet holds in memory, with the import's preview of
// it: its text and its cells. The text has a bound of its own; the cells take what it leaves.
constexpr qint64 maxHeldBytes = 1LL << 30;

// The text a reading holds, in characters: the shared strings, each counted once (cells that
// name one share its text), the texts that the cells read hold of their own (a time's text as
// its format shows it too), and the number formats' codes with what the readers keep of them
// (each style's format, a time format's parts, counted at two bytes a character). Held as
// UTF-16, two bytes a character.
constexpr qint64 maxTextChars = 128LL << 20;
constexpr qint64 heldCharBytes = 2;

// What a reading and the preview keep of a cell besides its text, at most: the record an .xls
// keeps of it (18 bytes for a number), the preview's end and kind of it (5 bytes, and its
// share of its row), and the cell with its place (40 bytes) when a sheet lists its rows out
// of order and they are put in order.
constexpr qint64 heldCellBytes = 64;

// The cells holding a value that one sheet read may have: 12,582,912, a whole sheet of 12
// columns. A shared-strings table may hold as many strings.
constexpr qint64 maxCells = (maxHeldBytes - maxTextChars * heldCharBytes) / heldCellBytes;
constexpr qint64 maxSharedStrings = maxCells;

// The workbook file: as large as an .xls holding all of the above in its widest form. Every
// character of text at two bytes (a text with any character beyond Latin-1 keeps all of its
// characters so), every shared string's length and options (3 bytes), the headers of the
// records that carry a long table or text on (5 bytes in every 8,224), every cell's record
// (18 bytes, a number's), the compound file's table of where each 512 bytes lie (4 bytes
// each) and 16 MB for all else (the rows' records, styles, names, the file's other streams):
// about 528 MB. An .xlsx holding as much is far smaller.
constexpr qint64 xlsTextBytes = maxTextChars * 2 + maxSharedStrings * 3;
constexpr qint64 xlsRecordBytes = xlsTextBytes + xlsTextBytes / 8219 * 5 + maxCells * 18;
constexpr qint64 maxFileBytes = xlsRecordBytes + xlsRecordBytes / 128 + (16LL << 20);

// The parts of an .xlsx that are read, unpacked, together: the most that a workbook within
// the bounds above takes in its XML, however well it compresses. Every cell with its
// markup, its share of its row's and a shared string's item (128 bytes each), and every
// character of text in UTF-8 or written as a reference (4 bytes each): 2,048 MB.
constexpr qint64 cellMarkupBytes = 128;
constexpr qint64 textCharBytes = 4;
constexpr qint64 maxUnpackedBytes = maxCells * cellMarkupBytes + maxTextChars * textCharBytes;
} // namespace workbookLimits

// A number that a time format shows: `days` the number, `text` as the format shows it. A
// time-of-day format ("hh:mm", "h:mm AM/PM") shows its fraction of a day (1.5 is "12:00"
// and "12:00 PM"), an elapsed-time format ("[h]:mm:ss", "[mm]:ss") the whole span (1.5 is
// "36:00:00"); a section of words of a time or date format shows them (1.5 with
// "[>=1]\"lebih\";hh:mm" is "lebih", 0 with "[=0]\"-\";dd/mm/yyyy" is "-").
struct ShownTime {
    double days = 0;
    QString text;
    bool operator==(const ShownTime&) const = default;
};

// A cell that shows no value that could be taken: an error value (`error` holds the text
// the spreadsheet shows for it, as "#DIV/0!"), or a formula saved without its result
// (`error` empty).
struct CellWithoutValue {
    QString error;
    bool operator==(const CellWithoutValue&) const = default;
};

// The cells of a workbook as they are read, for a caller that keeps what it wants of them.
// Sheets come in the workbook's order, the cells of a sheet in the order the file lists
// them (rows and columns counted from 0); only cells that hold a value. Cells that name one
// long shared string (SharedStrings::kLong characters or more, platform/sharedstrings.h)
// hand over one text between them (copies of one QString). A sink that takes more than it
// can hold stops the reading by throwing a WorkbookRefusal (platform/workbookrefusal.h): its
// message becomes the reading's error.
class WorkbookSink {
public:
    virtual ~WorkbookSink() = default;
    // A sheet begins; false when its cells are not wanted (they are then not read).
    virtual bool sheet(const QString& name) = 0;
    virtual void cell(int row, int col, const QVariant& value) = 0;
};

// Reads the workbook at `path` into `sink`. An .xlsx sheet is handed on as it is read,
// without holding the sheet in memory. False, with `error` and `fault`, when the file cannot
// be read as a workbook or is refused.
bool readWorkbook(const QString& path, WorkbookSink& sink, QString* error = nullptr, WorkbookFault* fault = nullptr);

// The message that tells the operator that the workbook at `path` was not read: its first
// line says what is wrong (the file cannot be opened; it is damaged or no workbook; it is
// larger than the program reads at once), then the file, then `why`.
QString pesanWorkbookTakTerbaca(const QString& path, WorkbookFault fault, const QString& why);

// A workbook chosen once and read as often as wanted: its sheet list at the choice, then one
// sheet or another. An .xls is held in memory from its opening (its shared strings, and its
// sheets' records taken in whole), as it was then. An .xlsx keeps its archive open and, from
// the first reading that wants a sheet, its shared strings and cell styles (read once,
// however many strings), and unpacks a sheet's part again at each reading, as it is scanned;
// when its file was changed or replaced since, it is opened again as the file is now.
class OpenedWorkbook {
public:
    OpenedWorkbook();
    ~OpenedWorkbook();
    OpenedWorkbook(OpenedWorkbook&&) noexcept;
    OpenedWorkbook& operator=(OpenedWorkbook&&) noexcept;

    // False, with `error` and `fault`, when the file cannot be read as a workbook or is
    // refused; a workbook held before is let go either way.
    bool open(const QString& path, QString* error = nullptr, WorkbookFault* fault = nullptr);
    const QStringList& sheetNames() const;
    // As readWorkbook(path, sink, error, fault), with the .xls as it was at its opening.
    bool read(WorkbookSink& sink, QString* error = nullptr, WorkbookFault* fault = nullptr) const;

private:
    struct Held;
    std::unique_ptr<Held> held_;
};

// The date-time of a spreadsheet serial day number (1900 date system, or 1904). Invalid
// for a number out of range and, in the 1900 system, before 1 March 1900 (serial 61).
QDateTime serialToDateTime(double serial, bool date1904 = false);

} // namespace kliniva::platform
