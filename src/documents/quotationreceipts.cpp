/*
 * Keeps the receipts of one quotation and the goods lines they print, both found by the
 * quotation's BillNo. setUp runs the first opening in a single write transaction: it locks the
 * quotation's head row, adds the deposit receipt if there is none, and generates goods lines if
 * there are none. ensureDepositReceipt, generateGoods and refreshDeposit each open a transaction
 * and take the lock themselves, so they also work when called alone. After a write, reopen reads
 * both buffered tables again. The write paths call QuotationDocument::step between statements, so
 * a test can break off a write halfway.
 */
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
    // Receipts are matched by QuotationNo, but lines are matched by HeadNo against the quotation's
    // own BillNo, not a receipt's number, so all receipts of the quotation share one set of lines;
    // ordering by id keeps the order in which rows were inserted.
    mReceipts.open(QStringLiteral("QuotationNo = :QuotationNo"), {{QStringLiteral("QuotationNo"), mQuotationNo}},
                   QStringLiteral("id"));
    mLines.open(QStringLiteral("HeadNo = :HeadNo"), {{QStringLiteral("HeadNo"), mQuotationNo}}, QStringLiteral("id"));
}

QVariantMap QuotationReceipts::figures() const
{
    // The live condition leaves out a deleted quotation, so its figures come back empty, just as
    // for a quotation that does not exist.
    Query query(mConnection, QStringLiteral("SELECT * FROM Query_Quotation_Head_list h WHERE BillNo = :BillNo AND ")
                                 + QuotationDocument::liveCondition(QStringLiteral("h")));
    RowSet &rows = query.bind(QStringLiteral("BillNo"), mQuotationNo).open();
    QVariantMap row;
    if (rows.isEmpty())
        return row;
    // Column names are lowercased so callers look up keys such as "leave_money" however the view
    // spells them.
    for (int column = 0; column < rows.fieldCount(); ++column)
        row.insert(rows.fieldNames().at(column).toLower(), rows.value(0, column));
    return row;
}

double QuotationReceipts::dueWithout(const QVariant &receiptId) const
{
    // With no row the key is missing, and its invalid value reads as 0.
    double due = figures().value(QStringLiteral("leave_money")).toDouble();
    // The saved amount of the receipt being edited is added back. Example: 300 is left to pay and
    // that receipt was saved at 100, so it may hold up to 400. A receipt of another quotation
    // matches nothing and adds nothing.
    if (!receiptId.isNull()) {
        Query saved(mConnection, QStringLiteral("SELECT TotalPrice FROM Receipt_Head WHERE id = :id AND QuotationNo = :QuotationNo"));
        RowSet &rows = saved.bind(QStringLiteral("id"), receiptId).bind(QStringLiteral("QuotationNo"), mQuotationNo).open();
        if (!rows.isEmpty())
            due += rows.value(0, 0).toDouble();
    }
    return roundToScale(due, AmountScale);
}

void QuotationReceipts::lockQuotation()
{
    // The selected row is not read; what matters is the row lock held until the enclosing
    // transaction commits. If the quotation is missing, nothing is locked.
    Query(mConnection, QStringLiteral("SELECT id FROM Quotation_Head WHERE BillNo = :BillNo") + mConnection.dialect().forUpdate())
        .bind(QStringLiteral("BillNo"), mQuotationNo)
        .open();
}

bool QuotationReceipts::setUp(const QString &user, const QDate &today)
{
    bool generated = true;
    Transaction transaction(mConnection, true);
    lockQuotation();
    // The inner transaction opened there runs inside this one; its result is not needed here.
    ensureDepositReceipt(user, today);
    Query count(mConnection, QStringLiteral("SELECT COUNT(*) AS n FROM Receipt_Detail WHERE HeadNo = :HeadNo"));
    // Goods are generated only while the quotation has no receipt line at all, so lines from
    // earlier openings or typed by hand survive later openings.
    if (count.bind(QStringLiteral("HeadNo"), mQuotationNo).open().asInt(QStringLiteral("n")) == 0) {
        try {
            generateGoods(); // a savepoint of its own inside this transaction
        } catch (const Error &) {
            // Only the generation is undone; the deposit receipt above still commits, and the
            // caller learns of the failure through the false result.
            generated = false;
        }
    }
    transaction.commit();
    // Reading again after the commit lets the grids show the rows just written.
    reopen();
    return generated;
}

