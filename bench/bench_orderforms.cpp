// Order forms on a book of 100,000 order forms with 10 lines each (SQLite,
// kept in /tmp between runs): opening the order-form list (statement, grid
// loaded and sorted) side by side with the list's own statement in the
// sqlite3 shell, and each generator of derived forms on a 200-line order
// form (delete of the earlier form and the new one, in its transaction).
// The shell's figure includes starting the shell process. Production
// tracking over the same book: the window opened (every line of the open
// forms) and filtered, beside its statement in the shell, and a state change
// of 100 selected lines; with QM_TEST_PGHOST the same lines on PostgreSQL
// (the program's statement and row set beside psql).

#include "app/loginstate.h"
#include "db/connection.h"
#include "db/datamodule.h"
#include "db/installation.h"
#include "db/passwordhash.h"
#include "db/query.h"
#include "documents/orderform.h"
#include "documents/orderformgenerators.h"
#include "documents/productiontracking.h"
#include "documents/tfrm_productiontracking.h"
#include "documents/tfrm_gainbill_list.h"
#include "ui/datagrid.h"
#include "ui/gridmodel.h"
#include "benchbooks.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace qm;

namespace {

// A fixed path, so the filled book survives between runs and module() only opens it. The file has
// to be deleted before changes to fillBook take effect.
QString bookFile() { return QStringLiteral("/tmp/quillmoor-bench-orderforms-1.db"); }

void fillBook(Connection &book)
{
    book.beginTransaction(true);
    // Code tables with values that match the lines below: series 0 to 2 (Goods_Type is i % 3),
    // unit 0 (Goods_Unit), and lock models 0 and 1 (Lock_Size is i % 2).
    book.execute(QStringLiteral(
        "INSERT INTO Sys_Status_Describe (ParamentName, StatusValue, StatusName)"
        " VALUES ('货品系列', '0', '窗'), ('货品系列', '1', '门'), ('货品系列', '2', '柜'), ('计量单位', '0', '樘'),"
        " ('锁具-型号', '0', 'A锁'), ('锁具-型号', '1', 'B锁')"));
    // The recursive CTE counts i from 0 to 999999, giving 1,000,000 lines. Integer division puts
    // ten lines on each head: i = 0..9 go to SK00000000, and i = 123 goes to SK00000012 as goods
    // HP00000123.
    book.execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999999)"
        " INSERT INTO Orvane_Order_Form_Detail (Head_Code, Goods_Code, Goods_Type, Goods_name, QTY, Goods_Unit, Lock_Size,"
        " Lock_Fittings, Goods_Status, Price, Total_Price)"
        " SELECT printf('SK%08d', i / 10), printf('HP%08d', i), i % 3, 1, 2, 0, i % 2, '拉手', 0, 15.5, 31 FROM n"));
    // The 200 lines of form SK99999999, which the generators work from. Only every fourth line (i
    // % 4 = 0) has a lock fitting; the rest have an empty string.
    book.execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 199)"
        " INSERT INTO Orvane_Order_Form_Detail (Head_Code, Goods_Code, Goods_Type, Goods_name, QTY, Goods_Unit, Lock_Size,"
        " Lock_Fittings, Goods_Status, Price, Total_Price)"
        " SELECT 'SK99999999', printf('HQ%08d', i), i % 3, 1, 2, 0, i % 2, CASE WHEN i % 4 = 0 THEN '拉手' ELSE '' END, 0, 15.5, 31 FROM n"));
    // There are 100,000 heads, SK00000000 to SK00099999, one for each group of ten lines.
    // Keyin_Date cycles through 365 days from 2024-01-01 (i = 400 gives +35 days, 2024-02-05), and
    // isPay alternates between 0 and 1.
    book.execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999)"
        " INSERT INTO Orvane_Order_Form_head (Order_Form_Code, corp_code, Order_Date, Send_Date, Keyin_Date, Link_man, User_name,"
        " IsDelete, isPigeonhole, isPay, earnest, preferential, telephon, Gain_Customer_Name)"
        " SELECT printf('SK%08d', i), '', '2024-05-01 00:00:00', '2024-05-08 00:00:00',"
        " date('2024-01-01', '+' || (i % 365) || ' days') || ' 00:00:00', '客户' || i, '张三', 0, 0, i % 2, 100, 0,"
        " '020-' || (80000000 + i * 7), '酒店' || i FROM n"));
    // The head of the 200-line form, with only its code and flags filled in.
    book.execute(QStringLiteral(
        "INSERT INTO Orvane_Order_Form_head (Order_Form_Code, corp_code, IsDelete, isPigeonhole) VALUES ('SK99999999', '', 0, 0)"));
    book.commit();
    // Runs after the commit, so the query planner has statistics for the filled tables.
    book.execute(QStringLiteral("ANALYZE"));
}

