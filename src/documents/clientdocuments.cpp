/*
 * Lists one client's quotations, the receipts against them and the order forms as Rows, newest
 * first, and sums the rows that count. of() runs three queries with the client code bound, each
 * skipping deleted documents, reads money rounded to cents, and then sorts. totals() adds only the
 * rows marked counts.
 */
#include "documents/clientdocuments.h"

#include "db/connection.h"
#include "db/decimal.h"
#include "db/query.h"

#include <algorithm>

namespace qm {

namespace {

// Rounds every amount to two decimals as it is read.
double money(const QVariant &value) { return roundToScale(value.toDouble(), 2); }

} // namespace

QString ClientDocuments::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Quotation: return QStringLiteral("订货单");
    case Kind::Receipt: return QStringLiteral("收款");
    case Kind::OrderForm: break;
    }
    return QStringLiteral("收据");
}

QVector<ClientDocuments::Row> ClientDocuments::of(const QString &clientCode) const
{
    QVector<Row> rows;
    Query quotations(mConnection, QStringLiteral(
        "SELECT q.BillNo, COALESCE(q.Order_Date, q.Keyin_Date), q.Total_Price, q.sum_payed_money, q.Leave_money, q.state, q.isPayAll"
        "  FROM Query_Quotation_Head_list q WHERE q.ClientNo = :c AND COALESCE(q.IsDelete, 0) = 0"));
    const RowSet qs = quotations.bind(QStringLiteral("c"), clientCode).open();
    for (int r = 0; r < qs.recordCount(); ++r) {
        Row row;
        row.kind = Kind::Quotation;
        row.number = qs.value(r, 0).toString();
        row.date = RowSet::toDateTime(qs.value(r, 1));
        row.amount = money(qs.value(r, 2));
        row.received = money(qs.value(r, 3));
        // A quotation counts only in state 1; otherwise its outstanding is 0 and its state shows a
        // void label instead of its pay state.
        row.counts = qs.value(r, 5).toInt() == 1;
        row.outstanding = row.counts ? money(qs.value(r, 4)) : 0;
        row.state = row.counts ? qs.value(r, 6).toString() : QStringLiteral("单据失效");
        rows << row;
    }
    // Receipts belong to the client through their quotation: only receipts whose quotation is the
    // client's and not deleted are read.
    Query receipts(mConnection, QStringLiteral(
        "SELECT r.BillNo, r.keyin_Date, r.TotalPrice, r.QuotationNo FROM Receipt_Head r JOIN Quotation_Head h ON h.BillNo = r.QuotationNo"
        " WHERE h.ClientNo = :c AND COALESCE(h.IsDelete, 0) = 0"));
    const RowSet rs = receipts.bind(QStringLiteral("c"), clientCode).open();
    for (int r = 0; r < rs.recordCount(); ++r) {
        Row row;
        row.kind = Kind::Receipt;
        row.number = rs.value(r, 0).toString();
        row.date = RowSet::toDateTime(rs.value(r, 1));
        row.amount = money(rs.value(r, 2));
        // A receipt's received is its whole amount.
        row.received = row.amount;
        row.quotation = rs.value(r, 3).toString();
        row.state = QStringLiteral("订货单 %1 的收款").arg(row.quotation);
        row.counts = false;
        rows << row;
    }
    // An order form's amount is the sum of its lines' Total_Price, or 0 when it has no lines.
    Query forms(mConnection, QStringLiteral(
        "SELECT o.Order_Form_Code, COALESCE(o.Order_Date, o.Keyin_Date),"
        "       (SELECT COALESCE(SUM(d.Total_Price), 0) FROM Orvane_Order_Form_Detail d WHERE d.Head_Code = o.Order_Form_Code),"
        "       COALESCE(o.earnest, 0), COALESCE(o.preferential, 0), COALESCE(o.isPay, 0)"
        "  FROM Orvane_Order_Form_head o WHERE o.corp_code = :c AND COALESCE(o.IsDelete, 0) = 0"));
    const RowSet fs = forms.bind(QStringLiteral("c"), clientCode).open();
    for (int r = 0; r < fs.recordCount(); ++r) {
        Row row;
        row.kind = Kind::OrderForm;
        row.number = fs.value(r, 0).toString();
        row.date = RowSet::toDateTime(fs.value(r, 1));
        row.amount = money(fs.value(r, 2));
        const bool paid = fs.value(r, 5).toInt() == 1;
        const double discount = money(fs.value(r, 4));
        row.received = paid ? roundToScale(row.amount - discount, 2) : money(fs.value(r, 3));
        row.outstanding = paid ? 0 : roundToScale(row.amount - row.received - discount, 2);
        row.state = paid ? QStringLiteral("已经付清余额") : QStringLiteral("未付清");
        rows << row;
    }
    // On the same date the larger number comes first; the sort is stable, so rows equal in both
    // keep query order (quotations, receipts, order forms).
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        return a.date != b.date ? a.date > b.date : a.number > b.number;
    });
    return rows;
}

ClientDocuments::Totals ClientDocuments::totals(const QVector<Row> &rows)
{
    Totals t;
    for (const Row &r : rows) {
        if (!r.counts)
            continue;
        // Rounded after each addition so floating error does not build up over many rows.
        t.amount = roundToScale(t.amount + r.amount, 2);
        t.received = roundToScale(t.received + r.received, 2);
        t.outstanding = roundToScale(t.outstanding + r.outstanding, 2);
    }
    return t;
}

} // namespace qm
