/*
 * Keeps query results as one flat, row-major vector of QVariant cells next to a name-to-position
 * hash, so the cell of row r and column c sits at r * fieldCount() + c. Each of the three
 * factories sets mColumns and calls buildIndex() before any cells are looked up; they differ only
 * in where the cells come from. Name lookups go through fieldIndex or requireField. The typed
 * readers (asString, asInt, asDouble, asDateTime) read the current row through value(), so they
 * throw once the cursor stands past the last row.
 */
#include "db/rowset.h"

#include "app/error.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qm {

RowSet RowSet::readAll(QSqlQuery &query)
{
    RowSet rows;
    const QSqlRecord record = query.record();
    const int columns = record.count();
    for (int i = 0; i < columns; ++i)
        rows.mColumns << record.fieldName(i);
    rows.buildIndex();
    // With no columns no row could add a cell, so the query is not stepped through at all.
    if (columns == 0)
        return rows;
    while (query.next()) {
        for (int i = 0; i < columns; ++i)
            rows.mCells.append(query.value(i));
    }
    return rows;
}

RowSet RowSet::fromData(const QStringList &columns, const QVector<QVariantList> &rows)
{
    RowSet result;
    result.mColumns = columns;
    result.buildIndex();
    result.mCells.reserve(rows.size() * columns.size());
    for (const QVariantList &row : rows) {
        for (int i = 0; i < columns.size(); ++i)
            result.mCells.append(row.value(i));
    }
    return result;
}

RowSet RowSet::fromCells(const QStringList &columns, QVector<QVariant> cells)
{
    RowSet result;
    result.mColumns = columns;
    result.buildIndex();
    // recordCount() is the cell count divided by the column count, rounded down: 3 columns and 7
    // cells give 2 rows.
    result.mCells = std::move(cells);
    return result;
}

void RowSet::buildIndex()
{
    mIndex.clear();
    for (int i = 0; i < mColumns.size(); ++i)
        mIndex.insert(mColumns[i].toLower(), i);
    // The names as spelled too, where they lead to the same column, so that the
    // usual lookup (a name spelled as the statement spells it) needs no lower-casing.
    for (int i = 0; i < mColumns.size(); ++i) {
        // A name is added as spelled only when its lower-case key points back to this column. With
        // columns "Code" and "code", the first loop leaves "code" -> 1, so "Code" is not added and
        // both spellings reach column 1.
        if (mIndex.value(mColumns[i].toLower()) == i)
            mIndex.insert(mColumns[i], i);
    }
}

int RowSet::fieldIndex(const QString &name) const
{
    const auto exact = mIndex.constFind(name);
    if (exact != mIndex.cend())
        return exact.value();
    // A spelling that differs from the stored one, such as "CODE" for column "Code", misses the
    // exact lookup and is found through its lower-case key.
    return mIndex.value(name.toLower(), -1);
}

int RowSet::requireField(const QString &name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw Error(QStringLiteral("字段[%1]不存在").arg(name));
    return index;
}

QVariant RowSet::value(int row, int column) const
{
    // The row is checked first, so an empty set or a cursor at eof() throws the no-current-record
    // error before the column is looked at.
    if (row < 0 || row >= recordCount())
        throw Error(QStringLiteral("没有当前记录"));
    if (column < 0 || column >= fieldCount())
        throw Error(QStringLiteral("字段序号%1超出范围").arg(column));
    return mCells.at(row * fieldCount() + column);
}

QVariant RowSet::value(int row, const QString &field) const { return value(row, requireField(field)); }

QString RowSet::asString(const QString &field) const
{
    const QVariant v = value(field);
    // Dates get fixed patterns so that the text has the "yyyy-MM-dd HH:mm:ss" layout that
    // toDateTime tries first.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    return v.toString();
}

int RowSet::asInt(const QString &field) const
{
    const QVariant v = value(field);
    if (v.isNull())
        return 0;
    bool ok = false;
    const int result = v.toInt(&ok);
    if (!ok) {
        const double d = v.toDouble(&ok);
        if (ok)
            return int(d);
        throw Error(QStringLiteral("'%1'不是有效的整数").arg(v.toString()));
    }
    return result;
}

double RowSet::asDouble(const QString &field) const
{
    const QVariant v = value(field);
    if (v.isNull())
        return 0.0;
    bool ok = false;
    const double result = v.toDouble(&ok);
    if (!ok)
        throw Error(QStringLiteral("'%1'不是有效的浮点数").arg(v.toString()));
    return result;
}

QDateTime RowSet::asDateTime(const QString &field) const { return toDateTime(value(field)); }

QDateTime RowSet::toDateTime(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    const QString text = value.toString().trimmed();
    // The formats are tried from the strictest to the loosest. Text holding only a date falls
    // through to the last attempt and becomes the start of that day.
    QDateTime result = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!result.isValid())
        result = QDateTime::fromString(text, Qt::ISODate);
    if (!result.isValid())
        result = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!result.isValid()) {
        const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        if (date.isValid())
            result = date.startOfDay();
    }
    if (!result.isValid())
        throw Error(QStringLiteral("'%1'不是有效的日期时间").arg(text));
    return result;
}

bool RowSet::locate(const QString &field, const QVariant &wanted, bool caseInsensitive)
{
    const int column = requireField(field);
    const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const QString text = wanted.toString();
    const int columns = fieldCount();
    for (int row = 0; row < recordCount(); ++row) {
        const QVariant &cell = mCells.at(row * columns + column);
        // A null cell matches only a null wanted value: a null cell and an empty-string value both
        // read as "" but are never equal here.
        if (cell.isNull() != wanted.isNull())
            continue;
        if (cell.toString().compare(text, cs) == 0) {
            mCurrent = row;
            return true;
        }
    }
    return false;
}

} // namespace qm
