#pragma once
// A registration desk's database in a throw-away file, with every desktop seam replaced
// by a recording double and the clock at a fixed moment.

#include "core/connection.h"
#include "core/database.h"
#include "core/globals.h"
#include "platform/doubles.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <QVariant>

namespace kliniva::testing {

class RegistrasiFixture {
public:
    RegistrasiFixture()
    {
        db.createSchema();
        core::LokasiDatabase = db.path();
        core::NamaUser.clear();
        core::ModeAutoKode.clear();
        core::BukaKoneksi();
    }
    ~RegistrasiFixture()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::NamaUser.clear();
        core::ModeAutoKode.clear();
        core::TutupKoneksi();
        core::LokasiDatabase.clear();
    }

    QDate hari() const { return platform.clock.current.date(); }

    void pasien(const QString& kode, const QString& nama, const QString& alamat = {}, const QDate& registrasi = {})
    {
        sql(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama, Alamat, TanggalRegistrasi) VALUES (?, ?, ?, ?)"),
            {kode, nama, alamat.isNull() ? QVariant() : QVariant(alamat),
             registrasi.isValid() ? QVariant(registrasi) : QVariant()});
    }
    void sql(const QString& statement, const QVariantList& params = {}) { core::Koneksi().execute(statement, params); }
    QVariant nilai(const QString& statement, const QVariantList& params = {})
    {
        return core::Koneksi().scalar(statement, params);
    }
    qint64 hitung(const QString& tabel)
    {
        return nilai(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabel)).toLongLong();
    }

    platform::testing::ScopedPlatform platform;
    TempDatabase db;
};

} // namespace kliniva::testing
