#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace qm::ui {

/// The rows a grid or tree shows: a read-only row set or a buffered table.
/// Rows are addressed by their position in the source.
class GridSource
{
public:
    virtual ~GridSource();

    virtual int rowCount() const = 0;
    virtual QStringList fieldNames() const = 0;
    /// Position of a field (any letter case), or -1.
    virtual int fieldIndex(const QString &field) const = 0;
    virtual QVariant value(int row, int column) const = 0;

    /// Whether setValue() may be called.
    virtual bool isEditable() const { return false; }
    /// Changes a value. Throws qm::Error when the source is read-only.
    virtual void setValue(int row, int column, const QVariant &value);
    /// Whether rows can be appended and removed.
    virtual bool canAppendAndRemove() const { return false; }
    /// Adds an empty row at the end; returns its position.
    virtual int appendRow();
    /// Removes a row; the rows after it move up by one.
    virtual void removeRow(int row);
    /// True for a row that was appended and not yet saved.
    virtual bool isNewRow(int row) const { return false; }
    /// True when changes wait to be saved.
    virtual bool hasPendingChanges() const { return false; }
};

} // namespace qm::ui