// The first call opens the existing book file, or creates, installs and fills it. The module is
// then kept for the rest of the process.
TDataModule1 &module()
{
    static TDataModule1 *m = nullptr;
    if (!m) {
        m = new TDataModule1;
        if (QFile::exists(bookFile())) {
            m->ADOConnection_Main.openFile(bookFile());
        } else {
            m->ADOConnection_Main.createFile(bookFile());
            Installation::installAccountBook(m->ADOConnection_Main, PasswordHash::hash(QStringLiteral("bench")));
            fillBook(m->ADOConnection_Main);
        }
        // Set on every process start, whether the book was opened or made, so the windows and
        // generators act as this user and group.
        CurrentUser().set(QStringLiteral("张三"), QString(), QStringLiteral("管理员组"));
    }
    return *m;
}

void BM_ShellOrderFormListStatement(benchmark::State &state)
{
    module();
    // The same statement and order as BM_QueryOrderFormListStatement, so the shell and program
    // figures can be compared.
    const QString sql = OrderFormDocument::listSql() + QStringLiteral(" ORDER BY h.Order_Form_Code DESC");
    // module() runs first so the book file exists before the shell reads it.
    for (auto _ : state)
        bench::runInShell(sql, bookFile());
}

void BM_QueryOrderFormListStatement(benchmark::State &state)
{
    Connection &c = module().ADOConnection_Main;
    const QString sql = OrderFormDocument::listSql() + QStringLiteral(" ORDER BY h.Order_Form_Code DESC");
    for (auto _ : state) {
        // The Query is built inside the loop, so preparing the statement is timed along with
        // reading the rows.
        Query q(c, sql);
        benchmark::DoNotOptimize(q.open().recordCount());
    }
}

void BM_OpenOrderFormList(benchmark::State &state)
{
    module();
    for (auto _ : state) {
        // A new window is built and shown in each iteration; reading its row count ties the result
        // to the loaded grid.
        Tfrm_GainBill_list list;
        list.show();
        benchmark::DoNotOptimize(list.grid()->model()->rowCount());
    }
}

void BM_Generate200Lines(benchmark::State &state)
{
    Connection &c = module().ADOConnection_Main;
    // The generator is built once. The kind comes from the benchmark argument, which is registered
    // as 0, 1 and 2.
    OrderFormGenerator generator(c, QStringLiteral("张三"));
    const auto kind = OrderFormGenerator::Kind(state.range(0));
    for (auto _ : state)
        generator.generate(kind, QStringLiteral("SK99999999"));
    state.SetLabel(OrderFormGenerator::kindName(kind).toStdString());
}

// An unfiltered filter has its defaults. The filtered one (state 0, series 1) matches the combo
// values that BM_FilterTracking selects, so the window and statement benchmarks filter the same
// lines.
ProductionTracking::Filter trackingFilter(bool filtered)
{
    ProductionTracking::Filter filter;
    if (filtered) {
        filter.state = 0;
        filter.series = 1;
    }
    return filter;
}

// The tracking statement with its values written in, for the shells.
QString trackingShellSql(bool filtered)
{
    // statement() fills values with the bound parameters. Each ":name" in the text is then
    // replaced by that value's string form.
    QVariantMap values;
    QString sql = ProductionTracking::statement(trackingFilter(filtered), &values);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        sql.replace(QLatin1Char(':') + it.key(), it.value().toString());
    return sql;
}

QString pgDatabase() { return QStringLiteral("quillmoor_bench_orderforms"); }

/// The same 100,000 forms with 10 lines each on the test server, made once
/// (kept between runs); null without QM_TEST_PGHOST.
Connection *pgBook()
{
    // Holds the connection once it is made. A failed attempt leaves it empty, so the next call
    // tries the server again.
    static std::unique_ptr<Connection> book;
    if (book)
        return book.get();
    auto opened = std::make_unique<Connection>(QStringLiteral("bench-orderforms-pg"));
    // The lambda fills the server book. lpad and generate_series give the same codes as fillBook
    // (i = 123 gives SK00000012 and HP00000123). It adds no SK99999999 form and no lock-model
    // codes, so only the tracking benchmarks use this book.
    const bool made = bench::openServerBook(*opened, pgDatabase(), [](Connection &book) {
        Installation::installAccountBook(book, PasswordHash::hash(QStringLiteral("bench")));
        book.execute(QStringLiteral(
            "INSERT INTO Sys_Status_Describe (ParamentName, StatusValue, StatusName)"
            " VALUES ('货品系列', '0', '窗'), ('货品系列', '1', '门'), ('货品系列', '2', '柜'), ('计量单位', '0', '樘')"));
        book.execute(QStringLiteral(
            "INSERT INTO Orvane_Order_Form_Detail (Head_Code, Goods_Code, Goods_Type, Goods_name, QTY, Goods_Unit, Lock_Size,"
            " Lock_Fittings, Goods_Status, Price, Total_Price)"
            " SELECT 'SK' || lpad((i / 10)::text, 8, '0'), 'HP' || lpad(i::text, 8, '0'), i % 3, 1, 2, 0, i % 2, '拉手', 0, 15.5, 31"
            " FROM generate_series(0, 999999) i"));
        book.execute(QStringLiteral(
            "INSERT INTO Orvane_Order_Form_head (Order_Form_Code, corp_code, Order_Date, Send_Date, Keyin_Date, Link_man, User_name,"
            " IsDelete, isPigeonhole, isPay, earnest, preferential, telephon, Gain_Customer_Name)"
            " SELECT 'SK' || lpad(i::text, 8, '0'), '', '2024-05-01', '2024-05-08', DATE '2024-01-01' + (i % 365), '客户' || i, '张三',"
            " 0, 0, i % 2, 100, 0, '020-' || (80000000 + i * 7), '酒店' || i FROM generate_series(0, 99999) i"));
        book.execute(QStringLiteral("ANALYZE"));
    });
    if (!made)
        return nullptr;
    book = std::move(opened);
    return book.get();
}

