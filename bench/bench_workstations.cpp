// Many workstations on one account book, measured: N clerks as N processes,
// each doing a clerk's day through the classes the windows use, for S
// seconds, with faults on request; then the figures and the checks.
//
//   bench_workstations [--engine sqlite|postgres] [--clerks N] [--seconds S]
//                      [--seed N] [--think-ms M] [--json FILE]
//                      [--restart-server-at S] [--kill-clerk-at S]
//
// The book is made in a temporary folder (on PostgreSQL a new database of
// the server the tests use: QM_TEST_PGHOST, QM_TEST_PGPORT, QM_TEST_PGUSER;
// a restart needs QM_TEST_PGDIR, the folder scripts/pg-test-server.sh
// started) and removed afterwards. Exit status 0 when there was no error, no
// lost update, no duplicate number and no orphan row; 1 otherwise; 2 on a
// usage error.
//
// Each clerk appends what it committed to its ledger file as soon as the
// commit returned, so a killed clerk's committed work is checked too. Edits
// add 1 to the quantity of the quotation's marked line: the book's quantity
// must be the starting one plus every committed increment of every clerk.

#include "app/error.h"
#include "db/connection.h"
#include "db/installationcheck.h"
#include "db/query.h"
#include "documents/documentfixture.h"
#include "documents/orderform.h"
#include "documents/orderformgenerators.h"
#include "documents/quotationdocument.h"
#include "documents/quotationreceipts.h"
#include "documents/tform_quotation_list.h"
#include "finance/payoutrecords.h"
#include "reports/reportform.h"
#include "reports/statisticsstatements.h"
#include "support/installedbook.h"
#include "support/testenv.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <unistd.h>

using namespace qm;

namespace {

// The single user name given to every quotation, receipt, order form and derived form that any
// clerk creates.
const QString kUser = QStringLiteral("张三");
// The number of goods prepareBook inserts, with codes SP00000001 to SP00000060; newQuotation draws
// its other lines from codes 2 to 60.
constexpr int kGoods = 60;
// editQuotation adds 1 only to this line, and checkBook compares only this line's quantity.
const QString kMarkedGoods = QStringLiteral("SP00000001"); // every quotation's first line

// Zero-pads the number to eight digits: goodsCode(7) gives "SP00000007", and goodsCode(1) equals
// kMarkedGoods.
QString goodsCode(int i) { return QStringLiteral("SP%1").arg(i, 8, 10, QLatin1Char('0')); }

// One function-static stream on stdout serves all of drive's report lines; drive flushes it after
// each report block.
QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

/// A quotation of `lines` lines whose first is the marked goods; returns its number.
QString newQuotation(Connection &c, int lines, QRandomGenerator &rng)
{
    QuotationDocument document(c);
    document.startNew(kUser);
    document.addGoods(kMarkedGoods);
    for (int i = 1; i < lines; ++i)
        document.addGoods(goodsCode(2 + int(rng.bounded(kGoods - 1))));
    document.setHead(QStringLiteral("Freight"), 20);
    document.setHead(QStringLiteral("earnest"), 100);
    document.setHead(QStringLiteral("Add_ClientName"), QStringLiteral("客户%1").arg(rng.bounded(1000)));
    document.save();
    return document.billNo();
}

/// The quantity of the marked line of `billNo` (or -1 when there is none).
double markedQuantity(Connection &c, const QString &billNo)
{
    // Reads the single marked line of the quotation, whose detail rows are keyed by HeadNo.
    Query q(c, QStringLiteral("SELECT QTY FROM Quotation_Detail WHERE HeadNo = :b AND GoodsNo = :g"));
    const RowSet &rows = q.bind(QStringLiteral("b"), billNo).bind(QStringLiteral("g"), kMarkedGoods).open();
    // Only the first row is read; -1 lets checkBook's comparison report a mismatch instead of
    // failing on a missing row.
    return rows.isEmpty() ? -1 : rows.value(0, 0).toDouble();
}

// ---------------------------------------------------------------- a clerk

/// How a failed operation counts: a refusal the program meant (another clerk
/// saved first, the server went away and the clerk tries again) or an error.
enum class Outcome { Done, Refused, Retry, Error };

// The outcome and the short reason classify gives; the reason becomes part of a refusal key or an
// error line.
struct Failure
{
    Outcome outcome;
    QString reason;
};

// Connection-loss fragments are tested first, case-insensitively, so a lost link counts as Retry
// even when the message also carries the refusal text. The refusal text is matched
// case-sensitively. Anything else is an Error, with its message cut to 300 characters.
Failure classify(const QString &message)
{
    static const char *const lostLink[] = {"无法连接数据库服务器", "server closed the connection", "terminating connection",
                                           "no connection to the server", "could not connect", "connection to server",
                                           "Connection refused", "the database system is", "SSL SYSCALL"};
    for (const char *text : lostLink) {
        if (message.contains(QString::fromUtf8(text), Qt::CaseInsensitive))
            return {Outcome::Retry, QStringLiteral("server link lost")};
    }
    if (message.contains(QStringLiteral("已被其他用户")))
        return {Outcome::Refused, QStringLiteral("changed by another clerk")};
    return {Outcome::Error, message.left(300)};
}

// One Clerk per process. It owns its random generator, its own list of quotation numbers, its
// ledger file and its latency, refusal and error tallies. run fills the tallies, then result()
// turns them into the JSON the driver merges.
class Clerk
{
public:
    // The throw is not caught on main's clerk path, so the process ends abnormally and the driver
    // reports that this clerk ended without its result.
    Clerk(Connection &c, int id, quint64 seed, int thinkMs, const QString &ledgerFile)
        : mC(c), mId(id), mRng(seed), mThinkMs(thinkMs), mLedger(ledgerFile)
    {
        if (!mLedger.open(QIODevice::WriteOnly | QIODevice::Append))
            throw Error(QStringLiteral("cannot write %1").arg(ledgerFile));
    }