void QuotationReceipts::insertReceipt(int kind, const QVariant &amount, const QVariant &remark, const QString &user,
                                      const QDate &today)
{
    // The number is drawn inside the caller's transaction, together with the insert that uses it.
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
    return roundToScale(rows.value(0, 0).toDouble(), QuotationReceipts::AmountScale);
}

} // namespace

bool QuotationReceipts::ensureDepositReceipt(const QString &user, const QDate &today)
{
    Transaction transaction(mConnection, true);
    lockQuotation();
    Query count(mConnection, QStringLiteral("SELECT COUNT(*) AS n FROM Receipt_Head WHERE QuotationNo = :QuotationNo"));
    if (count.bind(QStringLiteral("QuotationNo"), mQuotationNo).open().asInt(QStringLiteral("n")) > 0)
        return false;
    // Kind 0 is the deposit receipt; it has no remark. A quotation without a deposit still gets
    // one, with amount 0.
    insertReceipt(0, depositOf(mConnection, mQuotationNo), QVariant(), user, today);
    transaction.commit();
    return true;
}

void QuotationReceipts::generateGoods()
{
    Transaction transaction(mConnection, true);
    lockQuotation();
    // Every existing line goes first, hand-typed ones included; a throw in any later step rolls
    // the delete back with the rest.
    Query(mConnection, QStringLiteral("DELETE FROM Receipt_Detail WHERE HeadNo = :HeadNo"))
        .bind(QStringLiteral("HeadNo"), mQuotationNo)
        .execute();
    QuotationDocument::step(QStringLiteral("delete"));
    // One line per goods name, size and unit, in the print order of the
    // first quotation line of each group. The sums are taken exactly, in
    // whole ten-thousandths of a quantity and whole cents of an amount (a
    // sum of floating values may fall just under a half: 145.49 + 496.34 +
    // 33.67), and each figure is then rounded once, half away from zero, to
    // the receipt line's scale: quantities to four places, money to cents.
    Query groups(mConnection, QStringLiteral(
        "SELECT g.Goods_name AS name, g.Goods_size AS size, g.Goods_unit AS unit,"
        "   SUM(CAST(ROUND(COALESCE(s.QTY, 0) * 10000) AS BIGINT)) AS qty_units,"
        "   SUM(CAST(ROUND(COALESCE(s.Total_Price, 0) * 100) AS BIGINT)) AS cents"
        " FROM Quotation_Detail s LEFT JOIN goods g ON g.code = s.GoodsNo"
        " WHERE s.HeadNo = :QuotationNo"
        " GROUP BY g.Goods_name, g.Goods_size, g.Goods_unit"
        " ORDER BY MIN(s.SortNo), MIN(s.id)"));
    // Because of the LEFT JOIN, quotation lines whose goods code is no longer in goods fall into
    // one group whose name, size and unit are null.
    const RowSet goodsGroups = groups.bind(QStringLiteral("QuotationNo"), mQuotationNo).open();
    for (int r = 0; r < goodsGroups.recordCount(); ++r) {
        // Example: 12345 summed units become a quantity of 1.2345; 10000 cents become an amount of
        // 100.00, and with a quantity of 3 the price is 33.33.
        const double qty = goodsGroups.value(r, QStringLiteral("qty_units")).toLongLong() / 10000.0;
        const double amount = goodsGroups.value(r, QStringLiteral("cents")).toLongLong() / 100.0;
        Query(mConnection, QStringLiteral(
            "INSERT INTO Receipt_Detail (HeadNo, GoodsClassName, GoodsClassSize, GoodsClassUnit, QTY, Price, Total_Price, Remark)"
            " VALUES (:HeadNo, :name, :size, :unit, :qty, :price, :amount, '')"))
            .bind(QStringLiteral("HeadNo"), mQuotationNo)
            .bind(QStringLiteral("name"), goodsGroups.value(r, QStringLiteral("name")))
            .bind(QStringLiteral("size"), goodsGroups.value(r, QStringLiteral("size")))
            .bind(QStringLiteral("unit"), goodsGroups.value(r, QStringLiteral("unit")))
            .bind(QStringLiteral("qty"), roundToScale(qty, QuantityScale))
            .bind(QStringLiteral("price"), qty != 0 ? roundToScale(amount / qty, AmountScale) : 0.0)
            .bind(QStringLiteral("amount"), roundToScale(amount, AmountScale))
            .execute();
    }
    QuotationDocument::step(QStringLiteral("goods"));
    Query freight(mConnection, QStringLiteral("SELECT Freight FROM Quotation_Head WHERE BillNo = :BillNo"));
    RowSet &rows = freight.bind(QStringLiteral("BillNo"), mQuotationNo).open();
    // A missing head reads as no freight; only a positive freight adds the 运费 line, which carries
    // no quantity or price.
    const double amount = rows.isEmpty() ? 0.0 : rows.value(0, 0).toDouble();
    if (amount > 0) {
        Query(mConnection, QStringLiteral("INSERT INTO Receipt_Detail (HeadNo, GoodsClassName, Total_Price) VALUES (:HeadNo, :name, :amount)"))
            .bind(QStringLiteral("HeadNo"), mQuotationNo)
            .bind(QStringLiteral("name"), QStringLiteral("运费"))
            .bind(QStringLiteral("amount"), roundToScale(amount, AmountScale))
            .execute();
        QuotationDocument::step(QStringLiteral("freight"));
    }
    transaction.commit();
}

