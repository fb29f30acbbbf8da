#pragma once

#include "ui/actionmanager.h"

#include <QDialog>
#include <QHash>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qm::ui {
class DataGrid;
}

namespace qm {

class QuotationReceipts;

/// The receipts of one quotation (收据列表): the quotation's figures, its
/// receipts and the receipt goods lines every receipt prints. Every posted
/// change is written at once, and the figures are read again after each
/// change of a receipt.
class TForm_Receipt : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Receipt(QWidget *parent = nullptr);
    ~TForm_Receipt() override;

    /// The quotation's BillNo, set by the opener before showing.
    QString QuotationNo;

    ui::ActionManager &actions() { return mActions; }
    ui::DataGrid *receiptGrid() const { return mReceiptGrid; }
    ui::DataGrid *goodsGrid() const { return mGoodsGrid; }
    QuotationReceipts *receipts() const { return mReceipts.get(); }
    /// The read-only figure shown for a column of the quotation row.
    QString figureText(const QString &field) const;
    QLineEdit *figureEditor(const QString &field) const { return mFigures.value(field.toLower()); }
    /// Runs the set-up (Action_InitDataSource) now, as showing the window does.
    void initialise();

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void initDataSource();
    void readFigures();
    void addReceipt();
    void deleteReceipts();
    void refreshDeposit();
    void printReceipt();
    void addLine();
    void deleteLines();
    void regenerate();
    /// Writes the pending changes of both grids.
    void postAll();
    /// Sends a grid's pending change at once. When the book refuses it (a
    /// row another workstation deleted), the change is dropped, the grid
    /// re-reads what the book holds and the refusal is thrown to be shown once.
    void send(ui::DataGrid *grid);
    /// Asks once before a receipt of `amount` takes more than is due, naming
    /// the amount due; on 否 the row gets its amount back. Returns whether to go on.
    bool confirmOverpayment(int row, double amount);
    void receiptChanged(int row, const QString &field);
    void lineChanged(int row, const QString &field);

    std::unique_ptr<QuotationReceipts> mReceipts;
    ui::ActionManager mActions{this};
    QHash<QString, QLineEdit *> mFigures;
    QLineEdit *mPreferential = nullptr;
    QLabel *mPreferentialLabel = nullptr;
    ui::DataGrid *mReceiptGrid = nullptr;
    ui::DataGrid *mGoodsGrid = nullptr;
    bool mInitialised = false;
};

} // namespace qm
