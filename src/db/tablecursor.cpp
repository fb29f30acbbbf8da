/*
 * Reads one table's rows into a RowSet, either whole with open() or filtered by a master row with
 * followMaster(); close() drops them. Names are checked against the connection before they enter
 * the SQL, and values are bound.
 */
#include "db/tablecursor.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "db/query.h"

namespace qm {

TableCursor::TableCursor(Connection &connection, const QString &tableName)
    : mConnection(connection), mTable(tableName)
{
}

RowSet &TableCursor::open()
{
    if (!mConnection.hasTable(mTable))
        throw DbError(QStringLiteral("数据表[%1]不存在").arg(mTable));
    Query query(mConnection, QStringLiteral("SELECT * FROM ") + mTable.toLower());
    mRows = query.open();
    mOpen = true;
    return mRows;
}

void TableCursor::close()
{
    mRows = RowSet();
    mOpen = false;
}

RowSet &TableCursor::followMaster(const RowSet &master, const QStringList &masterFields, const QStringList &indexFields)
{
    if (masterFields.size() != indexFields.size() || indexFields.isEmpty())
        throw Error(QStringLiteral("主从字段数目不一致"));
    const QStringList columns = mConnection.columnNames(mTable);
    if (columns.isEmpty())
        throw DbError(QStringLiteral("数据表[%1]不存在").arg(mTable));
    QString sql = QStringLiteral("SELECT * FROM ") + mTable.toLower() + QStringLiteral(" WHERE ");
    // With no current master row, the WHERE becomes 1=0 and both loops stop at once, so there are
    // no rows and nothing is bound.
    if (master.eof())
        sql += QStringLiteral("1=0");
    for (int i = 0; i < indexFields.size() && !master.eof(); ++i) {
        if (i > 0)
            sql += QStringLiteral(" AND ");
        const QString column = indexFields[i].toLower();
        // Only existing columns reach the SQL.
        if (!columns.contains(column))
            throw DbError(QStringLiteral("字段[%1.%2]不存在").arg(mTable, indexFields[i]));
        // Index field i is compared with :mi, bound below to master field i; two fields give a=:m0
        // AND b=:m1.
        sql += column + QStringLiteral("=:m%1").arg(i);
    }
    Query query(mConnection, sql);
    for (int i = 0; i < masterFields.size() && !master.eof(); ++i)
        query.bind(QStringLiteral("m%1").arg(i), master.value(masterFields[i]));
    mRows = query.open();
    mOpen = true;
    return mRows;
}

} // namespace qm
