#pragma once
// Workbooks made for the reader's tests and benchmark: small .xlsx files from given parts,
// and hostile ones (far cells, huge row numbers, compressed bombs, entity expansion,
// truncated archives) that the reader must refuse quickly and within little memory.

#include "platform/workbookrefusal.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>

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

// Writes `declared` as the unpacked size of the part `name` into both of its headers.
bool falsifyUnpackedSize(const QString& path, const QString& name, quint32 declared);

struct HostileWorkbook {
    QString what;     // what is wrong with it
    QString path;
    QString expected; // a piece of the refusal's message
    platform::WorkbookFault fault = platform::WorkbookFault::Damaged; // what the refusal's first line says
};

// Makes the hostile workbooks in `folder`; the compressed bombs unpack to `bombBytes`. Those
// whose cells span more than a reading of the whole workbook makes into rows, and the bomb of
// its size declared, are refused as too large; the others as damaged.
QList<HostileWorkbook> makeHostileWorkbooks(const QString& folder, qint64 bombBytes);

} // namespace kliniva::testing
