// Preparing a 10,000-row report in three groups (laid out, and with every
// page filled), and writing it as PDF.
#include "db/rowset.h"
#include "reports/engine/exporters.h"
#include "reports/engine/reportengine.h"
#include "reports/engine/templatefile.h"

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>

using namespace qm;
using namespace qm::reports;

namespace {

const RowSet &rows()
{
    static const RowSet data = [] {
        QVector<QVariantList> list;
        const QStringList clients = {QStringLiteral("华美大酒店"), QStringLiteral("金海湾度假村"), QStringLiteral("Lotus Inn 莲花旅馆")};
        for (int i = 0; i < 10000; ++i)
            list << QVariantList{clients[i * 3 / 10000], QStringLiteral("SP%1").arg(i, 8, 10, QLatin1Char('0')),
                                 QStringLiteral("不锈钢西餐刀叉套装 %1号（含礼盒包装，适用于宴会厅）").arg(i), i % 40 + 1, 12.5 + i % 17, (i % 40 + 1) * (12.5 + i % 17)};
        return RowSet::fromData({QStringLiteral("client"), QStringLiteral("code"), QStringLiteral("goods"), QStringLiteral("qty"),
                                 QStringLiteral("price"), QStringLiteral("amount")}, list);
    }();
    return data;
}

ReportTemplate layout() { return TemplateFile::load(QStringLiteral(QM_BENCH_DATA "/grouped-sales.zrm")); }

void BM_Prepare10kRows3Groups(benchmark::State &state)
{
    const ReportTemplate t = layout();
    for (auto _ : state) {
        const PreparedReport report = ReportEngine::prepare(t, rows());
        state.counters["pages"] = report.pageCount();
    }
}
BENCHMARK(BM_Prepare10kRows3Groups)->Unit(benchmark::kMillisecond);

/// The same with every page filled (pages are filled when first asked for,
/// as a preview shows them; printing and exports ask for all).
void BM_Prepare10kRows3Groups_EveryPageFilled(benchmark::State &state)
{
    const ReportTemplate t = layout();
    for (auto _ : state) {
        const PreparedReport report = ReportEngine::prepare(t, rows());
        benchmark::DoNotOptimize(report.pages().size());
        state.counters["pages"] = report.pageCount();
    }
}
BENCHMARK(BM_Prepare10kRows3Groups_EveryPageFilled)->Unit(benchmark::kMillisecond);

void BM_WritePdf10kRows(benchmark::State &state)
{
    const PreparedReport report = ReportEngine::prepare(layout(), rows());
    report.pages(); // filled beforehand: only the writing is timed
    const QString path = QDir::tempPath() + QStringLiteral("/quillmoor-bench-report.pdf");
    for (auto _ : state)
        exportPdf(report, path);
    state.counters["pages"] = report.pageCount();
}
BENCHMARK(BM_WritePdf10kRows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
