/*
 * Serves a row set's values, overlaid by in-memory changes keyed by row times fieldCount plus
 * column. setValue() stores there only when editing in memory is on, and otherwise throws.
 */
#include "ui/rowsetsource.h"

namespace qm::ui {

RowSetSource::RowSetSource(const RowSet &rows, bool editableInMemory)
    : mRows(rows), mEditableInMemory(editableInMemory)
{
}

QVariant RowSetSource::value(int row, int column) const
{
    if (!mChanged.isEmpty()) {
        // With 5 fields, row 2, column 3 has key 13.
        const auto it = mChanged.constFind(qint64(row) * mRows.fieldCount() + column);
        if (it != mChanged.cend())
            return it.value();
    }
    return mRows.value(row, column);
}

void RowSetSource::setValue(int row, int column, const QVariant &value)
{
    if (!mEditableInMemory) {
        GridSource::setValue(row, column, value);
        return;
    }
    mRows.value(row, column); // checks the position
    mChanged.insert(qint64(row) * mRows.fieldCount() + column, value);
}

} // namespace qm::ui
