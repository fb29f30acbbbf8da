// The daily backup of the large book (100,000 quotations): the consistent,
// checked copy, gzip-compressed into the backup folder and pruned, as the
// program writes it after the main window is gone.
//
// Beside it, the sqlite3 shell's own backup of the same file:
//   time sqlite3 /tmp/quillmoor-bench-book-3.db '.backup /tmp/quillmoor-bench-copy.db'
#include "db/automaticbackup.h"
#include "db/connection.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

#include <benchmark/benchmark.h>

#include "benchbooks.h"

using namespace qm;

namespace {

std::unique_ptr<Connection> gLargeBook;

void BM_DailyBackupOfLargeBook(benchmark::State &state)
{
    if (!gLargeBook) {
        gLargeBook = std::make_unique<Connection>(QStringLiteral("bench_large"));
        bench::openLargeBook(*gLargeBook);
    }
    QTemporaryDir folder;
    BackupSettings settings;
    settings.folder = folder.path();
    QDateTime day(QDate(2026, 1, 1), QTime(18, 0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(AutomaticBackup::write(*gLargeBook, settings, day));
        day = day.addDays(1);
    }
}
BENCHMARK(BM_DailyBackupOfLargeBook)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    gLargeBook.reset();
    benchmark::Shutdown();
    return 0;
}
