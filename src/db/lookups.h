#pragma once

#include "db/rowset.h"

#include <QMap>
#include <QString>
#include <QVariant>

namespace qm {

class Connection;

/// One-value lookups by key. Table and column names are checked against the
/// database's own tables, views and columns before they reach a statement;
/// the key value is bound.
class Lookup
{
public:
    explicit Lookup(Connection &connection);

    /// The value of `resultField` in the first row of `table` whose
    /// `keyField` equals `keyValue`, or a null value when there is none (a
    /// null key finds none). Throws qm::Error for a name the database does
    /// not know.
    QVariant value(const QString &table, const QString &keyField, const QVariant &keyValue,
                   const QString &resultField);

private:
    Connection &mConnection;
};

/// The values of a parameter (Sys_Status_Describe): a column bound to a
/// parameter stores the code (StatusValue) and shows its name (StatusName).
class ParameterLookup
{
public:
    explicit ParameterLookup(Connection &connection);

    /// The codes and names (columns StatusValue, StatusName) of the parameter
    /// bound to `table`.`field` (names in any letter case), in the order they
    /// were entered.
    RowSet forColumn(const QString &table, const QString &field);
    /// The codes and names of the parameter called `parameterName`.
    RowSet forParameter(const QString &parameterName);

    /// forColumn() as a map from code to name, for grids that show names.
    QMap<QString, QString> namesForColumn(const QString &table, const QString &field);

    /// A row set of StatusValue/StatusName as a map from code to name.
    static QMap<QString, QString> toMap(const RowSet &rows);

private:
    Connection &mConnection;
};

/// Lookup::value on the open account book.
QVariant LookupValue(const QString &TableName, const QString &KeyField, const QVariant &KeyValue,
                     const QString &ResultField);

} // namespace qm
