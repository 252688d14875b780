#pragma once
// Another program that holds the whole database file: a connection of its own in a
// transaction begun with BEGIN EXCLUSIVE, so every statement of this program waits for it
// and then fails as busy (or only every write, for a desk in the middle of a save: Cara). For the life of the object the connections this program opens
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
    // What the other program holds: the whole file (nothing else reads or writes it), or
    // the file as a desk in the middle of a save holds it (BEGIN IMMEDIATE: others read,
    // nothing else writes).
    enum Cara { Seluruhnya, SedangMenyimpan };

    explicit BerkasDitahan(int tungguMs = 500);
    ~BerkasDitahan();
    BerkasDitahan(const BerkasDitahan&) = delete;
    BerkasDitahan& operator=(const BerkasDitahan&) = delete;

    int tungguMs() const { return tungguMs_; }
    // Takes the file of `db` until lepas() or simpan(); another tahan() takes it anew.
    void tahan(const TempDatabase& db, Cara cara = Seluruhnya);
    // A statement of the other program while it holds the file (a row it is saving).
    void jalankan(const QString& perintah);
    // Lets the file go; its transaction ends without a change.
    void lepas();
    // Lets the file go with what jalankan() wrote: the other desk's save is done.
    void simpan();

    // The operator's next action begins; waktu() and tungguHabis() count from here.
    void aksiBaru();
    // waktu() and tungguHabis() count from here, for an action that the key or mouse button
    // the test sends next begins (the desktop counts them, testing::RealDialogs).
    void jamBaru();
    qint64 waktu() const { return jam_.elapsed(); }
    // The waits for a lock that ran out since aksiBaru() or jamBaru()
    // (core::SqlCipherDatabase::waitsRunOut).
    quint64 tungguHabis() const { return core::SqlCipherDatabase::waitsRunOut() - tungguAwal_; }

private:
    int tungguMs_;
    int semula_;
    core::SqlCipherDatabase lain_;
    QElapsedTimer jam_;
    quint64 tungguAwal_ = core::SqlCipherDatabase::waitsRunOut();
};

} // namespace kliniva::testing
