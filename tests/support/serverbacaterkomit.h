#pragma once
// A private throw-away MariaDB server whose transactions run at READ COMMITTED unless a
// session says otherwise (its global transaction isolation), as many practices' servers
// are set, and whose SQL mode is empty (no strict mode, as older servers are set): for the
// tests of what the program does whatever those defaults. Started through
// ServerSementara; the shared test server (KLINIVA_TEST_MARIADB_*) is never changed, other
// test programs use it at the same time. A test may set it otherwise as well (the language
// of its messages).

#include "core/mariadbdatabase.h"
#include "support/serversementara.h"

#include <QString>
#include <QStringList>

namespace kliniva::testing {

class ServerBacaTerkomit {
public:
    // Starts the server where the environment names a test server (servers run here), with
    // `opsiLain` for mariadbd besides.
    explicit ServerBacaTerkomit(const QStringList& opsiLain = {});
    ServerBacaTerkomit(const ServerBacaTerkomit&) = delete;
    ServerBacaTerkomit& operator=(const ServerBacaTerkomit&) = delete;

    bool ok() const { return alasan_.isEmpty(); }
    // Why there is none, for the test's skip.
    QString alasan() const { return alasan_; }
    // The login of the test user, without a database.
    core::ServerLogin login() const { return server_.login(); }

    // Makes it this test program's test server while the object lives
    // (ServerSementara::jadikanServerUji).
    void jadikanServerUji();

private:
    ServerSementara server_;
    QString alasan_;
};

} // namespace kliniva::testing
