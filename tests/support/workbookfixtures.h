#pragma once
// Workbooks made for the reader's tests and benchmark: small .xlsx files from given parts,
// sheets of numbers in number formats of their own as .xls or .xlsx, and hostile workbooks
// (cells beyond the largest sheet, huge row numbers, compressed bombs, entity expansion,
// truncated archives) that the reader must refuse quickly and within little memory.

#include "platform/workbookrefusal.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <variant>

namespace kliniva::testing {

// A part far larger than memory should hold: `head`, then `count` copies of `filler` (or,
// when `piece` is given, its pieces 0 to count - 1 one after another), then `tail`; it is
// made and compressed as the archive is written.
struct LargePart {
    QString name;
    QByteArray head;
    qint64 count = 0;
    char filler = ' ';
    QByteArray tail;
    std::function<QByteArray(qint64)> piece;
};

// Writes an .xlsx with one sheet "Data" (part xl/worksheets/sheet1.xml) from `parts`
// (name -> content) and `large`; the workbook, its relationships and a styles part with a
// general (0) and a date (1) cell style are added unless they are given. False when it
// could not be written.
bool writeXlsx(const QString& path, const QMap<QString, QByteArray>& parts, const QList<LargePart>& large = {});

// A worksheet part around the given sheetData content.
QByteArray sheetXml(const QByteArray& sheetData);

// A number shown in a number format: a code of the workbook's own (`code`), or a built-in
// format by its number (`builtIn`, the code then empty).
struct FormattedNumber {
    double value = 0;
    QString code;
    quint16 builtIn = 0;
};
using FormattedCell = std::variant<QString, FormattedNumber>;

// Writes a workbook of one sheet "Data" holding `rows` (row 1 first; an empty text is an
// empty cell), as .xls (BIFF8) when `xls`, else as .xlsx; each format has a cell style of its
// own. False when it could not be written.
bool writeFormattedSheet(const QString& path, bool xls, const QList<QList<FormattedCell>>& rows);

// Writes `declared` as the unpacked size of the part `name` into both of its headers.
bool falsifyUnpackedSize(const QString& path, const QString& name, quint32 declared);

struct HostileWorkbook {
    QString what;     // what is wrong with it
    QString path;
    QString expected; // a piece of the refusal's message
    platform::WorkbookFault fault = platform::WorkbookFault::Damaged; // what the refusal's first line says
};

// Makes the hostile workbooks in `folder`; the compressed bombs unpack to `bombBytes`. The
// bomb of its size declared is refused as too large, the others as damaged.
QList<HostileWorkbook> makeHostileWorkbooks(const QString& folder, qint64 bombBytes);

} // namespace kliniva::testing
