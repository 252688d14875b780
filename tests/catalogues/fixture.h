#pragma once
// Catalogues in the base fixture's throw-away database, and small helpers to drive a list
// window and its dialogs.

#include "catalogues/katalog.h"
#include "support/databasefixture.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::testing {

class KatalogFixture : public DatabaseFixture {
public:
    using DatabaseFixture::DatabaseFixture;
    ~KatalogFixture() override;

    // Adds a row to a fee catalogue; an invalid QVariant leaves the column empty (NULL).
    void entri(const catalogues::Katalog& k, const QVariant& kode, const QVariant& nama, const QVariant& biaya);
    void diagnosis(const QVariant& kode, const QVariant& nama, const QVariant& keterangan, const QVariant& kategori,
                   const QVariant& biaya);
    // An operator with the three rights of `prefix` as given (invalid QVariant: NULL).
    void operatorDenganHak(const QString& nama, const QString& prefix, const QVariant& a, const QVariant& b,
                           const QVariant& c);
};

// The cells of one column of a list window, top to bottom.
QStringList kolomDaftar(const listwindow::JendelaMaster& w, int kolom);

void klik(controls::TombolKilau* b);

} // namespace kliniva::testing

Q_DECLARE_METATYPE(kliniva::catalogues::JenisKatalog)
