#include "core/database.h"

#include "platform/jalankandiam.h"

#include <QRegularExpression>

namespace kliniva::core {

namespace {

// The file's prepared write: the statement runs whole when run() is called.
class WriteWhole final : public PreparedWrite {
public:
    WriteWhole(Database& db, const QString& sql, const QVariantList& first)
        : db_(db)
        , sql_(sql)
        , first_(first)
    {
    }
    qint64 run(const QVariantList& rest) override { return db_.execute(sql_, first_ + rest); }

private:
    Database& db_;
    QString sql_;
    QVariantList first_;
};

// The identifier a server's text quotes first ('X'); the text of a value too long for its
// column quotes the column's name, and only that, in every language of the server's messages.
QString quotedIdentifier(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("'([^']+)'"));
    return re.match(text).captured(1);
}

// The identifier a server's text quotes last: the column of a value its column cannot hold,
// which the text names after the value itself. MariaDB quotes the column with backticks,
// with its database and table (`db`.`table`.`column`), MySQL with single quotes ('column'),
// and a value is written with any quote it holds: the last pair of the column's own quotes.
QString lastQuotedIdentifier(const QString& text)
{
    for (const QChar quote : {QLatin1Char('`'), QLatin1Char('\'')}) {
        const qsizetype end = text.lastIndexOf(quote);
        const qsizetype start = end > 0 ? text.lastIndexOf(quote, end - 1) : -1;
        if (start >= 0 && end - start > 1)
            return text.mid(start + 1, end - start - 1);
    }
    return {};
}

// The column a failure of `kind` names in the server's text `detail`; empty for a kind that
// names none.
QString refusedColumn(DatabaseError::Kind kind, const QString& detail)
{
    switch (kind) {
    case DatabaseError::TooLong:
        return quotedIdentifier(detail);
    case DatabaseError::CharacterNotHeld:
        return lastQuotedIdentifier(detail);
    default:
        return {};
    }
}

// The Indonesian text of a failure: `summary` when given, else the kind's own; a value its
// column cannot hold names the column when the server's text does.
QString summaryFor(DatabaseError::Kind kind, const QString& detail, const QString& summary)
{
    if (!summary.isEmpty())
        return summary;
    if (kind == DatabaseError::TooLong)
        return DatabaseError::tooLongMessage(refusedColumn(kind, detail));
    if (kind == DatabaseError::CharacterNotHeld)
        return DatabaseError::characterNotHeldMessage(refusedColumn(kind, detail));
    return DatabaseError::summaryOf(kind);
}

QString composed(const QString& summary, const QString& detail)
{
    if (summary.isEmpty())
        return detail;
    if (detail.isEmpty())
        return summary;
    return summary + QStringLiteral(" (") + detail + QLatin1Char(')');
}

} // namespace

DatabaseError::DatabaseError(Kind kind, const QString& detail, const QString& summary, bool deadlock,
                             unsigned int serverError)
    : std::runtime_error(composed(summaryFor(kind, detail, summary), detail).toStdString())
    , kind_(kind)
    , detail_(detail)
    , summary_(summaryFor(kind, detail, summary))
    , deadlock_(deadlock)
    , serverError_(serverError)
{
}

QString DatabaseError::message() const
{
    if (!summary_.isEmpty())
        return summary_;
    return QStringLiteral("Perintah database tidak dapat dijalankan.");
}

QString DatabaseError::columnTooLong() const
{
    return kind_ == TooLong ? quotedIdentifier(detail_) : QString();
}

QString DatabaseError::columnRefused() const
{
    return refusedColumn(kind_, detail_);
}

QString DatabaseError::tooLongMessage(const QString& field)
{
    if (field.isEmpty())
        return QStringLiteral("Isian terlalu panjang untuk kolomnya di database ini.");
    return QStringLiteral("Isian \"%1\" terlalu panjang untuk kolomnya di database ini.").arg(field);
}

QString DatabaseError::characterNotHeldMessage(const QString& field)
{
    const QString isian = field.isEmpty() ? QStringLiteral("Isian") : QStringLiteral("Isian \"%1\"").arg(field);
    return isian
        + QStringLiteral(" memuat karakter yang tidak dapat disimpan oleh kolomnya di database ini (misalnya emoji).");
}

QString DatabaseError::loggedMessage(const char* where) const
{
    platform::catatGagal(where, QString::fromUtf8(what()));
    return message();
}

