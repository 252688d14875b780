#pragma once
// Another program that holds what this program needs on a server, on a connection of its
// own: a table it locked (LOCK TABLES ... READ: a tool reading it whole), the whole server
// (FLUSH TABLES WITH READ LOCK: a practice's nightly backup agent; every write waits, reads
// go on), or a row it read FOR UPDATE in an open transaction (another desk's save). For the
// life of the object the server connections this program opens wait `tunggu` for such a
// lock (core::MariaDbDatabase::tungguKunci), so make it before the fixture whose connection
// is to wait that long:
//
//     testing::ServerDitahan lain;
//     testing::DatabaseFixture f(testing::Ujung::Server);
//     lain.tahanTabel(f.server->login(), "MASTERPASIEN");   // ... lain.lepas();
//     lain.aksiBaru();
//
// The server drops the holder's connection once it has been idle for `batas`: a statement
// that waits as long as the server lets it (a day for a table on MariaDB) goes through
// then, and the test sees that it did not fail as busy, rather than waiting a day.
//
// FLUSH TABLES WITH READ LOCK holds every database of the server: use it on a server of the
// test's own (ServerSementara), never on the shared one, whose other test programs would
// wait for it.

#include "core/mariadbdatabase.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace kliniva::testing {

class ServerDitahan {
public:
    explicit ServerDitahan(std::chrono::seconds tunggu = std::chrono::seconds(2),
                           std::chrono::seconds batas = std::chrono::seconds(60));
    ~ServerDitahan();
    ServerDitahan(const ServerDitahan&) = delete;
    ServerDitahan& operator=(const ServerDitahan&) = delete;

    std::chrono::seconds tunggu() const { return tunggu_; }
    // Takes the table `tabel` of the database of `login` (LOCK TABLES ... READ: a tool reading
    // it whole; every write waits, reads go on).
    void tahanTabel(const core::ServerLogin& login, const QString& tabel);
    // Takes the tables `tabel` of the database of `login` for writing (LOCK TABLES ... WRITE:
    // a tool rewriting them; every statement of another connection on them waits, a read too).
    void tahanTabelTulis(const core::ServerLogin& login, const QStringList& tabel);
    // Takes the whole server of `login` (FLUSH TABLES WITH READ LOCK).
    void tahanServer(const core::ServerLogin& login);
    // Takes the rows `pilih` (a SELECT ... FOR UPDATE with `params`) reads in the database of
    // `login`, in a transaction left open.
    void tahanBaris(const core::ServerLogin& login, const QString& pilih, const QVariantList& params = {});
    // Lets go of what it holds.
    void lepas();

    // The operator's next action begins (platform::currentAction), in which a busy database
    // is told once; waktu() and tungguHabis() count from here.
    void aksiBaru();
    // waktu() and tungguHabis() count from here, for an action that the key or mouse button
    // the test sends next begins (the desktop counts them, testing::RealDialogs).
    void jamBaru();
    qint64 waktu() const { return jam_.elapsed(); }
    // The waits for a lock that ran out since aksiBaru() or jamBaru()
    // (core::MariaDbDatabase::waitsRunOut).
    quint64 tungguHabis() const { return core::MariaDbDatabase::waitsRunOut() - tungguAwal_; }

private:
    void sambung(const core::ServerLogin& login);

    std::chrono::seconds tunggu_;
    std::chrono::seconds semula_;
    std::chrono::seconds batas_;
    std::unique_ptr<core::MariaDbDatabase> lain_;
    QElapsedTimer jam_;
    quint64 tungguAwal_ = core::MariaDbDatabase::waitsRunOut();
};

// A desk's work on a thread of its own, on the program's connection, while the test plays the
// other desk that holds what the work waits for. Its database failure is kept; it is waited
// for at the latest when the object goes, so let go of what the work waits for first.
class MejaBersamaan {
public:
    explicit MejaBersamaan(std::function<void()> kerja);
    ~MejaBersamaan();
    MejaBersamaan(const MejaBersamaan&) = delete;
    MejaBersamaan& operator=(const MejaBersamaan&) = delete;

    // Until the server connection `id` (the program's) runs a statement that begins with
    // `awal`, as `pengamat` sees it: empty once it does; otherwise why not: the work ended
    // first (its failure, or that it went through), or two minutes went by.
    QString tungguMenjalankan(core::Database& pengamat, qlonglong id, const QString& awal) const;
    // Waits for the work's end.
    void tunggu();
    // The work's database failure, once it ended.
    const std::optional<core::DatabaseError>& galat() const { return galat_; }

private:
    std::optional<core::DatabaseError> galat_;
    std::atomic<bool> selesai_{false};
    std::thread benang_;
};

// True while the server connection `id` waits for a row lock another transaction holds, as
// `pengamat` (a connection of its own) sees it.
bool menungguKunci(core::Database& pengamat, qlonglong id);
// True while the server connection `id` runs a statement that begins with `awal` (and
// another connection's statements, of other test programs on the same server too, are none
// of it), as `pengamat` sees it.
bool menjalankan(core::Database& pengamat, qlonglong id, const QString& awal);

} // namespace kliniva::testing
