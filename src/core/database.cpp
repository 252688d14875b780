#include "core/database.h"

#include "platform/jalankandiam.h"

namespace kliniva::core {

DatabaseError::DatabaseError(Kind kind, const QString& message)
    : std::runtime_error(message.toStdString()), kind_(kind), message_(message)
{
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
    for (const QString& t : tables())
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
    QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd"));
    if (!dt.isValid())
        dt = QDateTime::fromString(s, Qt::ISODate);
    return dt;
}

} // namespace kliniva::core
