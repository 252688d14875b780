#pragma once
// The import in the base fixture's throw-away database, and workbooks written on the spot.

#include "support/databasefixture.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

namespace kliniva::testing {

class ImportFixture : public DatabaseFixture {
public:
    explicit ImportFixture(Ujung ujung = Ujung::Berkas);
    ~ImportFixture() override;

    // One row of a table by its key, as texts in the order of `kolom` (NULL as "<null>").
    QStringList baris(const QString& tabel, const QString& kunci, const QVariant& nilaiKunci, const QStringList& kolom);

    // Writes an .xlsx workbook with one sheet (row 1 the header); returns its path.
    QString workbook(const QString& namaBerkas, const QString& sheet, const QList<QVariantList>& rows);
    // Writes an .xlsx workbook by hand: sheets named in order, each with the given content
    // of its <sheetData> element (cells as inline texts or numbers; style 1 is a date).
    QString workbookMentah(const QString& namaBerkas, const QList<QPair<QString, QByteArray>>& sheets);

    QTemporaryDir folder;
};

} // namespace kliniva::testing
