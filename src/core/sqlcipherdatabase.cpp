#include "core/sqlcipherdatabase.h"

#include "core/dbfiles.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"

#include <QFileInfo>

#include <algorithm>
#include <atomic>

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <openssl/crypto.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kliniva::core {

namespace {

constexpr int kCacheLimit = 64;

// The page cache of a connection: 32 MiB of decrypted pages instead of the engine's 2 MiB,
// so the index pages and the rows of a month that a list reads again and again are not
// decrypted anew at every fill. A whole-table scan passes through it either way.
constexpr const char* kPageCache = "PRAGMA cache_size = -32768";

QString errorText(sqlite3* db, int rc)
{
    if (db)
        return QString::fromUtf8(sqlite3_errmsg(db));
    return QString::fromUtf8(sqlite3_errstr(rc));
}

// The kind of a failed statement, from the engine's result code and, for a file that
// could not be opened or used, the system's error number.
DatabaseError::Kind kindOf(int rc, int systemErrno)
{
    switch (rc) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
        return DatabaseError::DuplicateKey;
    default:
        break;
    }
    auto bySystem = [systemErrno](DatabaseError::Kind otherwise) {
        switch (systemErrno) {
        case EACCES:
        case EPERM:
            return DatabaseError::PermissionDenied;
        case EROFS:
            return DatabaseError::ReadOnly;
        case ENOSPC:
        case EDQUOT:
            return DatabaseError::DiskFull;
        default:
            return otherwise;
        }
    };
    switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DatabaseError::Busy;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        // After the open (which read the file with its key) this is a damaged file.
        return DatabaseError::Damaged;
    case SQLITE_CANTOPEN:
        // A journal or a temporary file that cannot be made beside the database.
        return bySystem(DatabaseError::IoError);
    case SQLITE_IOERR:
        // A file shorter than its own pages has been cut off.
        return rc == SQLITE_IOERR_SHORT_READ ? DatabaseError::Damaged : bySystem(DatabaseError::IoError);
    case SQLITE_READONLY:
        return DatabaseError::ReadOnly;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return DatabaseError::PermissionDenied;
    case SQLITE_FULL:
        return DatabaseError::DiskFull;
    default:
        return DatabaseError::Other;
    }
}

// The kind of a failed open: a file that another connection holds or that the system does not
// let this program read says so; any other failure (not a database, another password, a
// damaged or cut-off file) is a file that does not open.
DatabaseError::Kind openFailureKind(int rc, int systemErrno)
{
    switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DatabaseError::Busy;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return systemErrno == EACCES || systemErrno == EPERM || (rc & 0xFF) == SQLITE_PERM
                   ? DatabaseError::PermissionDenied
                   : DatabaseError::OpenFailed;
    default:
        return DatabaseError::OpenFailed;
    }
}

