#pragma once

#include "db/rowset.h"
#include "ui/gridsource.h"

#include <QHash>

namespace qm::ui {

/// A grid source over a row set (read-only lists). With editing in memory
/// switched on, values can be changed in the grid's copy only (for example
/// the ticks of a rights tree); the database never sees them.
class RowSetSource : public GridSource
{
public:
    explicit RowSetSource(const RowSet &rows, bool editableInMemory = false);

    const RowSet &rows() const { return mRows; }

    int rowCount() const override { return mRows.recordCount(); }
    QStringList fieldNames() const override { return mRows.fieldNames(); }
    int fieldIndex(const QString &field) const override { return mRows.fieldIndex(field); }
    QVariant value(int row, int column) const override;
    bool isEditable() const override { return mEditableInMemory; }
    void setValue(int row, int column, const QVariant &value) override;

private:
    RowSet mRows;
    bool mEditableInMemory;
    QHash<qint64, QVariant> mChanged; // row * fieldCount + column -> value
};

} // namespace qm::ui
