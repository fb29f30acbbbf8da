// Clients' accounts on the large book (100,000 quotations, 200,000 receipts,
// 500 clients): the aged receivables as the program reads them beside the
// same statement in the sqlite3 shell, one client's statement of account over
// all its years, and the client's documents window's rows.
#include "db/connection.h"
#include "db/query.h"
#include "documents/clientdocuments.h"
#include "reports/clientaccounts.h"
#include "benchbooks.h"

#include <QCoreApplication>
#include <QProcess>
#include <benchmark/benchmark.h>

using namespace qm;

namespace {

Connection &book()
{
    static Connection *connection = [] {
        auto *c = new Connection(QStringLiteral("bench-clientaccounts"));
        bench::openLargeBook(*c);
        // The large book's quotations name 500 client codes; their client rows are made once.
        if (Query(*c, QStringLiteral("SELECT COUNT(*) FROM Client")).open().value(0, 0).toInt() == 0)
            c->execute(QStringLiteral("INSERT INTO Client (Corp_code, Corp_name, Linkman_name)"
                                      " SELECT DISTINCT ClientNo, '酒店' || ClientNo, '经理' || ClientNo FROM Quotation_Head"
                                      " WHERE COALESCE(ClientNo, '') <> ''"));
        return c;
    }();
    return *connection;
}

const QDate kAsOf(2025, 12, 31);
const QString kClient = QStringLiteral("00001");

void BM_AgedReceivables_Program(benchmark::State &state)
{
    for (auto _ : state)
        state.counters["clients"] = double(reports::ClientAccounts(book()).agedReceivables(kAsOf).size());
}

void BM_AgedReceivables_Sqlite3Shell(benchmark::State &state)
{
    book();
    const reports::ClientAccounts::Statement s = reports::ClientAccounts::agedStatement(kAsOf);
    const QString sql = bench::literalSql(s.sql, s.values);
    for (auto _ : state) {
        QProcess shell;
        shell.setStandardOutputFile(QProcess::nullDevice());
        shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), bench::largeBookFile(), sql});
        shell.waitForFinished(-1);
        if (shell.exitCode() != 0) {
            state.SkipWithError(shell.readAllStandardError().constData());
            return;
        }
    }
}

void BM_ClientStatementAllYears_Program(benchmark::State &state)
{
    for (auto _ : state)
        state.counters["lines"] = double(reports::ClientAccounts(book()).statement(kClient, QDate(2000, 1, 1), QDate(2030, 12, 31)).lines.size());
}

void BM_ClientDocuments_Program(benchmark::State &state)
{
    for (auto _ : state)
        state.counters["rows"] = double(ClientDocuments(book()).of(kClient).size());
}

} // namespace

BENCHMARK(BM_AgedReceivables_Program)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AgedReceivables_Sqlite3Shell)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ClientStatementAllYears_Program)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ClientDocuments_Program)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
