#pragma once

#include "ui/filtercondition.h"
#include "ui/gridcolumn.h"

#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QMenu;

namespace qm::ui {

class GridFooter;
class GridModel;
class GridView;

/// The data grid of lists and editors: columns bound to fields, a row
/// indicator, sorting, in-place editing, a footer of counts and sums, an
/// optional preview line, and an in-memory filter with a bar that shows it
/// and per-column filter drop-downs.
///
/// The rows come from the model (GridModel::setRowSet / setBufferedTable);
/// row numbers in this interface are positions in that source.
class DataGrid : public QWidget
{
    Q_OBJECT

public:
    explicit DataGrid(QWidget *parent = nullptr);

    GridModel *model() const { return mModel; }
    GridView *view() const { return mView; }
    GridFooter *footer() const { return mFooter; }

    // Set-up
    /// Adds a column bound to `field`; returns it for further settings.
    GridColumn &addColumn(const QString &field, const QString &caption);
    void setColumnVisible(const QString &field, bool visible);
    bool isColumnVisible(const QString &field) const;
    /// Read-only (lists) or editable (editors over a buffered table).
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return mReadOnly; }
    /// Several rows selectable (Ctrl/Shift) or one.
    void setMultiSelect(bool multiSelect);
    void setRowIndicatorVisible(bool visible);
    /// Whether clicking a header sorts by its column.
    void setSortingEnabled(bool enabled);
    /// Adds a footer count of the shown rows, under `field`'s column ("共 0 个货品").
    void addFooterCount(const QString &field, const QString &format);
    /// Adds a footer sum of `field` over the shown rows ("合计:0.00").
    void addFooterSum(const QString &field, const QString &format);
    /// The field of the preview line; the line shows while setPreviewVisible(true).
    void setPreviewField(const QString &field);
    void setPreviewVisible(bool visible);
    /// Whether the headers offer filter drop-downs.
    void setColumnFilterEnabled(bool enabled);
    /// Whether the filter drop-downs offer the custom-filter dialog (ShowCustomFilter).
    void setCustomFilterEnabled(bool enabled) { mCustomFilter = enabled; }
    bool isCustomFilterEnabled() const { return mCustomFilter; }
    /// Whether selected rows can be dragged (onto a tree list).
    void setDragEnabled(bool enabled);

    // Rows
    /// Source rows of the selected rows, in the order shown.
    QList<int> selectedRows() const;
    int selectedCount() const;
    /// Source row of the current row, or -1.
    int currentRow() const;
    /// Makes a source row current and the only selected one (-1 clears).
    void setCurrentRow(int row);
    /// Makes the cell of source row `row` and column `field` current (its row
    /// selected) and gives the grid the keyboard focus, so that typing edits it.
    void focusCell(int row, const QString &field);
    /// Selects source rows (multi-select grids).
    void selectRows(const QList<int> &rows);
    /// Posts an open in-place editor, so that a save sees the typed value.
    void postEditor();

    // Filter
    /// Forgets every condition.
    void clearFilter();
    /// Adds a condition, joined to the others by AND.
    void addFilterCondition(const FilterCondition &condition);
    /// Switches the filter on or off.
    void setFilterActive(bool active);
    /// Replaces every condition and switches the filter on, in one step.
    void setFilter(const QVector<FilterCondition> &conditions);
    bool isFilterActive() const;
    QString filterText() const;
    /// The drop-down of a column's filter button: (全部), (自定义...) when the
    /// custom filter is enabled, then the column's shown values.
    QMenu *createFilterMenu(int column, QWidget *parent);
    /// Pops up a column's filter drop-down (through Dialogs).
    void openFilterMenu(int column, const QPoint &globalPos);
    /// Opens the custom-filter dialog of a column (through Dialogs); on 确定 its
    /// condition replaces the column's conditions and the filter is switched on.
    void openCustomFilter(int column);

    /// The texts of the footer items.
    QStringList footerTexts() const;

signals:
    /// A row was double-clicked (source row).
    void rowDoubleClicked(int row);
    /// The current row changed (source row, -1 for none).
    void currentRowChanged(int row);
    /// A drag of the selected rows begins / ended.
    void dragStarted();
    void dragEnded();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void applyColumnSettings();
    void fitColumns();
    void updateFilterBar();
    void syncSortIndicator();

    GridModel *mModel;
    GridView *mView;
    bool mReadOnly = false;
    GridFooter *mFooter;
    QFrame *mFilterBar;
    QCheckBox *mFilterSwitch;
    QLabel *mFilterLabel;
    bool mCustomFilter = false;
    int mKeptRow = -1;
};

} // namespace qm::ui
