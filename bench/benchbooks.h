#pragma once

// Account books with many documents, shared by the benchmarks. The large
// book is made once and kept in /tmp for later runs.

#include "db/connection.h"
#include "db/installation.h"
#include "db/passwordhash.h"
#include "db/query.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QVariantMap>
#include <algorithm>
#include <functional>

namespace qm::bench {

/// Where the large book is kept between runs; its super user's password is
/// "bench". The number in the name goes up when the account-book schema
/// changes, so that an old book is not measured by mistake.
inline QString largeBookFile() { return QStringLiteral("/tmp/quillmoor-bench-book-3.db"); }

/// Fills an installed book with 100,000 quotations of 10 lines each and 2
/// receipts each, and 300 goods rows. The lines and receipts go in before
/// their heads, so the triggers sum each quotation once, when its head comes.
inline void addQuotations(Connection &book)
{
    book.beginTransaction(true);
    book.execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299)"
        " INSERT INTO goods (code, Goods_name, Goods_size, Goods_unit, Default_Qty, Default_price, Default_TotalPrice,"
        " purchase_Price, Goods_class)"
        " SELECT printf('SP%08d', i), '货品' || i, (i % 7) || '寸', 'UN001', 1 + i % 5, 10 + i % 13, 0, 6, 1 FROM n"));
    book.execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999999)"
        " INSERT INTO Quotation_Detail (HeadNo, GoodsNo, QTY, Price, Total_Price, purchase_Price, Gain_Money, SortNo)"
        " SELECT printf('BJ%06d%04d', 240000 + (i / 10 + 1) / 1000, (i / 10 + 1) % 1000), printf('SP%08d', i % 10),"
        " 2, 15.5, 31, 10, 11, i % 10 FROM n"));
    book.execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 199999)"
        " INSERT INTO Receipt_Head (QuotationNo, BillNo, TotalPrice, BillType, keyin_Date, state)"
        " SELECT printf('BJ%06d%04d', 240000 + (i / 2 + 1) / 1000, (i / 2 + 1) % 1000), printf('AA%010d', i), 100, i % 2,"
        " '2024-05-18 00:00:00', 1 FROM n"));
    book.execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)"
        " INSERT INTO Quotation_Head (BillNo, ClientNo, Add_ClientName, Rummery, telephon, Keyin_Date, Send_Date, Freight, earnest,"
        " preferential, state, IsDelete, isPigeonhole, Remark)"
        " SELECT printf('BJ%06d%04d', 240000 + i / 1000, i % 1000), printf('%05d', i % 500), '客户' || i, '酒店' || i,"
        " '020-' || (80000000 + i * 7), date('2024-01-01', '+' || (i % 365) || ' days') || ' 00:00:00', '2024-05-25 00:00:00',"
        " (i % 3) * 10, 100, i % 7, 1, 0, 0, '' FROM n"));
    book.commit();
    book.execute(QStringLiteral("ANALYZE"));
}

/// Opens the large book on `book`, making it first when it does not exist yet.
inline void openLargeBook(Connection &book)
{
    if (QFile::exists(largeBookFile())) {
        book.openFile(largeBookFile());
        return;
    }
    book.createFile(largeBookFile());
    Installation::installAccountBook(book, PasswordHash::hash(QStringLiteral("bench")));
    addQuotations(book);
}

/// A statement with its bound values written in as literals, for the
/// sqlite3 shell and psql that the benchmarks time beside the program.
inline QString literalSql(QString sql, const QVariantMap &values)
{
    QStringList names = values.keys();
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &name : names) {
        QString text = Query::storedForm(values.value(name)).toString();
        text.replace(QLatin1Char('\''), QStringLiteral("''"));
        sql.replace(QRegularExpression(QStringLiteral(":%1\\b").arg(name)), QLatin1Char('\'') + text + QLatin1Char('\''));
    }
    return sql;
}

/// The test server's connection (QM_TEST_PG*) to one bench database.
inline ServerParams serverParams(const QString &database)
{
    ServerParams p;
    p.host = QString::fromLocal8Bit(qgetenv("QM_TEST_PGHOST"));
    p.port = qEnvironmentVariableIntValue("QM_TEST_PGPORT");
    p.user = QString::fromLocal8Bit(qgetenv("QM_TEST_PGUSER"));
    p.database = database;
    return p;
}

