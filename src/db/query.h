#pragma once

#include "db/rowset.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <utility>

class QSqlQuery;

namespace qm {

class Connection;

/// One SQL statement on a connection, with `:name` parameters bound as typed
/// values. Values never become part of the statement's text.
///
/// Dates and date-times are bound in the one stored form, ISO
/// "YYYY-MM-DD HH:MM:SS". Every failure throws qm::DbError with the engine's text.
class Query
{
public:
    explicit Query(Connection &connection, const QString &sql = QString());

    /// Replaces the statement and forgets all bound values.
    void setSql(const QString &sql);
    const QString &sql() const { return mSql; }

    /// Binds `value` to the parameter `:name` (name given without the colon).
    /// A null QVariant binds NULL.
    Query &bind(const QString &name, const QVariant &value);

    /// Runs a row-returning statement and reads every row. The rows stay in
    /// rows() until the next open, requery or close.
    RowSet &open();
    /// Runs the statement again with the same values and re-reads the rows.
    RowSet &requery() { return open(); }
    /// Forgets the rows.
    void close() { mRows = RowSet(); }
    RowSet &rows() { return mRows; }

    /// Runs a statement without rows; returns the number of rows it changed.
    int execute();

    /// Converts a value to the form in which it is bound and stored.
    static QVariant storedForm(const QVariant &value);

    /// The `:name` placeholders of `sql` in order of appearance, each once,
    /// without the colon; quoted text and PostgreSQL's `::type` casts are
    /// not placeholders.
    static QStringList placeholderNames(const QString &sql);

private:
    /// The bound values by name (without the colon), in their stored form.
    QVector<std::pair<QString, QVariant>> storedValues() const;
    /// Prepares, binds and runs the statement into `query`; false on failure.
    bool tryRun(QSqlQuery &query);
    /// Prepares and runs the statement, once more after a lost server came back.
    QSqlQuery run();

    Connection &mConnection;
    QString mSql;
    QVector<std::pair<QString, QVariant>> mValues;
    RowSet mRows;
};

} // namespace qm
