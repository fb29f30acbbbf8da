#pragma once

#include "documents/quotationdocument.h"
#include "ui/actionmanager.h"
#include "ui/statusline.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace qm::ui {
class DataGrid;
class DateEdit;
}

namespace qm {

/// The quotation editor (订货单编辑): one quotation's head and goods lines,
/// held in the window until 保存 writes them in one transaction. Opened by
/// the quotation list in mode 2 (new), 3 (existing, BillNo) or 5 (new,
/// copied from SourceBillNo); a successful save turns the mode into 3.
class TForm_Quotation_Edit : public QDialog
{
    Q_OBJECT

public:
    enum OpenMode { NewMode = 2, EditMode = 3, CopyMode = 5 };

    explicit TForm_Quotation_Edit(QWidget *parent = nullptr);

    // Set by the opener before showing.
    int OpenMode = NewMode;
    QString BillNo;
    QString SourceBillNo;

    ui::ActionManager &actions() { return mActions; }
    QuotationDocument &document() { return mDocument; }
    ui::DataGrid *grid() const { return mGrid; }
    /// The editor of a head field (QLineEdit, or ui::DateEdit for Send_Date).
    QWidget *fieldEditor(const QString &field) const { return mEditors.value(field.toLower()); }
    QLabel *notice() const { return mNotice; }
    QCheckBox *extraInfoBox() const { return mExtraInfo; }
    QToolButton *printButton() const { return mPrintButton; }
    /// Runs the set-up (Action_InitDataSource) now, as showing the window does.
    void initialise();
    /// Whether the last save and the last close check succeeded.
    bool saveSucceeded() const { return mSaveOk; }
    bool checkSucceeded() const { return mCheckOk; }

    void reject() override;

    /// The line that says what was saved and when.
    ui::StatusLine *statusLine() const { return mStatus; }
protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildActions();
    void buildLayout();
    void initDataSource();
    void showHead();
    /// The text a head editor shows for the document's value of `key` (a lower-case field).
    QString headText(const QString &key) const;
    /// True when a head editor's text differs from the document's value.
    bool editorsChanged() const;
    /// Forgets every edit and shows the quotation as the book holds it.
    void discardEdits();
    /// Puts the head editors' texts into the document (an edit in progress is posted).
    void postEditors();
    void save();
    /// 客户名称's button and F4: the client chosen in the client list fills the head and links it.
    void pickClient();
    void checkChange();
    void addGoods();
    void deleteGoods();
    void goodsEdit();
    void showPicture();
    void moveLine(bool up);
    void openReceipts();
    void print(int style);
    void printPurchaseOrder();
    void refreshGoodsLookup();
    void lineChanged(int row, const QString &field);
    /// Runs the close check; returns whether the window may go on (close, print).
    bool runCheck();

    QuotationDocument mDocument;
    ui::ActionManager mActions{this};
    ui::StatusLine *mStatus = nullptr;
    QHash<QString, QWidget *> mEditors;
    ui::DateEdit *mSendDate = nullptr;
    QLineEdit *mPreferential = nullptr;
    QLabel *mPreferentialLabel = nullptr;
    QLabel *mNotice = nullptr;
    QCheckBox *mExtraInfo = nullptr;
    QToolButton *mPrintButton = nullptr;
    ui::DataGrid *mGrid = nullptr;
    bool mSaveOk = false;
    bool mCheckOk = true;
    bool mInitialised = false;
    bool mClosing = false;
    bool mShowingHead = false;
};

} // namespace qm
