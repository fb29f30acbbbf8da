#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace qm {

class Connection;

/// What a database engine reports about the tables, views, triggers and
/// indexes of one database (or, on PostgreSQL, of one schema), in a form
/// that compares equal for two databases of the same design however each
/// got there: names in lower case, SQL text with its spacing and quoting
/// evened out.
struct SchemaCatalogue
{
    struct Table
    {
        /// "name type notnull default", in column order.
        QStringList columns;
        /// The constraints: on SQLite the table's CREATE statement evened
        /// out; on PostgreSQL each CHECK and key constraint, sorted.
        QStringList constraints;
        /// Index name -> its definition evened out.
        QMap<QString, QString> indexes;
    };

    QMap<QString, Table> tables; ///< table name -> its description
    QStringList views;           ///< "name: columns", sorted
    QStringList triggers;        ///< "table.trigger", sorted

    /// Reads the catalogue of `connection`. On PostgreSQL `schema` names the
    /// schema to read (the connection's current one when empty).
    static SchemaCatalogue read(Connection &connection, const QString &schema = QString());

    /// The differences of `actual` from `expected`, one line each (empty
    /// when they are equal).
    static QStringList differences(const SchemaCatalogue &expected, const SchemaCatalogue &actual);

    /// SQL text with spacing, quotes and letter case evened out, so that
    /// two statements that mean the same compare equal.
    static QString evenedOut(const QString &sql);
};

} // namespace qm
