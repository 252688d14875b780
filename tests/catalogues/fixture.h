#pragma once
// Catalogues in a throw-away database, with every desktop seam replaced by a recording
// double, and small helpers to drive a list window and its dialogs.

#include "catalogues/katalog.h"
#include "platform/doubles.h"
#include "platform/workbook.h"
#include "support/testdb.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::testing {

class KatalogFixture {
public:
    KatalogFixture();
    ~KatalogFixture();

    // Adds a row to a fee catalogue; an invalid QVariant leaves the column empty (NULL).
    void entri(const catalogues::Katalog& k, const QVariant& kode, const QVariant& nama, const QVariant& biaya);
    void diagnosis(const QVariant& kode, const QVariant& nama, const QVariant& keterangan, const QVariant& kategori,
                   const QVariant& biaya);
    void sql(const QString& statement, const QVariantList& params = {});
    QVariant nilai(const QString& statement, const QVariantList& params = {});
    // An operator with the three rights of `prefix` as given (invalid QVariant: NULL).
    void operatorDenganHak(const QString& nama, const QString& prefix, const QVariant& a, const QVariant& b,
                           const QVariant& c);
    // Texts of the messages shown so far.
    QStringList pesan() const;

    platform::testing::ScopedPlatform platform;
    platform::RecordingSpreadsheetOpener opener;
    TempDatabase db;
};

// The cells of one column of a list window, top to bottom.
QStringList kolomDaftar(const listwindow::JendelaMaster& w, int kolom);

void klik(controls::TombolKilau* b);

// Lets deferred deletions and queued events run.
void prosesAcara();

} // namespace kliniva::testing

Q_DECLARE_METATYPE(kliniva::catalogues::JenisKatalog)
