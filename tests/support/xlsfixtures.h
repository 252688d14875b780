#pragma once
// .xls workbooks built record by record, for what no spreadsheet program writes: the
// records of Excel 5 and 95, and hostile files (lying sizes, records running past their
// stream, more cells than the reader takes). The compound file around the workbook stream
// is written by libgsf.

#include "support/workbookfixtures.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace kliniva::testing {

QByteArray biffRecord(quint16 id, const QByteArray& data);

// Cell records; the same in both record sets unless named for one.
QByteArray biffNumber(int row, int col, double value, quint16 xf = 0);
// MULRK: `count` cells from `firstCol` on, each holding the integer `value`.
QByteArray biffMulRk(int row, int firstCol, int count, qint32 value);
QByteArray biffLabel8(int row, int col, const QString& text);
QByteArray biffLabel5(int row, int col, const QByteArray& codePageText);
QByteArray biffLabelSst(int row, int col, quint32 index);
QByteArray biffBoolErr(int row, int col, quint8 value, bool error);
// FORMULA with a number result, or with a text result given in the STRING record after it.
QByteArray biffFormulaNumber(int row, int col, double value, quint16 xf = 0);
QByteArray biffFormulaText8(int row, int col, const QString& text);
// FORMULA whose result is an empty text, with no STRING record (as a spreadsheet program
// writes a formula giving "", and Python's xlwt every formula it writes).
QByteArray biffFormulaEmptyText(int row, int col);
QByteArray biffFormulaText5(int row, int col, const QByteArray& codePageText);
QByteArray biffDimensions(quint32 rows, quint16 columns, bool biff8 = true);
// A number format of BIFF8 (FORMAT, carried on in CONTINUE records when it is longer than
// one record holds) and a cell style showing numbers by format `format` (XF); the styles are
// numbered in the order their records stand.
QByteArray biffFormat(quint16 id, const QString& code);
QByteArray biffXf(quint16 format);
// The shared-string table of BIFF8 declaring `declared` strings (-1: as many as given),
// carried on in CONTINUE records when it is longer than one record holds.
QByteArray biffSst(const QStringList& strings, qint64 declared = -1);
// The same of `count` strings, the string `i` given by `string(i)`: a large table made
// without a list of its strings.
QByteArray biffSst(qint64 count, const std::function<QString(qint64)>& string, qint64 declared = -1);

struct BiffSheet {
    QString name;
    QByteArray records; // between its BOF and EOF records
};

struct BiffBook {
    bool biff8 = true;
    quint16 codePage = 1252; // written for BIFF5 only
    QByteArray globals;      // workbook-wide records after the code page (SST, XF, FILEPASS, ...)
    QList<BiffSheet> sheets;
};

// The whole workbook stream, the sheets' places filled in.
QByteArray biffStream(const BiffBook& book);
// A compound file holding `stream` under the name "Workbook" (BIFF8) or "Book" (BIFF5).
bool writeCompoundFile(const QString& path, const QByteArray& stream, bool biff8 = true);
bool writeXls(const QString& path, const BiffBook& book);

// Hostile .xls files made in `folder` from `sample` (an .xls that a spreadsheet program
// saved): cut short, a picture under an .xls name, sizes in the compound file that lie,
// records running past their stream, a password, sheets sharing their records, a cell
// beyond the largest sheet. All of them are damaged.
QList<HostileWorkbook> makeHostileXlsFiles(const QString& folder, const QString& sample);

} // namespace kliniva::testing
