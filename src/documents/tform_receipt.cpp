/*
 * Shows and edits the receipts of one quotation, named by QuotationNo, together with the goods
 * lines the receipts carry and a panel of the quotation's read-only figures. On first show,
 * initDataSource builds a QuotationReceipts for QuotationNo, binds its receipts and lines tables
 * to the two grids and fills the figures. Each edit reaches receiptChanged or lineChanged through
 * the grid models' field-changed hooks, which round amounts, check the value and send the change
 * at once. The toolbar actions add or delete rows, refresh deposit receipts, rebuild the lines or
 * print. Every one of them posts or sends pending edits and then re-reads the affected table, so
 * the grids and figures follow what the database holds.
 */
#include "documents/tform_receipt.h"

#include "ui/application.h"
#include "app/error.h"
#include "app/loginstate.h"
#include "db/datamodule.h"
#include "db/decimal.h"
#include "db/query.h"
#include "documents/quotationreceipts.h"
#include "reports/treport_tessaly_shouju.h"
#include "ui/amountformat.h"
#include "ui/datagrid.h"
#include "ui/dialogs.h"
#include "ui/gridmodel.h"
#include "ui/headerband.h"
#include "ui/windowfit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qm {

namespace {

// Makes a text-only button for a registered action. A non-empty text replaces the action's own
// caption on this button only, and the action keeps its name.
QToolButton *actionButton(QWidget *parent, QAction *action, const QString &text = QString())
{
    auto *button = new QToolButton(parent);
    button->setDefaultAction(action);
    if (!text.isEmpty())
        button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

} // namespace

// Each action is registered under a name, and the toolbar buttons below fetch it by that same
// name, so renaming one here breaks the matching lookup.
TForm_Receipt::TForm_Receipt(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Receipt"));
    setWindowTitle(QStringLiteral("收据列表"));
    mActions.addAction(QStringLiteral("Action_InitDataSource"), QStringLiteral("初始化数据源"), [this] { initDataSource(); });
    mActions.addAction(QStringLiteral("Action1"), QStringLiteral("增加收据"), [this] { addReceipt(); });
    mActions.addAction(QStringLiteral("Action2"), QStringLiteral("删除收据 "), [this] { deleteReceipts(); });
    mActions.addAction(QStringLiteral("Action5"), QStringLiteral("定金收据"), [this] { refreshDeposit(); });
    mActions.addAction(QStringLiteral("Action3"), QStringLiteral("打印收据"), [this] { printReceipt(); });
    mActions.addAction(QStringLiteral("Action_AddGoods"), QStringLiteral("添加货品"), [this] { addLine(); });
    mActions.addAction(QStringLiteral("Action_DeleteGoods"), QStringLiteral("删除货品"), [this] { deleteLines(); });
    mActions.addAction(QStringLiteral("Action4"), QStringLiteral("重置明细"), [this] { regenerate(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    auto *band = new ui::HeaderBand(QStringLiteral("收据列表"), this);
    band->addStretch();
    connect(band->addButton(QStringLiteral("关闭")), &QToolButton::clicked, this, [this] { reject(); });
    layout->addWidget(band);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 4, 8, 0);
    auto *head = new QGroupBox(QStringLiteral("订货单资料"), this);
    auto *grid = new QGridLayout(head);
    // Each figure takes two grid columns, a label and then its edit, so column c puts the label at
    // 2c and the edit at 2c+1. For example, Leave_money with column 2 lands its label in column 4
    // and its edit in column 5.
    const struct { const char *field; const char *caption; int row; int column; } figures[] = {
        {"Add_ClientName", "客户姓名:", 0, 0}, {"BillNo", "订货单编号:", 0, 1}, {"Keyin_Date", "制单日期:", 0, 2},
        {"sum_Goods_Price", "总金额", 1, 0}, {"Total_Price", "应收款:", 2, 0}, {"sum_payed_money", "已收款:", 2, 1},
        {"Leave_money", "未收款:", 2, 2}};
    for (const auto &f : figures) {
        auto *edit = new QLineEdit(head);
        edit->setReadOnly(true);
        edit->setObjectName(QLatin1String(f.field));
        grid->addWidget(new QLabel(QString::fromUtf8(f.caption), head), f.row, f.column * 2);
        grid->addWidget(edit, f.row, f.column * 2 + 1);
        // Keys are stored lower-cased ("sum_Goods_Price" becomes "sum_goods_price"), so
        // figureText, figureEditor and readFigures all look fields up without regard to case.
        mFigures.insert(QString::fromLatin1(f.field).toLower(), edit);
    }
    auto *other = new QPushButton(QStringLiteral("其它"), head);
    other->setAutoDefault(false);
    // The toggle button sits in row 1, column 2, which is the label slot of the second figure
    // pair. It is left free because row 1 holds only the total.
    grid->addWidget(other, 1, 2);
    mPreferentialLabel = new QLabel(QStringLiteral("优惠"), head);
    mPreferential = new QLineEdit(head);
    mPreferential->setReadOnly(true);
    mPreferential->setObjectName(QStringLiteral("preferential"));
    // The hidden preferential edit is still registered as a figure, so readFigures keeps it filled
    // while it is hidden.
    mFigures.insert(QStringLiteral("preferential"), mPreferential);
    grid->addWidget(mPreferentialLabel, 1, 4);
    grid->addWidget(mPreferential, 1, 5);
    mPreferentialLabel->setVisible(false);
    mPreferential->setVisible(false);
    connect(other, &QPushButton::clicked, this, [this] {
        const bool show = !mPreferential->isVisible();
        mPreferential->setVisible(show);
        mPreferentialLabel->setVisible(show);
    });
    // Only the edit columns stretch, so the label columns stay at their natural width.
    for (int column : {1, 3, 5})
        grid->setColumnStretch(column, 1);
    body->addWidget(head);

    auto *receiptBox = new QGroupBox(QStringLiteral("收据列表"), this);
    auto *receiptLayout = new QVBoxLayout(receiptBox);
    auto *receiptBar = new QHBoxLayout;
    receiptBar->addWidget(actionButton(receiptBox, mActions.action(QStringLiteral("Action1"))));
    receiptBar->addWidget(actionButton(receiptBox, mActions.action(QStringLiteral("Action2")), QStringLiteral("删除收据")));
    receiptBar->addWidget(actionButton(receiptBox, mActions.action(QStringLiteral("Action5")), QStringLiteral("刷新定金收据")));
    receiptBar->addWidget(actionButton(receiptBox, mActions.action(QStringLiteral("Action3")), QStringLiteral("打印")));
    receiptBar->addStretch();
    receiptLayout->addLayout(receiptBar);
    mReceiptGrid = new ui::DataGrid(receiptBox);
    mReceiptGrid->setObjectName(QStringLiteral("ReceiptGrid"));
    mReceiptGrid->addColumn(QStringLiteral("BillNo"), QStringLiteral("收据编号")).setEditable(false);
    mReceiptGrid->addColumn(QStringLiteral("TotalPrice"), QStringLiteral("收款金额"))
        .setDisplayFormat(QStringLiteral("0.00"))
        .setAmount(QuotationReceipts::AmountScale);
    // Feeds the BillType column's lookup from the status description rows for
    // Receipt_Head.BillType, ordered by value, so the grid shows each stored value's name.
    Query kinds(mainConnection(), QStringLiteral("SELECT d.StatusValue, d.StatusName FROM Sys_Status_Describe d, Sys_Status_Describe_head h"
                                                 " WHERE d.paramentName = h.paramentName AND h.TableName = :table AND h.FieldName = :field"
                                                 " ORDER BY d.StatusValue"));
    kinds.bind(QStringLiteral("table"), QStringLiteral("Receipt_Head")).bind(QStringLiteral("field"), QStringLiteral("BillType"));
    mReceiptGrid->addColumn(QStringLiteral("BillType"), QStringLiteral("收据类型"))
        .setLookup(kinds.open(), QStringLiteral("StatusValue"), QStringLiteral("StatusName"));
    mReceiptGrid->addColumn(QStringLiteral("remark"), QStringLiteral("备注")).setMaxLength(50);
    mReceiptGrid->addColumn(QStringLiteral("keyin_Date"), QStringLiteral("制单日期")).setDisplayFormat(QStringLiteral("YYYY-MM-DD"));
    mReceiptGrid->addColumn(QStringLiteral("keyin_User"), QStringLiteral("制单人")).setEditable(false);
    mReceiptGrid->addFooterCount(QStringLiteral("BillNo"), QStringLiteral("0 份收据"));
    mReceiptGrid->addFooterSum(QStringLiteral("TotalPrice"), QStringLiteral("合计0 元"));
    mReceiptGrid->setMultiSelect(true);
    mReceiptGrid->setRowIndicatorVisible(true);
    receiptLayout->addWidget(mReceiptGrid);
    body->addWidget(receiptBox, 1);

    auto *goodsBox = new QGroupBox(QStringLiteral("收据商品明细"), this);
    auto *goodsLayout = new QVBoxLayout(goodsBox);
    auto *goodsBar = new QHBoxLayout;
    for (const char *name : {"Action_AddGoods", "Action_DeleteGoods", "Action4"})
        goodsBar->addWidget(actionButton(goodsBox, mActions.action(QLatin1String(name))));
    goodsBar->addStretch();
    goodsLayout->addLayout(goodsBar);
    mGoodsGrid = new ui::DataGrid(goodsBox);
    mGoodsGrid->setObjectName(QStringLiteral("ReceiptGoodsGrid"));
    mGoodsGrid->addColumn(QStringLiteral("GoodsClassName"), QStringLiteral("货品名称")).setMaxLength(100);
    mGoodsGrid->addColumn(QStringLiteral("GoodsClassSize"), QStringLiteral("规格")).setMaxLength(100);
    Query units(mainConnection(), QStringLiteral("SELECT unit_code, Unit_name FROM unit ORDER BY id"));
    mGoodsGrid->addColumn(QStringLiteral("GoodsClassUnit"), QStringLiteral("计量单位"))
        .setLookup(units.open(), QStringLiteral("unit_code"), QStringLiteral("Unit_name"));
    mGoodsGrid->addColumn(QStringLiteral("QTY"), QStringLiteral("数量")).setAmount(QuotationReceipts::QuantityScale);
    mGoodsGrid->addColumn(QStringLiteral("Price"), QStringLiteral("单价")).setDisplayFormat(QStringLiteral("0.00")).setAmount(QuotationReceipts::AmountScale);
    mGoodsGrid->addColumn(QStringLiteral("Total_Price"), QStringLiteral("金额")).setDisplayFormat(QStringLiteral("0.00")).setAmount(QuotationReceipts::AmountScale);
    mGoodsGrid->addFooterCount(QStringLiteral("GoodsClassName"), QStringLiteral("共 0 个货品"));
    mGoodsGrid->addFooterSum(QStringLiteral("Total_Price"), QStringLiteral("合计:0.00"));
    mGoodsGrid->setMultiSelect(true);
    mGoodsGrid->setRowIndicatorVisible(true);
    goodsLayout->addWidget(mGoodsGrid);
    body->addWidget(goodsBox, 1);
    layout->addLayout(body, 1);

    // The hooks are installed after all columns exist. From here on, every field the user changes
    // in either grid goes through receiptChanged or lineChanged.
    mReceiptGrid->model()->setFieldChangedHook([this](int row, const QString &field) { receiptChanged(row, field); });
    mGoodsGrid->model()->setFieldChangedHook([this](int row, const QString &field) { lineChanged(row, field); });
    ui::fitToScreen(this, QSize(920, 780));
}

TForm_Receipt::~TForm_Receipt() = default;

// Runs the set-up only on the first show. Later shows, or a show after a direct initialise() call,
// leave the loaded data alone.
void TForm_Receipt::showEvent(QShowEvent *event)
{
    if (!mInitialised)
        initialise();
    QDialog::showEvent(event);
}

// The flag is set before loading, so a failed load is not retried on the next show.
// runShowingErrors reports the failure instead of letting it escape the show.
void TForm_Receipt::initialise()
{
    mInitialised = true;
    Application::runShowingErrors([this] { initDataSource(); });
}

// Each call replaces the previous QuotationReceipts with a fresh one for the current QuotationNo.
// When setUp returns false, a message is shown but the grids are still bound to its tables.
void TForm_Receipt::initDataSource()
{
    mReceipts = std::make_unique<QuotationReceipts>(mainConnection(), QuotationNo);
    if (!mReceipts->setUp(CurrentUser().UserName))
        ui::ShowInfo(QStringLiteral("执行SQL命令出错,所有事务将被回滚!"));
    mReceiptGrid->model()->setBufferedTable(mReceipts->receipts());
    mReceiptGrid->setReadOnly(false);
    mGoodsGrid->model()->setBufferedTable(mReceipts->lines());
    mGoodsGrid->setReadOnly(false);
    readFigures();
}

// Each registered figure is filled from figures() under its lower-case key, so a value shows only
// when the map uses that exact key. Without a QuotationReceipts every figure is cleared. The date
// is shown as yyyy-MM-dd and the client name and bill number as plain text. Every other figure is
// a number with two decimals, so 1234.5 reads "1234.50", and a null value gives an empty edit.
void TForm_Receipt::readFigures()
{
    const QVariantMap row = mReceipts ? mReceipts->figures() : QVariantMap();
    for (auto it = mFigures.cbegin(); it != mFigures.cend(); ++it) {
        const QVariant value = row.value(it.key());
        QString text;
        if (value.isNull())
            text.clear();
        else if (it.key() == QLatin1String("keyin_date"))
            text = RowSet::toDateTime(value).date().toString(QStringLiteral("yyyy-MM-dd"));
        else if (it.key() == QLatin1String("add_clientname") || it.key() == QLatin1String("billno"))
            text = value.toString();
        else
            text = QString::number(value.toDouble(), 'f', 2);
        it.value()->setText(text);
    }
}

// An unknown field gives an empty string rather than an error.
QString TForm_Receipt::figureText(const QString &field) const
{
    QLineEdit *edit = mFigures.value(field.toLower());
    return edit ? edit->text() : QString();
}

void TForm_Receipt::postAll()
{
    // An open cell editor is committed first, so its value counts as a pending change below.
    mReceiptGrid->postEditor();
    mGoodsGrid->postEditor();
    // Before the first initDataSource there is nothing to write.
    if (!mReceipts)
        return;
    if (mReceipts->receipts().hasPendingChanges())
        send(mReceiptGrid);
    if (mReceipts->lines().hasPendingChanges())
        send(mGoodsGrid);
}

// An Error from applyUpdates leaves the grid's buffered table holding the refused change. It is
// cancelled and the table is re-read, so grid and figures show the stored state before the error
// is passed on.
void TForm_Receipt::send(ui::DataGrid *grid)
{
    try {
        grid->model()->applyUpdates();
    } catch (const Error &) {
        grid->model()->cancelUpdates();
        grid->model()->bufferedTable()->requery();
        grid->model()->refresh();
        readFigures();
        throw;
    }
}

// Runs after each receipt field change. The date may not become empty, an amount is rounded and
// may need confirming, and then the row is sent and the figures re-read.
void TForm_Receipt::receiptChanged(int row, const QString &field)
{
    Application::runShowingErrors([&] {
        if (field.compare(QStringLiteral("keyin_Date"), Qt::CaseInsensitive) == 0
            && mReceipts->receipts().value(row, QStringLiteral("keyin_Date")).isNull()) {
            // A receipt keeps its date: the statistics place it by that date.
            mReceipts->receipts().revertRow(row);
            // The row is reverted and redrawn before throwing, so the grid shows the old date
            // while the message is up.
            mReceiptGrid->model()->refresh();
            throw Error(QStringLiteral("[制单日期]不能为空"));
        }
        if (field.compare(QStringLiteral("TotalPrice"), Qt::CaseInsensitive) == 0) {
            const QVariant value = mReceipts->receipts().value(row, QStringLiteral("TotalPrice"));
            if (!value.isNull()) {
                // The typed amount is rounded to QuotationReceipts::AmountScale and written back
                // before the check, so the dialog and the stored row see the same value.
                const double amount = roundToScale(value.toDouble(), QuotationReceipts::AmountScale);
                mReceipts->receipts().setValue(row, QStringLiteral("TotalPrice"), amount);
                // When the user declines, confirmOverpayment has already reverted the row, so
                // nothing is sent.
                if (!confirmOverpayment(row, amount))
                    return;
            }
        }
        send(mReceiptGrid);
        readFigures();
    });
}

bool TForm_Receipt::confirmOverpayment(int row, double amount)
{
    // The limit is what dueWithout returns for this row's id. Any amount at or below it, and any
    // amount of zero or less, passes without asking. For example, with 300.00 due, 300.00 goes
    // through but 500.00 asks.
    const double due = mReceipts->dueWithout(mReceipts->receipts().value(row, QStringLiteral("id")));
    if (amount <= due || amount <= 0)
        return true;
    const ui::AmountFormat money(QuotationReceipts::AmountScale);
    // Both figures are formatted at the amount scale, so the question names them as the grid shows
    // them.
    if (ui::Dialogs::current().question(QStringLiteral("收款 %1 超过未收款 %2，确定要收这么多吗？").arg(money.text(amount), money.text(due))))
        return true;
    // The receipt keeps the amount it had.
    mReceipts->receipts().revertRow(row);
    mReceiptGrid->model()->refreshValues();
    return false;
}

// Runs after each goods line field change. It rounds the number, recomputes the total when
// quantity or price changed, and sends the line.
void TForm_Receipt::lineChanged(int row, const QString &field)
{
    // The writes below change fields of the same row, so the guard makes any hook call they
    // trigger return at once. The flag is a function-level static, so it is shared by every open
    // receipt window.
    static bool inside = false;
    if (inside)
        return;
    inside = true;
    Application::runShowingErrors([&] {
        BufferedTable &lines = mReceipts->lines();
        const QString name = field.toLower();
        if (name == QLatin1String("qty") || name == QLatin1String("price") || name == QLatin1String("total_price")) {
            const QVariant value = lines.value(row, field);
            if (!value.isNull())
                lines.setValue(row, field, roundToScale(value.toDouble(), name == QLatin1String("qty") ? QuotationReceipts::QuantityScale : QuotationReceipts::AmountScale));
        }
        if (name == QLatin1String("qty") || name == QLatin1String("price")) {
            // recomputeLine updates Total_Price in the table. The new total is then copied into
            // the grid model so the visible cell and footer sum follow it.
            mReceipts->recomputeLine(row);
            mGoodsGrid->model()->setValue(row, QStringLiteral("Total_Price"), lines.value(row, QStringLiteral("Total_Price")));
        }
        try {
            send(mGoodsGrid);
        } catch (const Error &) {
            // The guard is cleared before the error leaves, so a refused send does not leave later
            // edits ignored.
            inside = false;
            throw;
        }
    });
    inside = false;
}

void TForm_Receipt::addReceipt()
{
    // Pending edits are written first, because the requery below would otherwise drop them.
    postAll();
    mReceipts->addReceipt(CurrentUser().UserName);
    mReceipts->receipts().requery();
    mReceiptGrid->model()->refresh();
    // The current row moves to the last row after the re-read.
    mReceiptGrid->setCurrentRow(mReceipts->receipts().rowCount() - 1);
    readFigures();
}

void TForm_Receipt::deleteReceipts()
{
    const QList<int> rows = mReceiptGrid->selectedRows();
    if (rows.isEmpty()) {
        ui::Dialogs::current().information(QStringLiteral("请选择要删除的收据"));
        return;
    }
    // The removal is sent at once. If the database refuses it, send restores the rows and reports
    // the error.
    mReceiptGrid->model()->removeRows(rows);
    send(mReceiptGrid);
    mReceiptGrid->model()->refresh();
    readFigures();
}

void TForm_Receipt::refreshDeposit()
{
    // Pending edits are written before refreshDeposit changes receipts in the database and the
    // table is re-read.
    postAll();
    mReceipts->refreshDeposit(CurrentUser().UserName);
    mReceipts->receipts().requery();
    mReceiptGrid->model()->refresh();
    readFigures();
}

void TForm_Receipt::printReceipt()
{
    // Only the first selected receipt is printed, keyed by its BillNo. postAll runs first so the
    // report reads written data.
    const QList<int> rows = mReceiptGrid->selectedRows();
    if (rows.isEmpty()) {
        ui::Dialogs::current().information(QStringLiteral("请选择一条收据"));
        return;
    }
    postAll();
    reports::TReport_Tessaly_ShouJu report(this);
    report.setKey(mReceiptGrid->model()->value(rows.first(), QStringLiteral("BillNo")).toString());
    ui::Dialogs::current().execModal(&report);
}

void TForm_Receipt::addLine()
{
    postAll();
    // The new line is sent straight away, so it exists in the database before the grid refreshes
    // and selects it as the last row.
    mReceipts->appendLine();
    send(mGoodsGrid);
    mGoodsGrid->model()->refresh();
    mGoodsGrid->setCurrentRow(mReceipts->lines().rowCount() - 1);
}

void TForm_Receipt::deleteLines()
{
    const QList<int> rows = mGoodsGrid->selectedRows();
    if (rows.isEmpty()) {
        ui::Dialogs::current().information(QStringLiteral("请选择要删除的货品"));
        return;
    }
    mGoodsGrid->model()->removeRows(rows);
    send(mGoodsGrid);
    mGoodsGrid->model()->refresh();
}

void TForm_Receipt::regenerate()
{
    if (!ui::Dialogs::current().confirmDestructive(
            QStringLiteral("重置明细将会把现有的收据明细删除掉，然后根据报价单重新生成，确定要重置吗？")))
        return;
    postAll();
    // A failure while rebuilding is shown as the rollback message and does not stop the steps
    // below. The lines are still re-read, so the grid shows whatever the database holds.
    try {
        mReceipts->generateGoods();
    } catch (const Error &) {
        ui::ShowInfo(QStringLiteral("执行SQL命令出错,所有事务将被回滚!"));
    }
    mReceipts->lines().requery();
    mGoodsGrid->model()->refresh();
}

void TForm_Receipt::reject()
{
    // Closing posts what is still being edited; what the book refuses is
    // dropped and said once, and the window closes all the same.
    Application::runShowingErrors([this] { postAll(); });
    QDialog::reject();
}

} // namespace qm
