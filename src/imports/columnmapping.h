#pragma once

#include "imports/importkind.h"
#include "imports/sheetreader.h"

#include <QVector>

namespace qm::imports {

/// Which field of an import kind each column of a file fills, and which row
/// holds the headers (rows above it, such as a merged title, are passed over).
class ColumnMapping
{
public:
    ColumnMapping() = default;
    /// Guesses the header row among the first rows (the one whose cells name
    /// the most fields) and maps each column whose header names a field; a
    /// field is taken by the first column that names it.
    static ColumnMapping guess(const ImportKind &kind, const SheetRows &rows);

    /// The 0-based row of the headers, -1 when none was found.
    int headerRow() const { return mHeaderRow; }
    void setHeaderRow(int row) { mHeaderRow = row; }
    /// The 0-based row where data starts.
    int firstDataRow() const { return mHeaderRow + 1; }
    /// Number of file columns the mapping covers.
    int columnCount() const { return int(mFields.size()); }
    /// The field index (into the kind's fields) of file column `column`, -1 when not imported.
    int fieldOf(int column) const { return column >= 0 && column < mFields.size() ? mFields[column] : -1; }
    /// The column that fills field `field`, -1 when none.
    int columnOf(int field) const { return int(mFields.indexOf(field)); }
    /// Lets column `column` fill `field` (-1: nothing); a column that filled
    /// the field before is cleared.
    void assign(int column, int field);

    /// The field a header text names, or -1: the text without spaces and
    /// marks (*, ：) compared with each field's headers without regard to case.
    static int fieldForHeader(const ImportKind &kind, const QString &header);

private:
    int mHeaderRow = -1;
    QVector<int> mFields;
};

} // namespace qm::imports
