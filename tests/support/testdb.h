#pragma once
// Throw-away databases: an encrypted file in its own temporary folder, or a database on the
// MariaDB test server.

#include "core/database.h"
#include "core/mariadbdatabase.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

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

// The login of the MariaDB test server that the environment names
// (scripts/mariadb-test-server.sh start prints the variables), without a database; nothing
// when none is named.
std::optional<core::ServerLogin> serverUji();

// Why a test that needs the MariaDB test server is skipped without one.
#define TANPA_SERVER_UJI                                                                                     \
    "no MariaDB test server: run scripts/mariadb-test-server.sh start and source the printed variables "   \
    "(KLINIVA_TEST_MARIADB_HOST/PORT/USER/PASSWORD)"

// A throw-away database on the MariaDB test server, with the program's tables made as the
// server back-end makes them (the server's own key-only tables first, then the rest and
// their columns); dropped again at the end. Without a server, ok() is false.
class TempServerDatabase {
public:
    // `schema` false: the database stays without tables.
    explicit TempServerDatabase(bool schema = true);
    ~TempServerDatabase();
    TempServerDatabase(const TempServerDatabase&) = delete;
    TempServerDatabase& operator=(const TempServerDatabase&) = delete;
    bool ok() const { return !database_.isEmpty(); }
    QString nama() const { return database_; }
    // The login of the database.
    core::ServerLogin login() const;
    // A new connection to it.
    std::unique_ptr<core::Database> connect() const;

private:
    core::ServerLogin server_;
    QString database_;
};

// Drops the database that the throw-away server databases copy the program's tables from
// (made once per test program, on the server of its first one); the next one makes it
// anew. For a program whose test server goes away before the program ends.
void hapusSkemaServerUji();

// The program's server values for the life of the object, cleared again at the end.
class NilaiServer {
public:
    NilaiServer(const QString& host, const QString& port, const QString& user, const QString& password,
                const QString& database);
    explicit NilaiServer(const core::ServerLogin& login);
    ~NilaiServer();
    NilaiServer(const NilaiServer&) = delete;
    NilaiServer& operator=(const NilaiServer&) = delete;
};

// How the file's engine runs a statement: the detail lines of its query plan, joined.
// Shows which indexes a statement uses ("... USING INDEX ix_kas_tanggal ...").
QString rencanaQuery(core::Database& db, const QString& sql, const QVariantList& params = {});

// Drops the program's secondary indexes, so a statement can be run as on a database without them.
void hapusIndeks(core::Database& db);

// What the engine itself says when it opens `path`, keys it with the passphrase `password`
// and reads it, past the program's own open; empty when that succeeds.
QString engineOpenFailure(const QString& path, const QString& password);

// Writes a photograph of exactly `ukuran` bytes at `path`: a real JPEG picture of the colour
// `benih` stands for, followed by bytes of no meaning up to the size (as a camera's file
// with its large trailer). Returns its bytes.
QByteArray fotoBerukuran(const QString& path, qint64 ukuran, int benih = 0);

// The permission bits of a file (0600 for owner-only), -1 when it cannot be read.
int fileMode(const QString& path);

// Makes a file or folder one that this process cannot write, for as long as the object
// lives: read-only by its mode, and, for a process that runs as root (whom modes do not
// stop), also unchangeable through "chattr +i". Afterwards the path is as it was. ok() is
// false, with the reason in alasan(), when nothing here can make it read-only for this
// process; the test is then skipped with that reason.
class HanyaBaca {
public:
    explicit HanyaBaca(const QString& path);
    ~HanyaBaca();
    HanyaBaca(const HanyaBaca&) = delete;
    HanyaBaca& operator=(const HanyaBaca&) = delete;
    bool ok() const { return ok_; }
    QString alasan() const { return alasan_; }

private:
    QString path_;
    int mode_ = -1;
    bool immutable_ = false;
    bool ok_ = false;
    QString alasan_;
};

} // namespace kliniva::testing
