/*
 * Runs the SQL of one category kind. Table and column names are pasted in from the kind, and every
 * value goes in as a named bound parameter. Keys of a field map are checked against the fixed
 * writable list before any statement is built. Changes made of several statements run inside a
 * Transaction, and commit is reached only after every statement has run.
 */
#include "masterdata/categorystore.h"

#include "app/error.h"
#include "db/connection.h"
#include "db/query.h"

namespace qm {

namespace {

/// The category columns a window may write (besides Parent_id and ico_no).
const QStringList &writableCategoryFields()
{
    // Only these three names are accepted; assignments compares them case-insensitively.
    static const QStringList fields = {QStringLiteral("Class_name"), QStringLiteral("Class_Size"), QStringLiteral("Class_Unit")};
    return fields;
}

} // namespace

CategoryStore::CategoryStore(Connection &connection, const CategoryKind &kind) : mConnection(connection), mKind(kind) {}

RowSet CategoryStore::categories()
{
    Query q(mConnection, QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(mKind.categoryTable));
    return q.open();
}

QStringList CategoryStore::assignments(const QVariantMap &fields) const
{
    QStringList parts;
    // Each key becomes both the column and the placeholder, e.g. {"Class_name": "A"} gives
    // "Class_name = :Class_name"; the first unknown key throws before any statement runs.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        bool known = false;
        for (const QString &f : writableCategoryFields())
            known = known || f.compare(it.key(), Qt::CaseInsensitive) == 0;
        if (!known)
            throw Error(QStringLiteral("类别没有字段[%1]").arg(it.key()));
        parts << it.key() + QStringLiteral(" = :") + it.key();
    }
    return parts;
}

int CategoryStore::addCategory(int parentId, const QVariantMap &fields, bool moveRecords)
{
    // Parent_id is bound later; ico_no goes in as the literal 0, the folder icon's index.
    QStringList columns = {QStringLiteral("Parent_id"), QStringLiteral("ico_no")};
    QStringList marks = {QStringLiteral(":Parent_id"), QStringLiteral("0")};
    // The result is discarded; the call is made only so an unknown field throws before the
    // transaction opens.
    assignments(fields); // checks the names
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        columns << it.key();
        marks << QLatin1Char(':') + it.key();
    }
    Transaction transaction(mConnection);
    // With fields {Class_name} this gives columns "Parent_id,ico_no,Class_name" and values
    // ":Parent_id,0,:Class_name"; RETURNING hands back the new id read just below.
    Query insert(mConnection, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING id")
                                  .arg(mKind.categoryTable, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    insert.bind(QStringLiteral("Parent_id"), parentId);
    for (auto it = fields.begin(); it != fields.end(); ++it)
        insert.bind(it.key(), it.value());
    const int id = insert.open().asInt(QStringLiteral("id"));
    if (moveRecords) {
        // Every record filed directly under the parent is refiled under the new id, in the same
        // transaction as the insert.
        Query move(mConnection, QStringLiteral("UPDATE %1 SET %2 = :target WHERE %2 = :source").arg(mKind.recordTable, mKind.categoryColumn));
        move.bind(QStringLiteral("target"), id).bind(QStringLiteral("source"), parentId).execute();
    }
    transaction.commit();
    return id;
}

void CategoryStore::updateCategory(int id, const QVariantMap &fields)
{
    // An empty map would leave nothing after SET, so no statement is run.
    if (fields.isEmpty())
        return;
    Query q(mConnection, QStringLiteral("UPDATE %1 SET %2 WHERE id = :id").arg(mKind.categoryTable, assignments(fields).join(QLatin1Char(','))));
    for (auto it = fields.begin(); it != fields.end(); ++it)
        q.bind(it.key(), it.value());
    q.bind(QStringLiteral("id"), id).execute();
}

void CategoryStore::deleteCategory(int id)
{
    // A single statement with no checks; the pane tests for sub-categories and records before it
    // calls this.
    Query(mConnection, QStringLiteral("DELETE FROM %1 WHERE id = :id").arg(mKind.categoryTable)).bind(QStringLiteral("id"), id).execute();
}

void CategoryStore::moveCategory(int id, int newParent)
{
    Transaction transaction(mConnection);
    // The move runs inside a transaction even though it is one statement; -1 makes the category
    // top level.
    Query(mConnection, QStringLiteral("UPDATE %1 SET Parent_id = :parent WHERE id = :id").arg(mKind.categoryTable))
        .bind(QStringLiteral("parent"), newParent)
        .bind(QStringLiteral("id"), id)
        .execute();
    transaction.commit();
}

int CategoryStore::childCount(int id)
{
    // Counts direct children only, not deeper descendants.
    Query q(mConnection, QStringLiteral("SELECT COUNT(*) AS cn FROM %1 WHERE Parent_id = :id").arg(mKind.categoryTable));
    return q.bind(QStringLiteral("id"), id).open().asInt(QStringLiteral("cn"));
}

int CategoryStore::recordCount(int id)
{
    Query q(mConnection, QStringLiteral("SELECT COUNT(*) AS cn FROM %1 WHERE %2 = :id").arg(mKind.recordTable, mKind.categoryColumn));
    return q.bind(QStringLiteral("id"), id).open().asInt(QStringLiteral("cn"));
}

void CategoryStore::moveRecords(const QVariantList &recordIds, int target)
{
    // Keys go in as bound values, a few hundred per statement, all in one transaction.
    constexpr int kChunk = 500;
    Transaction transaction(mConnection);
    // Each chunk is a new Query with placeholders :k0 upward, e.g. 1200 keys give statements of
    // 500, 500 and 200; an empty list runs no statement and commits an empty transaction.
    for (int start = 0; start < recordIds.size(); start += kChunk) {
        const int count = qMin(kChunk, int(recordIds.size()) - start);
        QStringList marks;
        for (int i = 0; i < count; ++i)
            marks << QStringLiteral(":k%1").arg(i);
        Query q(mConnection, QStringLiteral("UPDATE %1 SET %2 = :target WHERE %3 IN (%4)")
                                 .arg(mKind.recordTable, mKind.categoryColumn, mKind.recordKey, marks.join(QLatin1Char(','))));
        q.bind(QStringLiteral("target"), target);
        for (int i = 0; i < count; ++i)
            q.bind(QStringLiteral("k%1").arg(i), recordIds[start + i]);
        q.execute();
    }
    transaction.commit();
}

} // namespace qm