void BM_ShellTrackingStatement(benchmark::State &state)
{
    // range(0) selects the filtered statement and range(1) selects PostgreSQL, matching the
    // {filtered, postgres} pairs in the registration.
    const bool postgres = state.range(1) != 0;
    Connection *pg = postgres ? pgBook() : nullptr;
    if (postgres && !pg) {
        state.SkipWithError("no PostgreSQL server (QM_TEST_PGHOST)");
        return;
    }
    // Only the SQLite run needs module(), to make sure the book file exists.
    if (!postgres)
        module();
    const QString sql = trackingShellSql(state.range(0) != 0);
    const ServerParams server = bench::serverParams(pgDatabase());
    for (auto _ : state) {
        // runInShell returns error text, and an empty string means success. The first failure
        // skips the benchmark and leaves the loop.
        const QString error = bench::runInShell(sql, bookFile(), postgres ? &server : nullptr);
        if (!error.isEmpty()) {
            state.SkipWithError(error.toLocal8Bit().constData());
            return;
        }
    }
    // The label reads, for example, "psql filtered" or "sqlite3 all".
    state.SetLabel(std::string(postgres ? "psql " : "sqlite3 ") + (state.range(0) ? "filtered" : "all"));
}

// The program's reading of the same lines on the server: statement and row set.
void BM_PgTrackingLines(benchmark::State &state)
{
    Connection *pg = pgBook();
    if (!pg) {
        state.SkipWithError("no PostgreSQL server (QM_TEST_PGHOST)");
        return;
    }
    // Reads through the program's own code on the server connection, the counterpart of the psql
    // figure.
    ProductionTracking tracking(*pg);
    for (auto _ : state)
        benchmark::DoNotOptimize(tracking.lines(trackingFilter(state.range(0) != 0)).recordCount());
    state.SetLabel(state.range(0) ? "filtered" : "all");
}

void BM_OpenTracking(benchmark::State &state)
{
    module();
    for (auto _ : state) {
        // A new window is built and shown in each iteration, so every run opens it from nothing.
        TFrm_ProductionTracking window;
        window.show();
        benchmark::DoNotOptimize(window.grid()->model()->rowCount());
    }
}

// The window open; each run filters it (statement, rows, grid).
void BM_FilterTracking(benchmark::State &state)
{
    module();
    // Opened and shown once, outside the loop, so only the query action is timed.
    TFrm_ProductionTracking window;
    window.show();
    // The combos are set to the same values as trackingFilter(true). If a value is missing,
    // findData gives -1 and the combo is left with no selection.
    window.stateFilter()->setCurrentIndex(window.stateFilter()->findData(QStringLiteral("0")));
    window.seriesFilter()->setCurrentIndex(window.seriesFilter()->findData(QStringLiteral("1")));
    for (auto _ : state) {
        // Runs the window's query action by name, as the toolbar would.
        window.actions().runAction(QStringLiteral("Action_Query"));
        benchmark::DoNotOptimize(window.grid()->model()->rowCount());
    }
}

void BM_SetState100Lines(benchmark::State &state)
{
    Connection &c = module().ADOConnection_Main;
    ProductionTracking tracking(c);
    // 100 consecutive ids, from 500001 to 500100.
    QList<qint64> ids;
    for (qint64 id = 500001; id <= 500100; ++id)
        ids << id;
    // The target state alternates 1, 0, 1, ..., so each run sets the opposite of the one before.
    int next = 1;
    for (auto _ : state) {
        tracking.setState(ids, next);
        next = next == 1 ? 0 : 1;
    }
}

} // namespace

// Fixed iteration counts keep the slow shell and window runs short. Each argument pair is
// {filtered, postgres}.
BENCHMARK(BM_ShellTrackingStatement)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenTracking)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FilterTracking)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PgTrackingLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SetState100Lines)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ShellOrderFormListStatement)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_QueryOrderFormListStatement)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenOrderFormList)->Unit(benchmark::kMillisecond)->Iterations(5);
// One run for each generator kind, 0 to 2; the label shows its name.
BENCHMARK(BM_Generate200Lines)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The login state's folder lasts until main returns, which covers every benchmark.
    QTemporaryDir folder;
    initialiseLoginState(folder.path() + QLatin1Char('/'));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
