// The data grid's model with 100,000 rows of 12 columns: loading, sorting by
// one column and a contains filter, each without the view.
#include "db/rowset.h"
#include "ui/filtercondition.h"
#include "ui/gridmodel.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace qm;
using namespace qm::ui;

namespace {

// Sets the row count of the generated table, and each benchmark's items processed, so the per-row
// rates are counts per row.
constexpr int kRows = 100000;

/// 100,000 quotation-like rows read through SQLite, as a list window gets them.
const RowSet &quotationRows()
{
    // The static lambda builds the rows once for the whole run. main calls quotationRows() before
    // any benchmark starts, so building them is never part of a timed loop.
    static const RowSet rows = [] {
        RowSet result;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
            // The table lives only in SQLite memory and is gone when the connection is removed;
            // only the RowSet read from it survives.
            db.setDatabaseName(QStringLiteral(":memory:"));
            db.open();
            QSqlQuery q(db);
            q.exec(QStringLiteral("CREATE TABLE h (BillNo TEXT, state_desc TEXT, Add_ClientName TEXT, Rummery TEXT, Country TEXT,"
                                  " telephon TEXT, Send_Date TEXT, Keyin_Date TEXT, sum_Goods_Price REAL, Freight REAL,"
                                  " Total_Price REAL, Remark TEXT)"));
            // All 100,000 inserts run in one transaction, committed after the loop.
            db.transaction();
            q.prepare(QStringLiteral("INSERT INTO h VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"));
            const QStringList names{QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("王五"), QStringLiteral("赵六"),
                                    QStringLiteral("钱七"), QStringLiteral("孙八")};
            const QStringList hotels{QStringLiteral("金陵饭店"), QStringLiteral("白天鹅宾馆"), QStringLiteral("北京饭店"),
                                     QStringLiteral("和平饭店"), QStringLiteral("Grand Hotel")};
            for (int i = 0; i < kRows; ++i) {
                // Keyin_Date cycles every 1,500 days from 2020-01-01. For example, i = 1500 gets
                // 2020-01-01 again, so every date range sees rows from many parts of the table.
                const QDate day = QDate(2020, 1, 1).addDays(i % 1500);
                // BillNo counts down as six padded digits: i = 0 gives "100000" and i = 1 gives
                // "099999". The rows therefore arrive in descending BillNo order.
                q.addBindValue(QStringLiteral("%1").arg(kRows - i, 6, 10, QLatin1Char('0')));
                // Rows where i % 3 == 0 (a third of them) get the other state.
                q.addBindValue(i % 3 ? QStringLiteral("生效") : QStringLiteral("失效"));
                q.addBindValue(names[i % names.size()] + QString::number(i % 977));
                q.addBindValue(hotels[i % hotels.size()]);
                q.addBindValue(i % 2 ? QStringLiteral("中国") : QStringLiteral("马来西亚"));
                // The phone is "138" followed by eight padded digits of i*7919 mod 100,000,000.
                // For example, i = 2 gives 15838, which becomes "13800015838". The largest
                // product, 99,999*7919, still fits in an int.
                q.addBindValue(QStringLiteral("138%1").arg(i * 7919 % 100000000, 8, 10, QLatin1Char('0')));
                // Send_Date is always seven days after the row's Keyin_Date.
                q.addBindValue(day.addDays(7).toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
                q.addBindValue(day.toString(QStringLiteral("yyyy-MM-dd 10:30:00")));
                // The goods price is (i*37 % 10000)/4, between 0 and 2499.75, and the total adds
                // the freight i % 50. For example, i = 3 gives 27.75 + 3 = 30.75.
                q.addBindValue((i * 37 % 10000) / 4.0);
                q.addBindValue(double(i % 50));
                q.addBindValue((i * 37 % 10000) / 4.0 + i % 50);
                // Only rows where i % 5 == 0 carry remark text.
                q.addBindValue(i % 5 ? QString() : QStringLiteral("加急，请尽快发货"));
                q.exec();
            }
            db.commit();
            QSqlQuery select(QStringLiteral("SELECT * FROM h"), db);
            result = RowSet::readAll(select);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench"));
        return result;
    }();
    return rows;
}

/// The quotation list's columns.
void addColumns(GridModel &model)
{
    // Columns follow the RowSet's field names in order, each titled with its own name.
    const QStringList fields = quotationRows().fieldNames();
    for (const QString &field : fields) {
        GridColumn &column = model.addColumn(field, field);
        // Fields ending in Price, plus Freight, show two decimals; fields ending in Date show as
        // dates.
        if (field.endsWith(QLatin1String("Price")) || field == QLatin1String("Freight"))
            column.setDisplayFormat(QStringLiteral("0.00"));
        if (field.endsWith(QLatin1String("Date")))
            column.setDisplayFormat(QStringLiteral("YYYY-MM-DD"));
    }
    model.addFooterCount(QStringLiteral("BillNo"), QStringLiteral("共 0 份单据"));
    model.addFooterSum(QStringLiteral("Total_Price"), QStringLiteral("0.00"));
}

void BM_GridLoad(benchmark::State &state)
{
    const RowSet &rows = quotationRows();
    // Each pass builds a fresh model and footers, so loading is timed from empty. Reading a footer
    // text keeps the result in use.
    for (auto _ : state) {
        GridModel model;
        addColumns(model);
        model.setRowSet(rows);
        benchmark::DoNotOptimize(model.footerText(1));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_GridLoad)->Unit(benchmark::kMillisecond);

/// Sorts the loaded rows by `field` again and again, turning the order round each time.
void sortBenchmark(benchmark::State &state, const QString &field)
{
    GridModel model;
    addColumns(model);
    model.setRowSet(quotationRows());
    // The order flips on each pass, so every sort starts from the opposite order the previous pass
    // left.
    bool descending = false;
    for (auto _ : state) {
        model.sortBy(field, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        descending = !descending;
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

/// Filters the loaded rows with `condition` again and again.
void filterBenchmark(benchmark::State &state, const FilterCondition &condition)
{
    GridModel model;
    addColumns(model);
    model.setRowSet(quotationRows());
    // Filtering is switched on once. Each pass clears the condition and adds it again, so only the
    // single condition is applied.
    model.setFilterActive(true);
    for (auto _ : state) {
        model.clearFilter();
        model.addFilterCondition(condition);
        benchmark::DoNotOptimize(model.shownRowCount());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_GridSortByNumber(benchmark::State &state) { sortBenchmark(state, QStringLiteral("Total_Price")); }
BENCHMARK(BM_GridSortByNumber)->Unit(benchmark::kMillisecond);

void BM_GridSortByChineseText(benchmark::State &state) { sortBenchmark(state, QStringLiteral("Add_ClientName")); }
BENCHMARK(BM_GridSortByChineseText)->Unit(benchmark::kMillisecond);

void BM_GridContainsFilter(benchmark::State &state)
{
    filterBenchmark(state, FilterCondition::contains(QStringLiteral("telephon"), QStringLiteral("0012")));
}
BENCHMARK(BM_GridContainsFilter)->Unit(benchmark::kMillisecond);

void BM_GridDateRangeFilter(benchmark::State &state)
{
    filterBenchmark(state, FilterCondition::betweenDates(QStringLiteral("Keyin_Date"), QDate(2021, 1, 1), QDate(2021, 6, 30)));
}
BENCHMARK(BM_GridDateRangeFilter)->Unit(benchmark::kMillisecond);

/// What a user waits for when a list opens sorted and is then searched.
void BM_GridLoadSortFilter(benchmark::State &state)
{
    const RowSet &rows = quotationRows();
    for (auto _ : state) {
        GridModel model;
        addColumns(model);
        // The sort is chosen before the rows arrive, and the filter after them, in the order a
        // list opening sorted and then searched goes through.
        model.sortBy(QStringLiteral("BillNo"), Qt::DescendingOrder);
        model.setRowSet(rows);
        model.addFilterCondition(FilterCondition::contains(QStringLiteral("Rummery"), QStringLiteral("饭店")));
        model.setFilterActive(true);
        benchmark::DoNotOptimize(model.footerText(0));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_GridLoadSortFilter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Building the shared rows here, before the benchmarks are set up, keeps that cost out of
    // every measurement.
    quotationRows();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
