#pragma once
// Medical records in the base fixture's throw-away database.

#include "support/databasefixture.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

namespace kliniva::testing {

class RekamMedisFixture : public DatabaseFixture {
public:
    using DatabaseFixture::DatabaseFixture;

    // Adds a visit row with the given columns (name -> value); Faktur is given apart.
    void rekam(const QString& faktur, const QVariantMap& kolom = {});
    // A column of the visit row with that number.
    QVariant kolom(const QString& faktur, const QString& nama);
    int jumlah();
    // An operator with the three medical-record rights as given (invalid QVariant: NULL).
    void operatorDenganHak(const QString& nama, const QVariant& a, const QVariant& b, const QVariant& c);
    // A small JPEG file in the fixture's folder; its bytes are returned in `bytes`.
    QString jpeg(const QString& nama, const QColor& warna, QByteArray* bytes = nullptr);
    // A file with the given content.
    QString berkas(const QString& nama, const QByteArray& isi);

    QTemporaryDir folder;
};

} // namespace kliniva::testing
