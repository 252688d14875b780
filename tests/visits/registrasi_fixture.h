#pragma once
// A registration desk's database in the base fixture's throw-away file, the clock at a
// fixed moment.

#include "core/connection.h"
#include "core/globals.h"
#include "support/databasefixture.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <QVariant>

namespace kliniva::testing {

class RegistrasiFixture : public DatabaseFixture {
public:
    using DatabaseFixture::DatabaseFixture;
    ~RegistrasiFixture() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QDate hari() const { return platform.clock.current.date(); }

    void pasien(const QString& kode, const QString& nama, const QString& alamat = {}, const QDate& registrasi = {})
    {
        sql(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama, Alamat, TanggalRegistrasi) VALUES (?, ?, ?, ?)"),
            {kode, nama, alamat.isNull() ? QVariant() : QVariant(alamat),
             registrasi.isValid() ? QVariant(registrasi) : QVariant()});
    }
};

} // namespace kliniva::testing
