/*
 * Queries over the parameter tables on one borrowed connection, plus two static helpers. The
 * parameter lists come from Sys_Status_Describe_head with a constant parent_id of -1 as the first
 * column. isAnyValueUsed checks whether values about to be deleted still appear in their bound
 * column, and usedMessage words the refusal.
 */
#include "admin/parametertables.h"

#include "app/error.h"
#include "db/connection.h"
#include "db/decimal.h"
#include "db/lookups.h"
#include "db/query.h"

namespace qm {

ParameterTables::ParameterTables(Connection &connection)
    : mConnection(connection)
{
}

RowSet ParameterTables::editableParameters()
{
    Query query(mConnection, QStringLiteral(
        "SELECT DISTINCT -1 AS parent_id, TableName, FieldName, paramentname FROM Sys_Status_Describe_head"
        " WHERE isSystem_Param = 0 ORDER BY paramentname"));
    return query.open();
}

RowSet ParameterTables::parametersFor(const QString &table, const QString &field)
{
    // Names are compared in lower case, so a parameter stored for "Goods_Unit" still matches
    // "goods_unit".
    Query query(mConnection, QStringLiteral(
        "SELECT DISTINCT -1 AS parent_id, h.TableName, h.FieldName, h.paramentname FROM Sys_Status_Describe_head h"
        " WHERE LOWER(h.TableName) = LOWER(:TableName) AND LOWER(h.FieldName) = LOWER(:FieldName)"));
    query.bind(QStringLiteral("TableName"), table).bind(QStringLiteral("FieldName"), field);
    return query.open();
}

RowSet ParameterTables::unitValues()
{
    return ParameterLookup(mConnection).forColumn(QStringLiteral("Orvane_Order_Form_Detail"), QStringLiteral("Goods_Unit"));
}

bool ParameterTables::isAnyValueUsed(const QString &table, const QString &field, const QStringList &codes)
{
    // The field is lower-cased before the column check, so its case does not matter. Only names
    // the database knows reach the statement built as text below.
    if (!mConnection.hasTable(table) || !mConnection.columnNames(table).contains(field.toLower()))
        throw Error(QStringLiteral("参数绑定的字段[%1.%2]在数据库中不存在").arg(table, field));
    // With no codes nothing can be in use, and this also avoids an empty IN list.
    if (codes.isEmpty())
        return false;
    QStringList placeholders;
    // Example: three codes give ":code0,:code1,:code2", each bound after trimming.
    for (int i = 0; i < codes.size(); ++i)
        placeholders << QStringLiteral(":code%1").arg(i);
    // Names checked above; they are the database's own spelling of a table and column.
    Query query(mConnection, QStringLiteral("SELECT COUNT(*) AS RsCount FROM %1 WHERE %2 IN (%3)")
                                 .arg(table.toLower(), field.toLower(), placeholders.join(QLatin1Char(','))));
    for (int i = 0; i < codes.size(); ++i)
        query.bind(QStringLiteral("code%1").arg(i), codes[i].trimmed());
    return query.open().value(0, 0).toInt() > 0;
}

QString ParameterTables::usedMessage(const QString &parameterName)
{
    return QStringLiteral("该") + parameterName + QStringLiteral("已经被使用，不能删除！");
}

QVariant ParameterTables::amountFor(const QVariant &quantity, const QVariant &price)
{
    const double q = quantity.toDouble();
    const double p = price.toDouble();
    // A zero, or a value that does not convert to a number, gives no value. Example: quantity 3
    // and price 12.5 give 37.5.
    if (q == 0 || p == 0)
        return QVariant();
    return roundToScale(q * p, 2);
}

} // namespace qm
