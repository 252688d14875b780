#pragma once
// A throw-away practice database with every desktop seam replaced by a recording double;
// the lending layout's tables are added only where a test asks for them.

#include "platform/doubles.h"
#include "platform/print.h"
#include "platform/workbook.h"
#include "support/testdb.h"

#include <QString>
#include <QVariant>

namespace kliniva::testing {

class BackOfficeFixture {
public:
    BackOfficeFixture();
    ~BackOfficeFixture();

    void sql(const QString& statement, const QVariantList& params = {});
    QVariant nilai(const QString& statement, const QVariantList& params = {});
    // The members table of the lending layout, with the columns the windows read.
    void buatTabelAnggota();
    void anggota(const QString& kode, const QString& nama, const QString& kelas, const QString& jenis);

    platform::testing::ScopedPlatform platform;
    platform::RecordingPrinter printer;
    platform::RecordingSpreadsheetOpener opener;
    TempDatabase db;
};

} // namespace kliniva::testing
