/*
 * Creates the members table and adds rows to it through the fixture's sql helper; call
 * buatTabelAnggota before anggota, since the table is made only on request.
 */
#include "fixture.h"

namespace kliniva::testing {

void BackOfficeFixture::buatTabelAnggota()
{
    sql(QStringLiteral("CREATE TABLE MASTERANGGOTA (Kode TEXT PRIMARY KEY, Nama TEXT, Kelas TEXT, Jenis TEXT)"));
}

void BackOfficeFixture::anggota(const QString& kode, const QString& nama, const QString& kelas, const QString& jenis)
{
    // Values bind in column order; Kode is the primary key, so a repeated code fails.
    sql(QStringLiteral("INSERT INTO MASTERANGGOTA (Kode, Nama, Kelas, Jenis) VALUES (?, ?, ?, ?)"),
        {kode, nama, kelas, jenis});
}

} // namespace kliniva::testing
