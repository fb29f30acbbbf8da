/*
 * Presents a GridSource's rows as a Qt table model. Columns bind to source fields by name, and two
 * index vectors map rows between view and source: mOrder maps view rows to source rows, and
 * mReverse maps source rows back to view rows. Both are rebuilt by first narrowing the rows
 * (search, then the AND-ed filter conditions) and then stable-sorting them by the sort column. A
 * column's kind drives its sorting, alignment, check boxes and edit conversion; it is resolved
 * lazily and cached in mKinds. An edit flows through setData, editValue and setValue, then
 * changed() and the field-change hook. After the source or its rows change, call refresh() or
 * refreshValues() so the index vectors match the source again.
 */
#include "ui/gridmodel.h"

#include "app/error.h"
#include "db/bufferedtable.h"
#include "ui/bufferedtablesource.h"
#include "ui/rowsetsource.h"
#include "ui/stylecontrol.h"

#include <QCollator>
#include <QDataStream>
#include <QIODevice>
#include <QMimeData>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace qm::ui {

// mimeTypes, mimeData and rowsFromMime all use this one type, so a drop decodes only data that
// this model produced.
const QString GridModel::kRowsMimeType = QStringLiteral("application/x-quillmoor-gridrows");

namespace {

// Used both when judging a column's kind and when editValue passes values through unchanged; a
// QString that holds digits does not count as a number here.
bool isNumericType(int type)
{
    switch (type) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// The cheap shape checks run first: at least 10 characters, dashes at positions 4 and 7, and a
// leading digit. Only strings that pass them are parsed, so most text never reaches DisplayFormat.
bool looksLikeIsoDate(const QVariant &v)
{
    if (v.typeId() != QMetaType::QString)
        return false;
    const QString s = v.toString();
    return s.size() >= 10 && s[4] == QLatin1Char('-') && s[7] == QLatin1Char('-') && s[0].isDigit()
        && DisplayFormat::toDateTime(v).isValid();
}

/// The sort key text of a date: its ISO form, which sorts like the date.
QString dateKey(const QVariant &v)
{
    // An empty key compares less than any other, so empty dates sort first when ascending and last
    // when descending.
    if (v.isNull())
        return QString();
    // Strings are used as they stand. The kind check already required an ISO-like shape, so
    // comparing them character by character matches date order.
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    return DisplayFormat::toDateTime(v).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

GridModel::GridModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

GridModel::~GridModel() = default;

// ---------------------------------------------------------------- sources

void GridModel::setRowSet(const RowSet &rows) { setSource(std::make_unique<RowSetSource>(rows)); }

void GridModel::setRowSetEditableInMemory(const RowSet &rows)
{
    setSource(std::make_unique<RowSetSource>(rows, true));
}

void GridModel::setBufferedTable(BufferedTable &table) { setSource(std::make_unique<BufferedTableSource>(table)); }

// Replacing the source destroys the previous one. Fields are resolved by name before the rebuild,
// because filtering and sorting read mFields and the kind caches. The sort column and the filter
// settings are kept.
void GridModel::setSource(std::unique_ptr<GridSource> source)
{
    mSource = std::move(source);
    resolveFields();
    rebuild();
}

BufferedTable *GridModel::bufferedTable() const
{
    // Only a BufferedTableSource yields a table. For any other source the result is nullptr, which
    // applyUpdates turns into an error and cancelUpdates skips.
    auto *buffered = dynamic_cast<BufferedTableSource *>(mSource.get());
    return buffered ? &buffered->table() : nullptr;
}

// Does the same as setSource without swapping the source: the field positions and cached kinds are
// dropped, so Auto columns are judged again from the new values.
void GridModel::refresh()
{
    resolveFields();
    rebuild();
}

void GridModel::resolveFields()
{
    mFields.clear();
    // Without a source every column maps to -1, which data, flags and sortRows treat as an unbound
    // column.
    for (const GridColumn &column : qAsConst(mColumns))
        mFields << (mSource ? mSource->fieldIndex(column.field()) : -1);
    mKinds = QVector<GridColumn::Kind>(mColumns.size(), GridColumn::Kind::Auto);
    mJudgedEmpty = QVector<bool>(mColumns.size(), false);
}

int GridModel::sourceField(int column) const { return column >= 0 && column < mFields.size() ? mFields[column] : -1; }

int GridModel::sourceFieldOf(const QString &field) const { return mSource ? mSource->fieldIndex(field) : -1; }

// ---------------------------------------------------------------- columns

GridColumn &GridModel::addColumn(const QString &field, const QString &caption)
{
    // at is the new column's position. The four per-column vectors grow together inside the insert
    // bracket, so they always stay as long as mColumns.
    const int at = int(mColumns.size());
    beginInsertColumns(QModelIndex(), at, at);
    mColumns.append(GridColumn(field, caption));
    mFields.append(sourceFieldOf(field));
    mKinds.append(GridColumn::Kind::Auto);
    mJudgedEmpty.append(false);
    endInsertColumns();
    emit columnsChanged();
    return mColumns[at];
}

// Linear search; when two columns share a field, the first one wins.
int GridModel::columnOf(const QString &field) const
{
    for (int i = 0; i < mColumns.size(); ++i) {
        if (mColumns[i].field().compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void GridModel::updateColumn(int index, const std::function<void(GridColumn &)> &change)
{
    // The index is not range-checked, so callers must pass an existing column. The cached kind is
    // dropped because the change may alter the declared kind or the display format.
    change(mColumns[index]);
    mKinds[index] = GridColumn::Kind::Auto;
    mJudgedEmpty[index] = false;
    emit headerDataChanged(Qt::Horizontal, index, index);
    if (!mOrder.isEmpty())
        emit dataChanged(this->index(0, index), this->index(int(mOrder.size()) - 1, index));
    emit columnsChanged();
    emit footerChanged();
}

// Although this is a const method, it fills the mutable caches. The order of preference is the
// declared kind, then the cached kind, then the kind implied by the display format, then a sample
// of the values.
GridColumn::Kind GridModel::effectiveKind(int index) const
{
    const GridColumn::Kind declared = mColumns[index].kind();
    if (declared != GridColumn::Kind::Auto)
        return declared;
    if (mKinds[index] != GridColumn::Kind::Auto)
        return mKinds[index];
    GridColumn::Kind kind = GridColumn::Kind::Text;
    bool judged = true;
    if (mColumns[index].displayFormat().isNumber()) {
        kind = GridColumn::Kind::Number;
    } else if (mColumns[index].displayFormat().isDate()) {
        kind = GridColumn::Kind::Date;
    } else if (const int field = sourceField(index); field >= 0) {
        // Judge by the first values that are not empty; without any, judge again later.
        int seen = 0;
        bool numbers = true, dates = true;
        // Samples at most 50 non-null values; nulls are skipped and do not count. For example, 3
        // ints and 20 nulls give Number.
        for (int row = 0; row < mSource->rowCount() && seen < 50; ++row) {
            const QVariant v = mSource->value(row, field);
            if (v.isNull())
                continue;
            ++seen;
            // A single non-numeric value clears numbers for good. Ints mixed with one word
            // therefore give Text, unless every value also passes as a date.
            numbers = numbers && isNumericType(v.typeId());
            dates = dates && (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime || looksLikeIsoDate(v));
        }
        if (seen > 0 && numbers)
            kind = GridColumn::Kind::Number;
        else if (seen > 0 && dates)
            kind = GridColumn::Kind::Date;
        // Only a bound column with no value at all counts as not judged; kinds taken from the
        // format, and unbound columns, stay cached.
        judged = seen > 0;
    }
    // A column without any value yet counts as text until a value is
    // written into it (changed()) or the rows are read again; judging it
    // again on every call would read every row for every cell shown.
    mKinds[index] = kind;
    mJudgedEmpty[index] = !judged;
    return kind;
}

// ---------------------------------------------------------------- modes

void GridModel::setReadOnly(bool readOnly)
{
    mReadOnly = readOnly;
    // Read-only changes every cell's flags, so all shown cells are reported changed and views ask
    // for the flags again.
    if (!mOrder.isEmpty())
        emit dataChanged(index(0, 0), index(int(mOrder.size()) - 1, int(mColumns.size()) - 1));
}

// ---------------------------------------------------------------- rows

int GridModel::viewRow(int sourceRow) const
{
    // mReverse is sized to the source's row count whenever the rows are laid out; any other value
    // gives -1.
    return sourceRow >= 0 && sourceRow < mReverse.size() ? mReverse[sourceRow] : -1;
}

QVariant GridModel::value(int row, const QString &field) const
{
    const int f = sourceFieldOf(field);
    // row is a source position; out-of-range rows and unknown fields give a null QVariant instead
    // of reaching the source.
    if (f < 0 || row < 0 || row >= rowCountInSource())
        return QVariant();
    return mSource->value(row, f);
}

void GridModel::setValue(int row, const QString &field, const QVariant &value)
{
    // Throws when there is no source or the field is unknown. The source's own setValue runs
    // before changed() and the hook, so both see the new value.
    if (!mSource)
        throw Error(QStringLiteral("表格没有数据"));
    const int f = sourceFieldOf(field);
    if (f < 0)
        throw Error(QStringLiteral("字段[%1]不存在").arg(field));
    mSource->setValue(row, f, value);
    changed(row);
    if (mHook) {
        const int column = columnOf(field);
        // The hook gets the field spelled as its column spells it when one is bound, which may
        // differ in letter case from the caller's spelling.
        mHook(row, column >= 0 ? mColumns[column].field() : field);
    }
}

// Columns that were cached as Text only because they were empty go back to Auto, so the next
// effectiveKind call samples them again, including the new value. The rows are neither filtered
// nor sorted again here.
void GridModel::changed(int row)
{
    mChangedMark = true;
    for (int i = 0; i < mJudgedEmpty.size(); ++i) {
        if (mJudgedEmpty[i]) {
            mJudgedEmpty[i] = false;
            mKinds[i] = GridColumn::Kind::Auto;
        }
    }
    // Only a shown row is repainted; a hidden row gets no dataChanged.
    const int v = viewRow(row);
    if (v >= 0 && !mColumns.isEmpty())
        emit dataChanged(index(v, 0), index(v, int(mColumns.size()) - 1));
    emit footerChanged();
}

int GridModel::appendRow()
{
    if (!mSource || !mSource->canAppendAndRemove())
        throw Error(QStringLiteral("数据是只读的，不能增加记录"));
    // The new row always goes to the end of the view, whatever the sort or filter. The view is
    // told before the source appends the row.
    const int at = int(mOrder.size());
    beginInsertRows(QModelIndex(), at, at);
    const int row = mSource->appendRow();
    mOrder.append(row);
    // resize fills the new slot with 0, which the next line overwrites; only one row is added at a
    // time.
    mReverse.resize(mSource->rowCount());
    mReverse[row] = at;
    endInsertRows();
    mChangedMark = true;
    emit footerChanged();
    return row;
}

void GridModel::removeRows(QList<int> rows)
{
    if (!mSource || !mSource->canAppendAndRemove())
        throw Error(QStringLiteral("数据是只读的，不能删除记录"));
    // Sorting in descending order and dropping duplicates lets a higher row be removed first
    // without shifting the positions of lower rows still waiting. Example: {2, 5, 5} becomes {5,
    // 2}.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int row : qAsConst(rows)) {
        const int v = viewRow(row);
        if (v >= 0)
            beginRemoveRows(QModelIndex(), v, v);
        mSource->removeRow(row);
        if (v >= 0)
            mOrder.remove(v);
        // After removing source row r, every later source position in mOrder moves down by one.
        for (int &r : mOrder) {
            if (r > row)
                --r;
        }
        mReverse.remove(row);
        // Removing view row v moves every later view row in mReverse up by one; hidden rows (v =
        // -1) change only the source positions.
        for (int &r : mReverse) {
            if (v >= 0 && r > v)
                --r;
        }
        if (v >= 0)
            endRemoveRows();
    }
    mChangedMark = true;
    emit footerChanged();
}

// ---------------------------------------------------------------- order: filter, then sort

void GridModel::refreshValues()
{
    // The new order is computed first. When it equals the shown one and the source size is the
    // same, only cell values are reported, avoiding a model reset that would close an open editor.
    QVector<int> order = filteredRows();
    sortRows(order);
    if (order != mOrder || mReverse.size() != rowCountInSource()) {
        rebuild();
        return;
    }
    if (!mOrder.isEmpty() && columnCount() > 0)
        emit dataChanged(index(0, 0), index(int(mOrder.size()) - 1, columnCount() - 1));
    emit footerChanged();
}

void GridModel::rebuild()
{
    beginResetModel();
    mOrder = filteredRows();
    sortRows(mOrder);
    // Source rows that are filtered out keep -1, which viewRow reports as hidden.
    mReverse = QVector<int>(rowCountInSource(), -1);
    for (int i = 0; i < mOrder.size(); ++i)
        mReverse[mOrder[i]] = i;
    endResetModel();
    emit footerChanged();
}

QVector<int> GridModel::filteredRows() const
{
    QVector<int> rows;
    const int count = rowCountInSource();
    // The search narrows the rows first, and the conditions then test only those rows. With
    // neither a search nor an active filter, the result is the source order 0..count-1.
    if (!mSearchText.isEmpty()) {
        rows = searchedRows();
        if (!mFilterActive || mConditions.isEmpty())
            return rows;
    } else if (!mFilterActive || mConditions.isEmpty()) {
        rows.resize(count);
        std::iota(rows.begin(), rows.end(), 0);
        return rows;
    }
    struct Test
    {
        const FilterCondition *condition;
        int field;
        const GridColumn *column;
        bool needsText;
    };
    QVector<Test> tests;
    for (const FilterCondition &c : mConditions) {
        const int column = columnOf(c.field());
        // Only Contains and Equals read the display text; the other operators get an empty text,
        // so no cell is formatted for them.
        const bool needsText = c.op() == FilterCondition::Op::Contains || c.op() == FilterCondition::Op::Equals;
        // A condition on a field that has no column falls back to DisplayFormat::defaultText when
        // text is needed.
        tests.append({&c, sourceFieldOf(c.field()), column >= 0 ? &mColumns[column] : nullptr, needsText});
    }
    QVector<int> candidates;
    if (mSearchText.isEmpty()) {
        candidates.resize(count);
        std::iota(candidates.begin(), candidates.end(), 0);
    } else {
        candidates.swap(rows);
    }
    rows.reserve(candidates.size());
    for (int row : qAsConst(candidates)) {
        bool keep = true;
        for (const Test &t : qAsConst(tests)) {
            // A field the source lacks reaches the condition as a null value.
            const QVariant value = t.field >= 0 ? mSource->value(row, t.field) : QVariant();
            QString text;
            if (t.needsText)
                text = t.column ? t.column->displayText(value) : DisplayFormat::defaultText(value);
            // The conditions are joined by AND, so the first one that fails drops the row without
            // testing the rest.
            if (!t.condition->accepts(value, text)) {
                keep = false;
                break;
            }
        }
        if (keep)
            rows.append(row);
    }
    return rows;
}

void GridModel::sortRows(QVector<int> &rows) const
{
    // With no sort column, or one bound to no field, the rows keep the filter's order, which is
    // source order.
    if (mSortColumn < 0 || mSortColumn >= mColumns.size() || !mSource)
        return;
    const int field = sourceField(mSortColumn);
    if (field < 0)
        return;
    const GridColumn &column = mColumns[mSortColumn];
    const GridColumn::Kind kind = effectiveKind(mSortColumn);
    const bool descending = mSortOrder == Qt::DescendingOrder;
    const int count = rowCountInSource();

    if (kind == GridColumn::Kind::Number || kind == GridColumn::Kind::Check) {
        // Keys are indexed by source row across the whole source. Values that are null or not
        // numeric keep -HUGE_VAL, so they sort first when ascending and last when descending.
        // Check columns sort as numbers.
        QVector<double> keys(count, -HUGE_VAL); // empty cells sort first
        for (int row : qAsConst(rows)) {
            bool ok = false;
            const double d = mSource->value(row, field).toDouble(&ok);
            if (ok)
                keys[row] = d;
        }
        // A stable sort keeps ties in source order. Descending swaps the operands rather than
        // reversing the result, so ties stay in source order in that direction too.
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            return descending ? keys[b] < keys[a] : keys[a] < keys[b];
        });
        return;
    }
    if (kind == GridColumn::Kind::Date) {
        QVector<QString> keys(count);
        for (int row : qAsConst(rows))
            keys[row] = dateKey(mSource->value(row, field));
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            return descending ? keys[b] < keys[a] : keys[a] < keys[b];
        });
        return;
    }
    // Text and lookup names sort as Chinese readers expect (pinyin order), by precomputed collation keys.
    QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    // Numeric mode compares runs of digits by value, so "项目2" sorts before "项目10".
    collator.setNumericMode(true);
    // Each key sits in an optional because QCollatorSortKey cannot be default-built. Only rows in
    // `rows` get a key, and the comparator dereferences only those.
    std::vector<std::optional<QCollatorSortKey>> keys;
    keys.resize(size_t(count));
    for (int row : qAsConst(rows)) {
        const QVariant v = mSource->value(row, field);
        keys[size_t(row)] = collator.sortKey(kind == GridColumn::Kind::Lookup ? column.displayText(v) : v.toString());
    }
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        const QCollatorSortKey &ka = *keys[size_t(a)];
        const QCollatorSortKey &kb = *keys[size_t(b)];
        return descending ? kb.compare(ka) < 0 : ka.compare(kb) < 0;
    });
}

