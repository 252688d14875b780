#include "fixture.h"

#include "core/connection.h"
#include "core/globals.h"

namespace kliniva::testing {

BackOfficeFixture::BackOfficeFixture()
{
    db.createSchema();
    core::LokasiDatabase = db.path();
    core::NamaUser.clear();
    core::BukaKoneksi();
    platform::setPrinter(&printer);
    platform::setSpreadsheetOpener(&opener);
}

BackOfficeFixture::~BackOfficeFixture()
{
    platform::setPrinter(nullptr);
    platform::setSpreadsheetOpener(nullptr);
    core::TutupKoneksi();
    core::LokasiDatabase.clear();
}

void BackOfficeFixture::sql(const QString& statement, const QVariantList& params)
{
    core::Koneksi().execute(statement, params);
}

QVariant BackOfficeFixture::nilai(const QString& statement, const QVariantList& params)
{
    return core::Koneksi().scalar(statement, params);
}

void BackOfficeFixture::buatTabelAnggota()
{
    sql(QStringLiteral("CREATE TABLE MASTERANGGOTA (Kode TEXT PRIMARY KEY, Nama TEXT, Kelas TEXT, Jenis TEXT)"));
}

void BackOfficeFixture::anggota(const QString& kode, const QString& nama, const QString& kelas, const QString& jenis)
{
    sql(QStringLiteral("INSERT INTO MASTERANGGOTA (Kode, Nama, Kelas, Jenis) VALUES (?, ?, ?, ?)"),
        {kode, nama, kelas, jenis});
}

} // namespace kliniva::testing
