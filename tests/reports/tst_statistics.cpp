// Income, expense and profit statistics: the statements on both engines
// over rows written straight into the document and expense tables, the
// windows with their criteria, charts and printed templates.

#include "db/datamodule.h"
#include "db/query.h"
#include "main/mainentries.h"
#include "reports/engine/exporters.h"
#include "reports/engine/expression.h"
#include "reports/report_previwe_frame.h"
#include "reports/statisticschart.h"
#include "reports/statisticsstatements.h"
#include "reports/treport_orvane_gain_frm.h"
#include "reports/treport_orvane_incomepricedetail_frm.h"
#include "reports/treport_orvane_payout_frm.h"
#include "support/installedbook.h"
#include "support/outsidetools.h"
#include "support/scripteddialogs.h"
#include "ui/dateedit.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QComboBox>
#include <QDir>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QProcess>
#include <QValueAxis>
#include <QPushButton>
#include <QtTest>

using namespace qm;
using namespace qm::reports;

namespace {

// Adds a quotation head; inForce stores state 1, otherwise 0. hotel and client are QVariant so a
// test can store NULL, as fillBook does for BJ3's hotel.
void addQuotation(Connection &c, const QString &billNo, bool inForce, const QVariant &hotel = QStringLiteral("海景酒店"),
                  const QVariant &client = QStringLiteral("张三"))
{
    Query(c, QStringLiteral("INSERT INTO Quotation_Head (BillNo, state, Rummery, Add_ClientName) VALUES (:b, :s, :r, :n)"))
        .bind(QStringLiteral("b"), billNo).bind(QStringLiteral("s"), inForce ? 1 : 0)
        .bind(QStringLiteral("r"), hotel).bind(QStringLiteral("n"), client).execute();
}

// Adds a receipt for the quotation numbered quotation, always with BillType 1; day becomes
// keyin_Date, the moment the statements filter and group on.
void addReceipt(Connection &c, const QString &quotation, const QString &billNo, int amount, const QDateTime &day)
{
    Query(c, QStringLiteral("INSERT INTO Receipt_Head (QuotationNo, BillNo, TotalPrice, BillType, keyin_Date) VALUES (:q, :b, :p, 1, :d)"))
        .bind(QStringLiteral("q"), quotation).bind(QStringLiteral("b"), billNo).bind(QStringLiteral("p"), amount)
        .bind(QStringLiteral("d"), day).execute();
}

// Adds an expense; subject is the type's code as text, and remark defaults to NULL, which the
// statements tell apart from an empty remark.
void addPayout(Connection &c, const QString &subject, const QDateTime &day, int amount, const QVariant &remark = QVariant())
{
    Query(c, QStringLiteral("INSERT INTO payout (paytime, subject, totalprice, remark) VALUES (:t, :s, :p, :r)"))
        .bind(QStringLiteral("t"), day).bind(QStringLiteral("s"), subject).bind(QStringLiteral("p"), amount)
        .bind(QStringLiteral("r"), remark).execute();
}

// A local date and time; the time parts default to midnight.
QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

// Executes the statement's SQL with its bound values on the connection and returns the rows.
RowSet run(Connection &c, const StatisticsStatement &s)
{
    return readStatement(c, s.sql, s.values);
}

// The field of every row as text, in row order.
QStringList column(const RowSet &rows, const QString &field)
{
    QStringList values;
    for (int r = 0; r < rows.recordCount(); ++r)
        values << rows.value(r, field).toString();
    return values;
}

// Adds the field over all rows; a value that does not convert counts as 0.
double sum(const RowSet &rows, const QString &field)
{
    double total = 0;
    for (int r = 0; r < rows.recordCount(); ++r)
        total += rows.value(r, field).toDouble();
    return total;
}

/// Quotations Q1 (in force, receipts in 1999, January and March of 2024 and
/// today), Q2 (void, one receipt), Q3 (in force, no hotel name), Q4 (in
/// force but marked deleted, one receipt in March 2024); expenses of every
/// subject, one with a subject that has no name.
void fillBook(Connection &c)
{
    // Receipts of quotations in force and not deleted: BJ1's 100 + 200 + 300 + 400 and BJ3's 600,
    // five rows totalling 1600; BJ2's 5000 and BJ4's 7000 must never reach a total.
    addQuotation(c, QStringLiteral("BJ1"), true);
    addQuotation(c, QStringLiteral("BJ2"), false);
    addQuotation(c, QStringLiteral("BJ3"), true, QVariant(), QStringLiteral("李四"));
    addReceipt(c, QStringLiteral("BJ1"), QStringLiteral("AA01"), 100, at(1999, 5, 1));
    addReceipt(c, QStringLiteral("BJ1"), QStringLiteral("AA02"), 200, at(2024, 1, 15));
    addReceipt(c, QStringLiteral("BJ1"), QStringLiteral("AA03"), 300, at(2024, 3, 31, 23, 59, 59));
    // Today at midnight, so the latest month of an open period is the current one.
    addReceipt(c, QStringLiteral("BJ1"), QStringLiteral("AA04"), 400, QDateTime(QDate::currentDate(), QTime(0, 0)));
    addReceipt(c, QStringLiteral("BJ2"), QStringLiteral("AA05"), 5000, at(2024, 3, 10));
    addReceipt(c, QStringLiteral("BJ3"), QStringLiteral("AA06"), 600, at(2024, 4, 1));
    addQuotation(c, QStringLiteral("BJ4"), true);
    // Marked deleted after insertion; the quotation stays in force, so only the deletion mark
    // keeps its receipt out.
    Query(c, QStringLiteral("UPDATE Quotation_Head SET IsDelete = 1 WHERE BillNo = 'BJ4'")).execute();
    addReceipt(c, QStringLiteral("BJ4"), QStringLiteral("AA07"), 7000, at(2024, 3, 20));
    // The two remarks differ exactly where % and _ stand, so only a literal match tells them
    // apart.
    addPayout(c, QStringLiteral("0"), at(2024, 3, 5), 10, QStringLiteral("运费 50%_off"));
    addPayout(c, QStringLiteral("0"), at(2024, 3, 6), 20, QStringLiteral("运费 50X off"));
    // Wages at 18:00 on 31 March, with a NULL remark.
    addPayout(c, QStringLiteral("1"), at(2024, 3, 31, 18, 0), 3000);
    addPayout(c, QStringLiteral("2"), at(2024, 4, 1), 40);
    // The 40 expense gets an empty remark instead of NULL, so both kinds of missing remark are
    // present.
    Query(c, QStringLiteral("UPDATE payout SET remark = '' WHERE totalprice = 40")).execute();
    addPayout(c, QStringLiteral("3"), at(2024, 2, 1), 50, QStringLiteral("O'Neil"));
    // Subject code 9 has no name, so the statements leave this 999 out.
    addPayout(c, QStringLiteral("9"), at(2024, 3, 7), 999, QStringLiteral("无名目"));
    // Today's expense; the named subjects sum to 10 + 20 + 3000 + 40 + 50 + 60 = 3180.
    addPayout(c, QStringLiteral("2"), QDateTime(QDate::currentDate(), QTime(0, 0)), 60, QStringLiteral("今年"));
}

/// Puts the shipped statistics templates into the program folder's Report/.
void copyTemplates(test::TempProgramFolder &folder)
{
    // Copies the three statistics templates from the source tree, whose root the QM_SOURCE_DIR
    // environment variable names, into Report/ of the temporary program folder; a template that
    // cannot be opened fails the test.
    for (const char *name : {"Tessaly_TongJi_ShouRu.zrm", "Tessaly_TongJi_ZhiChu.zrm", "Tessaly_TongJi_LiRun.zrm"}) {
        QFile source(QString::fromLocal8Bit(qgetenv("QM_SOURCE_DIR")) + QStringLiteral("/resources/Report/") + QLatin1String(name));
        QVERIFY(source.open(QIODevice::ReadOnly));
        folder.writeFile(QStringLiteral("Report/") + QLatin1String(name), source.readAll());
    }
}

/// Every text of the prepared pages.
QStringList pageTexts(const PreparedReport &report)
{
    // Text primitives only, page by page in order.
    QStringList texts;
    for (const PreparedPage &page : report.pages()) {
        for (const Primitive &p : page.items) {
            if (p.kind == Primitive::Kind::Text)
                texts << p.text();
        }
    }
    return texts;
}

/// The left edges (mm) of the texts that read `text` on the prepared pages.
QList<double> leftEdgesOf(const PreparedReport &report, const QString &text)
{
    // Each text is compared whole, so "1,100.00" does not match "11,100.00".
    QList<double> edges;
    for (const PreparedPage &page : report.pages()) {
        for (const Primitive &p : page.items) {
            if (p.kind == Primitive::Kind::Text && p.text() == text)
                edges << p.rect.left();
        }
    }
    return edges;
}

// Criteria with only a date range; an invalid QDate leaves that end open.
StatisticsCriteria period(const QDate &from, const QDate &to)
{
    StatisticsCriteria c;
    c.from = from;
    c.to = to;
    return c;
}

} // namespace

