#include "finance/tfrm_payout_edit.h"

#include "db/decimal.h"
#include "finance/expensesubject.h"
#include "finance/payoutrecords.h"
#include "masterdata/recordfieldbinder.h"
#include "ui/dateedit.h"
#include "ui/dialogs.h"
#include "ui/headerband.h"
#include "ui/okcancelbuttons.h"
#include "ui/memoedit.h"

#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

Tfrm_payout_edit::Tfrm_payout_edit(PayoutRecords &records, Mode mode, QWidget *parent)
    : QDialog(parent), mRecords(records), mMode(mode)
{
    setObjectName(QStringLiteral("frm_payout_edit"));
    setWindowTitle(QStringLiteral("支出编辑"));
    mBinder = new RecordFieldBinder(records.table(), this);

    mActions.addAction(QStringLiteral("Action_AddGoods"), QStringLiteral("增加下个商品"), [this] { addNext(); });
    mActions.addAction(QStringLiteral("Action_SaveAndExit"), QStringLiteral("保存并关闭"), [this] { saveAndExit(); });
    mActions.addAction(QStringLiteral("Action_Save"), QStringLiteral("保存"), [this] { save(); });
    mActions.addAction(QStringLiteral("Action_Cancle"), QStringLiteral("取消"), [this] { cancelRow(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    mBand = new ui::HeaderBand(expenseSubject(records.subjectCode()).editHeader, this);
    mBand->addStretch();
    layout->addWidget(mBand);

    auto *box = new QGroupBox(QStringLiteral("基本资料"), this);
    auto *form = new QFormLayout(box);
    mDate = new ui::DateEdit(box);
    mDate->setObjectName(QStringLiteral("edit_paytime"));
    form->addRow(QStringLiteral("发生日期"), mDate);
    mAmount = new QLineEdit(box);
    mAmount->setObjectName(QStringLiteral("edit_totalprice"));
    mAmount->setValidator(new QIntValidator(mAmount));
    form->addRow(QStringLiteral("支出金额："), mAmount);
    mRemark = new ui::MemoEdit(box);
    mRemark->setObjectName(QStringLiteral("edit_remark"));
    mRemark->setMinimumHeight(80);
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
    connect(addButton(QStringLiteral("关闭")), &QPushButton::clicked, this, [this] { closeEditor(); });
    layout->addLayout(buttons);

    connect(mDate, &ui::DateEdit::dateChanged, this, [this](const QDate &date) {
        if (mLoading)
            return;
        mRecords.table().setField(QStringLiteral("paytime"), date.isValid() ? QVariant(QDateTime(date, QTime(0, 0))) : QVariant());
    });
    connect(mAmount, &QLineEdit::textEdited, this, [this](const QString &text) {
        bool ok = false;
        const double value = text.trimmed().toDouble(&ok);
        mRecords.table().setField(QStringLiteral("totalprice"), ok ? QVariant(roundToScale(value, 2)) : QVariant());
    });

    mAddNext->setVisible(mMode == Mode::Adding);
    loadRow();
    resize(460, sizeHint().height());
}

void Tfrm_payout_edit::loadRow()
{
    const BufferedTable &t = mRecords.table();
    mLoading = true;
    mBinder->load();
    const QVariant paytime = t.field(QStringLiteral("paytime"));
    mDate->setDate(paytime.isNull() ? QDate() : RowSet::toDateTime(paytime).date());
    const QVariant amount = t.field(QStringLiteral("totalprice"));
    mAmount->setText(amount.isNull() ? QString() : QString::number(amount.toLongLong()));
    mLoading = false;
}

bool Tfrm_payout_edit::isModified() const
{
    const BufferedTable &t = mRecords.table();
    if (mMode == Mode::Adding || t.isEditing())
        return true;
    const int row = t.current();
    return row >= 0 && row < t.rowCount() && t.rowState(row) != BufferedTable::RowState::Unchanged;
}

bool Tfrm_payout_edit::validate()
{
    // The editors write into the row as they change, so the row is up to date here.
    const QStringList missing = mRecords.missingFields();
    if (missing.isEmpty())
        return true;
    ui::Dialogs::current().information(QStringLiteral("请填写[") + missing.join(QLatin1Char(',')) + QLatin1Char(']'));
    return false;
}

void Tfrm_payout_edit::save()
{
    if (!isModified() || !validate())
        return;
    BufferedTable &t = mRecords.table();
    if (!t.isEditing())
        t.edit();
    mRecords.save();
    mMode = Mode::Editing;
}

void Tfrm_payout_edit::cancelRow()
{
    if (isModified()) {
        BufferedTable &t = mRecords.table();
        if (t.isEditing())
            t.cancel();
        if (mMode == Mode::Adding) {
            // The appended row never reached the database: drop it from the copy.
            const int row = t.current();
            if (row >= 0 && row < t.rowCount() && t.rowState(row) == BufferedTable::RowState::Inserted)
                t.removeRow(row);
        }
    }
    mMode = Mode::Editing;
}

void Tfrm_payout_edit::saveAndExit()
{
    if (isModified()) {
        if (!validate())
            return;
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
    mRecords.appendNew();
    mMode = Mode::Adding;
    loadRow();
}

void Tfrm_payout_edit::closeEditor()
{
    if (mClosing)
        return;
    if (isModified()) {
        if (ui::Dialogs::current().question(QStringLiteral("该货品内容已更改，是否要保存？"))) {
            if (!validate() || !mActions.runAction(QStringLiteral("Action_Save")))
                return;
        } else if (!mActions.runAction(QStringLiteral("Action_Cancle"))) {
            return;
        }
    }
    mClosing = true;
    QDialog::done(QDialog::Accepted);
}

void Tfrm_payout_edit::reject() { closeEditor(); }

} // namespace qm
