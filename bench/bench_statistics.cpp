// The income, expense and profit statistics over a large book (100,000
// quotations with 1,000,000 lines, 200,000 receipts and 50,000 expenses
// spread over 2020-2025): one year prepared by the program (rows read, every
// page laid out, the first page filled; once also with every page filled)
// side by side with the same statement in the sqlite3 shell (and, when
// QM_TEST_PGHOST is set, on PostgreSQL against psql); the whole history of
// income.
#include "db/connection.h"
#include "db/installation.h"
#include "db/passwordhash.h"
#include "db/query.h"
#include "reports/engine/reportengine.h"
#include "reports/engine/templatefile.h"
#include "reports/reportform.h"
#include "reports/statisticsstatements.h"
#include "benchbooks.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <benchmark/benchmark.h>
#include <functional>

using namespace qm;
using namespace qm::reports;

namespace {

// The report templates are found relative to the benchmark data folder.
QString reportFolder() { return QStringLiteral(QM_BENCH_DATA "/../../resources/Report/"); }

// Kept at namespace scope rather than as function statics, so main can destroy both connections
// explicitly.
std::unique_ptr<Connection> gSqliteBook;
std::unique_ptr<Connection> gPgBook;

// Created and opened on first use, then shared by every SQLite benchmark.
Connection &sqliteBook()
{
    if (!gSqliteBook) {
        gSqliteBook = std::make_unique<Connection>(QStringLiteral("bench-statistics"));
        bench::openYearsBook(*gSqliteBook);
    }
    return *gSqliteBook;
}

/// The statistics book on the test server, made once (kept between runs).
Connection *pgBook()
{
    // If opening fails, gPgBook stays null, so each PostgreSQL benchmark tries again and skips on
    // failure.
    if (!gPgBook) {
        auto book = std::make_unique<Connection>(QStringLiteral("bench-statistics-pg"));
        if (!bench::openServerBook(*book, bench::yearsBookDatabase(), &bench::fillYearsBook))
            return nullptr;
        gPgBook = std::move(book);
    }
    return gPgBook.get();
}

/// The statement with its values written in as literals, for the shells.
QString literalStatement(const StatisticsStatement &s)
{
    return bench::literalSql(s.sql, s.values);
}

using Builder = std::function<StatisticsStatement(const Dialect &, const StatisticsCriteria &)>;

// Covers all of 2024, both ends included. The all-years benchmarks pass {} instead, a default
// criteria with null dates.
StatisticsCriteria year2024()
{
    StatisticsCriteria c;
    c.from = QDate(2024, 1, 1);
    c.to = QDate(2024, 12, 31);
    return c;
}

/// Rows read, every page laid out (so the page count is known) and the first
/// page filled: what the window shows after 开始统计. With `everyPage`, every
/// page is filled too, as printing or an export does.
void runProgram(benchmark::State &state, Connection *book, const Builder &build, const QString &templateName,
                const StatisticsCriteria &criteria, bool everyPage = false)
{
    // A null book means no server was available, so the benchmark is marked skipped without
    // running.
    if (!book) {
        state.SkipWithError("no PostgreSQL server (QM_TEST_PGHOST)");
        return;
    }
    // The statement is built for the book's own dialect, and the template is loaded once, outside
    // the timed loop.
    const StatisticsStatement s = build(book->dialect(), criteria);
    const ReportTemplate layout = TemplateFile::load(reportFolder() + templateName);
    for (auto _ : state) {
        // Each iteration reads the rows again and prepares a fresh report.
        const RowSet rows = readStatement(*book, s.sql, s.values);
        const PreparedReport report = ReportEngine::prepare(layout, rows, reportFolder());
        // Page 0 is always counted. The loop starts at 1 and only runs when everyPage is set: with
        // 30 pages, pages 1 to 29 are filled as well.
        int items = int(report.page(0).items.size());
        for (int i = 1; everyPage && i < report.pageCount(); ++i)
            items += int(report.page(i).items.size());
        benchmark::DoNotOptimize(items);
        // The counters are overwritten in each iteration, so the last run's values are reported.
        state.counters["rows"] = rows.recordCount();
        state.counters["pages"] = report.pageCount();
    }
}

/// Only the rows, without preparing pages.
void runRows(benchmark::State &state, const Builder &build, const StatisticsCriteria &criteria)
{
    // Always uses SQLite; there is no PostgreSQL rows-only benchmark.
    Connection &book = sqliteBook();
    const StatisticsStatement s = build(book.dialect(), criteria);
    for (auto _ : state)
        state.counters["rows"] = readStatement(book, s.sql, s.values).recordCount();
}

void runShell(benchmark::State &state, bool postgres, const Builder &build, const StatisticsCriteria &criteria)
{
    // The book file is passed in both cases. The server parameters are passed only for psql, and a
    // null pointer selects sqlite3.
    Connection *book = postgres ? pgBook() : &sqliteBook();
    if (!book) {
        state.SkipWithError("no PostgreSQL server (QM_TEST_PGHOST)");
        return;
    }
    // The literal statement is built once, so only the shell run is timed.
    const QString sql = literalStatement(build(book->dialect(), criteria));
    const ServerParams server = bench::serverParams(bench::yearsBookDatabase());
    for (auto _ : state) {
        const QString error = bench::runInShell(sql, bench::yearsBookFile(), postgres ? &server : nullptr);
        if (!error.isEmpty()) {
            state.SkipWithError(error.toLocal8Bit().constData());
            return;
        }
    }
}

// Each Builder wraps one statement function; the benchmarks below pair it with the report template
// of the same statistic.
const Builder kIncome = &StatisticsStatements::income;
const Builder kExpense = &StatisticsStatements::expense;
const Builder kProfit = &StatisticsStatements::profit;

void BM_IncomeYear_Program(benchmark::State &s) { runProgram(s, &sqliteBook(), kIncome, QStringLiteral("Tessaly_TongJi_ShouRu.zrm"), year2024()); }
void BM_IncomeYear_EveryPageFilled(benchmark::State &s)
{
    runProgram(s, &sqliteBook(), kIncome, QStringLiteral("Tessaly_TongJi_ShouRu.zrm"), year2024(), true);
}
void BM_IncomeYear_Sqlite3Shell(benchmark::State &s) { runShell(s, false, kIncome, year2024()); }
void BM_ExpenseYear_Program(benchmark::State &s) { runProgram(s, &sqliteBook(), kExpense, QStringLiteral("Tessaly_TongJi_ZhiChu.zrm"), year2024()); }
void BM_ExpenseYear_Sqlite3Shell(benchmark::State &s) { runShell(s, false, kExpense, year2024()); }
void BM_ProfitYear_Program(benchmark::State &s) { runProgram(s, &sqliteBook(), kProfit, QStringLiteral("Tessaly_TongJi_LiRun.zrm"), year2024()); }
void BM_ProfitYear_Sqlite3Shell(benchmark::State &s) { runShell(s, false, kProfit, year2024()); }
void BM_IncomeYear_RowsOnly(benchmark::State &s) { runRows(s, kIncome, year2024()); }
void BM_ExpenseYear_RowsOnly(benchmark::State &s) { runRows(s, kExpense, year2024()); }
void BM_ProfitYear_RowsOnly(benchmark::State &s) { runRows(s, kProfit, year2024()); }
// Empty criteria are passed for the whole history.
void BM_IncomeAllYears_Program(benchmark::State &s) { runProgram(s, &sqliteBook(), kIncome, QStringLiteral("Tessaly_TongJi_ShouRu.zrm"), {}); }
void BM_IncomeAllYears_Sqlite3Shell(benchmark::State &s) { runShell(s, false, kIncome, {}); }

void BM_IncomeYear_PgProgram(benchmark::State &s) { runProgram(s, pgBook(), kIncome, QStringLiteral("Tessaly_TongJi_ShouRu.zrm"), year2024()); }
void BM_IncomeYear_Psql(benchmark::State &s) { runShell(s, true, kIncome, year2024()); }
void BM_ExpenseYear_PgProgram(benchmark::State &s) { runProgram(s, pgBook(), kExpense, QStringLiteral("Tessaly_TongJi_ZhiChu.zrm"), year2024()); }
void BM_ExpenseYear_Psql(benchmark::State &s) { runShell(s, true, kExpense, year2024()); }
void BM_ProfitYear_PgProgram(benchmark::State &s) { runProgram(s, pgBook(), kProfit, QStringLiteral("Tessaly_TongJi_LiRun.zrm"), year2024()); }
void BM_ProfitYear_Psql(benchmark::State &s) { runShell(s, true, kProfit, year2024()); }
void BM_IncomeAllYears_PgProgram(benchmark::State &s) { runProgram(s, pgBook(), kIncome, QStringLiteral("Tessaly_TongJi_ShouRu.zrm"), {}); }
void BM_IncomeAllYears_Psql(benchmark::State &s) { runShell(s, true, kIncome, {}); }

BENCHMARK(BM_IncomeYear_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IncomeYear_Sqlite3Shell)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IncomeYear_EveryPageFilled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpenseYear_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpenseYear_Sqlite3Shell)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProfitYear_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProfitYear_Sqlite3Shell)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IncomeYear_RowsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpenseYear_RowsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProfitYear_RowsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IncomeAllYears_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IncomeAllYears_Sqlite3Shell)->Unit(benchmark::kMillisecond);
// The PostgreSQL benchmarks are always registered; without a server each one is marked skipped.
BENCHMARK(BM_IncomeYear_PgProgram)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IncomeYear_Psql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpenseYear_PgProgram)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpenseYear_Psql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProfitYear_PgProgram)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProfitYear_Psql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IncomeAllYears_PgProgram)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IncomeAllYears_Psql)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must be set before the application object is created, so nothing needs a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The connections go before the application object.
    gSqliteBook.reset();
    // Both connections are destroyed after the benchmarks finish, while the application object
    // still exists.
    gPgBook.reset();
    return 0;
}
