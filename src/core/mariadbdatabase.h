#pragma once
// The server back-end: a MariaDB or MySQL server reached through MariaDB Connector/C.
// Host, port, user, password and database travel as separate values to the client
// library, never pasted into a connection text; statement values only as bound parameters.

#include "core/database.h"
#include "core/tunggukunci.h"

#include <QHash>
#include <QList>
#include <chrono>
#include <optional>
#include <utility>

struct st_mysql;
struct st_mysql_stmt;

namespace kliniva::core {

struct ServerLogin {
    QString host;
    unsigned int port = 3306;
    QString user;
    QString password;
    QString database; // empty: a connection to the server without a database

    bool operator==(const ServerLogin&) const = default;
};

// The port as typed: digits only, 1 to 65535. 0 when the text is no valid port.
unsigned int parsePort(const QString& text);

// "Server database tidak dapat dihubungi."
QString pesanServerTakDapatDihubungi();

// Whether a failed connect (open(), or a statement that connects anew) found no server at
// all: nothing answered in time, nothing listens on the port, the host is unknown. False
// when a server answered and refused: the user or password, the database, a session
// setting; the failure's message() then says which.
bool serverTakTerjangkau(const DatabaseError& e);

// The Indonesian text of a value or statement larger than the server takes, naming its
// limit `batas` in bytes (0: not known).
QString pesanTerlaluBesar(qint64 batas);

class MariaDbDatabase final : public Database {
public:
    MariaDbDatabase();
    ~MariaDbDatabase() override;
    MariaDbDatabase(const MariaDbDatabase&) = delete;
    MariaDbDatabase& operator=(const MariaDbDatabase&) = delete;

    // Connects; throws DatabaseError(OpenFailed) when the server cannot be reached, refuses
    // the login or has no such database. The object then stays unopened, but keeps the
    // login: its next statement tries to connect once more.
    //
    // Every connection, the first and each renewed one, gets the same session settings
    // (pengaturanSesi()), whatever the server's defaults: utf8mb4 text, InnoDB for new
    // tables, each statement outside a transaction committed as it returns, transactions at
    // REPEATABLE READ (the counters' draws rely on it), one SQL mode, and its waits for a
    // table, metadata or row lock that another connection holds (tungguKunci). A connection
    // whose server refuses one of them is not used: it fails, told as a setting the server
    // refused.
    //
    // A connection that went away (the server restarted, the network dropped it) is noticed
    // before the next statement, or by the statement that fails on it; the next statement
    // outside a transaction, or the next begin(), then connects anew, once. A statement is
    // never sent again: one whose outcome is unknown fails, and so does every further
    // statement of a transaction whose connection was lost, until its rollback.
    void open(const ServerLogin& login);
    const ServerLogin& login() const { return login_; }
    // How many times a lost connection was renewed.
    int reconnects() const { return reconnects_; }

    Backend backend() const override { return Backend::MariaDB; }
    bool isOpen() const override { return conn_ != nullptr; }
    QString target() const override;
    bool healthy() override;
    void close() override;

    qint64 execute(const QString& sql, const QVariantList& params = {}) override;
    Rows query(const QString& sql, const QVariantList& params = {}) override;
    void forEach(const QString& sql, const QVariantList& params,
                 const std::function<bool(const QVariantList& row)>& row) override;

    void begin() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override { return inTransaction_; }

    QStringList tables() override;
    // On a server that tells the case of table names apart, the table stored in the one
    // spelling the statements are sent with (canonicalTableName); otherwise the one whose
    // name matches without regard to case.
    QString tableIn(const QStringList& stored, const QString& name) override;
    // The stored spelling, among `stored`, of the database or table that a statement naming
    // it `sent` reaches: that spelling itself on a server that tells case apart, else the
    // one that matches without regard to case; empty when there is none.
    QString storedName(const QStringList& stored, const QString& sent);
    // The rows of table `table` of database `database` (empty: the connected one), both
    // named exactly as the server stores them, counted by reading: a statement sent with a
    // known table name reaches the program's spelling of it (canonicalTableNames), not a
    // table that stands beside it in another spelling.
    qint64 storedRows(const QString& database, const QString& table);
    // A database or table name between backquotes, as the server reads an identifier.
    static QString quotedName(const QString& name);
    // Whether this server tells the letter case of database and table names apart; read
    // once per connection from its lower_case_table_names.
    bool namesCaseSensitive();
    // By the value of lower_case_table_names: 0 (the default on Linux) stores names as given
    // and tells their case apart; 1 stores them in lower case and 2 compares them so, and a
    // name then reaches its table in any spelling.
    static bool namesCaseSensitive(int lowerCaseTableNames);
    // Whether a database or table stored with capitals is found by no statement: the server
    // turns every name it is sent into lower case (lower_case_table_names=1) on a file system
    // that tells case apart (lower_case_file_system off), so what was made while it still
    // told case apart (lower_case_table_names=0, MariaDB's default on Linux, which MariaDB
    // lets a server change over a data folder it keeps) is out of reach. Read once per
    // connection.
    bool capitalsOutOfReach();
    static bool capitalsOutOfReach(int lowerCaseTableNames, bool lowerCaseFileSystem);
    std::vector<ColumnInfo> columns(const QString& table) override;
    QStringList indexes(const QString& table) override;
    QString typeName(ColumnType type) const override;
    // The server's max_allowed_packet, read once per connection. A value up to this size is
    // taken: values of some size travel in pieces ahead of their statement, and a statement
    // with a larger value fails with TooLarge before anything of it is sent.
    qint64 maxValueBytes() override;
    // The pictures (every byte value among `first`) go to the server now, as the prepared
    // statement's long data, in pieces; run() then sends the statement with its short values.
    // When the connection was renewed meanwhile, run() sends them again first.
    std::unique_ptr<PreparedWrite> prepareWrite(const QString& sql, const QVariantList& first) override;

