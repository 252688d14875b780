/*
 * Lowers the global SQLCipher busy timeout for the object's lifetime and holds a file with BEGIN
 * EXCLUSIVE on a second connection. lepas closes that connection before the destructor restores
 * the timeout.
 */
#include "support/tahanberkas.h"

#include "support/testdb.h"

namespace kliniva::testing {

TahanBerkas::TahanBerkas(int tungguMs)
    : semula_(core::SqlCipherDatabase::busyTimeoutMs)
{
    core::SqlCipherDatabase::busyTimeoutMs = tungguMs;
}

TahanBerkas::~TahanBerkas()
{
    lepas();
    core::SqlCipherDatabase::busyTimeoutMs = semula_;
}

void TahanBerkas::tahan(const TempDatabase& db)
{
    lain_.open(db.path(), db.password());
    lain_.execute(QStringLiteral("BEGIN EXCLUSIVE"));
}

void TahanBerkas::lepas()
{
    if (lain_.isOpen())
        lain_.close(); // its transaction ends without a change
}

} // namespace kliniva::testing
