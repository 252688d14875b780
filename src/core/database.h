#pragma once
// The program's one way to its data: a connection to the embedded encrypted file
// or to a database server. Values reach statements only as bound parameters ("?").

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace kliniva::core {

class DatabaseError : public std::runtime_error {
public:
    enum Kind {
        NotOpen,          // no open connection (also: the server could not be reached again)
        OpenFailed,       // file missing, not a database, wrong password, server unreachable
        DuplicateKey,     // a row with the same key exists
        Busy,             // another program holds the file or the rows
        ConnectionLost,   // the server went away while the connection was in use
        DiskFull,         // the database has no room left
        ReadOnly,         // the database can be read but not changed (file, folder, disk or server)
        IoError,          // the disk or the network failed while reading or writing
        Damaged,          // the database's content is damaged
        PermissionDenied, // the system or the server refuses access
        TooLarge,         // a value or a statement is larger than the server takes (max_allowed_packet)
        TooLong,          // a value is longer than its column holds (a server refuses it whole)
        // A text holds a character its column's character set cannot hold (an emoji in an
        // older database's utf8mb3 column); a server refuses it whole.
        CharacterNotHeld,
        Other,
    };
    // `detail` is the driver's own text; `summary` replaces the usual Indonesian text of the kind.
    // `deadlock`: see deadlock(). `serverError`: see serverError().
    DatabaseError(Kind kind, const QString& detail, const QString& summary = {}, bool deadlock = false,
                  unsigned int serverError = 0);
    Kind kind() const { return kind_; }
    // The database server's own number of the failure (its error code, the same in every
    // language its messages are written in); 0 for a failure that no server numbered (the
    // file, the program's own checks).
    unsigned int serverError() const { return serverError_; }
    // What the operator reads: the Indonesian text alone (a general one for an uncommon
    // failure). The driver's text is for the event log: what() holds both, the Indonesian
    // text followed by the driver's in brackets.
    QString message() const;
    // Writes what() to the event log under `where` ("Class.routine") and returns message():
    // for a failure that the operator is told of.
    QString loggedMessage(const char* where) const;
    // The driver's own text.
    QString detail() const { return detail_; }
    // The column a value was longer than it holds (TooLong): the identifier the server's text
    // quotes, which it does in each of its languages ("Data too long for column 'X' at row 1",
    // "Daten zu lang für Feld 'X' in Zeile 1"); empty for any other failure, or when the text
    // quotes none. message() then names it (tooLongMessage), and without it tells the value
    // as too long all the same; a form names the field the operator typed it in.
    QString columnTooLong() const;
    // What the operator reads of a value too long for its column, the field named `field`
    // (no name: the field is not named).
    static QString tooLongMessage(const QString& field);
    // The column whose value the database refused as its column cannot hold it: too long
    // (TooLong, columnTooLong()), or holding a character the column's character set cannot
    // hold (CharacterNotHeld: the column the server's text names last, `db`.`table`.`column`
    // on MariaDB and 'column' on MySQL, after the value it quotes, in each of its languages);
    // empty for any other failure, or when the text names none.
    QString columnRefused() const;
    // What the operator reads of a character the column of the field named `field` cannot
    // hold (no name: the field is not named).
    static QString characterNotHeldMessage(const QString& field);
    // The Indonesian text alone; empty for an uncommon failure.
    QString summary() const { return summary_; }
    bool isDuplicateKey() const { return kind_ == DuplicateKey; }
    // A Busy failure on a server that undid the whole transaction to end a deadlock with
    // another connection: the transaction may be run anew from its start. A lock wait that
    // ran out is no deadlock: it undoes only its own statement.
    bool deadlock() const { return deadlock_; }

    // The Indonesian text of a kind (empty for Other).
    static QString summaryOf(Kind kind);

private:
    Kind kind_;
    QString detail_;
    QString summary_;
    bool deadlock_ = false;
    unsigned int serverError_ = 0;
};

// A client-side snapshot of a query's rows, like a disconnected recordset.
class Rows {
public:
    QStringList columns;
    std::vector<QVariantList> data;

    int size() const { return int(data.size()); }
    bool empty() const { return data.empty(); }
    // Column position by name, compared without regard to case; -1 when missing.
    int column(const QString& name) const;
    QVariant value(int row, int col) const;
    QVariant value(int row, const QString& name) const;
    // The value as text: an empty text for NULL or a missing column.
    QString text(int row, const QString& name) const;
};

// Column kinds of the catalogue.
enum class ColumnType { Text250, Memo, Date, DateTime, Blob };

struct ColumnInfo {
    QString name;
    QString declaredType;
    bool primaryKey = false;
};

enum class Backend { SQLCipher, MariaDB };

// A write prepared ahead of the moment it runs (Database::prepareWrite): the values of its
// first placeholders are given when it is made, the rest when it runs.
class PreparedWrite {
public:
    virtual ~PreparedWrite() = default;
    // Runs the statement with `rest`, the values of its remaining placeholders (short
    // values such as a key or a number: on a server they travel as text of at most 1,000
    // bytes); returns the number of rows changed. May run again after a failure.
    virtual qint64 run(const QVariantList& rest) = 0;
};

class Database {
public:
    virtual ~Database() = default;

    virtual Backend backend() const = 0;
    virtual bool isOpen() const = 0;
    // The file or server and database this connection was opened on.
    virtual QString target() const = 0;
    // True when the connection still answers a trivial statement.
    virtual bool healthy() = 0;
    virtual void close() = 0;

    // Runs one statement; returns the number of rows changed.
    virtual qint64 execute(const QString& sql, const QVariantList& params = {}) = 0;
    // Runs a query and returns all its rows.
    virtual Rows query(const QString& sql, const QVariantList& params = {}) = 0;
    // Runs a query and hands each row to `row` without keeping a snapshot;
    // `row` returns false to stop early.
    virtual void forEach(const QString& sql, const QVariantList& params,
                         const std::function<bool(const QVariantList& row)>& row) = 0;

    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;

    // Introspection: table names as stored; columns in their order.
    virtual QStringList tables() = 0;
    virtual std::vector<ColumnInfo> columns(const QString& table) = 0;
    // The names of the indexes and keys on a table (found without regard to case); none when
    // the table is missing.
    virtual QStringList indexes(const QString& table) = 0;
    // The dialect's spelling of a catalogue column type.
    virtual QString typeName(ColumnType type) const = 0;
    // The most bytes one value of a statement may hold (a server's max_allowed_packet); 0
    // when the database sets no limit below the program's own.
    virtual qint64 maxValueBytes() { return 0; }

    // Prepares the write `sql` (an INSERT or UPDATE) with `first`, the values of its first
    // placeholders; run() gives the rest. A server receives the long values among `first`
    // (pictures) now, ahead of the statement, and has them all when this returns (also on a
    // slow link, where the socket's buffers hold megabytes), so that a later run() inside a
    // transaction sends only its short values, and neither the locks the transaction holds
    // by then nor the waits it starts pass while the pictures travel. A value larger than the server takes fails here
    // (TooLarge), before any of it is sent. The file writes everything when it runs.
    // The write lives no longer than this connection.
    virtual std::unique_ptr<PreparedWrite> prepareWrite(const QString& sql, const QVariantList& first);

    // Convenience: the first column of the first row, or an invalid QVariant.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // The stored spelling of the table that the program's statements reach by `name`; empty
    // when there is none (tableIn among tables()).
    QString findTable(const QString& name);
    // The same among `stored`, the names as tables() lists them. A name is found without
    // regard to case, as the file's statements find it; a server that tells the case of table
    // names apart finds only the spelling its statements are sent with (MariaDbDatabase).
    virtual QString tableIn(const QStringList& stored, const QString& name);
};

// Commits on commit(), rolls back when left without it. Nested use joins the outer transaction.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& db_;
    bool owner_ = false;
    bool done_ = false;
};

// Date-time values travel as text "yyyy-MM-dd HH:mm:ss".
QString toDbDateTime(const QDateTime& dt);
QString toDbDate(const QDate& d);
QDateTime fromDbDateTime(const QVariant& v);

// The text length limit of a text(250) column.
constexpr int kTextLimit = 250;

} // namespace kliniva::core