QString QuotationReceipts::addReceipt(const QString &user, const QDate &today)
{
    // The remark is read before the transaction starts; a null remark stays null on the receipt.
    Query remark(mConnection, QStringLiteral("SELECT Remark FROM Quotation_Head WHERE BillNo = :BillNo"));
    RowSet &rows = remark.bind(QStringLiteral("BillNo"), mQuotationNo).open();
    // The receipt's remark holds 50 characters; a longer quotation remark is cut.
    const QVariant text = rows.isEmpty() || rows.value(0, 0).isNull() ? QVariant() : QVariant(rows.value(0, 0).toString().left(50));
    Transaction transaction(mConnection, true);
    insertReceipt(1, QVariant(), text, user, today);
    // Inside the same write transaction, the newest id for this quotation is the receipt just
    // inserted, so its number can be returned.
    Query last(mConnection, QStringLiteral("SELECT BillNo FROM Receipt_Head WHERE QuotationNo = :q ORDER BY id DESC LIMIT 1"));
    const QString number = last.bind(QStringLiteral("q"), mQuotationNo).open().asString(QStringLiteral("BillNo"));
    transaction.commit();
    return number;
}

void QuotationReceipts::refreshDeposit(const QString &user, const QDate &today)
{
    Transaction transaction(mConnection, true);
    lockQuotation();
    // Every kind-0 receipt of the quotation is deleted. The goods lines hang on the quotation, not
    // on a receipt, so they are not touched.
    Query(mConnection, QStringLiteral("DELETE FROM Receipt_Head WHERE BillType = 0 AND QuotationNo = :QuotationNo"))
        .bind(QStringLiteral("QuotationNo"), mQuotationNo)
        .execute();
    QuotationDocument::step(QStringLiteral("deposit"));
    insertReceipt(0, depositOf(mConnection, mQuotationNo), QVariant(), user, today);
    transaction.commit();
}

int QuotationReceipts::appendLine()
{
    // The row stays in the buffered table until the window saves it; HeadNo ties it to the
    // quotation.
    const int row = mLines.appendRow();
    mLines.setValue(row, QStringLiteral("HeadNo"), mQuotationNo);
    mLines.setValue(row, QStringLiteral("GoodsClassName"), QStringLiteral("aa"));
    return row;
}

void QuotationReceipts::recomputeLine(int row)
{
    const double qty = mLines.value(row, QStringLiteral("QTY")).toDouble();
    const double price = mLines.value(row, QStringLiteral("Price")).toDouble();
    // Example: 3 × 33.333 = 99.999, stored as 100.00.
    mLines.setValue(row, QStringLiteral("Total_Price"), roundToScale(qty * price, AmountScale));
}

} // namespace qm
