#pragma once

#include "db/rowset.h"
#include "ui/filtercondition.h"
#include "ui/gridcolumn.h"
#include "ui/gridsource.h"

#include <QAbstractTableModel>
#include <functional>
#include <memory>

namespace qm {
class BufferedTable;
}

namespace qm::ui {

/// The model of a data grid. It shows the rows of a source (a row set for
/// lists that are only read, a buffered table for editing before one save)
/// in columns bound to fields; it never runs SQL itself.
///
/// The grid shows the source's rows that pass the in-memory filter, in the
/// order of the sort column. Functions that take or return a `row` mean the
/// row's position in the source; the model's own row numbers (view rows) are
/// only used by the view.
class GridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    /// Extra data roles of the model.
    enum Role {
        PreviewRole = Qt::UserRole + 1, ///< the preview-line text of a row
        NewRowRole,                     ///< true for an appended, unsaved row (vertical header)
        SourceRowRole,                  ///< the row's position in the source
    };

    /// A footer cell: a count of rows or a sum of a field, shown under a column.
    struct FooterItem
    {
        enum class Kind { Count, Sum };
        Kind kind = Kind::Count;
        QString field;   ///< the summed field, and the column the text stands under
        QString format;  ///< "共 0 个货品", "合计:0.00", ...
    };

    /// The mime type of dragged grid rows (their source positions).
    static const QString kRowsMimeType;

    explicit GridModel(QObject *parent = nullptr);
    ~GridModel() override;

    // Sources
    /// Shows a read-only row set (kept sort and filter apply to the new rows).
    void setRowSet(const RowSet &rows);
    /// Gives whole rows a background (a QBrush or QColor, or an empty value
    /// for none), asked with the row's position in the source; cells with a
    /// style of their own keep it.
    void setRowBackground(std::function<QVariant(int sourceRow)> background) { mRowBackground = std::move(background); }
    /// Shows a row set whose values may be changed in this copy only.
    void setRowSetEditableInMemory(const RowSet &rows);
    /// Shows and edits a buffered table (the table must outlive the model).
    void setBufferedTable(BufferedTable &table);
    void setSource(std::unique_ptr<GridSource> source);
    GridSource *source() const { return mSource.get(); }
    /// The buffered table shown, or nullptr.
    BufferedTable *bufferedTable() const;
    /// Reads the source again after the window changed it directly
    /// (requery, rows added outside the grid).
    void refresh();
    /// Shows the source's present values. The rows are laid out again (a
    /// model reset, closing any open editor) only when rows came, went or
    /// moved; otherwise the cells just change, so that this may run while an
    /// in-place editor is handing its value over.
    void refreshValues();

    // Columns
    /// Adds a column bound to `field`; returns it for further settings.
    GridColumn &addColumn(const QString &field, const QString &caption);
    int columnCountOfGrid() const { return int(mColumns.size()); }
    const GridColumn &column(int index) const { return mColumns[index]; }
    /// Position of the column bound to `field` (any letter case), or -1.
    int columnOf(const QString &field) const;
    /// Changes a column's settings; the grid shows them at once.
    void updateColumn(int index, const std::function<void(GridColumn &)> &change);
    /// The kind a column sorts and edits as (Auto resolved from its values).
    GridColumn::Kind effectiveKind(int index) const;

    // Modes
    bool isReadOnly() const { return mReadOnly; }
    void setReadOnly(bool readOnly);
    void setDragEnabled(bool enabled) { mDragEnabled = enabled; }

    // Rows
    int rowCountInSource() const { return mSource ? mSource->rowCount() : 0; }
    /// Rows shown (passing the filter).
    int shownRowCount() const { return int(mOrder.size()); }
    int sourceRow(int viewRow) const { return viewRow >= 0 && viewRow < mOrder.size() ? mOrder[viewRow] : -1; }
    /// The view row of a source row; -1 when the filter hides it.
    int viewRow(int sourceRow) const;
    /// Value of a field in a source row; null when the source lacks the field.
    QVariant value(int row, const QString &field) const;
    /// Changes a value in a source row and runs the field-change hook.
    void setValue(int row, const QString &field, const QVariant &value);
    /// Appends an empty row to an editable source; returns its source position.
    int appendRow();
    /// Removes source rows (pending until applied for a buffered table).
    void removeRows(QList<int> rows);

