#pragma once
// The base of the folders' fixtures: a throw-away encrypted database file with the
// program's tables, the shared connection open on it, no operator signed in, and every
// desktop seam (message boxes, file dialogs, process, launcher, event log, clock, program
// folder, printer, spreadsheet program) replaced by a recording double. A folder's fixture
// derives from it and seeds only its own data.

#include "platform/doubles.h"
#include "platform/print.h"
#include "platform/workbook.h"
#include "support/testdb.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace kliniva::testing {

class DatabaseFixture {
public:
    // `schema` false: the file stays without tables (a new practice's first start).
    explicit DatabaseFixture(bool schema = true);
    virtual ~DatabaseFixture();
    DatabaseFixture(const DatabaseFixture&) = delete;
    DatabaseFixture& operator=(const DatabaseFixture&) = delete;

    // Runs a statement on the shared connection.
    void sql(const QString& statement, const QVariantList& params = {});
    // The first column of the first row of a query on the shared connection.
    QVariant nilai(const QString& statement, const QVariantList& params = {});
    // The number of rows of a table.
    qint64 hitung(const QString& tabel);
    // The texts of the messages shown so far.
    QStringList pesan() const;

    platform::testing::ScopedPlatform platform;
    platform::RecordingPrinter printer;
    platform::RecordingSpreadsheetOpener opener;
    TempDatabase db;
};

// Lets deferred deletions and queued events run.
void prosesAcara();

} // namespace kliniva::testing