    void run(int seconds)
    {
        QElapsedTimer clock;
        clock.start();
        // This first read is not wrapped in timed, so a failure here ends the clerk before it does
        // any work; it loads the 20 starting quotations for someQuotation.
        refreshQuotations();
        // Only the loop's start is timed, so an operation begun just before S seconds runs to its
        // end and a clerk can overrun S.
        while (clock.elapsed() < seconds * 1000LL) {
            // The mix over 0..99: 10% list, 20% open, 20% edit, 13% new quotation, 10% receipt, 8%
            // order form, 12% expense and 7% statistic.
            const int pick = int(mRng.bounded(100));
            if (pick < 10)
                timed("list", [this] { openList(); });
            else if (pick < 30)
                timed("open", [this] { openQuotation(); });
            else if (pick < 50)
                timed("edit", [this] { editQuotation(); });
            else if (pick < 63)
                timed("new_quotation", [this] { makeQuotation(); });
            else if (pick < 73)
                timed("receipt", [this] { addReceipt(); });
            else if (pick < 81)
                timed("order_form", [this] { makeOrderForm(); });
            else if (pick < 93)
                timed("expense", [this] { addExpense(); });
            else
                timed("statistic", [this] { monthStatistic(); });
            // Every 20th operation re-reads the quotation numbers so this clerk picks up other
            // clerks' new quotations; these reads are timed under "list".
            if (++mOps % 20 == 0)
                timed("list", [this] { refreshQuotations(); });
            // Sleeps between thinkMs/2 and thinkMs/2 + thinkMs. With 100 that is 50..150 ms,
            // median about 100; with 0 there is no sleep.
            QThread::msleep(mThinkMs / 2 + mRng.bounded(mThinkMs + 1));
        }
    }

    // Latencies are lists of milliseconds per operation kind, refusals are counts keyed "kind:
    // reason", and errors are strings.
    QJsonObject result() const
    {
        QJsonObject latencies;
        for (auto it = mLatencies.cbegin(); it != mLatencies.cend(); ++it) {
            QJsonArray values;
            for (double ms : it.value())
                values.append(ms);
            latencies.insert(it.key(), values);
        }
        QJsonObject refusals;
        for (auto it = mRefusals.cbegin(); it != mRefusals.cend(); ++it)
            refusals.insert(it.key(), it.value());
        return QJsonObject{{QStringLiteral("latencies"), latencies}, {QStringLiteral("refusals"), refusals},
                           {QStringLiteral("errors"), QJsonArray::fromStringList(mErrors)}};
    }

private:
    /// Runs one operation, timing it; a lost server link is tried again (up
    /// to half a minute), the time spent waiting counted in the operation's latency.
    template<typename F>
    void timed(const QString &kind, F operation)
    {
        // The timer spans every attempt, so the time spent waiting for the server counts in the
        // operation's latency.
        QElapsedTimer timer;
        timer.start();
        // At most 60 retries of 500 ms each, about 30 s of sleep plus the attempts themselves.
        for (int attempt = 0;; ++attempt) {
            try {
                operation();
                mLatencies[kind] << timer.nsecsElapsed() / 1e6;
                return;
            } catch (const std::exception &e) {
                const Failure failure = classify(QString::fromUtf8(e.what()));
                // A lost link on the last attempt is not Refused, so it falls to the error branch
                // below.
                if (failure.outcome == Outcome::Retry && attempt < 60) {
                    // Every retried attempt adds one refusal, so one operation that waits through
                    // a restart can add many.
                    mRefusals[kind + QStringLiteral(": ") + failure.reason] += 1;
                    QThread::msleep(500);
                    continue;
                }
                // A refusal still records a latency because the clerk got an answer; an error
                // records none, so it is left out of the figures.
                if (failure.outcome == Outcome::Refused) {
                    mRefusals[kind + QStringLiteral(": ") + failure.reason] += 1;
                    mLatencies[kind] << timer.nsecsElapsed() / 1e6;
                } else {
                    mErrors << kind + QStringLiteral(": ") + failure.reason;
                }
                return;
            }
        }
    }

