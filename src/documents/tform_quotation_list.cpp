/*
 * Lists quotations and runs the commands on them. The constructor registers each command in
 * mActions under a fixed name, then builds the header band, a date row and a read-only grid. The
 * first showEvent reads the rows through openData. Each command takes its row from selectedRow or
 * focusedBillNo, opens a modal editor or report or calls a static QuotationDocument function, and
 * most then call reload, which reads every row again and puts the focus back at the same view
 * position. The date search only filters rows the grid already holds; it never queries again.
 */
#include "documents/tform_quotation_list.h"

#include "admin/systemsettings.h"
#include "db/datamodule.h"
#include "db/query.h"
#include "documents/quotationdocument.h"
#include "documents/tform_quotation_edit.h"
#include "documents/tform_receipt.h"
#include "reports/treport_caigou.h"
#include "reports/treport_clientstatement.h"
#include "reports/treport_tessaly_quotation.h"
#include "ui/application.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/dialogs.h"
#include "ui/filtercondition.h"
#include "ui/gridexport.h"
#include "ui/gridmodel.h"
#include "ui/headerband.h"
#include "ui/standardkeys.h"
#include "ui/windowfit.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qm {

TForm_Quotation_List::TForm_Quotation_List(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Quotation_List"));
    setWindowTitle(QStringLiteral("订货单列表"));
    // The names given here are how the shortcuts, the band, the print menu and row opening find
    // each command, so renaming one breaks every lookup by that name.
    mActions.addAction(QStringLiteral("Action_Add"), QStringLiteral("添加"), [this] { add(); });
    mActions.addAction(QStringLiteral("Action_Edit"), QStringLiteral("编辑"), [this] { edit(); });
    mActions.addAction(QStringLiteral("Action3"), QStringLiteral("复制添加"), [this] { copyAdd(); });
    mActions.addAction(QStringLiteral("Action1_delete"), QStringLiteral("删除"), [this] { remove(); });
    mActions.addAction(QStringLiteral("Action5"), QStringLiteral("单据生效"), [this] { setState(true); });
    mActions.addAction(QStringLiteral("Action6"), QStringLiteral("单据失效"), [this] { setState(false); });
    mActions.addAction(QStringLiteral("Action1"), QStringLiteral("收据"), [this] { openReceipts(); });
    mActions.addAction(QStringLiteral("Action_print"), QStringLiteral("打印报价单1"), [this] { print(1); });
    mActions.addAction(QStringLiteral("Action4"), QStringLiteral("打印报价单2"), [this] { print(2); });
    mActions.addAction(QStringLiteral("Action2"), QStringLiteral("打印采购单"), [this] { printPurchaseOrder(); });
    mActions.addAction(QStringLiteral("Action_ClientStatement"), QStringLiteral("对账单"), [this] { openStatement(); });
    // Only three commands get keys. Each action is also added to the dialog because a Qt shortcut
    // only fires for an action that belongs to a widget, and WindowShortcut lets it fire from
    // anywhere in this window.
    const struct { const char *name; QKeySequence key; } keys[] = {
        {"Action_Add", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"Action1", QKeySequence(Qt::CTRL | Qt::Key_R)}, {"Action_print", QKeySequence(Qt::CTRL | Qt::Key_P)}};
    for (const auto &k : keys) {
        QAction *action = mActions.action(QLatin1String(k.name));
        action->setShortcut(k.key);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    auto *band = new ui::HeaderBand(QStringLiteral("订货单"), this);
    band->addAction(mActions.action(QStringLiteral("Action_Add")));
    band->addAction(mActions.action(QStringLiteral("Action_Edit")));
    mPrintButton = band->addButton(QStringLiteral("打印订货单"));
    // The style menu is built on each click and runs Action_print or Action4 by name, so both
    // styles go through the same print(1) and print(2) as the registered commands.
    connect(mPrintButton, &QToolButton::clicked, this, [this] {
        QMenu menu(this);
        connect(menu.addAction(QStringLiteral("订货单样式1")), &QAction::triggered, this,
                [this] { mActions.runAction(QStringLiteral("Action_print")); });
        connect(menu.addAction(QStringLiteral("订货单样式2")), &QAction::triggered, this,
                [this] { mActions.runAction(QStringLiteral("Action4")); });
        ui::Dialogs::current().popupMenu(&menu, QCursor::pos());
    });
    band->addAction(mActions.action(QStringLiteral("Action1_delete")));
    band->addAction(mActions.action(QStringLiteral("Action1")));
    band->addAction(mActions.action(QStringLiteral("Action2")));
    band->addAction(mActions.action(QStringLiteral("Action_ClientStatement")));
    band->addAction(mActions.action(QStringLiteral("Action3")));
    band->addAction(mActions.action(QStringLiteral("Action5")));
    band->addAction(mActions.action(QStringLiteral("Action6")));
    mExtraButton = band->addButton(QStringLiteral("显示附加信息"));
    connect(mExtraButton, &QToolButton::clicked, this, [this] { toggleExtraInfo(); });
    connect(band->addButton(QStringLiteral("关闭窗口")), &QToolButton::clicked, this, [this] { reject(); });
    // The grid is handed over as a lambda because mGrid is still null at this point and is only
    // created further down; the export reads it when it runs.
    ui::addExportCommand(mActions, band, [this] { return mGrid; }, windowTitle());
    band->addStretch();
    layout->addWidget(band);
    // The date search sits in a row of its own under the band.
    auto *dates = new QHBoxLayout;
    dates->setContentsMargins(8, 4, 8, 0);
    dates->addWidget(new QLabel(QStringLiteral("订货日期: 从"), this));
    mFrom = new ui::DateEdit(this);
    mFrom->setObjectName(QStringLiteral("DateFrom"));
    dates->addWidget(mFrom);
    dates->addWidget(new QLabel(QStringLiteral("到"), this));
    mTo = new ui::DateEdit(this);
    mTo->setObjectName(QStringLiteral("DateTo"));
    dates->addWidget(mTo);
    mFrom->setMaximumWidth(260);
    mTo->setMaximumWidth(260);
    auto *searchButton = new QPushButton(QStringLiteral("查询"), this);
    searchButton->setAutoDefault(false);
    // The search goes through Application::runShowingErrors, as the first read in showEvent does.
    connect(searchButton, &QPushButton::clicked, this, [this] { Application::runShowingErrors([this] { search(); }); });
    dates->addWidget(searchButton);
    dates->addStretch();
    layout->addLayout(dates);

    mGrid = new ui::DataGrid(this);
    mGrid->setObjectName(QStringLiteral("cxGrid_Head"));
    // Every field named here must be a column of listStatement, because the grid takes its rows
    // from that query.
    const struct { const char *field; const char *caption; } columns[] = {
        {"BillNo", "贵宾号"}, {"state_desc", "单据状态"}, {"Add_ClientName", "客户"}, {"Rummery", "酒店名称"},
        {"Country", "国家"}, {"Link_man", "联系人"}, {"telephon", "电话"}, {"Send_Date", "交货日期"},
        {"Keyin_Date", "订货日期"}, {"sum_Goods_Price", "商品总值"}, {"Freight", "运费"}, {"preferential", "优惠金额"},
        {"Total_Price", "总金额"}, {"total_Gain_Money", "发发"}, {"earnest", "订金"}, {"sum_payed_money", "已收款"},
        {"Leave_money", "未收款"}, {"isPayAll", "收款情况"}, {"Remark", "备注"}};
    // One column can pick up several settings. For example, preferential becomes a Number shown as
    // 0.00, gets the Highlight style and starts hidden; total_Gain_Money gets the same. These are
    // the two columns that toggleExtraInfo shows and hides.
    for (const auto &c : columns) {
        ui::GridColumn &column = mGrid->addColumn(QLatin1String(c.field), QString::fromUtf8(c.caption));
        const QString field = QLatin1String(c.field);
        if (field == QLatin1String("Send_Date") || field == QLatin1String("Keyin_Date"))
            column.setKind(ui::GridColumn::Kind::Date).setDisplayFormat(QStringLiteral("YYYY-MM-DD"));
        if (QStringList{QStringLiteral("sum_Goods_Price"), QStringLiteral("Freight"), QStringLiteral("preferential"),
                        QStringLiteral("Total_Price"), QStringLiteral("total_Gain_Money"), QStringLiteral("earnest"),
                        QStringLiteral("sum_payed_money"), QStringLiteral("Leave_money")}.contains(field))
            column.setKind(ui::GridColumn::Kind::Number).setDisplayFormat(QStringLiteral("0.00"));
        if (field == QLatin1String("preferential") || field == QLatin1String("Total_Price") || field == QLatin1String("total_Gain_Money"))
            column.setStyleName(QStringLiteral("Highlight"));
        if (field == QLatin1String("preferential") || field == QLatin1String("total_Gain_Money"))
            column.setVisible(false);
    }
    // The footer counts BillNo and sums total_Gain_Money, and that column starts hidden.
    mGrid->addFooterCount(QStringLiteral("BillNo"), QStringLiteral("共 0 份单据"));
    mGrid->addFooterSum(QStringLiteral("total_Gain_Money"), QStringLiteral("0.00"));
    mGrid->setReadOnly(true);
    mGrid->setMultiSelect(false);
    mGrid->setRowIndicatorVisible(true);
    mGrid->setColumnFilterEnabled(true);
    layout->addWidget(mGrid, 1);
    // Opening a grid row runs Action_Edit, which is the same edit() as the band button.
    ui::bindRowOpening(mActions, this, mGrid, QStringLiteral("Action_Edit"));
    ui::fitToScreen(this, QSize(1180, 720));
}

void TForm_Quotation_List::showEvent(QShowEvent *event)
{
    // mOpened limits the read to the first show. openData sets it before reading, so a read that
    // fails is not tried again on a later show.
    if (!mOpened)
        Application::runShowingErrors([this] { openData(); });
    QDialog::showEvent(event);
}

void TForm_Quotation_List::openData()
{
    mOpened = true;
    // The rows are read before the dates are set, and the dates are not applied here, so every row
    // stays listed until 查询 is pressed.
    reload();
    mFrom->setDate(QDate::currentDate());
    mTo->setDate(QDate::currentDate());
    mGrid->setCustomFilterEnabled(SystemSettings::showCustomFilter());
}

QString TForm_Quotation_List::listStatement()
{
    // The columns the grid shows, newest number first: the database walks
    // the index of BillNo, so the grid need not sort 100,000 rows itself.
    return QStringLiteral(
        "SELECT id, BillNo, ClientNo, state, state_desc, Add_ClientName, Rummery, Country, Link_man, telephon, Send_Date, Keyin_Date,"
        " sum_Goods_Price, Freight, preferential, Total_Price, total_Gain_Money, earnest, sum_payed_money, Leave_money,"
        " isPayAll, Remark FROM Query_Quotation_Head_list h WHERE %1 ORDER BY BillNo DESC")
        .arg(QuotationDocument::liveCondition(QStringLiteral("h")));
}

// position is a view row, after filtering and sorting. It is clamped to the last shown row and
// mapped back to a model row. For example, position 7 with 5 rows shown gives qMin(7, 4) = 4. A
// negative position, or no shown rows, leaves the focus where the grid puts it.
void TForm_Quotation_List::reload(int position)
{
    Query query(mainConnection(), listStatement());
    mGrid->model()->setRowSet(query.open());
    if (position >= 0 && mGrid->model()->shownRowCount() > 0)
        mGrid->setCurrentRow(mGrid->model()->sourceRow(qMin(position, mGrid->model()->shownRowCount() - 1)));
}

QString TForm_Quotation_List::focusedBillNo() const
{
    // With no current row the result is empty, and openReceipts takes that to mean there is
    // nothing to open.
    const int row = mGrid->currentRow();
    return row < 0 ? QString() : mGrid->model()->value(row, QStringLiteral("BillNo")).toString();
}

void TForm_Quotation_List::search()
{
    // When dateRange yields an empty condition, setFilter receives an empty list.
    QVector<ui::FilterCondition> conditions;
    const ui::FilterCondition dates = ui::FilterCondition::dateRange(QStringLiteral("Keyin_Date"), mFrom->date(), mTo->date());
    if (!dates.isEmpty())
        conditions << dates;
    mGrid->setFilter(conditions);
}

void TForm_Quotation_List::toggleExtraInfo()
{
    // Whether preferential is visible decides the new state for both extra columns, so the two
    // always change together and the button text follows them.
    const bool show = !mGrid->isColumnVisible(QStringLiteral("preferential"));
    mGrid->setColumnVisible(QStringLiteral("preferential"), show);
    mGrid->setColumnVisible(QStringLiteral("total_Gain_Money"), show);
    mExtraButton->setText(show ? QStringLiteral("隐藏附加信息") : QStringLiteral("显示附加信息"));
}

// Only the first selected row counts. Callers take -1 to mean the user has already been told and
// they should stop.
int TForm_Quotation_List::selectedRow(const QString &message)
{
    const QList<int> rows = mGrid->selectedRows();
    if (rows.isEmpty()) {
        ui::Dialogs::current().information(message);
        return -1;
    }
    return rows.first();
}

void TForm_Quotation_List::add()
{
    // The editor lives on the stack for the modal run. The list is read again whether or not
    // anything was saved, with no position to restore.
    TForm_Quotation_Edit editor(this);
    editor.OpenMode = TForm_Quotation_Edit::NewMode;
    ui::Dialogs::current().execModal(&editor);
    reload();
}

void TForm_Quotation_List::edit()
{
    const QList<int> rows = mGrid->selectedRows();
    if (rows.isEmpty()) {
        ui::Dialogs::current().information(QStringLiteral("请选择一条记录"));
        return;
    }
    if (rows.size() > 1) {
        ui::Dialogs::current().information(QStringLiteral("一次只能编辑一条记录"));
        return;
    }
    // The position is taken before the editor opens, from the current row if there is one and
    // otherwise from the first selected row, so reload can put the focus back on the same view
    // row.
    const int position = mGrid->model()->viewRow(mGrid->currentRow() >= 0 ? mGrid->currentRow() : rows.first());
    TForm_Quotation_Edit editor(this);
    editor.OpenMode = TForm_Quotation_Edit::EditMode;
    editor.BillNo = mGrid->model()->value(rows.first(), QStringLiteral("BillNo")).toString();
    ui::Dialogs::current().execModal(&editor);
    reload(position);
}

void TForm_Quotation_List::copyAdd()
{
    const int row = selectedRow(QStringLiteral("请选择订货单"));
    if (row < 0)
        return;
    TForm_Quotation_Edit editor(this);
    // CopyMode makes the editor start a new quotation from SourceBillNo and leaves BillNo empty.
    editor.OpenMode = TForm_Quotation_Edit::CopyMode;
    editor.SourceBillNo = mGrid->model()->value(row, QStringLiteral("BillNo")).toString();
    ui::Dialogs::current().execModal(&editor);
    reload();
}

void TForm_Quotation_List::remove()
{
    const int row = selectedRow(QStringLiteral("请选择记录"));
    if (row < 0)
        return;
    // The position is captured before the delete, so the focus lands on whichever row moves into
    // that place. For example, deleting view row 2 of 3 (index 2) leaves 2 rows, and reload clamps
    // the focus to index 1.
    if (!ui::Dialogs::current().confirmDestructive(QStringLiteral("确定要删除吗？")))
        return;
    const int position = mGrid->model()->viewRow(row);
    QuotationDocument::remove(mainConnection(), mGrid->model()->value(row, QStringLiteral("BillNo")).toString());
    reload(position);
}

// inForce is true for 单据生效 (Action5) and false for 单据失效 (Action6).
void TForm_Quotation_List::setState(bool inForce)
{
    const int row = selectedRow(QStringLiteral("请选择记录"));
    if (row < 0)
        return;
    const int position = mGrid->model()->viewRow(row);
    QuotationDocument::setState(mainConnection(), mGrid->model()->value(row, QStringLiteral("BillNo")).toString(), inForce);
    reload(position);
}

void TForm_Quotation_List::openReceipts()
{
    // Receipts follow the focused row, not the selection, and nothing happens when there is no
    // focused row. Afterwards the list is read again, because receipts can change the paid and
    // unpaid columns shown here.
    const QString billNo = focusedBillNo();
    if (billNo.isEmpty())
        return;
    const int position = mGrid->model()->viewRow(mGrid->currentRow());
    TForm_Receipt receipts(this);
    receipts.QuotationNo = billNo;
    ui::Dialogs::current().execModal(&receipts);
    reload(position);
}

// style is 1 or 2, from Action_print or Action4. Printing does not reload the list.
void TForm_Quotation_List::print(int style)
{
    const int row = selectedRow(QStringLiteral("请选择订货单"));
    if (row < 0)
        return;
    reports::TReport_Tessaly_Quotation report(style, this);
    report.setKey(mGrid->model()->value(row, QStringLiteral("BillNo")).toString());
    ui::Dialogs::current().execModal(&report);
}

// The purchase-order report is keyed by the quotation's BillNo, the same key the quotation prints
// use.
void TForm_Quotation_List::printPurchaseOrder()
{
    const int row = selectedRow(QStringLiteral("请选择订货单"));
    if (row < 0)
        return;
    reports::TReport_CaiGou report(this);
    report.setKey(mGrid->model()->value(row, QStringLiteral("BillNo")).toString());
    ui::Dialogs::current().execModal(&report);
}

void TForm_Quotation_List::openStatement()
{
    const int row = selectedRow(QStringLiteral("请选择订货单"));
    if (row < 0)
        return;
    // ClientNo comes from the query's row even though the grid has no column for it, so removing
    // it from listStatement would make every quotation look unlinked here.
    const QString client = mGrid->model()->value(row, QStringLiteral("ClientNo")).toString();
    if (client.isEmpty()) {
        // A walk-in client typed by hand has no account to state.
        ui::Dialogs::current().information(
            QStringLiteral("订货单%1没有关联客户：请在订货单里用客户名称旁的按钮选择客户，或在客户列表里按名称关联单据")
                .arg(mGrid->model()->value(row, QStringLiteral("BillNo")).toString()));
        return;
    }
    // The statement is keyed by the client number, not by BillNo, so it covers that client's
    // account rather than this one quotation.
    reports::TReport_ClientStatement statement(this);
    statement.setKey(client);
    ui::Dialogs::current().execModal(&statement);
}

} // namespace qm
