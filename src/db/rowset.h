#pragma once

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QSqlQuery;

namespace qm {

/// Rows read completely from a statement, with a cursor over them.
///
/// The record count is exact. Field names are looked up without regard to
/// letter case (PostgreSQL folds unquoted names to lower case). Copies are
/// cheap: the rows are shared until one copy changes them.
class RowSet
{
public:
    RowSet() = default;

    /// Reads every remaining row of an executed query.
    static RowSet readAll(QSqlQuery &query);
    /// Rows made in memory: `columns` names the fields, each row gives their values.
    static RowSet fromData(const QStringList &columns, const QVector<QVariantList> &rows);
    /// Rows given as their cells, row after row.
    static RowSet fromCells(const QStringList &columns, QVector<QVariant> cells);

    int recordCount() const { return mColumns.isEmpty() ? 0 : int(mCells.size() / mColumns.size()); }
    bool isEmpty() const { return recordCount() == 0; }
    int fieldCount() const { return int(mColumns.size()); }
    const QStringList &fieldNames() const { return mColumns; }
    /// Position of a field (any letter case), or -1.
    int fieldIndex(const QString &name) const;

    // Cursor
    void first() { mCurrent = 0; }
    void next() { if (mCurrent < recordCount()) ++mCurrent; }
    void last() { mCurrent = recordCount() > 0 ? recordCount() - 1 : 0; }
    /// True when the cursor stands past the last row (or there is none).
    bool eof() const { return mCurrent >= recordCount(); }
    int position() const { return mCurrent; }
    void setPosition(int row) { mCurrent = qBound(0, row, recordCount()); }

    /// Value of a field in the current row. Throws qm::Error for an unknown
    /// field or when no row is current.
    QVariant value(const QString &field) const { return value(mCurrent, field); }
    QVariant value(int column) const { return value(mCurrent, column); }
    QString asString(const QString &field) const;
    int asInt(const QString &field) const;
    double asDouble(const QString &field) const;
    QDateTime asDateTime(const QString &field) const;

    /// Value of any row by row and field.
    QVariant value(int row, const QString &field) const;
    QVariant value(int row, int column) const;

    /// Moves to the first row whose `field` equals `value` (as text, optionally
    /// ignoring letter case). Returns whether it was found; the cursor moves
    /// only when it was.
    bool locate(const QString &field, const QVariant &value, bool caseInsensitive = false);

    /// Converts a stored date-time (ISO text or engine date value) to QDateTime.
    static QDateTime toDateTime(const QVariant &value);

    /// The position of `name`; throws qm::Error naming it when there is none.
    int requireField(const QString &name) const;

private:
    void buildIndex();

    QStringList mColumns;
    QHash<QString, int> mIndex;    // lower-case name (and the name as spelled) -> position
    QVector<QVariant> mCells;      // row-major
    int mCurrent = 0;
};

} // namespace qm
