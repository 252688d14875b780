#include "fixture.h"

#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/globals.h"

#include <QCoreApplication>
#include <QEvent>

namespace kliniva::testing {

KatalogFixture::KatalogFixture()
{
    db.createSchema();
    core::LokasiDatabase = db.path();
    core::NamaUser.clear();
    core::BukaKoneksi();
    platform::setSpreadsheetOpener(&opener);
}

KatalogFixture::~KatalogFixture()
{
    prosesAcara();
    platform::setSpreadsheetOpener(nullptr);
    core::NamaUser.clear();
    core::TutupKoneksi();
    core::LokasiDatabase.clear();
}

void KatalogFixture::entri(const catalogues::Katalog& k, const QVariant& kode, const QVariant& nama,
                           const QVariant& biaya)
{
    sql(QStringLiteral("INSERT INTO %1 (Kode, Nama, Biaya) VALUES (?, ?, ?)").arg(k.tabel), {kode, nama, biaya});
}

void KatalogFixture::diagnosis(const QVariant& kode, const QVariant& nama, const QVariant& keterangan,
                               const QVariant& kategori, const QVariant& biaya)
{
    sql(QStringLiteral("INSERT INTO MASTERDIAGNOSIS (Kode, Nama, Keterangan, Kategori, Biaya) VALUES (?, ?, ?, ?, ?)"),
        {kode, nama, keterangan, kategori, biaya});
}

void KatalogFixture::sql(const QString& statement, const QVariantList& params)
{
    core::Koneksi().execute(statement, params);
}

QVariant KatalogFixture::nilai(const QString& statement, const QVariantList& params)
{
    return core::Koneksi().scalar(statement, params);
}

void KatalogFixture::operatorDenganHak(const QString& nama, const QString& prefix, const QVariant& a,
                                       const QVariant& b, const QVariant& c)
{
    sql(QStringLiteral("INSERT INTO MASTERUSER (Nama, %1, %1A, %1B, %1C) VALUES (?, 'True', ?, ?, ?)").arg(prefix),
        {nama, a, b, c});
}

QStringList KatalogFixture::pesan() const
{
    QStringList out;
    for (const auto& m : platform.messages.shown)
        out << m.text;
    return out;
}

QStringList kolomDaftar(const listwindow::JendelaMaster& w, int kolom)
{
    QStringList out;
    for (int r = 0; r < w.model()->rowCount(); ++r)
        out << w.model()->sel(r, kolom);
    return out;
}

void klik(controls::TombolKilau* b)
{
    if (b)
        QMetaObject::invokeMethod(b, "Click");
}

void prosesAcara()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

} // namespace kliniva::testing
