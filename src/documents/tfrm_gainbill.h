#pragma once

#include "documents/orderform.h"
#include "ui/actionmanager.h"
#include "ui/statusline.h"
#include "ui/amountedit.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace qm::ui {
class DataGrid;
class DateEdit;
class HeaderBand;
class MemoEdit;
}

namespace qm {

class RecordFieldBinder;

/// The order-form editor (收据 / 收款收据): the head fields and a read-only
/// grid of the lines, which the line editor changes in the window's copy.
/// Nothing reaches the database before 保存, which writes head and lines in
/// one transaction. Closing with unsaved changes asks whether to save.
class Tfrm_GainBill : public QDialog
{
    Q_OBJECT

public:
    enum Mode { New = 2, Existing = 3 };

    /// `code`: the form to open in Existing mode.
    Tfrm_GainBill(int mode, const QString &code = QString(), QWidget *parent = nullptr);

    ui::ActionManager &actions() { return mActions; }
    OrderFormDocument &document() { return mDocument; }
    int mode() const { return mDocument.mode(); }
    ui::HeaderBand *band() const { return mBand; }
    ui::DataGrid *grid() const { return mGrid; }
    QLineEdit *hotelEdit() const { return mHotel; }
    QLineEdit *clientEdit() const { return mClient; }
    QLineEdit *keyinDateEdit() const { return mKeyinDate; }
    ui::AmountEdit *earnestEdit() const { return mEarnest; }
    ui::AmountEdit *preferentialEdit() const { return mPreferential; }
    QCheckBox *paidBox() const { return mPaid; }
    ui::DateEdit *payDateEdit() const { return mPayDate; }
    ui::DateEdit *sendDateEdit() const { return mSendDate; }
    QPushButton *otherButton() const { return mOther; }
    /// Shows or hides the lines' series and tracking columns (显示生产资料).
    QToolButton *productionButton() const { return mProductionButton; }
    bool saveSucceeded() const { return mSaveOk; }

    /// The close check; false when the window has to stay open.
    bool checkChange();
    void closeEditor();
    void reject() override;

    /// The line that says what was saved and when.
    ui::StatusLine *statusLine() const { return mStatus; }
    /// 客户名称's button and F4: the client chosen in the client list fills the head and links it.
    void pickClient();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void initDataSource();
    void loadHead();
    void save();
    void addGoods();
    void editGoods();
    void deleteGoods();
    void print();
    void refreshLines();
    /// Reads the goods names and units of the grid's lookup columns again.
    void reloadLookups();
    void setNumber(const QString &field, const ui::AmountEdit *edit);

    OrderFormDocument mDocument;
    int mOpenMode;
    QString mOpenCode;
    ui::ActionManager mActions{this};
    ui::StatusLine *mStatus = nullptr;
    RecordFieldBinder *mBinder;
    ui::HeaderBand *mBand;
    QLineEdit *mCode;
    QLineEdit *mHotel;
    QLineEdit *mClient;
    ui::DateEdit *mSendDate;
    ui::AmountEdit *mEarnest;
    QCheckBox *mPaid;
    ui::DateEdit *mPayDate;
    QLineEdit *mKeyinDate;
    QLineEdit *mPhone;
    ui::MemoEdit *mRemark;
    QPushButton *mOther;
    QToolButton *mProductionButton;
    ui::AmountEdit *mPreferential;
    QWidget *mPreferentialLabel;
    ui::DataGrid *mGrid;
    bool mLoading = false;
    bool mShown = false;
    bool mSaveOk = false;
    bool mCheckOk = false;
    bool mClosing = false;
};

} // namespace qm
