#include "core/mariadbdatabase.h"

#include "core/mysql_backend.h"
#include "core/schema.h"
#include "core/tunggukunci.h"
#include "platform/filegambar.h"

#include <errmsg.h>
#include <mysql.h>
#include <mysqld_error.h>

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <utility>
#include <vector>

#include <poll.h>

namespace kliniva::core {

namespace {

constexpr int kCacheLimit = 64;
constexpr unsigned int kConnectTimeoutSeconds = 5;
constexpr unsigned int kBinaryCharset = 63;
// Values longer than this go to the server ahead of their statement, in pieces, so that no
// packet of a statement with pictures comes near the server's packet limit.
constexpr qsizetype kLongValue = 64 * 1024;
constexpr qsizetype kLongPiece = 1024 * 1024;

// The kind of a number that the server puts into the text of a file or engine failure: the
// system's error number of a file, or the storage engine's own failure code.
DatabaseError::Kind kindOfCode(int code)
{
    switch (code) {
    case 1:   // EPERM
    case 13:  // EACCES
        return DatabaseError::PermissionDenied;
    case 28:  // ENOSPC
    case 135: // no more room in the record file
    case 136: // no more room in the index file
        return DatabaseError::DiskFull;
    case 30:  // EROFS
    case 165: // table is read only
        return DatabaseError::ReadOnly;
    case 126: // index is corrupted
    case 127: // table file is corrupted
    case 130: // incorrect file format
    case 132: // old database file
    case 134: // record file crashed
    case 144: // crashed, and the last repair failed
    case 145: // marked as crashed
    case 180: // index corrupted
        return DatabaseError::Damaged;
    default:
        return DatabaseError::Other;
    }
}

// The number in a server text such as "Can't open file: 'x' (errno: 13 "Permission denied")",
// "File 'x' not found (Errcode: 2 ...)" or "Got error 28 "No space left on device" from
// storage engine"; -1 when there is none.
int codeInText(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("(?:errno: |Errcode: |Got error )(\\d+)"));
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

DatabaseError::Kind kindOf(unsigned int err, const QString& text = {})
{
    switch (err) {
    case ER_DUP_ENTRY:
    case ER_DUP_KEY:
    case ER_DUP_ENTRY_WITH_KEY_NAME:
        return DatabaseError::DuplicateKey;
    case ER_LOCK_DEADLOCK:
    case ER_LOCK_WAIT_TIMEOUT:
        return DatabaseError::Busy;
    case ER_DATA_TOO_LONG:
        // A text longer than its column, refused whole in the session's strict mode (also by
        // a prepared statement, and by a table without transactions for the one row the
        // program writes). 1265, "Data truncated", is no such refusal: strict mode gives it
        // for a value the column's type cannot take (letters in a number), and a server
        // without strict mode cuts a long text with a warning, never an error.
        return DatabaseError::TooLong;
    case ER_TRUNCATED_WRONG_VALUE_FOR_FIELD:
        // 1366, "Incorrect string value": a text holding a character its column's character
        // set cannot hold (an emoji in the utf8mb3 column of a database made before utf8mb4,
        // while the session sends utf8mb4), refused whole in the session's strict mode. The
        // program binds no value that a number or date column could refuse so.
        return DatabaseError::CharacterNotHeld;
    case ER_NET_PACKET_TOO_LARGE:
    case CR_NET_PACKET_TOO_LARGE:
        return DatabaseError::TooLarge;
    case ER_UNKNOWN_ERROR:
        // A value sent in pieces that grew past the server's limit.
        return text.contains(QLatin1String("max_allowed_packet")) ? DatabaseError::TooLarge : DatabaseError::Other;
    case CR_SERVER_GONE_ERROR:
    case CR_SERVER_LOST:
    case CR_SERVER_LOST_EXTENDED:
    case ER_CONNECTION_KILLED:
    case ER_SERVER_SHUTDOWN:
    case ER_NEW_ABORTING_CONNECTION:
        return DatabaseError::ConnectionLost;
    case CR_CONNECTION_ERROR:
    case CR_CONN_HOST_ERROR:
    case CR_UNKNOWN_HOST:
        return DatabaseError::NotOpen;
    case ER_DISK_FULL:
    case ER_RECORD_FILE_FULL:
        return DatabaseError::DiskFull;
    case ER_OPTION_PREVENTS_STATEMENT: // the server runs read-only
    case ER_OPEN_AS_READONLY:
    case ER_CANT_EXECUTE_IN_READ_ONLY_TRANSACTION:
    case ER_READ_ONLY_MODE:
    case ER_INNODB_READ_ONLY:
        return DatabaseError::ReadOnly;
    case ER_NOT_KEYFILE:
    case ER_OLD_KEYFILE:
    case ER_CRASHED_ON_USAGE:
    case ER_CRASHED_ON_REPAIR:
    case ER_INDEX_CORRUPT:
    case ER_TABLE_CORRUPT:
        return DatabaseError::Damaged;
    case ER_TABLEACCESS_DENIED_ERROR:
    case ER_COLUMNACCESS_DENIED_ERROR:
    case ER_SPECIFIC_ACCESS_DENIED_ERROR:
    case ER_PROCACCESS_DENIED_ERROR:
    case ER_DBACCESS_DENIED_ERROR:
        return DatabaseError::PermissionDenied;
    case ER_CANT_CREATE_DB:
    case ER_CANT_CREATE_TABLE: {
        // A database or table the server could not make ("Can't create database 'x' (errno:
        // 28 ...)"): the number in the text says why where it is a file's (a full disk, a
        // read-only one), or the engine's own failure. The account's rights are refused with
        // numbers of their own: a file the server may not write is its folder's matter.
        const DatabaseError::Kind kind = kindOfCode(codeInText(text));
        return kind == DatabaseError::PermissionDenied ? DatabaseError::IoError : kind;
    }
    case ER_CANT_CREATE_FILE:
    case ER_CANT_OPEN_FILE:
    case ER_FILE_NOT_FOUND:
    case ER_ERROR_ON_CLOSE:
    case ER_ERROR_ON_READ:
    case ER_ERROR_ON_WRITE:
    case ER_GET_ERRNO:
    case ER_IO_READ_ERROR:
    case ER_IO_WRITE_ERROR:
    case ER_TABLESPACE_MISSING: {
        // A file the server could not use; the number in the text says why, when it is there.
        const DatabaseError::Kind kind = kindOfCode(codeInText(text));
        return kind == DatabaseError::Other ? DatabaseError::IoError : kind;
    }
    default:
        break;
    }
    if (err >= 1 && err < 100) {
        // The server's own file functions failed (a file not found, not read, not written).
        const DatabaseError::Kind kind = kindOfCode(codeInText(text));
        return kind == DatabaseError::Other ? DatabaseError::IoError : kind;
    }
    // The storage engine's own failure codes (120 to 199) come as they are.
    return err >= 120 && err < 200 ? kindOfCode(int(err)) : DatabaseError::Other;
}

// The connection is gone with this error: the next statement starts on a new one. The
// server also closes the connection after a packet larger than it takes.
bool losesConnection(unsigned int err)
{
    return kindOf(err) == DatabaseError::ConnectionLost || err == ER_NET_PACKET_TOO_LARGE;
}

// The Indonesian text of a failed connect: why the server refused it when a server answered
// and said no (the sign-in, the database, too many connections), otherwise that it cannot be
// reached.
QString connectSummary(unsigned int err)
{
    switch (err) {
    case ER_ACCESS_DENIED_ERROR:
    case ER_ACCESS_DENIED_NO_PASSWORD_ERROR:
    case ER_HOST_NOT_PRIVILEGED:
        return QStringLiteral("Server database menolak user atau password ini.");
    case ER_BAD_DB_ERROR:
        return QStringLiteral("Database tidak ada di server.");
    case ER_DBACCESS_DENIED_ERROR:
        return QStringLiteral("User ini tidak berhak membuka database di server.");
    case ER_CON_COUNT_ERROR:
    case ER_TOO_MANY_USER_CONNECTIONS:
        return QStringLiteral("Server database menolak koneksi baru: sudah terlalu banyak koneksi yang terbuka.");
    case ER_HOST_IS_BLOCKED:
        return QStringLiteral("Server database memblokir komputer ini karena terlalu banyak koneksi yang gagal.");
    default:
        break;
    }
    // The client library's own failures (2000 to 2999: no answer, a refused port, an unknown
    // host, a lost handshake) leave the server unreached; any other number is a server's
    // answer.
    if (err == 0 || (err >= 2000 && err < 3000))
        return pesanServerTakDapatDihubungi();
    return QStringLiteral("Server database menolak koneksi ini.");
}

// A session setting the server refused: the connection is not used, and the operator reads
// which setting, the server's own words going to the event log.
QString settingSummary(const char* name)
{
    return QStringLiteral("Server database menolak pengaturan koneksi yang diperlukan program (%1).")
        .arg(QLatin1String(name));
}

std::function<void(const QString&)>& pengamatPerintah()
{
    static std::function<void(const QString&)> pengamat;
    return pengamat;
}

// Every statement text goes through here on its way to a server.
void diamati(const QString& sql)
{
    if (const auto& pengamat = pengamatPerintah())
        pengamat(sql);
}

void diamati(const char* sql)
{
    if (const auto& pengamat = pengamatPerintah())
        pengamat(QString::fromUtf8(sql));
}

// The waits for another connection's lock that ran out so far (MariaDbDatabase::waitsRunOut).
std::atomic<quint64> waitsRunOutCount{0};

// A failed reconnect is not tried again for this long when it took this long itself
// (an unreachable host waits for the connect timeout; a stopped server answers at once).
constexpr auto kSlowConnect = std::chrono::seconds(1);
constexpr auto kRetryPause = std::chrono::seconds(5);

bool isIdentStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('$') || c.unicode() >= 0x80;
}

bool isIdentChar(QChar c)
{
    return isIdentStart(c) || c.isDigit();
}

QByteArray utf8(const QString& s)
{
    return s.toUtf8();
}

bool isBinaryField(const MYSQL_FIELD& f)
{
    switch (f.type) {
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_VARCHAR:
        return f.charsetnr == kBinaryCharset;
    default:
        return false;
    }
}

bool isIntegerField(const MYSQL_FIELD& f)
{
    switch (f.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_YEAR:
        return true;
    default:
        return false;
    }
}

bool isRealField(const MYSQL_FIELD& f)
{
    return f.type == MYSQL_TYPE_FLOAT || f.type == MYSQL_TYPE_DOUBLE || f.type == MYSQL_TYPE_DECIMAL
        || f.type == MYSQL_TYPE_NEWDECIMAL;
}

// A value from the text protocol (statements the server cannot prepare).
QVariant textValue(const MYSQL_FIELD& f, const char* data, unsigned long len)
{
    if (!data)
        return {};
    if (isBinaryField(f))
        return QByteArray(data, qsizetype(len));
    const QString s = QString::fromUtf8(data, qsizetype(len));
    if (isIntegerField(f))
        return QVariant(s.toLongLong());
    if (isRealField(f))
        return QVariant(s.toDouble());
    return s;
}

} // namespace

