/*
 * Runs one statement with named parameters on a Connection. bind collects values by name, and
 * storedForm converts them each time the statement runs. open and execute go through run, which
 * prepares a fresh QSqlQuery and retries once after a lost connection is restored. On an open
 * SQLite connection, open first tries SqliteReader and keeps the rows in mRows either way.
 */
#include "db/query.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "db/sqlitereader.h"

#include <QSqlError>
#include <QSqlQuery>

namespace qm {

Query::Query(Connection &connection, const QString &sql)
    : mConnection(connection), mSql(sql)
{
}

void Query::setSql(const QString &sql)
{
    mSql = sql;
    mValues.clear();
    mRows = RowSet();
}

Query &Query::bind(const QString &name, const QVariant &value)
{
    // A leading colon is stripped, and binding a name twice replaces the first value in its place,
    // so ":id" and "id" are one parameter.
    const QString key = name.startsWith(QLatin1Char(':')) ? name.mid(1) : name;
    for (auto &entry : mValues) {
        if (entry.first == key) {
            entry.second = value;
            return *this;
        }
    }
    mValues.append({key, value});
    return *this;
}

QVariant Query::storedForm(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        // Dates gain a midnight time so they match date-times in the same stored form. Booleans
        // become 1 or 0.
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}

QVector<std::pair<QString, QVariant>> Query::storedValues() const
{
    QVector<std::pair<QString, QVariant>> stored;
    stored.reserve(mValues.size());
    // Conversion happens at each run, so mValues keeps the values exactly as bound.
    for (const auto &[name, value] : mValues)
        stored.append({name, storedForm(value)});
    return stored;
}

bool Query::tryRun(QSqlQuery &query)
{
    // A connection found closed gets one reconnect attempt, through a connection error made up for
    // the purpose, before the statement runs.
    if (!mConnection.isOpen()
        && !mConnection.reconnectIfLost(QSqlError(QString(), QString(), QSqlError::ConnectionError)))
        throw DbError(QStringLiteral("数据库连接未打开"));
    // A new forward-only QSqlQuery on each try, so a retry does not reuse a statement prepared on
    // the lost connection.
    query = QSqlQuery(mConnection.database());
    query.setForwardOnly(true);
    if (!query.prepare(mSql))
        return false;
    for (const auto &[name, value] : storedValues())
        query.bindValue(QLatin1Char(':') + name, value);
    return query.exec();
}

QSqlQuery Query::run()
{
    QSqlQuery query;
    if (tryRun(query))
        return query;
    // A server connection lost outside a transaction is opened again once.
    const QSqlError error = query.lastError();
    // The statement runs a second time only when reconnectIfLost reports the connection was
    // restored. Any other failure throws with the engine's error from the last attempt.
    if (!mConnection.reconnectIfLost(error) || !tryRun(query))
        throw DbError::from(query.lastError());
    return query;
}

QStringList Query::placeholderNames(const QString &sql)
{
    QStringList names;
    QChar quote;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            continue;
        }
        // Skips a colon that is half of "::" or is not followed by a letter or underscore.
        // Example: "a::int = :x OR :X" yields only "x", since names are kept once without regard
        // to letter case.
        if (c != QLatin1Char(':') || (i > 0 && sql.at(i - 1) == QLatin1Char(':')) || i + 1 >= sql.size()
            || sql.at(i + 1) == QLatin1Char(':') || !(sql.at(i + 1).isLetter() || sql.at(i + 1) == QLatin1Char('_')))
            continue;
        int end = i + 1;
        while (end < sql.size() && (sql.at(end).isLetterOrNumber() || sql.at(end) == QLatin1Char('_')))
            ++end;
        const QString name = sql.mid(i + 1, end - i - 1);
        if (!names.contains(name, Qt::CaseInsensitive))
            names << name;
        // Resumes scanning just after the name, as the loop's ++i adds one.
        i = end - 1;
    }
    return names;
}

RowSet &Query::open()
{
    if (mConnection.isOpen() && mConnection.engine() == Engine::SQLite) {
        // When SqliteReader returns no rows object, the statement goes through QSqlQuery instead.
        if (std::optional<RowSet> rows = SqliteReader::read(mConnection.database(), mSql, storedValues())) {
            mRows = std::move(*rows);
            return mRows;
        }
    }
    QSqlQuery query = run();
    mRows = RowSet::readAll(query);
    return mRows;
}

int Query::execute()
{
    return run().numRowsAffected();
}

} // namespace qm
