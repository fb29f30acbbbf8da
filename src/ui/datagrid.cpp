/*
 * Assembles a grid widget from a GridModel, a GridView over it, a footer and a filter bar. It
 * converts between the source rows that callers use and the view rows that sorting and filtering
 * produce. Model signals drive the widget: column changes reapply widths and visibility, filter
 * changes refresh the bar, and layout changes and resets resync the sort indicator. A reset also
 * restores the current row. The filter lives in the model; the header's filter buttons open a menu
 * of the column's distinct shown values, and the custom dialog sets one condition per column.
 */
#include "ui/datagrid.h"

#include <QHeaderView>

#include "ui/customfilterdialog.h"
#include "ui/dialogs.h"
#include "ui/gridfooter.h"
#include "ui/gridheader.h"
#include "ui/gridmodel.h"
#include "ui/gridview.h"
#include "ui/rowindicator.h"

#include <QCheckBox>
#include <QCollator>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace qm::ui {

namespace {
// Auto-fitted columns grow no wider than this unless the header alone needs more.
constexpr int kMaxAutoWidth = 320;
// The filter menu stops collecting after this many distinct texts; later values are not offered.
constexpr int kMaxFilterValues = 300;
} // namespace

DataGrid::DataGrid(QWidget *parent)
    : QWidget(parent)
{
    mModel = new GridModel(this);
    mView = new GridView(mModel, this);
    // Fitting a column to its contents looks at the rows in view only (Qt's
    // default looks at 1,000 rows, which costs a list of 100,000 rows tens of
    // milliseconds at every search).
    mView->verticalHeader()->setResizeContentsPrecision(0);
    mView->horizontalHeader()->setResizeContentsPrecision(0);
    mFooter = new GridFooter(mView, this);
    // The footer stays hidden until the first count or sum is added.
    mFooter->hide();

    mFilterBar = new QFrame(this);
    mFilterBar->setObjectName(QStringLiteral("GridFilterBar"));
    auto *barLayout = new QHBoxLayout(mFilterBar);
    barLayout->setContentsMargins(6, 2, 6, 2);
    mFilterSwitch = new QCheckBox(QStringLiteral("过滤"), mFilterBar);
    mFilterLabel = new QLabel(mFilterBar);
    mFilterLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *clear = new QToolButton(mFilterBar);
    clear->setText(QStringLiteral("清除过滤"));
    barLayout->addWidget(mFilterSwitch);
    barLayout->addWidget(mFilterLabel, 1);
    barLayout->addWidget(clear);
    // The bar stays hidden until updateFilterBar() finds a condition.
    mFilterBar->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mView, 1);
    layout->addWidget(mFooter);
    layout->addWidget(mFilterBar);

    // Starts read-only with single selection, setting the model flag and the view's edit triggers
    // together.
    setReadOnly(true);
    setMultiSelect(false);

    connect(mModel, &GridModel::columnsChanged, this, &DataGrid::applyColumnSettings);
    connect(mModel, &GridModel::filterChanged, this, &DataGrid::updateFilterBar);
    connect(mModel, &QAbstractItemModel::layoutChanged, this, &DataGrid::syncSortIndicator);
    // The current row is kept as a source row, because the reset rebuilds the view rows.
    connect(mModel, &QAbstractItemModel::modelAboutToBeReset, this, [this] { mKeptRow = currentRow(); });
    connect(mModel, &QAbstractItemModel::modelReset, this, [this] {
        // The kept row comes back if it is still shown; otherwise the first shown row's source row
        // is used, and setCurrentRow() clears the selection when that row is not shown.
        const int row = mModel->viewRow(mKeptRow) >= 0 ? mKeptRow : mModel->sourceRow(0);
        setCurrentRow(row);
        applyColumnSettings();
        syncSortIndicator();
    });
    connect(mView, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        // Signals carry source rows, so receivers never see view positions that change with
        // sorting and filtering.
        emit rowDoubleClicked(mModel->sourceRow(index.row()));
    });
    connect(mView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { emit currentRowChanged(mModel->sourceRow(current.row())); });
    connect(mView->gridHeader(), &GridHeader::filterButtonClicked, this, &DataGrid::openFilterMenu);
    connect(mView, &GridView::dragStarted, this, &DataGrid::dragStarted);
    connect(mView, &GridView::dragEnded, this, &DataGrid::dragEnded);
    connect(mFilterSwitch, &QCheckBox::toggled, this, [this](bool on) { setFilterActive(on); });
    // Clearing also switches the filter off, so the switch and the model agree.
    connect(clear, &QToolButton::clicked, this, [this] {
        clearFilter();
        setFilterActive(false);
    });
}

