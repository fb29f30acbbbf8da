#pragma once

#include "ui/actionmanager.h"
#include "ui/filtercondition.h"

#include <QDialog>

class QPushButton;
class QToolButton;

namespace qm::ui {
class DataGrid;
class DateEdit;
}

namespace qm {

/// The quotation list (订货单列表): every quotation with its totals and
/// payment state, and the way to create, copy, edit, delete, void and print
/// quotations and to reach their receipts. The grid filters the rows it has
/// read; the query panel sets conditions before the window is shown.
class TForm_Quotation_List : public QDialog
{
    Q_OBJECT

public:
    /// The statement of the list's rows (the list filters them on the workstation).
    static QString listStatement();

    explicit TForm_Quotation_List(QWidget *parent = nullptr);

    ui::ActionManager &actions() { return mActions; }
    ui::DataGrid *grid() const { return mGrid; }
    ui::DateEdit *dateFrom() const { return mFrom; }
    ui::DateEdit *dateTo() const { return mTo; }
    QToolButton *extraInfoButton() const { return mExtraButton; }
    QToolButton *printButton() const { return mPrintButton; }
    /// Reads the list (as showing the window does); the filter stays.
    void openData();
    /// The 查询 button: the date search on 订货日期.
    void search();
    /// The 显示附加信息 / 隐藏附加信息 button.
    void toggleExtraInfo();
    /// The BillNo of the focused row, or empty.
    QString focusedBillNo() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void add();
    void edit();
    void copyAdd();
    void remove();
    void setState(bool inForce);
    void openReceipts();
    void print(int style);
    void printPurchaseOrder();
    /// 对账单: the statement of account of the chosen quotation's client.
    void openStatement();
    /// Reads the list again and puts the focus on the view row `position` (when it exists).
    void reload(int position = -1);
    /// The selected row, or -1 after showing `message` (when there is none).
    int selectedRow(const QString &message);

    ui::ActionManager mActions{this};
    ui::DataGrid *mGrid = nullptr;
    ui::DateEdit *mFrom = nullptr;
    ui::DateEdit *mTo = nullptr;
    QToolButton *mExtraButton = nullptr;
    QToolButton *mPrintButton = nullptr;
    bool mOpened = false;
};

} // namespace qm
