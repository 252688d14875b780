/*
 * Adds catalogue, diagnosis and operator rows to the base fixture's database through inserts with
 * bound values, handles pending events when the fixture is destroyed, and offers helpers to read
 * one column of a list window and to click a button by name.
 */
#include "fixture.h"

#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/globals.h"

#include <QCoreApplication>
#include <QEvent>

namespace kliniva::testing {

KatalogFixture::~KatalogFixture()
{
    // Pending events are handled before the base fixture's destructor runs.
    prosesAcara();
}

void KatalogFixture::entri(const catalogues::Katalog& k, const QVariant& kode, const QVariant& nama,
                           const QVariant& biaya)
{
    // Only the table name is put into the text; the three values are bound.
    sql(QStringLiteral("INSERT INTO %1 (Kode, Nama, Biaya) VALUES (?, ?, ?)").arg(k.tabel), {kode, nama, biaya});
}

void KatalogFixture::diagnosis(const QVariant& kode, const QVariant& nama, const QVariant& keterangan,
                               const QVariant& kategori, const QVariant& biaya)
{
    sql(QStringLiteral("INSERT INTO MASTERDIAGNOSIS (Kode, Nama, Keterangan, Kategori, Biaya) VALUES (?, ?, ?, ?, ?)"),
        {kode, nama, keterangan, kategori, biaya});
}

void KatalogFixture::operatorDenganHak(const QString& nama, const QString& prefix, const QVariant& a,
                                       const QVariant& b, const QVariant& c)
{
    // The placeholder repeats: with prefix "Diagnosis" the columns are Diagnosis, DiagnosisA,
    // DiagnosisB and DiagnosisC, and the first is always 'True'.
    sql(QStringLiteral("INSERT INTO MASTERUSER (Nama, %1, %1A, %1B, %1C) VALUES (?, 'True', ?, ?, ?)").arg(prefix),
        {nama, a, b, c});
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
    // A null button is ignored; otherwise its Click method is called by name through the
    // meta-object.
    if (b)
        QMetaObject::invokeMethod(b, "Click");
}

} // namespace kliniva::testing
