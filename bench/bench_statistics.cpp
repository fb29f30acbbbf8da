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

QString bookFile() { return QStringLiteral("/tmp/quillmoor-bench-statistics.db"); }
QString reportFolder() { return QStringLiteral(QM_BENCH_DATA "/../../resources/Report/"); }

/// The rows of the large statistics book, for one engine.
QStringList fillStatements(bool sqlite)
{
    if (sqlite) {
        const QString n = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
        return {
            n.arg(100000) + QStringLiteral(
                "INSERT INTO Quotation_Head (BillNo, ClientNo, Add_ClientName, Rummery, Keyin_Date, Freight, preferential, state)"
                " SELECT printf('BJ%08d', i), printf('%05d', i % 500), '客户' || (i % 500), '酒店' || (i % 300),"
                " date('2020-01-01', '+' || (i * 2190 / 100000) || ' days') || ' 00:00:00', (i % 3) * 10, i % 7,"
                " CASE WHEN i % 10 = 0 THEN 0 ELSE 1 END FROM n"),
            n.arg(1000000) + QStringLiteral(
                "INSERT INTO Quotation_Detail (HeadNo, GoodsNo, QTY, Price, Total_Price, purchase_Price, Gain_Money, SortNo)"
                " SELECT printf('BJ%08d', (i - 1) / 10 + 1), printf('SP%08d', i % 10), 2, 15.5, 31, 10, 11, i % 10 FROM n"),
            n.arg(200000) + QStringLiteral(
                "INSERT INTO Receipt_Head (QuotationNo, BillNo, TotalPrice, BillType, keyin_Date, state)"
                " SELECT printf('BJ%08d', (i - 1) / 2 + 1), printf('AA%010d', i), 100 + i % 900, i % 2,"
                " date('2020-01-01', '+' || (i * 2190 / 200000) || ' days') || ' 00:00:00', 1 FROM n"),
            n.arg(50000) + QStringLiteral(
                "INSERT INTO payout (paytime, subject, totalprice, remark)"
                " SELECT date('2020-01-01', '+' || (i * 2190 / 50000) || ' days') || ' 00:00:00', CAST(i % 4 AS TEXT), 50 + i % 5000,"
                " CASE WHEN i % 7 = 0 THEN NULL ELSE '备注' || (i % 50) END FROM n"),
            QStringLiteral("ANALYZE")};
    }
    return {
        QStringLiteral("INSERT INTO Quotation_Head (BillNo, ClientNo, Add_ClientName, Rummery, Keyin_Date, Freight, preferential, state)"
                       " SELECT 'BJ' || lpad(i::text, 8, '0'), lpad((i % 500)::text, 5, '0'), '客户' || (i % 500), '酒店' || (i % 300),"
                       " (DATE '2020-01-01' + i * 2190 / 100000)::timestamp, (i % 3) * 10, i % 7,"
                       " CASE WHEN i % 10 = 0 THEN 0 ELSE 1 END FROM generate_series(1, 100000) i"),
        QStringLiteral("INSERT INTO Quotation_Detail (HeadNo, GoodsNo, QTY, Price, Total_Price, purchase_Price, Gain_Money, SortNo)"
                       " SELECT 'BJ' || lpad(((i - 1) / 10 + 1)::text, 8, '0'), 'SP' || lpad((i % 10)::text, 8, '0'), 2, 15.5, 31, 10, 11, i % 10"
                       " FROM generate_series(1, 1000000) i"),
        QStringLiteral("INSERT INTO Receipt_Head (QuotationNo, BillNo, TotalPrice, BillType, keyin_Date, state)"
                       " SELECT 'BJ' || lpad(((i - 1) / 2 + 1)::text, 8, '0'), 'AA' || lpad(i::text, 10, '0'), 100 + i % 900, i % 2,"
                       " (DATE '2020-01-01' + i * 2190 / 200000)::timestamp, 1 FROM generate_series(1, 200000) i"),
        QStringLiteral("INSERT INTO payout (paytime, subject, totalprice, remark)"
                       " SELECT (DATE '2020-01-01' + i * 2190 / 50000)::timestamp, (i % 4)::text, 50 + i % 5000,"
                       " CASE WHEN i % 7 = 0 THEN NULL ELSE '备注' || (i % 50) END FROM generate_series(1, 50000) i"),
        QStringLiteral("ANALYZE")};
}

void fill(Connection &book)
{
    Installation::installAccountBook(book, PasswordHash::hash(QStringLiteral("bench")));
    for (const QString &sql : fillStatements(book.engine() == Engine::SQLite))
        book.execute(sql);
}

