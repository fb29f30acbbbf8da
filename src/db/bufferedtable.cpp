/*
 * Keeps one table's rows in memory. Each row holds its current values, its values as last read or
 * applied, and a state, while mVisible maps the positions callers use to the rows not marked
 * deleted. Row functions change the copy directly. Cursor functions work through mBuffer, which
 * post() writes back through setValue. applyUpdates() sends deletions, updates and inserts inside
 * one Transaction, then settles the copy. Inside a caller's transaction it registers a rollback
 * step with the Connection that restores the pending copy, and the destructor withdraws that step.
 */
#include "db/bufferedtable.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "db/query.h"

namespace qm {

namespace {

/// Compares two cell values as the database would store them.
bool sameValue(const QVariant &a, const QVariant &b)
{
    // Two nulls are equal and a null never equals a non-null. Any other pair is compared in the
    // form Query::storedForm gives both values.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return Query::storedForm(a) == Query::storedForm(b);
}

} // namespace

BufferedTable::BufferedTable(Connection &connection, const QString &table, const QString &keyField, bool keyByDatabase)
    : mConnection(connection), mTable(table), mKeyField(keyField), mKeyByDatabase(keyByDatabase)
{
}

BufferedTable::~BufferedTable()
{
    // Rollback steps capture this, so they are withdrawn here; a later rollback would otherwise
    // call into a destroyed object.
    mConnection.forgetRollbackSteps(this);
}

void BufferedTable::open(const QString &condition, const QVariantMap &values, const QString &orderBy)
{
    mCondition = condition;
    mConditionValues = values;
    mOrderBy = orderBy;
    requery();
}

void BufferedTable::requery()
{
    // The columns are read from the catalogue once; a table does not change
    // its columns while the program runs.
    const QStringList columns = mFields.isEmpty() ? mConnection.columnNames(mTable) : mFields;
    // columnNames returns an empty list when the table is not in the catalogue.
    if (columns.isEmpty())
        throw DbError(QStringLiteral("数据表[%1]不存在").arg(mTable));
    // mFields holds lower-case names, so the key field is lowered before the lookup.
    const int keyColumn = int(columns.indexOf(mKeyField.toLower()));
    if (keyColumn < 0)
        throw DbError(QStringLiteral("数据表[%1]没有关键字段[%2]").arg(mTable, mKeyField));

    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QLatin1Char(',')), mTable.toLower());
    if (!mCondition.isEmpty())
        sql += QStringLiteral(" WHERE ") + mCondition;
    // Without an explicit order, rows are ordered by the key column.
    sql += QStringLiteral(" ORDER BY ") + (mOrderBy.isEmpty() ? columns.at(keyColumn) : mOrderBy);
    Query query(mConnection, sql);
    for (auto it = mConditionValues.cbegin(); it != mConditionValues.cend(); ++it)
        query.bind(it.key(), it.value());
    const RowSet &rows = query.open();

    // The copy is replaced only after the query has succeeded, so a failed read leaves the
    // previous rows and pending changes in place.
    mFields = columns;
    mKeyColumn = keyColumn;
    mRows.clear();
    mRows.reserve(rows.recordCount());
    for (int r = 0; r < rows.recordCount(); ++r) {
        Row row;
        row.values.reserve(columns.size());
        for (int c = 0; c < columns.size(); ++c)
            row.values.append(rows.value(r, c));
        // original is what applyUpdates() uses to find the row by its old key and to detect which
        // columns changed.
        row.original = row.values;
        mRows.append(row);
    }
    rebuildVisible();
    mEditing = false;
    // The cursor moves to the first row, or to -1 when nothing was read.
    mCurrent = mVisible.isEmpty() ? -1 : 0;
    mOpen = true;
}

// Rebuilds the position map and clamps the cursor. For example, with 3 visible rows and current 2,
// deleting one leaves 2 visible rows and current 1. With none left, current becomes -1.
void BufferedTable::rebuildVisible()
{
    mVisible.clear();
    for (int i = 0; i < mRows.size(); ++i) {
        if (mRows[i].state != RowState::Deleted)
            mVisible.append(i);
    }
    if (mCurrent >= mVisible.size())
        mCurrent = int(mVisible.size()) - 1;
}

int BufferedTable::fieldIndex(const QString &field) const { return int(mFields.indexOf(field.toLower())); }

int BufferedTable::requireField(const QString &field) const
{
    const int index = fieldIndex(field);
    if (index < 0)
        throw Error(QStringLiteral("字段[%1]不存在").arg(field));
    return index;
}

BufferedTable::Row &BufferedTable::visibleRow(int row)
{
    if (row < 0 || row >= mVisible.size())
        throw Error(QStringLiteral("没有当前记录"));
    return mRows[mVisible[row]];
}

const BufferedTable::Row &BufferedTable::visibleRow(int row) const
{
    if (row < 0 || row >= mVisible.size())
        throw Error(QStringLiteral("没有当前记录"));
    return mRows[mVisible[row]];
}

QVariant BufferedTable::value(int row, const QString &field) const { return value(row, requireField(field)); }

