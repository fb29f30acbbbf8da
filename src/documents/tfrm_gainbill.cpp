/*
 * Edits one receipt, called an order form: its head fields and its goods lines, kept in an
 * OrderFormDocument. The head is read and written through a RecordFieldBinder plus handlers for
 * dates, amounts and the paid check box. The mLoading flag keeps loadHead's own widget updates
 * from being taken as user edits. The lines grid is read-only, and lines change only through the
 * goods line editor dialog or deletion. Closing, Esc and printing all go through
 * Action_CheckChange, which offers to save unsaved changes. The data is loaded on first show, in
 * the mode and code given to the constructor.
 */
#include "documents/tfrm_gainbill.h"

#include "app/error.h"
#include "app/loginstate.h"
#include "db/datamodule.h"
#include "db/dberror.h"
#include "documents/orvane_order_form_goodsedit_frm.h"
#include "documents/treport_orvane_shipment_form_frm.h"
#include "masterdata/recordfieldbinder.h"
#include "masterdata/tform_client_list.h"
#include "ui/amountedit.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/dialogs.h"
#include "ui/gridcolumn.h"
#include "ui/gridmodel.h"
#include "ui/headerband.h"
#include "ui/memoedit.h"
#include "ui/standardkeys.h"
#include "ui/windowfit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace qm {

namespace {

// A null value or one whose text is empty gives an invalid QDate, which the date edits show as
// empty.
QDate dateOf(const QVariant &v)
{
    return v.isNull() || v.toString().isEmpty() ? QDate() : RowSet::toDateTime(v).date();
}

} // namespace

