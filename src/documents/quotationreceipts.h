#pragma once

#include "db/bufferedtable.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace qm {

class Connection;

/// The receipts of one quotation (Receipt_Head rows whose QuotationNo is
/// the quotation's BillNo) and the receipt goods lines every one of them
/// prints (Receipt_Detail rows whose HeadNo is that BillNo).
///
/// Receipt amounts and receipt-line figures keep the scale of their columns
/// (AmountScale, QuantityScale): a value is rounded half away from zero,
/// once, when it is written.
class QuotationReceipts
{
public:
    /// Decimals of Receipt_Head.TotalPrice, Receipt_Detail.Price and
    /// Receipt_Detail.Total_Price as the tables declare them.
    static constexpr int AmountScale = 2;
    /// Decimals of Receipt_Detail.QTY.
    static constexpr int QuantityScale = 4;

    QuotationReceipts(Connection &connection, const QString &quotationNo);

    const QString &quotationNo() const { return mQuotationNo; }
    /// The receipts, for a grid; each posted change is sent at once by the window.
    BufferedTable &receipts() { return mReceipts; }
    /// The receipt goods lines, for a grid.
    BufferedTable &lines() { return mLines; }
    /// Reads receipts and lines again.
    void reopen();

    /// The quotation's row of Query_Quotation_Head_list (empty when there is none).
    QVariantMap figures() const;
    /// What is due on the quotation with the saved receipt `receiptId` left
    /// out (a new receipt: none left out): the amount that receipt may take
    /// before the quotation is overpaid.
    double dueWithout(const QVariant &receiptId) const;

    /// The first opening, in one write transaction: the deposit receipt
    /// (kind 0, amount = the quotation's deposit) when the quotation has no
    /// receipt, and the receipt goods when it has none. Opens both sets.
    /// Returns false when the generation of the goods failed (then only it
    /// was undone, the deposit receipt stays).
    bool setUp(const QString &user, const QDate &today = QDate::currentDate());
    /// Adds the deposit receipt when the quotation has no receipt at all;
    /// returns whether it did. Checked and written in one write transaction,
    /// so two workstations never both add one.
    bool ensureDepositReceipt(const QString &user, const QDate &today = QDate::currentDate());
    /// Replaces the receipt goods lines by those generated from the
    /// quotation's lines, in one transaction: one line per goods name, size
    /// and unit (quantity and amount summed, price = amount ÷ quantity, 0 for
    /// a quantity of 0) and a "运费" line with the freight when it is above 0.
    /// Throws qm::DbError on failure; then the earlier lines stay.
    void generateGoods();
    /// Adds a further receipt (kind 1) carrying the quotation's remark; returns its number.
    QString addReceipt(const QString &user, const QDate &today = QDate::currentDate());
    /// Deletes the deposit receipt and adds a fresh one with the current
    /// deposit, in one transaction; further receipts stay.
    void refreshDeposit(const QString &user, const QDate &today = QDate::currentDate());
    /// Appends a receipt goods line for the user to fill in ("aa" as its name); returns its row.
    int appendLine();
    /// Sets Total_Price = QTY × Price of a receipt goods line.
    void recomputeLine(int row);

private:
    /// Inside a write transaction: holds the quotation's head row until the
    /// commit, so that a second workstation's check-then-write on the same
    /// quotation waits for this one (PostgreSQL; SQLite's BEGIN IMMEDIATE
    /// already admits one writer).
    void lockQuotation();
    void insertReceipt(int kind, const QVariant &amount, const QVariant &remark, const QString &user, const QDate &today);

    Connection &mConnection;
    QString mQuotationNo;
    BufferedTable mReceipts;
    BufferedTable mLines;
};

} // namespace qm
