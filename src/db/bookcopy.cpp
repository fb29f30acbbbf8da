/*
 * Copies every row of one account book into another, empty book, and both must have this program's
 * schema version. startingRows builds a throwaway book once per process to learn how many rows
 * each table has right after installation, and that count is what "empty" means for the target.
 * copy checks both versions and refuses a target with more rows than that. Then, in one
 * transaction, it empties and refills each table the two books share, using their common columns,
 * and resets the id key. It returns the number of rows copied per table.
 */
#include "db/bookcopy.h"

#include "app/error.h"
#include "db/connection.h"
#include "db/installation.h"
#include "db/passwordhash.h"
#include "db/query.h"
#include "db/schemaupgrade.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QUuid>

namespace qm {

namespace {

int rowCount(Connection &connection, const QString &table)
{
    Query count(connection, QStringLiteral("SELECT COUNT(*) FROM ") + table);
    return count.open().value(0, 0).toInt();
}

/// Rows per table of a new account book: what a target may hold and still count as empty.
QMap<QString, int> startingRows()
{
    // The static local is built on the first call only. fresh is declared after dir, so it is
    // destroyed first, and the book is closed before its directory is removed.
    static const QMap<QString, int> counts = [] {
        QTemporaryDir dir;
        Connection fresh(QStringLiteral("qm_bookcopy_fresh_") + QUuid::createUuid().toString(QUuid::Id128));
        fresh.createFile(dir.filePath(QStringLiteral("fresh.db")));
        // The password is random because this book is only counted and never opened by a user.
        Installation::installAccountBook(fresh, PasswordHash::hash(QUuid::createUuid().toString()));
        QMap<QString, int> result;
        for (const QString &table : BookCopy::tables(fresh))
            result.insert(table, rowCount(fresh, table));
        return result;
    }();
    return counts;
}

} // namespace

QStringList BookCopy::tables(Connection &connection)
{
    QStringList names;
    for (const QString &name : connection.database().tables(QSql::Tables)) {
        // Keeps the part after the last '.' in lower case, so "public.Accounts" becomes
        // "accounts"; the sqlite_ tables are SQLite's own and are skipped.
        const QString lower = name.section(QLatin1Char('.'), -1).toLower();
        if (!lower.startsWith(QLatin1String("sqlite_")))
            names << lower;
    }
    names.sort();
    // The list is sorted first because removeDuplicates only collapses names that ended up equal
    // after lowercasing.
    names.removeDuplicates();
    return names;
}

QMap<QString, int> BookCopy::copy(Connection &source, Connection &target)
{
    // Both books must have this program's design, or columns would be lost
    // or values cut (an older book's whole-number receipts, say).
    for (Connection *book : {&source, &target}) {
        const SchemaUpgrade version(*book, DatabaseKind::AccountBook);
        if (version.needed() || version.tooNew())
            throw Error(QStringLiteral("%1账本是第%2版，本程序是第%3版：请先用同一版本的程序升级（quillmoor-admin upgrade）")
                            .arg(book == &source ? QStringLiteral("源") : QStringLiteral("目标"))
                            .arg(version.version())
                            .arg(SchemaVersion::current(DatabaseKind::AccountBook)));
    }
    const QStringList sourceTables = tables(source);
    const QStringList targetTables = tables(target);
    const QMap<QString, int> fresh = startingRows();
    QStringList busy;
    for (const QString &table : targetTables) {
        // A table the fresh book does not have may hold 0 rows.
        if (rowCount(target, table) > fresh.value(table, 0))
            busy << table;
    }
    if (!busy.isEmpty())
        throw Error(QStringLiteral("目标数据库里已有业务数据（%1），不会覆盖；请使用新建的空数据库").arg(busy.join(QStringLiteral("、"))));

    QMap<QString, int> copied;
    Transaction transaction(target, true);
    for (const QString &table : targetTables) {
        // A table only in the target keeps its starting rows; a table only in the source is not
        // copied.
        if (!sourceTables.contains(table))
            continue;
        QStringList columns;
        const QStringList targetColumns = target.columnNames(table);
        for (const QString &column : source.columnNames(table)) {
            if (targetColumns.contains(column))
                columns << column;
        }
        // The target's starting rows are deleted even when no columns are shared, so rows from
        // installation never mix with copied ones.
        target.execute(QStringLiteral("DELETE FROM ") + table);
        if (columns.isEmpty())
            continue;
        Query read(source, QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), table));
        const RowSet rows = read.open();
        QStringList placeholders;
        for (int i = 0; i < columns.size(); ++i)
            placeholders << QStringLiteral(":c%1").arg(i);
        Query insert(target, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(table, columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))));
        for (int row = 0; row < rows.recordCount(); ++row) {
            // Values are bound as c0, c1, … in the order of columns, which is the order of the
            // SELECT.
            for (int i = 0; i < columns.size(); ++i)
                insert.bind(QStringLiteral("c%1").arg(i), rows.value(row, i));
            insert.execute();
        }
        copied.insert(table, rows.recordCount());
        for (const QString &key : {QStringLiteral("id")}) {
            // resetAutoKey gives the statement this dialect needs for the id key, and an empty
            // text means none. It runs only when id was among the copied columns.
            const QString reset = target.dialect().resetAutoKey(table, key);
            if (!reset.isEmpty() && columns.contains(key)) {
                Query moveKey(target, reset);
                moveKey.open();
            }
        }
    }
    transaction.commit();
    return copied;
}

} // namespace qm
