#pragma once

#include <QDate>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>
#include <optional>

namespace qm {
class Connection;
class Dialect;
}

namespace qm::reports {

/// What the statistics windows ask for. An invalid date sets no bound on its
/// side; the To date includes its whole day.
struct StatisticsCriteria
{
    QDate from;
    QDate to;
    /// Expenses only: the subject code ("0" ... "3"), empty for every subject.
    QString subjectCode;
    /// Expenses only: no value for 全部; an empty text keeps the expenses
    /// without a remark; any other text is looked for inside the remark,
    /// % and _ matching themselves.
    std::optional<QString> remark;
    /// A picture file printed with the report (the chart); may be empty.
    QString chartFile;
};

/// A statement and its bound values.
struct StatisticsStatement
{
    QString sql;
    QVariantMap values;
};

/// The statements of the income, expense and profit statistics, written
/// once for both engines; every value (dates, remark, codes) is bound. Each
/// row also carries PayMonth ("YYYY-MM", the templates group by it),
/// PeriodText (the period as the title prints it), Sys_Corp_name (the firm)
/// and ChartFile.
class StatisticsStatements
{
public:
    /// One row per receipt in the period whose quotation is in force: every
    /// column of Query_Quotation_Head_list, Payday, PayPrice and
    /// ReceiptBillCount (the quotation's receipts in the period); by month,
    /// quotation and receipt number.
    static StatisticsStatement income(const Dialect &dialect, const StatisticsCriteria &criteria);
    /// One row per expense that passes the criteria and whose subject has a
    /// name under 费用名目: every column of payout and statusname; by day,
    /// subject and remark.
    static StatisticsStatement expense(const Dialect &dialect, const StatisticsCriteria &criteria);
    /// One row of what an empty report still prints in its title and summary:
    /// PeriodText, Sys_Corp_name, ChartFile and UndatedNote, which counts the
    /// undated receipts (`receipts`) and expenses (`expenses`) left out.
    static StatisticsStatement heading(const StatisticsCriteria &criteria, bool receipts, bool expenses);
    /// Expenses and receipts of quotations in force in one list by date:
    /// billdate, subject_name, Income_price, PayoutPrice, remark, and
    /// Balance (income minus expense).
    static StatisticsStatement profit(const Dialect &dialect, const StatisticsCriteria &criteria);

    /// The period as printed: "2024-01-01 至 2024-12-31", "全部日期", ...
    static QString periodText(const QDate &from, const QDate &to);
    /// A LIKE pattern that finds `text` anywhere, with \, % and _ escaped by \.
    static QString containsPattern(const QString &text);

    /// The choices of 支出类型: (text, subject code), 全部 first with an empty code.
    static const QVector<QPair<QString, QString>> &expenseTypes();
    /// The remarks of the expenses of a subject (every subject for an empty
    /// code), distinct; an empty remark is an empty text.
    static QStringList remarkChoices(Connection &connection, const QString &subjectCode);
};

} // namespace qm::reports