QVariant BufferedTable::value(int row, int column) const
{
    const Row &r = visibleRow(row);
    if (column < 0 || column >= r.values.size())
        throw Error(QStringLiteral("字段序号%1超出范围").arg(column));
    return r.values[column];
}

void BufferedTable::setValue(int row, const QString &field, const QVariant &value)
{
    setValue(row, requireField(field), value);
}

void BufferedTable::setValue(int row, int column, const QVariant &value)
{
    Row &r = visibleRow(row);
    if (column < 0 || column >= r.values.size())
        throw Error(QStringLiteral("字段序号%1超出范围").arg(column));
    if (sameValue(r.values[column], value))
        return;
    r.values[column] = value;
    // An Inserted row stays Inserted. Deleted rows cannot be reached here because visibleRow only
    // sees visible rows.
    if (r.state == RowState::Unchanged)
        r.state = RowState::Modified;
}

BufferedTable::RowState BufferedTable::rowState(int row) const { return visibleRow(row).state; }

int BufferedTable::appendRow()
{
    Row row;
    // Every value starts null. At insert, null columns are left out, so the table's defaults fill
    // them.
    row.values.resize(mFields.size());
    row.state = RowState::Inserted;
    mRows.append(row);
    mVisible.append(int(mRows.size()) - 1);
    return int(mVisible.size()) - 1;
}

void BufferedTable::removeRow(int row)
{
    Row &r = visibleRow(row);
    if (r.state == RowState::Inserted) {
        // An appended row never reached the database, so it is dropped outright. Later rows shift
        // down in mRows, and rebuildVisible recomputes the map.
        mRows.remove(mVisible[row]);
    } else {
        r.state = RowState::Deleted;
    }
    rebuildVisible();
}

int BufferedTable::find(const QString &field, const QVariant &value) const
{
    const int column = requireField(field);
    for (int row = 0; row < mVisible.size(); ++row) {
        if (sameValue(mRows[mVisible[row]].values[column], value))
            return row;
    }
    return -1;
}

void BufferedTable::setCurrent(int row)
{
    // Moving the cursor first posts an open edit into the copy. A row of -1 means no current row.
    postIfEditing();
    if (row < -1 || row >= mVisible.size())
        throw Error(QStringLiteral("没有当前记录"));
    mCurrent = row;
}

void BufferedTable::postIfEditing()
{
    if (mEditing)
        post();
}

void BufferedTable::append()
{
    postIfEditing();
    mCurrent = appendRow();
    mBuffer = visibleRow(mCurrent).values;
    mEditing = true;
    mEditingAppended = true;
}

void BufferedTable::edit()
{
    if (mEditing)
        return;
    mBuffer = visibleRow(mCurrent).values;
    mEditing = true;
    mEditingAppended = false;
}

QVariant BufferedTable::field(const QString &name) const
{
    const int column = requireField(name);
    return mEditing ? mBuffer[column] : value(mCurrent, column);
}

void BufferedTable::setField(const QString &name, const QVariant &value)
{
    const int column = requireField(name);
    // edit() does nothing while an edit is open, so successive setField calls collect in one
    // buffer.
    edit();
    mBuffer[column] = value;
}

void BufferedTable::post()
{
    if (!mEditing)
        return;
    // Writing through setValue means only differing values mark the row Modified, and an appended
    // row stays Inserted.
    for (int c = 0; c < mBuffer.size(); ++c)
        setValue(mCurrent, c, mBuffer[c]);
    mEditing = false;
    mEditingAppended = false;
}

void BufferedTable::cancel()
{
    if (!mEditing)
        return;
    mEditing = false;
    if (mEditingAppended) {
        mEditingAppended = false;
        // Cancelling an appended row drops it. Cancelling an edit of an existing row only discards
        // the buffer.
        removeRow(mCurrent);
    }
}

void BufferedTable::remove()
{
    // Removing a row that is still being appended is the same as cancelling it.
    if (mEditing && mEditingAppended) {
        cancel();
        return;
    }
    mEditing = false;
    removeRow(mCurrent);
}

bool BufferedTable::hasPendingChanges() const
{
    // An open edit counts as pending even when the buffer equals the row.
    if (mEditing)
        return true;
    for (const Row &row : mRows) {
        if (row.state != RowState::Unchanged)
            return true;
    }
    return false;
}