// Statistics statements and windows; each slot with a _data twin runs once for every row
// test::addEngineRows adds, so one test covers each database engine. mDir is the folder the
// installed book is opened in.
class TestStatistics : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

private slots:
    void incomeRows_data() { test::addEngineRows(); }
    void incomeRows()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        // Opens the module's main connection on an installed book in mDir.
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        fillBook(c);
        // The statements are built for this connection's dialect, so the same criteria give SQL
        // for each engine.
        const Dialect &d = c.dialect();

        // No dates: every receipt of quotations in force, this year's included; never the void
        // one, nor the one marked deleted.
        RowSet all = run(c, StatisticsStatements::income(d, period(QDate(), QDate())));
        // Five receipts: BJ1's four and BJ3's one, whose sum 1600 is checked below.
        QCOMPARE(column(all, QStringLiteral("PayPrice")).size(), 5);
        QVERIFY(!column(all, QStringLiteral("BillNo")).contains(QStringLiteral("BJ2")));
        QVERIFY(!column(all, QStringLiteral("BillNo")).contains(QStringLiteral("BJ4")));
        QCOMPARE(sum(all, QStringLiteral("PayPrice")), 1600.0);
        // With no bounds the period text reads 全部日期, all dates.
        QCOMPARE(all.value(0, QStringLiteral("PeriodText")).toString(), QStringLiteral("全部日期"));
        // Grouped by month: the months ascend.
        QStringList months = column(all, QStringLiteral("PayMonth"));
        // Sorting a copy and comparing shows the months already ascend.
        QStringList sorted = months;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(months, sorted);
        // The 1999 receipt gives the earliest month.
        QCOMPARE(months.constFirst(), QStringLiteral("1999-05"));
        // Today's receipt makes the current month the last.
        QCOMPARE(months.constLast(), QDate::currentDate().toString(QStringLiteral("yyyy-MM")));
        // The quotation's columns of the list view come along.
        QVERIFY(all.fieldIndex(QStringLiteral("Leave_money")) >= 0);
        QVERIFY(all.fieldIndex(QStringLiteral("Rummery")) >= 0);

        // March 2024: the receipt at 23:59:59 of the To day counts, the next day's not.
        RowSet march = run(c, StatisticsStatements::income(d, period(QDate(2024, 3, 1), QDate(2024, 3, 31))));
        // Only 300: the receipt at 23:59:59 on the 31st counts, BJ3's on 1 April does not, and the
        // March receipts of void BJ2 and deleted BJ4 never do.
        QCOMPARE(column(march, QStringLiteral("PayPrice")), QStringList{QStringLiteral("300")});
        // ReceiptBillCount counts the quotation's receipts inside the period only.
        QCOMPARE(march.value(0, QStringLiteral("ReceiptBillCount")).toInt(), 1);
        RowSet q1 = run(c, StatisticsStatements::income(d, period(QDate(2024, 1, 1), QDate(2024, 3, 31))));
        // From January to March both of BJ1's rows, its January and March receipts, carry the
        // count 2.
        QCOMPARE(column(q1, QStringLiteral("ReceiptBillCount")), (QStringList{QStringLiteral("2"), QStringLiteral("2")}));
        // A bounded period reads the two ISO dates joined by 至.
        QCOMPARE(q1.value(0, QStringLiteral("PeriodText")).toString(), QStringLiteral("2024-01-01 至 2024-03-31"));
        // Only one bound: everything from that day, or up to it.
        QCOMPARE(run(c, StatisticsStatements::income(d, period(QDate(2024, 4, 1), QDate()))).recordCount(), 2);
        QCOMPARE(run(c, StatisticsStatements::income(d, period(QDate(), QDate(1999, 5, 1)))).recordCount(), 1);
    }

    void expenseRows_data() { test::addEngineRows(); }
    void expenseRows()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        fillBook(c);
        const Dialect &d = c.dialect();

        // No criteria: every expense whose subject has a name, by day.
        RowSet all = run(c, StatisticsStatements::expense(d, period(QDate(), QDate())));
        // Seven expenses less the unnamed subject 9 leave six.
        QCOMPARE(all.recordCount(), 6);
        QVERIFY(!column(all, QStringLiteral("subject")).contains(QStringLiteral("9")));
        // By day the first row is 1 February, subject 3, named 汇款; the last is today's 60.
        QCOMPARE(column(all, QStringLiteral("statusname")).constFirst(), QStringLiteral("汇款"));
        QCOMPARE(column(all, QStringLiteral("totalprice")).constLast(), QStringLiteral("60"));

        // Each type keeps its code only.
        const QVector<QPair<QString, int>> types = {{QStringLiteral("0"), 2}, {QStringLiteral("1"), 1}, {QStringLiteral("2"), 2},
                                                    {QStringLiteral("3"), 1}};
        for (const auto &t : types) {
            StatisticsCriteria criteria;
            criteria.subjectCode = t.first;
            RowSet rows = run(c, StatisticsStatements::expense(d, criteria));
            QCOMPARE(rows.recordCount(), t.second);
            // removeDuplicates returns how many entries it dropped; dropping all but one means
            // every row has the same code.
            QCOMPARE(column(rows, QStringLiteral("subject")).removeDuplicates(), t.second - 1);
            QCOMPARE(rows.value(0, QStringLiteral("subject")).toString(), t.first);
        }

        // An empty remark keeps the expenses without one (NULL or empty), within the other criteria.
        StatisticsCriteria noRemark = period(QDate(2024, 3, 1), QDate(2024, 4, 1));
        // An engaged but empty remark asks for expenses without one, unlike an unset remark, which
        // asks for all.
        noRemark.remark = QString();
        // From 1 March to 1 April: the wages with NULL remark and the 40 with an empty one, by
        // day; the March freight rows have remarks and subject 9 has no name.
        QCOMPARE(column(run(c, StatisticsStatements::expense(d, noRemark)), QStringLiteral("totalprice")),
                 (QStringList{QStringLiteral("3000"), QStringLiteral("40")}));
        noRemark.subjectCode = QStringLiteral("2");
        // Subject 2 narrows it to the 40.
        QCOMPARE(column(run(c, StatisticsStatements::expense(d, noRemark)), QStringLiteral("totalprice")),
                 QStringList{QStringLiteral("40")});

        // A remark text is found inside the remark; % and _ match themselves, a quote breaks nothing.
        const QVector<QPair<QString, QStringList>> remarks = {
            {QStringLiteral("50%_"), {QStringLiteral("10")}},
            {QStringLiteral("50"), {QStringLiteral("10"), QStringLiteral("20")}},
            {QStringLiteral("_"), {QStringLiteral("10")}},
            {QStringLiteral("O'Neil"), {QStringLiteral("50")}},
            {QStringLiteral("o'neil"), {QStringLiteral("50")}},
            {QStringLiteral("\\"), {}}};
        // 50%_ finds only the 10; 50 finds both freight rows; _ finds only the one with an
        // underscore; the quoted name finds the 50 in either case, so case is ignored; a lone
        // backslash finds nothing.
        for (const auto &r : remarks) {
            StatisticsCriteria criteria;
            criteria.remark = r.first;
            QCOMPARE(column(run(c, StatisticsStatements::expense(d, criteria)), QStringLiteral("totalprice")), r.second);
        }
        // The To day is whole: the wages at 18:00 on the 31st are in March.
        QCOMPARE(sum(run(c, StatisticsStatements::expense(d, period(QDate(2024, 3, 31), QDate(2024, 3, 31)))),
                     QStringLiteral("totalprice")), 3000.0);
    }

    void profitRows_data() { test::addEngineRows(); }
    void profitRows()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        fillBook(c);
        const Dialect &d = c.dialect();

        // Three periods: open, March 2024, and the whole of 2024.
        for (const StatisticsCriteria &p : {period(QDate(), QDate()), period(QDate(2024, 3, 1), QDate(2024, 3, 31)),
                                            period(QDate(2024, 1, 1), QDate(2024, 12, 31))}) {
            const RowSet profit = run(c, StatisticsStatements::profit(d, p));
            const RowSet income = run(c, StatisticsStatements::income(d, p));
            const RowSet expense = run(c, StatisticsStatements::expense(d, p));
            // Profit rows are the income rows and the expense rows together, none added or lost.
            QCOMPARE(profit.recordCount(), income.recordCount() + expense.recordCount());
            QCOMPARE(sum(profit, QStringLiteral("Income_price")), sum(income, QStringLiteral("PayPrice")));
            QCOMPARE(sum(profit, QStringLiteral("PayoutPrice")), sum(expense, QStringLiteral("totalprice")));
            // Each row's Balance is its income less its expense, so the sums must agree.
            QCOMPARE(sum(profit, QStringLiteral("Balance")),
                     sum(income, QStringLiteral("PayPrice")) - sum(expense, QStringLiteral("totalprice")));
            // By date.
            QStringList dates;
            for (int r = 0; r < profit.recordCount(); ++r)
                dates << RowSet::toDateTime(profit.value(r, QStringLiteral("billdate"))).toString(Qt::ISODate);
            QStringList sorted = dates;
            std::sort(sorted.begin(), sorted.end());
            QCOMPARE(dates, sorted);
        }
        // March: the receipts of the void and of the deleted quotation and the unnamed subject are
        // not there; a receipt reads "hotel(client)".
        const RowSet march = run(c, StatisticsStatements::profit(d, period(QDate(2024, 3, 1), QDate(2024, 3, 31))));
        // By moment: freight on 5 and 6 March, wages at 18:00 on the 31st, then the receipt at
        // 23:59:59.
        QCOMPARE(column(march, QStringLiteral("subject_name")),
                 (QStringList{QStringLiteral("运输费"), QStringLiteral("运输费"), QStringLiteral("工资"), QStringLiteral("收款收据")}));
        // The receipt row's remark joins hotel and client as hotel(client).
        QCOMPARE(march.value(3, QStringLiteral("remark")).toString(), QStringLiteral("海景酒店(张三)"));
        // March income is only BJ1's 300.
        QCOMPARE(sum(march, QStringLiteral("Income_price")), 300.0);
        // A quotation without a hotel name gives a receipt without a remark.
        RowSet april = run(c, StatisticsStatements::profit(d, period(QDate(2024, 4, 1), QDate(2024, 4, 1))));
        // locate makes the receipt row current, so the one-argument value reads from it; BJ3 has a
        // NULL hotel.
        QVERIFY(april.locate(QStringLiteral("subject_name"), QStringLiteral("收款收据")));
        QVERIFY(april.value(QStringLiteral("remark")).isNull());
    }

    void remarkChoicesFollowTheType_data() { test::addEngineRows(); }
    void remarkChoicesFollowTheType()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        fillBook(c);
        // The distinct remarks of subject 0, the two freight remarks.
        QCOMPARE(StatisticsStatements::remarkChoices(c, QStringLiteral("0")),
                 (QStringList{QStringLiteral("运费 50%_off"), QStringLiteral("运费 50X off")}));
        // For subject 2 the empty remark of the 40 comes back as a null QString, ahead of today's
        // remark.
        QCOMPARE(StatisticsStatements::remarkChoices(c, QStringLiteral("2")), (QStringList{QString(), QStringLiteral("今年")}));

        test::ScriptedDialogsScope dialogs;
        TReport_Orvane_payout_Frm window;
        // 全部, all, shows as edit text while the remark list holds no item yet.
        QCOMPARE(window.typeBox()->currentText(), QStringLiteral("全部"));
        QCOMPARE(window.remarkBox()->currentText(), QStringLiteral("全部"));
        QCOMPARE(window.remarkBox()->count(), 0);
        // Choosing wages and then reloading fills the list.
        window.typeBox()->setCurrentIndex(window.typeBox()->findText(QStringLiteral("工资")));
        window.reloadRemarks();
        QCOMPARE(window.remarkBox()->count(), 2); // 全部 and the empty remark
        QCOMPARE(window.remarkBox()->itemText(0), QStringLiteral("全部"));
        // With 全部 the remark stays unset, meaning no remark filter.
        QVERIFY(!window.criteria().remark.has_value());
        window.remarkBox()->setEditText(QString());
        // Clearing the text engages remark with an empty string: only expenses without a remark.
        QCOMPARE(window.criteria().remark, std::optional<QString>(QString()));
        // Wages map to subject code 1.
        QCOMPARE(window.criteria().subjectCode, QStringLiteral("1"));
        QVERIFY(window.startStatistics());
        // Only the 3000 wages, whose remark is NULL.
        QCOMPARE(column(window.lastRows(), QStringLiteral("totalprice")), QStringList{QStringLiteral("3000")});
    }

    void windowsShowNothingUntilStarted_data() { test::addEngineRows(); }
    void windowsShowNothingUntilStarted()
    {
        test::TempProgramFolder folder;
        copyTemplates(folder);
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        // Today's rows would join the 2024 totals checked below and change them.
        if (QDate::currentDate().year() == 2024)
            QSKIP("the sample rows of today would fall into the sample year");
        fillBook(c);
        // The firm name the report heading prints.
        Query(c, QStringLiteral("UPDATE Sys_Corp SET Corp_name = '鹏程酒店用品有限公司'")).execute();

        test::ScriptedDialogsScope dialogs;
        TReport_Orvane_gain_frm profit;
        QCOMPARE(profit.windowTitle(), QStringLiteral("利润统计"));
        // Both dates start empty, and the shown window has no pages until statistics are started.
        QVERIFY(profit.fromEdit()->isEmpty());
        QVERIFY(profit.toEdit()->isEmpty());
        profit.show();
        QCOMPARE(profit.previewFrame()->report().pageCount(), 0);
        profit.fromEdit()->setDate(QDate(2024, 1, 1));
        profit.toEdit()->setDate(QDate(2024, 12, 31));
        // Clicking the start button runs the statistics for 2024.
        profit.startButton()->click();
        const PreparedReport &report = profit.previewFrame()->report();
        QVERIFY(report.pageCount() >= 1);
        // The preview goes back to the first page.
        QCOMPARE(profit.previewFrame()->currentPage(), 0);
        QStringList texts;
        bool picture = false;
        for (const PreparedPage &page : report.pages()) {
            for (const Primitive &p : page.items) {
                if (p.kind == Primitive::Kind::Text)
                    texts << p.text();
                // At least one picture primitive must carry an image.
                picture = picture || (p.kind == Primitive::Kind::Picture && !p.image.isNull());
            }
        }
        QVERIFY(texts.contains(QStringLiteral("鹏程酒店用品有限公司")));
        QVERIFY(texts.contains(QStringLiteral("统计期间：2024-01-01 至 2024-12-31")));
        // Month subtotals are labelled with their month.
        QVERIFY(texts.contains(QStringLiteral("2024-03 小计：")));
        // 2024: income 200 + 300 + 600, expenses 10 + 20 + 3000 + 40 + 50.
        QVERIFY(texts.contains(QStringLiteral("1,100.00")));
        QVERIFY(texts.contains(QStringLiteral("3,120.00")));
        // Profit 1100 − 3120 = −2020, formatted with thousands separator and two decimals.
        QVERIFY(texts.contains(QStringLiteral("-2,020.00")));
        QVERIFY(picture);
        // The chart follows: one bar category per month, a line of the profit.
        QCOMPARE(profit.chartPanel()->figures().months, (QStringList{QStringLiteral("2024-01"), QStringLiteral("2024-02"),
                                                                     QStringLiteral("2024-03"), QStringLiteral("2024-04")}));
        QCOMPARE(profit.chartPanel()->chart(0)->series().size(), 2);

        // The chart is saved as PNG where the user chooses.
        dialogs->answerFile(folder.path() + QStringLiteral("chart"));
        // The chosen name has no extension, so .png is added.
        profit.saveChart();
        QImage saved(folder.path() + QStringLiteral("chart.png"));
        QVERIFY(!saved.isNull());

        // A new period: the report and the chart are built again.
        profit.fromEdit()->setDate(QDate(2024, 4, 1));
        // One day, 1 April: BJ3's 600 and the 40 expense, in a single month.
        profit.toEdit()->setDate(QDate(2024, 4, 1));
        QVERIFY(profit.startStatistics());
        QCOMPARE(profit.chartPanel()->figures().months, QStringList{QStringLiteral("2024-04")});
        QCOMPARE(profit.chartPanel()->figures().income, QVector<double>{600});
        QCOMPARE(profit.chartPanel()->figures().expense, QVector<double>{40});

        TReport_Orvane_payout_Frm expenses;
        // No dates: all named expenses, 3180 over four subjects, hence four slices; the second
        // chart holds the pie.
        QVERIFY(expenses.startStatistics());
        QCOMPARE(expenses.chartPanel()->chartCount(), 2);
        auto *pie = qobject_cast<QPieSeries *>(expenses.chartPanel()->chart(1)->series().value(0));
        QVERIFY(pie);
        QCOMPARE(pie->count(), 4);
        QCOMPARE(pie->sum(), 3180.0);

        TReport_Orvane_IncomePriceDetail_Frm incomeWindow;
        QVERIFY(incomeWindow.startStatistics());
        // The five receipts of quotations in force.
        QCOMPARE(incomeWindow.lastRows().recordCount(), 5);
        QVERIFY(incomeWindow.previewFrame()->report().pageCount() >= 1);
        // None of these runs showed an error.
        QVERIFY(dialogs->texts(QStringLiteral("error")).isEmpty());
    }

    // The remark choices follow the chosen type at once, and the remark
    // typed is the remark searched (no completion to a longer one).
    void remarkFollowsTypeAndTypingAtOnce_data() { test::addEngineRows(); }
    void remarkFollowsTypeAndTypingAtOnce()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        // No fillBook here: subject 2 gets two remarks sharing a prefix, subject 3 one.
        addPayout(c, QStringLiteral("2"), at(2024, 5, 1), 80, QStringLiteral("EMS"));
        addPayout(c, QStringLiteral("2"), at(2024, 5, 2), 350, QStringLiteral("EMS快递费"));
        addPayout(c, QStringLiteral("3"), at(2024, 5, 3), 7, QStringLiteral("电汇"));

        test::ScriptedDialogsScope dialogs;
        TReport_Orvane_payout_Frm window;
        const auto items = [&window] {
            QStringList texts;
            for (int i = 0; i < window.remarkBox()->count(); ++i)
                texts << window.remarkBox()->itemText(i);
            return texts;
        };
        window.typeBox()->setCurrentIndex(window.typeBox()->findText(QStringLiteral("汇款")));
        // The items change as soon as the type changes, without calling reloadRemarks.
        QCOMPARE(items(), (QStringList{QStringLiteral("全部"), QStringLiteral("电汇")}));
        window.typeBox()->setCurrentIndex(window.typeBox()->findText(QStringLiteral("日杂费")));
        QCOMPARE(items(), (QStringList{QStringLiteral("全部"), QStringLiteral("EMS"), QStringLiteral("EMS快递费")}));

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Typed as a user would: select all, delete the 全部 text, then type EMS.
        QLineEdit *remark = window.remarkBox()->lineEdit();
        remark->setFocus();
        remark->selectAll();
        QTest::keyClick(remark, Qt::Key_Backspace);
        QTest::keyClicks(remark, QStringLiteral("EMS"));
        // The edit text stays EMS; it is not completed to the longer remark.
        QCOMPARE(window.remarkBox()->currentText(), QStringLiteral("EMS"));
        QVERIFY(window.startStatistics());
        // EMS matches inside both remarks of that type: 80 + 350 = 430.
        QCOMPARE(sum(window.lastRows(), QStringLiteral("totalprice")), 430.0);
    }

    // Totals stand in the column of what they sum: on the prepared pages
    // (print, PDF) and in the XLSX export read back by openpyxl.
    void totalsStandUnderTheirHeaders_data() { test::addEngineRows(); }
    void totalsStandUnderTheirHeaders()
    {
        // The workbook is read back with the openpyxl Python module, named with the package that
        // provides it.
        QM_REQUIRE_OUTSIDE_TOOLS({}, {{QStringLiteral("openpyxl"), QStringLiteral("python3-openpyxl")}});
        test::TempProgramFolder folder;
        copyTemplates(folder);
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        fillBook(c);

        test::ScriptedDialogsScope dialogs;
        TReport_Orvane_gain_frm profit;
        TReport_Orvane_payout_Frm expense;
        TReport_Orvane_IncomePriceDetail_Frm income;
        // 2024: income 200 + 300 + 600, expenses 10 + 20 + 3000 + 40 + 50.
        const struct {
            // Each window through its common base type.
            StatisticsReportForm *window;
            QVector<QPair<QString, double>> totals; // header, grand total
        } cases[] = {
            {&profit, {{QStringLiteral("收入"), 1100}, {QStringLiteral("支出"), 3120}, {QStringLiteral("利润"), -2020}}},
            {&expense, {{QStringLiteral("支出金额"), 3120}}},
            {&income, {{QStringLiteral("收款金额"), 1100}}},
        };
        // Each window runs over 2024; its report is exported to xlsx and read back.
        for (const auto &k : cases) {
            k.window->fromEdit()->setDate(QDate(2024, 1, 1));
            k.window->toEdit()->setDate(QDate(2024, 12, 31));
            QVERIFY(k.window->startStatistics());
            const PreparedReport &report = k.window->previewFrame()->report();
            // objectName keeps the three workbooks apart.
            const QString xlsx = folder.path() + k.window->objectName() + QStringLiteral(".xlsx");
            exportXlsx(report, xlsx);
            QProcess reader;
            // The script prints every filled cell as column letter, Python type name and value,
            // tab-separated, one per line.
            reader.start(test::debianPython(), {QStringLiteral("-c"), QStringLiteral(
                "import sys, openpyxl\n"
                "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                "for row in ws.iter_rows():\n"
                "    for c in row:\n"
                "        if c.value is not None: print('%s\\t%s\\t%s' % (c.column_letter, type(c.value).__name__, c.value))\n"), xlsx});
            QVERIFY(reader.waitForFinished(60000));
            QVERIFY2(reader.exitCode() == 0, reader.readAllStandardError().constData());
            // Header texts map to the column of their first appearance; each numeric value maps to
            // every column it appears in.
            QHash<QString, QString> headerColumn;
            QMultiHash<double, QString> numberColumns;
            for (const QString &line : QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                const QStringList parts = line.split(QLatin1Char('\t'));
                // Only str cells count as headers, and a repeated text keeps its first column.
                if (parts.value(1) == QLatin1String("str") && !headerColumn.contains(parts.value(2)))
                    headerColumn.insert(parts.value(2), parts.value(0));
                else if (parts.value(1) == QLatin1String("int") || parts.value(1) == QLatin1String("float"))
                    numberColumns.insert(parts.value(2).toDouble(), parts.value(0));
            }
            for (const auto &total : k.totals) {
                const QString header = headerColumn.value(total.first);
                QVERIFY2(!header.isEmpty(), qPrintable(total.first));
                // Every cell holding the grand total must stand in its header's column, e.g. −2020
                // under 利润 on the profit sheet.
                const QStringList columns = numberColumns.values(total.second);
                QVERIFY2(!columns.isEmpty(), qPrintable(total.first));
                for (const QString &column : columns)
                    QVERIFY2(column == header, qPrintable(QStringLiteral("%1: %2 in %3, header in %4").arg(total.first).arg(total.second).arg(column, header)));
                // On the pages the total's box starts where its header's does.
                const QList<double> headerEdges = leftEdgesOf(report, total.first);
                QVERIFY(!headerEdges.isEmpty());
                // Formatted as printed: 3120 becomes "3,120.00".
                const QString shown = formatValue(total.second, QStringLiteral("#,##0.00"));
                const QList<double> edges = leftEdgesOf(report, shown);
                QVERIFY2(!edges.isEmpty(), qPrintable(shown));
                // The box edges must match exactly, without tolerance.
                for (double edge : edges)
                    QCOMPARE(edge, headerEdges.constFirst());
            }
        }
        // texts() with no kind: no message of any kind was shown.
        QVERIFY(dialogs->texts().isEmpty());
    }

    // Every one-line text of the three statistics fits its box (no header
    // cut to "期收款次"): measured at the printed size of its font.
    void textsFitTheirBoxes_data() { test::addEngineRows(); }
    void textsFitTheirBoxes()
    {
        test::TempProgramFolder folder;
        copyTemplates(folder);
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        fillBook(module.ADOConnection_Main);

        test::ScriptedDialogsScope dialogs;
        TReport_Orvane_gain_frm profit;
        TReport_Orvane_payout_Frm expense;
        TReport_Orvane_IncomePriceDetail_Frm income;
        // Measuring on an image at a fixed resolution makes the widths independent of the screen.
        QImage device(1, 1, QImage::Format_RGB32);
        device.setDotsPerMeterX(10000); // 10 pixels a millimetre
        device.setDotsPerMeterY(10000);
        int measured = 0;
        for (StatisticsReportForm *window : {static_cast<StatisticsReportForm *>(&profit), static_cast<StatisticsReportForm *>(&expense),
                                             static_cast<StatisticsReportForm *>(&income)}) {
            window->fromEdit()->setDate(QDate(2024, 1, 1));
            window->toEdit()->setDate(QDate(2024, 12, 31));
            QVERIFY(window->startStatistics());
            for (const PreparedPage &page : window->previewFrame()->report().pages()) {
                for (const Primitive &p : page.items) {
                    // Only one-line texts are measured.
                    if (p.kind != Primitive::Kind::Text || p.lines.size() != 1)
                        continue;
                    // The font is rebuilt from the primitive's family, point size and weight, as
                    // it prints.
                    QFont font(p.fontFamily);
                    font.setPointSizeF(p.fontSize);
                    font.setBold(p.bold);
                    // Pixels at 10 a millimetre, divided by 10 for millimetres.
                    const double widthMm = QFontMetricsF(font, &device).horizontalAdvance(p.lines.constFirst()) / 10.0;
                    // The text may use the box less the inset on both sides, plus 0.2 mm slack;
                    // the message names the text, its width and the box.
                    QVERIFY2(widthMm <= p.rect.width() - 2 * kTextInsetMm + 0.2,
                             qPrintable(QStringLiteral("%1: \"%2\" is %3 mm in a box of %4 mm")
                                            .arg(window->windowTitle(), p.lines.constFirst()).arg(widthMm).arg(p.rect.width())));
                    ++measured;
                }
            }
        }
        // Over fifty texts must have been checked, so the loop cannot pass by measuring nothing.
        QVERIFY(measured > 50);
    }

    // The charts beside the pages change only with the pages; the pie's
    // shares are of the slices it shows.
    void chartsFollowTheShownPages_data() { test::addEngineRows(); }
    void chartsFollowTheShownPages()
    {
        test::TempProgramFolder folder;
        copyTemplates(folder);
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        fillBook(c);

        test::ScriptedDialogsScope dialogs;
        TReport_Orvane_gain_frm profit;
        profit.fromEdit()->setDate(QDate(2024, 1, 1));
        profit.toEdit()->setDate(QDate(2024, 12, 31));
        QVERIFY(profit.startStatistics());
        const QStringList months = profit.chartPanel()->figures().months;
        // January to April 2024.
        QCOMPARE(months.size(), 4);
        // Kept to compare after the failed run.
        const int pages = profit.previewFrame()->report().pageCount();
        // The template cannot be read: the message, and the pages and charts stay as they were.
        folder.writeFile(QStringLiteral("Report/Tessaly_TongJi_LiRun.zrm"), QByteArray("<report version=\"1\"><band"));
        profit.fromEdit()->setDate(QDate(2024, 4, 1));
        // Starting fails and shows one error.
        QVERIFY(!profit.startStatistics());
        QCOMPARE(dialogs->texts(QStringLiteral("error")).size(), 1);
        QCOMPARE(profit.chartPanel()->figures().months, months);
        QCOMPARE(profit.previewFrame()->report().pageCount(), pages);
        // lastRows still holds the full-year rows.
        QCOMPARE(profit.lastRows().recordCount(), run(c, StatisticsStatements::profit(c.dialect(), period(QDate(2024, 1, 1), QDate(2024, 12, 31)))).recordCount());

        // A subject whose total is 0 or less has no slice, and the shares add up to 100 %.
        StatisticsChart chart(StatisticsChart::Kind::Expense);
        // A chart fed rows directly, with one negative and one zero total.
        chart.showRows(RowSet::fromData({QStringLiteral("PayMonth"), QStringLiteral("statusname"), QStringLiteral("totalprice")},
                                        {{QStringLiteral("2024-01"), QStringLiteral("工资"), 60},
                                         {QStringLiteral("2024-01"), QStringLiteral("汇款"), 40},
                                         {QStringLiteral("2024-02"), QStringLiteral("日杂费"), -50},
                                         {QStringLiteral("2024-02"), QStringLiteral("运输费"), 0}}));
        auto *pie = qobject_cast<QPieSeries *>(chart.chart(1)->series().value(0));
        QVERIFY(pie);
        QStringList labels;
        for (QPieSlice *slice : pie->slices())
            labels << slice->label();
        // Shares are of the shown slices only: 60/(60 + 40) = 60.0 % and 40.0 %; the −50 and 0
        // subjects get no slice.
        QCOMPARE(labels, (QStringList{QStringLiteral("工资 60.0%"), QStringLiteral("汇款 40.0%")}));
        // The legend sits below the pie.
        QCOMPARE(chart.chart(1)->legend()->alignment(), Qt::AlignBottom);
    }

    // Rows without a date (older books) are left out and the report says how many.
    void undatedRowsAreLeftOutAndNamed_data() { test::addEngineRows(); }
    void undatedRowsAreLeftOutAndNamed()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        // One quotation with receipts of 100 and 50 on one day, and two expenses of 20 and 30.
        addQuotation(c, QStringLiteral("BJ1"), true);
        addReceipt(c, QStringLiteral("BJ1"), QStringLiteral("AA01"), 100, at(2024, 3, 1));
        addReceipt(c, QStringLiteral("BJ1"), QStringLiteral("AA02"), 50, at(2024, 3, 1));
        addPayout(c, QStringLiteral("1"), at(2024, 3, 2), 20);
        addPayout(c, QStringLiteral("1"), at(2024, 3, 2), 30);
        Query(c, QStringLiteral("UPDATE Receipt_Head SET keyin_Date = NULL WHERE BillNo = 'AA02'")).execute();
        // The 50 receipt and the 30 expense lose their dates.
        Query(c, QStringLiteral("UPDATE payout SET paytime = NULL WHERE totalprice = 30")).execute();
        const Dialect &d = c.dialect();
        // Expected rows and note per statement: income and expense each leave one row out, profit
        // both, and heading, called with both flags true, counts the two together in its single
        // row.
        const struct { StatisticsStatement statement; int rows; QString note; } cases[] = {
            {StatisticsStatements::income(d, period(QDate(), QDate())), 1, QStringLiteral("另有 1 笔记录没有日期，未计入统计。")},
            {StatisticsStatements::expense(d, period(QDate(), QDate())), 1, QStringLiteral("另有 1 笔记录没有日期，未计入统计。")},
            {StatisticsStatements::profit(d, period(QDate(), QDate())), 2, QStringLiteral("另有 2 笔记录没有日期，未计入统计。")},
            {StatisticsStatements::heading(period(QDate(), QDate()), true, true), 1, QStringLiteral("另有 2 笔记录没有日期，未计入统计。")},
        };
        for (const auto &k : cases) {
            const RowSet rows = run(c, k.statement);
            QCOMPARE(rows.recordCount(), k.rows);
            QCOMPARE(rows.value(0, QStringLiteral("UndatedNote")).toString(), k.note);
            // Where a PayMonth column exists, no row may lack its month.
            if (rows.fieldIndex(QStringLiteral("PayMonth")) >= 0)
                QVERIFY(!column(rows, QStringLiteral("PayMonth")).contains(QString()));
        }
        Query(c, QStringLiteral("DELETE FROM payout WHERE paytime IS NULL")).execute();
        Query(c, QStringLiteral("DELETE FROM Receipt_Head WHERE keyin_Date IS NULL")).execute();
        // With the undated rows gone the note is empty.
        QCOMPARE(run(c, StatisticsStatements::profit(d, period(QDate(), QDate()))).value(0, QStringLiteral("UndatedNote")).toString(), QString());
    }

    // Both engines give the same page: empty remarks first, rows of one
    // moment expenses first, each in the order entered.
    void sameOrderOnBothEngines_data() { test::addEngineRows(); }
    void sameOrderOnBothEngines()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addQuotation(c, QStringLiteral("BJ1"), true);
        addReceipt(c, QStringLiteral("BJ1"), QStringLiteral("AA01"), 1000, at(2024, 3, 1));
        // Five expenses at the receipt's moment, with remarks b, NULL, a, empty, NULL.
        addPayout(c, QStringLiteral("2"), at(2024, 3, 1), 1, QStringLiteral("b"));
        addPayout(c, QStringLiteral("2"), at(2024, 3, 1), 2, QVariant());
        addPayout(c, QStringLiteral("2"), at(2024, 3, 1), 3, QStringLiteral("a"));
        addPayout(c, QStringLiteral("2"), at(2024, 3, 1), 4, QString(QLatin1String("")));
        addPayout(c, QStringLiteral("2"), at(2024, 3, 1), 5, QVariant());
        const Dialect &d = c.dialect();
        // NULL remarks first (2 and 5, in entry order), then the empty one (4), then a (3) and b
        // (1).
        QCOMPARE(column(run(c, StatisticsStatements::expense(d, period(QDate(), QDate()))), QStringLiteral("totalprice")),
                 (QStringList{QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("1")}));
        // At one moment the expenses come before the receipt, each as a negative balance in the
        // same order, and the receipt's 1000 is last.
        QCOMPARE(column(run(c, StatisticsStatements::profit(d, period(QDate(), QDate()))), QStringLiteral("Balance")),
                 (QStringList{QStringLiteral("-1"), QStringLiteral("-2"), QStringLiteral("-3"), QStringLiteral("-4"), QStringLiteral("-5"),
                              QStringLiteral("1000")}));
    }

    // An empty result still names its period and firm; an empty chart's
    // scale has labels that differ; a From date after the To date is refused.
    void emptyResultAndWrongPeriod_data() { test::addEngineRows(); }
    void emptyResultAndWrongPeriod()
    {
        test::TempProgramFolder folder;
        copyTemplates(folder);
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        fillBook(c);
        Query(c, QStringLiteral("UPDATE Sys_Corp SET Corp_name = '鹏程酒店用品有限公司'")).execute();

        test::ScriptedDialogsScope dialogs;
        TReport_Orvane_payout_Frm window;
        window.fromEdit()->setDate(QDate(2030, 1, 1));
        window.toEdit()->setDate(QDate(2030, 1, 31));
        // A period without rows still starts.
        QVERIFY(window.startStatistics());
        QCOMPARE(window.lastRows().recordCount(), 0);
        const QStringList texts = pageTexts(window.previewFrame()->report());
        // On failure QVERIFY2 prints all page texts joined by |.
        QVERIFY2(texts.contains(QStringLiteral("统计期间：2030-01-01 至 2030-01-31")), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY(texts.contains(QStringLiteral("鹏程酒店用品有限公司")));
        // The bar chart's amount axis; with no rows its range must still give ticks at least 1
        // apart, e.g. 0 to 4 over 5 ticks gives (4 − 0)/4 = 1.
        auto *amounts = qobject_cast<QValueAxis *>(window.chartPanel()->chart(0)->axes(Qt::Vertical).value(0));
        QVERIFY(amounts);
        // Whole-number labels differ when the ticks lie at least 1 apart.
        QVERIFY((amounts->max() - amounts->min()) / (amounts->tickCount() - 1) >= 1.0);

        window.fromEdit()->setDate(QDate(2024, 5, 1));
        window.toEdit()->setDate(QDate(2024, 4, 1));
        // A From date after the To date is refused.
        QVERIFY(!window.startStatistics());
        // The message names both dates.
        QCOMPARE(dialogs->texts(QStringLiteral("error")), QStringList{QStringLiteral("统计时间段有误：“从”2024-05-01 晚于“到”2024-04-01。")});
        // lastRows keeps the empty 2030 result.
        QCOMPARE(window.lastRows().recordCount(), 0);
    }

    void entriesOnTheStatisticsPage()
    {
        QStringList items;
        // Page items of page 2 as caption=action name=action caption, in the order mainEntries
        // lists them.
        for (const MainEntry &e : mainEntries()) {
            if (e.place == MainEntry::Place::PageItem && e.page == 2)
                items << e.caption + QLatin1Char('=') + e.actionName + QLatin1Char('=') + e.actionCaption;
        }
        QCOMPARE(items, (QStringList{QStringLiteral("收入统计=Action9=收入统计"), QStringLiteral("支出统计=Action10=支出统计"),
                                     QStringLiteral("利润统计=Action11=利润统计"),
                                     QStringLiteral("应收账款账龄=Action_AgedReceivables=应收账款账龄")}));
    }

    void monthlyFigures()
    {
        // Rows out of month order; b is NULL in January.
        const RowSet rows = RowSet::fromData({QStringLiteral("PayMonth"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("n")},
                                             {{QStringLiteral("2024-02"), 1.5, 2, QStringLiteral("x")},
                                              {QStringLiteral("2024-01"), 10, QVariant(), QStringLiteral("y")},
                                              {QStringLiteral("2024-02"), 3, 4, QStringLiteral("x")}});
        const MonthlyFigures f = MonthlyFigures::of(rows, QStringLiteral("a"), QStringLiteral("b"));
        // The months come out ascending.
        QCOMPARE(f.months, (QStringList{QStringLiteral("2024-01"), QStringLiteral("2024-02")}));
        // Per month: January 10; February 1.5 + 3 = 4.5.
        QCOMPARE(f.income, (QVector<double>{10, 4.5}));
        // The NULL b counts as 0; February 2 + 4 = 6.
        QCOMPARE(f.expense, (QVector<double>{0, 6}));
        // totalsBy sums a per n value: x = 1.5 + 3 = 4.5, y = 10, with x first.
        const auto by = totalsBy(rows, QStringLiteral("n"), QStringLiteral("a"));
        QCOMPARE(by.size(), 2);
        QCOMPARE(by.at(0).first, QStringLiteral("x"));
        QCOMPARE(by.at(0).second, 4.5);
        QCOMPARE(StatisticsStatements::containsPattern(QStringLiteral("5%_\\")), QStringLiteral("%5\\%\\_\\\\%"));
    }
};

QTEST_MAIN(TestStatistics)
#include "tst_statistics.moc"
