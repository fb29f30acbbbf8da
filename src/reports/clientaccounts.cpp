/*
 * Builds the SQL for a client's statement of account and for aged receivables, binds their values
 * and turns the returned rows into ClientStatement and AgedBalance values. The static builders
 * return text plus named values; statement() and agedReceivables() run them through Query on the
 * shared connection. Every query counts only quotations in force and dates them by order date,
 * falling back to keyin date. Money read back is rounded to two decimals before any sum or
 * comparison in C++.
 */
#include "reports/clientaccounts.h"

#include "app/error.h"
#include "db/connection.h"
#include "db/decimal.h"
#include "db/query.h"

#include <algorithm>

namespace qm::reports {

namespace {

/// Quotations in force, with the day they count on.
const QString kInForce = QStringLiteral("q.state = 1 AND COALESCE(q.IsDelete, 0) = 0");
// Spliced in as %2 wherever a quotation's day is selected or compared, so the period, opening and
// aging all use the same day.
const QString kQuotationDay = QStringLiteral("COALESCE(q.Order_Date, q.Keyin_Date)");

// Rounds to cents. A null value gives 0, so an empty sum reads as 0.00.
double money(const QVariant &value) { return roundToScale(value.toDouble(), 2); }

} // namespace

ClientAccounts::Statement ClientAccounts::linesStatement(const QString &clientCode, const QDate &from, const QDate &to)
{
    // The end bound is exclusive and one day later, so anything timed on the last day is included.
    // For to = day D, the bound is D+1 at midnight.
    const QDate end = to.addDays(1);
    Statement s;
    s.sql = QStringLiteral(
        "SELECT %2 AS day, 0 AS sort, q.BillNo AS number, q.BillNo AS quotation, q.Total_Price AS charge, 0 AS payment"
        "  FROM Query_Quotation_Head_list q"
        " WHERE q.ClientNo = :c1 AND %1 AND %2 >= :from1 AND %2 < :end1"
        " UNION ALL "
        "SELECT r.keyin_Date AS day, 1 AS sort, r.BillNo AS number, r.QuotationNo AS quotation, 0 AS charge, r.TotalPrice AS payment"
        "  FROM Receipt_Head r JOIN Query_Quotation_Head_list q ON q.BillNo = r.QuotationNo"
        " WHERE q.ClientNo = :c2 AND %1 AND r.keyin_Date >= :from2 AND r.keyin_Date < :end2"
        " ORDER BY 1, 2, 3").arg(kInForce, kQuotationDay);
    // Each placeholder appears once in the SQL, so the same client, start and end are bound under
    // separate names for each half of the UNION.
    s.values = {{QStringLiteral("c1"), clientCode}, {QStringLiteral("c2"), clientCode}, {QStringLiteral("from1"), from},
                {QStringLiteral("from2"), from},     {QStringLiteral("end1"), end},       {QStringLiteral("end2"), end}};
    return s;
}

ClientAccounts::Statement ClientAccounts::agedStatement(const QDate &asOf)
{
    // The age of an amount on asOf is counted in whole days from the day its
    // quotation is due; the bucket edges are days, bound as dates:
    // "due >= asOf - 30 days" (from the day's start) is an age of at most 30 days.
    const QDate end = asOf.addDays(1);
    // Quotations with a client code are grouped by it and named from Client. Those without are
    // grouped by their typed Add_ClientName, named by MAX(Rummery). Only amounts still owed above
    // 0.005 after receipts up to asOf count, so settled and overpaid quotations drop out.
    Statement s;
    // The receipts are summed per quotation in one pass and joined, and the
    // client's name is looked up once per group: a lookup per quotation
    // made the server walk its indexes 100,000 times.
    s.sql = QStringLiteral(
        "SELECT a.client, a.linked,"
        "       COALESCE((SELECT c.Corp_name FROM Client c WHERE a.linked = 1 AND c.Corp_code = a.client ORDER BY c.ID LIMIT 1),"
        "                a.typed) AS name,"
        "       a.b30, a.b60, a.b90, a.bover"
        "  FROM (SELECT CASE WHEN COALESCE(q.ClientNo, '') = '' THEN q.Add_ClientName ELSE q.ClientNo END AS client,"
        "               CASE WHEN COALESCE(q.ClientNo, '') = '' THEN 0 ELSE 1 END AS linked,"
        "               MAX(q.Rummery) AS typed,"
        "               SUM(CASE WHEN due >= :d30 THEN owed ELSE 0 END) AS b30,"
        "               SUM(CASE WHEN due < :d30b AND due >= :d60 THEN owed ELSE 0 END) AS b60,"
        "               SUM(CASE WHEN due < :d60b AND due >= :d90 THEN owed ELSE 0 END) AS b90,"
        "               SUM(CASE WHEN due < :d90b THEN owed ELSE 0 END) AS bover"
        "          FROM (SELECT q.ClientNo, q.Add_ClientName, q.Rummery, COALESCE(q.Send_Date, %2) AS due,"
        "                       q.Total_Price - COALESCE(p.paid, 0) AS owed"
        "                  FROM Query_Quotation_Head_list q"
        "                  LEFT JOIN (SELECT r.QuotationNo, SUM(r.TotalPrice) AS paid FROM Receipt_Head r"
        "                              WHERE r.keyin_Date < :end1 GROUP BY r.QuotationNo) p ON p.QuotationNo = q.BillNo"
        "                 WHERE %1 AND %2 < :end2) q"
        "         WHERE q.owed > 0.005"
        "         GROUP BY CASE WHEN COALESCE(q.ClientNo, '') = '' THEN q.Add_ClientName ELSE q.ClientNo END,"
        "                  CASE WHEN COALESCE(q.ClientNo, '') = '' THEN 0 ELSE 1 END) a").arg(kInForce, kQuotationDay);
    // Each edge is bound twice because each placeholder is used once. With asOf on day 100, d30 is
    // day 70: a quotation due on day 70 lands in b30, and one due on day 69 lands in b60.
    s.values = {{QStringLiteral("d30"), asOf.addDays(-30)}, {QStringLiteral("d30b"), asOf.addDays(-30)},
                {QStringLiteral("d60"), asOf.addDays(-60)}, {QStringLiteral("d60b"), asOf.addDays(-60)},
                {QStringLiteral("d90"), asOf.addDays(-90)}, {QStringLiteral("d90b"), asOf.addDays(-90)},
                {QStringLiteral("end1"), end},              {QStringLiteral("end2"), end}};
    return s;
}

ClientStatement ClientAccounts::statement(const QString &clientCode, const QDate &from, const QDate &to) const
{
    // Equal dates are allowed and give a one-day period.
    if (!from.isValid() || !to.isValid() || from > to)
        throw Error(QStringLiteral("对账期间不对：开始日期应早于结束日期"));
    // If several Client rows share the code, the one with the lowest ID is used.
    const RowSet client = Query(mConnection, QStringLiteral(
        "SELECT c.Corp_code, c.Corp_name, c.Linkman_name, c.Corp_address FROM Client c WHERE c.Corp_code = :code ORDER BY c.ID LIMIT 1"))
                              .bind(QStringLiteral("code"), clientCode)
                              .open();
    if (client.isEmpty())
        throw Error(QStringLiteral("客户[%1]不存在").arg(clientCode));
    ClientStatement s;
    s.clientCode = client.value(0, 0).toString();
    // An empty company name falls back to the contact's name.
    s.clientName = client.value(0, 1).toString().isEmpty() ? client.value(0, 2).toString() : client.value(0, 1).toString();
    s.address = client.value(0, 3).toString();
    s.from = from;
    s.to = to;

    // What was owed when the period began: the quotations before it less their receipts before it.
    Query opening(mConnection, QStringLiteral(
        "SELECT (SELECT COALESCE(SUM(q.Total_Price), 0) FROM Query_Quotation_Head_list q"
        "         WHERE q.ClientNo = :c1 AND %1 AND %2 < :from1)"
        "     - (SELECT COALESCE(SUM(r.TotalPrice), 0) FROM Receipt_Head r JOIN Query_Quotation_Head_list q ON q.BillNo = r.QuotationNo"
        "         WHERE q.ClientNo = :c2 AND %1 AND r.keyin_Date < :from2)").arg(kInForce, kQuotationDay));
    opening.bind(QStringLiteral("c1"), clientCode).bind(QStringLiteral("c2"), clientCode)
        .bind(QStringLiteral("from1"), from).bind(QStringLiteral("from2"), from);
    // The opening balance uses the same in-force and day rules as the lines, but for days before
    // from. A receipt dated before from is subtracted here even when its quotation is dated inside
    // the period.
    s.opening = money(opening.open().value(0, 0));

    const Statement lines = linesStatement(clientCode, from, to);
    Query query(mConnection, lines.sql);
    // The builder's values are bound by name; their map order does not matter.
    for (auto it = lines.values.cbegin(); it != lines.values.cend(); ++it)
        query.bind(it.key(), it.value());
    const RowSet rows = query.open();
    double balance = s.opening;
    for (int r = 0; r < rows.recordCount(); ++r) {
        StatementLine line;
        line.date = RowSet::toDateTime(rows.value(r, 0));
        // The sort column from linesStatement tells the kinds apart: 0 is a quotation and 1 is a
        // receipt. Within one moment, quotations sort first.
        line.kind = rows.value(r, 1).toInt() == 0 ? QStringLiteral("订货单") : QStringLiteral("收款");
        line.number = rows.value(r, 2).toString();
        line.quotation = rows.value(r, 3).toString();
        line.charge = money(rows.value(r, 4));
        line.payment = money(rows.value(r, 5));
        // Rounding after every line keeps the running balance on cents. For example, opening
        // 100.00, then a charge of 50.00, then a payment of 30.00 gives 150.00 and then 120.00.
        balance = roundToScale(balance + line.charge - line.payment, 2);
        line.balance = balance;
        s.lines << line;
    }
    // With no lines in the period, closing equals opening.
    s.closing = balance;
    return s;
}

QVector<AgedBalance> ClientAccounts::agedReceivables(const QDate &asOf) const
{
    if (!asOf.isValid())
        throw Error(QStringLiteral("账龄的截止日期不对"));
    const Statement aged = agedStatement(asOf);
    Query query(mConnection, aged.sql);
    for (auto it = aged.values.cbegin(); it != aged.values.cend(); ++it)
        query.bind(it.key(), it.value());
    const RowSet rows = query.open();
    QVector<AgedBalance> balances;
    for (int r = 0; r < rows.recordCount(); ++r) {
        AgedBalance b;
        b.client = rows.value(r, 0).toString();
        // The SQL gives 1 for a grouping by client code and 0 for a grouping by typed name.
        b.linked = rows.value(r, 1).toInt() == 1;
        b.name = rows.value(r, 2).toString();
        b.days0to30 = money(rows.value(r, 3));
        b.days31to60 = money(rows.value(r, 4));
        b.days61to90 = money(rows.value(r, 5));
        b.over90 = money(rows.value(r, 6));
        balances << b;
    }
    // Largest total first; equal totals are ordered by the client text. Totals are sums of already
    // rounded buckets.
    std::stable_sort(balances.begin(), balances.end(), [](const AgedBalance &a, const AgedBalance &b) {
        return a.total() != b.total() ? a.total() > b.total() : a.client < b.client;
    });
    return balances;
}

} // namespace qm::reports