void GridModel::sortBy(const QString &field, Qt::SortOrder order)
{
    // An empty field, or one no column binds, becomes -1, which gives source order.
    sort(field.isEmpty() ? -1 : columnOf(field), order);
}

void GridModel::sort(int column, Qt::SortOrder order)
{
    // Columns past the end become -1; negative values pass through, and sortRows treats them as no
    // sort.
    if (column >= mColumns.size())
        column = -1;
    mSortColumn = column;
    mSortOrder = order;
    // A layout change instead of a reset keeps persistent indexes such as the selection and
    // current cell. Each one is remapped by its source row; a row the fresh filter no longer shows
    // becomes an invalid index.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QVector<int> beforeRows;
    for (const QModelIndex &i : before)
        beforeRows << sourceRow(i.row());
    QVector<int> rows = filteredRows();
    sortRows(rows);
    mOrder = rows;
    mReverse = QVector<int>(rowCountInSource(), -1);
    for (int i = 0; i < mOrder.size(); ++i)
        mReverse[mOrder[i]] = i;
    QModelIndexList after;
    for (int i = 0; i < before.size(); ++i) {
        const int v = viewRow(beforeRows[i]);
        after << (v >= 0 ? index(v, before[i].column()) : QModelIndex());
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// ---------------------------------------------------------------- filter

QVector<int> GridModel::searchedRows() const
{
    struct Field
    {
        int source;
        const GridColumn *column;
    };
    QVector<Field> fields;
    // Search fields the source lacks are skipped. Fields without a column are matched on their
    // default text, and an empty field list matches no row.
    for (const QString &name : mSearchFields) {
        const int column = columnOf(name);
        const int source = sourceFieldOf(name);
        if (source >= 0)
            fields.append({source, column >= 0 ? &mColumns[column] : nullptr});
    }
    QVector<int> rows;
    const int count = rowCountInSource();
    for (int row = 0; row < count; ++row) {
        for (const Field &f : qAsConst(fields)) {
            const QVariant value = mSource->value(row, f.source);
            const QString text = f.column ? f.column->displayText(value) : DisplayFormat::defaultText(value);
            // The first field that matches keeps the row and stops the search through its other
            // fields.
            if (text.contains(mSearchText, Qt::CaseInsensitive)) {
                rows.append(row);
                break;
            }
        }
    }
    return rows;
}

void GridModel::setSearch(const QStringList &fields, const QString &text)
{
    mSearchFields = fields;
    mSearchText = text;
    // An empty text ends the search because filteredRows only searches when mSearchText is not
    // empty.
    rebuild();
    emit filterChanged();
}

void GridModel::clearFilter()
{
    mConditions.clear();
    // Conditions have no effect on the shown rows while the filter is off, so the rows are laid
    // out again only when it is on; the signal goes out in both cases.
    if (mFilterActive)
        rebuild();
    emit filterChanged();
}

void GridModel::setFilter(const QVector<FilterCondition> &conditions, bool active)
{
    mConditions = conditions;
    mFilterActive = active;
    rebuild();
    emit filterChanged();
}

void GridModel::addFilterCondition(const FilterCondition &condition)
{
    mConditions.append(condition);
    if (mFilterActive)
        rebuild();
    emit filterChanged();
}

void GridModel::removeFilterConditions(const QString &field)
{
    mConditions.erase(std::remove_if(mConditions.begin(), mConditions.end(),
                                     [&](const FilterCondition &c) { return c.field().compare(field, Qt::CaseInsensitive) == 0; }),
                      mConditions.end());
    if (mFilterActive)
        rebuild();
    emit filterChanged();
}

void GridModel::setFilterActive(bool active)
{
    // Returning early also sends no filterChanged.
    if (mFilterActive == active)
        return;
    mFilterActive = active;
    rebuild();
    emit filterChanged();
}

QString GridModel::filterText() const
{
    QStringList parts;
    for (const FilterCondition &c : mConditions) {
        const int column = columnOf(c.field());
        // A condition on a field without a column shows the field's name in place of a caption.
        const QString caption = column >= 0 ? mColumns[column].caption() : c.field();
        parts << QStringLiteral("[%1] %2 %3").arg(caption, c.opText(), c.displayText());
    }
    return parts.join(QStringLiteral(" 并且 "));
}

// ---------------------------------------------------------------- footer

void GridModel::addFooterCount(const QString &field, const QString &format)
{
    mFooter.append({FooterItem::Kind::Count, field, format});
    emit footerChanged();
}

void GridModel::addFooterSum(const QString &field, const QString &format)
{
    mFooter.append({FooterItem::Kind::Sum, field, format});
    emit footerChanged();
}

QString GridModel::footerText(int index) const
{
    // at() expects a valid index. A count counts the shown rows, not the source rows.
    const FooterItem &item = mFooter.at(index);
    if (item.kind == FooterItem::Kind::Count)
        return DisplayFormat::formatNumber(mOrder.size(), item.format);
    const int field = sourceFieldOf(item.field);
    double sum = 0;
    if (field >= 0) {
        // A sum covers only the shown rows; values that are not numbers add 0, and an unknown
        // field gives 0.
        for (int row : mOrder)
            sum += mSource->value(row, field).toDouble();
    }
    return DisplayFormat::formatNumber(sum, item.format);
}

// ---------------------------------------------------------------- preview line

void GridModel::setPreviewField(const QString &field)
{
    mPreviewField = field;
    // Only PreviewRole is reported, so views refresh the preview line and leave the other roles
    // alone.
    if (!mOrder.isEmpty())
        emit dataChanged(index(0, 0), index(int(mOrder.size()) - 1, int(mColumns.size()) - 1), {PreviewRole});
}

// ---------------------------------------------------------------- buffered editing

bool GridModel::isChanged() const { return mChangedMark || (mSource && mSource->hasPendingChanges()); }

void GridModel::applyUpdates()
{
    BufferedTable *table = bufferedTable();
    // Throws unless a buffered table is shown. An exception from the table's applyUpdates leaves
    // the changed mark set.
    if (!table)
        throw Error(QStringLiteral("表格没有可保存的数据"));
    table->applyUpdates();
    mChangedMark = false;
    // refreshValues lays the rows out again only if saving changed their order or count, so an
    // open editor usually survives.
    refreshValues(); // keys assigned by the database show at once
}

void GridModel::cancelUpdates()
{
    if (BufferedTable *table = bufferedTable())
        table->cancelUpdates();
    mChangedMark = false;
    // Cancelling can drop appended rows and restore removed ones, so a full rebuild is needed.
    rebuild();
}

// ---------------------------------------------------------------- QAbstractTableModel

int GridModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(mOrder.size()); }

int GridModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(mColumns.size()); }

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= mOrder.size() || !mSource)
        return QVariant();
    // Views ask with view rows; every role below reads from the matching source row.
    const int row = mOrder[index.row()];
    const GridColumn &column = mColumns[index.column()];
    const int field = mFields[index.column()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return field >= 0 ? column.displayText(mSource->value(row, field)) : QString();
    case Qt::EditRole:
        return field >= 0 ? mSource->value(row, field) : QVariant();
    case Qt::CheckStateRole:
        if (effectiveKind(index.column()) != GridColumn::Kind::Check || field < 0)
            return QVariant();
        // Any value whose integer form is not 0 shows as checked, and a null shows as unchecked.
        return mSource->value(row, field).toInt() != 0 ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        if (effectiveKind(index.column()) == GridColumn::Kind::Number)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // A column's own style wins over the row background; the row background callback gets the
        // source row.
        if (!column.styleName().isEmpty())
            return TPublic_StyleControl::instance().cellStyle(column.styleName()).background;
        return mRowBackground ? mRowBackground(row) : QVariant();
    case Qt::ForegroundRole:
        if (!column.styleName().isEmpty())
            return TPublic_StyleControl::instance().cellStyle(column.styleName()).foreground;
        return QVariant();
    case Qt::FontRole:
        if (!column.styleName().isEmpty())
            return TPublic_StyleControl::instance().cellStyle(column.styleName()).font;
        return QVariant();
    case PreviewRole:
        // The preview uses the default text of its field, not a column's display format.
        return mPreviewField.isEmpty() ? QString() : DisplayFormat::defaultText(value(row, mPreviewField));
    case NewRowRole:
        return mSource->isNewRow(row);
    case SourceRowRole:
        return row;
    default:
        return QVariant();
    }
}