std::unique_ptr<Connection> gSqliteBook;
std::unique_ptr<Connection> gPgBook;

Connection &sqliteBook()
{
    if (!gSqliteBook) {
        gSqliteBook = std::make_unique<Connection>(QStringLiteral("bench-statistics"));
        if (QFile::exists(bookFile())) {
            gSqliteBook->openFile(bookFile());
        } else {
            gSqliteBook->createFile(bookFile());
            fill(*gSqliteBook);
        }
    }
    return *gSqliteBook;
}

ServerParams pgParams()
{
    ServerParams p;
    p.host = QString::fromLocal8Bit(qgetenv("QM_TEST_PGHOST"));
    p.port = qEnvironmentVariableIntValue("QM_TEST_PGPORT");
    p.user = QString::fromLocal8Bit(qgetenv("QM_TEST_PGUSER"));
    p.database = QStringLiteral("quillmoor_bench_statistics");
    return p;
}

/// The statistics book on the test server, made once (kept between runs).
Connection *pgBook()
{
    std::unique_ptr<Connection> &book = gPgBook;
    if (book || qgetenv("QM_TEST_PGHOST").isEmpty())
        return book.get();
    ServerParams admin = pgParams();
    admin.database = QStringLiteral("postgres");
    Connection server(QStringLiteral("bench-statistics-admin"));
    server.openServer(admin);
    const bool exists = Query(server, QStringLiteral("SELECT COUNT(*) AS n FROM pg_database WHERE datname = :d"))
                            .bind(QStringLiteral("d"), pgParams().database).open().asInt(QStringLiteral("n")) > 0;
    if (!exists)
        server.execute(QStringLiteral("CREATE DATABASE ") + pgParams().database);
    server.close();
    book = std::make_unique<Connection>(QStringLiteral("bench-statistics-pg"));
    book->openServer(pgParams());
    if (!exists) {
        book->execute(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
        fill(*book);
    }
    return book.get();
}

/// The statement with its values written in as literals, for the shells.
QString literalStatement(const StatisticsStatement &s)
{
    return bench::literalSql(s.sql, s.values);
}

using Builder = std::function<StatisticsStatement(const Dialect &, const StatisticsCriteria &)>;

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
    if (!book) {
        state.SkipWithError("no PostgreSQL server (QM_TEST_PGHOST)");
        return;
    }
    const StatisticsStatement s = build(book->dialect(), criteria);
    const ReportTemplate layout = TemplateFile::load(reportFolder() + templateName);
    for (auto _ : state) {
        const RowSet rows = readStatement(*book, s.sql, s.values);
        const PreparedReport report = ReportEngine::prepare(layout, rows, reportFolder());
        int items = int(report.page(0).items.size());
        for (int i = 1; everyPage && i < report.pageCount(); ++i)
            items += int(report.page(i).items.size());
        benchmark::DoNotOptimize(items);
        state.counters["rows"] = rows.recordCount();
        state.counters["pages"] = report.pageCount();
    }
}

/// Only the rows, without preparing pages.
void runRows(benchmark::State &state, const Builder &build, const StatisticsCriteria &criteria)
{
    Connection &book = sqliteBook();
    const StatisticsStatement s = build(book.dialect(), criteria);
    for (auto _ : state)
        state.counters["rows"] = readStatement(book, s.sql, s.values).recordCount();
}

void runShell(benchmark::State &state, bool postgres, const Builder &build, const StatisticsCriteria &criteria)
{
    Connection *book = postgres ? pgBook() : &sqliteBook();
    if (!book) {
        state.SkipWithError("no PostgreSQL server (QM_TEST_PGHOST)");
        return;
    }
    const QString sql = literalStatement(build(book->dialect(), criteria));
    for (auto _ : state) {
        QProcess shell;
        shell.setStandardOutputFile(QProcess::nullDevice());
        if (postgres) {
            const ServerParams p = pgParams();
            shell.start(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"), QStringLiteral("-h"), p.host,
                                                 QStringLiteral("-p"), QString::number(p.port), QStringLiteral("-U"), p.user,
                                                 QStringLiteral("-d"), p.database, QStringLiteral("-c"), sql});
        } else {
            shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), bookFile(), sql});
        }
        shell.waitForFinished(-1);
        if (shell.exitCode() != 0) {
            state.SkipWithError(shell.readAllStandardError().constData());
            return;
        }
    }
}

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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The connections go before the application object.
    gSqliteBook.reset();
    gPgBook.reset();
    return 0;
}
