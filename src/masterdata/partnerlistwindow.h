#pragma once

#include "masterdata/partnerkind.h"
#include "masterdata/partnerrecords.h"
#include "ui/actionmanager.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QToolButton;

namespace qm::ui {
class DataGrid;
}

namespace qm {

class CategoryTreePane;
class PartnerEditWindow;

/// The client list and the supplier list: a category tree beside the
/// records of the focused category, with new, edit, delete, pick and print
/// actions. In select mode another window picks one record through it.
class PartnerListWindow : public QDialog
{
    Q_OBJECT

public:
    PartnerListWindow(const PartnerKind &kind, QWidget *parent = nullptr);
    ~PartnerListWindow() override;

    // The select contract: set SelectMode before showing; after result OK
    // read SelectedCode and SelectedId.
    bool SelectMode = false;
    QString SelectedCode;
    int SelectedId = 0;

    ui::ActionManager &actions() { return mActions; }
    CategoryTreePane *categories() const { return mCategories; }
    ui::DataGrid *grid() const { return mGrid; }
    PartnerRecords &records() { return mRecords; }
    QLabel *locationLabel() const { return mLocation; }
    QLineEdit *searchBox() const { return mSearch; }
    /// The statement and codes of the last address-label printout (clients).
    const QStringList &printedCodes() const { return mPrintedCodes; }

    void done(int result) override;

protected:
    /// The editor window of this list over its records.
    virtual std::unique_ptr<PartnerEditWindow> createEditor() = 0;
    void showEvent(QShowEvent *event) override;

private:
    void showRecords(const QVariant &categoryId);
    void pick();
    void checkReturnValue();
    void addRecord();
    void editRecord();
    void deleteRecords();
    void openPriceTable();
    /// 往来单据 (clients): the chosen client's documents.
    void openDocuments();
    /// 按名称关联单据 (clients): documents typed without a client, linked by their names.
    void linkDocuments();
    /// 对账单 (clients): the chosen client's statement of account.
    void openStatement();
    /// The row of the client a client command is for (the current row, else
    /// the first selected), or -1 after saying that none is chosen.
    int chosenClientRow();
    void printLabels();
    /// Shows the editor on the records' current row; returns whether the user kept the row.
    /// Runs the editor on the current row; `savedCode` receives the code it saved under.
    bool runEditor(QString *savedCode = nullptr);

    const PartnerKind &mKind;
    PartnerRecords mRecords;
    ui::ActionManager mActions{this};
    CategoryTreePane *mCategories;
    ui::DataGrid *mGrid;
    QLabel *mLocation;
    QLineEdit *mSearch;
    QToolButton *mSelectButton;
    QStringList mPrintedCodes;
    int mPendingResult = -1;
};

} // namespace qm
