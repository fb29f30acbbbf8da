/*
 * Dialog that edits one quotation through a QuotationDocument: the head edit fields and the lines
 * grid show the document, and postEditors copies the typed head values back before validation and
 * save. On first show, OpenMode and BillNo, set by whoever opens the dialog, decide whether it
 * loads, copies or starts a new quotation. Every command is an action named in mActions. The
 * change-check action runs before closing, printing or opening receipts, so changes are saved or
 * dropped first; mCheckOk and mSaveOk carry the results out of actions that return nothing.
 */
#include "documents/tform_quotation_edit.h"

#include "admin/sys_viewpicture_frm.h"
#include "ui/application.h"
#include "app/error.h"
#include "app/loginstate.h"
#include "db/datamodule.h"
#include "db/query.h"
#include "documents/tform_receipt.h"
#include "masterdata/goodspictures.h"
#include "masterdata/tbase_goods_frm.h"
#include "masterdata/tform_client_list.h"
#include "reports/treport_caigou.h"
#include "reports/treport_tessaly_quotation.h"
#include "ui/amountedit.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/dialogs.h"
#include "ui/gridmodel.h"
#include "ui/headerband.h"
#include "ui/standardkeys.h"
#include "ui/windowfit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qm {

namespace {

// Head fields that postEditors copies as plain text from their line edits.
const QStringList &textFields()
{
    static const QStringList fields = {QStringLiteral("Add_ClientName"), QStringLiteral("Rummery"), QStringLiteral("Country"),
                                       QStringLiteral("telephon"), QStringLiteral("Remark")};
    return fields;
}

// Head fields that postEditors copies as the values of their amount editors.
const QStringList &moneyFields()
{
    static const QStringList fields = {QStringLiteral("Freight"), QStringLiteral("earnest"), QStringLiteral("preferential")};
    return fields;
}

QString dateText(const QVariant &value)
{
    // A null value shows as empty; anything else shows its date part as yyyy-MM-dd. This is the
    // form postEditors compares the typed order date against, so an untouched field counts as
    // unchanged.
    return value.isNull() ? QString() : RowSet::toDateTime(value).date().toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// Nothing is read here; the document is filled on the first show.
TForm_Quotation_Edit::TForm_Quotation_Edit(QWidget *parent) : QDialog(parent), mDocument(mainConnection())
{
    setObjectName(QStringLiteral("Form_Quotation_Edit"));
    setWindowTitle(QStringLiteral("订货单编辑"));
    buildActions();
    buildLayout();
    mStatus = ui::StatusLine::addTo(this);
    ui::fitToScreen(this, QSize(1000, 680));
}

void TForm_Quotation_Edit::buildActions()
{
    // The names are the keys under which other code finds and runs these actions, so they must
    // stay as they are.
    mActions.addAction(QStringLiteral("Action_InitDataSource"), QStringLiteral("初始化数据源"), [this] { initDataSource(); });
    mActions.addAction(QStringLiteral("Action_CheckChange"), QStringLiteral("退出检查是否已修改"), [this] { checkChange(); });
    mActions.addAction(QStringLiteral("Action_Save"), QStringLiteral("保存订单"), [this] { save(); });
    mActions.addAction(QStringLiteral("Action_AddGoods"), QStringLiteral("添加货品"), [this] { addGoods(); });
    mActions.addAction(QStringLiteral("Action_DeleteGoods"), QStringLiteral("删除货品"), [this] { deleteGoods(); });
    mActions.addAction(QStringLiteral("Action_GoodsEdit"), QStringLiteral("修改货品"), [this] { goodsEdit(); });
    mActions.addAction(QStringLiteral("Action3"), QStringLiteral("商品图片"), [this] { showPicture(); });
    mActions.addAction(QStringLiteral("Action6"), QStringLiteral("上移"), [this] { moveLine(true); });
    mActions.addAction(QStringLiteral("Action7"), QStringLiteral("下移"), [this] { moveLine(false); });
    mActions.addAction(QStringLiteral("Action1"), QStringLiteral("收据"), [this] { openReceipts(); });
    mActions.addAction(QStringLiteral("Action_Print"), QStringLiteral("打印订货单1"), [this] { print(1); });
    mActions.addAction(QStringLiteral("Action5"), QStringLiteral("打印订货单2"), [this] { print(2); });
    mActions.addAction(QStringLiteral("Action4"), QStringLiteral("打印采购单"), [this] { printPurchaseOrder(); });
    // Keys for a day at the keyboard.
    const struct { const char *name; QKeySequence key; } keys[] = {
        {"Action_Save", QKeySequence(QKeySequence::Save)}, {"Action_AddGoods", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"Action_DeleteGoods", QKeySequence(Qt::CTRL | Qt::Key_Delete)}, {"Action6", QKeySequence(Qt::CTRL | Qt::Key_Up)},
        {"Action7", QKeySequence(Qt::CTRL | Qt::Key_Down)}, {"Action3", QKeySequence(Qt::CTRL | Qt::Key_P)}};
    // The actions are added to the dialog itself, so their window-wide shortcuts work wherever the
    // focus is.
    for (const auto &k : keys) {
        QAction *action = mActions.action(QLatin1String(k.name));
        action->setShortcut(k.key);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
}

void TForm_Quotation_Edit::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    auto *band = new ui::HeaderBand(QStringLiteral("订货单编辑"), this);
    band->addStretch();
    band->addAction(mActions.action(QStringLiteral("Action_Save")))->setText(QStringLiteral("保存"));
    band->addAction(mActions.action(QStringLiteral("Action1")));
    mPrintButton = band->addButton(QStringLiteral("打印订货单"));
    connect(mPrintButton, &QToolButton::clicked, this, [this] {
        QMenu menu(this);
        menu.addAction(mActions.action(QStringLiteral("Action_Print")));
        menu.addAction(mActions.action(QStringLiteral("Action5")));
        ui::Dialogs::current().popupMenu(&menu, QCursor::pos());
    });
    band->addAction(mActions.action(QStringLiteral("Action4")));
    // Closing goes through reject(), which runs the change check first.
    connect(band->addButton(QStringLiteral("关闭")), &QToolButton::clicked, this, [this] { reject(); });
    layout->addWidget(band);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 4, 8, 0);
    auto *group = new QGroupBox(QStringLiteral("订 货 单"), this);
    auto *grid = new QGridLayout(group);
    // Each label goes in an even column with its editor to its right; mEditors is keyed by the
    // lowercased field name, which showHead passes on to head().
    auto place = [&](QLineEdit *edit, const QString &field, const QString &caption, int row, int column) {
        edit->setObjectName(field);
        auto *label = new QLabel(caption, group);
        label->setBuddy(edit);
        grid->addWidget(label, row, column * 2);
        grid->addWidget(edit, row, column * 2 + 1);
        mEditors.insert(field.toLower(), edit);
    };
    auto line = [&](const QString &field, const QString &caption, int row, int column, bool readOnly = false) {
        auto *edit = new QLineEdit(group);
        edit->setReadOnly(readOnly);
        place(edit, field, caption, row, column);
        return edit;
    };
    // The number comes from the document and cannot be typed.
    line(QStringLiteral("BillNo"), QStringLiteral("报价单编号"), 0, 0, true);
    QLineEdit *clientName = line(QStringLiteral("Add_ClientName"), QStringLiteral("客户名称"), 0, 1);
    clientName->setMaxLength(50);
    ui::addPickButton(clientName, this, QStringLiteral("从客户列表选择客户（F4）"), [this] { pickClient(); });
    line(QStringLiteral("Rummery"), QStringLiteral("酒楼名称"), 0, 2)->setMaxLength(100);
    line(QStringLiteral("Country"), QStringLiteral("国家"), 1, 0)->setMaxLength(20);
    line(QStringLiteral("telephon"), QStringLiteral("客户电话"), 1, 1)->setMaxLength(50);
    auto amount = [&](const QString &field, const QString &caption, int row, int column) {
        auto *edit = new ui::AmountEdit(caption, group);
        edit->setFormat(ui::AmountFormat(2, true));
        place(edit, field, caption, row, column);
        return edit;
    };
    amount(QStringLiteral("Freight"), QStringLiteral("运费"), 1, 2);
    amount(QStringLiteral("earnest"), QStringLiteral("订金"), 2, 0);
    // The entry date is only shown; the order date is free text that postEditors parses.
    line(QStringLiteral("Keyin_Date"), QStringLiteral("制单日期"), 2, 1, true);
    line(QStringLiteral("Order_Date"), QStringLiteral("订货日期"), 2, 2)->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
    grid->addWidget(new QLabel(QStringLiteral("交货日期"), group), 3, 0);
    mSendDate = new ui::DateEdit(group);
    mSendDate->setObjectName(QStringLiteral("Send_Date"));
    grid->addWidget(mSendDate, 3, 1);
    // send_date is the one key whose editor is a DateEdit; showHead, editorsChanged and
    // postEditors treat it apart, and read every other editor as a QLineEdit.
    mEditors.insert(QStringLiteral("send_date"), mSendDate);
    auto *other = new QPushButton(QStringLiteral("其他"), group);
    other->setObjectName(QStringLiteral("OtherButton"));
    other->setAutoDefault(false);
    grid->addWidget(other, 3, 2);
    mPreferential = amount(QStringLiteral("preferential"), QStringLiteral("优惠"), 3, 2);
    // place() put the label of column 2 into grid column 4 of row 3, so it is fetched back from
    // there. The discount stays hidden until 其他 is pressed, but it is still shown and posted.
    mPreferentialLabel = qobject_cast<QLabel *>(grid->itemAtPosition(3, 4)->widget());
    mPreferentialLabel->setVisible(false);
    mPreferential->setVisible(false);
    connect(other, &QPushButton::clicked, this, [this] {
        const bool show = !mPreferential->isVisible();
        mPreferentialLabel->setVisible(show);
        mPreferential->setVisible(show);
    });
    line(QStringLiteral("Remark"), QStringLiteral("备注"), 4, 0)->setMaxLength(255);
    // The remark is placed again, spanning columns 1 to 5.
    grid->removeWidget(mEditors.value(QStringLiteral("remark")));
    grid->addWidget(mEditors.value(QStringLiteral("remark")), 4, 1, 1, 5);
    mNotice = new QLabel(QStringLiteral("客户未订购此单，请勿打印，一经打印，计入总帐"), group);
    mNotice->setObjectName(QStringLiteral("Notice"));
    QFont font = mNotice->font();
    font.setBold(true);
    font.setUnderline(true);
    mNotice->setFont(font);
    mNotice->setStyleSheet(QStringLiteral("color: #b00000;"));
    grid->addWidget(mNotice, 5, 0, 1, 6);
    for (int column : {1, 3, 5})
        grid->setColumnStretch(column, 1);
    body->addWidget(group);

    auto *toolbar = new QHBoxLayout;
    for (const char *name : {"Action_AddGoods", "Action_DeleteGoods", "Action3", "Action6", "Action7"}) {
        auto *button = new QToolButton(this);
        button->setDefaultAction(mActions.action(QLatin1String(name)));
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        toolbar->addWidget(button);
    }
    mExtraInfo = new QCheckBox(QStringLiteral("附加信息"), this);
    toolbar->addWidget(mExtraInfo);
    toolbar->addStretch();
    body->addLayout(toolbar);

    mGrid = new ui::DataGrid(this);
    mGrid->setObjectName(QStringLiteral("cxGrid_Detail"));
    // Column order matters: refreshGoodsLookup fills the lookups of columns 1 to 3, which show the
    // name, size and unit of the line's GoodsNo.
    mGrid->addColumn(QStringLiteral("GoodsNo"), QStringLiteral("货品编号")).setEditable(false);
    mGrid->addColumn(QStringLiteral("GoodsNo"), QStringLiteral("货品名称")).setEditable(false).setKind(ui::GridColumn::Kind::Lookup);
    mGrid->addColumn(QStringLiteral("GoodsNo"), QStringLiteral("规格")).setEditable(false).setKind(ui::GridColumn::Kind::Lookup);
    mGrid->addColumn(QStringLiteral("GoodsNo"), QStringLiteral("计量单位")).setEditable(false).setKind(ui::GridColumn::Kind::Lookup);
    // Typed figures are held to their columns' scales before anything is computed from them.
    mGrid->addColumn(QStringLiteral("QTY"), QStringLiteral("数量")).setAmount(4, true);
    mGrid->addColumn(QStringLiteral("Price"), QStringLiteral("单价")).setDisplayFormat(QStringLiteral("0.00")).setAmount(2, true);
    mGrid->addColumn(QStringLiteral("Total_Price"), QStringLiteral("总金额")).setDisplayFormat(QStringLiteral("0.00")).setAmount(2, true);
    // Purchase price and margin stay hidden until 附加信息 is ticked.
    mGrid->addColumn(QStringLiteral("purchase_Price"), QStringLiteral("发发1")).setDisplayFormat(QStringLiteral("0.00")).setVisible(false).setAmount(2, true);
    mGrid->addColumn(QStringLiteral("Gain_Money"), QStringLiteral("发发")).setDisplayFormat(QStringLiteral("0.00")).setVisible(false).setAmount(2);
    mGrid->addColumn(QStringLiteral("Remark"), QStringLiteral("备注"));
    mGrid->addFooterCount(QStringLiteral("GoodsNo"), QStringLiteral("共 0 个货品"));
    mGrid->addFooterSum(QStringLiteral("Total_Price"), QStringLiteral("合计:0.00"));
    mGrid->addFooterSum(QStringLiteral("Gain_Money"), QStringLiteral("0.00"));
    mGrid->setMultiSelect(true);
    mGrid->setRowIndicatorVisible(true);
    // With sorting and filtering off, grid rows stay the buffered table's rows, which moveLine and
    // lineChanged index directly.
    mGrid->setSortingEnabled(false);
    mGrid->setColumnFilterEnabled(false);
    body->addWidget(mGrid, 1);
    layout->addLayout(body, 1);

    connect(mExtraInfo, &QCheckBox::toggled, this, [this](bool on) {
        mGrid->setColumnVisible(QStringLiteral("purchase_Price"), on);
        mGrid->setColumnVisible(QStringLiteral("Gain_Money"), on);
    });
    mActions.bind(mGrid, &ui::DataGrid::rowDoubleClicked, QStringLiteral("Action_GoodsEdit"));
    mGrid->model()->setFieldChangedHook([this](int row, const QString &field) { lineChanged(row, field); });
}

void TForm_Quotation_Edit::showEvent(QShowEvent *event)
{
    // The document is read only on the first show; later shows keep what is being edited.
    const bool first = !mInitialised;
    if (!mInitialised)
        initialise();
    QDialog::showEvent(event);
    // Typing goes into the head from the start.
    if (first)
        mEditors.value(QStringLiteral("add_clientname"))->setFocus(Qt::OtherFocusReason);
}

void TForm_Quotation_Edit::initialise()
{
    mInitialised = true;
    // mInitialised is set before the read, so a failed load is reported once and not tried again
    // on the next show.
    Application::runShowingErrors([this] { initDataSource(); });
}

void TForm_Quotation_Edit::initDataSource()
{
    // EditMode loads BillNo, CopyMode copies SourceBillNo, and every other mode starts a new
    // quotation.
    switch (OpenMode) {
    case EditMode:
        mDocument.load(BillNo);
        break;
    case CopyMode:
        mDocument.startCopy(SourceBillNo, CurrentUser().UserName);
        break;
    default:
        mDocument.startNew(CurrentUser().UserName);
        break;
    }
    // BillNo is taken back from the document so a new quotation's running number is known to
    // callers.
    BillNo = mDocument.billNo();
    mGrid->model()->setBufferedTable(mDocument.lines());
    mGrid->setReadOnly(false);
    // The freshly read lines count as unchanged.
    mGrid->model()->setChangedMark(false);
    refreshGoodsLookup();
    showHead();
}

QString TForm_Quotation_Edit::headText(const QString &key) const
{
    const QVariant value = mDocument.head(key);
    // Amounts are formatted exactly as their editor shows them, so editorsChanged compares like
    // with like.
    if (auto *amount = qobject_cast<ui::AmountEdit *>(mEditors.value(key)))
        return amount->format().text(value);
    // Keys are lowercase, so this matches order_date and keyin_date; send_date never reaches here.
    if (key.endsWith(QLatin1String("_date")))
        return dateText(value);
    return value.toString();
}

void TForm_Quotation_Edit::showHead()
{
    for (auto it = mEditors.cbegin(); it != mEditors.cend(); ++it) {
        if (it.key() == QLatin1String("send_date")) {
            const QVariant value = mDocument.head(it.key());
            mSendDate->setDate(value.isNull() ? QDate() : RowSet::toDateTime(value).date());
            continue;
        }
        qobject_cast<QLineEdit *>(it.value())->setText(headText(it.key()));
    }
}

bool TForm_Quotation_Edit::editorsChanged() const
{
    for (auto it = mEditors.cbegin(); it != mEditors.cend(); ++it) {
        if (it.key() == QLatin1String("send_date")) {
            const QVariant value = mDocument.head(it.key());
            if (mSendDate->date() != (value.isNull() ? QDate() : RowSet::toDateTime(value).date()))
                return true;
        } else if (qobject_cast<QLineEdit *>(it.value())->text().trimmed() != headText(it.key()).trimmed()) {
            return true;
        }
    }
    return false;
}

void TForm_Quotation_Edit::postEditors()
{
    // A cell still being edited in the grid is committed before the head is posted.
    mGrid->postEditor();
    for (const QString &field : textFields())
        mDocument.setHead(field, qobject_cast<QLineEdit *>(fieldEditor(field))->text());
    // A text that is no amount is refused here, naming its field.
    for (const QString &field : moneyFields())
        mDocument.setHead(field, qobject_cast<ui::AmountEdit *>(fieldEditor(field))->value());
    // The order date is parsed only when its text differs from what the document shows, so an
    // untouched date keeps its stored value; empty text clears it.
    const QString order = qobject_cast<QLineEdit *>(fieldEditor(QStringLiteral("Order_Date")))->text().trimmed();
    if (order != dateText(mDocument.head(QStringLiteral("Order_Date")))) {
        const QDate date = ui::parseDateText(order, QStringLiteral("订货日期"));
        mDocument.setHead(QStringLiteral("Order_Date"), date.isValid() ? QVariant(QDateTime(date, QTime(0, 0))) : QVariant());
    }
    const QDate send = mSendDate->date();
    const QVariant current = mDocument.head(QStringLiteral("Send_Date"));
    // The delivery date is written back only when the picked day differs, which also keeps the
    // stored value intact when nothing changed.
    if (send != (current.isNull() ? QDate() : RowSet::toDateTime(current).date()))
        mDocument.setHead(QStringLiteral("Send_Date"), send.isValid() ? QVariant(QDateTime(send, QTime(0, 0))) : QVariant());
}

void TForm_Quotation_Edit::pickClient()
{
    TForm_Client_List clients(this);
    clients.SelectMode = true;
    if (ui::Dialogs::current().execModal(&clients) != QDialog::Accepted || clients.SelectedCode.isEmpty())
        return;
    Application::runShowingErrors([&] {
        postEditors(); // what was typed elsewhere stays
        mDocument.pickClient(clients.SelectedCode);
        showHead();
        // Focus moves to the country field.
        mEditors.value(QStringLiteral("country"))->setFocus(Qt::OtherFocusReason);
    });
}

void TForm_Quotation_Edit::save()
{
    // Cleared first, so any early return below reports failure to checkChange.
    mSaveOk = false;
    postEditors();
    const QString message = mDocument.validationMessage();
    if (!message.isEmpty()) {
        ui::Dialogs::current().information(message);
        return;
    }
    try {
        mDocument.save();
    } catch (const QuotationGone &gone) {
        // Deleted by another workstation: what was typed cannot be saved;
        // the window shows what the book still holds and may be closed.
        ui::Dialogs::current().error(QStringLiteral("保存失败：") + gone.message());
        discardEdits();
        return;
    } catch (const Error &error) {
        // The edits stay in the window, still unsaved; the user learns why.
        mGrid->model()->refresh();
        ui::Dialogs::current().error(QStringLiteral("保存失败：") + error.message());
        return;
    }
    mGrid->model()->setChangedMark(false);
    mGrid->model()->refresh();
    mSaveOk = true;
    // Once saved, the quotation is treated as existing from now on.
    OpenMode = EditMode;
    BillNo = mDocument.billNo();
    mStatus->showSaved(BillNo);
}

void TForm_Quotation_Edit::checkChange()
{
    // Stays true when nothing changed, so the caller may go on.
    mCheckOk = true;
    // Asked before anything typed is read, so that an edit may be
    // abandoned without first being repaired.
    mGrid->postEditor();
    // There are three sources of change: pending document changes, edits marked in the grid, and
    // head fields typed but not yet posted.
    if (!mDocument.isChanged() && !mGrid->model()->isChanged() && !editorsChanged())
        return;
    const auto choice = ui::Dialogs::current().askSave(QStringLiteral("该收据已修改但还未保存，是否要保存？"));
    if (choice == ui::Dialogs::SaveChoice::Cancel) {
        mCheckOk = false;
        return;
    }
    if (choice == ui::Dialogs::SaveChoice::Save) {
        mActions.runAction(QStringLiteral("Action_Save"));
        // A save that failed because the quotation was deleted has already dropped the edits in
        // save(), so closing may go on; any other failure keeps the window open.
        if (mSaveOk)
            mGrid->model()->setChangedMark(false);
        else if (!mDocument.isGone())
            mCheckOk = false;
        return;
    }
    // Discarding reads an existing quotation again; if it was deleted meanwhile, the user is told.
    discardEdits();
    if (mDocument.isGone())
        ui::Dialogs::current().information(QStringLiteral("该订货单已被其他用户删除。"));
}

void TForm_Quotation_Edit::discardEdits()
{
    mDocument.discard();
    mGrid->model()->setChangedMark(false);
    mGrid->model()->refresh();
    showHead();
}

bool TForm_Quotation_Edit::runCheck()
{
    // Cleared first, so a check that does not run to its end blocks the caller.
    mCheckOk = false;
    return mActions.runAction(QStringLiteral("Action_CheckChange")) && mCheckOk;
}

void TForm_Quotation_Edit::refreshGoodsLookup()
{
    // Each line's goods code becomes its own parameter (:c0, :c1, ...) in the IN list.
    QStringList params;
    QVariantMap values;
    BufferedTable &lines = mDocument.lines();
    for (int row = 0; row < lines.rowCount(); ++row) {
        const QString name = QStringLiteral("c%1").arg(row);
        params << QLatin1Char(':') + name;
        values.insert(name, lines.value(row, QStringLiteral("GoodsNo")));
    }
    RowSet goods;
    if (params.isEmpty()) {
        // With no lines, an empty row set with the same columns clears the lookups instead of
        // running a query with an empty IN list.
        goods = RowSet::fromData({QStringLiteral("code"), QStringLiteral("Goods_name"), QStringLiteral("Goods_size"),
                                  QStringLiteral("Unit_name")}, {});
    } else {
        Query query(mainConnection(), QStringLiteral("SELECT code, Goods_name, Goods_size, Unit_name FROM Query_Goods_With_Corp_Unit"
                                                     " WHERE code IN (%1)").arg(params.join(QLatin1Char(','))));
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            query.bind(it.key(), it.value());
        goods = query.open();
    }
    const char *names[] = {"Goods_name", "Goods_size", "Unit_name"};
    for (int i = 0; i < 3; ++i) {
        const QString name = QLatin1String(names[i]);
        mGrid->model()->updateColumn(1 + i, [&](ui::GridColumn &column) { column.setLookup(goods, QStringLiteral("code"), name); });
    }
}

// Example: quantity 2 and price 10.50 give an amount of 21.00; that new amount calls back here
// and, with a purchase price of 8, gives a margin of 21.00 − 16 = 5.00.
void TForm_Quotation_Edit::lineChanged(int row, const QString &field)
{
    // Quantity, price or purchase price give a new amount; a new amount,
    // computed or typed, gives a new margin (setting the amount comes back here).
    static const QStringList amounts = {QStringLiteral("qty"), QStringLiteral("price"), QStringLiteral("purchase_price")};
    const QString name = field.toLower();
    ui::GridModel *model = mGrid->model();
    const double qty = model->value(row, QStringLiteral("QTY")).toDouble();
    const double purchase = model->value(row, QStringLiteral("purchase_Price")).toDouble();
    if (amounts.contains(name)) {
        const double price = model->value(row, QStringLiteral("Price")).toDouble();
        model->setValue(row, QStringLiteral("Total_Price"), QuotationDocument::lineTotal(qty, price));
    } else if (name == QLatin1String("total_price")) {
        const double total = model->value(row, QStringLiteral("Total_Price")).toDouble();
        model->setValue(row, QStringLiteral("Gain_Money"), QuotationDocument::lineGain(total, qty, purchase));
    }
}

void TForm_Quotation_Edit::addGoods()
{
    Tbase_goods_frm goods(this);
    goods.SelectMode = true;
    if (ui::Dialogs::current().execModal(&goods) != QDialog::Accepted)
        return;
    QString lastCode;
    for (const QString &entry : goods.SelectedGoods) {
        // Each entry holds the code before its first '='.
        lastCode = entry.section(QLatin1Char('='), 0, 0);
        // A goods already on the quotation, or an unknown code, returns -1 and is skipped without
        // a message.
        mDocument.addGoods(lastCode);
    }
    mGrid->model()->refresh();
    mGrid->model()->setChangedMark(true);
    refreshGoodsLookup();
    // The quotation is saved right after goods are added; if validation stops the save, the new
    // lines just stay pending. The lookup is filled before and after the save so names show in
    // both cases.
    mActions.runAction(QStringLiteral("Action_Save"));
    refreshGoodsLookup();
    // The quantity of the line just added is what the clerk types next.
    ui::GridModel *model = mGrid->model();
    // Searches upward from the last row; when the goods was already on the quotation, this finds
    // the existing line.
    for (int row = model->rowCountInSource() - 1; row >= 0 && !lastCode.isEmpty(); --row) {
        if (model->value(row, QStringLiteral("GoodsNo")).toString() == lastCode) {
            mGrid->focusCell(row, QStringLiteral("QTY"));
            break;
        }
    }
}

void TForm_Quotation_Edit::deleteGoods()
{
    const QList<int> rows = mGrid->selectedRows();
    if (rows.isEmpty()) {
        ui::Dialogs::current().information(QStringLiteral("请选择要删除的商品"));
        return;
    }
    // The rows leave the buffered lines but stay in the database until the next save.
    mGrid->model()->removeRows(rows);
    mGrid->model()->setChangedMark(true);
}

void TForm_Quotation_Edit::goodsEdit()
{
    // With a selection nothing happens here.
    if (mGrid->selectedRows().isEmpty())
        ui::Dialogs::current().information(QStringLiteral("请选择货品"));
}

void TForm_Quotation_Edit::showPicture()
{
    const int row = mGrid->currentRow();
    // Both a current row and a selection are needed.
    if (row < 0 || mGrid->selectedRows().isEmpty()) {
        ui::Dialogs::current().information(QStringLiteral("请选择一个商品"));
        return;
    }
    Query query(mainConnection(), QStringLiteral("SELECT * FROM goods WHERE code = :code"));
    RowSet &goods = query.bind(QStringLiteral("code"), mGrid->model()->value(row, QStringLiteral("GoodsNo"))).open();
    if (goods.isEmpty() || goods.asString(QStringLiteral("PicturePath")).trimmed().isEmpty()) {
        ui::Dialogs::current().information(QStringLiteral("该商品还没有图片"));
        return;
    }
    const QString code = goods.asString(QStringLiteral("code"));
    const QString caption = QStringLiteral("编码:") + code + QStringLiteral(" | 厂家商品编码:") + goods.asString(QStringLiteral("Corp_Goods_Code"))
                            + QStringLiteral(" | 名称:") + goods.asString(QStringLiteral("goods_name")) + QStringLiteral(" | 规格:")
                            + goods.asString(QStringLiteral("goods_size"));
    // The picture is shown under a caption with the code, maker's code, name and size; the code
    // joined to the name is passed as a third value.
    TSys_ViewPicture_Frm viewer(GoodsPictures().fullPath(goods.asString(QStringLiteral("PicturePath"))), caption,
                                code + QStringLiteral("_") + goods.asString(QStringLiteral("goods_name")), this);
    ui::Dialogs::current().execModal(&viewer);
}

void TForm_Quotation_Edit::moveLine(bool up)
{
    const QList<int> rows = mGrid->selectedRows();
    if (rows.isEmpty()) {
        ui::Dialogs::current().information(QStringLiteral("请选择商品"));
        return;
    }
    mGrid->postEditor();
    // Only the first selected row moves, and only one place at a time.
    if (mDocument.moveLine(rows.first(), up))
        mGrid->model()->setChangedMark(true);
}

void TForm_Quotation_Edit::openReceipts()
{
    // The check makes the user save or drop changes first; a quotation found deleted meanwhile
    // stops here, and one that is still new (its changes dropped) gets the message below.
    if (!runCheck() || mDocument.isGone())
        return;
    if (mDocument.isNew()) {
        ui::Dialogs::current().information(QStringLiteral("订货单还没有保存，不能开收据"));
        return;
    }
    TForm_Receipt receipts(this);
    receipts.QuotationNo = mDocument.billNo();
    ui::Dialogs::current().execModal(&receipts);
}

void TForm_Quotation_Edit::print(int style)
{
    if (!runCheck() || mDocument.isGone())
        return;
    if (mDocument.isNew()) {
        ui::Dialogs::current().information(QStringLiteral("订货单还没有保存，不能打印"));
        return;
    }
    reports::TReport_Tessaly_Quotation report(style, this);
    report.setKey(mDocument.billNo());
    ui::Dialogs::current().execModal(&report);
}

void TForm_Quotation_Edit::printPurchaseOrder()
{
    if (!runCheck() || mDocument.isGone())
        return;
    if (mDocument.isNew()) {
        ui::Dialogs::current().information(QStringLiteral("订货单还没有保存，不能打印"));
        return;
    }
    reports::TReport_CaiGou report(this);
    report.setKey(mDocument.billNo());
    ui::Dialogs::current().execModal(&report);
}

void TForm_Quotation_Edit::reject()
{
    // After one passed check, mClosing lets the dialog close without asking again.
    if (mClosing)
        return;
    if (!runCheck())
        return;
    mClosing = true;
    QDialog::reject();
}

void TForm_Quotation_Edit::closeEvent(QCloseEvent *event)
{
    if (mClosing) {
        event->accept();
        return;
    }
    // The window's close button is routed through reject() so the change check runs; the ignored
    // event keeps the window open when the user cancels.
    event->ignore();
    reject();
}

} // namespace qm