struct MariaDbDatabase::Prepared {
    MYSQL_STMT* stmt = nullptr;
    unsigned long paramCount = 0;
};

// The values of one statement, bound where the client library reads them when the
// statement runs.
struct MariaDbDatabase::Bound {
    // `params` for the first placeholders of `count`; the rest are left for later values
    // (setLate). `ahead`: every picture (byte value) goes ahead of the statement, whatever
    // its size; otherwise only values longer than kLongValue do.
    Bound(const QVariantList& params, qsizetype count, bool ahead);
    Bound(const Bound&) = delete;
    Bound& operator=(const Bound&) = delete;

    // Gives the later values, as text, into the places bound for them.
    void setLate(const QVariantList& late);

    std::vector<MYSQL_BIND> binds;
    std::vector<QByteArray> buffers;
    std::vector<long long> ints;
    std::vector<double> reals;
    std::vector<unsigned long> lengths;
    std::vector<my_bool> nulls;
    std::vector<qsizetype> longValues; // positions of the values sent ahead, in pieces
    qsizetype firstLate = 0;
};

namespace {

// The room of one later value: a key, a number, a date.
constexpr qsizetype kLateBytes = 4 * kTextLimit;

// A value as the text the server reads; null when it has none.
std::optional<QByteArray> asText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    QString t;
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        t = toDbDateTime(v.toDateTime());
        break;
    case QMetaType::QDate:
        t = toDbDate(v.toDate());
        break;
    case QMetaType::QByteArray:
        return v.toByteArray();
    default:
        return utf8(v.toString());
    }
    if (t.isEmpty())
        return std::nullopt;
    return utf8(t);
}

} // namespace

