#pragma once
// A throw-away practice database with every desktop seam replaced by a recording double;
// the lending layout's tables are added only where a test asks for them.

#include "support/databasefixture.h"

#include <QString>
#include <QVariant>

namespace kliniva::testing {

class BackOfficeFixture : public DatabaseFixture {
public:
    using DatabaseFixture::DatabaseFixture;
    // The members table of the lending layout, with the columns the windows read.
    void buatTabelAnggota();
    void anggota(const QString& kode, const QString& nama, const QString& kelas, const QString& jenis);
};

} // namespace kliniva::testing