QString quoteIdent(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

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

// A wait for a lock that ran out is the operator's one wait for the action (the number of
// platform::currentAction, 0 for none yet): the statements that follow in that action try
// once and fail at once with Busy, on every connection of the program.
std::atomic<quint64> waitedOutIn{0};
// The waits that ran out so far (SqlCipherDatabase::waitsRunOut).
std::atomic<quint64> waitsRunOutCount{0};

// The step of a wait for a lock, in milliseconds.
constexpr int kBusyStepMs = 2;

// Opens the file, keys the connection with the passphrase and reads the schema once; any
// failure but a lock held by another connection means the file is unusable.
// The wait for such a lock is set before the read. `*db` is set even when this fails.
int openKeyed(const QByteArray& file, QByteArrayView key, int (*waitForLock)(void*, int), void* wait, sqlite3** db)
{
    int rc = sqlite3_open_v2(file.constData(), db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    sqlite3_extended_result_codes(*db, 1);
    sqlite3_busy_handler(*db, waitForLock, wait);
    rc = sqlite3_key(*db, key.data(), int(key.size()));
    if (rc != SQLITE_OK)
        return rc;
    return sqlite3_exec(*db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
}

} // namespace

SqlCipherDatabase::SqlCipherDatabase() = default;

SqlCipherDatabase::~SqlCipherDatabase()
{
    close();
}

quint64 SqlCipherDatabase::identityOf(const QString& path)
{
    struct stat sb {};
    if (::stat(QFile::encodeName(path).constData(), &sb) != 0)
        return 0;
    return (quint64(sb.st_dev) << 40) ^ quint64(sb.st_ino);
}

void SqlCipherDatabase::open(const QString& path, const QString& password)
{
    close();
    const QFileInfo fi(path);
    if (path.isEmpty())
        throw DatabaseError(DatabaseError::OpenFailed, QStringLiteral("No database file given"));
    // A folder on the way that this user may not enter hides the file: that is no missing file.
    struct stat sb {};
    const int found = ::stat(QFile::encodeName(fi.absoluteFilePath()).constData(), &sb) == 0 ? 0 : errno;
    if (found == EACCES || found == EPERM)
        throw DatabaseError(DatabaseError::PermissionDenied,
                            QStringLiteral("Cannot reach %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(found))));
    if (!fi.exists())
        throw DatabaseError(DatabaseError::OpenFailed, QStringLiteral("Database file not found: %1").arg(path));
    if (!fi.isFile())
        throw DatabaseError(DatabaseError::OpenFailed, QStringLiteral("Not a file: %1").arg(path));
    if (fi.size() == 0)
        throw DatabaseError(DatabaseError::OpenFailed, QStringLiteral("Empty file, not a database: %1").arg(path));

    busyTimeout_ = std::max(0, busyTimeoutMs);
    sqlite3* db = nullptr;
    const QByteArray native = QFile::encodeName(fi.absoluteFilePath());
    const quint64 before = identityOf(fi.absoluteFilePath());
    QByteArray pw = password.toUtf8();
    const int rc = openKeyed(native, pw, &SqlCipherDatabase::waitForLock, this, &db);
    OPENSSL_cleanse(pw.data(), std::size_t(pw.size()));
    if (rc != SQLITE_OK) {
        const QString msg = errorText(db, rc);
        const DatabaseError::Kind kind = openFailureKind(rc, db ? sqlite3_system_errno(db) : 0);
        sqlite3_close_v2(db);
        throw DatabaseError(kind, QStringLiteral("Cannot open %1: %2").arg(path, msg));
    }
    // Changes are on disk before a commit returns (also when a build's default is lower).
    sqlite3_exec(db, "PRAGMA main.synchronous = FULL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, kPageCache, nullptr, nullptr, nullptr);
    db_ = db;
    path_ = fi.absoluteFilePath();
    password_ = password;
    // The file the connection holds is known only when the path named the same file before
    // and after the open (it may have been removed or replaced meanwhile); unknown is 0.
    const quint64 after = identityOf(path_);
    fileId_ = before == after ? after : 0;
}

void SqlCipherDatabase::create(const QString& path, const QString& password)
{
    if (QFileInfo::exists(path))
        throw DatabaseError(DatabaseError::Other, QStringLiteral("File exists: %1").arg(path));
    // The file exists, owner-only, before the engine writes into it.
    if (!createOwnerOnlyFile(path))
        throw DatabaseError(DatabaseError::Other, QStringLiteral("Cannot create %1").arg(path));
    sqlite3* db = nullptr;
    const QByteArray native = QFile::encodeName(path);
    int rc = sqlite3_open_v2(native.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray pw = password.toUtf8();
        rc = sqlite3_key(db, pw.constData(), int(pw.size()));
    }
    // Writing the header page makes the file a real (empty) database.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "PRAGMA user_version = 0; BEGIN; CREATE TABLE kliniva_init(x); DROP TABLE kliniva_init; COMMIT;",
                          nullptr, nullptr, nullptr);
    const QString msg = errorText(db, rc);
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK) {
        QFile::remove(path);
        throw DatabaseError(DatabaseError::Other, QStringLiteral("Cannot create %1: %2").arg(path, msg));
    }
}

void SqlCipherDatabase::attach(const QString& path, const QString& schema, const QString& password)
{
    // `schema` is one of this file's fixed names; the path and the key are bound values. A
    // file left attached under that name by an earlier failure goes first.
    detachQuietly(schema);
    execute(QStringLiteral("ATTACH DATABASE ? AS %1 KEY ?").arg(schema),
            {QFileInfo(path).absoluteFilePath(), password});
    execute(QStringLiteral("PRAGMA %1.synchronous = FULL").arg(schema));
}

void SqlCipherDatabase::detachQuietly(const QString& schema)
{
    // Statements kept for reuse may name the attached file; the one-off statements of a
    // copy are not worth keeping anyway.
    finalizeAll();
    if (db_)
        sqlite3_exec(db_, QStringLiteral("DETACH DATABASE %1").arg(schema).toUtf8().constData(), nullptr, nullptr,
                     nullptr);
}

void SqlCipherDatabase::rollbackQuietly()
{
    if (db_ && !sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqlCipherDatabase::exportTo(const QString& path, const QString& password)
{
    if (!db_)
        throw DatabaseError(DatabaseError::NotOpen, QStringLiteral("No open database"));
    if (QFileInfo::exists(path))
        throw DatabaseError(DatabaseError::Other, QStringLiteral("File exists: %1").arg(path));
    // A full disk is told as one wherever the copy meets it.
    const auto gagalSistem = [](const QString& detail) {
        const int err = errno;
        return DatabaseError(err == ENOSPC || err == EDQUOT ? DatabaseError::DiskFull : DatabaseError::Other,
                             detail + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(err)));
    };
    // The connection opens files without creating them, so the copy starts as an empty file.
    if (!createOwnerOnlyFile(path))
        throw gagalSistem(QStringLiteral("Cannot create %1").arg(path));
    const QString schema = QStringLiteral("kliniva_copy");
    auto discard = [&] {
        rollbackQuietly();
        detachQuietly(schema);
        QFile::remove(path + QStringLiteral("-journal"));
        QFile::remove(path);
    };
    try {
        attach(path, schema, password);
        const qlonglong version = scalar(QStringLiteral("PRAGMA main.user_version")).toLongLong();
        // One read transaction: the copy is one state of the data, whatever other desks write meanwhile.
        execute(QStringLiteral("BEGIN"));
        try {
            execute(QStringLiteral("SELECT sqlcipher_export('%1')").arg(schema));
        } catch (const DatabaseError& e) {
            // The copying function fails with a result of its own, its writes' failure only in
            // the engine's text of their result: a full disk so.
            if (e.kind() == DatabaseError::Other && e.detail().endsWith(QString::fromUtf8(sqlite3_errstr(SQLITE_FULL))))
                throw DatabaseError(DatabaseError::DiskFull, e.detail());
            throw;
        }
        execute(QStringLiteral("PRAGMA %1.user_version = %2").arg(schema).arg(version));
        execute(QStringLiteral("COMMIT"));
    } catch (...) {
        discard();
        throw;
    }
    detachQuietly(schema);
    if (!syncFile(path) || !syncFolder(QFileInfo(path).absolutePath())) {
        const DatabaseError gagal = gagalSistem(QStringLiteral("Cannot write %1 to disk").arg(path));
        QFile::remove(path);
        throw gagal;
    }
}

QString SqlCipherDatabase::integrityCheck()
{
    QStringList found;
    forEach(QStringLiteral("PRAGMA main.integrity_check"), {}, [&](const QVariantList& r) {
        found << r.value(0).toString();
        return found.size() < 20;
    });
    return found.join(QLatin1Char('\n'));
}

void SqlCipherDatabase::dropEverything()
{
    // Triggers, views and indexes go with their tables; dropping them first keeps the order simple.
    static const char* const kinds[] = {"trigger", "view", "index", "table"};
    for (const char* kind : kinds) {
        const Rows objects = query(QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = ? AND sql IS NOT NULL "
                                                  "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"),
                                   {QString::fromLatin1(kind)});
        for (int i = 0; i < objects.size(); ++i)
            execute(QStringLiteral("DROP %1 IF EXISTS main.%2")
                        .arg(QString::fromLatin1(kind).toUpper(), quoteIdent(objects.value(i, 0).toString())));
    }
    if (!scalar(QStringLiteral("SELECT name FROM main.sqlite_master WHERE name = 'sqlite_sequence'")).isNull())
        execute(QStringLiteral("DELETE FROM main.sqlite_sequence"));
}

void SqlCipherDatabase::copyEverythingFrom(const QString& schema)
{
    const Rows objects = query(QStringLiteral("SELECT type, name, sql FROM %1.sqlite_master WHERE sql IS NOT NULL "
                                              "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid")
                                   .arg(schema));
    // Only the statements that make such objects are run from the other file.
    auto statementOf = [&](int i, const QString& type) {
        const QString sql = objects.value(i, 2).toString();
        const QString head = sql.left(40).simplified().toUpper();
        const bool fits = type == QLatin1String("index")
                              ? head.startsWith(QLatin1String("CREATE INDEX "))
                                    || head.startsWith(QLatin1String("CREATE UNIQUE INDEX "))
                              : head.startsWith(QStringLiteral("CREATE %1 ").arg(type.toUpper()));
        if (!fits)
            throw DatabaseError(DatabaseError::Other,
                                QStringLiteral("Unexpected definition of %1").arg(objects.value(i, 1).toString()));
        return sql;
    };
    for (int i = 0; i < objects.size(); ++i) {
        if (objects.value(i, 0).toString() != QLatin1String("table"))
            continue;
        const QString name = quoteIdent(objects.value(i, 1).toString());
        execute(statementOf(i, QStringLiteral("table")));
        execute(QStringLiteral("INSERT INTO main.%1 SELECT * FROM %2.%1").arg(name, schema));
    }
    for (const char* kind : {"index", "view", "trigger"}) {
        for (int i = 0; i < objects.size(); ++i)
            if (objects.value(i, 0).toString() == QLatin1String(kind))
                execute(statementOf(i, QString::fromLatin1(kind)));
    }
    const bool sequences =
        !scalar(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE name = 'sqlite_sequence'").arg(schema)).isNull()
        && !scalar(QStringLiteral("SELECT name FROM main.sqlite_master WHERE name = 'sqlite_sequence'")).isNull();
    if (sequences) {
        execute(QStringLiteral("DELETE FROM main.sqlite_sequence"));
        execute(QStringLiteral("INSERT INTO main.sqlite_sequence SELECT * FROM %1.sqlite_sequence").arg(schema));
    }
}

void SqlCipherDatabase::replaceContentFrom(const QString& source, const QString& keepAs)
{
    if (!db_)
        throw DatabaseError(DatabaseError::NotOpen, QStringLiteral("No open database"));
    if (!QFileInfo(source).isFile())
        throw DatabaseError(DatabaseError::OpenFailed, QStringLiteral("Not a file: %1").arg(source));
    if (QFileInfo::exists(keepAs) || !createOwnerOnlyFile(keepAs))
        throw DatabaseError(DatabaseError::Other, QStringLiteral("Cannot create %1").arg(keepAs));
    const QString from = QStringLiteral("kliniva_src");
    const QString old = QStringLiteral("kliniva_old");
    bool fromAttached = false;
    bool oldAttached = false;
    try {
        try {
            attach(source, from, password_);
            fromAttached = true;
            // The key is right only when the file's pages read; a backup always holds tables
            // (an empty file would attach as an empty database).
            if (scalar(QStringLiteral("SELECT count(*) FROM %1.sqlite_master WHERE type = 'table'").arg(from))
                    .toLongLong()
                == 0)
                throw DatabaseError(DatabaseError::OpenFailed, QStringLiteral("%1 holds no tables").arg(source));
        } catch (const DatabaseError& e) {
            throw DatabaseError(DatabaseError::OpenFailed, e.detail());
        }
        QStringList problems;
        forEach(QStringLiteral("PRAGMA %1.integrity_check").arg(from), {}, [&](const QVariantList& r) {
            problems << r.value(0).toString();
            return problems.size() < 5;
        });
        if (problems != QStringList{QStringLiteral("ok")})
            throw DatabaseError(DatabaseError::OpenFailed,
                                QStringLiteral("%1 is damaged: %2").arg(source, problems.join(QStringLiteral("; "))));
        attach(keepAs, old, password_);
        oldAttached = true;
        const qlonglong liveVersion = scalar(QStringLiteral("PRAGMA main.user_version")).toLongLong();
        const qlonglong newVersion = scalar(QStringLiteral("PRAGMA %1.user_version").arg(from)).toLongLong();

        execute(QStringLiteral("BEGIN"));
        // The first statement writes, so the file is reserved for this transaction at once
        // (waiting for another desk's write to finish) and no other desk can commit after
        // the former content has been read.
        execute(QStringLiteral("PRAGMA main.user_version = %1").arg(liveVersion));
        execute(QStringLiteral("SELECT sqlcipher_export('%1')").arg(old));
        execute(QStringLiteral("PRAGMA %1.user_version = %2").arg(old).arg(liveVersion));
        dropEverything();
        copyEverythingFrom(from);
        execute(QStringLiteral("PRAGMA main.user_version = %1").arg(newVersion));
        execute(QStringLiteral("COMMIT"));
    } catch (...) {
        rollbackQuietly();
        if (oldAttached)
            detachQuietly(old);
        if (fromAttached)
            detachQuietly(from);
        QFile::remove(keepAs + QStringLiteral("-journal"));
        QFile::remove(keepAs);
        throw;
    }
    detachQuietly(old);
    detachQuietly(from);
    syncFolder(QFileInfo(keepAs).absolutePath());
}

int SqlCipherDatabase::waitForLock(void* self, int tries)
{
    auto* d = static_cast<SqlCipherDatabase*>(self);
    const quint64 action = platform::currentAction();
    if (waitedOutIn.load() == action || TanpaTunggu::berlaku())
        return 0;
    if (tries == 0)
        d->lockWaitSince_.start();
    if (d->lockWaitSince_.elapsed() >= d->busyTimeout_) {
        // A connection that does not wait has waited out nothing.
        if (d->busyTimeout_ > 0) {
            waitedOutIn.store(action);
            ++waitsRunOutCount;
        }
        return 0;
    }
    sqlite3_sleep(kBusyStepMs);
    return 1;
}

quint64 SqlCipherDatabase::waitsRunOut()
{
    return waitsRunOutCount.load();
}

bool SqlCipherDatabase::readOnly() const
{
    return db_ && sqlite3_db_readonly(db_, "main") == 1;
}

bool SqlCipherDatabase::canWrite() const
{
    if (!db_ || readOnly())
        return false;
    const QByteArray folder = QFile::encodeName(QFileInfo(path_).absolutePath());
    if (::access(folder.constData(), W_OK) == 0)
        return true;
    return errno != EACCES && errno != EPERM && errno != EROFS;
}

bool SqlCipherDatabase::healthy()
{
    if (!db_)
        return false;
    // Asked without waiting: a file that another desk holds locked just now is no reason to
    // give up a working connection.
    sqlite3_busy_handler(db_, nullptr, nullptr);
    const int rc = sqlite3_exec(db_, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr);
    sqlite3_busy_handler(db_, &SqlCipherDatabase::waitForLock, this);
    return rc == SQLITE_OK || (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED;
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
    if (!sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    fileId_ = 0;
}

void SqlCipherDatabase::fail(int rc, const QString& what)
{
    int systemErrno = db_ ? sqlite3_system_errno(db_) : 0;
    if ((rc & 0xFF) == SQLITE_CANTOPEN && systemErrno != EACCES && systemErrno != EPERM && systemErrno != EROFS
        && !path_.isEmpty()) {
        // A journal the engine could not make: it tries such a file once more for reading,
        // which hides the first reason. The folder tells it.
        const QByteArray folder = QFile::encodeName(QFileInfo(path_).absolutePath());
        if (::access(folder.constData(), W_OK) != 0)
            systemErrno = errno;
    }
    throw DatabaseError(kindOf(rc, systemErrno), QStringLiteral("%1: %2").arg(what, errorText(db_, rc)));
}

sqlite3_stmt* SqlCipherDatabase::prepare(const QString& sql)
{
    if (!db_)
        throw DatabaseError(DatabaseError::NotOpen, QStringLiteral("No open database"));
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
    if (!st)
        throw DatabaseError(DatabaseError::Other, QStringLiteral("Empty statement"));
    return st;
}

void SqlCipherDatabase::release(const QString& sql, sqlite3_stmt* st)
{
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
    if (expected != params.size())
        throw DatabaseError(DatabaseError::Other,
                            QStringLiteral("Statement takes %1 values, %2 given").arg(expected).arg(params.size()));
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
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
                rc = sqlite3_bind_int64(st, n, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(st, n, v.toDouble());
                break;
            case QMetaType::QDateTime: {
                const QByteArray t = toDbDateTime(v.toDateTime()).toUtf8();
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
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
            fail(rc, QStringLiteral("Statement failed"));
    } catch (...) {
        release(sql, st);
        throw;
    }
    release(sql, st);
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
    execute(QStringLiteral("BEGIN IMMEDIATE"));
}

void SqlCipherDatabase::commit()
{
    execute(QStringLiteral("COMMIT"));
}

void SqlCipherDatabase::rollback()
{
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
        out.push_back({r.value(1).toString(), r.value(2).toString(), r.value(5).toLongLong() > 0});
        return true;
    });
    return out;
}

QStringList SqlCipherDatabase::indexes(const QString& table)
{
    QStringList out;
    forEach(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? COLLATE NOCASE "
                           "ORDER BY name"),
            {table}, [&](const QVariantList& r) {
                out << r.value(0).toString();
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
    return QStringLiteral("TEXT");
}

} // namespace kliniva::core
