/*
 * Reads single values and parameter code lists through a connection. Lookup checks table and
 * column names against those the connection reports before building its statement, then binds only
 * the key. ParameterLookup joins parameter descriptions with their column bindings and can turn
 * the rows into a code-to-name map. LookupValue applies Lookup to the main connection.
 */
#include "db/lookups.h"

#include "app/error.h"
#include "db/connection.h"
#include "db/datamodule.h"
#include "db/query.h"

namespace qm {

Lookup::Lookup(Connection &connection)
    : mConnection(connection)
{
}

QVariant Lookup::value(const QString &table, const QString &keyField, const QVariant &keyValue,
                       const QString &resultField)
{
    // Only names the database itself reports reach the statement, in the
    // spelling it reports them.
    const QString checkedTable = table.toLower();
    const QStringList columns = mConnection.columnNames(checkedTable);
    // An empty column list counts as an unknown table or view.
    if (columns.isEmpty())
        throw Error(QStringLiteral("数据库中没有表或视图[%1]").arg(table));
    for (const QString &field : {keyField, resultField}) {
        if (!columns.contains(field.toLower()))
            throw Error(QStringLiteral("表[%1]中没有字段[%2]").arg(table, field));
    }
    // This comes after the name checks, so a bad name throws even when the key is null.
    if (keyValue.isNull())
        return QVariant();
    // Only the lower-cased names checked above are placed in the statement text; the key goes in
    // as a bound value.
    Query query(mConnection, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :key")
                                 .arg(resultField.toLower(), checkedTable, keyField.toLower()));
    query.bind(QStringLiteral("key"), keyValue);
    const RowSet &rows = query.open();
    // There is no ORDER BY, so which matching row comes first is left to the database.
    return rows.isEmpty() ? QVariant() : rows.value(0, 0);
}

ParameterLookup::ParameterLookup(Connection &connection)
    : mConnection(connection)
{
}

RowSet ParameterLookup::forColumn(const QString &table, const QString &field)
{
    // The header row links a table and field to a parameter name. ORDER BY d.id returns codes in
    // entry order.
    Query query(mConnection, QStringLiteral(
        "SELECT d.StatusValue, d.StatusName FROM Sys_Status_Describe d, Sys_Status_Describe_head h"
        " WHERE d.ParamentName = h.paramentname AND h.TableName = :TableName AND h.FieldName = :FieldName"
        " ORDER BY d.id"));
    query.bind(QStringLiteral("TableName"), table).bind(QStringLiteral("FieldName"), field);
    return query.open();
}

RowSet ParameterLookup::forParameter(const QString &parameterName)
{
    Query query(mConnection, QStringLiteral("SELECT StatusValue, StatusName FROM Sys_Status_Describe"
                                            " WHERE ParamentName = :name ORDER BY id"));
    query.bind(QStringLiteral("name"), parameterName);
    return query.open();
}

QMap<QString, QString> ParameterLookup::namesForColumn(const QString &table, const QString &field)
{
    return toMap(forColumn(table, field));
}

QMap<QString, QString> ParameterLookup::toMap(const RowSet &rows)
{
    QMap<QString, QString> names;
    for (int row = 0; row < rows.recordCount(); ++row)
        names.insert(rows.value(row, 0).toString().trimmed(), rows.value(row, 1).toString());
    return names;
}

QVariant LookupValue(const QString &TableName, const QString &KeyField, const QVariant &KeyValue,
                     const QString &ResultField)
{
    return Lookup(mainConnection()).value(TableName, KeyField, KeyValue, ResultField);
}

} // namespace qm
