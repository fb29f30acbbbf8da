// Goods and quotations for the document tests, written straight into an
// installed account book.
#pragma once

#include "db/connection.h"
#include "db/query.h"
#include "documents/orderform.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qm::test {

/// A goods row with its defaults (the default amount deliberately differs
/// from quantity × price, as a goods row may).
inline void addPricedGoods(Connection &c, const QString &code, const QString &name, const QString &size,
                           const QString &unit, double qty, double price, double purchase, const QString &provider = QString())
{
    Query(c, QStringLiteral("INSERT INTO goods (code, Goods_name, Goods_size, Goods_unit, Default_Qty, Default_price,"
                            " Default_TotalPrice, purchase_Price, Goods_class, Provide_corp, Corp_Goods_Code)"
                            " VALUES (:c, :n, :s, :u, :q, :p, 1, :pp, 1, :prov, :cgc)"))
        .bind(QStringLiteral("c"), code).bind(QStringLiteral("n"), name).bind(QStringLiteral("s"), size)
        .bind(QStringLiteral("u"), unit).bind(QStringLiteral("q"), qty).bind(QStringLiteral("p"), price)
        .bind(QStringLiteral("pp"), purchase).bind(QStringLiteral("prov"), provider.isEmpty() ? QVariant() : QVariant(provider))
        .bind(QStringLiteral("cgc"), QStringLiteral("F-") + code)
        .execute();
}

inline void addHead(Connection &c, const QString &billNo, double freight = 0, double earnest = 0,
                    const QString &keyinDate = QStringLiteral("2024-05-18 00:00:00"))
{
    Query(c, QStringLiteral("INSERT INTO Quotation_Head (BillNo, ClientNo, Add_ClientName, Freight, earnest, preferential, state,"
                            " IsDelete, isPigeonhole, Keyin_Date, Send_Date, Remark)"
                            " VALUES (:b, '', '客户' || :b2, :f, :e, 0, 1, 0, 0, :k, :k2, '备注')"))
        .bind(QStringLiteral("b"), billNo).bind(QStringLiteral("b2"), billNo).bind(QStringLiteral("f"), freight)
        .bind(QStringLiteral("e"), earnest).bind(QStringLiteral("k"), keyinDate).bind(QStringLiteral("k2"), keyinDate)
        .execute();
}

inline void addLine(Connection &c, const QString &billNo, const QString &goods, double qty, double price,
                    double purchase = 0, int sortNo = 0)
{
    Query(c, QStringLiteral("INSERT INTO Quotation_Detail (HeadNo, GoodsNo, QTY, Price, Total_Price, purchase_Price, Gain_Money, SortNo)"
                            " VALUES (:b, :g, :q, :p, :t, :pp, :m, :s)"))
        .bind(QStringLiteral("b"), billNo).bind(QStringLiteral("g"), goods).bind(QStringLiteral("q"), qty)
        .bind(QStringLiteral("p"), price).bind(QStringLiteral("t"), qty * price).bind(QStringLiteral("pp"), purchase)
        .bind(QStringLiteral("m"), qty * price - qty * purchase).bind(QStringLiteral("s"), sortNo)
        .execute();
}

inline void addReceipt(Connection &c, const QString &billNo, const QString &receiptNo, double amount, int kind = 1)
{
    Query(c, QStringLiteral("INSERT INTO Receipt_Head (QuotationNo, BillNo, TotalPrice, BillType, state) VALUES (:q, :r, :a, :k, 1)"))
        .bind(QStringLiteral("q"), billNo).bind(QStringLiteral("r"), receiptNo).bind(QStringLiteral("a"), amount)
        .bind(QStringLiteral("k"), kind)
        .execute();
}