    // Sorting
    /// Sorts the shown rows by a field (ascending or descending); an empty field restores the source order.
    void sortBy(const QString &field, Qt::SortOrder order = Qt::AscendingOrder);
    int sortColumn() const { return mSortColumn; }
    Qt::SortOrder sortOrder() const { return mSortOrder; }
    void sort(int column, Qt::SortOrder order) override;

    // Filter
    const QVector<FilterCondition> &filterConditions() const { return mConditions; }
    /// Forgets every condition (the filter stays switched as it was).
    void clearFilter();
    /// Adds a condition, joined to the others by AND.
    void addFilterCondition(const FilterCondition &condition);
    /// Replaces every condition and switches the filter, showing the rows once
    /// (a search that sets several conditions at once).
    void setFilter(const QVector<FilterCondition> &conditions, bool active = true);
    /// Removes the conditions on one field.
    void removeFilterConditions(const QString &field);
    bool isFilterActive() const { return mFilterActive; }
    /// Switches the filter on or off; the conditions stay.
    void setFilterActive(bool active);
    /// The filter as the filter bar shows it ("[订货日期] 介于 2024-05-01;2024-05-31").
    QString filterText() const;
    /// A search over several fields, kept apart from the filter's conditions:
    /// only rows whose shown text in any of `fields` contains `text` (letter
    /// case ignored) are shown. An empty text ends the search.
    void setSearch(const QStringList &fields, const QString &text);
    const QString &searchText() const { return mSearchText; }

    // Footer
    void addFooterCount(const QString &field, const QString &format);
    void addFooterSum(const QString &field, const QString &format);
    const QVector<FooterItem> &footerItems() const { return mFooter; }
    /// The text of a footer item over the shown rows.
    QString footerText(int index) const;

    // Preview line
    const QString &previewField() const { return mPreviewField; }
    /// The field shown in a line under every row; empty for none.
    void setPreviewField(const QString &field);

    // Buffered editing
    /// Runs after every change of a value through the grid or setValue(),
    /// with the source row and the field's name as the column gives it.
    void setFieldChangedHook(std::function<void(int row, const QString &field)> hook) { mHook = std::move(hook); }
    /// True when the changed mark is set or the source has pending changes.
    bool isChanged() const;
    void setChangedMark(bool changed) { mChangedMark = changed; }
    /// Sends the buffered table's pending changes (one transaction) and clears the mark.
    void applyUpdates();
    /// Forgets the buffered table's pending changes and clears the mark.
    void cancelUpdates();

    // QAbstractTableModel
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction | Qt::CopyAction; }

    /// Source rows carried by grid-row mime data (empty when it holds none).
    static QList<int> rowsFromMime(const QMimeData *mime);

signals:
    /// The filter's conditions or its switch changed.
    void filterChanged();
    /// Counts or sums may have changed.
    void footerChanged();
    /// Columns were added or changed their settings.
    void columnsChanged();

private:
    struct CellKey;

    void rebuild();
    QVector<int> filteredRows() const;
    QVector<int> searchedRows() const;
    void sortRows(QVector<int> &rows) const;
    int sourceField(int column) const;
    int sourceFieldOf(const QString &field) const;
    QVariant editValue(int column, const QVariant &value) const;
    void resolveFields();
    void changed(int row);

    std::unique_ptr<GridSource> mSource;
    std::function<QVariant(int)> mRowBackground;
    QVector<GridColumn> mColumns;
    QVector<int> mFields;                     // per column: source field position or -1
    mutable QVector<GridColumn::Kind> mKinds; // per column: resolved kind (Auto = not yet)
    mutable QVector<bool> mJudgedEmpty;       // per column: kind taken while the column held no value
    QVector<int> mOrder;                      // view row -> source row
    QVector<int> mReverse;                    // source row -> view row, -1 when hidden
    int mSortColumn = -1;
    Qt::SortOrder mSortOrder = Qt::AscendingOrder;
    QVector<FilterCondition> mConditions;
    bool mFilterActive = false;
    QStringList mSearchFields;
    QString mSearchText;
    QVector<FooterItem> mFooter;
    QString mPreviewField;
    bool mReadOnly = true;
    bool mDragEnabled = false;
    bool mChangedMark = false;
    std::function<void(int, const QString &)> mHook;
};

} // namespace qm::ui
