#include "support/berkasditahan.h"

#include "platform/services.h"
#include "support/testdb.h"

namespace kliniva::testing {

BerkasDitahan::BerkasDitahan(int tungguMs)
    : tungguMs_(tungguMs)
    , semula_(core::SqlCipherDatabase::busyTimeoutMs)
{
    core::SqlCipherDatabase::busyTimeoutMs = tungguMs;
    jam_.start();
}

BerkasDitahan::~BerkasDitahan()
{
    lepas();
    core::SqlCipherDatabase::busyTimeoutMs = semula_;
}

void BerkasDitahan::tahan(const TempDatabase& db)
{
    lepas();
    lain_.open(db.path(), db.password());
    lain_.execute(QStringLiteral("BEGIN EXCLUSIVE"));
}

void BerkasDitahan::lepas()
{
    if (lain_.isOpen())
        lain_.close();
}

void BerkasDitahan::aksiBaru()
{
    platform::beginAction();
    jam_.restart();
}

} // namespace kliniva::testing
