#pragma once
// Another program that holds the whole database file: a connection of its own in a
// transaction begun with BEGIN EXCLUSIVE, so every statement of this program waits for it
// and then fails as busy. For the life of the object the connections this program opens
// wait `tungguMs` for such a lock (SqlCipherDatabase::busyTimeoutMs), so make it before the
// fixture whose connection is to wait that long:
//
//     testing::BerkasDitahan lain;
//     testing::TransaksiFixture f;
//     lain.tahan(f.db);          // ... lain.lepas();
//
// aksiBaru() begins the operator's next action (platform::currentAction), in which a busy
// file is waited for once and told once.

#include "core/sqlcipherdatabase.h"

#include <QElapsedTimer>

namespace kliniva::testing {

class TempDatabase;

class BerkasDitahan {
public:
    explicit BerkasDitahan(int tungguMs = 500);
    ~BerkasDitahan();
    BerkasDitahan(const BerkasDitahan&) = delete;
    BerkasDitahan& operator=(const BerkasDitahan&) = delete;

    int tungguMs() const { return tungguMs_; }
    // Takes the file of `db` until lepas(); another tahan() takes it anew.
    void tahan(const TempDatabase& db);
    // Lets the file go; its transaction ends without a change.
    void lepas();

    // The operator's next action begins; waktu() counts from here.
    void aksiBaru();
    qint64 waktu() const { return jam_.elapsed(); }

private:
    int tungguMs_;
    int semula_;
    core::SqlCipherDatabase lain_;
    QElapsedTimer jam_;
};

} // namespace kliniva::testing
