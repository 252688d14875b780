#pragma once
// Medical records in a throw-away database, with every desktop seam replaced by a
// recording double.

#include "platform/doubles.h"
#include "platform/workbook.h"
#include "support/testdb.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

namespace kliniva::testing {

class RekamMedisFixture {
public:
    RekamMedisFixture();
    ~RekamMedisFixture();

    // Adds a visit row with the given columns (name -> value); Faktur is given apart.
    void rekam(const QString& faktur, const QVariantMap& kolom = {});
    void sql(const QString& statement, const QVariantList& params = {});
    QVariant nilai(const QString& statement, const QVariantList& params = {});
    // A column of the visit row with that number.
    QVariant kolom(const QString& faktur, const QString& nama);
    int jumlah();
    // An operator with the three medical-record rights as given (invalid QVariant: NULL).
    void operatorDenganHak(const QString& nama, const QVariant& a, const QVariant& b, const QVariant& c);
    // A small JPEG file in the fixture's folder; its bytes are returned in `bytes`.
    QString jpeg(const QString& nama, const QColor& warna, QByteArray* bytes = nullptr);
    // A file with the given content.
    QString berkas(const QString& nama, const QByteArray& isi);

    platform::testing::ScopedPlatform platform;
    platform::RecordingSpreadsheetOpener opener;
    TempDatabase db;
    QTemporaryDir folder;
};

} // namespace kliniva::testing
