#pragma once
// A throw-away encrypted database file in its own temporary folder.

#include "core/database.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace kliniva::testing {

class TempDatabase {
public:
    // Creates an empty database keyed with `password`.
    explicit TempDatabase(const QString& password = QStringLiteral("mango rabbit"));
    QString path() const { return path_; }
    QString folder() const { return dir_.path(); }
    QString password() const { return password_; }
    // Creates the program's tables in it.
    void createSchema();

private:
    QTemporaryDir dir_;
    QString path_;
    QString password_;
};

// A throw-away database on the MariaDB test server that the environment names
// (scripts/mariadb-test-server.sh start), with the program's tables as the server start
// makes them; dropped again at the end. Without a server, ok() is false.
class TempServerDatabase {
public:
    TempServerDatabase();
    ~TempServerDatabase();
    bool ok() const { return !database_.isEmpty(); }
    // A new connection to it.
    std::unique_ptr<core::Database> connect() const;

private:
    QString host_, user_, password_, database_;
    unsigned int port_ = 0;
};

// The server back-end for the life of the object (the identity value of the back-end).
class PakaiServer {
public:
    PakaiServer();
    ~PakaiServer();
    PakaiServer(const PakaiServer&) = delete;
    PakaiServer& operator=(const PakaiServer&) = delete;

private:
    QString jenis_;
};

// Skips the test when the environment names no MariaDB test server.
#define PERLU_SERVER(server)                                                                                   \
    if (!(server).ok())                                                                                        \
        QSKIP("no MariaDB test server: run scripts/mariadb-test-server.sh start and source the printed "      \
              "variables (KLINIVA_TEST_MARIADB_HOST/PORT/USER/PASSWORD)");

// How the file's engine runs a statement: the detail lines of its query plan, joined.
// Shows which indexes a statement uses ("... USING INDEX ix_kas_tanggal ...").
QString rencanaQuery(core::Database& db, const QString& sql, const QVariantList& params = {});

// Drops the program's secondary indexes, so a statement can be run as on a database without them.
void hapusIndeks(core::Database& db);

// The permission bits of a file (0600 for owner-only), -1 when it cannot be read.
int fileMode(const QString& path);

} // namespace kliniva::testing
