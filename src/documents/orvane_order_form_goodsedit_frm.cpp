/*
 * A dialog that edits the current line of an order form's buffered line table, with widgets
 * reading from and writing straight to that line. Plain text fields go through a
 * RecordFieldBinder. Parameter fields are combo boxes of named values stored as integer codes, and
 * the three amounts are written by setNumber, where a price or quantity change recomputes the
 * total. mLoading marks the periods when the dialog fills its own widgets so those changes are not
 * written back. Save, save-and-exit, add-next and cancel run as named actions; validate gates each
 * save before the line is posted. In mode New the goods code stays editable and cancelling removes
 * the appended row; after a save the mode becomes Existing.
 */
#include "documents/orvane_order_form_goodsedit_frm.h"

#include "admin/sys_tablefieldstatus_frm.h"
#include "db/decimal.h"
#include "documents/orderform.h"
#include "documents/productiondetails.h"
#include "masterdata/recordfieldbinder.h"
#include "app/error.h"
#include "ui/amountedit.h"
#include "ui/dialogs.h"
#include "ui/headerband.h"
#include "ui/okcancelbuttons.h"
#include "ui/windowfit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

namespace qm {

namespace {

// The first item is blank with null data so a line without a value shows empty. Data hold
// StatusValue as text, which is what showParameterValue searches for.
void fillParameterBox(QComboBox *box, const RowSet &rows)
{
    box->clear();
    box->addItem(QString(), QVariant());
    for (int r = 0; r < rows.recordCount(); ++r)
        box->addItem(rows.value(r, QStringLiteral("StatusName")).toString(), rows.value(r, QStringLiteral("StatusValue")).toString());
}

// Shows `value` in `box`; a value the parameter no longer holds is shown as its code.
void showParameterValue(QComboBox *box, const QVariant &value)
{
    if (value.isNull() || value.toString().isEmpty()) {
        box->setCurrentIndex(0);
        return;
    }
    // Normalises the value through toLongLong, so a stored 3 or "3" finds the item "3"; a
    // non-numeric value becomes "0".
    const QString code = QString::number(value.toLongLong());
    int index = box->findData(code);
    // An unknown code gets its own item. fillParameterBox clears the box first, so such items do
    // not pile up across reloads.
    if (index < 0) {
        box->addItem(code, code);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

} // namespace

// The goods code is editable only for a line opened as New.
TOrvane_Order_Form_GoodsEdit_Frm::TOrvane_Order_Form_GoodsEdit_Frm(OrderFormDocument &document, int mode, QWidget *parent)
    : QDialog(parent), mDocument(document), mMode(mode), mCodeLocked(mode != New)
{
    setObjectName(QStringLiteral("Orvane_Order_Form_GoodsEdit_Frm"));
    setWindowTitle(QStringLiteral("商品编辑界面"));
    BufferedTable &lines = mDocument.lines();
    mBinder = new RecordFieldBinder(lines, this);

    // Buttons and the runAction calls in saveAndExit, addNext and closeEditor reach these handlers
    // only through these names, including the spelling Action_Cancle.
    mActions.addAction(QStringLiteral("Action_Save"), QStringLiteral("保存"), [this] { save(); });
    mActions.addAction(QStringLiteral("Action_SaveAndExit"), QStringLiteral("保存并退出"), [this] { saveAndExit(); });
    mActions.addAction(QStringLiteral("Action_AddGoods"), QStringLiteral("增加下个商品"), [this] { addNext(); });
    mActions.addAction(QStringLiteral("Action_Cancle"), QStringLiteral("取消"), [this] { cancelLine(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    mBand = new ui::HeaderBand(QStringLiteral("货品编辑"), this);
    mBand->addStretch();
    layout->addWidget(mBand);

    auto *box = new QGroupBox(QStringLiteral("基本资料"), this);
    auto *form = new QFormLayout(box);
    mCode = new QLineEdit(box);
    mCode->setObjectName(QStringLiteral("edit_Goods_Code"));
    mBinder->bindLine(mCode, QStringLiteral("Goods_Code"), 20);
    form->addRow(QStringLiteral("货品编号："), mCode);

    // A parameter drop-down with the small button of the parameter window.
    auto parameterRow = [this](QWidget *group, const QString &field, QComboBox *&combo, QToolButton *&button) {
        combo = new QComboBox(group);
        combo->setObjectName(QStringLiteral("lookup_") + field);
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(combo, 1);
        button = new QToolButton(group);
        button->setText(QStringLiteral("…"));
        button->setToolTip(QStringLiteral("参数设置"));
        row->addWidget(button);
        // Every combo and button is registered here by field. reloadLookups, loadLine and the
        // connects below iterate these maps, which is the only way the production parameter combos
        // are reached after their local pointers go out of scope.
        mParameterBoxes.insert(field, combo);
        mParameterButtons.insert(field, button);
        return row;
    };
    form->addRow(QStringLiteral("货品名称："), parameterRow(box, QStringLiteral("Goods_name"), mName, mNameButton));
    mSize = new QLineEdit(box);
    mSize->setObjectName(QStringLiteral("edit_Model_Size"));
    mBinder->bindLine(mSize, QStringLiteral("Model_Size"), 50);
    form->addRow(QStringLiteral("货品规格："), mSize);
    form->addRow(QStringLiteral("计量单位"), parameterRow(box, QStringLiteral("Goods_Unit"), mUnit, mUnitButton));
    // Renames the unit combo after parameterRow named it, while the map keeps the key Goods_Unit.
    mUnit->setObjectName(QStringLiteral("lookup_Goods_unit"));
    auto numberEdit = [box](const QString &name, const QString &caption, int scale) {
        auto *edit = new ui::AmountEdit(caption, box);
        edit->setObjectName(name);
        edit->setFormat(ui::AmountFormat(scale, true));
        return edit;
    };
    mPrice = numberEdit(QStringLiteral("edit_Price"), QStringLiteral("单价"), 2);
    form->addRow(QStringLiteral("单价："), mPrice);
    mQty = numberEdit(QStringLiteral("edit_QTY"), QStringLiteral("货品数量"), 4);
    form->addRow(QStringLiteral("货品数量："), mQty);
    mTotal = numberEdit(QStringLiteral("edit_Total_Price"), QStringLiteral("合计金额"), 2);
    form->addRow(QStringLiteral("合计金额："), mTotal);

    auto *production = new QGroupBox(QStringLiteral("生产资料"), this);
    production->setObjectName(QStringLiteral("group_Production"));
    auto *productionForm = new QFormLayout(production);
    // Parameter production fields become combos tracked in the maps; the others become line edits
    // bound through the binder with the field's length.
    for (const ProductionField &f : ProductionDetails::fields()) {
        const QString caption = f.caption + QStringLiteral("：");
        if (f.parameter) {
            QComboBox *combo = nullptr;
            QToolButton *button = nullptr;
            productionForm->addRow(caption, parameterRow(production, f.field, combo, button));
        } else {
            auto *edit = new QLineEdit(production);
            edit->setObjectName(QStringLiteral("edit_") + f.field);
            mBinder->bindLine(edit, f.field, f.size);
            mProductionEdits.insert(f.field, edit);
            productionForm->addRow(caption, edit);
        }
    }

    auto *body = new QHBoxLayout;
    body->setContentsMargins(12, 6, 12, 6);
    body->addWidget(box, 1);
    body->addWidget(production, 1);
    layout->addLayout(body, 1);

    auto *buttons = new ui::ButtonRow(this);
    mAddNext = buttons->add(QStringLiteral("增加下个商品"));
    mActions.bind(mAddNext, &QPushButton::clicked, QStringLiteral("Action_AddGoods"));
    mActions.bind(buttons->add(QStringLiteral("保存并关闭")), &QPushButton::clicked, QStringLiteral("Action_SaveAndExit"));
    connect(buttons->add(QStringLiteral("关闭")), &QPushButton::clicked, this, [this] { closeEditor(); });
    layout->addLayout(buttons);

    // The binder calls fieldChanged after writing a bound field. The amount edits are not bound;
    // setNumber writes them and calls fieldChanged itself.
    mBinder->setAfterChange([this](const QString &field) { fieldChanged(field); });
    connect(mPrice, &QLineEdit::textEdited, this, [this] { setNumber(QStringLiteral("Price"), mPrice); });
    connect(mQty, &QLineEdit::textEdited, this, [this] { setNumber(QStringLiteral("QTY"), mQty); });
    connect(mTotal, &QLineEdit::textEdited, this, [this] { setNumber(QStringLiteral("Total_Price"), mTotal); });
    // Choosing a goods name also fills its defaults, so it has this handler instead of
    // chooseParameter, then focus moves on to quantity.
    connect(mName, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        chooseGoodsName(mName->itemData(index).toString());
        mQty->setFocus();
    });
    for (auto it = mParameterBoxes.cbegin(); it != mParameterBoxes.cend(); ++it) {
        const QString field = it.key();
        QComboBox *combo = it.value();
        // Goods_name is skipped here because it is connected above, but every field, the name
        // included, gets its parameter-window button.
        if (field != QLatin1String("Goods_name")) {
            connect(combo, QOverload<int>::of(&QComboBox::activated), this, [this, field, combo](int index) {
                chooseParameter(field, combo->itemData(index).toString());
            });
        }
        connect(mParameterButtons.value(field), &QToolButton::clicked, this, [this, field] { pickParameter(field); });
    }

    mAddNext->setVisible(mMode == New);
    // Lists are filled before loadLine so showParameterValue can find the current values.
    reloadLookups();
    loadLine();
    ui::fitToScreen(this, QSize(820, sizeHint().height()));
}

void TOrvane_Order_Form_GoodsEdit_Frm::reloadLookups()
{
    // The rollback restores the previous mLoading on return, so nested loading blocks stay
    // guarded.
    const QScopedValueRollback<bool> loading(mLoading, true);
    // With no current line only the lists are refilled.
    const bool hasLine = mDocument.lines().current() >= 0;
    for (auto it = mParameterBoxes.cbegin(); it != mParameterBoxes.cend(); ++it) {
        fillParameterBox(it.value(), OrderFormDocument::lineParameter(mDocument.connection(), it.key()));
        if (hasLine)
            showParameterValue(it.value(), mDocument.lines().field(it.key()));
    }
}

void TOrvane_Order_Form_GoodsEdit_Frm::loadLine()
{
    const QScopedValueRollback<bool> loading(mLoading, true);
    const BufferedTable &t = mDocument.lines();
    mBinder->load();
    // Applied before the early return so the read-only state follows the mode even with no current
    // line.
    mCode->setReadOnly(mCodeLocked);
    if (t.current() < 0)
        return;
    for (auto it = mParameterBoxes.cbegin(); it != mParameterBoxes.cend(); ++it)
        showParameterValue(it.value(), t.field(it.key()));
    mPrice->setValue(t.field(QStringLiteral("Price")));
    mQty->setValue(t.field(QStringLiteral("QTY")));
    mTotal->setValue(t.field(QStringLiteral("Total_Price")));
}

void TOrvane_Order_Form_GoodsEdit_Frm::setNumber(const QString &field, const ui::AmountEdit *edit)
{
    if (mLoading)
        return;
    // The line takes the typed value held to its column's scale; a text
    // that is not (yet) an amount counts as empty until it is one, and is
    // refused when the line is saved.
    QVariant value;
    // A text that is not an amount stores null. Typing "12." and then "12.5" first stores null and
    // then 12.5.
    if (edit->isAmount())
        value = edit->value();
    mDocument.lines().setField(field, value);
    fieldChanged(field);
}

void TOrvane_Order_Form_GoodsEdit_Frm::fieldChanged(const QString &field)
{
    BufferedTable &t = mDocument.lines();
    // Only price or quantity changes recompute. A typed total stays until one of them changes
    // again.
    if (field.compare(QStringLiteral("Price"), Qt::CaseInsensitive) == 0
        || field.compare(QStringLiteral("QTY"), Qt::CaseInsensitive) == 0) {
        const double price = t.field(QStringLiteral("Price")).toDouble();
        const double qty = t.field(QStringLiteral("QTY")).toDouble();
        // A zero or empty price or quantity leaves the total alone. Price 12.5 and quantity 3 give
        // 37.5, while quantity 0 keeps the earlier total.
        if (price != 0 && qty != 0) {
            // Held to the column's two places as the database would keep it.
            const double total = roundToScale(qty * price, 2);
            t.setField(QStringLiteral("Total_Price"), total);
            const QScopedValueRollback<bool> loading(mLoading, true);
            mTotal->setValue(total);
        }
    }
}

void TOrvane_Order_Form_GoodsEdit_Frm::chooseGoodsName(const QString &statusValue)
{
    BufferedTable &t = mDocument.lines();
    // An empty choice clears the field to null; any other value is stored as an integer.
    t.setField(QStringLiteral("Goods_name"), statusValue.isEmpty() ? QVariant() : QVariant(statusValue.toInt()));
    {
        const QScopedValueRollback<bool> loading(mLoading, true);
        // Redisplays from the table so a code missing from the list is added as its own item.
        showParameterValue(mName, t.field(QStringLiteral("Goods_name")));
    }
    if (statusValue.isEmpty())
        return;
    const OrderFormDocument::GoodsNameDefaults d =
        OrderFormDocument::goodsNameDefaults(mDocument.connection(), statusValue);
    // Without recorded defaults only the name changes, and the other fields keep their values.
    if (!d.found)
        return;
    bool unitOk = false;
    // The unit is stored as an integer when the default's text parses; otherwise the unit is
    // cleared.
    const int unit = d.unit.toString().trimmed().toInt(&unitOk);
    t.setField(QStringLiteral("Model_Size"), d.model);
    t.setField(QStringLiteral("Goods_Unit"), unitOk ? QVariant(unit) : QVariant());
    t.setField(QStringLiteral("Price"), d.price);
    t.setField(QStringLiteral("QTY"), d.qty);
    t.setField(QStringLiteral("Total_Price"), d.totalPrice);
    // Reloads every widget from the fields just overwritten, under mLoading.
    loadLine();
}

void TOrvane_Order_Form_GoodsEdit_Frm::pickParameter(const QString &field)
{
    // The modal window opens in select mode for this column. The lists are reloaded afterwards,
    // even when nothing was chosen, since values may have been changed in that window.
    TSys_TableFieldStatus_frm window(mDocument.connection(), this);
    window.setSelectMode(QStringLiteral("Orvane_Order_Form_Detail"), field);
    ui::Dialogs::current().execModal(&window);
    const QString chosen = window.SelectedValue();
    reloadLookups();
    if (chosen.isEmpty())
        return;
    BufferedTable &t = mDocument.lines();
    // Puts the line into edit before writing, which is also what makes isModified report the
    // change.
    if (!t.isEditing())
        t.edit();
    if (field == QLatin1String("Goods_name"))
        chooseGoodsName(chosen);
    else
        chooseParameter(field, chosen);
}

void TOrvane_Order_Form_GoodsEdit_Frm::chooseParameter(const QString &field, const QString &statusValue)
{
    BufferedTable &t = mDocument.lines();
    t.setField(field, statusValue.isEmpty() ? QVariant() : QVariant(statusValue.toInt()));
    if (QComboBox *combo = mParameterBoxes.value(field)) {
        const QScopedValueRollback<bool> loading(mLoading, true);
        showParameterValue(combo, t.field(field));
    }
}

bool TOrvane_Order_Form_GoodsEdit_Frm::isModified() const
{
    // A New line counts as modified even untouched, so closing asks first and cancelling removes
    // it.
    return mMode == New || mDocument.lines().isEditing();
}

bool TOrvane_Order_Form_GoodsEdit_Frm::validate()
{
    setFocus();
    // value() throws Error on a text that is not an amount, and only the first failing edit's
    // message is shown.
    for (const ui::AmountEdit *edit : {mPrice, mQty, mTotal}) {
        try {
            edit->value();
        } catch (const Error &error) {
            ui::Dialogs::current().information(error.message());
            return false;
        }
    }
    BufferedTable &t = mDocument.lines();
    const QString code = t.field(QStringLiteral("Goods_Code")).toString().trimmed();
    if (code.isEmpty()) {
        ui::Dialogs::current().information(QStringLiteral("货品编码不能为空"));
        return false;
    }
    // Duplicates are checked only for New lines; an existing line's code is read-only.
    if (mMode == New) {
        const QString refusal = OrderFormDocument::duplicateLineMessage(
            mDocument.connection(), t.field(QStringLiteral("Goods_Code")).toString(),
            t.field(QStringLiteral("Head_Code")).toString());
        if (!refusal.isEmpty()) {
            ui::Dialogs::current().information(refusal);
            return false;
        }
    }
    // An empty quantity or status is saved as 0 instead of null.
    if (t.field(QStringLiteral("QTY")).isNull())
        t.setField(QStringLiteral("QTY"), 0);
    if (t.field(QStringLiteral("Goods_Status")).isNull())
        t.setField(QStringLiteral("Goods_Status"), 0);
    const QString missing = OrderFormDocument::missingLineFields(
        t.field(QStringLiteral("Goods_Code")), t.field(QStringLiteral("Goods_name")), t.field(QStringLiteral("Goods_Unit")));
    if (!missing.isEmpty()) {
        ui::Dialogs::current().information(QStringLiteral("请填写[") + missing.left(missing.size() - 1) + QLatin1Char(']'));
        return false;
    }
    return true;
}

void TOrvane_Order_Form_GoodsEdit_Frm::save()
{
    if (!isModified() || !validate())
        return;
    // After a save the line counts as existing: the code locks, and a later cancel no longer
    // removes the row.
    mMode = Existing;
    BufferedTable &t = mDocument.lines();
    // Posts only when editing; an unchanged New line just switches mode.
    if (t.isEditing()) {
        t.post();
        mDocument.markLinesChanged();
    }
    mCodeLocked = true;
    mCode->setReadOnly(true);
}

void TOrvane_Order_Form_GoodsEdit_Frm::cancelLine()
{
    if (isModified()) {
        BufferedTable &t = mDocument.lines();
        if (t.isEditing())
            t.cancel();
        if (mMode == New) {
            const int row = t.current();
            // Removes the row only when it is current and still marked Inserted in the buffer.
            if (row >= 0 && row < t.rowCount() && t.rowState(row) == BufferedTable::RowState::Inserted)
                t.removeRow(row);
        }
    }
    mMode = Existing;
}

void TOrvane_Order_Form_GoodsEdit_Frm::saveAndExit()
{
    if (isModified()) {
        // Validates here so a refusal leaves the dialog open before the save action runs.
        if (!validate() || !mActions.runAction(QStringLiteral("Action_Save")))
            return;
    }
    // mClosing makes any later closeEditor call return at once instead of asking again.
    mClosing = true;
    QDialog::done(QDialog::Accepted);
}

void TOrvane_Order_Form_GoodsEdit_Frm::addNext()
{
    if (isModified()) {
        if (!validate() || !mActions.runAction(QStringLiteral("Action_Save")))
            return;
    }
    // A series of doors shares most of its details: the next line starts with them.
    const QVariantMap details = ProductionDetails::shared(mDocument.lines());
    mDocument.appendLine();
    ProductionDetails::apply(details, mDocument.lines());
    // The copied details are posted with the new row. Mode New then makes cancelling remove it and
    // reopens the code for editing.
    mDocument.lines().post();
    mMode = New;
    loadLine();
}

void TOrvane_Order_Form_GoodsEdit_Frm::closeEditor()
{
    if (mClosing)
        return;
    if (isModified()) {
        const auto choice = ui::Dialogs::current().askSave(QStringLiteral("该货品内容已更改，是否要保存？"));
        if (choice == ui::Dialogs::SaveChoice::Cancel)
            return;
        if (choice == ui::Dialogs::SaveChoice::Save) {
            if (!validate() || !mActions.runAction(QStringLiteral("Action_Save")))
                return;
        } else if (!mActions.runAction(QStringLiteral("Action_Cancle"))) {
            return;
        }
    }
    mClosing = true;
    QDialog::done(QDialog::Accepted);
}

// Escape and the window's close button end in reject, so both go through the save question.
void TOrvane_Order_Form_GoodsEdit_Frm::reject() { closeEditor(); }

} // namespace qm