void BufferedTable::applyUpdates()
{
    postIfEditing();
    const QString table = mTable.toLower();
    const QString key = mFields.value(mKeyColumn);
    QVector<QPair<int, QVariant>> assignedKeys; // kept aside until the commit succeeds

    Transaction transaction(mConnection);
    // Deletions go first, so a later insert or key change that reuses a deleted row's key does not
    // meet the old row.
    for (const Row &row : qAsConst(mRows)) {
        if (row.state != RowState::Deleted)
            continue;
        Query query(mConnection, QStringLiteral("DELETE FROM %1 WHERE %2=:k").arg(table, key));
        query.bind(QStringLiteral("k"), row.original[mKeyColumn]);
        // Any count other than one means the row is gone. The throw leaves the Transaction to roll
        // back, and the copy is still untouched.
        if (query.execute() != 1)
            throw DbError(QStringLiteral("要删除的记录已被其他用户修改或删除（%1=%2）").arg(key, row.original[mKeyColumn].toString()));
    }
    for (const Row &row : qAsConst(mRows)) {
        if (row.state != RowState::Modified)
            continue;
        QStringList sets;
        Query query(mConnection);
        for (int c = 0; c < mFields.size(); ++c) {
            // Only changed columns are set. Each placeholder is named by column index (column 3
            // becomes :v3), and the binding loop applies the same test so the names match.
            if (!sameValue(row.values[c], row.original[c]))
                sets << QStringLiteral("%1=:v%2").arg(mFields[c]).arg(c);
        }
        // A row changed and then changed back sends no statement.
        if (sets.isEmpty())
            continue;
        query.setSql(QStringLiteral("UPDATE %1 SET %2 WHERE %3=:k").arg(table, sets.join(QLatin1Char(',')), key));
        for (int c = 0; c < mFields.size(); ++c) {
            if (!sameValue(row.values[c], row.original[c]))
                query.bind(QStringLiteral("v%1").arg(c), row.values[c]);
        }
        // The key is bound from original, so a row whose key was edited is still found.
        query.bind(QStringLiteral("k"), row.original[mKeyColumn]);
        if (query.execute() != 1)
            throw DbError(QStringLiteral("要保存的记录已被其他用户修改或删除（%1=%2）").arg(key, row.original[mKeyColumn].toString()));
    }
    for (int i = 0; i < mRows.size(); ++i) {
        const Row &row = mRows[i];
        if (row.state != RowState::Inserted)
            continue;
        QStringList columns, params;
        for (int c = 0; c < mFields.size(); ++c) {
            // A database-assigned key left null is omitted so the database generates it. Other
            // null columns are omitted for their defaults, and with every column null the row is
            // inserted with DEFAULT VALUES.
            if (c == mKeyColumn && mKeyByDatabase && row.values[c].isNull())
                continue;
            if (row.values[c].isNull())
                continue; // leave the column to its default
            columns << mFields[c];
            params << QStringLiteral(":v%1").arg(c);
        }
        QString sql = columns.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(QLatin1Char(',')), params.join(QLatin1Char(',')));
        // RETURNING reads back the key for each insert, including a key the program supplied.
        sql += QStringLiteral(" RETURNING ") + key;
        Query query(mConnection, sql);
        for (int c = 0; c < mFields.size(); ++c) {
            if (!row.values[c].isNull())
                query.bind(QStringLiteral("v%1").arg(c), row.values[c]);
        }
        const RowSet &result = query.open();
        // The key is stored with the row's index in mRows and written only after the commit
        // succeeds.
        if (result.recordCount() == 1)
            assignedKeys.append({i, result.value(0, 0)});
    }
    // Inside a caller's transaction this only releases a savepoint, so the changes are not yet
    // final.
    transaction.commit();

    if (mConnection.inTransaction()) {
        // Only the caller's commit makes the changes stick: until then keep
        // the pending copy, to be put back should its transaction roll back.
        mConnection.onRollback(this, [this, rows = mRows, visible = mVisible, current = mCurrent] {
            mRows = rows;
            mVisible = visible;
            mCurrent = current;
            mEditing = false;
            mEditingAppended = false;
        });
    }
    for (const auto &assigned : qAsConst(assignedKeys))
        mRows[assigned.first].values[mKeyColumn] = assigned.second;
    // Walking backwards keeps the indices not yet visited valid while deleted rows are removed.
    for (int i = int(mRows.size()) - 1; i >= 0; --i) {
        if (mRows[i].state == RowState::Deleted) {
            mRows.remove(i);
            continue;
        }
        mRows[i].state = RowState::Unchanged;
        mRows[i].original = mRows[i].values;
    }
    rebuildVisible();
}

void BufferedTable::cancelUpdates()
{
    mEditing = false;
    mEditingAppended = false;
    // Rows marked deleted get their originals back and become visible again. Appended rows are
    // removed.
    for (int i = int(mRows.size()) - 1; i >= 0; --i) {
        Row &row = mRows[i];
        if (row.state == RowState::Inserted) {
            mRows.remove(i);
            continue;
        }
        row.values = row.original;
        row.state = RowState::Unchanged;
    }
    rebuildVisible();
    // After everything was deleted the cursor is -1. Once the rows come back it moves to the first
    // one.
    if (mCurrent < 0 && !mVisible.isEmpty())
        mCurrent = 0;
}

void BufferedTable::revertRow(int row)
{
    // An open edit of this row is dropped, and clearing mEditingAppended keeps a later cancel()
    // from removing another row.
    if (mEditing && row == mCurrent) {
        mEditing = false;
        mEditingAppended = false;
    }
    Row &r = visibleRow(row);
    if (r.state == RowState::Inserted) {
        removeRow(row);
        if (mCurrent >= mVisible.size())
            mCurrent = int(mVisible.size()) - 1;
        return;
    }
    // An existing row gets back its values as last read or applied, and its state returns to
    // Unchanged.
    r.values = r.original;
    r.state = RowState::Unchanged;
}

} // namespace qm
