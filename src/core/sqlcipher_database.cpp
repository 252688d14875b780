/*
 * Wraps one SQLCipher-encrypted SQLite connection behind the Database interface. open checks the
 * file, then opens it, keys it and reads the schema once, so a wrong password fails at once;
 * create and exportTo make new encrypted files. Every statement runs prepare, bind, step, release:
 * prepare takes a compiled statement from cache_ or compiles one, and release resets it and keeps
 * it for the same SQL text, up to kCacheLimit entries. Engine failures become DatabaseError
 * through fail, whose kind comes from the result code.
 */
#include "core/sqlcipher_database.h"

#include <QFileInfo>

// Defined before the header so that sqlite3_key, used below, is declared.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>
#include <sys/stat.h>

namespace kliniva::core {

namespace {

// The most statements kept for reuse at once; release finalizes any beyond this.
constexpr int kCacheLimit = 64;

// With a handle the engine's last message for it is used; without one, as after an open that gave
// no handle, only the generic text for the code is available.
QString errorText(sqlite3* db, int rc)
{
    if (db)
        return QString::fromUtf8(sqlite3_errmsg(db));
    return QString::fromUtf8(sqlite3_errstr(rc));
}

DatabaseError::Kind kindOf(int rc)
{
    // Extended codes are matched whole first; the low byte then gives the primary code, so for
    // example SQLITE_BUSY_SNAPSHOT falls into Busy.
    switch (rc) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
        return DatabaseError::DuplicateKey;
    default:
        break;
    }
    switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DatabaseError::Busy;
    case SQLITE_NOTADB:
    case SQLITE_CANTOPEN:
        return DatabaseError::OpenFailed;
    case SQLITE_FULL:
        return DatabaseError::DiskFull;
    default:
        return DatabaseError::Other;
    }
}

// Doubling each double quote keeps the name one identifier: a"b becomes "a""b".
QString quoteIdent(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Doubling each single quote keeps the text one literal: O'Brien becomes 'O''Brien'.
QString quoteLiteral(const QString& text)
{
    QString q = text;
    q.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

// Converts by the type stored in this row, not the declared column type; NULL gives an invalid
// QVariant, and text and blobs are read with their byte length.
QVariant columnValue(sqlite3_stmt* st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, i));
    case SQLITE_TEXT: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        return QVariant(QString::fromUtf8(p, sqlite3_column_bytes(st, i)));
    }
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(st, i));
        return QVariant(QByteArray(p, sqlite3_column_bytes(st, i)));
    }
    default:
        return {};
    }
}

// Keys the connection and reads the schema once; any failure means the file is unusable.
int keyAndProbe(sqlite3* db, const QString& password)
{
    const QByteArray pw = password.toUtf8();
    // The key only takes effect when pages are read, so the schema count below is the first point
    // where a wrong password or a non-database file shows.
    int rc = sqlite3_key(db, pw.constData(), int(pw.size()));
    if (rc != SQLITE_OK)
        return rc;
    return sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
}

} // namespace

SqlCipherDatabase::SqlCipherDatabase() = default;

SqlCipherDatabase::~SqlCipherDatabase()
{
    close();
}

// Packs device and inode into one number, device shifted 40 bits and XORed with inode: dev 3, ino
// 12 gives 3298534883340. A failed stat gives 0.
quint64 SqlCipherDatabase::identityOf(const QString& path)
{
    struct stat sb {};
    if (::stat(QFile::encodeName(path).constData(), &sb) != 0)
        return 0;
    return (quint64(sb.st_dev) << 40) ^ quint64(sb.st_ino);
}