Tfrm_GainBill::Tfrm_GainBill(int mode, const QString &code, QWidget *parent)
    : QDialog(parent), mDocument(mainConnection()), mOpenMode(mode), mOpenCode(code)
{
    setObjectName(QStringLiteral("frm_GainBill"));
    setWindowTitle(QStringLiteral("收据"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    // The binder works on the document's head table. Fields bound to it below are loaded by
    // mBinder->load() in loadHead.
    mBinder = new RecordFieldBinder(mDocument.head(), this);

    mActions.addAction(QStringLiteral("Action_InitDataSource"), QStringLiteral("初始化数据源"), [this] { initDataSource(); });
    mActions.addAction(QStringLiteral("Action_CheckChange"), QStringLiteral("退出检查是否已修改"), [this] { mCheckOk = checkChange(); });
    mActions.addAction(QStringLiteral("Action_Save"), QStringLiteral("保存订单"), [this] { save(); });
    mActions.addAction(QStringLiteral("Action_AddGoods"), QStringLiteral("添加货品"), [this] { addGoods(); });
    mActions.addAction(QStringLiteral("Action_GoodsEdit"), QStringLiteral("修改货品"), [this] { editGoods(); });
    mActions.addAction(QStringLiteral("Action_DeleteGoods"), QStringLiteral("删除货品"), [this] { deleteGoods(); });
    mActions.addAction(QStringLiteral("Action_Print"), QStringLiteral("打印"), [this] { print(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mBand = new ui::HeaderBand(QStringLiteral("收款收据"), this);
    mBand->addStretch();
    mBand->addAction(mActions.action(QStringLiteral("Action_Print")));
    mBand->addAction(mActions.action(QStringLiteral("Action_Save")))->setText(QStringLiteral("保存"));
    connect(mBand->addButton(QStringLiteral("关闭")), &QAbstractButton::clicked, this, [this] { closeEditor(); });
    layout->addWidget(mBand);

    auto *head = new QGroupBox(this);
    auto *g = new QGridLayout(head);
    auto line = [head](const QString &name) {
        auto *e = new QLineEdit(head);
        e->setObjectName(name);
        return e;
    };
    auto money = [head](const QString &name, const QString &caption) {
        auto *e = new ui::AmountEdit(caption, head);
        e->setObjectName(name);
        e->setFormat(ui::AmountFormat(2, true));
        return e;
    };
    mCode = line(QStringLiteral("edit_Order_Form_Code"));
    mCode->setReadOnly(true);
    mHotel = line(QStringLiteral("edit_Gain_Customer_Name"));
    mBinder->bindLine(mHotel, QStringLiteral("Gain_Customer_Name"), 50);
    mClient = line(QStringLiteral("edit_Link_man"));
    mBinder->bindLine(mClient, QStringLiteral("Link_man"), 30);
    // The pick button opens the client list, and pickClient fills the head from the chosen client.
    ui::addPickButton(mClient, this, QStringLiteral("从客户列表选择客户（F4）"), [this] { pickClient(); });
    mSendDate = new ui::DateEdit(head);
    mSendDate->setObjectName(QStringLiteral("edit_Send_Date"));
    mEarnest = money(QStringLiteral("edit_earnest"), QStringLiteral("已收订金"));
    mPaid = new QCheckBox(QStringLiteral("已经付清余额"), head);
    mPaid->setObjectName(QStringLiteral("check_isPay"));
    mPayDate = new ui::DateEdit(head);
    mPayDate->setObjectName(QStringLiteral("edit_PayOver_Date"));
    mKeyinDate = line(QStringLiteral("edit_Keyin_Date"));
    mPhone = line(QStringLiteral("edit_telephon"));
    mBinder->bindLine(mPhone, QStringLiteral("telephon"), 50);
    mRemark = new ui::MemoEdit(head);
    mRemark->setObjectName(QStringLiteral("edit_Remark_ShipmentForm"));
    mRemark->setMaximumHeight(60);
    mBinder->bindMemo(mRemark, QStringLiteral("Remark_ShipmentForm"), 255);
    mOther = new QPushButton(QStringLiteral("其他"), head);
    mPreferential = money(QStringLiteral("edit_preferential"), QStringLiteral("优惠"));
    auto *prefLabel = new QLabel(QStringLiteral("优惠"), head);
    mPreferentialLabel = prefLabel;

    auto label = [head](const QString &text) { return new QLabel(text, head); };
    g->addWidget(label(QStringLiteral("贵宾号")), 0, 0);
    g->addWidget(mCode, 0, 1);
    g->addWidget(label(QStringLiteral("酒楼名称")), 0, 2);
    g->addWidget(mHotel, 0, 3);
    g->addWidget(label(QStringLiteral("客户名称")), 0, 4);
    g->addWidget(mClient, 0, 5);
    g->addWidget(label(QStringLiteral("交货日期")), 1, 0);
    g->addWidget(mSendDate, 1, 1);
    g->addWidget(label(QStringLiteral("已收订金")), 1, 2);
    g->addWidget(mEarnest, 1, 3);
    g->addWidget(mPaid, 1, 4);
    auto *payRow = new QHBoxLayout;
    payRow->addWidget(label(QStringLiteral("付清日期")));
    payRow->addWidget(mPayDate, 1);
    g->addLayout(payRow, 1, 5);
    g->addWidget(label(QStringLiteral("订货日期")), 2, 0);
    g->addWidget(mKeyinDate, 2, 1);
    g->addWidget(label(QStringLiteral("电话")), 2, 2);
    g->addWidget(mPhone, 2, 3);
    g->addWidget(mOther, 2, 4);
    auto *prefRow = new QHBoxLayout;
    prefRow->addWidget(prefLabel);
    prefRow->addWidget(mPreferential, 1);
    g->addLayout(prefRow, 2, 5);
    g->addWidget(label(QStringLiteral("备注")), 3, 0, Qt::AlignTop);
    g->addWidget(mRemark, 3, 1, 1, 5);
    for (int c : {1, 3, 5})
        g->setColumnStretch(c, 1);
    auto *headBody = new QVBoxLayout;
    headBody->setContentsMargins(8, 6, 8, 6);
    headBody->addWidget(head);
    layout->addLayout(headBody);

    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addAction(mActions.action(QStringLiteral("Action_AddGoods")));
    bar->addAction(mActions.action(QStringLiteral("Action_DeleteGoods")));
    bar->addAction(mActions.action(QStringLiteral("Action_GoodsEdit")));
    bar->addSeparator();
    mProductionButton = new QToolButton(bar);
    mProductionButton->setText(QStringLiteral("显示生产资料"));
    bar->addWidget(mProductionButton);
    layout->addWidget(bar);

    mGrid = new ui::DataGrid(this);
    mGrid->setObjectName(QStringLiteral("cxGrid_Detail"));
    mGrid->addColumn(QStringLiteral("Goods_Code"), QStringLiteral("货品编号"));
    mGrid->addColumn(QStringLiteral("Goods_name"), QStringLiteral("货品名称")).setKind(ui::GridColumn::Kind::Lookup);
    mGrid->addColumn(QStringLiteral("Model_Size"), QStringLiteral("规格"));
    mGrid->addColumn(QStringLiteral("Goods_Unit"), QStringLiteral("计量单位")).setKind(ui::GridColumn::Kind::Lookup);
    mGrid->addColumn(QStringLiteral("QTY"), QStringLiteral("数量")).setKind(ui::GridColumn::Kind::Number);
    mGrid->addColumn(QStringLiteral("Price"), QStringLiteral("单价")).setKind(ui::GridColumn::Kind::Number).setDisplayFormat(QStringLiteral("0.00"));
    mGrid->addColumn(QStringLiteral("Total_Price"), QStringLiteral("金额")).setKind(ui::GridColumn::Kind::Number).setDisplayFormat(QStringLiteral("0.00"));
    mGrid->addColumn(QStringLiteral("Remark_ShipmentForm"), QStringLiteral("备注"));
    mGrid->addColumn(QStringLiteral("Goods_Type"), QStringLiteral("货品系列")).setKind(ui::GridColumn::Kind::Lookup).setVisible(false);
    mGrid->addColumn(QStringLiteral("Goods_Status"), QStringLiteral("产品跟踪")).setKind(ui::GridColumn::Kind::Lookup).setVisible(false);
    // Lines are never edited in place. Double-clicking a row runs Action_GoodsEdit instead.
    mGrid->setReadOnly(true);
    mGrid->setMultiSelect(true);
    mGrid->addFooterSum(QStringLiteral("Total_Price"), QStringLiteral("合计:0.00"));
    mActions.bind(mGrid, &ui::DataGrid::rowDoubleClicked, QStringLiteral("Action_GoodsEdit"));
    layout->addWidget(mGrid, 1);
    reloadLookups();
    // The button toggles both production columns together, taking the current state from
    // Goods_Type alone.
    connect(mProductionButton, &QToolButton::clicked, this, [this] {
        const bool show = !mGrid->isColumnVisible(QStringLiteral("Goods_Type"));
        mGrid->setColumnVisible(QStringLiteral("Goods_Type"), show);
        mGrid->setColumnVisible(QStringLiteral("Goods_Status"), show);
        mProductionButton->setText(show ? QStringLiteral("隐藏生产资料") : QStringLiteral("显示生产资料"));
    });

    // Runs after any bound field changes. Typing into Link_man also tells the document that the
    // client name was typed.
    mBinder->setAfterChange([this](const QString &field) {
        mDocument.markHeadChanged();
        if (field.compare(QLatin1String("Link_man"), Qt::CaseInsensitive) == 0)
            mDocument.clientNameTyped();
    });
    // textEdited fires only for user typing, so setValue in loadHead does not mark the head
    // changed.
    connect(mEarnest, &QLineEdit::textEdited, this, [this] { setNumber(QStringLiteral("earnest"), mEarnest); });
    connect(mPreferential, &QLineEdit::textEdited, this, [this] { setNumber(QStringLiteral("preferential"), mPreferential); });
    connect(mKeyinDate, &QLineEdit::textEdited, this, [this](const QString &t) {
        // The head keeps the last valid date while a date is being typed;
        // a text that never becomes one is refused by the save.
        mDocument.markHeadChanged();
        try {
            const QDate d = ui::parseDateText(t, QStringLiteral("订货日期"));
            mDocument.head().setField(QStringLiteral("Keyin_Date"), d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant());
        } catch (const Error &) {
        }
    });
    // The date handlers return while mLoading is set, so loading a date or the paid check box
    // setting one does not count as an edit or overwrite the head field.
    connect(mSendDate, &ui::DateEdit::dateChanged, this, [this](const QDate &d) {
        if (mLoading)
            return;
        mDocument.head().setField(QStringLiteral("Send_Date"), d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant());
        mDocument.markHeadChanged();
    });
    connect(mPayDate, &ui::DateEdit::dateChanged, this, [this](const QDate &d) {
        if (mLoading)
            return;
        mDocument.head().setField(QStringLiteral("PayOver_Date"), d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant());
        mDocument.markHeadChanged();
    });
    // setPaid records the payment state. The pay date is then set to today or cleared, with
    // mLoading held so the pay date handler above does not also write it. QScopedValueRollback
    // restores the flag's previous value.
    connect(mPaid, &QCheckBox::toggled, this, [this](bool on) {
        if (mLoading)
            return;
        mDocument.setPaid(on);
        const QScopedValueRollback<bool> loading(mLoading, true);
        mPayDate->setDate(on ? QDate::currentDate() : QDate());
    });
    connect(mOther, &QPushButton::clicked, this, [this] {
        const bool show = !mPreferential->isVisible();
        mPreferential->setVisible(show);
        mPreferentialLabel->setVisible(show);
    });
    mPreferential->setVisible(false);
    mPreferentialLabel->setVisible(false);
    mStatus = ui::StatusLine::addTo(this);
    ui::bindSaveKey(this, mActions.action(QStringLiteral("Action_Save")));
    ui::fitToScreen(this, QSize(900, 600));
}

// Loads the data only on the first show, so showing the window again keeps unsaved edits.
void Tfrm_GainBill::showEvent(QShowEvent *event)
{
    if (!mShown) {
        mShown = true;
        initDataSource();
    }
    QDialog::showEvent(event);
}

void Tfrm_GainBill::initDataSource()
{
    // When the document already has a code (a new form after its first save), it is reopened by
    // that code rather than the code it was opened with.
    if (mOpenMode == New && mDocument.mode() == OrderFormDocument::New)
        mDocument.openNew(CurrentUser().UserName);
    else
        mDocument.openExisting(mDocument.code().isEmpty() ? mOpenCode : mDocument.code());
    mGrid->model()->setBufferedTable(mDocument.lines());
    loadHead();
    refreshLines();
}

void Tfrm_GainBill::loadHead()
{
    // Every widget signal that this function's updates trigger sees mLoading set and is ignored.
    const QScopedValueRollback<bool> loading(mLoading, true);
    BufferedTable &h = mDocument.head();
    mBinder->load();
    mCode->setText(mDocument.code());
    // Without a current head row only the binder and code are refreshed. The remaining widgets
    // keep their text.
    if (h.current() < 0)
        return; // a new form whose changes were discarded
    mSendDate->setDate(dateOf(h.field(QStringLiteral("Send_Date"))));
    mPayDate->setDate(dateOf(h.field(QStringLiteral("PayOver_Date"))));
    mEarnest->setValue(h.field(QStringLiteral("earnest")));
    mPreferential->setValue(h.field(QStringLiteral("preferential")));
    mPaid->setChecked(h.field(QStringLiteral("isPay")).toInt() == 1);
    const QDate keyin = dateOf(h.field(QStringLiteral("Keyin_Date")));
    mKeyinDate->setText(keyin.isValid() ? keyin.toString(QStringLiteral("yyyy-MM-dd")) : QString());
}

void Tfrm_GainBill::pickClient()
{
    TForm_Client_List clients(this);
    clients.SelectMode = true;
    if (ui::Dialogs::current().execModal(&clients) != QDialog::Accepted || clients.SelectedCode.isEmpty())
        return;
    // When pickClient throws, its message is shown and the head widgets are left as they were.
    try {
        mDocument.pickClient(clients.SelectedCode);
    } catch (const Error &e) {
        ui::Dialogs::current().information(e.message());
        return;
    }
    loadHead();
}

void Tfrm_GainBill::setNumber(const QString &field, const ui::AmountEdit *edit)
{
    // Held to the column's scale; a text that is not (yet) an amount counts
    // as empty until it is one, and is refused by the save.
    mDocument.head().setField(field, edit->isAmount() ? edit->value() : QVariant());
    mDocument.markHeadChanged();
}

void Tfrm_GainBill::refreshLines()
{
    mGrid->model()->refresh();
    const int row = mDocument.lines().current();
    // The document's current line is reselected after the refresh, as long as it is still in
    // range.
    if (row >= 0 && row < mDocument.lines().rowCount())
        mGrid->setCurrentRow(row);
}

void Tfrm_GainBill::save()
{
    // Focus is taken from whichever editor holds it before any value is checked.
    setFocus();
    mSaveOk = false;
    // A typed text that is no amount or no date stops the save, naming its field.
    mEarnest->value();
    mPreferential->value();
    ui::parseDateText(mKeyinDate->text(), QStringLiteral("订货日期"));
    // A non-empty text from validate stops the save and is shown as it is. mSaveOk stays false.
    const QString refusal = mDocument.validate();
    if (!refusal.isEmpty()) {
        ui::Dialogs::current().information(refusal);
        return;
    }
    try {
        mDocument.save();
    } catch (const Error &e) {
        ui::Dialogs::current().error(e.message());
        refreshLines();
        return;
    }
    mSaveOk = true;
    // The head is reloaded after saving so the code assigned by the save appears in the code field
    // and the status line.
    loadHead();
    refreshLines();
    mStatus->showSaved(mDocument.code());
}

// Returns whether the caller may go on. An unchanged document passes. Cancel stops. Save passes
// only when the save succeeded. The third choice discards the changes and reloads both head and
// lines.
bool Tfrm_GainBill::checkChange()
{
    if (!mDocument.isChanged())
        return true;
    const auto choice = ui::Dialogs::current().askSave(QStringLiteral("该收据已修改但还未保存，是否要保存？"));
    if (choice == ui::Dialogs::SaveChoice::Cancel)
        return false;
    if (choice == ui::Dialogs::SaveChoice::Save) {
        mActions.runAction(QStringLiteral("Action_Save"));
        if (!mSaveOk)
            return false;
    } else {
        mDocument.discard();
        loadHead();
        refreshLines();
    }
    return true;
}

void Tfrm_GainBill::closeEditor()
{
    // Once the dialog has been accepted, any further close request is ignored.
    if (mClosing)
        return;
    mCheckOk = false;
    mActions.runAction(QStringLiteral("Action_CheckChange"));
    if (!mCheckOk)
        return;
    mClosing = true;
    // The dialog always ends as Accepted, whether it was closed with the close button, Esc or the
    // window frame.
    QDialog::done(QDialog::Accepted);
}

// Esc and the window close button reach reject, so they go through the same unsaved-change check.
void Tfrm_GainBill::reject() { closeEditor(); }

void Tfrm_GainBill::addGoods()
{
    // A head edit in progress is posted before a line is appended.
    if (mDocument.head().isEditing())
        mDocument.head().post();
    mDocument.appendLine();
    refreshLines();
    // The editor works on the line just appended. Afterwards the lookups are reloaded, because the
    // editor may have added parameter values.
    TOrvane_Order_Form_GoodsEdit_Frm editor(mDocument, TOrvane_Order_Form_GoodsEdit_Frm::New, this);
    ui::Dialogs::current().execModal(&editor);
    reloadLookups();
    refreshLines();
}

void Tfrm_GainBill::editGoods()
{
    const QList<int> rows = mGrid->selectedRows();
    // Uses the first selected row, or the current row when nothing is selected. The row is made
    // current in the document so the editor opens it.
    const int row = rows.isEmpty() ? mGrid->currentRow() : rows.constFirst();
    if (row < 0 || row >= mDocument.lines().rowCount()) {
        ui::Dialogs::current().information(QStringLiteral("请选择货品"));
        return;
    }
    mDocument.lines().setCurrent(row);
    TOrvane_Order_Form_GoodsEdit_Frm editor(mDocument, TOrvane_Order_Form_GoodsEdit_Frm::Existing, this);
    ui::Dialogs::current().execModal(&editor);
    reloadLookups();
    refreshLines();
}

// Each lookup column's value/name rows are rebuilt from OrderFormDocument::lineParameter for its
// field.
void Tfrm_GainBill::reloadLookups()
{
    // The line editor may have added values through the parameter window.
    for (const char *field : {"Goods_name", "Goods_Unit", "Goods_Type", "Goods_Status"}) {
        const QString name = QLatin1String(field);
        const RowSet rows = OrderFormDocument::lineParameter(mainConnection(), name);
        mGrid->model()->updateColumn(mGrid->model()->columnOf(name), [&](ui::GridColumn &column) {
            column.setLookup(rows, QStringLiteral("StatusValue"), QStringLiteral("StatusName"));
        });
    }
}

void Tfrm_GainBill::deleteGoods()
{
    QList<int> rows = mGrid->selectedRows();
    if (rows.isEmpty()) {
        ui::Dialogs::current().information(QStringLiteral("请选择要删除的货品"));
        return;
    }
    // Rows are removed from highest to lowest, so each removal leaves the indexes still to be
    // removed unchanged. For example, rows 1 and 3 are removed as 3 and then 1.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    if (mDocument.lines().isEditing())
        mDocument.lines().post();
    for (int row : rows)
        mDocument.lines().removeRow(row);
    // Deletion only changes the buffer and marks the lines changed. It is written by the next
    // save.
    mDocument.markLinesChanged();
    refreshLines();
}

void Tfrm_GainBill::print()
{
    mCheckOk = false;
    // Printing first offers to save. A form that is still new after that has no stored code to
    // print by.
    mActions.runAction(QStringLiteral("Action_CheckChange"));
    if (!mCheckOk)
        return;
    if (mDocument.mode() == OrderFormDocument::New) {
        ui::Dialogs::current().information(QStringLiteral("收据还没有保存，不能打印"));
        return;
    }
    TReport_Orvane_Shipment_Form_Frm::showFor(mDocument.code(), this);
}

} // namespace qm
