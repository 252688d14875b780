#pragma once
// An .xls workbook: the records of Excel 97 to 2003 (BIFF8), or of Excel 5 and 95 (BIFF5),
// in the workbook stream of a compound file. libgsf reads the compound file; the records
// are read here. At the opening the workbook-wide records are read as they come from the
// file (the shared strings go into the store the .xlsx reader holds them in, and nothing
// else is kept of them), and the sheets' records after them are taken in whole; the cells
// of a sheet are then read from memory, as often as wanted, in the order the records list
// them.
//
// Of the records only what a value needs is read: the sheet list, the shared strings, the
// number formats of the cell styles, the date system and each cell's value. A formula cell
// gives the result the spreadsheet program saved with it. An empty text saved as a formula's
// result is that result only in a workbook that was calculated: one that names the
// calculation that last calculated it (as spreadsheet programs do), or one holding a formula
// with another result. In a workbook that holds neither, every formula was written with an
// empty text in place of its result (as Python's xlwt writes them), and such a formula has
// no result.

#include "platform/sharedstrings.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace kliniva::platform {

struct XlsCell {
    enum class Kind {
        Number,   // `number`, shown by the number format of cell style `xf`
        Text,     // `text` (may be empty)
        Boolean,  // `boolean`
        Error,    // an error value, `error` its code (0x07 for #DIV/0!, ...)
        NoResult, // a formula saved without its result (or with an empty text in its place)
    };
    int row = 0;
    int col = 0;
    Kind kind = Kind::Number;
    quint16 xf = 0;
    double number = 0;
    bool boolean = false;
    quint8 error = 0;
    QString text;
    bool shared = false; // `text` is a shared string's, held once by the book
};

// The text a spreadsheet program shows for an error code of a cell ("#DIV/0!"; "#N/A" for
// a code it does not know).
QString xlsErrorText(quint8 code);

class XlsBook {
public:
    struct Sheet {
        QString name;
        qint64 offset = 0; // where its records begin among the sheets' records held
        qint64 end = 0;    // where the next sheet's records begin
    };

    // Reads the file's workbook-wide records and takes in its sheets' records. False, with
    // `error`, when the file is no .xls that can be read (no compound file, no workbook
    // stream, a stream cut short or broken, a password, a format older than Excel 5). Throws
    // a WorkbookRefusal (platform/workbookrefusal.h) for a file that cannot be opened and for
    // a workbook beyond the reader's bounds.
    bool open(const QString& path, QString& error);

    // The characters of the shared strings, each counted once, and of the number formats'
    // codes, counted as they were read (beyond the reader's text bound the opening refuses
    // the workbook).
    qint64 textChars() const { return textChars_; }
    const std::vector<Sheet>& sheets() const { return sheets_; }
    bool date1904() const { return date1904_; }
    // The number format of each cell style, by the style's index, and the codes of the
    // formats the workbook defines, by their number (handed over once: the book keeps none).
    const std::vector<quint16>& styleFormats() const { return styleFormats_; }
    QHash<int, QString> takeFormatCodes() { return std::exchange(formatCodes_, {}); }

    // Hands every cell of sheet `index` that holds a value or a formula to `cell`. False,
    // with `error`, when the sheet's records are broken. Throws a WorkbookRefusal for a
    // cell beyond the bounds of a sheet. The cells that name one long shared string hold one
    // copy of its text between them (SharedStrings).
    bool cells(int index, const std::function<void(const XlsCell&)>& cell, QString& error) const;

private:
    QString decode8(const char* data, qsizetype n) const;

    QByteArray stream_; // the sheets' records
    bool biff8_ = true;
    quint16 codepage_ = 1252;
    bool date1904_ = false;
    bool calculated_ = false; // its formulas' results were calculated (see above)
    std::vector<Sheet> sheets_;
    std::vector<quint16> styleFormats_;
    QHash<int, QString> formatCodes_;
    SharedStrings sst_;
    qint64 textChars_ = 0;
};

} // namespace kliniva::platform