    // Flushes after each line so a later SIGKILL loses no line already written. Callers record
    // only after the operation returned, so the ledger holds committed work only.
    void record(const QString &line)
    {
        mLedger.write((line + QLatin1Char('\n')).toUtf8());
        mLedger.flush();
    }

    // Returns an empty string when the list is empty; every caller then returns without doing
    // anything.
    QString someQuotation()
    {
        return mQuotations.isEmpty() ? QString() : mQuotations.at(int(mRng.bounded(mQuotations.size())));
    }

    void refreshQuotations()
    {
        // COALESCE makes a NULL IsDelete count as not deleted.
        Query q(mC, QStringLiteral("SELECT BillNo FROM Quotation_Head WHERE COALESCE(IsDelete, 0) = 0"));
        const RowSet &rows = q.open();
        mQuotations.clear();
        for (int r = 0; r < rows.recordCount(); ++r)
            mQuotations << rows.value(r, 0).toString();
    }

    // The count is thrown away; the operation exists to be timed.
    void openList()
    {
        // The list reads every quotation and filters a month on the workstation.
        Query q(mC, TForm_Quotation_List::listStatement());
        const RowSet &rows = q.open();
        const QDate from = QDate::currentDate().addDays(-30);
        int shown = 0;
        for (int r = 0; r < rows.recordCount(); ++r)
            shown += rows.value(r, QStringLiteral("Keyin_Date")).toDate() >= from ? 1 : 0;
        Q_UNUSED(shown)
    }

    // Only reads, as the quotation window and its receipts do on opening; nothing is saved.
    void openQuotation()
    {
        const QString billNo = someQuotation();
        if (billNo.isEmpty())
            return;
        QuotationDocument document(mC);
        document.load(billNo);
        QuotationReceipts receipts(mC, billNo);
        receipts.reopen();
    }

    // This is the lost-update probe: load, add 1 to the marked line, save. If save throws (for
    // instance when another clerk saved first), no "inc" line is written, so the check expects no
    // increment from this attempt.
    void editQuotation()
    {
        const QString billNo = someQuotation();
        if (billNo.isEmpty())
            return;
        QuotationDocument document(mC);
        document.load(billNo);
        const int row = document.lines().find(QStringLiteral("GoodsNo"), kMarkedGoods);
        // Cannot happen for quotations from newQuotation, which always start with the marked line.
        if (row < 0)
            return;
        document.lines().setValue(row, QStringLiteral("QTY"), document.lines().value(row, QStringLiteral("QTY")).toDouble() + 1);
        document.recomputeLine(row);
        document.setHead(QStringLiteral("Remark"), QStringLiteral("clerk %1").arg(mId));
        document.save();
        // Written only after save returned; checkBook adds one to the expected quantity per "inc"
        // line.
        record(QStringLiteral("inc\t") + billNo);
    }

    void makeQuotation()
    {
        // Between 10 and 50 lines: bounded(41) gives 0..40.
        const QString billNo = newQuotation(mC, 10 + int(mRng.bounded(41)), mRng);
        // Records the starting quantity as read back from the book; checkBook uses it as the base
        // that increments are added to.
        record(QStringLiteral("quotation\t%1\t%2").arg(billNo).arg(markedQuantity(mC, billNo)));
        // Added locally so this clerk can open or edit it before its next refresh.
        mQuotations << billNo;
    }

    void addReceipt()
    {
        const QString billNo = someQuotation();
        if (billNo.isEmpty())
            return;
        QuotationReceipts receipts(mC, billNo);
        receipts.setUp(kUser);
        const QString receipt = receipts.addReceipt(kUser);
        // checkBook expects exactly one Receipt_Head row with this number.
        record(QStringLiteral("receipt\t") + receipt);
    }

    void makeOrderForm()
    {
        OrderFormDocument form(mC);
        form.openNew(kUser);
        // Between 3 and 12 lines; the count goes into the ledger because checkBook expects exactly
        // that many detail rows.
        const int lines = 3 + int(mRng.bounded(10));
        test::appendOrderLines(form, lines);
        form.save();
        record(QStringLiteral("order_form\t%1\t%2").arg(form.code()).arg(lines));
        OrderFormGenerator generator(mC, kUser);
        // Generates the three forms from the saved order form. "derived" is recorded only after
        // all three succeeded, and checkBook then looks for a ware-out and a shipment head under
        // the order form's code.
        for (auto kind : {OrderFormGenerator::Kind::WorkForm, OrderFormGenerator::Kind::WareOutForm, OrderFormGenerator::Kind::ShipmentForm})
            generator.generate(kind, form.code());
        record(QStringLiteral("derived\t") + form.code());
    }

