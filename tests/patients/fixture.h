#pragma once
// A patient register in a throw-away database, with every desktop seam replaced by a
// recording double.

#include "platform/doubles.h"
#include "platform/print.h"
#include "platform/workbook.h"
#include "support/testdb.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace kliniva::testing {

class PasienFixture {
public:
    PasienFixture();
    ~PasienFixture();

    // Adds a patient; a null date leaves the column empty.
    void pasien(const QString& kode, const QString& nama, const QString& alamat = {},
                const QDate& registrasi = {}, const QString& keterangan = {});
    // Runs a statement on the shared connection.
    void sql(const QString& statement, const QVariantList& params = {});
    QVariant nilai(const QString& statement, const QVariantList& params = {});
    // An operator with the three patient rights as given (invalid QVariant: NULL).
    void operatorDenganHak(const QString& nama, const QVariant& a, const QVariant& b, const QVariant& c);
    void header(const QStringList& nilai13, const QStringList& kaki13);

    platform::testing::ScopedPlatform platform;
    platform::RecordingPrinter printer;
    platform::RecordingSpreadsheetOpener opener;
    TempDatabase db;
};

} // namespace kliniva::testing
