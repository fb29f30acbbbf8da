#pragma once

// Account books with many documents, shared by the benchmarks. The large
// book is made once and kept in /tmp for later runs.

#include "db/connection.h"
#include "db/installation.h"
#include "db/passwordhash.h"
#include "db/query.h"

#include <QFile>
#include <QRegularExpression>
#include <QVariantMap>
#include <algorithm>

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

} // namespace qm::bench