// ---------------------------------------------------------------- set-up

GridColumn &DataGrid::addColumn(const QString &field, const QString &caption) { return mModel->addColumn(field, caption); }

void DataGrid::showEvent(QShowEvent *event)
{
    applyColumnSettings(); // settings made on a column after it was added
    QWidget::showEvent(event);
}

void DataGrid::applyColumnSettings()
{
    for (int c = 0; c < mModel->columnCountOfGrid(); ++c) {
        const GridColumn &column = mModel->column(c);
        mView->setColumnHidden(c, !column.isVisible());
        // A width of zero or less means auto-fit; fitColumns() sizes those columns next.
        if (column.width() > 0)
            mView->setColumnWidth(c, column.width());
    }
    fitColumns();
}

void DataGrid::fitColumns()
{
    for (int c = 0; c < mModel->columnCountOfGrid(); ++c) {
        const GridColumn &column = mModel->column(c);
        if (!column.isVisible() || column.width() > 0)
            continue;
        const int header = mView->gridHeader()->sectionSizeHint(c);
        int contents = 0;
        // With no rows, the width comes from the header alone.
        if (mModel->rowCount() > 0) {
            mView->resizeColumnToContents(c); // looks at the rows in view only
            contents = mView->columnWidth(c);
        }
        // The width is contents plus 8, between the header's width and the cap. With header 60 and
        // contents 100 the width is 108. With contents 400 it is capped at 320. With header 350,
        // qBound(350, 358, 350) gives 350: the header wins without padding.
        mView->setColumnWidth(c, qBound(header, qMax(header, contents) + 8, qMax(header, kMaxAutoWidth)));
    }
    mFooter->fitColumns();
}

void DataGrid::setColumnVisible(const QString &field, bool visible)
{
    const int c = mModel->columnOf(field);
    // An unknown field is ignored.
    if (c < 0)
        return;
    // The change goes through the model; the view follows on the next applyColumnSettings(), run
    // by columnsChanged or the next show.
    mModel->updateColumn(c, [visible](GridColumn &column) { column.setVisible(visible); });
}

bool DataGrid::isColumnVisible(const QString &field) const
{
    const int c = mModel->columnOf(field);
    return c >= 0 && mModel->column(c).isVisible();
}

