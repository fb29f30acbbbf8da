// Quotations and receipts on the large book (100,000 quotations, 1,000,000
// lines, 200,000 receipts), as a user meets them: opening the quotation
// list (read, grid loaded and sorted) side by side with a plain scan of
// Quotation_Head in the engine's own shell, opening one quotation in the
// editor, saving a 50-line quotation, the date search and the query panel's
// contains-search over the loaded rows, opening the receipt window,
// generating the receipt goods of a 200-line quotation, and printing a
// quotation of 100 lines with goods pictures.
//
// SQLite: the book of benchbooks.h (/tmp). PostgreSQL: when QM_TEST_PGHOST
// (and QM_TEST_PGPORT, QM_TEST_PGUSER) name a server, the database
// of benchbooks.h on it, made on the first run. The shells' figures include
// starting the shell process (a few milliseconds).

#include "app/loginstate.h"
#include "db/connection.h"
#include "db/datamodule.h"
#include "db/installation.h"
#include "db/passwordhash.h"
#include "db/query.h"
#include "documents/quotationdocument.h"
#include "documents/quotationreceipts.h"
#include "documents/tform_quotation_edit.h"
#include "documents/tform_quotation_list.h"
#include "documents/tform_receipt.h"
#include "documents/tquery_panel_frm.h"
#include "reports/engine/exporters.h"
#include "reports/reportform.h"
#include "reports/treport_tessaly_quotation.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/filtercondition.h"
#include "ui/gridmodel.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "benchbooks.h"

using namespace qm;

