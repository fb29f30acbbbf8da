/*
 * Edits the current row of a PayoutRecords table in place. The date, amount and remark editors
 * write into the buffered row as they change, and mLoading mutes the date and settled-amount
 * handlers while loadRow() fills the editors. Saving settles the amount, checks the required
 * fields and then sends every pending change of the table. mMode is Adding while an appended row
 * has not been saved: such a row counts as modified, and cancelling drops it. 增加下个商品 saves and
 * then appends another row; closing asks about unsaved changes first.
 */
#include "finance/tfrm_payout_edit.h"

#include "finance/expensesubject.h"
#include "finance/payoutrecords.h"
#include "masterdata/recordfieldbinder.h"
#include "ui/amountedit.h"
#include "ui/dateedit.h"
#include "ui/dialogs.h"
#include "ui/headerband.h"
#include "ui/okcancelbuttons.h"
#include "ui/memoedit.h"
#include "ui/standardkeys.h"
#include "ui/windowfit.h"

#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

Tfrm_payout_edit::Tfrm_payout_edit(PayoutRecords &records, Mode mode, QWidget *parent)
    : QDialog(parent), mRecords(records), mMode(mode)
{
    setObjectName(QStringLiteral("frm_payout_edit"));
    setWindowTitle(QStringLiteral("支出编辑"));
    // The binder carries the remark between the row and its memo, and loadRow() refreshes it
    // together with the other editors.
    mBinder = new RecordFieldBinder(records.table(), this);

    mActions.addAction(QStringLiteral("Action_AddGoods"), QStringLiteral("增加下个商品"), [this] { addNext(); });
    mActions.addAction(QStringLiteral("Action_SaveAndExit"), QStringLiteral("保存并关闭"), [this] { saveAndExit(); });
    mActions.addAction(QStringLiteral("Action_Save"), QStringLiteral("保存"), [this] { save(); });
    // closeEditor() runs the cancel through this action name.
    mActions.addAction(QStringLiteral("Action_Cancle"), QStringLiteral("取消"), [this] { cancelRow(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    // The header text comes from the subject, so an unknown code throws here.
    mBand = new ui::HeaderBand(expenseSubject(records.subjectCode()).editHeader, this);
    mBand->addStretch();
    layout->addWidget(mBand);

    auto *box = new QGroupBox(QStringLiteral("基本资料"), this);
    auto *form = new QFormLayout(box);
    mDate = new ui::DateEdit(box);
    mDate->setObjectName(QStringLiteral("edit_paytime"));
    form->addRow(QStringLiteral("发生日期"), mDate);
    mAmount = new ui::AmountEdit(QStringLiteral("支出金额"), box);
    mAmount->setObjectName(QStringLiteral("edit_totalprice"));
    mAmount->setFormat(ui::AmountFormat(PayoutRecords::AmountScale));
    form->addRow(QStringLiteral("支出金额："), mAmount);
    mRemark = new ui::MemoEdit(box);
    mRemark->setObjectName(QStringLiteral("edit_remark"));
    mRemark->setMinimumHeight(80);
    // The remark reaches the row through the binder rather than through a handler written here.
    mBinder->bindMemo(mRemark, QStringLiteral("remark"), 50);
    form->addRow(QStringLiteral("支出备注："), mRemark);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 6, 12, 6);
    body->addWidget(box);
    layout->addLayout(body, 1);

    auto *buttons = new ui::ButtonRow(this);
    auto addButton = [buttons](const QString &text) { return buttons->add(text); };
    mAddNext = addButton(QStringLiteral("增加下个商品"));
    mActions.bind(mAddNext, &QPushButton::clicked, QStringLiteral("Action_AddGoods"));
    mActions.bind(addButton(QStringLiteral("保存并关闭")), &QPushButton::clicked, QStringLiteral("Action_SaveAndExit"));
    // The close button goes through closeEditor(), which asks about unsaved changes.
    connect(addButton(QStringLiteral("关闭")), &QPushButton::clicked, this, [this] { closeEditor(); });
    layout->addLayout(buttons);

    connect(mDate, &ui::DateEdit::dateChanged, this, [this](const QDate &date) {
        if (mLoading)
            return;
        // A cleared date stores null, which missingFields() then reports as 费用发生日期. A valid date
        // is stored at midnight, the same as appendNew() stores it.
        mRecords.table().setField(QStringLiteral("paytime"), date.isValid() ? QVariant(QDateTime(date, QTime(0, 0))) : QVariant());
    });
    // Each keystroke that leaves an amount puts it into the row (so the row
    // counts as changed); a text that is no amount yet is refused at save.
    connect(mAmount, &QLineEdit::textEdited, this, [this] {
        if (mAmount->isAmount())
            mRecords.table().setField(QStringLiteral("totalprice"), mAmount->value());
    });
    connect(mAmount, &ui::AmountEdit::valueSettled, this, [this](const QVariant &value) {
        BufferedTable &t = mRecords.table();
        // Skipped while the row is being loaded, and skipped when the row already holds this
        // value.
        if (!mLoading && t.field(QStringLiteral("totalprice")) != value)
            t.setField(QStringLiteral("totalprice"), value);
    });

    // Appending a further row is offered only while adding.
    mAddNext->setVisible(mMode == Mode::Adding);
    loadRow();
    mStatus = ui::StatusLine::addTo(this);
    // Action_Save has no button; it is reached through the save key and through runAction.
    ui::bindSaveKey(this, mActions.action(QStringLiteral("Action_Save")));
    ui::fitToScreen(this, QSize(460, sizeHint().height()));
}

void Tfrm_payout_edit::loadRow()
{
    const BufferedTable &t = mRecords.table();
    // Setting the editors below must not write back into the row.
    mLoading = true;
    mBinder->load();
    const QVariant paytime = t.field(QStringLiteral("paytime"));
    // A null date leaves the date editor empty; any other value is converted with
    // RowSet::toDateTime.
    mDate->setDate(paytime.isNull() ? QDate() : RowSet::toDateTime(paytime).date());
    const QVariant amount = t.field(QStringLiteral("totalprice"));
    mAmount->setValue(amount);
    mLoading = false;
}

bool Tfrm_payout_edit::isModified() const
{
    const BufferedTable &t = mRecords.table();
    // An unsaved appended row always counts as modified, even if untouched, so closing it asks and
    // cancelling drops it. An open edit counts as well.
    if (mMode == Mode::Adding || t.isEditing())
        return true;
    const int row = t.current();
    // Otherwise the row counts as modified when its state in the copy is not Unchanged.
    return row >= 0 && row < t.rowCount() && t.rowState(row) != BufferedTable::RowState::Unchanged;
}

bool Tfrm_payout_edit::validate()
{
    // The editors write into the row as they change; the amount is held to
    // its scale here, as leaving the field does, or refused naming the field.
    if (!mAmount->settle())
        return false;
    const QStringList missing = mRecords.missingFields();
    if (missing.isEmpty())
        return true;
    // With both fields missing the message reads 请填写[费用名目,费用发生日期].
    ui::Dialogs::current().information(QStringLiteral("请填写[") + missing.join(QLatin1Char(',')) + QLatin1Char(']'));
    return false;
}

void Tfrm_payout_edit::save()
{
    // Returns quietly when nothing has changed or the input is refused.
    if (!isModified() || !validate())
        return;
    BufferedTable &t = mRecords.table();
    // An edit is opened if none is open, so PayoutRecords::save() always has one to post before
    // applying updates.
    if (!t.isEditing())
        t.edit();
    mRecords.save();
    // Once saved, the row is no longer new, so from now on isModified() depends on its state in
    // the copy.
    mMode = Mode::Editing;
    mStatus->showSaved(QString());
}

void Tfrm_payout_edit::cancelRow()
{
    if (isModified()) {
        // The row goes back to what the database holds: an appended row is
        // dropped, an edited one loses its open edit and also a change that a
        // failed save left pending, so no later save of the list sends it.
        BufferedTable &t = mRecords.table();
        const int row = t.current();
        // A row inside the table is reverted to its stored values. Otherwise the open edit is
        // cancelled.
        if (row >= 0 && row < t.rowCount())
            t.revertRow(row);
        else
            t.cancel();
    }
    // After a cancel the row is no longer a pending new row.
    mMode = Mode::Editing;
    const BufferedTable &t = mRecords.table();
    // While closing, the editors are not refilled, since the window is going away.
    if (!mClosing && t.current() >= 0 && t.current() < t.rowCount())
        loadRow();
}

void Tfrm_payout_edit::saveAndExit()
{
    if (isModified()) {
        if (!validate())
            return;
        // A save action that returns false keeps the dialog open with what was typed.
        if (!mActions.runAction(QStringLiteral("Action_Save")))
            return;
    }
    closeEditor();
}

void Tfrm_payout_edit::addNext()
{
    if (isModified()) {
        if (!validate())
            return;
        if (!mActions.runAction(QStringLiteral("Action_Save")))
            return;
    }
    // After the save, a further row dated today is appended and becomes current. loadRow() then
    // shows it in the editors.
    mRecords.appendNew();
    mMode = Mode::Adding;
    loadRow();
}

void Tfrm_payout_edit::closeEditor()
{
    // Once closing has begun, further close requests return at once.
    if (mClosing)
        return;
    if (isModified()) {
        const auto choice = ui::Dialogs::current().askSave(QStringLiteral("该货品内容已更改，是否要保存？"));
        if (choice == ui::Dialogs::SaveChoice::Cancel)
            return;
        if (choice == ui::Dialogs::SaveChoice::Save) {
            if (!validate() || !mActions.runAction(QStringLiteral("Action_Save")))
                return;
        } else {
            // 否 closes whatever the rights allow: when Action_Cancle is
            // refused, the unsaved row is dropped all the same.
            mClosing = true;
            // mClosing was set just before this, so the cancel does not refill the editors.
            if (!mActions.runAction(QStringLiteral("Action_Cancle")))
                cancelRow();
        }
    }
    mClosing = true;
    // Closes through done() directly, because reject() itself is routed back here.
    QDialog::done(QDialog::Accepted);
}

// Escape and closing the window both come here, so they ask about unsaved changes too.
void Tfrm_payout_edit::reject() { closeEditor(); }

} // namespace qm
