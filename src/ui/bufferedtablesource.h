#pragma once

#include "db/bufferedtable.h"
#include "ui/gridsource.h"

namespace qm::ui {

/// A grid source over a buffered table: edits, appends and removals change
/// the table's pending copy; the window saves them with applyUpdates().
class BufferedTableSource : public GridSource
{
public:
    explicit BufferedTableSource(BufferedTable &table) : mTable(table) {}

    BufferedTable &table() const { return mTable; }

    int rowCount() const override { return mTable.rowCount(); }
    QStringList fieldNames() const override { return mTable.fieldNames(); }
    int fieldIndex(const QString &field) const override { return mTable.fieldIndex(field); }
    QVariant value(int row, int column) const override { return mTable.value(row, column); }
    bool isEditable() const override { return true; }
    void setValue(int row, int column, const QVariant &value) override { mTable.setValue(row, column, value); }
    bool canAppendAndRemove() const override { return true; }
    int appendRow() override { return mTable.appendRow(); }
    void removeRow(int row) override { mTable.removeRow(row); }
    bool isNewRow(int row) const override { return mTable.rowState(row) == BufferedTable::RowState::Inserted; }
    bool hasPendingChanges() const override { return mTable.hasPendingChanges(); }

private:
    BufferedTable &mTable;
};

} // namespace qm::ui