void SqlCipherDatabase::open(const QString& path, const QString& password)
{
    // Closing first means a failed open leaves the object closed rather than still holding the
    // previous file.
    close();
    const QFileInfo fi(path);
    if (path.isEmpty())
        throw DatabaseError(DatabaseError::OpenFailed, QStringLiteral("No database file given"));
    if (!fi.exists())
        throw DatabaseError(DatabaseError::OpenFailed, QStringLiteral("Database file not found: %1").arg(path));
    if (!fi.isFile())
        throw DatabaseError(DatabaseError::OpenFailed, QStringLiteral("Not a file: %1").arg(path));
    // Rejected here because the engine would take a zero-length file as a new empty database and
    // the probe read would succeed.
    if (fi.size() == 0)
        throw DatabaseError(DatabaseError::OpenFailed, QStringLiteral("Empty file, not a database: %1").arg(path));

    sqlite3* db = nullptr;
    const QByteArray native = QFile::encodeName(fi.absoluteFilePath());
    // READWRITE without CREATE, so the engine never makes a file here; NOMUTEX means the handle
    // must not be used by two threads at once.
    int rc = sqlite3_open_v2(native.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK)
        rc = keyAndProbe(db, password);
    // db may be set even when the open failed, so the message is read from it before it is closed.
    if (rc != SQLITE_OK) {
        const QString msg = errorText(db, rc);
        sqlite3_close_v2(db);
        throw DatabaseError(DatabaseError::OpenFailed,
                            QStringLiteral("Cannot open %1: %2").arg(path, msg));
    }
    // Extended codes are turned on only after a successful open, so kindOf sees them for later
    // statements.
    sqlite3_extended_result_codes(db, 1);
    // A statement waits up to 5000 ms for a lock held by another connection before it returns
    // SQLITE_BUSY.
    sqlite3_busy_timeout(db, 5000);
    db_ = db;
    path_ = fi.absoluteFilePath();
    password_ = password;
    fileId_ = identityOf(path_);
}

void SqlCipherDatabase::create(const QString& path, const QString& password)
{
    if (QFileInfo::exists(path))
        throw DatabaseError(DatabaseError::Other, QStringLiteral("File exists: %1").arg(path));
    sqlite3* db = nullptr;
    const QByteArray native = QFile::encodeName(path);
    // Unlike open, CREATE is passed because the file must not exist yet.
    int rc = sqlite3_open_v2(native.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray pw = password.toUtf8();
        rc = sqlite3_key(db, pw.constData(), int(pw.size()));
    }
    // Writing the header page makes the file a real (empty) database.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "PRAGMA user_version = 0; BEGIN; CREATE TABLE kliniva_init(x); DROP TABLE kliniva_init; COMMIT;",
                          nullptr, nullptr, nullptr);
    // The message is taken before closing because errorText needs the live handle; the handle is
    // closed on success and failure alike.
    const QString msg = errorText(db, rc);
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK) {
        // The half-made file is removed so that a later create on the same path does not stop at
        // the exists check.
        QFile::remove(path);
        throw DatabaseError(DatabaseError::Other, QStringLiteral("Cannot create %1: %2").arg(path, msg));
    }
}

void SqlCipherDatabase::exportTo(const QString& path, const QString& password)
{
    if (!db_)
        throw DatabaseError(DatabaseError::NotOpen, QStringLiteral("No open database"));
    if (QFileInfo::exists(path))
        throw DatabaseError(DatabaseError::Other, QStringLiteral("File exists: %1").arg(path));
    {
        // The connection opens files without creating them, so the copy starts as an empty file.
        QFile target(path);
        // NewOnly fails if the file appeared after the exists check.
        if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw DatabaseError(DatabaseError::Other, QStringLiteral("Cannot create %1").arg(path));
    }
    // Path and password are spliced in as quoted literals; the copy is keyed with this password,
    // which may differ from the one of this database.
    const QString attach = QStringLiteral("ATTACH DATABASE %1 AS kliniva_copy KEY %2")
                               .arg(quoteLiteral(QFileInfo(path).absoluteFilePath()), quoteLiteral(password));
    try {
        execute(attach);
    } catch (...) {
        QFile::remove(path);
        throw;
    }
    try {
        // sqlcipher_export writes the schema and data of main into the attached copy.
        execute(QStringLiteral("SELECT sqlcipher_export('kliniva_copy')"));
    } catch (...) {
        // A failing DETACH is ignored so that the export error is the one rethrown.
        try { execute(QStringLiteral("DETACH DATABASE kliniva_copy")); } catch (...) {}
        QFile::remove(path);
        throw;
    }
    execute(QStringLiteral("DETACH DATABASE kliniva_copy"));
}

