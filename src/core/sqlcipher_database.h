#pragma once
// The embedded back-end: one SQLCipher-encrypted SQLite file.

#include "core/database.h"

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

    // Opens an existing file read-write (never creates one), keys it with the password
    // and reads it once, so a missing file, a file that is not a database and a wrong
    // password all fail here. Throws DatabaseError(OpenFailed); the object then stays unopened.
    void open(const QString& path, const QString& password);

    // Makes a new, empty encrypted database file. Fails when the file exists.
    static void create(const QString& path, const QString& password);

    // Writes an encrypted copy of this database into `path` (which must not exist).
    void exportTo(const QString& path, const QString& password);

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

    sqlite3* db_ = nullptr;
    QString path_;
    QString password_;
    quint64 fileId_ = 0;
    QHash<QString, sqlite3_stmt*> cache_;
};

} // namespace kliniva::core