/// Opens `book` on the bench database `database` of the test server. The
/// first time the database is created and `fill` installs and fills the
/// book; later runs reuse it. False without a server (QM_TEST_PGHOST unset).
inline bool openServerBook(Connection &book, const QString &database, const std::function<void(Connection &)> &fill)
{
    if (qgetenv("QM_TEST_PGHOST").isEmpty())
        return false;
    bool exists = false;
    {
        ServerParams admin = serverParams(QStringLiteral("postgres"));
        Connection server(QStringLiteral("bench-server-admin-") + database);
        server.openServer(admin);
        exists = Query(server, QStringLiteral("SELECT COUNT(*) AS n FROM pg_database WHERE datname = :d"))
                     .bind(QStringLiteral("d"), database).open().asInt(QStringLiteral("n")) > 0;
        if (!exists)
            server.execute(QStringLiteral("CREATE DATABASE ") + book.dialect().quotedIdentifier(database));
    }
    book.openServer(serverParams(database));
    if (!exists) {
        book.execute(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
        fill(book);
    }
    return true;
}

/// The large book's database on the test server: the same rows as the file.
inline QString largeBookDatabase() { return QStringLiteral("qm_bench_large_3"); }

/// Opens the large book on the test server, making it the first time; false
/// without a server.
inline bool openLargeServerBook(Connection &book)
{
    return openServerBook(book, largeBookDatabase(), [](Connection &book) {
        Installation::installAccountBook(book, PasswordHash::hash(QStringLiteral("bench")));
        book.beginTransaction();
        book.execute(QStringLiteral(
            "INSERT INTO goods (code, Goods_name, Goods_size, Goods_unit, Default_Qty, Default_price, Default_TotalPrice, purchase_Price, Goods_class)"
            " SELECT 'SP' || lpad(i::text, 8, '0'), '货品' || i, (i % 7) || '寸', 'UN001', 1 + i % 5, 10 + i % 13, 0, 6, 1"
            " FROM generate_series(0, 299) AS i"));
        book.execute(QStringLiteral(
            "INSERT INTO Quotation_Detail (HeadNo, GoodsNo, QTY, Price, Total_Price, purchase_Price, Gain_Money, SortNo)"
            " SELECT 'BJ' || (240000 + (i / 10 + 1) / 1000) || lpad(((i / 10 + 1) % 1000)::text, 4, '0'),"
            " 'SP' || lpad((i % 10)::text, 8, '0'), 2, 15.5, 31, 10, 11, i % 10 FROM generate_series(0, 999999) AS i"));
        book.execute(QStringLiteral(
            "INSERT INTO Receipt_Head (QuotationNo, BillNo, TotalPrice, BillType, keyin_Date, state)"
            " SELECT 'BJ' || (240000 + (i / 2 + 1) / 1000) || lpad(((i / 2 + 1) % 1000)::text, 4, '0'),"
            " 'AA' || lpad(i::text, 10, '0'), 100, i % 2, '2024-05-18 00:00:00', 1 FROM generate_series(0, 199999) AS i"));
        book.execute(QStringLiteral(
            "INSERT INTO Quotation_Head (BillNo, ClientNo, Add_ClientName, Rummery, telephon, Keyin_Date, Send_Date, Freight, earnest,"
            " preferential, state, IsDelete, isPigeonhole, Remark)"
            " SELECT 'BJ' || (240000 + i / 1000) || lpad((i % 1000)::text, 4, '0'), lpad((i % 500)::text, 5, '0'), '客户' || i,"
            " '酒店' || i, '020-' || (80000000 + i * 7), DATE '2024-01-01' + (i % 365), '2024-05-25 00:00:00', (i % 3) * 10, 100,"
            " i % 7, 1, 0, 0, '' FROM generate_series(1, 100000) AS i"));
        book.commit();
        book.execute(QStringLiteral("ANALYZE"));
    });
}

/// Runs `sql` in the engine's own shell with its output thrown away: psql on
/// the server database when `server` is given, else the sqlite3 shell on
/// `sqliteFile`. Returns the shell's error text, empty when it succeeded.
inline QString runInShell(const QString &sql, const QString &sqliteFile, const ServerParams *server = nullptr)
{
    QProcess shell;
    shell.setStandardOutputFile(QProcess::nullDevice());
    if (server)
        shell.start(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"), QStringLiteral("-v"),
                                             QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"), server->host, QStringLiteral("-p"),
                                             QString::number(server->port), QStringLiteral("-U"), server->user, QStringLiteral("-d"),
                                             server->database, QStringLiteral("-c"), sql});
    else
        shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), sqliteFile, sql});
    shell.waitForFinished(-1);
    if (shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0)
        return {};
    const QString error = QString::fromLocal8Bit(shell.readAllStandardError()).trimmed();
    return error.isEmpty() ? QStringLiteral("shell failed") : error;
}