bool SqlCipherDatabase::healthy()
{
    if (!db_)
        return false;
    // Any failure, including a lock still held after the busy wait, counts as unhealthy.
    return sqlite3_exec(db_, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr) == SQLITE_OK;
}

void SqlCipherDatabase::finalizeAll()
{
    for (sqlite3_stmt* st : std::as_const(cache_))
        sqlite3_finalize(st);
    cache_.clear();
}

void SqlCipherDatabase::close()
{
    if (!db_)
        return;
    finalizeAll();
    // Cached statements go first, then an open transaction is rolled back; path_ and password_ are
    // kept, so target() still names the last file.
    if (!sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    fileId_ = 0;
}

void SqlCipherDatabase::fail(int rc, const QString& what)
{
    // Always throws; callers rely on it not returning.
    throw DatabaseError(kindOf(rc), QStringLiteral("%1: %2").arg(what, errorText(db_, rc)));
}

sqlite3_stmt* SqlCipherDatabase::prepare(const QString& sql)
{
    if (!db_)
        throw DatabaseError(DatabaseError::NotOpen, QStringLiteral("No open database"));
    // A cached statement leaves cache_ while in use, so a nested call with the same SQL, such as
    // one from a forEach callback, compiles its own copy instead of resetting the running one.
    if (auto it = cache_.find(sql); it != cache_.end()) {
        sqlite3_stmt* st = it.value();
        cache_.erase(it);
        return st;
    }
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        fail(rc, QStringLiteral("Prepare failed"));
    }
    // SQL holding only whitespace or comments compiles to no statement with SQLITE_OK.
    if (!st)
        throw DatabaseError(DatabaseError::Other, QStringLiteral("Empty statement"));
    return st;
}

void SqlCipherDatabase::release(const QString& sql, sqlite3_stmt* st)
{
    // Reset and cleared so the next user starts before the first row with no old values; finalized
    // instead when closed, when the cache is full, or when the same SQL is already cached.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (!db_ || cache_.size() >= kCacheLimit || cache_.contains(sql)) {
        sqlite3_finalize(st);
        return;
    }
    cache_.insert(sql, st);
}

