#pragma once
// Workbooks written on the spot by tests of the imports.

#include <QList>
#include <QString>
#include <QVariantList>

namespace kliniva::testing {

// Writes an .xlsx workbook at `path` with one sheet whose rows are `rows` (row 1 first);
// returns the path, or an empty text when it could not be written.
QString tulisWorkbook(const QString& path, const QString& sheet, const QList<QVariantList>& rows);

} // namespace kliniva::testing
