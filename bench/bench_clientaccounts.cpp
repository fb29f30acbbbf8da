// Clients' accounts on the large book (100,000 quotations, 200,000 receipts,
// 500 clients), on each engine: the aged receivables as the program reads
// them beside the same statement in the engine's own shell (sqlite3, psql),
// one client's statement of account over all its years, and the client's
// documents window's rows. Argument 0: the SQLite file of benchbooks.h;
// argument 1: its twin on the test server (QM_TEST_PGHOST), made on the first
// run. The shells' figures include starting the shell process.
#include "db/connection.h"
#include "db/query.h"
#include "documents/clientdocuments.h"
#include "reports/clientaccounts.h"
#include "benchbooks.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>

using namespace qm;

namespace {

std::unique_ptr<Connection> gBooks[2];

/// The large book of one engine, with a client row for each of the 500
/// client codes its quotations name; null when the engine has no server.
Connection *book(bool postgres)
{
    std::unique_ptr<Connection> &kept = gBooks[postgres ? 1 : 0];
    if (kept)
        return kept.get();
    auto c = std::make_unique<Connection>(postgres ? QStringLiteral("bench-clientaccounts-pg") : QStringLiteral("bench-clientaccounts"));
    if (postgres) {
        if (!bench::openLargeServerBook(*c))
            return nullptr;
    } else {
        bench::openLargeBook(*c);
    }
    if (Query(*c, QStringLiteral("SELECT COUNT(*) FROM Client")).open().value(0, 0).toInt() == 0)
        c->execute(QStringLiteral("INSERT INTO Client (Corp_code, Corp_name, Linkman_name)"
                                  " SELECT DISTINCT ClientNo, '酒店' || ClientNo, '经理' || ClientNo FROM Quotation_Head"
                                  " WHERE COALESCE(ClientNo, '') <> ''"));
    kept = std::move(c);
    return kept.get();
}

Connection *bookOrSkip(benchmark::State &state)
{
    const bool postgres = state.range(0) != 0;
    state.SetLabel(postgres ? "postgresql" : "sqlite");
    Connection *c = book(postgres);
    if (!c)
        state.SkipWithError("no PostgreSQL server (QM_TEST_PGHOST)");
    return c;
}

const QDate kAsOf(2025, 12, 31);
const QString kClient = QStringLiteral("00001");

void BM_AgedReceivables_Program(benchmark::State &state)
{
    Connection *c = bookOrSkip(state);
    if (!c)
        return;
    for (auto _ : state)
        state.counters["clients"] = double(reports::ClientAccounts(*c).agedReceivables(kAsOf).size());
}

/// `s` with its values written in, in the engine's own shell (sqlite3 or psql).
void runInEngineShell(benchmark::State &state, const reports::ClientAccounts::Statement &s)
{
    if (!bookOrSkip(state))
        return;
    const bool postgres = state.range(0) != 0;
    state.SetLabel(postgres ? "psql" : "sqlite3");
    const QString sql = bench::literalSql(s.sql, s.values);
    const ServerParams server = bench::serverParams(bench::largeBookDatabase());
    for (auto _ : state) {
        const QString error = bench::runInShell(sql, bench::largeBookFile(), postgres ? &server : nullptr);
        if (!error.isEmpty()) {
            state.SkipWithError(error.toLocal8Bit().constData());
            return;
        }
    }
}

void BM_AgedReceivables_Shell(benchmark::State &state)
{
    runInEngineShell(state, reports::ClientAccounts::agedStatement(kAsOf));
}

void BM_ClientStatementAllYears_Program(benchmark::State &state)
{
    Connection *c = bookOrSkip(state);
    if (!c)
        return;
    for (auto _ : state)
        state.counters["lines"] = double(reports::ClientAccounts(*c).statement(kClient, QDate(2000, 1, 1), QDate(2030, 12, 31)).lines.size());
}

// The lines' statement alone (the program adds the client, the opening
// balance and the running balance).
void BM_ClientStatementAllYears_Shell(benchmark::State &state)
{
    runInEngineShell(state, reports::ClientAccounts::linesStatement(kClient, QDate(2000, 1, 1), QDate(2030, 12, 31)));
}

void BM_ClientDocuments_Program(benchmark::State &state)
{
    Connection *c = bookOrSkip(state);
    if (!c)
        return;
    for (auto _ : state)
        state.counters["rows"] = double(ClientDocuments(*c).of(kClient).size());
}

} // namespace

BENCHMARK(BM_AgedReceivables_Program)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AgedReceivables_Shell)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ClientStatementAllYears_Program)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ClientStatementAllYears_Shell)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ClientDocuments_Program)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The connections go before the application object.
    gBooks[0].reset();
    gBooks[1].reset();
    return 0;
}