    // Table names of the program spelled the one way the server stores them. The server
    // may compare table names case-sensitively (lower_case_table_names = 0, the default on
    // Linux), while the program's statements spell the same table in several ways
    // (MASTERDIAGNOSIS, MasterDiagnosis, Pengaturan). Every known table name outside
    // quoted text is rewritten to its one spelling before a statement is sent.
    static QString canonicalTableNames(const QString& sql);
    // The one spelling of a known table name (any other name as it is).
    static QString canonicalTableName(const QString& name);
    static const QStringList& knownTableNames();

    // How long each statement of a connection made from now on waits at most for a table,
    // metadata or row lock that another connection holds, then fails as Busy (whole
    // seconds, one at least): core::kTungguKunci, as long as a file's busy timeout. Tests
    // make it shorter.
    static inline std::chrono::seconds tungguKunci = kTungguKunci;
    // How many statements of the program's server connections have failed since it started
    // because their wait for another connection's lock ran out (a deadlock is no such wait).
    static quint64 waitsRunOut();

    // The session settings of every connection, in the order they are sent.
    static QStringList pengaturanSesi();
    // Every statement text that a connection of this class sends to a server (the session
    // settings included) goes to `pengamat` first, for the tests' record; empty: to nobody.
    static void setPengamatPerintah(std::function<void(const QString& sql)> pengamat);

private:
    struct Prepared;
    struct Bound;
    class WriteAhead;
    static st_mysql* connect(const ServerLogin& login, unsigned int* err, QString* detail, QString* summary);
    void ensureConnection();
    // Brings the session's waits for another connection's lock to what core::TanpaTunggu asks
    // for now: the least the server takes while one lives, else what they were before.
    void aturTungguSesi();
    // Sends `sql` as it is on the connection there is now; `what` names it in a failure.
    void sendPlain(const QByteArray& sql, const QString& what);
    // The same for a query: its first row, each value as the server's text (a null one as a
    // null QByteArray); no values when it gave no row.
    QList<QByteArray> firstRowPlain(const QByteArray& sql, const QString& what);
    void dropConnection();
    bool socketQuiet() const;
    Prepared* prepare(const QString& sql);
    void release(const QString& sql, Prepared* p);
    void run(const QString& sql, const QVariantList& params, QStringList* columns,
             const std::function<bool(const QVariantList& row)>* row, qint64* affected);
    void simple(const QString& sql);
    void checkLongValues(const Bound& bound);
    void sendLongValues(st_mysql_stmt* st, const Bound& bound);
    [[noreturn]] void failConn(const QString& what);
    [[noreturn]] void failStmt(st_mysql_stmt* st, const QString& what);
    // Throws the failure `kind`; `err`: the server's number of it (0: none).
    [[noreturn]] void fail(DatabaseError::Kind kind, const QString& detail, unsigned int err = 0) const;

    st_mysql* conn_ = nullptr;
    ServerLogin login_;
    bool reconnectable_ = false; // a login is known and close() was not called
    bool lost_ = false;          // the last statement found the connection gone
    bool inTransaction_ = false;
    int reconnects_ = 0;
    quint64 generation_ = 0; // counts the connections closed: a statement handle of an earlier one is dead
    qint64 maxPacket_ = 0; // the server's max_allowed_packet; 0 until read on this connection
    int lowerCaseTableNames_ = -1; // the server's lower_case_table_names; -1 until read on this connection
    int lowerCaseFileSystem_ = -1; // the server's lower_case_file_system; -1 until read on this connection
    // The session's waits for a table and a row lock before a core::TanpaTunggu brought them
    // down (aturTungguSesi); unset while they are the session's own.
    std::optional<std::pair<qint64, qint64>> tungguSemula_;
    QString lastFailure_;
    std::optional<std::chrono::steady_clock::time_point> lastSlowFailure_;
    QHash<QString, Prepared*> cache_;
};

} // namespace kliniva::core
