#pragma once
// A patient register in the base fixture's throw-away database.

#include "support/databasefixture.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace kliniva::testing {

class PasienFixture : public DatabaseFixture {
public:
    using DatabaseFixture::DatabaseFixture;

    // Adds a patient; a null date leaves the column empty.
    void pasien(const QString& kode, const QString& nama, const QString& alamat = {},
                const QDate& registrasi = {}, const QString& keterangan = {});
    // An operator with the three patient rights as given (invalid QVariant: NULL).
    void operatorDenganHak(const QString& nama, const QVariant& a, const QVariant& b, const QVariant& c);
    void header(const QStringList& nilai13, const QStringList& kaki13);
};

} // namespace kliniva::testing
