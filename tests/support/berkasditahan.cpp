/*
 * Holds the test database file from a second SQLCipher connection inside an open transaction, so
 * this program's statements meet a real lock. For its lifetime it also sets the class-wide busy
 * timeout, and it puts the earlier value back on destruction.
 */
#include "support/berkasditahan.h"

#include "platform/services.h"
#include "support/testdb.h"

namespace kliniva::testing {

BerkasDitahan::BerkasDitahan(int tungguMs)
    : tungguMs_(tungguMs)
    , semula_(core::SqlCipherDatabase::busyTimeoutMs)
{
    // Connections opened while this object lives wait this long for the lock.
    core::SqlCipherDatabase::busyTimeoutMs = tungguMs;
    jam_.start();
}

BerkasDitahan::~BerkasDitahan()
{
    lepas();
    core::SqlCipherDatabase::busyTimeoutMs = semula_;
}

void BerkasDitahan::tahan(const TempDatabase& db, Cara cara)
{
    // Any earlier hold ends first, so each tahan() starts on a fresh connection.
    lepas();
    lain_.open(db.path(), db.password());
    lain_.execute(cara == Seluruhnya ? QStringLiteral("BEGIN EXCLUSIVE") : QStringLiteral("BEGIN IMMEDIATE"));
}

void BerkasDitahan::jalankan(const QString& perintah)
{
    lain_.execute(perintah);
}

void BerkasDitahan::lepas()
{
    if (lain_.isOpen())
        lain_.close();
}

void BerkasDitahan::simpan()
{
    lain_.execute(QStringLiteral("COMMIT"));
    lain_.close();
}

void BerkasDitahan::aksiBaru()
{
    platform::beginAction();
    jamBaru();
}

void BerkasDitahan::jamBaru()
{
    jam_.restart();
    tungguAwal_ = core::SqlCipherDatabase::waitsRunOut();
}

} // namespace kliniva::testing
