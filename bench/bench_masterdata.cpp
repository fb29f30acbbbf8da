// Opening and searching the client list with 50,000 clients, and opening the
// goods list with 50,000 goods, on an embedded account book; the windows are
// real (offscreen), as a user opens them from the main window.

#include "app/loginstate.h"
#include "db/datamodule.h"
#include "db/installation.h"
#include "db/passwordhash.h"
#include "db/query.h"
#include "masterdata/categorytreepane.h"
#include "masterdata/tbase_goods_frm.h"
#include "masterdata/tform_client_list.h"
#include "ui/datagrid.h"
#include "ui/gridmodel.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace qm;

namespace {

// Row count written into both tables; every open checks the loaded grid against it, and the
// items-processed figures are scaled by it.
constexpr int kRecords = 50000;

// Keeps the temporary folder and the data module together for the whole process; members are
// destroyed in reverse order, so the module goes before the folder is removed.
struct Book
{
    QTemporaryDir dir;
    std::unique_ptr<TDataModule1> module;
};

Book &book()
{
    // A function-local static built by a lambda on the first call, so only the first benchmark
    // pays for filling the book and the rest reuse it.
    static Book b = [] {
        Book b;
        // The login state lives in the same temporary folder, given with a trailing slash.
        initialiseLoginState(b.dir.path() + QLatin1Char('/'));
        b.module = std::make_unique<TDataModule1>();
        Connection &c = b.module->ADOConnection_Main;
        c.createFile(b.dir.path() + QStringLiteral("/book.db"));
        Installation::installAccountBook(c, PasswordHash::hash(QStringLiteral("bench")));
        // All the inserts for both tables run in this one transaction, which is committed after
        // the loop.
        Transaction t(c);
        // Both statements are prepared once and rebound for each row.
        Query client(c, QStringLiteral("INSERT INTO Client (Corp_code, Linkman_name, Corp_name, China_Linkman_name, LinkMan_Telephone,"
                                       " Linkman_country, Corp_address, remark, GroupClass) VALUES (:c, :n, :h, :l, :t, '中国', :a, :r, :g)"));
        Query goods(c, QStringLiteral("INSERT INTO goods (code, Goods_name, Corp_Goods_Code, Goods_size, Goods_unit, Default_price,"
                                      " Default_Qty, Default_TotalPrice, Provide_corp, Keyin_person, Keyin_time, remark, Goods_class)"
                                      " VALUES (:c, :n, :m, '220ml', 'UN001', 12.5, 10, 125, '00001', '张三', '2024-05-18 10:00:00', :r, 1)"));
        for (int i = 1; i <= kRecords; ++i) {
            // Codes are zero-padded to five digits (i = 12 gives "00012"). Corp_name takes only
            // 977 values (i % 977), so i = 989 gets "第12大酒店" just as i = 12 does. Only every fifth
            // client (i = 5, 10, ...) gets a remark; the others get null.
            client.bind(QStringLiteral("c"), QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')))
                .bind(QStringLiteral("n"), QStringLiteral("客户%1").arg(i))
                .bind(QStringLiteral("h"), QStringLiteral("第%1大酒店").arg(i % 977))
                .bind(QStringLiteral("l"), QStringLiteral("联系人%1").arg(i % 313))
                .bind(QStringLiteral("t"), QStringLiteral("020-8%1").arg(i, 7, 10, QLatin1Char('0')))
                .bind(QStringLiteral("a"), QStringLiteral("广州市天河区体育西路%1号").arg(i))
                .bind(QStringLiteral("r"), i % 5 ? QVariant() : QVariant(QStringLiteral("月结客户")))
                .bind(QStringLiteral("g"), 1)
                .execute();
            // Goods codes are "SP" and eight digits (i = 7 gives "SP00000007"); only every third
            // row gets a remark, the rest are null.
            goods.bind(QStringLiteral("c"), QStringLiteral("SP%1").arg(i, 8, 10, QLatin1Char('0')))
                .bind(QStringLiteral("n"), QStringLiteral("骨瓷咖啡杯%1").arg(i))
                .bind(QStringLiteral("m"), QStringLiteral("SW-%1").arg(i))
                .bind(QStringLiteral("r"), i % 3 ? QVariant() : QVariant(QStringLiteral("易碎品，木箱包装")))
                .execute();
        }
        t.commit();
        return b;
    }();
    return b;
}

void BM_OpenClientList(benchmark::State &state)
{
    // Builds the book before the timed loop, so filling it is never measured.
    book();
    for (auto _ : state) {
        // A new window is built in each iteration and destroyed at its end. The row check right
        // after construction shows the rows are loaded while it is built.
        TForm_Client_List list;
        benchmark::DoNotOptimize(list.grid()->footerTexts());
        // A short load marks the run as an error, so it cannot pass for a fast open.
        if (list.grid()->model()->rowCountInSource() != kRecords)
            state.SkipWithError("not every client loaded");
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_OpenClientList)->Unit(benchmark::kMillisecond);

void BM_SearchClientList(benchmark::State &state)
{
    book();
    // The window is built once, outside the timed loop; only the search and the reset are
    // measured.
    TForm_Client_List list;
    int shown = 0;
    for (auto _ : state) {
        list.categories()->search(QStringLiteral("第12大"));
        shown = list.grid()->model()->shownRowCount();
        // Restores the full list so every iteration searches from the same starting state. shown
        // keeps the count from the last search.
        list.categories()->showAll();
    }
    state.counters["found"] = shown;
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_SearchClientList)->Unit(benchmark::kMillisecond);

void BM_OpenGoodsList(benchmark::State &state)
{
    book();
    for (auto _ : state) {
        Tbase_goods_frm list;
        benchmark::DoNotOptimize(list.grid()->footerTexts());
        if (list.grid()->model()->rowCountInSource() != kRecords)
            state.SkipWithError("not every goods row loaded");
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_OpenGoodsList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication is created, so the windows need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Unknown command-line options end the program with status 1 before any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