void DataGrid::setReadOnly(bool readOnly)
{
    mReadOnly = readOnly;
    mModel->setReadOnly(readOnly);
    // Editable grids start editing on a double-click, a click on a selected cell, the edit key, or
    // any typed key.
    mView->setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                                    : QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                          | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

void DataGrid::setMultiSelect(bool multiSelect)
{
    mView->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void DataGrid::setRowIndicatorVisible(bool visible) { mView->verticalHeader()->setVisible(visible); }

void DataGrid::setSortingEnabled(bool enabled)
{
    // Keep the present order: Qt would otherwise sort by the indicator's column at once.
    syncSortIndicator();
    mView->setSortingEnabled(enabled);
    syncSortIndicator();
}

void DataGrid::syncSortIndicator()
{
    GridHeader *header = mView->gridHeader();
    // Blocking the header's signals keeps the indicator change from asking the view to sort a
    // model that is already sorted.
    const QSignalBlocker blocker(header); // the model is sorted already
    header->setSortIndicator(mModel->sortColumn(), mModel->sortOrder());
    // A negative sort column means unsorted, so the indicator is hidden.
    header->setSortIndicatorShown(mModel->sortColumn() >= 0);
}

void DataGrid::addFooterCount(const QString &field, const QString &format)
{
    mModel->addFooterCount(field, format);
    mFooter->show();
    mFooter->fitColumns();
}

void DataGrid::addFooterSum(const QString &field, const QString &format)
{
    mModel->addFooterSum(field, format);
    mFooter->show();
    mFooter->fitColumns();
}

void DataGrid::setPreviewField(const QString &field) { mModel->setPreviewField(field); }

void DataGrid::setPreviewVisible(bool visible) { mView->setPreviewVisible(visible); }

void DataGrid::setColumnFilterEnabled(bool enabled) { mView->gridHeader()->setFilterButtonsVisible(enabled); }

void DataGrid::setDragEnabled(bool enabled)
{
    mModel->setDragEnabled(enabled);
    mView->setDragEnabled(enabled);
    mView->setDragDropMode(enabled ? QAbstractItemView::DragOnly : QAbstractItemView::NoDragDrop);
}

// ---------------------------------------------------------------- rows

QList<int> DataGrid::selectedRows() const
{
    QList<int> viewRows;
    for (const QModelIndex &index : mView->selectionModel()->selectedRows())
        viewRows << index.row();
    // Selected rows come in selection order; sorting the view rows first gives source rows in the
    // order shown. For example, view rows {3, 0} give the sources of view 0 and then view 3.
    std::sort(viewRows.begin(), viewRows.end());
    QList<int> rows;
    for (int v : qAsConst(viewRows))
        rows << mModel->sourceRow(v);
    return rows;
}

int DataGrid::selectedCount() const { return int(mView->selectionModel()->selectedRows().size()); }

int DataGrid::currentRow() const
{
    const QModelIndex current = mView->currentIndex();
    return current.isValid() ? mModel->sourceRow(current.row()) : -1;
}

void DataGrid::setCurrentRow(int row)
{
    const int v = mModel->viewRow(row);
    // A source row that is not shown, or -1, clears the selection so that no stale row stays
    // selected.
    if (v < 0) {
        mView->selectionModel()->clear();
        return;
    }
    int column = 0;
    // Makes the first visible column current, so navigation and typing start on a shown cell; the
    // last column is taken if all the columns before it are hidden.
    while (column < mModel->columnCountOfGrid() - 1 && mView->isColumnHidden(column))
        ++column;
    mView->selectionModel()->setCurrentIndex(mModel->index(v, column),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void DataGrid::focusCell(int row, const QString &field)
{
    const int v = mModel->viewRow(row);
    const int column = mModel->columnOf(field);
    if (v < 0 || column < 0)
        return;
    const QModelIndex index = mModel->index(v, column);
    // Selects the whole row while the given column's cell becomes current.
    mView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    mView->scrollTo(index);
    // With focus, the next key press reaches the view's edit triggers, so an editable grid starts
    // editing that cell.
    mView->setFocus(Qt::OtherFocusReason);
}

void DataGrid::selectRows(const QList<int> &rows)
{
    QItemSelection selection;
    // Rows that are filtered out are skipped silently.
    for (int row : rows) {
        const int v = mModel->viewRow(row);
        if (v >= 0)
            selection.select(mModel->index(v, 0), mModel->index(v, mModel->columnCountOfGrid() - 1));
    }
    mView->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // NoUpdate moves the current index to the first listed row without touching the selection just
    // made; if that row is hidden, the current index stays where it was.
    if (!rows.isEmpty() && mModel->viewRow(rows.constFirst()) >= 0)
        mView->selectionModel()->setCurrentIndex(mModel->index(mModel->viewRow(rows.constFirst()), 0), QItemSelectionModel::NoUpdate);
}

void DataGrid::postEditor() { mView->commitPendingEdit(); }

QStringList DataGrid::footerTexts() const { return mFooter->texts(); }

// ---------------------------------------------------------------- filter

void DataGrid::clearFilter() { mModel->clearFilter(); }

void DataGrid::addFilterCondition(const FilterCondition &condition) { mModel->addFilterCondition(condition); }

void DataGrid::setFilterActive(bool active) { mModel->setFilterActive(active); }

void DataGrid::setFilter(const QVector<FilterCondition> &conditions) { mModel->setFilter(conditions, true); }

bool DataGrid::isFilterActive() const { return mModel->isFilterActive(); }

QString DataGrid::filterText() const { return mModel->filterText(); }

void DataGrid::updateFilterBar()
{
    // The bar shows whenever conditions exist, even with the filter off, so that its switch can
    // turn the filter back on.
    const bool any = !mModel->filterConditions().isEmpty();
    mFilterBar->setVisible(any);
    // Blocked so that syncing the box does not call setFilterActive() back into the model.
    const QSignalBlocker blocker(mFilterSwitch);
    mFilterSwitch->setChecked(mModel->isFilterActive());
    mFilterLabel->setText(mModel->filterText());
    mView->gridHeader()->viewport()->update();
}

QMenu *DataGrid::createFilterMenu(int column, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    const QString field = mModel->column(column).field();
    // (全部) removes this column's conditions only; other columns keep theirs.
    menu->addAction(QStringLiteral("(全部)"), this, [this, field] { mModel->removeFilterConditions(field); });
    if (mCustomFilter)
        menu->addAction(QStringLiteral("(自定义...)"), this, [this, column] { openCustomFilter(column); });
    menu->addSeparator();

    // The distinct shown values of the column over all loaded rows, in reading order.
    QSet<QString> seen;
    QStringList values;
    const GridColumn &gridColumn = mModel->column(column);
    // Scans source rows, not shown rows, so values already filtered out still appear. Empty texts
    // are skipped, and each text appears once.
    for (int row = 0; row < mModel->rowCountInSource() && values.size() < kMaxFilterValues; ++row) {
        const QString text = gridColumn.displayText(mModel->value(row, field));
        if (!text.isEmpty() && !seen.contains(text)) {
            seen.insert(text);
            values << text;
        }
    }
    // Numeric collation puts "2" before "10" and orders Chinese text by zh_CN rules.
    QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    collator.setNumericMode(true);
    std::sort(values.begin(), values.end(), collator);
    for (const QString &value : qAsConst(values)) {
        // Picking a value replaces the column's conditions with an equality on the shown text and
        // switches the filter on.
        menu->addAction(value, this, [this, field, value] {
            mModel->removeFilterConditions(field);
            mModel->addFilterCondition(FilterCondition::equals(field, value));
            mModel->setFilterActive(true);
        });
    }
    return menu;
}

void DataGrid::openFilterMenu(int column, const QPoint &globalPos)
{
    QMenu *menu = createFilterMenu(column, this);
    Dialogs::current().popupMenu(menu, globalPos);
    // The menu is freed once control returns to the event loop, after the popup has returned.
    menu->deleteLater();
}

void DataGrid::openCustomFilter(int column)
{
    CustomFilterDialog dialog(mModel->column(column), mModel->effectiveKind(column), this);
    // Cancelling leaves the filter unchanged.
    if (Dialogs::current().execModal(&dialog) != QDialog::Accepted)
        return;
    const auto condition = dialog.condition();
    // The condition is computed again from the closed dialog's inputs; an empty result changes
    // nothing.
    if (!condition)
        return;
    // The dialog's condition replaces every earlier condition on this column.
    mModel->removeFilterConditions(mModel->column(column).field());
    mModel->addFilterCondition(*condition);
    mModel->setFilterActive(true);
}

} // namespace qm::ui
