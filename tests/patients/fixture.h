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

    // The patient list's add of "P9" on a server whose allergy column holds 100 characters,
    // its allergies typed with a line break: 100 characters in the box and one more as stored
    // (the break written as CR LF). The save
    // is refused whole, told as too long naming the field by the caption the dialog shows,
    // never as a command that could not run; nothing is stored and the dialog stays open.
    void alergiTerlaluPanjang();
};

} // namespace kliniva::testing
