#pragma once

#include "ui/actionmanager.h"
#include "ui/statusline.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace qm::ui {
class AmountEdit;
class DateEdit;
class HeaderBand;
class MemoEdit;
}

namespace qm {

class PayoutRecords;
class RecordFieldBinder;

/// The expense dialog (支出编辑) over the current row of the expense list's
/// copy. In adding mode the row was appended by the list (or by
/// 增加下个商品) and reaches the database only through 保存; closing with
/// changes asks whether to save them.
class Tfrm_payout_edit : public QDialog
{
    Q_OBJECT

public:
    enum class Mode { Adding, Editing };

    Tfrm_payout_edit(PayoutRecords &records, Mode mode, QWidget *parent = nullptr);

    ui::ActionManager &actions() { return mActions; }
    Mode mode() const { return mMode; }
    ui::HeaderBand *band() const { return mBand; }
    ui::DateEdit *dateEdit() const { return mDate; }
    ui::AmountEdit *amountEdit() const { return mAmount; }
    ui::MemoEdit *remarkEdit() const { return mRemark; }
    QPushButton *addNextButton() const { return mAddNext; }

    /// True when the current row has changes that are not in the database,
    /// or the dialog is adding a row.
    bool isModified() const;
    /// Shows "请填写[...]" for the empty required fields; false when any is empty.
    bool validate();
    /// Closes as 关闭 does, asking about unsaved changes.
    void closeEditor();

    void reject() override;

    /// The line that says what was saved and when.
    ui::StatusLine *statusLine() const { return mStatus; }
private:
    void save();
    void cancelRow();
    void saveAndExit();
    void addNext();
    void loadRow();

    PayoutRecords &mRecords;
    Mode mMode;
    ui::ActionManager mActions{this};
    ui::StatusLine *mStatus = nullptr;
    ui::HeaderBand *mBand;
    RecordFieldBinder *mBinder;
    ui::DateEdit *mDate;
    ui::AmountEdit *mAmount;
    ui::MemoEdit *mRemark;
    QPushButton *mAddNext;
    bool mLoading = false;
    bool mClosing = false;
};

} // namespace qm