QVariant GridModel::editValue(int column, const QVariant &value) const
{
    // Nulls pass through. Amount columns are converted by their amount format, which also gets the
    // caption.
    if (value.isNull())
        return value;
    const GridColumn &target = mColumns[column];
    if (target.isAmount())
        return target.amountFormat().hold(value, target.caption());
    switch (effectiveKind(column)) {
    case GridColumn::Kind::Number: {
        if (isNumericType(value.typeId()))
            return value;
        // A numeric type passes unchanged; other values are trimmed and parsed. Example: " 12.5 "
        // gives 12.5, blank text gives null, and "abc" throws.
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return QVariant();
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (!ok)
            throw Error(QStringLiteral("'%1'不是有效的数值").arg(text));
        return d;
    }
    case GridColumn::Kind::Date: {
        // A blank string clears a date cell; any other value must convert to a valid date and time
        // or it throws.
        if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
            return QVariant();
        const QDateTime dt = DisplayFormat::toDateTime(value);
        if (!dt.isValid())
            throw Error(QStringLiteral("'%1'不是有效的日期").arg(value.toString()));
        return dt;
    }
    default:
        return value;
    }
}

bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The flags decide what is writable, so read-only mode, uneditable columns and unbound fields
    // are refused here as well.
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const int row = mOrder[index.row()];
    const QString &field = mColumns[index.column()].field();
    if (role == Qt::CheckStateRole) {
        // Check boxes store 1 or 0. Errors thrown by editValue or setValue are not caught and
        // leave setData.
        setValue(row, field, value.toInt() == Qt::Checked ? 1 : 0);
        return true;
    }
    if (role != Qt::EditRole)
        return false;
    setValue(row, field, editValue(index.column(), value));
    return true;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= mColumns.size())
            return QVariant();
        if (role == Qt::DisplayRole)
            return mColumns[section].caption();
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return QVariant();
    }
    // The vertical header shows no text; views can read NewRowRole from it to mark rows that are
    // not yet saved.
    if (role == Qt::DisplayRole)
        return QString();
    if (role == NewRowRole && section >= 0 && section < mOrder.size() && mSource)
        return mSource->isNewRow(mOrder[section]);
    return QVariant();
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (mDragEnabled)
        result |= Qt::ItemIsDragEnabled;
    const GridColumn &column = mColumns[index.column()];
    // A cell is writable only when the model, the column and the source all allow edits and the
    // column is bound to a field.
    const bool writable = !mReadOnly && column.isEditable() && mSource && mSource->isEditable() && mFields[index.column()] >= 0;
    if (writable) {
        // Check columns are toggled through CheckStateRole instead of opening an editor, so they
        // get only the checkable flag.
        if (effectiveKind(index.column()) == GridColumn::Kind::Check)
            result |= Qt::ItemIsUserCheckable;
        else
            result |= Qt::ItemIsEditable;
    }
    return result;
}

QStringList GridModel::mimeTypes() const { return {kRowsMimeType}; }

QMimeData *GridModel::mimeData(const QModelIndexList &indexes) const
{
    QList<int> rows;
    // Each source row appears once, however many of its cells are selected, and in the order it
    // first appears.
    for (const QModelIndex &i : indexes) {
        const int row = sourceRow(i.row());
        if (row >= 0 && !rows.contains(row))
            rows << row;
    }
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The rows are written as a QList<int>, which rowsFromMime reads back the same way.
    stream << rows;
    auto *mime = new QMimeData;
    mime->setData(kRowsMimeType, bytes);
    return mime;
}

QList<int> GridModel::rowsFromMime(const QMimeData *mime)
{
    QList<int> rows;
    // Gives an empty list for null data or data without the grid-row type.
    if (!mime || !mime->hasFormat(kRowsMimeType))
        return rows;
    QDataStream stream(mime->data(kRowsMimeType));
    stream >> rows;
    return rows;
}

} // namespace qm::ui