    void addExpense()
    {
        // Constructed with one of the strings "0".."3", chosen at random.
        PayoutRecords expenses(mC, QString::number(mRng.bounded(4)));
        expenses.appendNew();
        // Clerk ids differ and the counter only grows, so each remark is unique: clerk 2's fifth
        // expense is "c2-5". checkBook finds the row by this remark and reports duplicate remarks.
        const QString remark = QStringLiteral("c%1-%2").arg(mId).arg(++mExpenses);
        // Between 1 and 5000; checkBook compares it with the stored totalprice.
        const int amount = 1 + int(mRng.bounded(5000));
        expenses.table().setField(QStringLiteral("totalprice"), amount);
        expenses.table().setField(QStringLiteral("remark"), remark);
        expenses.table().post();
        expenses.save();
        record(QStringLiteral("expense\t%1\t%2").arg(remark).arg(amount));
    }

    // Builds the income statement for the last 30 days in the connection's dialect and runs it;
    // the rows are discarded, so only the time counts.
    void monthStatistic()
    {
        reports::StatisticsCriteria criteria;
        criteria.from = QDate::currentDate().addDays(-30);
        criteria.to = QDate::currentDate();
        const reports::StatisticsStatement s = reports::StatisticsStatements::income(mC.dialect(), criteria);
        reports::readStatement(mC, s.sql, s.values);
    }