MariaDbDatabase::Bound::Bound(const QVariantList& params, qsizetype count, bool ahead)
    : binds(static_cast<size_t>(count))
    , buffers(static_cast<size_t>(count))
    , ints(static_cast<size_t>(count))
    , reals(static_cast<size_t>(count))
    , lengths(static_cast<size_t>(count))
    , nulls(static_cast<size_t>(count))
    , firstLate(params.size())
{
    for (qsizetype i = 0; i < count; ++i) {
        MYSQL_BIND& b = binds[size_t(i)];
        std::memset(&b, 0, sizeof b);
        if (i >= firstLate) {
            // Room that keeps its place until the statement runs; filled by setLate.
            buffers[size_t(i)] = QByteArray(kLateBytes, '\0');
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = buffers[size_t(i)].data();
            b.buffer_length = static_cast<unsigned long>(kLateBytes);
            b.length = &lengths[size_t(i)];
            b.is_null = &nulls[size_t(i)];
            nulls[size_t(i)] = 1;
            continue;
        }
        const QVariant& v = params[i];
        auto text = [&](const QByteArray& bytes, enum_field_types type) {
            buffers[size_t(i)] = bytes;
            lengths[size_t(i)] = static_cast<unsigned long>(bytes.size());
            b.buffer_type = type;
            b.buffer = const_cast<char*>(buffers[size_t(i)].constData());
            b.buffer_length = lengths[size_t(i)];
            b.length = &lengths[size_t(i)];
            if (bytes.size() > kLongValue || (ahead && type == MYSQL_TYPE_BLOB && !bytes.isEmpty()))
                longValues.push_back(i);
        };
        switch (v.isValid() && !v.isNull() ? v.metaType().id() : QMetaType::UnknownType) {
        case QMetaType::UnknownType:
            b.buffer_type = MYSQL_TYPE_NULL;
            break;
        case QMetaType::QByteArray:
            text(v.toByteArray(), MYSQL_TYPE_BLOB);
            break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
            ints[size_t(i)] = v.toLongLong();
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.buffer = &ints[size_t(i)];
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            reals[size_t(i)] = v.toDouble();
            b.buffer_type = MYSQL_TYPE_DOUBLE;
            b.buffer = &reals[size_t(i)];
            break;
        default:
            if (const std::optional<QByteArray> t = asText(v))
                text(*t, MYSQL_TYPE_STRING);
            else
                b.buffer_type = MYSQL_TYPE_NULL;
            break;
        }
    }
}

void MariaDbDatabase::Bound::setLate(const QVariantList& late)
{
    if (firstLate + late.size() != qsizetype(binds.size()))
        throw DatabaseError(DatabaseError::Other, QStringLiteral("Statement takes %1 later values, %2 given")
                                                      .arg(qsizetype(binds.size()) - firstLate)
                                                      .arg(late.size()));
    for (qsizetype k = 0; k < late.size(); ++k) {
        const size_t i = size_t(firstLate + k);
        const std::optional<QByteArray> t = asText(late[k]);
        if (t && t->size() > kLateBytes)
            throw DatabaseError(DatabaseError::Other, QStringLiteral("A later value of %1 bytes is longer than %2 bytes")
                                                          .arg(t->size())
                                                          .arg(kLateBytes));
        nulls[i] = t ? 0 : 1;
        lengths[i] = t ? static_cast<unsigned long>(t->size()) : 0;
        if (t)
            std::memcpy(buffers[i].data(), t->constData(), size_t(t->size()));
    }
}

// A write whose pictures went to the server when it was made (Database::prepareWrite).
class MariaDbDatabase::WriteAhead final : public PreparedWrite {
public:
    WriteAhead(MariaDbDatabase& db, const QString& sql, const QVariantList& first)
        : db_(db)
        , sql_(sql)
        , first_(first)
    {
        try {
            prepareAndSend();
        } catch (...) {
            drop();
            throw;
        }
    }
    ~WriteAhead() override { drop(); }

    qint64 run(const QVariantList& rest) override
    {
        db_.ensureConnection();
        if (!p_ || generation_ != db_.generation_) {
            // The connection the pictures went on is gone: they go again on this one.
            drop();
            prepareAndSend();
        } else if (!sent_) {
            // The server forgets the pictures once the statement has run, also when it failed.
            db_.sendLongValues(p_->stmt, *bound_);
            sent_ = true;
        }
        bound_->setLate(rest);
        MYSQL_STMT* st = p_->stmt;
        sent_ = false;
        if (mysql_stmt_execute(st) != 0)
            db_.failStmt(st, QStringLiteral("Statement failed"));
        return qint64(mysql_stmt_affected_rows(st));
    }

private:
    void prepareAndSend()
    {
        p_ = db_.prepare(sql_);
        if (!p_)
            throw DatabaseError(DatabaseError::Other, QStringLiteral("Statement cannot be prepared"));
        generation_ = db_.generation_;
        if (qsizetype(p_->paramCount) < first_.size())
            throw DatabaseError(DatabaseError::Other, QStringLiteral("Statement takes %1 values, %2 given")
                                                          .arg(p_->paramCount)
                                                          .arg(first_.size()));
        bound_ = std::make_unique<Bound>(first_, qsizetype(p_->paramCount), true);
        db_.checkLongValues(*bound_);
        if (!bound_->binds.empty() && mysql_stmt_bind_param(p_->stmt, bound_->binds.data()) != 0)
            db_.failStmt(p_->stmt, QStringLiteral("Binding values failed"));
        db_.sendLongValues(p_->stmt, *bound_);
        // Sending ends once the pictures are in the socket's buffers, which on a slow link
        // hold megabytes still on their way. The server answers a ping only after it has
        // read everything sent before it: the pictures are on the server when the write is
        // made, and nothing sent after it waits behind them.
        if (!bound_->longValues.empty() && mysql_ping(db_.conn_) != 0)
            db_.failConn(QStringLiteral("Sending a value failed"));
        sent_ = true;
    }

    void drop()
    {
        if (!p_)
            return;
        if (generation_ == db_.generation_) {
            // Forgets what was sent ahead, and keeps the statement for the next time.
            db_.release(sql_, p_);
        } else {
            // Its connection was closed: the handle only waits to be freed.
            mysql_stmt_close(p_->stmt);
            delete p_;
        }
        p_ = nullptr;
    }

    MariaDbDatabase& db_;
    QString sql_;
    QVariantList first_;
    Prepared* p_ = nullptr;
    quint64 generation_ = 0;
    std::unique_ptr<Bound> bound_;
    bool sent_ = false;
};

unsigned int parsePort(const QString& text)
{
    if (text.isEmpty() || text.size() > 5)
        return 0;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    const unsigned int port = text.toUInt();
    return port >= 1 && port <= 65535 ? port : 0;
}

MariaDbDatabase::MariaDbDatabase() = default;

MariaDbDatabase::~MariaDbDatabase()
{
    close();
}

const QStringList& MariaDbDatabase::knownTableNames()
{
    static const QStringList names = [] {
        QStringList out = catalogueTables();
        for (const auto& t : tabelMySQL())
            if (!out.contains(t.table, Qt::CaseInsensitive))
                out << t.table;
        // Named by clearings of the maintenance dialog; no schema creates it.
        out << QStringLiteral("PenjualanDetail");
        return out;
    }();
    return names;
}

