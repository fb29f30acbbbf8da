// Reading 100,000 rows of a 10-column table into a row set on SQLite.
// Compare with: sqlite3 <file> "SELECT * FROM wide" >/dev/null on the file
// this benchmark leaves in the temporary folder (its path is printed).
#include "db/connection.h"
#include "db/query.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

QString benchFile()
{
    // Built once per process. Any earlier file is removed first, so the table is always rewritten
    // from scratch.
    static const QString path = [] {
        const QString p = QDir::tempPath() + QStringLiteral("/quillmoor-bench-rowset.db");
        QFile::remove(p);
        // A separate setup connection, closed when the lambda returns and before the benchmark
        // opens its own.
        qm::Connection c(QStringLiteral("bench_setup"));
        c.createFile(p);
        c.execute(QStringLiteral("CREATE TABLE wide (id INTEGER PRIMARY KEY, code TEXT, name TEXT, model TEXT, unit TEXT,"
                                 " qty INTEGER, price REAL, amount REAL, made TEXT, remark TEXT)"));
        // All 100,000 inserts run in one transaction.
        c.beginTransaction();
        qm::Query q(c, QStringLiteral("INSERT INTO wide VALUES (:id, :code, :name, :model, :unit, :qty, :price, :amount, :made, :remark)"));
        for (int i = 1; i <= 100000; ++i) {
            // Codes are "SP" and eight digits. model cycles through 97 values and qty through 0 to
            // 49.
            q.bind(QStringLiteral("id"), i).bind(QStringLiteral("code"), QStringLiteral("SP%1").arg(i, 8, 10, QLatin1Char('0')))
                .bind(QStringLiteral("name"), QStringLiteral("不锈钢餐具 %1").arg(i)).bind(QStringLiteral("model"), QStringLiteral("M-%1").arg(i % 97))
                .bind(QStringLiteral("unit"), QStringLiteral("件")).bind(QStringLiteral("qty"), i % 50)
                .bind(QStringLiteral("price"), i * 0.37).bind(QStringLiteral("amount"), i * 1.11)
                .bind(QStringLiteral("made"), QStringLiteral("2024-05-18 09:30:00")).bind(QStringLiteral("remark"), QStringLiteral("酒店用品"));
            q.execute();
        }
        c.commit();
        // The path goes to stderr so the sqlite3 shell comparison can use the same file.
        std::fprintf(stderr, "benchmark file: %s\n", qPrintable(p));
        return p;
    }();
    return path;
}

void BM_ReadRowSet100k(benchmark::State &state)
{
    // The connection is opened once; the loop times only the query and the row set.
    qm::Connection c(QStringLiteral("bench"));
    c.openFile(benchFile());
    for (auto _ : state) {
        // A new Query in each iteration, so preparing the statement is timed too.
        qm::Query q(c, QStringLiteral("SELECT * FROM wide"));
        const qm::RowSet &rows = q.open();
        // A wrong count marks the run as an error instead of reporting its time.
        if (rows.recordCount() != 100000)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(rows.recordCount());
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_ReadRowSet100k)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // A QCoreApplication is enough, because nothing here builds widgets.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