QString DatabaseError::summaryOf(Kind kind)
{
    switch (kind) {
    case NotOpen:
        return QStringLiteral("Koneksi ke database tidak terbuka.");
    case OpenFailed:
        return QStringLiteral("Database tidak dapat dibuka.");
    case DuplicateKey:
        return QStringLiteral("Data dengan kode yang sama sudah ada.");
    case Busy:
        return QStringLiteral("Database sedang dipakai komputer lain; coba lagi sebentar lagi.");
    case ConnectionLost:
        return QStringLiteral("Koneksi ke server database terputus.");
    case DiskFull:
        return QStringLiteral("Tempat penyimpanan database sudah penuh.");
    case ReadOnly:
        return QStringLiteral("Database hanya dapat dibaca; perubahan tidak dapat disimpan.");
    case IoError:
        return QStringLiteral("Database tidak dapat dibaca atau ditulis (gangguan pada disk atau jaringan).");
    case Damaged:
        return QStringLiteral("Database rusak; sebagian isinya tidak dapat dibaca.");
    case PermissionDenied:
        return QStringLiteral("Akses ke database ditolak: tidak ada izin untuk tindakan ini.");
    case TooLarge:
        return QStringLiteral("Data terlalu besar untuk diterima server database.");
    case TooLong:
        return tooLongMessage({});
    case CharacterNotHeld:
        return characterNotHeldMessage({});
    case Other:
        break;
    }
    return {};
}

int Rows::column(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Rows::value(int row, int col) const
{
    if (row < 0 || row >= size() || col < 0 || col >= data[size_t(row)].size())
        return {};
    return data[size_t(row)][col];
}

QVariant Rows::value(int row, const QString& name) const
{
    return value(row, column(name));
}

QString Rows::text(int row, const QString& name) const
{
    const QVariant v = value(row, name);
    if (v.isNull())
        return {};
    return v.toString();
}

std::unique_ptr<PreparedWrite> Database::prepareWrite(const QString& sql, const QVariantList& first)
{
    return std::make_unique<WriteWhole>(*this, sql, first);
}

QVariant Database::scalar(const QString& sql, const QVariantList& params)
{
    QVariant out;
    forEach(sql, params, [&](const QVariantList& row) {
        if (!row.isEmpty())
            out = row.first();
        return false;
    });
    return out;
}

QString Database::findTable(const QString& name)
{
    return tableIn(tables(), name);
}

QString Database::tableIn(const QStringList& stored, const QString& name)
{
    for (const QString& t : stored)
        if (t.compare(name, Qt::CaseInsensitive) == 0)
            return t;
    return {};
}

Transaction::Transaction(Database& db)
    : db_(db)
{
    if (!db_.inTransaction()) {
        db_.begin();
        owner_ = true;
    }
}

Transaction::~Transaction()
{
    if (owner_ && !done_) {
        // The transaction ends here without its commit: the failure that stopped it (the
        // exception passing through now) or the caller's own return is what the operator is
        // told. Nothing of the transaction is kept when its rollback fails: SQLite's ROLLBACK
        // ends the transaction and drops its changes whenever it runs (a file left with a hot
        // journal is undone by its next open), and a server's rollback fails when its
        // connection is gone, which takes the uncommitted transaction with it
        // (MariaDbDatabase::rollback). Its own failure goes to the event log; a destructor
        // throws nothing.
        platform::jalankanDiam("Transaction.~Transaction", [&] { db_.rollback(); });
    }
}

void Transaction::commit()
{
    if (owner_ && !done_)
        db_.commit();
    done_ = true;
}

QString toDbDateTime(const QDateTime& dt)
{
    if (!dt.isValid())
        return {};
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString toDbDate(const QDate& d)
{
    if (!d.isValid())
        return {};
    return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

QDateTime fromDbDateTime(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.metaType().id() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    const QString s = v.toString().trimmed();
    // The stored forms, "yyyy-MM-dd" and "yyyy-MM-dd HH:mm:ss", read digit by digit: an export
    // reads several of them in every row, and the general reader below takes some microseconds
    // each. Anything else, or a day or time that does not exist, goes the general way.
    const auto angka = [&s](int dari, int panjang, int& hasil) {
        hasil = 0;
        for (int i = dari; i < dari + panjang; ++i) {
            const char16_t c = s.at(i).unicode();
            if (c < u'0' || c > u'9')
                return false;
            hasil = hasil * 10 + int(c - u'0');
        }
        return true;
    };
    if (s.size() == 10 || s.size() == 19) {
        int th = 0, bl = 0, hr = 0, jm = 0, mn = 0, dt = 0;
        bool bentuk = s.at(4) == u'-' && s.at(7) == u'-' && angka(0, 4, th) && angka(5, 2, bl) && angka(8, 2, hr);
        if (bentuk && s.size() == 19)
            bentuk = s.at(10) == u' ' && s.at(13) == u':' && s.at(16) == u':' && angka(11, 2, jm)
                && angka(14, 2, mn) && angka(17, 2, dt);
        const QDate tanggal(th, bl, hr);
        const QTime waktu(jm, mn, dt);
        if (bentuk && tanggal.isValid() && waktu.isValid()) {
            QDateTime hasil(tanggal, waktu);
            if (hasil.isValid())
                return hasil;
        }
    }
    QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd"));
    if (!dt.isValid())
        dt = QDateTime::fromString(s, Qt::ISODate);
    return dt;
}

} // namespace kliniva::core
