// Row sets for the kit's tests, made by a real SQLite engine in memory so
// that values carry the types the database gives them.
#pragma once

#include "db/rowset.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>
#include <QVariantList>
#include <QVector>

namespace qm::test {

/// Rows of a table with `columns` ("name TYPE", e.g. "code TEXT") holding `rows`.
inline RowSet makeRows(const QStringList &columns, const QVector<QVariantList> &rows)
{
    const QString name = QUuid::createUuid().toString(QUuid::Id128);
    RowSet result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        db.open();
        QSqlQuery query(db);
        query.exec(QStringLiteral("CREATE TABLE t (%1)").arg(columns.join(QLatin1Char(','))));
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        query.prepare(QStringLiteral("INSERT INTO t VALUES (%1)").arg(marks.join(QLatin1Char(','))));
        for (const QVariantList &row : rows) {
            for (int i = 0; i < row.size(); ++i)
                query.bindValue(i, row[i]);
            query.exec();
        }
        QSqlQuery select(QStringLiteral("SELECT * FROM t ORDER BY rowid"), db);
        result = RowSet::readAll(select);
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

} // namespace qm::test
