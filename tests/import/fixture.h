#pragma once
// The import in a throw-away database, with every desktop seam replaced by a recording
// double, and workbooks written on the spot.

#include "platform/doubles.h"
#include "platform/workbook.h"
#include "support/testdb.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

namespace kliniva::testing {

class ImportFixture {
public:
    ImportFixture();
    ~ImportFixture();

    void sql(const QString& statement, const QVariantList& params = {});
    QVariant nilai(const QString& statement, const QVariantList& params = {});
    // One row of a table by its key, as texts in the order of `kolom` (NULL as "<null>").
    QStringList baris(const QString& tabel, const QString& kunci, const QVariant& nilaiKunci, const QStringList& kolom);
    int jumlah(const QString& tabel);

    // Writes an .xlsx workbook with one sheet (row 1 the header); returns its path.
    QString workbook(const QString& namaBerkas, const QString& sheet, const QList<QVariantList>& rows);
    // Writes an .xlsx workbook by hand: sheets named in order, each with the given content
    // of its <sheetData> element (cells as inline texts or numbers; style 1 is a date).
    QString workbookMentah(const QString& namaBerkas, const QList<QPair<QString, QByteArray>>& sheets);

    platform::testing::ScopedPlatform platform;
    platform::RecordingSpreadsheetOpener opener;
    TempDatabase db;
    QTemporaryDir folder;
};

} // namespace kliniva::testing
