#include "documents/quotationreceipts.h"

#include "app/error.h"
#include "db/connection.h"
#include "db/decimal.h"
#include "db/query.h"
#include "db/recordnumbering.h"
#include "db/rowset.h"
#include "documents/quotationdocument.h"

#include <QDateTime>

namespace qm {

QuotationReceipts::QuotationReceipts(Connection &connection, const QString &quotationNo)
    : mConnection(connection), mQuotationNo(quotationNo), mReceipts(connection, QStringLiteral("Receipt_Head")),
      mLines(connection, QStringLiteral("Receipt_Detail"))
{
}

void QuotationReceipts::reopen()
{
    mReceipts.open(QStringLiteral("QuotationNo = :QuotationNo"), {{QStringLiteral("QuotationNo"), mQuotationNo}},
                   QStringLiteral("id"));
    mLines.open(QStringLiteral("HeadNo = :HeadNo"), {{QStringLiteral("HeadNo"), mQuotationNo}}, QStringLiteral("id"));
}

QVariantMap QuotationReceipts::figures() const
{
    Query query(mConnection, QStringLiteral("SELECT * FROM Query_Quotation_Head_list WHERE BillNo = :BillNo"));
    RowSet &rows = query.bind(QStringLiteral("BillNo"), mQuotationNo).open();
    QVariantMap row;
    if (rows.isEmpty())
        return row;
    for (int column = 0; column < rows.fieldCount(); ++column)
        row.insert(rows.fieldNames().at(column).toLower(), rows.value(0, column));
    return row;
}

void QuotationReceipts::lockQuotation()
{
    Query(mConnection, QStringLiteral("SELECT id FROM Quotation_Head WHERE BillNo = :BillNo") + mConnection.dialect().forUpdate())
        .bind(QStringLiteral("BillNo"), mQuotationNo)
        .open();
}

bool QuotationReceipts::setUp(const QString &user, const QDate &today)
{
    bool generated = true;
    Transaction transaction(mConnection, true);
    lockQuotation();
    ensureDepositReceipt(user, today);
    Query count(mConnection, QStringLiteral("SELECT COUNT(*) AS n FROM Receipt_Detail WHERE HeadNo = :HeadNo"));
    if (count.bind(QStringLiteral("HeadNo"), mQuotationNo).open().asInt(QStringLiteral("n")) == 0) {
        try {
            generateGoods(); // a savepoint of its own inside this transaction
        } catch (const Error &) {
            generated = false;
        }
    }
    transaction.commit();
    reopen();
    return generated;
}

void QuotationReceipts::insertReceipt(int kind, const QVariant &amount, const QVariant &remark, const QString &user,
                                      const QDate &today)
{
    const QString number = RecordNumbering(mConnection).next(QStringLiteral("Receipt_Head"), QStringLiteral("BillNo"), false, today);
    Query(mConnection, QStringLiteral("INSERT INTO Receipt_Head (QuotationNo, BillNo, BillType, keyin_Date, keyin_User, TotalPrice, remark)"
                                      " VALUES (:QuotationNo, :BillNo, :BillType, :keyin_Date, :keyin_User, :TotalPrice, :remark)"))
        .bind(QStringLiteral("QuotationNo"), mQuotationNo)
        .bind(QStringLiteral("BillNo"), number)
        .bind(QStringLiteral("BillType"), kind)
        .bind(QStringLiteral("keyin_Date"), QDateTime(today, QTime(0, 0)))
        .bind(QStringLiteral("keyin_User"), user)
        .bind(QStringLiteral("TotalPrice"), amount)
        .bind(QStringLiteral("remark"), remark)
        .execute();
}

namespace {

/// The quotation's deposit as a receipt amount (in cents).
QVariant depositOf(Connection &connection, const QString &quotationNo)
{
    Query query(connection, QStringLiteral("SELECT earnest FROM Quotation_Head WHERE BillNo = :BillNo"));
    RowSet &rows = query.bind(QStringLiteral("BillNo"), quotationNo).open();
    if (rows.isEmpty() || rows.value(0, 0).isNull())
        return 0;
    return roundToScale(rows.value(0, 0).toDouble(), 2);
}

} // namespace

bool QuotationReceipts::ensureDepositReceipt(const QString &user, const QDate &today)
{
    Transaction transaction(mConnection, true);
    lockQuotation();
    Query count(mConnection, QStringLiteral("SELECT COUNT(*) AS n FROM Receipt_Head WHERE QuotationNo = :QuotationNo"));
    if (count.bind(QStringLiteral("QuotationNo"), mQuotationNo).open().asInt(QStringLiteral("n")) > 0)
        return false;
    insertReceipt(0, depositOf(mConnection, mQuotationNo), QVariant(), user, today);
    transaction.commit();
    return true;
}

void QuotationReceipts::generateGoods()
{
    Transaction transaction(mConnection, true);
    lockQuotation();
    Query(mConnection, QStringLiteral("DELETE FROM Receipt_Detail WHERE HeadNo = :HeadNo"))
        .bind(QStringLiteral("HeadNo"), mQuotationNo)
        .execute();
    QuotationDocument::step(QStringLiteral("delete"));
    // One line per goods name, size and unit, in the print order of the
    // first quotation line of each group, quantities to four places and
    // amounts to cents as the quotation lines hold them (ROUND of a decimal
    // rounds half away from zero on both engines).
    Query(mConnection, QStringLiteral(
        "INSERT INTO Receipt_Detail (HeadNo, GoodsClassName, GoodsClassSize, GoodsClassUnit, QTY, Price, Total_Price, Remark)"
        " SELECT CAST(:HeadNo AS VARCHAR(50)), g.Goods_name, g.Goods_size, g.Goods_unit,"
        "   ROUND(COALESCE(SUM(s.QTY), 0), 4),"
        "   CASE WHEN COALESCE(SUM(s.QTY), 0) <> 0"
        "        THEN ROUND(COALESCE(SUM(s.Total_Price), 0) * 1.0 / SUM(s.QTY), 2) ELSE 0 END,"
        "   ROUND(COALESCE(SUM(s.Total_Price), 0), 2), ''"
        " FROM Quotation_Detail s LEFT JOIN goods g ON g.code = s.GoodsNo"
        " WHERE s.HeadNo = :QuotationNo"
        " GROUP BY g.Goods_name, g.Goods_size, g.Goods_unit"
        " ORDER BY MIN(s.SortNo), MIN(s.id)"))
        .bind(QStringLiteral("HeadNo"), mQuotationNo)
        .bind(QStringLiteral("QuotationNo"), mQuotationNo)
        .execute();
    QuotationDocument::step(QStringLiteral("goods"));
    Query freight(mConnection, QStringLiteral("SELECT Freight FROM Quotation_Head WHERE BillNo = :BillNo"));
    RowSet &rows = freight.bind(QStringLiteral("BillNo"), mQuotationNo).open();
    const double amount = rows.isEmpty() ? 0.0 : rows.value(0, 0).toDouble();
    if (amount > 0) {
        Query(mConnection, QStringLiteral("INSERT INTO Receipt_Detail (HeadNo, GoodsClassName, Total_Price) VALUES (:HeadNo, :name, :amount)"))
            .bind(QStringLiteral("HeadNo"), mQuotationNo)
            .bind(QStringLiteral("name"), QStringLiteral("运费"))
            .bind(QStringLiteral("amount"), roundToScale(amount, 2))
            .execute();
        QuotationDocument::step(QStringLiteral("freight"));
    }
    transaction.commit();
}

QString QuotationReceipts::addReceipt(const QString &user, const QDate &today)
{
    Query remark(mConnection, QStringLiteral("SELECT Remark FROM Quotation_Head WHERE BillNo = :BillNo"));
    RowSet &rows = remark.bind(QStringLiteral("BillNo"), mQuotationNo).open();
    // The receipt's remark holds 50 characters; a longer quotation remark is cut.
    const QVariant text = rows.isEmpty() || rows.value(0, 0).isNull() ? QVariant() : QVariant(rows.value(0, 0).toString().left(50));
    Transaction transaction(mConnection, true);
    insertReceipt(1, QVariant(), text, user, today);
    Query last(mConnection, QStringLiteral("SELECT BillNo FROM Receipt_Head WHERE QuotationNo = :q ORDER BY id DESC LIMIT 1"));
    const QString number = last.bind(QStringLiteral("q"), mQuotationNo).open().asString(QStringLiteral("BillNo"));
    transaction.commit();
    return number;
}

void QuotationReceipts::refreshDeposit(const QString &user, const QDate &today)
{
    Transaction transaction(mConnection, true);
    lockQuotation();
    Query(mConnection, QStringLiteral("DELETE FROM Receipt_Head WHERE BillType = 0 AND QuotationNo = :QuotationNo"))
        .bind(QStringLiteral("QuotationNo"), mQuotationNo)
        .execute();
    QuotationDocument::step(QStringLiteral("deposit"));
    insertReceipt(0, depositOf(mConnection, mQuotationNo), QVariant(), user, today);
    transaction.commit();
}

int QuotationReceipts::appendLine()
{
    const int row = mLines.appendRow();
    mLines.setValue(row, QStringLiteral("HeadNo"), mQuotationNo);
    mLines.setValue(row, QStringLiteral("GoodsClassName"), QStringLiteral("aa"));
    return row;
}

void QuotationReceipts::recomputeLine(int row)
{
    const double qty = mLines.value(row, QStringLiteral("QTY")).toDouble();
    const double price = mLines.value(row, QStringLiteral("Price")).toDouble();
    mLines.setValue(row, QStringLiteral("Total_Price"), roundToScale(qty * price, 2));
}

} // namespace qm