QString MariaDbDatabase::canonicalTableName(const QString& name)
{
    static const QHash<QString, QString> byLower = [] {
        QHash<QString, QString> h;
        for (const QString& n : knownTableNames())
            h.insert(n.toLower(), n);
        return h;
    }();
    const auto it = byLower.constFind(name.toLower());
    return it == byLower.constEnd() ? name : it.value();
}

QString MariaDbDatabase::canonicalTableNames(const QString& sql)
{
    const auto canonical = &MariaDbDatabase::canonicalTableName;

    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Quoted text: copied as it is, with its escapes.
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == QLatin1Char('\\')) {
                    j += 2;
                    continue;
                }
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            j = qMin(j + 1, n);
            out += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('`')) {
            qsizetype j = i + 1;
            QString name;
            while (j < n) {
                if (sql[j] == QLatin1Char('`')) {
                    if (j + 1 < n && sql[j + 1] == QLatin1Char('`')) {
                        name += QLatin1Char('`');
                        j += 2;
                        continue;
                    }
                    break;
                }
                name += sql[j];
                ++j;
            }
            if (j < n) {
                QString fixed = canonical(name);
                fixed.replace(QLatin1Char('`'), QStringLiteral("``"));
                out += QLatin1Char('`') + fixed + QLatin1Char('`');
                i = j + 1;
            } else {
                out += QStringView(sql).mid(i);
                i = n;
            }
        } else if (c == QLatin1Char('#')
                   || (c == QLatin1Char('-') && i + 2 < n && sql[i + 1] == QLatin1Char('-') && sql[i + 2].isSpace())) {
            qsizetype j = sql.indexOf(QLatin1Char('\n'), i);
            j = j < 0 ? n : j;
            out += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            qsizetype j = sql.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c.isDigit()) {
            qsizetype j = i;
            while (j < n && (isIdentChar(sql[j]) || sql[j] == QLatin1Char('.')))
                ++j;
            out += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (isIdentStart(c)) {
            qsizetype j = i;
            while (j < n && isIdentChar(sql[j]))
                ++j;
            const QString word = sql.mid(i, j - i);
            const bool variable = i > 0 && sql[i - 1] == QLatin1Char('@');
            out += variable ? word : canonical(word);
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

QString pesanServerTakDapatDihubungi()
{
    return QStringLiteral("Server database tidak dapat dihubungi.");
}

namespace {

struct SessionSetting {
    const char* name; // named to the operator when the server refuses it
    const char* sql;
};

// What every connection works with, whatever the server's own defaults or a session start
// it sets (init_connect). Each statement is taken alike by MariaDB and by MySQL 8.0.
const SessionSetting kSessionSettings[] = {
    {"utf8mb4", "SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci"},
    // New tables get transactions and crash safety.
    {"default_storage_engine", "SET SESSION default_storage_engine = InnoDB"},
    // Each statement outside an explicit transaction is committed when it returns. A server
    // whose sessions start with autocommit off (autocommit=0 in its settings, or an
    // init_connect that sets it) would otherwise keep every save in one open transaction
    // that another connection never sees and that is undone when the program ends, and the
    // program's own reads would stay at their first snapshot.
    {"autocommit", "SET SESSION autocommit = 1"},
    // The counters' draws rely on it whatever the server's default (many servers are set to
    // READ COMMITTED): a locking read of a day's or kind's missing row holds the gap where it
    // would go, so a second desk drawing the same first number waits (or meets a deadlock
    // and draws again) rather than drawing it too.
    {"transaction isolation", "SET SESSION TRANSACTION ISOLATION LEVEL REPEATABLE READ"},
    // The statements' meaning does not follow what a server happens to be set to (an empty
    // mode, ANSI_QUOTES, PIPES_AS_CONCAT, ONLY_FULL_GROUP_BY): strict for transactional
    // tables, so a value its column cannot hold is refused, never stored otherwise (a text
    // longer than its column is refused, not cut; a date that does not exist, such as
    // 30 February, is refused, not stored as zeros); a division by zero in a write is
    // refused; a table is made with the engine asked for or not at all. Zero dates
    // ('0000-00-00') and zero parts in a date are not refused by this mode (it holds neither
    // NO_ZERO_DATE nor NO_ZERO_IN_DATE); the program writes none. These are MariaDB's own
    // defaults without NO_AUTO_CREATE_USER, which concerns only GRANT and which MySQL 8.0
    // no longer knows (it refuses the whole setting).
    {"sql_mode", "SET SESSION sql_mode = 'STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION'"},
};

// Every setting of a connection, in the order it is sent: the fixed ones, then its waits for
// another connection's lock (MariaDbDatabase::tungguKunci): a table that another connection
// holds (LOCK TABLES, FLUSH TABLES WITH READ LOCK, an open transaction that read it while a
// statement needs it whole) and a row that another transaction holds are told busy after
// as long as a file that another desk holds, never after the server's own time (a day for a
// table on MariaDB, a year on MySQL). A step that needs a shorter wait sets its own for its
// statements (core::TungguKunci).
std::vector<std::pair<const char*, QByteArray>> sessionSettings()
{
    std::vector<std::pair<const char*, QByteArray>> out;
    for (const SessionSetting& s : kSessionSettings)
        out.emplace_back(s.name, QByteArray(s.sql));
    const qint64 detik = std::max<qint64>(1, MariaDbDatabase::tungguKunci.count());
    out.emplace_back("lock_wait_timeout", perintahTungguKunci(detik, detik).toUtf8());
    return out;
}

} // namespace

void MariaDbDatabase::setPengamatPerintah(std::function<void(const QString& sql)> pengamat)
{
    pengamatPerintah() = std::move(pengamat);
}

QStringList MariaDbDatabase::pengaturanSesi()
{
    QStringList out;
    for (const auto& [name, sql] : sessionSettings())
        out << QString::fromUtf8(sql);
    return out;
}

bool serverTakTerjangkau(const DatabaseError& e)
{
    return e.summary() == pesanServerTakDapatDihubungi();
}

st_mysql* MariaDbDatabase::connect(const ServerLogin& login, unsigned int* err, QString* detail, QString* summary)
{
    *err = 0;
    if (login.port < 1 || login.port > 65535) {
        *detail = QStringLiteral("Invalid port %1").arg(login.port);
        *summary = pesanServerTakDapatDihubungi();
        return nullptr;
    }
    MYSQL* conn = mysql_init(nullptr);
    if (!conn) {
        *detail = QStringLiteral("Out of memory");
        *summary = pesanServerTakDapatDihubungi();
        return nullptr;
    }
    const unsigned int timeout = kConnectTimeoutSeconds;
    mysql_options(conn, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_options(conn, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // The client library never reconnects on its own: it could send a statement again
    // whose outcome is unknown. This class reconnects, and only before a statement.
    const my_bool noReconnect = 0;
    mysql_options(conn, MYSQL_OPT_RECONNECT, &noReconnect);
    // Never read a client option file: what the operator typed is what is used.
    const QByteArray host = utf8(login.host);
    const QByteArray user = utf8(login.user);
    const QByteArray password = utf8(login.password);
    const QByteArray database = utf8(login.database);
    if (!mysql_real_connect(conn, host.constData(), user.constData(), password.constData(),
                            login.database.isEmpty() ? nullptr : database.constData(), login.port, nullptr,
                            CLIENT_FOUND_ROWS)) {
        *err = mysql_errno(conn);
        *detail = QStringLiteral("Cannot connect to %1:%2: %3")
                      .arg(login.host)
                      .arg(login.port)
                      .arg(QString::fromUtf8(mysql_error(conn)));
        *summary = connectSummary(*err);
        mysql_close(conn);
        return nullptr;
    }
    // Every connection, also a renewed one, gets the same session settings. One that the
    // server refuses leaves the connection unused: the server answered, and the operator is
    // told which setting it refused, not that it cannot be reached.
    for (const auto& [name, sql] : sessionSettings()) {
        diamati(sql.constData());
        if (mysql_real_query(conn, sql.constData(), sql.size()) != 0) {
            *err = mysql_errno(conn);
            *detail = QStringLiteral("%1: %2").arg(QString::fromUtf8(sql), QString::fromUtf8(mysql_error(conn)));
            *summary = losesConnection(*err) ? pesanServerTakDapatDihubungi() : settingSummary(name);
            mysql_close(conn);
            return nullptr;
        }
    }
    return conn;
}

void MariaDbDatabase::open(const ServerLogin& login)
{
    close();
    // Kept also when this open fails, so that a later statement can try once more.
    login_ = login;
    reconnectable_ = login.port >= 1 && login.port <= 65535;
    unsigned int err = 0;
    QString detail, summary;
    conn_ = connect(login, &err, &detail, &summary);
    if (!conn_)
        throw DatabaseError(DatabaseError::OpenFailed, detail, summary, false, err);
}

void MariaDbDatabase::dropConnection()
{
    for (Prepared* p : std::as_const(cache_)) {
        mysql_stmt_close(p->stmt);
        delete p;
    }
    cache_.clear();
    if (conn_) {
        mysql_close(conn_);
        ++generation_;
    }
    conn_ = nullptr;
    lost_ = false;
    maxPacket_ = 0;
    lowerCaseTableNames_ = -1;
    lowerCaseFileSystem_ = -1;
    // A new connection gets the connection's own waits with its session settings.
    tungguSemula_.reset();
}

bool MariaDbDatabase::socketQuiet() const
{
    if (!conn_)
        return false;
    const my_socket fd = mysql_get_socket(conn_);
    if (fd < 0)
        return false;
    // Between statements the server sends nothing: anything to read (its goodbye on a
    // shutdown or a kill) or a closed socket means the connection is gone.
    pollfd p{};
    p.fd = fd;
    p.events = POLLIN | POLLRDHUP;
    const int r = ::poll(&p, 1, 0);
    return r == 0;
}

void MariaDbDatabase::ensureConnection()
{
    if (conn_ && (lost_ || !socketQuiet()))
        dropConnection();
    if (conn_) {
        aturTungguSesi();
        return;
    }
    if (inTransaction_)
        // The statements sent so far went with the old connection: the server has undone them.
        throw DatabaseError(DatabaseError::ConnectionLost, QStringLiteral("Connection lost inside a transaction"),
                            QStringLiteral("Koneksi ke server database terputus; data ini belum tersimpan."));
    if (!reconnectable_)
        throw DatabaseError(DatabaseError::NotOpen, QStringLiteral("No open connection"));
    const auto now = std::chrono::steady_clock::now();
    if (lastSlowFailure_ && now - *lastSlowFailure_ < kRetryPause)
        throw DatabaseError(DatabaseError::NotOpen, lastFailure_, pesanServerTakDapatDihubungi());
    unsigned int err = 0;
    QString detail, summary;
    conn_ = connect(login_, &err, &detail, &summary);
    if (!conn_) {
        lastFailure_ = detail;
        if (std::chrono::steady_clock::now() - now >= kSlowConnect)
            lastSlowFailure_ = now;
        throw DatabaseError(DatabaseError::NotOpen, detail, summary, false, err);
    }
    lastSlowFailure_.reset();
    ++reconnects_;
    aturTungguSesi();
}

QString MariaDbDatabase::target() const
{
    if (login_.host.isEmpty() && login_.user.isEmpty())
        return {};
    return QStringLiteral("%1@%2:%3/%4").arg(login_.user, login_.host).arg(login_.port).arg(login_.database);
}

bool MariaDbDatabase::healthy()
{
    if (!conn_ || lost_ || !socketQuiet())
        return false;
    diamati("SELECT 1");
    if (mysql_real_query(conn_, "SELECT 1", 8) != 0) {
        lost_ = losesConnection(mysql_errno(conn_));
        return false;
    }
    if (MYSQL_RES* r = mysql_store_result(conn_))
        mysql_free_result(r);
    return true;
}

void MariaDbDatabase::close()
{
    if (conn_ && inTransaction_ && !lost_) {
        diamati("ROLLBACK");
        mysql_real_query(conn_, "ROLLBACK", 8);
    }
    dropConnection();
    inTransaction_ = false;
    reconnectable_ = false;
}

void MariaDbDatabase::failConn(const QString& what)
{
    if (!conn_)
        throw DatabaseError(DatabaseError::NotOpen, QStringLiteral("No open connection"));
    const unsigned int err = mysql_errno(conn_);
    if (losesConnection(err))
        lost_ = true;
    const QString text = QString::fromUtf8(mysql_error(conn_));
    fail(kindOf(err, text), QStringLiteral("%1: %2").arg(what, text), err);
}

void MariaDbDatabase::failStmt(MYSQL_STMT* st, const QString& what)
{
    const unsigned int err = mysql_stmt_errno(st);
    if (losesConnection(err))
        lost_ = true;
    const QString text = QString::fromUtf8(mysql_stmt_error(st));
    fail(kindOf(err, text), QStringLiteral("%1: %2").arg(what, text), err);
}

void MariaDbDatabase::fail(DatabaseError::Kind kind, const QString& detail, unsigned int err) const
{
    // A statement sent while the session does not wait (core::TanpaTunggu) has waited out nothing.
    if (err == ER_LOCK_WAIT_TIMEOUT && !tungguSemula_)
        ++waitsRunOutCount;
    if (kind == DatabaseError::TooLarge)
        throw DatabaseError(kind, detail, pesanTerlaluBesar(maxPacket_), false, err);
    throw DatabaseError(kind, detail, {}, err == ER_LOCK_DEADLOCK, err);
}

quint64 MariaDbDatabase::waitsRunOut()
{
    return waitsRunOutCount.load();
}

qint64 MariaDbDatabase::maxValueBytes()
{
    if (maxPacket_ <= 0) {
        ensureConnection();
        const QList<QByteArray> row =
            firstRowPlain(QByteArrayLiteral("SELECT @@max_allowed_packet"), QStringLiteral("Reading the packet limit failed"));
        maxPacket_ = row.value(0).toLongLong();
    }
    return maxPacket_;
}

void MariaDbDatabase::sendPlain(const QByteArray& sql, const QString& what)
{
    diamati(sql.constData());
    if (mysql_real_query(conn_, sql.constData(), sql.size()) != 0)
        failConn(what);
    if (MYSQL_RES* r = mysql_store_result(conn_))
        mysql_free_result(r);
}

QList<QByteArray> MariaDbDatabase::firstRowPlain(const QByteArray& sql, const QString& what)
{
    diamati(sql.constData());
    if (mysql_real_query(conn_, sql.constData(), sql.size()) != 0)
        failConn(what);
    MYSQL_RES* r = mysql_store_result(conn_);
    if (!r)
        failConn(what);
    QList<QByteArray> out;
    if (const MYSQL_ROW row = mysql_fetch_row(r)) {
        const unsigned int n = mysql_num_fields(r);
        const unsigned long* lens = mysql_fetch_lengths(r);
        for (unsigned int i = 0; i < n; ++i)
            out << (row[i] ? QByteArray(row[i], qsizetype(lens[i])) : QByteArray());
    }
    mysql_free_result(r);
    return out;
}

void MariaDbDatabase::aturTungguSesi()
{
    const bool tanpa = TanpaTunggu::berlaku();
    if (tanpa == tungguSemula_.has_value())
        return;
    if (!tanpa) {
        sendPlain(perintahTungguKunci(tungguSemula_->first, tungguSemula_->second).toUtf8(),
                  QStringLiteral("Restoring the lock waits failed"));
        tungguSemula_.reset();
        return;
    }
    // What they are now: the connection's own, or a step's shorter ones (TungguKunci), which
    // that step puts back itself when it ends.
    const QList<QByteArray> row =
        firstRowPlain(QByteArrayLiteral("SELECT @@SESSION.lock_wait_timeout, @@SESSION.innodb_lock_wait_timeout"),
                      QStringLiteral("Reading the lock waits failed"));
    bool okTabel = false;
    bool okBaris = false;
    const qint64 tabel = row.value(0).toLongLong(&okTabel);
    const qint64 baris = row.value(1).toLongLong(&okBaris);
    if (!okTabel || !okBaris)
        throw DatabaseError(DatabaseError::Other, QStringLiteral("Reading the lock waits gave no values"));
    // MariaDB takes 0 for both, and a statement then fails at once; MySQL holds them to a
    // second at least.
    sendPlain(perintahTungguKunci(0, 0).toUtf8(), QStringLiteral("Setting the lock waits failed"));
    tungguSemula_.emplace(tabel, baris);
}

QString pesanTerlaluBesar(qint64 batas)
{
    if (batas <= 0)
        return DatabaseError::summaryOf(DatabaseError::TooLarge);
    return QStringLiteral("Data terlalu besar untuk diterima server database: server menerima paling besar %1 "
                          "per nilai (max_allowed_packet).")
        .arg(platform::teksMegabyte(batas) + QStringLiteral(" MB"));
}

void MariaDbDatabase::simple(const QString& sql)
{
    ensureConnection();
    sendPlain(utf8(sql), QStringLiteral("Statement failed"));
}

MariaDbDatabase::Prepared* MariaDbDatabase::prepare(const QString& sql)
{
    ensureConnection();
    if (auto it = cache_.find(sql); it != cache_.end()) {
        Prepared* p = it.value();
        cache_.erase(it);
        return p;
    }
    MYSQL_STMT* st = mysql_stmt_init(conn_);
    if (!st)
        failConn(QStringLiteral("Prepare failed"));
    const QString text = canonicalTableNames(sql);
    const QByteArray q = utf8(text);
    diamati(text);
    if (mysql_stmt_prepare(st, q.constData(), q.size()) != 0) {
        const unsigned int err = mysql_stmt_errno(st);
        const QString msg = QString::fromUtf8(mysql_stmt_error(st));
        mysql_stmt_close(st);
        if (err == ER_UNSUPPORTED_PS)
            return nullptr; // the caller sends it as plain text
        if (losesConnection(err))
            lost_ = true;
        fail(kindOf(err, msg), QStringLiteral("Prepare failed: %1").arg(msg), err);
    }
    auto* p = new Prepared;
    p->stmt = st;
    p->paramCount = mysql_stmt_param_count(st);
    return p;
}

void MariaDbDatabase::release(const QString& sql, Prepared* p)
{
    if (!p)
        return;
    if (!conn_ || lost_) {
        mysql_stmt_close(p->stmt);
        delete p;
        return;
    }
    mysql_stmt_free_result(p->stmt);
    mysql_stmt_reset(p->stmt);
    if (cache_.size() >= kCacheLimit || cache_.contains(sql)) {
        mysql_stmt_close(p->stmt);
        delete p;
        return;
    }
    cache_.insert(sql, p);
}

void MariaDbDatabase::checkLongValues(const Bound& bound)
{
    if (bound.longValues.empty())
        return;
    // The server keeps no value larger than its packet limit, also when it comes in
    // pieces: such a statement is refused here, before any of it is sent.
    const qint64 limit = maxValueBytes();
    for (const qsizetype i : bound.longValues)
        if (limit > 0 && qint64(bound.buffers[size_t(i)].size()) > limit)
            fail(DatabaseError::TooLarge, QStringLiteral("Value %1 of %2 bytes is larger than max_allowed_packet (%3 bytes)")
                                              .arg(i + 1)
                                              .arg(bound.buffers[size_t(i)].size())
                                              .arg(limit));
}

void MariaDbDatabase::sendLongValues(MYSQL_STMT* st, const Bound& bound)
{
    if (bound.longValues.empty())
        return;
    // Each piece well inside the server's packet limit.
    const qsizetype piece = maxPacket_ > 0 ? qBound<qsizetype>(1024, qsizetype(maxPacket_ / 2), kLongPiece) : kLongPiece;
    for (const qsizetype i : bound.longValues) {
        const QByteArray& value = bound.buffers[size_t(i)];
        for (qsizetype at = 0; at < value.size(); at += piece) {
            const qsizetype n = qMin(piece, value.size() - at);
            if (mysql_stmt_send_long_data(st, unsigned(i), value.constData() + at, static_cast<unsigned long>(n)) != 0)
                failStmt(st, QStringLiteral("Sending a value failed"));
        }
    }
}

std::unique_ptr<PreparedWrite> MariaDbDatabase::prepareWrite(const QString& sql, const QVariantList& first)
{
    return std::make_unique<WriteAhead>(*this, sql, first);
}

void MariaDbDatabase::run(const QString& sql, const QVariantList& params, QStringList* columns,
                          const std::function<bool(const QVariantList& row)>* row, qint64* affected)
{
    Prepared* p = prepare(sql);
    if (!p) {
        // Statements the server will not prepare go as plain text; they take no values.
        if (!params.isEmpty())
            throw DatabaseError(DatabaseError::Other, QStringLiteral("Statement cannot take values"));
        const QString text = canonicalTableNames(sql);
        const QByteArray q = utf8(text);
        diamati(text);
        if (mysql_real_query(conn_, q.constData(), q.size()) != 0)
            failConn(QStringLiteral("Statement failed"));
        MYSQL_RES* res = mysql_store_result(conn_);
        if (!res) {
            if (mysql_field_count(conn_) != 0)
                failConn(QStringLiteral("Query failed"));
            if (affected)
                *affected = qint64(mysql_affected_rows(conn_));
            return;
        }
        const unsigned int n = mysql_num_fields(res);
        MYSQL_FIELD* fields = mysql_fetch_fields(res);
        if (columns)
            for (unsigned int i = 0; i < n; ++i)
                *columns << QString::fromUtf8(fields[i].name);
        while (MYSQL_ROW r = mysql_fetch_row(res)) {
            unsigned long* lens = mysql_fetch_lengths(res);
            QVariantList values;
            for (unsigned int i = 0; i < n; ++i)
                values.append(textValue(fields[i], r[i], lens[i]));
            if (row && !(*row)(values))
                break;
        }
        mysql_free_result(res);
        if (affected)
            *affected = 0;
        return;
    }

    MYSQL_STMT* st = p->stmt;
    try {
        if (p->paramCount != unsigned(params.size()))
            throw DatabaseError(DatabaseError::Other, QStringLiteral("Statement takes %1 values, %2 given")
                                                          .arg(p->paramCount)
                                                          .arg(params.size()));
        Bound bound(params, params.size(), false);
        checkLongValues(bound);
        if (!bound.binds.empty() && mysql_stmt_bind_param(st, bound.binds.data()) != 0)
            failStmt(st, QStringLiteral("Binding values failed"));
        sendLongValues(st, bound);
        if (mysql_stmt_execute(st) != 0)
            failStmt(st, QStringLiteral("Statement failed"));

        MYSQL_RES* meta = mysql_stmt_result_metadata(st);
        if (!meta) {
            if (affected)
                *affected = qint64(mysql_stmt_affected_rows(st));
            release(sql, p);
            return;
        }
        // The whole result comes over first, so the row handler may run statements of its own.
        if (mysql_stmt_store_result(st) != 0) {
            mysql_free_result(meta);
            failStmt(st, QStringLiteral("Query failed"));
        }
        const unsigned int n = mysql_num_fields(meta);
        MYSQL_FIELD* fields = mysql_fetch_fields(meta);
        if (columns)
            for (unsigned int i = 0; i < n; ++i)
                *columns << QString::fromUtf8(fields[i].name);
        std::vector<MYSQL_BIND> out(n);
        std::vector<unsigned long> outLen(n);
        std::vector<my_bool> outNull(n);
        std::vector<my_bool> outErr(n);
        std::vector<long long> outInt(n);
        std::vector<double> outReal(n);
        for (unsigned int i = 0; i < n; ++i) {
            MYSQL_BIND& b = out[i];
            std::memset(&b, 0, sizeof b);
            b.length = &outLen[i];
            b.is_null = &outNull[i];
            b.error = &outErr[i];
            if (isIntegerField(fields[i])) {
                b.buffer_type = MYSQL_TYPE_LONGLONG;
                b.buffer = &outInt[i];
                b.is_unsigned = (fields[i].flags & UNSIGNED_FLAG) ? 1 : 0;
            } else if (fields[i].type == MYSQL_TYPE_FLOAT || fields[i].type == MYSQL_TYPE_DOUBLE) {
                b.buffer_type = MYSQL_TYPE_DOUBLE;
                b.buffer = &outReal[i];
            } else {
                // Fetched in a second step, once the length is known.
                b.buffer_type = isBinaryField(fields[i]) ? MYSQL_TYPE_BLOB : MYSQL_TYPE_STRING;
                b.buffer = nullptr;
                b.buffer_length = 0;
            }
        }
        if (mysql_stmt_bind_result(st, out.data()) != 0) {
            mysql_free_result(meta);
            failStmt(st, QStringLiteral("Binding results failed"));
        }
        for (;;) {
            const int rc = mysql_stmt_fetch(st);
            if (rc == MYSQL_NO_DATA)
                break;
            if (rc == 1) {
                mysql_free_result(meta);
                failStmt(st, QStringLiteral("Reading rows failed"));
            }
            QVariantList values;
            values.reserve(int(n));
            for (unsigned int i = 0; i < n; ++i) {
                if (outNull[i]) {
                    values.append(QVariant());
                    continue;
                }
                const MYSQL_BIND& b = out[i];
                if (b.buffer_type == MYSQL_TYPE_LONGLONG) {
                    values.append(b.is_unsigned ? QVariant(qulonglong(outInt[i])) : QVariant(qlonglong(outInt[i])));
                    continue;
                }
                if (b.buffer_type == MYSQL_TYPE_DOUBLE) {
                    values.append(outReal[i]);
                    continue;
                }
                QByteArray data(qsizetype(outLen[i]), Qt::Uninitialized);
                if (outLen[i] > 0) {
                    MYSQL_BIND one;
                    std::memset(&one, 0, sizeof one);
                    unsigned long len = 0;
                    one.buffer_type = b.buffer_type;
                    one.buffer = data.data();
                    one.buffer_length = outLen[i];
                    one.length = &len;
                    if (mysql_stmt_fetch_column(st, &one, i, 0) != 0) {
                        mysql_free_result(meta);
                        failStmt(st, QStringLiteral("Reading a value failed"));
                    }
                }
                if (b.buffer_type == MYSQL_TYPE_BLOB)
                    values.append(data);
                else if (isRealField(fields[i]))
                    values.append(QString::fromUtf8(data).toDouble());
                else
                    values.append(QString::fromUtf8(data));
            }
            if (row && !(*row)(values))
                break;
        }
        mysql_free_result(meta);
        if (affected)
            *affected = 0;
    } catch (...) {
        release(sql, p);
        throw;
    }
    release(sql, p);
}

qint64 MariaDbDatabase::execute(const QString& sql, const QVariantList& params)
{
    qint64 affected = 0;
    run(sql, params, nullptr, nullptr, &affected);
    return affected;
}

Rows MariaDbDatabase::query(const QString& sql, const QVariantList& params)
{
    Rows out;
    const std::function<bool(const QVariantList&)> keep = [&](const QVariantList& r) {
        out.data.push_back(r);
        return true;
    };
    run(sql, params, &out.columns, &keep, nullptr);
    return out;
}

void MariaDbDatabase::forEach(const QString& sql, const QVariantList& params,
                              const std::function<bool(const QVariantList& row)>& row)
{
    run(sql, params, nullptr, &row, nullptr);
}

void MariaDbDatabase::begin()
{
    // A connection that went away is renewed here, before the transaction's first statement.
    simple(QStringLiteral("START TRANSACTION"));
    inTransaction_ = true;
}

void MariaDbDatabase::commit()
{
    try {
        simple(QStringLiteral("COMMIT"));
    } catch (const DatabaseError& e) {
        if (e.kind() == DatabaseError::ConnectionLost && inTransaction_ && lost_)
            // The commit went out but its answer never came back.
            throw DatabaseError(DatabaseError::ConnectionLost, e.detail(),
                                QStringLiteral("Koneksi ke server database terputus saat menyimpan; "
                                               "periksa apakah data ini sudah tersimpan."),
                                false, e.serverError());
        throw;
    }
    inTransaction_ = false;
}

void MariaDbDatabase::rollback()
{
    if (!inTransaction_)
        return;
    inTransaction_ = false;
    // A lost connection takes its transaction with it; nothing is sent then.
    if (!conn_ || lost_ || !socketQuiet()) {
        dropConnection();
        return;
    }
    diamati("ROLLBACK");
    if (mysql_real_query(conn_, "ROLLBACK", 8) != 0)
        failConn(QStringLiteral("Rollback failed"));
}

QStringList MariaDbDatabase::tables()
{
    QStringList out;
    forEach(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? "
                           "AND TABLE_TYPE = 'BASE TABLE' ORDER BY CREATE_TIME, TABLE_NAME"),
            {login_.database}, [&](const QVariantList& r) {
                out << r.value(0).toString();
                return true;
            });
    return out;
}

qint64 MariaDbDatabase::storedRows(const QString& database, const QString& table)
{
    // Sent as it is, without canonicalTableNames, and as plain text: a prepared statement is
    // kept by its text, which would give "masterpasien" the statement of "MASTERPASIEN".
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM ")
        + (database.isEmpty() ? QString() : quotedName(database) + QLatin1Char('.')) + quotedName(table);
    ensureConnection();
    const QList<QByteArray> row = firstRowPlain(utf8(sql), QStringLiteral("Counting rows failed"));
    // A count that did not come is no count of 0: the rows of a table counted so are what
    // decides which place is dropped.
    bool ok = false;
    const qint64 n = row.value(0).toLongLong(&ok);
    if (!ok)
        throw DatabaseError(DatabaseError::Other, QStringLiteral("Counting rows of %1 gave no count").arg(table));
    return n;
}

QString MariaDbDatabase::quotedName(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('`'), QStringLiteral("``"));
    return QLatin1Char('`') + n + QLatin1Char('`');
}

bool MariaDbDatabase::namesCaseSensitive(int lowerCaseTableNames)
{
    return lowerCaseTableNames == 0;
}

bool MariaDbDatabase::namesCaseSensitive()
{
    if (lowerCaseTableNames_ < 0)
        lowerCaseTableNames_ = scalar(QStringLiteral("SELECT @@lower_case_table_names")).toInt();
    return namesCaseSensitive(lowerCaseTableNames_);
}

bool MariaDbDatabase::capitalsOutOfReach(int lowerCaseTableNames, bool lowerCaseFileSystem)
{
    return lowerCaseTableNames == 1 && !lowerCaseFileSystem;
}

bool MariaDbDatabase::capitalsOutOfReach()
{
    namesCaseSensitive();
    if (lowerCaseTableNames_ != 1)
        return false;
    if (lowerCaseFileSystem_ < 0)
        lowerCaseFileSystem_ = scalar(QStringLiteral("SELECT @@lower_case_file_system")).toInt();
    return capitalsOutOfReach(lowerCaseTableNames_, lowerCaseFileSystem_ != 0);
}

QString MariaDbDatabase::storedName(const QStringList& stored, const QString& sent)
{
    // A server that tells case apart (a Linux server with its default settings) reaches
    // only the spelling sent: a table that a server of the other kind left in lower case in
    // a dump (masterpasien) is another table there, which no statement of the program names.
    if (namesCaseSensitive())
        return stored.contains(sent) ? sent : QString();
    QString found;
    for (const QString& t : stored) {
        if (t == sent)
            return t;
        if (found.isEmpty() && t.compare(sent, Qt::CaseInsensitive) == 0)
            found = t;
    }
    return found;
}

QString MariaDbDatabase::tableIn(const QStringList& stored, const QString& name)
{
    return storedName(stored, canonicalTableName(name));
}

std::vector<ColumnInfo> MariaDbDatabase::columns(const QString& table)
{
    const QString stored = findTable(table);
    std::vector<ColumnInfo> out;
    if (stored.isEmpty())
        return out;
    forEach(QStringLiteral("SELECT COLUMN_NAME, COLUMN_TYPE, COLUMN_KEY FROM information_schema.COLUMNS "
                           "WHERE TABLE_SCHEMA = ? AND TABLE_NAME = ? ORDER BY ORDINAL_POSITION"),
            {login_.database, stored}, [&](const QVariantList& r) {
                out.push_back({r.value(0).toString(), r.value(1).toString(),
                               r.value(2).toString() == QLatin1String("PRI")});
                return true;
            });
    return out;
}

QStringList MariaDbDatabase::indexes(const QString& table)
{
    const QString stored = findTable(table);
    QStringList out;
    if (stored.isEmpty())
        return out;
    forEach(QStringLiteral("SELECT DISTINCT INDEX_NAME FROM information_schema.STATISTICS "
                           "WHERE TABLE_SCHEMA = ? AND TABLE_NAME = ? ORDER BY INDEX_NAME"),
            {login_.database, stored}, [&](const QVariantList& r) {
                out << r.value(0).toString();
                return true;
            });
    return out;
}

QString MariaDbDatabase::typeName(ColumnType type) const
{
    switch (type) {
    case ColumnType::Text250:
        return QStringLiteral("VARCHAR(250) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci");
    case ColumnType::Memo:
        return QStringLiteral("LONGTEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci");
    case ColumnType::Date:
    case ColumnType::DateTime:
        return QStringLiteral("DATETIME");
    case ColumnType::Blob:
        return QStringLiteral("LONGBLOB");
    }
    return QStringLiteral("LONGTEXT");
}

} // namespace kliniva::core
