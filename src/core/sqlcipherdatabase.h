#pragma once
// The embedded back-end: one SQLCipher-encrypted SQLite file.

#include "core/database.h"
#include "core/tunggukunci.h"

#include <QElapsedTimer>
#include <QHash>

struct sqlite3;
struct sqlite3_stmt;

namespace kliniva::core {

class SqlCipherDatabase final : public Database {
public:
    SqlCipherDatabase();
    ~SqlCipherDatabase() override;
    SqlCipherDatabase(const SqlCipherDatabase&) = delete;
    SqlCipherDatabase& operator=(const SqlCipherDatabase&) = delete;

    // How long a statement (and an open) waits for a file that another connection holds
    // locked before it fails with DatabaseError(Busy), in milliseconds. The operator waits so
    // once for each action (platform::currentAction): after a wait that ran out, the
    // statements of the same action, on any connection, try once and fail at once with Busy;
    // so do all of them while a core::TanpaTunggu lives.
    // core::kTungguKunci, as long as a server connection's waits for a lock.
    static inline int busyTimeoutMs = int(std::chrono::milliseconds(kTungguKunci).count());

    // How many waits for a lock have run out since the program started: each one is a whole
    // wait of busyTimeoutMs that the operator sat through.
    static quint64 waitsRunOut();

    // Opens an existing file read-write (never creates one), keys it with the password
    // and reads it once, so a missing file, a file that is not a database and a wrong
    // password all fail here with DatabaseError(OpenFailed); a file that the system does not
    // let this user reach (a folder on its path that may not be entered) or read fails with
    // DatabaseError(PermissionDenied); a file that another connection holds locked for longer
    // than busyTimeoutMs fails with DatabaseError(Busy). The object then stays unopened.
    void open(const QString& path, const QString& password);

    // Makes a new, empty encrypted database file, readable by its owner only. Fails when
    // the file exists.
    static void create(const QString& path, const QString& password);

    // Writes an encrypted copy of this database into `path` (which must not exist): one
    // consistent state of the data, readable by its owner only, on disk when this returns.
    // A failed copy leaves no file behind.
    void exportTo(const QString& path, const QString& password);

    // Replaces the whole content of this database by that of the database file `source`,
    // which must open with this connection's password and pass the integrity check. The
    // former content is written into the new file `keepAs` (owner-only). Both happen in one
    // transaction under the database's own locking: other connections wait for it, a
    // journal left by a program that died is rolled back first, and either the content is
    // replaced and kept, on disk, or nothing changes. Throws DatabaseError.
    void replaceContentFrom(const QString& source, const QString& keepAs);

    // True when the file is open for reading only: the system refused to open it for
    // writing (a read-only file, disk or share), so every change fails with ReadOnly.
    bool readOnly() const;
    // False when no change can be saved: the file is open for reading only, or its folder
    // does not let this program make the journal a change needs.
    bool canWrite() const;

    // "ok", or what the integrity check of the open database found.
    QString integrityCheck();

    Backend backend() const override { return Backend::SQLCipher; }
    bool isOpen() const override { return db_ != nullptr; }
    QString target() const override { return path_; }
    bool healthy() override;
    void close() override;

    qint64 execute(const QString& sql, const QVariantList& params = {}) override;
    Rows query(const QString& sql, const QVariantList& params = {}) override;
    void forEach(const QString& sql, const QVariantList& params,
                 const std::function<bool(const QVariantList& row)>& row) override;

    void begin() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;

    QStringList tables() override;
    std::vector<ColumnInfo> columns(const QString& table) override;
    QStringList indexes(const QString& table) override;
    QString typeName(ColumnType type) const override;

    // Identity of the file opened (device and inode), to notice a replaced file.
    quint64 fileIdentity() const { return fileId_; }
    QString password() const { return password_; }
    static quint64 identityOf(const QString& path);

private:
    sqlite3_stmt* prepare(const QString& sql);
    void release(const QString& sql, sqlite3_stmt* st);
    void bind(sqlite3_stmt* st, const QVariantList& params);
    [[noreturn]] void fail(int rc, const QString& what);
    void finalizeAll();
    void attach(const QString& path, const QString& schema, const QString& password);
    void detachQuietly(const QString& schema);
    void rollbackQuietly();
    void dropEverything();
    void copyEverythingFrom(const QString& schema);

    sqlite3* db_ = nullptr;
    QString path_;
    QString password_;
    quint64 fileId_ = 0;
    // The engine's busy handler: tries again every few milliseconds, up to busyTimeout_.
    // Short steps matter on a file that other desks write to often: between two of their
    // transactions the lock is free only for moments.
    static int waitForLock(void* self, int tries);

    int busyTimeout_ = 0; // the wait of this connection, fixed when it opened
    QElapsedTimer lockWaitSince_; // the start of the wait running now
    QHash<QString, sqlite3_stmt*> cache_;
};

} // namespace kliniva::core
