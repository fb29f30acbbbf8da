// Per-call cost of the rights check and of drawing a running number, and
// reading the quotation list view of a large book, all on SQLite.
//
// The large book is kept as /tmp/quillmoor-bench-book-3.db (made on the first
// run), so that the same view query can be timed in the sqlite3 shell:
//   sqlite3 /tmp/quillmoor-bench-book-3.db '.timer on' '.output /dev/null' \
//     'select * from Query_Quotation_Head_list;'
#include "db/connection.h"
#include "db/installation.h"
#include "db/operationrights.h"
#include "db/passwordhash.h"
#include "db/query.h"
#include "db/recordnumbering.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include <benchmark/benchmark.h>

#include "benchbooks.h"

using namespace qm;

namespace {

// The books are closed by main() while Qt's SQL drivers still exist: a
// function-static Connection would be closed after them, at exit, and crash.
std::unique_ptr<Connection> gSmallBook;
std::unique_ptr<Connection> gLargeBook;

/// A new installed book in a temporary folder, kept for the whole run.
Connection &smallBook()
{
    static QTemporaryDir dir;
    if (!gSmallBook)
        gSmallBook = std::make_unique<Connection>(QStringLiteral("bench_small"));
    Connection &book = *gSmallBook;
    if (!book.isOpen()) {
        book.createFile(dir.filePath(QStringLiteral("book.db")));
        Installation::installAccountBook(book, PasswordHash::hash(QStringLiteral("bench")));
        Query grant(book, QStringLiteral("INSERT INTO Sys_user_Operation (User_name, Action_id)"
                                         " SELECT '销售组', id FROM Sys_Operation_Table WHERE Action_Name = 'action12'"));
        grant.execute();
    }
    return book;
}

/// 100,000 quotations with 10 lines each and 2 receipts each.
Connection &largeBook()
{
    if (!gLargeBook)
        gLargeBook = std::make_unique<Connection>(QStringLiteral("bench_large"));
    Connection &book = *gLargeBook;
    if (!book.isOpen())
        bench::openLargeBook(book);
    return book;
}

void BM_CheckOperationRight(benchmark::State &state)
{
    OperationRights rights(smallBook());
    for (auto _ : state)
        benchmark::DoNotOptimize(rights.check(QStringLiteral("张三"), QStringLiteral("销售组"),
                                              QStringLiteral("Action12"), QStringLiteral("main_frm")));
}
BENCHMARK(BM_CheckOperationRight)->Unit(benchmark::kMicrosecond);

void BM_NextRecordNumber(benchmark::State &state)
{
    RecordNumbering numbering(smallBook());
    for (auto _ : state)
        benchmark::DoNotOptimize(numbering.next(QStringLiteral("Orvane_Order_Form_Detail"), QStringLiteral("Goods_Code")));
}
BENCHMARK(BM_NextRecordNumber)->Unit(benchmark::kMicrosecond);

void BM_QuotationListAll(benchmark::State &state)
{
    Connection &book = largeBook();
    for (auto _ : state) {
        Query query(book, QStringLiteral("SELECT * FROM Query_Quotation_Head_list"));
        benchmark::DoNotOptimize(query.open().recordCount());
    }
}
BENCHMARK(BM_QuotationListAll)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_QuotationListOne(benchmark::State &state)
{
    Connection &book = largeBook();
    int i = 0;
    for (auto _ : state) {
        Query query(book, QStringLiteral("SELECT * FROM Query_Quotation_Head_list WHERE BillNo = :b"));
        query.bind(QStringLiteral("b"), QStringLiteral("BJ%1%2").arg(240000 + (i % 100)).arg(i % 1000, 4, 10, QLatin1Char('0')));
        benchmark::DoNotOptimize(query.open().recordCount());
        ++i;
    }
}
BENCHMARK(BM_QuotationListOne)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gSmallBook.reset();
    gLargeBook.reset();
    return 0;
}
