/*
 * Builds the SQL text and bound values of the statistics: income from the receipts of quotations,
 * expenses from payout rows with their subject names, profit as a union of both, and a one-row
 * heading for empty reports. Each statement takes its date bounds from periodCondition, the shared
 * PeriodText, ChartFile, Sys_Corp_name and UndatedNote columns from commonColumns, and a count of
 * undated rows from undatedJoin, all writing into the same value map. The Dialect supplies the
 * month and day expressions. Criteria values are bound by name, and user text reaches LIKE only
 * through containsPattern.
 */
#include "reports/statisticsstatements.h"

#include "db/connection.h"
#include "db/dialect.h"
#include "db/query.h"
#include "documents/quotationdocument.h"

namespace qm::reports {

namespace {

// The ParamentName under which Sys_Status_Describe holds the expense subjects; it is bound as
// :param and :undatedParam.
const QString kSubjectParameter = QStringLiteral("费用名目");

/// " AND column >= :fromN AND column < :toN" for the bounds that are set.
QString periodCondition(const QString &column, const StatisticsCriteria &c, const QString &suffix, QVariantMap *values)
{
    // The suffix keeps names apart when one statement filters two places, e.g. :from1 in a
    // subquery and :from2 outside it.
    QString sql;
    if (c.from.isValid()) {
        sql += QStringLiteral(" AND %1 >= :from%2").arg(column, suffix);
        values->insert(QStringLiteral("from") + suffix, c.from);
    }
    if (c.to.isValid()) {
        sql += QStringLiteral(" AND %1 < :to%2").arg(column, suffix);
        // The upper bound is the next day, exclusive, so a time anywhere on the To day counts: To
        // 2024-03-31 binds 2024-04-01, and 23:59 on the 31st still passes.
        values->insert(QStringLiteral("to") + suffix, c.to.addDays(1));
    }
    return sql;
}

/// Undated receipts of quotations in force (rows of older books).
const QString kUndatedReceipts = QStringLiteral(
    "(SELECT COUNT(*) FROM Receipt_Head u JOIN Quotation_Head uh ON u.QuotationNo = uh.BillNo"
    " WHERE u.keyin_Date IS NULL AND uh.state = 1 AND %1)");
QString undatedReceipts()
{
    // Fills the placeholder with QuotationDocument's condition on the alias uh.
    return kUndatedReceipts.arg(QuotationDocument::liveCondition(QStringLiteral("uh")));
}

/// Undated expenses whose subject has a name.
const QString kUndatedExpenses = QStringLiteral(
    "(SELECT COUNT(*) FROM payout u JOIN Sys_Status_Describe ub ON ub.StatusValue = u.subject AND ub.ParamentName = :undatedParam"
    " WHERE u.paytime IS NULL)");

/// The one-row table `un` whose column n is `count`, the number of rows left
/// out for want of a date, to be joined to a statement's rows.
QString undatedJoin(const QString &count, QVariantMap *values)
{
    // The name is bound only when the count refers to it, so a heading of receipts alone binds
    // none.
    if (count.contains(QLatin1String(":undatedParam")))
        values->insert(QStringLiteral("undatedParam"), kSubjectParameter);
    // Cross-joining a one-row table adds n to every row without changing the number of rows.
    return QStringLiteral(" CROSS JOIN (SELECT %1 AS n) un").arg(count);
}

/// The columns every statistics row carries besides its own; UndatedNote
/// says how many rows were left out for want of a date (empty when none),
/// from the table of undatedJoin().
QString commonColumns(const StatisticsCriteria &c, QVariantMap *values)
{
    // The CASTs give the bound values a text type in the result columns.
    values->insert(QStringLiteral("period"), StatisticsStatements::periodText(c.from, c.to));
    values->insert(QStringLiteral("chart"), c.chartFile);
    // The note's words are bound, not spliced; n = 3 gives "另有 3 笔记录没有日期，未计入统计。", and n = 0 gives
    // an empty note.
    values->insert(QStringLiteral("undatedBefore"), QStringLiteral("另有 "));
    values->insert(QStringLiteral("undatedAfter"), QStringLiteral(" 笔记录没有日期，未计入统计。"));
    // LIMIT 1 with ORDER BY f.id takes the firm with the lowest id, so there is at most one name.
    return QStringLiteral(
        "CAST(:period AS VARCHAR(100)) AS PeriodText, CAST(:chart AS VARCHAR(1000)) AS ChartFile,"
        " (SELECT f.Corp_name FROM Sys_Corp f ORDER BY f.id LIMIT 1) AS Sys_Corp_name,"
        " CASE WHEN un.n > 0 THEN CAST(:undatedBefore AS VARCHAR(20)) || CAST(un.n AS VARCHAR(20)) || CAST(:undatedAfter AS VARCHAR(40))"
        " ELSE '' END AS UndatedNote");
}

} // namespace

StatisticsStatement StatisticsStatements::income(const Dialect &dialect, const StatisticsCriteria &c)
{
    StatisticsStatement s;
    // One row per dated receipt of a live quotation in the period. ReceiptBillCount counts the
    // quotation's receipts in the same period (suffix 1) while the outer filter uses suffix 2.
    // QString::arg fills placeholders by number, so %6 is the undated join though it appears
    // before %5.
    s.sql = QStringLiteral(
                "SELECT h.*, s.keyin_Date AS Payday, s.TotalPrice AS PayPrice,"
                " (SELECT COUNT(*) FROM Receipt_Head r WHERE r.QuotationNo = h.BillNo%1) AS ReceiptBillCount,"
                " %2 AS PayMonth, %3"
                " FROM Receipt_Head s JOIN Query_Quotation_Head_list h ON s.QuotationNo = h.BillNo%6"
                " WHERE h.state = 1 AND s.keyin_Date IS NOT NULL AND %5%4"
                " ORDER BY PayMonth, h.BillNo, s.BillNo")
                .arg(periodCondition(QStringLiteral("r.keyin_Date"), c, QStringLiteral("1"), &s.values),
                     dialect.yearMonth(QStringLiteral("s.keyin_Date")), commonColumns(c, &s.values),
                     periodCondition(QStringLiteral("s.keyin_Date"), c, QStringLiteral("2"), &s.values),
                     QuotationDocument::liveCondition(QStringLiteral("h")),
                     undatedJoin(undatedReceipts(), &s.values));
    return s;
}

StatisticsStatement StatisticsStatements::expense(const Dialect &dialect, const StatisticsCriteria &c)
{
    StatisticsStatement s;
    // Bound once, used by the join.
    s.values.insert(QStringLiteral("param"), kSubjectParameter);
    QString where = periodCondition(QStringLiteral("a.paytime"), c, QStringLiteral("1"), &s.values);
    // An empty code means every subject, as the "全部" choice of expenseTypes() gives.
    if (!c.subjectCode.isEmpty()) {
        where += QStringLiteral(" AND a.subject = :subject");
        s.values.insert(QStringLiteral("subject"), c.subjectCode);
    }
    // No remark criterion means no filter; an empty one keeps rows with a NULL or '' remark; any
    // other text matches as a substring.
    if (c.remark) {
        if (c.remark->isEmpty()) {
            where += QStringLiteral(" AND (a.remark IS NULL OR a.remark = '')");
        } else {
            where += QStringLiteral(" AND a.remark LIKE :remark ESCAPE '\\'");
            // The pattern escapes with a backslash, matching the ESCAPE clause.
            s.values.insert(QStringLiteral("remark"), containsPattern(*c.remark));
        }
    }
    // The id at the end of ORDER BY makes the order the same on every run for rows that tie on
    // day, subject and remark.
    s.sql = QStringLiteral(
                "SELECT a.*, b.StatusName AS statusname, %1 AS PayMonth, %2 AS PayDay, %3"
                " FROM payout a JOIN Sys_Status_Describe b ON b.StatusValue = a.subject AND b.ParamentName = :param%5"
                " WHERE a.paytime IS NOT NULL%4"
                " ORDER BY PayDay, a.subject, a.remark NULLS FIRST, a.id")
                .arg(dialect.yearMonth(QStringLiteral("a.paytime")), dialect.day(QStringLiteral("a.paytime")),
                     commonColumns(c, &s.values), where, undatedJoin(kUndatedExpenses, &s.values));
    return s;
}

StatisticsStatement StatisticsStatements::heading(const StatisticsCriteria &c, bool receipts, bool expenses)
{
    StatisticsStatement s;
    QStringList counts;
    if (receipts)
        counts << undatedReceipts();
    if (expenses)
        counts << kUndatedExpenses;
    // With neither kind counted the count is 0, so the note stays empty.
    if (counts.isEmpty())
        counts << QStringLiteral("0");
    const QString columns = commonColumns(c, &s.values);
    // Selecting from a one-row table gives exactly one row even when the book has no data.
    s.sql = QStringLiteral("SELECT %1 FROM (SELECT 1 AS one) x%2").arg(columns, undatedJoin(counts.join(QStringLiteral(" + ")), &s.values));
    return s;
}

StatisticsStatement StatisticsStatements::profit(const Dialect &dialect, const StatisticsCriteria &c)
{
    StatisticsStatement s;
    s.values.insert(QStringLiteral("param"), kSubjectParameter);
    // Each expense row carries 0 income and each receipt row 0 expense, so Balance is the row's
    // own profit and the months can sum both columns.
    s.sql = QStringLiteral(
                "SELECT t.billdate, t.subject_name, t.Income_price, t.PayoutPrice, t.remark,"
                " t.Income_price - t.PayoutPrice AS Balance, %1 AS PayMonth, %2"
                " FROM ("
                "SELECT a.paytime AS billdate, b.StatusName AS subject_name, 0 AS Income_price,"
                " a.totalprice AS PayoutPrice, a.remark AS remark, 0 AS RowKind, a.id AS RowId"
                " FROM payout a JOIN Sys_Status_Describe b ON b.StatusValue = a.subject AND b.ParamentName = :param"
                " WHERE a.paytime IS NOT NULL%3"
                " UNION ALL "
                "SELECT s.keyin_Date, '收款收据', s.TotalPrice, 0, h.Rummery || '(' || h.Add_ClientName || ')', 1, s.id"
                " FROM Receipt_Head s JOIN Quotation_Head h ON s.QuotationNo = h.BillNo"
                " WHERE h.state = 1 AND s.keyin_Date IS NOT NULL AND %5%4"
                // Rows of one moment: expenses before receipts, each in the order entered.
                ") t%6 ORDER BY t.billdate, t.RowKind, t.RowId")
                .arg(dialect.yearMonth(QStringLiteral("t.billdate")), commonColumns(c, &s.values),
                     periodCondition(QStringLiteral("a.paytime"), c, QStringLiteral("1"), &s.values),
                     periodCondition(QStringLiteral("s.keyin_Date"), c, QStringLiteral("2"), &s.values),
                     QuotationDocument::liveCondition(QStringLiteral("h")),
                     undatedJoin(undatedReceipts() + QStringLiteral(" + ") + kUndatedExpenses, &s.values));
    // Both undated counts are added into one note.
    return s;
}

QString StatisticsStatements::periodText(const QDate &from, const QDate &to)
{
    const QString format = QStringLiteral("yyyy-MM-dd");
    // Both dates give "2024-01-01 至 2024-03-31", only From gives "2024-01-01 起", only To gives "截至
    // 2024-03-31", neither gives "全部日期".
    if (from.isValid() && to.isValid())
        return from.toString(format) + QStringLiteral(" 至 ") + to.toString(format);
    if (from.isValid())
        return from.toString(format) + QStringLiteral(" 起");
    if (to.isValid())
        return QStringLiteral("截至 ") + to.toString(format);
    return QStringLiteral("全部日期");
}

QString StatisticsStatements::containsPattern(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    // Backslash, percent and underscore are escaped so they match themselves: "50%_off" becomes
    // "%50\%\_off%".
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('%') || ch == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += ch;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

const QVector<QPair<QString, QString>> &StatisticsStatements::expenseTypes()
{
    // The codes are compared with payout.subject; the first entry's empty code means no subject
    // filter.
    static const QVector<QPair<QString, QString>> types = {
        {QStringLiteral("全部"), QString()}, {QStringLiteral("运输费"), QStringLiteral("0")},
        {QStringLiteral("工资"), QStringLiteral("1")}, {QStringLiteral("日杂费"), QStringLiteral("2")},
        {QStringLiteral("汇款"), QStringLiteral("3")}};
    return types;
}

QStringList StatisticsStatements::remarkChoices(Connection &connection, const QString &subjectCode)
{
    // Two texts, so an empty code needs no bound value.
    Query q(connection, subjectCode.isEmpty()
                            ? QStringLiteral("SELECT DISTINCT remark FROM payout ORDER BY remark")
                            : QStringLiteral("SELECT DISTINCT remark FROM payout WHERE subject = :subject ORDER BY remark"));
    if (!subjectCode.isEmpty())
        q.bind(QStringLiteral("subject"), subjectCode);
    const RowSet &rows = q.open();
    QStringList remarks;
    bool empty = false;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QString remark = rows.value(r, 0).toString();
        // The first empty remark is kept as '' and every later one skipped, wherever NULL and ''
        // sort.
        if (remark.isEmpty()) {
            // NULL and '' are one choice: both mean "no remark".
            if (empty)
                continue;
            empty = true;
        }
        remarks << remark;
    }
    return remarks;
}

} // namespace qm::reports
