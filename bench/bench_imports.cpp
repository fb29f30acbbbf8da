// Imports on SQLite: 100,000 clients from a GBK CSV file (read, checked and
// written in one transaction) beside the same rows inserted with one
// prepared statement in one transaction, in one run.
#include "app/loginstate.h"
#include "app/textcodec.h"
#include "db/connection.h"
#include "db/installation.h"
#include "db/passwordhash.h"
#include "db/query.h"
#include "imports/importcheck.h"
#include "imports/importwriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace qm;

namespace {

constexpr int kClients = 100000;

QTemporaryDir &dir()
{
    // One function-static temporary folder holds the CSV file and every book of the run. It is
    // removed when the program exits.
    static QTemporaryDir d;
    return d;
}

/// The clients as rows (code, name, contact, phone, address).
const QVector<QStringList> &clientRows()
{
    // Built once and shared, so the CSV import and the prepared inserts write identical clients.
    static const QVector<QStringList> rows = [] {
        QVector<QStringList> r;
        // Codes run from KH000001 to KH100000. The phone pads i to four digits, so from i = 10000
        // on it is one digit longer, for example "138000010000". Each address holds a CRLF inside
        // it.
        for (int i = 1; i <= kClients; ++i)
            r << QStringList{QStringLiteral("KH%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("海景酒店%1").arg(i),
                             QStringLiteral("王经理"), QStringLiteral("1380000%1").arg(i, 4, 10, QLatin1Char('0')),
                             QStringLiteral("广州市天河路%1号\r\n东塔").arg(i)};
        return r;
    }();
    return rows;
}

/// The CSV file a Chinese Excel would save (GBK, CRLF, the address quoted over two lines).
QString clientFile()
{
    static const QString path = [] {
        QString text = QStringLiteral("客户编号,客户名称,联系人,电话,地址\r\n");
        for (const QStringList &r : clientRows())
            text += QStringLiteral("%1,%2,%3,%4,\"%5\"\r\n").arg(r[0], r[1], r[2], r[3], r[4]);
        QByteArray bytes;
        TextCodec::toGbk(text, &bytes);
        const QString p = dir().filePath(QStringLiteral("clients.csv"));
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return p;
    }();
    return path;
}

/// A new empty account book.
void freshBook(Connection &book, int n)
{
    // The password hash is computed once and reused for every fresh book.
    static const QString hash = PasswordHash::hash(QStringLiteral("bench"));
    book.createFile(dir().filePath(QStringLiteral("book%1.db").arg(n)));
    Installation::installAccountBook(book, hash);
}

void BM_ImportClientsCsv_Program(benchmark::State &state)
{
    const QString file = clientFile();
    int n = 0;
    for (auto _ : state) {
        // Opening and installing the book is not timed. The timed part is reading the file,
        // guessing the mapping, checking and writing.
        state.PauseTiming();
        Connection book(QStringLiteral("bench-import-%1").arg(++n));
        freshBook(book, n);
        state.ResumeTiming();
        const imports::SheetRows rows = imports::readSheet(file);
        const imports::ColumnMapping mapping = imports::ColumnMapping::guess(imports::ImportKind::clients(), rows);
        const imports::ImportPlan plan = imports::ImportCheck(book, imports::ImportKind::clients()).run(rows, mapping);
        // Every one of the 100,000 rows must pass the check, or the run is marked as an error.
        if (plan.good.size() != kClients)
            state.SkipWithError("rows refused");
        imports::ImportWriter(book, imports::ImportKind::clients()).write(plan);
    }
}

void BM_InsertClients_PreparedStatement(benchmark::State &state)
{
    // Numbering starts at 100, so these connection names and book files never clash with the
    // import benchmark's 1, 2, 3.
    int n = 100;
    for (auto _ : state) {
        state.PauseTiming();
        Connection book(QStringLiteral("bench-insert-%1").arg(++n));
        freshBook(book, n);
        state.ResumeTiming();
        Transaction transaction(book, true);
        // The statement runs on the Qt connection named after the book, outside the program's
        // Query layer. One prepared statement is reused for every row.
        QSqlQuery insert(QSqlDatabase::database(book.name()));
        insert.prepare(QStringLiteral("INSERT INTO Client (Corp_code, Corp_name, Linkman_name, LinkMan_Telephone, Corp_address, GroupClass)"
                                      " VALUES (?, ?, ?, ?, ?, 1)"));
        for (const QStringList &r : clientRows()) {
            // Five columns are bound from each row; GroupClass is the literal 1 in the statement.
            for (int i = 0; i < 5; ++i)
                insert.bindValue(i, r[i]);
            insert.exec();
        }
        transaction.commit();
    }
}

} // namespace

BENCHMARK(BM_ImportClientsCsv_Program)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_InsertClients_PreparedStatement)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Login state is set up in the shared temporary folder before the benchmarks and released
    // after them.
    initialiseLoginState(dir().path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    releaseLoginState();
    return 0;
}