/// The statements that fill an installed book with six years of business
/// (2020-2025): 100,000 quotations of 10 lines for 500 clients, 200,000
/// receipts and 50,000 expenses, for the engine's own dialect.
inline QStringList yearsBookStatements(bool sqlite)
{
    if (sqlite) {
        const QString n = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
        return {
            n.arg(100000) + QStringLiteral(
                "INSERT INTO Quotation_Head (BillNo, ClientNo, Add_ClientName, Rummery, Keyin_Date, Freight, preferential, state)"
                " SELECT printf('BJ%08d', i), printf('%05d', i % 500), '客户' || (i % 500), '酒店' || (i % 300),"
                " date('2020-01-01', '+' || (i * 2190 / 100000) || ' days') || ' 00:00:00', (i % 3) * 10, i % 7,"
                " CASE WHEN i % 10 = 0 THEN 0 ELSE 1 END FROM n"),
            n.arg(1000000) + QStringLiteral(
                "INSERT INTO Quotation_Detail (HeadNo, GoodsNo, QTY, Price, Total_Price, purchase_Price, Gain_Money, SortNo)"
                " SELECT printf('BJ%08d', (i - 1) / 10 + 1), printf('SP%08d', i % 10), 2, 15.5, 31, 10, 11, i % 10 FROM n"),
            n.arg(200000) + QStringLiteral(
                "INSERT INTO Receipt_Head (QuotationNo, BillNo, TotalPrice, BillType, keyin_Date, state)"
                " SELECT printf('BJ%08d', (i - 1) / 2 + 1), printf('AA%010d', i), 100 + i % 900, i % 2,"
                " date('2020-01-01', '+' || (i * 2190 / 200000) || ' days') || ' 00:00:00', 1 FROM n"),
            n.arg(50000) + QStringLiteral(
                "INSERT INTO payout (paytime, subject, totalprice, remark)"
                " SELECT date('2020-01-01', '+' || (i * 2190 / 50000) || ' days') || ' 00:00:00', CAST(i % 4 AS TEXT), 50 + i % 5000,"
                " CASE WHEN i % 7 = 0 THEN NULL ELSE '备注' || (i % 50) END FROM n"),
            QStringLiteral("ANALYZE")};
    }
    return {
        QStringLiteral("INSERT INTO Quotation_Head (BillNo, ClientNo, Add_ClientName, Rummery, Keyin_Date, Freight, preferential, state)"
                       " SELECT 'BJ' || lpad(i::text, 8, '0'), lpad((i % 500)::text, 5, '0'), '客户' || (i % 500), '酒店' || (i % 300),"
                       " (DATE '2020-01-01' + i * 2190 / 100000)::timestamp, (i % 3) * 10, i % 7,"
                       " CASE WHEN i % 10 = 0 THEN 0 ELSE 1 END FROM generate_series(1, 100000) i"),
        QStringLiteral("INSERT INTO Quotation_Detail (HeadNo, GoodsNo, QTY, Price, Total_Price, purchase_Price, Gain_Money, SortNo)"
                       " SELECT 'BJ' || lpad(((i - 1) / 10 + 1)::text, 8, '0'), 'SP' || lpad((i % 10)::text, 8, '0'), 2, 15.5, 31, 10, 11, i % 10"
                       " FROM generate_series(1, 1000000) i"),
        QStringLiteral("INSERT INTO Receipt_Head (QuotationNo, BillNo, TotalPrice, BillType, keyin_Date, state)"
                       " SELECT 'BJ' || lpad(((i - 1) / 2 + 1)::text, 8, '0'), 'AA' || lpad(i::text, 10, '0'), 100 + i % 900, i % 2,"
                       " (DATE '2020-01-01' + i * 2190 / 200000)::timestamp, 1 FROM generate_series(1, 200000) i"),
        QStringLiteral("INSERT INTO payout (paytime, subject, totalprice, remark)"
                       " SELECT (DATE '2020-01-01' + i * 2190 / 50000)::timestamp, (i % 4)::text, 50 + i % 5000,"
                       " CASE WHEN i % 7 = 0 THEN NULL ELSE '备注' || (i % 50) END FROM generate_series(1, 50000) i"),
        QStringLiteral("ANALYZE")};
}

/// Installs an account book on `book` and fills it with the six years.
inline void fillYearsBook(Connection &book)
{
    Installation::installAccountBook(book, PasswordHash::hash(QStringLiteral("bench")));
    for (const QString &sql : yearsBookStatements(book.engine() == Engine::SQLite))
        book.execute(sql);
}

/// Where the six-year book is kept between runs (SQLite), and its database
/// on the test server.
inline QString yearsBookFile() { return QStringLiteral("/tmp/quillmoor-bench-statistics.db"); }
inline QString yearsBookDatabase() { return QStringLiteral("quillmoor_bench_statistics"); }

/// Opens the six-year book on `book` (the file, made the first time).
inline void openYearsBook(Connection &book)
{
    if (QFile::exists(yearsBookFile())) {
        book.openFile(yearsBookFile());
        return;
    }
    book.createFile(yearsBookFile());
    fillYearsBook(book);
}

} // namespace qm::bench