namespace {

bool usePostgres() { return qEnvironmentVariableIsSet("QM_TEST_PGHOST"); }

/// The data module over the large book of the engine `postgres` chooses.
TDataModule1 &module(bool postgres)
{
    static TDataModule1 *modules[2] = {nullptr, nullptr};
    TDataModule1 *&m = modules[postgres ? 1 : 0];
    if (!m) {
        // One data module at a time is the program's rule; the benchmarks
        // of one engine run before those of the other.
        delete modules[postgres ? 0 : 1];
        modules[postgres ? 0 : 1] = nullptr;
        m = new TDataModule1;
        if (postgres)
            bench::openLargeServerBook(m->ADOConnection_Main);
        else
            bench::openLargeBook(m->ADOConnection_Main);
        CurrentUser().set(QStringLiteral("张三"), QString(), QStringLiteral("管理员组"));
    }
    return *m;
}

QString billNo(int i) { return QStringLiteral("BJ%1%2").arg(240000 + i / 1000).arg(i % 1000, 4, 10, QLatin1Char('0')); }

/// Runs a statement in the engine's own shell with its output thrown away.
void runShell(bool postgres, const QString &sql)
{
    const ServerParams server = bench::serverParams(bench::largeBookDatabase());
    bench::runInShell(sql, bench::largeBookFile(), postgres ? &server : nullptr);
}

void BM_ShellPlainScan(benchmark::State &state)
{
    const bool postgres = state.range(0);
    module(postgres);
    for (auto _ : state)
        runShell(postgres, QStringLiteral("SELECT * FROM Quotation_Head"));
}

void BM_ShellListView(benchmark::State &state)
{
    const bool postgres = state.range(0);
    module(postgres);
    for (auto _ : state)
        runShell(postgres, QStringLiteral("SELECT * FROM Query_Quotation_Head_list"));
}

/// The plain scan through the program's own query layer (rows into a RowSet),
/// to tell the database's share of opening the list from the layer's.
void BM_QueryPlainScan(benchmark::State &state)
{
    const bool postgres = state.range(0);
    Connection &c = module(postgres).ADOConnection_Main;
    for (auto _ : state) {
        Query query(c, QStringLiteral("SELECT * FROM Quotation_Head"));
        benchmark::DoNotOptimize(query.open().recordCount());
    }
}

void BM_OpenQuotationList(benchmark::State &state)
{
    const bool postgres = state.range(0);
    module(postgres);
    for (auto _ : state) {
        // Shown as the user sees it: the first showing reads the rows.
        TForm_Quotation_List list;
        list.show();
        QCoreApplication::processEvents();
        if (list.grid()->model()->shownRowCount() < 100000)
            state.SkipWithError("not every quotation loaded");
    }
}

void BM_OpenQuotationEditor(benchmark::State &state)
{
    const bool postgres = state.range(0);
    module(postgres);
    int i = 1;
    for (auto _ : state) {
        TForm_Quotation_Edit editor;
        editor.OpenMode = TForm_Quotation_Edit::EditMode;
        editor.BillNo = billNo(1 + (i++ * 7919) % 99999);
        editor.initialise();
        if (editor.grid()->model()->rowCountInSource() != 10)
            state.SkipWithError("lines missing");
    }
}

void BM_SaveQuotation50Lines(benchmark::State &state)
{
    const bool postgres = state.range(0);
    Connection &c = module(postgres).ADOConnection_Main;
    for (auto _ : state) {
        state.PauseTiming();
        QuotationDocument document(c);
        document.startNew(QStringLiteral("张三"));
        document.setHead(QStringLiteral("Add_ClientName"), QStringLiteral("基准客户"));
        for (int g = 0; g < 50; ++g)
            document.addGoods(QStringLiteral("SP%1").arg(100 + g, 8, 10, QLatin1Char('0')));
        state.ResumeTiming();
        document.save();
    }
}

void BM_DateSearch(benchmark::State &state)
{
    const bool postgres = state.range(0);
    module(postgres);
    TForm_Quotation_List list;
    list.show();
    QCoreApplication::processEvents();
    list.dateFrom()->setDate(QDate(2024, 3, 1));
    list.dateTo()->setDate(QDate(2024, 3, 31));
    for (auto _ : state) {
        list.search();
        if (list.grid()->model()->shownRowCount() == 0)
            state.SkipWithError("nothing found");
    }
}

void BM_PanelContainsSearch(benchmark::State &state)
{
    const bool postgres = state.range(0);
    module(postgres);
    TForm_Quotation_List list;
    list.show();
    QCoreApplication::processEvents();
    TQuery_Panel_Frm panel;
    panel.Kind = 5;
    panel.telephoneEdit()->setText(QStringLiteral("8007"));
    panel.hotelEdit()->setText(QStringLiteral("酒店1"));
    for (auto _ : state) {
        panel.applyConditions(list);
        if (list.grid()->model()->shownRowCount() == 0)
            state.SkipWithError("nothing found");
    }
}

void BM_OpenReceiptWindow(benchmark::State &state)
{
    const bool postgres = state.range(0);
    module(postgres);
    int i = 1;
    for (auto _ : state) {
        TForm_Receipt window;
        window.QuotationNo = billNo(1 + (i++ * 7919) % 99999);
        window.initialise();
        if (window.receiptGrid()->model()->rowCountInSource() != 2)
            state.SkipWithError("receipts missing");
    }
}

/// A quotation of `lines` lines (goods SP00000000...), made once per engine.
QString bigQuotation(Connection &c, int lines, const QString &name)
{
    Query find(c, QStringLiteral("SELECT BillNo FROM Quotation_Head WHERE Add_ClientName = :n"));
    RowSet &rows = find.bind(QStringLiteral("n"), name).open();
    if (!rows.isEmpty())
        return rows.asString(QStringLiteral("BillNo"));
    QuotationDocument document(c);
    document.startNew(QStringLiteral("张三"));
    document.setHead(QStringLiteral("Add_ClientName"), name);
    document.setHead(QStringLiteral("Freight"), 50);
    for (int g = 0; g < lines; ++g)
        document.addGoods(QStringLiteral("SP%1").arg(g, 8, 10, QLatin1Char('0')));
    document.save();
    return document.billNo();
}

void BM_GenerateReceiptGoods200(benchmark::State &state)
{
    const bool postgres = state.range(0);
    Connection &c = module(postgres).ADOConnection_Main;
    // Twenty quotations, each regenerated once a run, as a user regenerates
    // a quotation now and then (regenerating one quotation thousands of
    // times would measure the dead rows PostgreSQL leaves until vacuum).
    QStringList numbers;
    for (int q = 0; q < 20; ++q)
        numbers << bigQuotation(c, 200, QStringLiteral("二百行%1").arg(q));
    int i = 0;
    for (auto _ : state) {
        QuotationReceipts receipts(c, numbers.at(i++ % numbers.size()));
        receipts.generateGoods();
    }
}

void BM_PrintQuotation100WithPictures(benchmark::State &state)
{
    const bool postgres = state.range(0);
    Connection &c = module(postgres).ADOConnection_Main;
    static QTemporaryDir pictures;
    GoodsPicPath() = pictures.path() + QLatin1Char('/');
    for (int g = 0; g < 100; ++g) {
        const QString file = QStringLiteral("SP%1.jpg").arg(g, 8, 10, QLatin1Char('0'));
        if (!QFile::exists(GoodsPicPath() + file)) {
            QImage image(640, 480, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(g * 3, 80, 230));
            QPainter(&image).fillRect(QRect(120 + g, 100, 300, 260), QColor::fromHsv(g * 3, 200, 120));
            image.save(GoodsPicPath() + file, "JPEG", 90);
        }
    }
    Query(c, QStringLiteral("UPDATE goods SET PicturePath = code || '.jpg' WHERE code < 'SP00000100'")).execute();
    const QString number = bigQuotation(c, 100, QStringLiteral("一百行"));
    const QString templatePath = QStringLiteral(QM_BENCH_DATA "/../../resources/Report/Tessaly_Quotation.zrm");
    QTemporaryDir out;
    for (auto _ : state) {
        const auto report = reports::prepareFromStatement(
            c, templatePath, reports::TReport_Tessaly_Quotation::quotationStatement() + QStringLiteral(" ORDER BY d.SortNo"),
            {{QStringLiteral("BillNo"), number}, {QStringLiteral("picFolder"), GoodsPicPath()}});
        reports::exportPdf(report, out.filePath(QStringLiteral("q.pdf")));
        if (report.pageCount() < 5)
            state.SkipWithError("lines missing");
    }
}

void engines(benchmark::internal::Benchmark *b)
{
    b->ArgName("postgres")->Arg(0);
    if (usePostgres())
        b->Arg(1);
}

} // namespace

BENCHMARK(BM_ShellPlainScan)->Apply(engines)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ShellListView)->Apply(engines)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_QueryPlainScan)->Apply(engines)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenQuotationList)->Apply(engines)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenQuotationEditor)->Apply(engines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveQuotation50Lines)->Apply(engines)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_DateSearch)->Apply(engines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelContainsSearch)->Apply(engines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenReceiptWindow)->Apply(engines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateReceiptGoods200)->Apply(engines)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_PrintQuotation100WithPictures)->Apply(engines)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    initialiseLoginState(folder.path() + QLatin1Char('/'));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
