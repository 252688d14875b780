#pragma once
// How long a statement waits for a lock that another desk or program holds, on both
// back-ends, before it fails as DatabaseError::Busy ("Database sedang dipakai komputer lain;
// ..."): on the file, a file held by another connection; on a server, a table (LOCK TABLES,
// FLUSH TABLES WITH READ LOCK from a backup agent, a table that an open transaction read
// while a statement needs it whole: the metadata lock) or a row (another transaction's FOR
// UPDATE or write). Without it a server waits as long as its own settings say, a day for a
// table on MariaDB, and the operator's press hangs that long.

#include "core/database.h"

#include <QString>
#include <chrono>

namespace kliniva::core {

// The longest wait of any statement for another desk's lock: the file's busy timeout
// (SqlCipherDatabase::busyTimeoutMs, once for each action of the operator) and both lock
// waits of every server connection, set at each connect and reconnect
// (MariaDbDatabase::tungguKunci), so that whatever a press, a window's loading or the start
// sends is told busy after about as long on either back-end.
inline constexpr std::chrono::seconds kTungguKunci{10};

// The statement that sets a server session's wait for a table or metadata lock and its wait
// for a row lock, in whole seconds. Taken alike by MariaDB and MySQL 8.0.
QString perintahTungguKunci(qint64 tabelDetik, qint64 barisDetik);

// A step's own shorter wait (the schema steps of the start, a counter's draw): while it
// lives, each statement of `db` on a server waits at most `tunggu` (whole seconds, never
// longer than the connection waits already) for a table, metadata or row lock, then fails as
// Busy; both waits are put back when it goes, also when the step fails. Nothing on the file,
// whose wait is its connection's busy timeout, once for each action.
class TungguKunci {
public:
    TungguKunci(Database& db, std::chrono::seconds tunggu);
    ~TungguKunci();
    TungguKunci(const TungguKunci&) = delete;
    TungguKunci& operator=(const TungguKunci&) = delete;

private:
    Database& db_;
    // The connection's own waits, when they were made shorter.
    qint64 tabel_ = -1;
    qint64 baris_ = -1;
};

// While one lives, a statement of the program that finds what it needs held by another desk
// or program fails at once as Busy, on every connection of either back-end, rather than
// wait: a step that repeats at each key once the operator has been told that the database
// is busy (core/ketikansibuk.h) tries once, and typing waits no more. On the file the busy
// handler waits not at all, as for the statements after an action's one wait; on a server
// the session's waits for a table, metadata or row lock go down to the least the server
// takes (none on MariaDB; a second on MySQL, whose least it is) before the next statement
// of each connection, and back to what they were before the connection's first statement
// after the last one went (MariaDbDatabase). Scopes nest.
class TanpaTunggu {
public:
    TanpaTunggu();
    ~TanpaTunggu();
    TanpaTunggu(const TanpaTunggu&) = delete;
    TanpaTunggu& operator=(const TanpaTunggu&) = delete;

    // True while one lives.
    static bool berlaku();
};

} // namespace kliniva::core
