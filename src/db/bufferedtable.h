#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

namespace qm {

class Connection;

/// Rows of one table held in a local copy for editing with batch-optimistic
/// updates: appends, edits and deletions change only the copy until
/// applyUpdates() sends all of them in one transaction; cancelUpdates()
/// forgets them.
///
/// Rows are addressed by their position among the rows that are not deleted.
/// Besides the row functions there is a cursor in the manner of a data set:
/// append() or edit() start an edit buffer, setField() changes it, post()
/// puts it into the copy and cancel() discards it.
///
/// Inside a transaction of the caller the copy is settled when the changes
/// are sent, and put back as it was should that transaction roll back (also
/// when its COMMIT fails), so that the changes can be sent again.
///
/// Updates and deletions find their row by the key column's original value;
/// when that row is gone (another workstation deleted it or changed its key)
/// the whole batch fails and nothing is written.
class BufferedTable
{
public:
    enum class RowState { Unchanged, Inserted, Modified, Deleted };

    /// `keyField` names the key column; with `keyByDatabase` the database
    /// assigns it on insert (it is read back after applyUpdates()).
    BufferedTable(Connection &connection, const QString &table,
                  const QString &keyField = QStringLiteral("id"), bool keyByDatabase = true);
    ~BufferedTable();
    BufferedTable(const BufferedTable &) = delete;
    BufferedTable &operator=(const BufferedTable &) = delete;

    const QString &tableName() const { return mTable; }
    const QString &keyField() const { return mKeyField; }

    /// Reads the table's rows, all of them or those meeting `condition` (SQL
    /// written by the program, values bound from `values`), ordered by
    /// `orderBy` (column names of the program's own) or the key. Forgets
    /// every pending change.
    void open(const QString &condition = QString(), const QVariantMap &values = QVariantMap(),
              const QString &orderBy = QString());
    /// Reads the rows again with the last condition.
    void requery();
    bool isOpen() const { return mOpen; }

    const QStringList &fieldNames() const { return mFields; }
    /// Position of a column (any letter case), or -1.
    int fieldIndex(const QString &field) const;

    int rowCount() const { return int(mVisible.size()); }
    QVariant value(int row, const QString &field) const;
    QVariant value(int row, int column) const;
    /// Changes a value in the copy; the row counts as modified when the value differs.
    void setValue(int row, const QString &field, const QVariant &value);
    void setValue(int row, int column, const QVariant &value);
    RowState rowState(int row) const;
    /// Adds an empty row at the end; returns its position.
    int appendRow();
    /// Marks a row deleted (an appended row is simply dropped).
    void removeRow(int row);
    /// Position of the first row whose `field` equals `value`, or -1.
    int find(const QString &field, const QVariant &value) const;

    // Cursor in the manner of a data set.
    int current() const { return mCurrent; }
    void setCurrent(int row);
    /// Appends a row and starts editing it.
    void append();
    /// Starts editing the current row.
    void edit();
    bool isEditing() const { return mEditing; }
    /// Reads a field of the edit buffer while editing, else of the current row.
    QVariant field(const QString &field) const;
    /// Changes a field of the edit buffer (starting an edit when none runs).
    void setField(const QString &field, const QVariant &value);
    /// Puts the edit buffer into the copy.
    void post();
    /// Discards the edit buffer; an appended row is dropped again.
    void cancel();
    /// Deletes the current row.
    void remove();

    /// True when appends, edits or deletions wait to be sent.
    bool hasPendingChanges() const;

    /// Sends every pending change in one transaction: deletions, then edits,
    /// then inserts. On success the copy counts as unchanged and appended rows
    /// hold the keys the database assigned. On failure nothing is written, the
    /// pending changes stay as they were, and qm::DbError is thrown. Run
    /// inside the caller's transaction, the copy returns to its pending state
    /// when that transaction rolls back.
    void applyUpdates();

    /// Forgets every pending change and restores the rows as last read or applied.
    void cancelUpdates();
    /// Forgets the pending change of one row only: an edited row gets back the
    /// values last read or applied (an open edit of it is dropped), an
    /// appended row is dropped. Other rows keep their changes.
    void revertRow(int row);

private:
    struct Row
    {
        QVector<QVariant> values;
        QVector<QVariant> original;
        RowState state = RowState::Unchanged;
    };

    int requireField(const QString &field) const;
    Row &visibleRow(int row);
    const Row &visibleRow(int row) const;
    void rebuildVisible();
    void postIfEditing();

    Connection &mConnection;
    QString mTable;
    QString mKeyField;
    bool mKeyByDatabase;
    bool mOpen = false;

    QString mCondition;
    QVariantMap mConditionValues;
    QString mOrderBy;

    QStringList mFields;          // lower-case column names as the database gives them
    int mKeyColumn = -1;
    QVector<Row> mRows;           // all rows, deleted ones included
    QVector<int> mVisible;        // positions in mRows of the rows not deleted

    int mCurrent = -1;
    bool mEditing = false;
    bool mEditingAppended = false;
    QVector<QVariant> mBuffer;
};

} // namespace qm
