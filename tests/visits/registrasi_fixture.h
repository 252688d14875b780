#pragma once
// A registration desk's database in the base fixture's throw-away file, the clock at a
// fixed moment.

#include "core/connection.h"
#include "core/globals.h"
#include "core/sqlcipherdatabase.h"
#include "support/databasefixture.h"
#include "support/testdb.h"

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

// Another desk that holds the file for its life: the whole file (BEGIN EXCLUSIVE: nothing
// else reads or writes it), or its write lock in the middle of a save of its own (BEGIN
// IMMEDIATE: this program reads, but waits to write and then fails as busy). Make a
// testing::BerkasDitahan before the fixture for a short wait.
class MejaLain {
public:
    MejaLain(const TempDatabase& db, bool seluruhnya)
    {
        lain_.open(db.path(), db.password());
        lain_.execute(seluruhnya ? QStringLiteral("BEGIN EXCLUSIVE") : QStringLiteral("BEGIN IMMEDIATE"));
    }

private:
    core::SqlCipherDatabase lain_;
};

} // namespace kliniva::testing
