#pragma once

#include "db/rowset.h"
#include "ui/actionmanager.h"

#include <QDialog>

class QMenu;
class QToolButton;

namespace qm::ui {
class DataGrid;
class DateEdit;
class HeaderBand;
}

namespace qm {

/// The order-form list (收据记录表): every order form with the sum of its
/// lines, a date search on the entry date, add / edit / print / delete, and
/// the pop-up menu that generates the derived forms of the focused form and
/// prints them.
class Tfrm_GainBill_list : public QDialog
{
    Q_OBJECT

public:
    explicit Tfrm_GainBill_list(QWidget *parent = nullptr);
    /// The list restricted as OrderFormDocument::listSql(onlyWith) does.
    explicit Tfrm_GainBill_list(int onlyWith, QWidget *parent = nullptr);

    ui::ActionManager &actions() { return mActions; }
    ui::DataGrid *grid() const { return mGrid; }
    ui::HeaderBand *band() const { return mBand; }
    ui::DateEdit *fromEdit() const { return mFrom; }
    ui::DateEdit *toEdit() const { return mTo; }
    QToolButton *extraButton() const { return mExtra; }
    /// The band's button whose menu generates and prints the derived forms.
    QToolButton *formsButton() const { return mFormsButton; }
    QMenu *operateMenu() const { return mMenu; }
    const RowSet &rows() const { return mRows; }

    /// Re-reads the list.
    void requery();
    /// 查询: the forms entered from the From day through the whole To day.
    void search();
    /// Selects the rows whose Order_Form_Code is in `codes`.
    void selectCodes(const QStringList &codes);

    /// The pop-up menu's commands, run as the guarded actions they are.
    void generateWorkForm();
    void generateWareOutForm();
    void generateShipmentForm();
    void printWorkForm();
    void printWareOutForm();
    void printShipmentForm();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void add();
    void edit();
    void print();
    void remove();
    void generate(int kind);
    void printDerived(int kind);
    QStringList selectedCodes() const;

    int mOnlyWith = 0;
    RowSet mRows;
    ui::ActionManager mActions{this};
    ui::HeaderBand *mBand;
    ui::DataGrid *mGrid;
    ui::DateEdit *mFrom;
    ui::DateEdit *mTo;
    QToolButton *mExtra;
    QToolButton *mFormsButton;
    QMenu *mMenu;
    bool mShown = false;
};

} // namespace qm