inline int count(Connection &c, const QString &table, const QString &field, const QString &value)
{
    Query q(c, QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2 = :v").arg(table, field));
    return q.bind(QStringLiteral("v"), value).open().asInt(QStringLiteral("n"));
}

inline double figure(Connection &c, const QString &billNo, const QString &column)
{
    Query q(c, QStringLiteral("SELECT %1 AS v FROM Query_Quotation_Head_list WHERE BillNo = :b").arg(column));
    return q.bind(QStringLiteral("b"), billNo).open().asDouble(QStringLiteral("v"));
}

/// Makes every COMMIT on `book` fail for real until release(), as a busy or
/// failing database would at the last moment of a save: on SQLite a second
/// connection holds a read lock that the commit cannot wait out (the book's
/// wait is cut short meanwhile); on PostgreSQL a check deferred to the commit
/// refuses any row written to `table`.
class CommitBlocker
{
public:
    CommitBlocker(Connection &book, const QString &table)
        : mBook(book), mTable(table), mReader(QStringLiteral("commit_blocker"))
    {
        if (book.engine() == Engine::SQLite) {
            book.execute(QStringLiteral("PRAGMA busy_timeout = 100"));
            mReader.openFile(book.filePath());
            mReader.beginTransaction();
            Query(mReader, QStringLiteral("SELECT COUNT(*) FROM sqlite_master")).open();
            return;
        }
        book.execute(QStringLiteral("CREATE OR REPLACE FUNCTION qm_test_refuse() RETURNS trigger LANGUAGE plpgsql AS"
                                    " $$ BEGIN RAISE EXCEPTION 'could not write block: No space left on device'; END $$"));
        book.execute(QStringLiteral("CREATE CONSTRAINT TRIGGER qm_test_refuse AFTER INSERT OR UPDATE OR DELETE ON %1"
                                    " DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION qm_test_refuse()").arg(table));
    }
    ~CommitBlocker() { release(); }

    void release()
    {
        if (mReleased)
            return;
        mReleased = true;
        if (mBook.engine() == Engine::SQLite) {
            mReader.rollback();
            mReader.close();
            mBook.execute(QStringLiteral("PRAGMA busy_timeout = 10000"));
            return;
        }
        mBook.execute(QStringLiteral("DROP TRIGGER qm_test_refuse ON %1").arg(mTable));
    }

private:
    Connection &mBook;
    QString mTable;
    Connection mReader;
    bool mReleased = false;
};

/// Where another process finds the open test book: an SQLite file or a
/// server database, as one line for an environment variable.
inline QString bookAddress(Connection &c)
{
    const QSqlDatabase db = c.database();
    if (c.engine() == Engine::SQLite)
        return QStringLiteral("sqlite|") + c.filePath();
    return QStringList{QStringLiteral("pg"), db.hostName(), QString::number(db.port()), db.databaseName(), db.userName(), db.password()}
        .join(QLatin1Char('|'));
}

/// Opens the book at an address made by bookAddress() (in a child process).
inline void openBookAddress(Connection &c, const QString &address)
{
    const QStringList parts = address.split(QLatin1Char('|'));
    if (parts.value(0) == QLatin1String("sqlite")) {
        c.openFile(parts.value(1));
        return;
    }
    ServerParams params;
    params.host = parts.value(1);
    params.port = parts.value(2).toInt();
    params.database = parts.value(3);
    params.user = parts.value(4);
    params.password = parts.value(5);
    c.openServer(params);
}

/// Appends `count` lines to an order form: series 0, 1, 2 in turn, goods
/// name 1, unit 1, quantities 1, 2, 3, ...
inline void appendOrderLines(OrderFormDocument &form, int count)
{
    for (int i = 0; i < count; ++i) {
        form.appendLine();
        form.lines().setField(QStringLiteral("Goods_Type"), i % 3);
        form.lines().setField(QStringLiteral("Goods_name"), 1);
        form.lines().setField(QStringLiteral("Goods_Unit"), 1);
        form.lines().setField(QStringLiteral("QTY"), i + 1);
        form.lines().post();
    }
}

} // namespace qm::test