    // Owned by runClerk and used only by this clerk's process.
    Connection &mC;
    int mId;
    // Seeded per clerk by runClerk, so a given --seed repeats each clerk's choices.
    QRandomGenerator mRng;
    int mThinkMs;
    QFile mLedger;
    // Local, so a quotation another clerk made is seen only after a refresh.
    QStringList mQuotations;
    // Counts attempted operations, not successful ones, to time every 20th refresh.
    int mOps = 0;
    // The sequence number inside expense remarks.
    int mExpenses = 0;
    QMap<QString, QVector<double>> mLatencies;
    QMap<QString, int> mRefusals;
    QStringList mErrors;
};

// ---------------------------------------------------------------- the driver

struct Options
{
    // The defaults match the parser's; -1 in restartAt or killAt means the fault is not requested.
    Engine engine = Engine::SQLite;
    int clerks = 3;
    int seconds = 20;
    quint64 seed = 1;
    int thinkMs = 100;
    QString json;
    int restartAt = -1;
    int killAt = -1;
};

/// Fills a new book with the goods, parameters and starting quotations the clerks work on.
QStringList prepareBook(Connection &c, QRandomGenerator &rng, QFile &ledger)
{
    // Goods and parameter rows go in one transaction committed before any quotation is made, since
    // quotations use these goods.
    Transaction transaction(c, true);
    for (int i = 1; i <= kGoods; ++i)
        test::addPricedGoods(c, goodsCode(i), QStringLiteral("货品%1").arg(i), QStringLiteral("%1cm").arg(i),
                             QStringLiteral("UN001"), 2, 3.5 + i, 2 + i);
    // Five parameter rows; each StatusName is the parameter name joined with its value.
    for (const auto &p : {std::pair{"货品系列", "0"}, {"货品系列", "1"}, {"货品系列", "2"}, {"计量单位", "1"}, {"货品名称", "1"}})
        Query(c, QStringLiteral("INSERT INTO Sys_Status_Describe (ParamentName, StatusValue, StatusName) VALUES (:p, :v, :n)"))
            .bind(QStringLiteral("p"), QString::fromUtf8(p.first)).bind(QStringLiteral("v"), QString::fromUtf8(p.second))
            .bind(QStringLiteral("n"), QString::fromUtf8(p.first) + QString::fromUtf8(p.second)).execute();
    transaction.commit();
    QStringList quotations;
    // The 20 starting quotations are written to the start ledger, so their marked quantities are
    // checked like those of the clerks.
    for (int i = 0; i < 20; ++i) {
        const QString billNo = newQuotation(c, 10 + int(rng.bounded(41)), rng);
        ledger.write(QStringLiteral("quotation\t%1\t%2\n").arg(billNo).arg(markedQuantity(c, billNo)).toUtf8());
        quotations << billNo;
    }
    ledger.flush();
    return quotations;
}

double percentile(QVector<double> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const int index = qBound(0, int(std::ceil(p * values.size())) - 1, int(values.size()) - 1);
    return values.at(index);
}

/// The checks after the run; each finding is one line.
QStringList checkBook(Connection &c, const QStringList &ledgerFiles)
{
    QStringList findings;
    // Binds the one parameter :k and returns the first cell as an int.
    const auto count = [&c](const QString &sql, const QString &key) {
        Query q(c, sql);
        return q.bind(QStringLiteral("k"), key).open().value(0, 0).toInt();
    };
    QMap<QString, double> expectedQty;
    QMap<QString, int> increments;
    for (const QString &file : ledgerFiles) {
        QFile ledger(file);
        // An unreadable ledger is skipped without a finding.
        if (!ledger.open(QIODevice::ReadOnly))
            continue;
        // The trailing newline leaves an empty last piece, whose empty kind matches no branch.
        for (const QByteArray &raw : ledger.readAll().split('\n')) {
            const QStringList f = QString::fromUtf8(raw).split(QLatin1Char('\t'));
            const QString &what = f.value(0);
            // A failed count check in one branch does not fall into another, because each branch
            // first compares the kind.
            if (what == QLatin1String("quotation"))
                expectedQty[f.value(1)] += f.value(2).toDouble();
            else if (what == QLatin1String("inc"))
                increments[f.value(1)] += 1;
            else if (what == QLatin1String("receipt") && count(QStringLiteral("SELECT COUNT(*) FROM Receipt_Head WHERE BillNo = :k"), f.value(1)) != 1)
                findings << QStringLiteral("lost receipt %1").arg(f.value(1));
            else if (what == QLatin1String("order_form")
                     && count(QStringLiteral("SELECT COUNT(*) FROM Orvane_Order_Form_Detail WHERE Head_Code = :k"), f.value(1)) != f.value(2).toInt())
                findings << QStringLiteral("lost order form lines %1").arg(f.value(1));
            else if (what == QLatin1String("derived")
                     && (count(QStringLiteral("SELECT COUNT(*) FROM Orvane_Ware_Out_Form_Head WHERE Ware_Out_Form_Code = :k"), f.value(1)) != 1
                         || count(QStringLiteral("SELECT COUNT(*) FROM Orvane_Shipment_Form_Head WHERE Shipment_Form_Code = :k"), f.value(1)) != 1))
                findings << QStringLiteral("lost derived forms %1").arg(f.value(1));
            else if (what == QLatin1String("expense")) {
                // Expects exactly one row with the remark, holding the recorded amount.
                Query q(c, QStringLiteral("SELECT COUNT(*), MAX(totalprice) FROM payout WHERE remark = :k"));
                const RowSet &rows = q.bind(QStringLiteral("k"), f.value(1)).open();
                if (rows.value(0, 0).toInt() != 1 || rows.value(0, 1).toInt() != f.value(2).toInt())
                    findings << QStringLiteral("lost expense %1").arg(f.value(1));
            }
        }
    }
    // Only quotations recorded in a ledger are checked; "inc" lines for any other number are
    // ignored. For example, a recorded start of 1 and three "inc" lines across the clerks want 4,
    // so a stored 3 means one increment was lost.
    for (auto it = expectedQty.cbegin(); it != expectedQty.cend(); ++it) {
        const double want = it.value() + increments.value(it.key());
        const double have = markedQuantity(c, it.key());
        if (qAbs(have - want) > 1e-6)
            findings << QStringLiteral("lost update on %1: quantity %2, committed %3").arg(it.key()).arg(have).arg(want);
    }
    // Table and column names come only from this fixed list before they are pasted into SQL. Each
    // value stored more than once gives one finding.
    const struct { const char *table, *column; } numbered[] = {
        {"Quotation_Head", "BillNo"}, {"Receipt_Head", "BillNo"}, {"Orvane_Order_Form_head", "Order_Form_Code"},
        {"Orvane_Work_Form_Head", "Work_Form_Code"}, {"payout", "remark"}};
    for (const auto &n : numbered) {
        Query q(c, QStringLiteral("SELECT %2, COUNT(*) FROM %1 GROUP BY %2 HAVING COUNT(*) > 1").arg(QLatin1String(n.table), QLatin1String(n.column)));
        const RowSet &rows = q.open();
        for (int r = 0; r < rows.recordCount(); ++r)
            findings << QStringLiteral("duplicate %1.%2 %3").arg(QLatin1String(n.table), QLatin1String(n.column), rows.value(r, 0).toString());
    }
    // Each query counts detail or receipt rows whose head no longer exists; a non-zero count gives
    // one finding.
    const struct { const char *what, *sql; } orphans[] = {
        {"quotation lines", "SELECT COUNT(*) FROM Quotation_Detail d WHERE NOT EXISTS (SELECT 1 FROM Quotation_Head h WHERE h.BillNo = d.HeadNo)"},
        {"receipts", "SELECT COUNT(*) FROM Receipt_Head r WHERE NOT EXISTS (SELECT 1 FROM Quotation_Head h WHERE h.BillNo = r.QuotationNo)"},
        {"receipt goods", "SELECT COUNT(*) FROM Receipt_Detail d WHERE NOT EXISTS (SELECT 1 FROM Quotation_Head h WHERE h.BillNo = d.HeadNo)"},
        {"order-form lines", "SELECT COUNT(*) FROM Orvane_Order_Form_Detail d WHERE NOT EXISTS (SELECT 1 FROM Orvane_Order_Form_head h WHERE h.Order_Form_Code = d.Head_Code)"},
        {"work-form lines", "SELECT COUNT(*) FROM Orvane_Work_Form_Detail d WHERE NOT EXISTS (SELECT 1 FROM Orvane_Work_Form_Head h WHERE h.Work_Form_Code = d.head_Code)"},
        {"ware-out lines", "SELECT COUNT(*) FROM Orvane_Ware_Out_Form_Detail d WHERE NOT EXISTS (SELECT 1 FROM Orvane_Ware_Out_Form_Head h WHERE h.Ware_Out_Form_Code = d.head_code)"},
        {"shipment lines", "SELECT COUNT(*) FROM Orvane_Shipment_Form_Detail d WHERE NOT EXISTS (SELECT 1 FROM Orvane_Shipment_Form_Head h WHERE h.Shipment_Form_Code = d.head_code)"}};
    for (const auto &o : orphans) {
        const int n = Query(c, QString::fromUtf8(o.sql)).open().value(0, 0).toInt();
        if (n > 0)
            findings << QStringLiteral("%1 orphan %2").arg(n).arg(QLatin1String(o.what));
    }
    // The account book's own installation check is run last; each problem it reports becomes one
    // finding.
    for (const QString &problem : InstallationCheck::checkAccountBook(c))
        findings << QStringLiteral("book check: ") + problem;
    return findings;
}

// Runs in a process that drive started with the same executable. Its positional arguments must
// match the order drive builds them in.
int runClerk(const QStringList &args)
{
    // clerk ID ADDRESS SECONDS SEED THINK LEDGER RESULT [KILL_AT]
    Connection c(QStringLiteral("clerk"));
    test::openBookAddress(c, args.value(1));
    const int id = args.value(0).toInt();
    // The optional eighth argument is given only to clerk 0, and only when a kill was requested.
    const int killAt = args.value(7, QStringLiteral("-1")).toInt();
    if (killAt >= 0) {
        // Killed in the middle of a save (the head written, the lines not yet), once the moment has come.
        static QElapsedTimer since;
        since.start();
        static int moment;
        moment = killAt;
        QuotationDocument::setStepHook([](const QString &step) {
            // Fires only at the "head" step once the moment has passed. The process then dies
            // without writing its result file, which drive counts as killed.
            if (step == QLatin1String("head") && since.elapsed() >= moment * 1000LL)
                ::raise(SIGKILL);
        });
    }
    // Seed times 1000 plus id: seed 1 gives clerk 2 the seed 1002, so clerks differ but each run
    // repeats.
    Clerk clerk(c, id, args.value(3).toULongLong() * 1000 + id, args.value(4).toInt(), args.value(5));
    clerk.run(args.value(2).toInt());
    // The result is written only after run returned normally.
    QFile result(args.value(6));
    if (!result.open(QIODevice::WriteOnly))
        return 1;
    result.write(QJsonDocument(clerk.result()).toJson(QJsonDocument::Compact));
    return 0;
}

int drive(const Options &o)
{
    // Holds the ledgers, the results and, on SQLite, the book; all are removed when drive returns.
    QTemporaryDir dir;
    test::TempProgramFolder folder;
    Connection book(QStringLiteral("driver"));
    if (!test::openInstalledBook(book, o.engine, dir.path()))
        throw Error(QStringLiteral("the book could not be made (for postgres: run under scripts/pg-test-server.sh, QM_TEST_PG*)"));
    // Seeded with the plain seed; it shapes only the starting quotations, separate from the
    // clerks' seeds.
    QRandomGenerator rng(o.seed);
    QFile startLedger(dir.filePath(QStringLiteral("ledger-start.txt")));
    startLedger.open(QIODevice::WriteOnly);
    prepareBook(book, rng, startLedger);
    startLedger.close();
    // Every clerk process opens the book through this address on its own connection.
    const QString address = test::bookAddress(book);

    QElapsedTimer clock;
    clock.start();
    QVector<QProcess *> clerks;
    QStringList ledgers{startLedger.fileName()};
    // Each clerk re-runs this executable with --clerk so that main hands it to runClerk.
    for (int i = 0; i < o.clerks; ++i) {
        auto *p = new QProcess;
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QString ledger = dir.filePath(QStringLiteral("ledger-%1.txt").arg(i));
        ledgers << ledger;
        QStringList args{QStringLiteral("--clerk"), QString::number(i), address, QString::number(o.seconds), QString::number(o.seed),
                         QString::number(o.thinkMs), ledger, dir.filePath(QStringLiteral("result-%1.json").arg(i))};
        if (i == 0 && o.killAt >= 0)
            args << QString::number(o.killAt);
        p->start(QCoreApplication::applicationFilePath(), args);
        clerks << p;
    }
    // Starts true when no restart was asked for, so the restart branch never runs.
    bool restarted = o.restartAt < 0;
    while (true) {
        bool running = false;
        for (QProcess *p : clerks) {
            // A zero-wait call lets QProcess notice that the process ended, since the driver runs
            // no event loop.
            if (p->state() != QProcess::NotRunning)
                p->waitForFinished(0); // reaps it when it has ended
            running = running || p->state() != QProcess::NotRunning;
        }
        if (!running)
            break;
        // Runs once, after restartAt seconds. The script runs synchronously, so polling pauses
        // until it returns while the clerks retry through timed.
        if (!restarted && clock.elapsed() >= o.restartAt * 1000LL) {
            restarted = true;
            const QString pgdir = qEnvironmentVariable("QM_TEST_PGDIR");
            const QString script = QString::fromUtf8(QM_SOURCE_DIR) + QStringLiteral("/scripts/pg-test-server.sh");
            const int status = QProcess::execute(QStringLiteral("bash"), {script, QStringLiteral("restart"), pgdir});
            out() << QStringLiteral("server restarted at %1 s (exit %2)\n").arg(clock.elapsed() / 1000.0, 0, 'f', 1).arg(status);
            out().flush();
        }
        QThread::msleep(100);
    }
    // Includes the whole run and any restart; it is the divisor for operations per second.
    const double wall = clock.elapsed() / 1000.0;

    QMap<QString, QVector<double>> latencies;
    QMap<QString, int> refusals;
    QStringList errors;
    int killed = 0;
    for (int i = 0; i < clerks.size(); ++i) {
        QFile result(dir.filePath(QStringLiteral("result-%1.json").arg(i)));
        // For clerk 0 with a kill requested, a missing result counts as killed, not as an error.
        // If it never reached a save after the moment, its result is read as usual.
        if (clerks[i]->exitStatus() != QProcess::NormalExit || !result.open(QIODevice::ReadOnly)) {
            if (i == 0 && o.killAt >= 0)
                ++killed;
            else
                errors << QStringLiteral("clerk %1 ended without its result (exit %2)").arg(i).arg(clerks[i]->exitCode());
            continue;
        }
        // Latencies merge per kind across clerks, refusal counts add up, and errors get the
        // clerk's index.
        const QJsonObject r = QJsonDocument::fromJson(result.readAll()).object();
        const QJsonObject lat = r.value(QStringLiteral("latencies")).toObject();
        for (auto it = lat.begin(); it != lat.end(); ++it)
            for (const QJsonValue &v : it.value().toArray())
                latencies[it.key()] << v.toDouble();
        const QJsonObject ref = r.value(QStringLiteral("refusals")).toObject();
        for (auto it = ref.begin(); it != ref.end(); ++it)
            refusals[it.key()] += it.value().toInt();
        for (const QJsonValue &e : r.value(QStringLiteral("errors")).toArray())
            errors << QStringLiteral("clerk %1: %2").arg(i).arg(e.toString());
    }
    qDeleteAll(clerks);

    // Runs after every clerk ended, over the start ledger and every clerk's ledger.
    const QStringList findings = checkBook(book, ledgers);
    int operations = 0;
    QJsonObject kinds;
    out() << QStringLiteral("%1 clerks, %2 s, %3, seed %4\n").arg(o.clerks).arg(wall, 0, 'f', 1)
                 .arg(o.engine == Engine::SQLite ? QStringLiteral("sqlite") : QStringLiteral("postgres")).arg(o.seed);
    // A negative width left-aligns the operation name in 14 characters.
    out() << QStringLiteral("%1 %2 %3 %4 %5 %6\n").arg(QStringLiteral("operation"), -14).arg(QStringLiteral("count"), 7)
                 .arg(QStringLiteral("p50 ms"), 9).arg(QStringLiteral("p95 ms"), 9).arg(QStringLiteral("p99 ms"), 9).arg(QStringLiteral("max ms"), 9);
    for (auto it = latencies.cbegin(); it != latencies.cend(); ++it) {
        const QVector<double> &v = it.value();
        // Counts done and refused operations only, since errors record no latency.
        operations += v.size();
        const double p50 = percentile(v, 0.5), p95 = percentile(v, 0.95), p99 = percentile(v, 0.99), max = percentile(v, 1.0);
        out() << QStringLiteral("%1 %2 %3 %4 %5 %6\n").arg(it.key(), -14).arg(v.size(), 7).arg(p50, 9, 'f', 1).arg(p95, 9, 'f', 1)
                     .arg(p99, 9, 'f', 1).arg(max, 9, 'f', 1);
        kinds.insert(it.key(), QJsonObject{{QStringLiteral("count"), v.size()}, {QStringLiteral("p50"), p50},
                                           {QStringLiteral("p95"), p95}, {QStringLiteral("p99"), p99}, {QStringLiteral("max"), max}});
    }
    QJsonObject refusalJson;
    for (auto it = refusals.cbegin(); it != refusals.cend(); ++it) {
        out() << QStringLiteral("refused  %1: %2\n").arg(it.key()).arg(it.value());
        refusalJson.insert(it.key(), it.value());
    }
    for (const QString &e : errors)
        out() << QStringLiteral("ERROR    %1\n").arg(e);
    for (const QString &f : findings)
        out() << QStringLiteral("FINDING  %1\n").arg(f);
    // For example, 1200 operations over 20.0 s print as 60.0.
    out() << QStringLiteral("operations/s %1; errors %2; findings %3; clerks killed %4\n")
                 .arg(operations / wall, 0, 'f', 1).arg(errors.size()).arg(findings.size()).arg(killed);
    out().flush();

    if (!o.json.isEmpty()) {
        QFile json(o.json);
        if (json.open(QIODevice::WriteOnly))
            json.write(QJsonDocument(QJsonObject{
                {QStringLiteral("engine"), o.engine == Engine::SQLite ? QStringLiteral("sqlite") : QStringLiteral("postgres")},
                {QStringLiteral("clerks"), o.clerks}, {QStringLiteral("seconds"), wall}, {QStringLiteral("seed"), qint64(o.seed)},
                {QStringLiteral("operations_per_second"), operations / wall}, {QStringLiteral("operations"), kinds},
                {QStringLiteral("refusals"), refusalJson}, {QStringLiteral("errors"), QJsonArray::fromStringList(errors)},
                {QStringLiteral("findings"), QJsonArray::fromStringList(findings)}, {QStringLiteral("clerks_killed"), killed}})
                           .toJson());
    }
    // Killed clerks and refusals do not change the status; only errors and findings do.
    return errors.isEmpty() && findings.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // Checked before the parser so the clerk's positional arguments are never parsed as options.
    if (args.value(0) == QLatin1String("--clerk"))
        return runClerk(args.mid(1));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("N clerks as N processes on one account book, measured and checked."));
    parser.addHelpOption();
    parser.addOptions({{QStringLiteral("engine"), QStringLiteral("sqlite or postgres"), QStringLiteral("ENGINE"), QStringLiteral("sqlite")},
                       {QStringLiteral("clerks"), QStringLiteral("number of clerks"), QStringLiteral("N"), QStringLiteral("3")},
                       {QStringLiteral("seconds"), QStringLiteral("length of the run"), QStringLiteral("S"), QStringLiteral("20")},
                       {QStringLiteral("seed"), QStringLiteral("seed of the clerks' choices"), QStringLiteral("N"), QStringLiteral("1")},
                       {QStringLiteral("think-ms"), QStringLiteral("median think time"), QStringLiteral("MS"), QStringLiteral("100")},
                       {QStringLiteral("json"), QStringLiteral("write every figure to FILE"), QStringLiteral("FILE")},
                       {QStringLiteral("restart-server-at"), QStringLiteral("restart the PostgreSQL server at S seconds"), QStringLiteral("S")},
                       {QStringLiteral("kill-clerk-at"), QStringLiteral("SIGKILL clerk 0 in its first save after S seconds"), QStringLiteral("S")}});
    parser.process(app);
    Options o;
    const QString engine = parser.value(QStringLiteral("engine"));
    // Any other engine name is a usage error below, even though o.engine falls back to SQLite.
    bool ok = engine == QLatin1String("sqlite") || engine == QLatin1String("postgres");
    o.engine = engine == QLatin1String("postgres") ? Engine::PostgreSQL : Engine::SQLite;
    bool n1 = false, n2 = false, n3 = false, n4 = false;
    o.clerks = parser.value(QStringLiteral("clerks")).toInt(&n1);
    o.seconds = parser.value(QStringLiteral("seconds")).toInt(&n2);
    o.seed = parser.value(QStringLiteral("seed")).toULongLong(&n3);
    o.thinkMs = parser.value(QStringLiteral("think-ms")).toInt(&n4);
    o.json = parser.value(QStringLiteral("json"));
    if (parser.isSet(QStringLiteral("restart-server-at")))
        o.restartAt = parser.value(QStringLiteral("restart-server-at")).toInt();
    if (parser.isSet(QStringLiteral("kill-clerk-at")))
        o.killAt = parser.value(QStringLiteral("kill-clerk-at")).toInt();
    // Bad numbers, fewer than one clerk or second, and a restart on SQLite all give the help text
    // and status 2.
    if (!ok || !n1 || !n2 || !n3 || !n4 || o.clerks < 1 || o.seconds < 1 || (o.restartAt >= 0 && o.engine != Engine::PostgreSQL)) {
        fprintf(stderr, "%s", qPrintable(parser.helpText()));
        return 2;
    }
    try {
        // An exception from drive, such as a book that could not be made, gives status 1.
        return drive(o);
    } catch (const std::exception &e) {
        fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
