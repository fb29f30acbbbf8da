/*
 * Lists one subject's expenses in a read-only grid over the buffered table of PayoutRecords. The
 * date search filters rows inside the grid, without reading the database again. Adding and editing
 * open Tfrm_payout_edit modally on the table's current row, and the grid model reads that same
 * table. So after each editor run the model is refreshed and the current row is selected again.
 * Deletion goes to the database by id, after which the table is read again.
 */
#include "finance/tfrm_payout.h"

#include "admin/systemsettings.h"
#include "db/datamodule.h"
#include "finance/expensesubject.h"
#include "finance/tfrm_payout_edit.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/dialogs.h"
#include "ui/filtercondition.h"
#include "ui/gridcolumn.h"
#include "ui/gridexport.h"
#include "ui/gridmodel.h"
#include "ui/headerband.h"
#include "ui/windowfit.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace qm {

Tfrm_payout::Tfrm_payout(const QString &subjectCode, QWidget *parent)
    : QDialog(parent), mRecords(mainConnection(), subjectCode)
{
    // mRecords has already opened the table with this code. An unknown code throws here, before
    // any widget is built.
    const ExpenseSubject &subject = expenseSubject(subjectCode);
    setObjectName(QStringLiteral("frm_payout"));
    setWindowTitle(QStringLiteral("支出管理"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    mActions.addAction(QStringLiteral("Action_Add"), QStringLiteral("添加"), [this] { add(); });
    mActions.addAction(QStringLiteral("Action_Edit"), QStringLiteral("编辑"), [this] { edit(); });
    mActions.addAction(QStringLiteral("Action_Delete"), QStringLiteral("删除"), [this] { remove(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mBand = new ui::HeaderBand(subject.listTitle, this);
    mBand->addWidget(new QLabel(QStringLiteral("制单日期:"), mBand));
    mBand->addWidget(new QLabel(QStringLiteral("从"), mBand));
    mFrom = new ui::DateEdit(mBand);
    mFrom->setObjectName(QStringLiteral("DateEdit_From"));
    mBand->addWidget(mFrom);
    mBand->addWidget(new QLabel(QStringLiteral("到"), mBand));
    mTo = new ui::DateEdit(mBand);
    mTo->setObjectName(QStringLiteral("DateEdit_To"));
    mBand->addWidget(mTo);
    connect(mBand->addButton(QStringLiteral("查询")), &QToolButton::clicked, this, [this] { search(); });
    mBand->addSeparator();
    mBand->addAction(mActions.action(QStringLiteral("Action_Add")));
    mBand->addAction(mActions.action(QStringLiteral("Action_Edit")));
    mBand->addAction(mActions.action(QStringLiteral("Action_Delete")));
    // The grid is created further down and mGrid is still unset here, so the export command
    // fetches it through a lambda when the command runs.
    ui::addExportCommand(mActions, mBand, [this] { return mGrid; }, windowTitle());
    mBand->addStretch();
    // The list keeps no edits of its own, so closing needs no save question.
    connect(mBand->addButton(QStringLiteral("关闭窗口")), &QToolButton::clicked, this, [this] { done(QDialog::Rejected); });
    layout->addWidget(mBand);

    mGrid = new ui::DataGrid(this);
    mGrid->setObjectName(QStringLiteral("cxGrid1"));
    // The hidden id column lets remove() find each selected row's database id.
    mGrid->addColumn(QStringLiteral("id"), QStringLiteral("id")).setVisible(false);
    mGrid->addColumn(QStringLiteral("paytime"), QStringLiteral("发生日期"))
        .setKind(ui::GridColumn::Kind::Date).setDisplayFormat(QStringLiteral("YYYY-MM-DD"));
    // The column shows subject names read from the status description tables in place of the
    // stored codes.
    mGrid->addColumn(QStringLiteral("subject"), QStringLiteral("支出类型"))
        .setLookup(PayoutRecords::subjectNames(mainConnection()), QStringLiteral("StatusValue"), QStringLiteral("StatusName"));
    mGrid->addColumn(QStringLiteral("totalprice"), QStringLiteral("支出金额")).setKind(ui::GridColumn::Kind::Number).setDisplayFormat(QStringLiteral("0.00"));
    mGrid->addColumn(QStringLiteral("remark"), QStringLiteral("支出备注"));
    mGrid->setReadOnly(true);
    mGrid->setMultiSelect(true);
    mGrid->setRowIndicatorVisible(true);
    mGrid->setSortingEnabled(true);
    mGrid->setColumnFilterEnabled(true);
    mGrid->addFooterCount(QStringLiteral("paytime"), QStringLiteral("共 0 条记录"));
    mGrid->addFooterSum(QStringLiteral("totalprice"), QStringLiteral("合计：0.00"));
    // The grid shows the same buffered table that the editor writes into.
    mGrid->model()->setBufferedTable(mRecords.table());
    // Double-clicking a row runs the same action as 编辑.
    mActions.bind(mGrid, &ui::DataGrid::rowDoubleClicked, QStringLiteral("Action_Edit"));
    layout->addWidget(mGrid, 1);

    // Both dates start at today. The constructor runs no search, so every row of the subject shows
    // until 查询 is clicked.
    mFrom->setDate(QDate::currentDate());
    mTo->setDate(QDate::currentDate());
    ui::fitToScreen(this, QSize(900, 560));
}

void Tfrm_payout::showEvent(QShowEvent *event)
{
    // Runs on the first show only. It applies the custom filter setting and selects the first row,
    // or no row when the table is empty.
    if (!mShown) {
        mShown = true;
        mGrid->setCustomFilterEnabled(SystemSettings::showCustomFilter());
        mGrid->setCurrentRow(mRecords.table().rowCount() > 0 ? 0 : -1);
    }
    QDialog::showEvent(event);
}

void Tfrm_payout::search()
{
    const ui::FilterCondition dates = ui::FilterCondition::dateRange(QStringLiteral("paytime"), mFrom->date(), mTo->date());
    // An empty condition removes the filter entirely, so all rows show again.
    if (dates.isEmpty()) {
        mGrid->clearFilter();
        mGrid->setFilterActive(false);
    } else {
        mGrid->setFilter({dates});
    }
}

void Tfrm_payout::openEditor(bool adding)
{
    // The editor works on the same PayoutRecords object and its current row.
    Tfrm_payout_edit editor(mRecords, adding ? Tfrm_payout_edit::Mode::Adding : Tfrm_payout_edit::Mode::Editing, this);
    ui::Dialogs::current().execModal(&editor);
    // Runs whatever happened in the editor: the row was saved, reverted, or more rows were
    // appended.
    mGrid->model()->refresh();
    const int row = mRecords.table().current();
    // A cancelled new row leaves the current position outside the table, and in that case no row
    // is selected.
    if (row >= 0 && row < mRecords.table().rowCount())
        mGrid->setCurrentRow(row);
}

void Tfrm_payout::add()
{
    // The appended row becomes current and appears in the grid before the editor opens on it.
    mRecords.appendNew();
    mGrid->model()->refresh();
    openEditor(true);
}

void Tfrm_payout::edit()
{
    // Editing needs exactly one selected row.
    const int count = mGrid->selectedCount();
    if (count == 0) {
        ui::Dialogs::current().information(QStringLiteral("请选择一条记录"));
        return;
    }
    if (count > 1) {
        ui::Dialogs::current().information(QStringLiteral("一次只能编辑一条记录"));
        return;
    }
    // The editor edits the table's current row, so the selected row is made current first.
    mRecords.table().setCurrent(mGrid->selectedRows().constFirst());
    openEditor(false);
}

void Tfrm_payout::remove()
{
    const QList<int> rows = mGrid->selectedRows();
    if (rows.isEmpty()) {
        ui::Dialogs::current().information(QStringLiteral("请选择要删除的记录"));
        return;
    }
    if (!ui::Dialogs::current().confirmDestructive(QStringLiteral("确定要删除吗？")))
        return;
    QList<int> ids;
    for (int row : rows) {
        // A row without an id is skipped.
        const QVariant id = mRecords.table().value(row, QStringLiteral("id"));
        if (!id.isNull())
            ids << id.toInt();
    }
    // The rows are deleted in the database directly; the buffered copy does not take part.
    PayoutRecords::deleteIds(mainConnection(), ids);
    // Reading the table again shows the deletion and also drops any pending changes in the copy.
    mRecords.requery();
    mGrid->model()->refresh();
}

} // namespace qm