void SqlCipherDatabase::bind(sqlite3_stmt* st, const QVariantList& params)
{
    const int expected = sqlite3_bind_parameter_count(st);
    // Counts must match exactly: two ? marks with three values fail before anything is bound.
    if (expected != params.size())
        throw DatabaseError(DatabaseError::Other,
                            QStringLiteral("Statement takes %1 values, %2 given").arg(expected).arg(params.size()));
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        // Parameter indexes start at 1.
        const int n = i + 1;
        int rc = SQLITE_OK;
        if (v.isNull() || !v.isValid()) {
            rc = sqlite3_bind_null(st, n);
        } else {
            switch (v.metaType().id()) {
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                rc = sqlite3_bind_blob64(st, n, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Long:
            case QMetaType::ULong:
                // Bool and every integer type bind as 64-bit integers, true as 1.
                rc = sqlite3_bind_int64(st, n, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(st, n, v.toDouble());
                break;
            case QMetaType::QDateTime: {
                const QByteArray t = toDbDateTime(v.toDateTime()).toUtf8();
                // When the conversion gives empty text, NULL is bound instead of an empty string.
                rc = t.isEmpty() ? sqlite3_bind_null(st, n)
                                 : sqlite3_bind_text(st, n, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QDate: {
                const QByteArray t = toDbDate(v.toDate()).toUtf8();
                rc = t.isEmpty() ? sqlite3_bind_null(st, n)
                                 : sqlite3_bind_text(st, n, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                // Any other type binds as its string form.
                const QByteArray t = v.toString().toUtf8();
                rc = sqlite3_bind_text(st, n, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            fail(rc, QStringLiteral("Binding value %1 failed").arg(n));
    }
}

qint64 SqlCipherDatabase::execute(const QString& sql, const QVariantList& params)
{
    sqlite3_stmt* st = prepare(sql);
    try {
        bind(st, params);
        int rc;
        // Rows a statement returns are stepped through and dropped.
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
            fail(rc, QStringLiteral("Statement failed"));
    } catch (...) {
        // Released on the error path too, so a throwing bind or step still returns the statement.
        release(sql, st);
        throw;
    }
    release(sql, st);
    // Read after release, which does not change it; for a statement that changes nothing it still
    // gives the connection's last change count.
    return sqlite3_changes(db_);
}

void SqlCipherDatabase::forEach(const QString& sql, const QVariantList& params,
                                const std::function<bool(const QVariantList& row)>& row)
{
    sqlite3_stmt* st = prepare(sql);
    try {
        bind(st, params);
        const int n = sqlite3_column_count(st);
        QVariantList values;
        values.reserve(n);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            values.clear();
            for (int i = 0; i < n; ++i)
                values.append(columnValue(st, i));
            // A callback returning false stops early and counts as success; the same values list
            // is refilled each row, so a callback copies what it keeps.
            if (!row(values)) {
                rc = SQLITE_DONE;
                break;
            }
        }
        if (rc != SQLITE_DONE)
            fail(rc, QStringLiteral("Query failed"));
    } catch (...) {
        release(sql, st);
        throw;
    }
    release(sql, st);
}

Rows SqlCipherDatabase::query(const QString& sql, const QVariantList& params)
{
    Rows out;
    sqlite3_stmt* st = prepare(sql);
    try {
        bind(st, params);
        const int n = sqlite3_column_count(st);
        for (int i = 0; i < n; ++i)
            out.columns << QString::fromUtf8(sqlite3_column_name(st, i));
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            QVariantList values;
            values.reserve(n);
            for (int i = 0; i < n; ++i)
                values.append(columnValue(st, i));
            out.data.push_back(std::move(values));
        }
        if (rc != SQLITE_DONE)
            fail(rc, QStringLiteral("Query failed"));
    } catch (...) {
        release(sql, st);
        throw;
    }
    release(sql, st);
    return out;
}

void SqlCipherDatabase::begin()
{
    // IMMEDIATE takes the write lock at once, so a conflict with another writer shows here, after
    // the busy wait, rather than at a later write.
    execute(QStringLiteral("BEGIN IMMEDIATE"));
}

void SqlCipherDatabase::commit()
{
    execute(QStringLiteral("COMMIT"));
}

void SqlCipherDatabase::rollback()
{
    // Only inside a transaction, so a call outside one does nothing.
    if (db_ && !sqlite3_get_autocommit(db_))
        execute(QStringLiteral("ROLLBACK"));
}

bool SqlCipherDatabase::inTransaction() const
{
    return db_ && !sqlite3_get_autocommit(db_);
}

QStringList SqlCipherDatabase::tables()
{
    QStringList out;
    // Internal sqlite_ tables are left out; the underscore is escaped because in LIKE it matches
    // any one character.
    forEach(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"),
            {}, [&](const QVariantList& r) {
                out << r.value(0).toString();
                return true;
            });
    return out;
}

std::vector<ColumnInfo> SqlCipherDatabase::columns(const QString& table)
{
    std::vector<ColumnInfo> out;
    forEach(QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdent(table)), {}, [&](const QVariantList& r) {
        // table_info rows are cid, name, type, notnull, default, pk; values 1, 2 and 5 fill name,
        // type and whether the column is in the primary key.
        out.push_back({r.value(1).toString(), r.value(2).toString(), r.value(5).toLongLong() > 0});
        return true;
    });
    return out;
}

QString SqlCipherDatabase::typeName(ColumnType type) const
{
    switch (type) {
    case ColumnType::Text250: return QStringLiteral("TEXT COLLATE NOCASE");
    case ColumnType::Memo: return QStringLiteral("TEXT");
    case ColumnType::Date: return QStringLiteral("DATETIME");
    case ColumnType::DateTime: return QStringLiteral("DATETIME");
    case ColumnType::Blob: return QStringLiteral("BLOB");
    }
    // Reached for a value outside the listed cases; Date and DateTime both map to DATETIME above.
    return QStringLiteral("TEXT");
}

} // namespace kliniva::core
