// The account book's tables and views on both engines: keys, sizes, letter
// case, and what the views compute.
#include "app/error.h"
#include "db/connection.h"
#include "db/dberror.h"
#include "db/decimal.h"
#include "db/query.h"
#include "support/installedbook.h"

#include <QSqlDatabase>
#include <QSqlIndex>
#include <QTemporaryDir>
#include <QTest>

using namespace qm;

namespace {

// Binds each map entry under its key and then runs the statement. Named binding makes the map's
// key order irrelevant.
void exec(Connection &c, const QString &sql, const QVariantMap &values = {})
{
    Query q(c, sql);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bind(it.key(), it.value());
    q.execute();
}

// Every quotation has client '00001', the date 2024-05-18 and no earnest. state defaults to 1. The
// test expects the view to read 1 as 单据生效 and 0 as 单据失效.
void addQuotation(Connection &c, const QString &billNo, double freight, double discount, int state = 1)
{
    exec(c, QStringLiteral("INSERT INTO Quotation_Head (BillNo, ClientNo, Add_ClientName, Keyin_Date, Freight, preferential, earnest, state, IsDelete)"
                           " VALUES (:b, '00001', '客户', :d, :f, :p, 0, :s, 0)"),
         {{QStringLiteral("b"), billNo}, {QStringLiteral("d"), QDateTime(QDate(2024, 5, 18), QTime(0, 0))},
          {QStringLiteral("f"), freight}, {QStringLiteral("p"), discount}, {QStringLiteral("s"), state}});
}

// Stores a line's total and margin already rounded to cents, as the views expect. For example, 3 ×
// 10.5 gives 31.50, and 31.50 − 3 × 6.25 gives a margin of 12.75.
void addLine(Connection &c, const QString &billNo, const QString &goods, double qty, double price, double purchase)
{
    const double total = roundToScale(qty * price, 2);
    exec(c, QStringLiteral("INSERT INTO Quotation_Detail (HeadNo, GoodsNo, QTY, Price, Total_Price, purchase_Price, Gain_Money, SortNo)"
                           " VALUES (:h, :g, :q, :p, :t, :pp, :gm, 0)"),
         {{QStringLiteral("h"), billNo}, {QStringLiteral("g"), goods}, {QStringLiteral("q"), qty}, {QStringLiteral("p"), price},
          {QStringLiteral("t"), total}, {QStringLiteral("pp"), purchase}, {QStringLiteral("gm"), roundToScale(total - qty * purchase, 2)}});
}

// QuotationNo links the receipt to its quotation, and TotalPrice is what the view adds up as paid.
void addReceipt(Connection &c, const QString &billNo, const QString &receiptNo, int amount)
{
    exec(c, QStringLiteral("INSERT INTO Receipt_Head (QuotationNo, BillNo, TotalPrice, BillType) VALUES (:q, :b, :t, 1)"),
         {{QStringLiteral("q"), billNo}, {QStringLiteral("b"), receiptNo}, {QStringLiteral("t"), amount}});
}

// Reads a quotation through the computed view rather than from Quotation_Head.
RowSet quotation(Connection &c, const QString &billNo)
{
    Query q(c, QStringLiteral("SELECT * FROM Query_Quotation_Head_list WHERE BillNo = :b"));
    q.bind(QStringLiteral("b"), billNo);
    return q.open();
}

// True only for a DbError. Any other exception still reaches the test.
bool fails(Connection &c, const QString &sql, const QVariantMap &values = {})
{
    try {
        exec(c, sql, values);
    } catch (const DbError &) {
        return true;
    }
    return false;
}

} // namespace

class TestSchema : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

private slots:
    void everyTableHasAKey_data() { test::addEngineRows(); }
    // tableNames also returns the views and SQLite's sqlite_sequence, which are skipped. The view
    // names are written in lowercase because contains compares them exactly with what tableNames
    // gives. Each of the 31 remaining tables must have a primary key.
    void everyTableHasAKey()
    {
        Connection c(QStringLiteral("t"));
        QM_OPEN_INSTALLED(c, mDir.path());
        const QStringList views = {QStringLiteral("customer_provider"), QStringLiteral("query_goods_with_corp_unit"),
                                   QStringLiteral("query_quotation_head_list"), QStringLiteral("query_firm"), QStringLiteral("query_tmp"),
                                   QStringLiteral("query_order_form_goodsall")};
        int tables = 0;
        for (const QString &name : c.tableNames()) {
            if (views.contains(name) || name == QLatin1String("sqlite_sequence"))
                continue;
            ++tables;
            QVERIFY2(!c.database().primaryIndex(name).isEmpty(), qPrintable(name));
        }
        QCOMPARE(tables, 31);
        for (const QString &view : views)
            QVERIFY2(c.hasTable(view), qPrintable(view));
    }

    void textComparesWithoutCaseAndKeepsItsSize_data() { test::addEngineRows(); }
    // The code column is unique without regard to case, so 'sp00000001' clashes with 'SP00000001'.
    // The mixed-case lookup matches both code and name.
    void textComparesWithoutCaseAndKeepsItsSize()
    {
        Connection c(QStringLiteral("t"));
        QM_OPEN_INSTALLED(c, mDir.path());
        exec(c, QStringLiteral("INSERT INTO goods (code, Goods_name) VALUES ('SP00000001', 'Cup')"));
        QVERIFY(fails(c, QStringLiteral("INSERT INTO goods (code, Goods_name) VALUES ('sp00000001', 'cup')")));
        Query find(c, QStringLiteral("SELECT Goods_name FROM goods WHERE code = :c AND Goods_name = :n"));
        find.bind(QStringLiteral("c"), QStringLiteral("Sp00000001")).bind(QStringLiteral("n"), QStringLiteral("CUP"));
        QCOMPARE(find.open().recordCount(), 1);

        // Sizes count characters: twenty Chinese characters fit text(20), 21 do not.
        const QString twenty(20, QChar(0x9152));
        exec(c, QStringLiteral("INSERT INTO Quotation_Head (BillNo) VALUES (:b)"), {{QStringLiteral("b"), twenty}});
        QVERIFY(fails(c, QStringLiteral("INSERT INTO Quotation_Head (BillNo) VALUES (:b)"), {{QStringLiteral("b"), twenty + QLatin1Char('x')}}));
        // Updates the one goods row inserted above. An 11-character unit is rejected, and with no
        // row to update the statement could not fail.
        QVERIFY(fails(c, QStringLiteral("UPDATE goods SET Goods_unit = :u"), {{QStringLiteral("u"), QStringLiteral("12345678901")}}));

        // Several lines and any script read back unchanged.
        const QString address = QStringLiteral("Hotel Ätna, Rue 5\n第二行 — ラーメン\r\n✓");
        exec(c, QStringLiteral("INSERT INTO Client (Corp_code, Corp_address) VALUES ('00001', :a)"), {{QStringLiteral("a"), address}});
        Query read(c, QStringLiteral("SELECT Corp_address FROM Client"));
        QCOMPARE(read.open().asString(QStringLiteral("Corp_address")), address);

        // Dates: stored one way, a day range includes its whole last day.
        exec(c, QStringLiteral("INSERT INTO payout (paytime, subject, totalprice) VALUES (:t, '0', 5)"),
             {{QStringLiteral("t"), QDateTime(QDate(2024, 5, 18), QTime(23, 59, 59))}});
        Query day(c, QStringLiteral("SELECT paytime FROM payout WHERE paytime >= :from AND paytime < :to"));
        day.bind(QStringLiteral("from"), QDate(2024, 5, 18)).bind(QStringLiteral("to"), QDate(2024, 5, 19));
        QCOMPARE(day.open().asDateTime(QStringLiteral("paytime")), QDateTime(QDate(2024, 5, 18), QTime(23, 59, 59)));
    }

    void quotationTotalsStayConsistent_data() { test::addEngineRows(); }
    // Worked totals for bill BJ2405180001. Goods are 31.50 + 200.00 = 231.50. The total is 231.50
    // + 50 freight − 20 discount = 261.50. The margin is 12.75 + 60 = 72.75, or 52.75 after the
    // discount. Cost is 3 × 6.25 + 2 × 70 = 158.75.
    void quotationTotalsStayConsistent()
    {
        Connection c(QStringLiteral("t"));
        QM_OPEN_INSTALLED(c, mDir.path());
        const QString bill = QStringLiteral("BJ2405180001");
        addQuotation(c, bill, 50, 20);
        addLine(c, bill, QStringLiteral("SP00000001"), 3, 10.5, 6.25);   // 31.50, margin 12.75
        addLine(c, bill, QStringLiteral("SP00000002"), 2, 100, 70);     // 200.00, margin 60
        addQuotation(c, QStringLiteral("BJ2405180002"), 0, 0, 0);       // no lines, void

        struct Expect { double paid; double leave; QString state; };
        // Re-reads the view after each receipt change, checking that Leave_money always equals
        // Total_Price minus the sum paid.
        auto check = [&](const Expect &e) {
            const RowSet row = quotation(c, bill);
            QCOMPARE(row.recordCount(), 1);
            QCOMPARE(row.asDouble(QStringLiteral("sum_Goods_Price")), 231.5);
            QCOMPARE(row.asDouble(QStringLiteral("Total_Price")), 261.5);     // goods + freight - discount
            QCOMPARE(row.asDouble(QStringLiteral("sum_payed_money")), e.paid);
            QCOMPARE(row.asDouble(QStringLiteral("Leave_money")), e.leave);
            QCOMPARE(row.asDouble(QStringLiteral("Total_Price")) - row.asDouble(QStringLiteral("sum_payed_money")),
                     row.asDouble(QStringLiteral("Leave_money")));
            QCOMPARE(row.asString(QStringLiteral("isPayAll")), e.state);
            QCOMPARE(row.asString(QStringLiteral("state_desc")), QStringLiteral("单据生效"));
            QCOMPARE(row.asDouble(QStringLiteral("sum_Gain_Money")), 72.75);
            QCOMPARE(row.asDouble(QStringLiteral("total_Gain_Money")), 52.75); // margin less the discount
            QCOMPARE(row.asDouble(QStringLiteral("sum_goods_cost_price")), 158.75);
            QCOMPARE(row.asString(QStringLiteral("Add_ClientName")), QStringLiteral("客户"));
        };
        check({0, 261.5, QStringLiteral("未收款")});
        addReceipt(c, bill, QStringLiteral("AA2405180001"), 100);
        check({100, 161.5, QStringLiteral("部分收款")});
        exec(c, QStringLiteral("UPDATE Receipt_Head SET TotalPrice = 262 WHERE BillNo = 'AA2405180001'"));
        // Overpaying by 0.50 gives a negative balance and still reads 已收清.
        check({262, -0.5, QStringLiteral("已收清")});
        exec(c, QStringLiteral("UPDATE Receipt_Head SET TotalPrice = 200 WHERE BillNo = 'AA2405180001'"));
        addReceipt(c, bill, QStringLiteral("AA2405180002"), 61);
        // Two receipts add up to 200 + 61 = 261, leaving 0.50 and a partial state.
        check({261, 0.5, QStringLiteral("部分收款")});
        exec(c, QStringLiteral("DELETE FROM Receipt_Head WHERE BillNo = 'AA2405180002'"));
        // Deleting a receipt drops it from the sum at once.
        check({200, 61.5, QStringLiteral("部分收款")});

        // The lowercase bill number finds the row, so the view's key ignores case. A quotation
        // with no lines totals 0, reads as fully paid, and its state 0 reads as 单据失效.
        const RowSet empty = quotation(c, QStringLiteral("bj2405180002"));
        QCOMPARE(empty.recordCount(), 1);
        QCOMPARE(empty.asDouble(QStringLiteral("Total_Price")), 0.0);
        QCOMPARE(empty.asString(QStringLiteral("isPayAll")), QStringLiteral("已收清"));
        QCOMPARE(empty.asString(QStringLiteral("state_desc")), QStringLiteral("单据失效"));
        Query all(c, QStringLiteral("SELECT COUNT(*) AS rc, SUM(Leave_money) AS leave FROM Query_Quotation_Head_list"));
        RowSet &sum = all.open();
        QCOMPARE(sum.asInt(QStringLiteral("rc")), 2);
        // 61.50 from the first bill plus 0 from the empty one.
        QCOMPARE(sum.asDouble(QStringLiteral("leave")), 61.5);

        // The printouts' view: one row per quotation, with the firm and the client.
        exec(c, QStringLiteral("UPDATE Sys_Corp SET Corp_name = '鹏程贸易'"));
        exec(c, QStringLiteral("INSERT INTO Client (Corp_code, Linkman_name, Corp_address) VALUES ('00001', '王先生', '地址一')"));
        // A second client row shares code 00001. The test expects no extra lines and the first
        // client's linkman, 王先生.
        exec(c, QStringLiteral("INSERT INTO Client (Corp_code, Linkman_name, Corp_address) VALUES ('00001', '重复', '地址二')"));
        Query printout(c, QStringLiteral("SELECT d.GoodsNo, h.* FROM Quotation_Detail d INNER JOIN Query_tmp h ON d.HeadNo = h.BillNo"
                                         " WHERE d.HeadNo = :b ORDER BY d.GoodsNo"));
        printout.bind(QStringLiteral("b"), bill);
        RowSet &lines = printout.open();
        QCOMPARE(lines.recordCount(), 2);
        QCOMPARE(lines.asString(QStringLiteral("Sys_Corp_name")), QStringLiteral("鹏程贸易"));
        QCOMPARE(lines.asString(QStringLiteral("Client_Linkman_name")), QStringLiteral("王先生"));
        QCOMPARE(lines.asDouble(QStringLiteral("Leave_money")), 61.5);
        Query tmp(c, QStringLiteral("SELECT COUNT(*) AS rc FROM Query_tmp"));
        // Query_tmp yields one row per quotation despite the duplicate client.
        QCOMPARE(tmp.open().asInt(QStringLiteral("rc")), 2);
    }

    void masterDataViews_data() { test::addEngineRows(); }
    // The unit 'un001' matches 'UN001' regardless of case. Two providers share 00003, yet each
    // goods item keeps a single row. Goods whose unit and supplier do not exist still appear, with
    // null names and Corp_code.
    void masterDataViews()
    {
        Connection c(QStringLiteral("t"));
        QM_OPEN_INSTALLED(c, mDir.path());
        exec(c, QStringLiteral("INSERT INTO unit (unit_code, Unit_name) VALUES ('UN001', '套')"));
        exec(c, QStringLiteral("INSERT INTO Provider (Corp_code, provider_name) VALUES ('00003', '李厂长')"));
        exec(c, QStringLiteral("INSERT INTO Provider (Corp_code, provider_name) VALUES ('00003', '另一家')"));
        exec(c, QStringLiteral("INSERT INTO goods (code, Goods_name, Goods_unit, Provide_corp) VALUES ('SP00000001', '门锁', 'un001', '00003')"));
        exec(c, QStringLiteral("INSERT INTO goods (code, Goods_name, Goods_unit, Provide_corp) VALUES ('SP00000002', '孤儿', 'UN404', '00404')"));
        Query goods(c, QStringLiteral("SELECT code, Goods_name, Unit_name, provider_name, Corp_code FROM Query_Goods_With_Corp_Unit ORDER BY code"));
        RowSet &rows = goods.open();
        QCOMPARE(rows.recordCount(), 2);
        QCOMPARE(rows.asString(QStringLiteral("Unit_name")), QStringLiteral("套"));
        QCOMPARE(rows.asString(QStringLiteral("provider_name")), QStringLiteral("李厂长"));
        QCOMPARE(rows.asString(QStringLiteral("Corp_code")), QStringLiteral("00003"));
        rows.next();
        QVERIFY(rows.value(QStringLiteral("Unit_name")).isNull());
        QVERIFY(rows.value(QStringLiteral("provider_name")).isNull());
        QVERIFY(rows.value(QStringLiteral("Corp_code")).isNull());

        // LinkMan_Telephone is left empty, and the test expects Boss_mobile to carry
        // Linkman_foreign_telephone.
        exec(c, QStringLiteral("INSERT INTO Client (Corp_code, Linkman_name, LinkMan_Telephone, Linkman_foreign_telephone) VALUES ('00001', '王', '', '+33 1 234')"));
        Query cp(c, QStringLiteral("SELECT corp_code, boss_name, Boss_mobile FROM customer_provider"));
        RowSet &client = cp.open();
        QCOMPARE(client.recordCount(), 1);
        QCOMPARE(client.asString(QStringLiteral("boss_name")), QStringLiteral("王"));
        QCOMPARE(client.asString(QStringLiteral("Boss_mobile")), QStringLiteral("+33 1 234"));
    }

    void orderFormLinesWithNames_data() { test::addEngineRows(); }
    // Goods_name and Goods_Unit hold codes that Sys_Status_Describe turns into labels by parameter
    // name and value. Code 9 has no entry, so its label is null. A second line with the same
    // Head_Code and Goods_Code must fail.
    void orderFormLinesWithNames()
    {
        Connection c(QStringLiteral("t"));
        QM_OPEN_INSTALLED(c, mDir.path());
        exec(c, QStringLiteral("INSERT INTO Sys_Status_Describe (ParamentName, StatusValue, StatusName) VALUES ('货品名称', '3', '防盗门'), ('计量单位', '1', '樘')"));
        exec(c, QStringLiteral("INSERT INTO Orvane_Order_Form_head (Order_Form_Code, Link_man, isPay) VALUES ('AA2405180001', '陈', 1)"));
        exec(c, QStringLiteral("INSERT INTO Orvane_Order_Form_Detail (Head_Code, Goods_Code, Goods_name, Goods_Unit, QTY, Price, Total_Price)"
                               " VALUES ('AA2405180001', '1', 3, 1, 2, 800, 1600), ('AA2405180001', '2', 9, 1, 1, 5, 5)"));
        QVERIFY(fails(c, QStringLiteral("INSERT INTO Orvane_Order_Form_Detail (Head_Code, Goods_Code) VALUES ('AA2405180001', '1')")));
        Query q(c, QStringLiteral("SELECT * FROM Query_Order_form_GoodsAll WHERE head_code = :h ORDER BY Goods_Code"));
        q.bind(QStringLiteral("h"), QStringLiteral("AA2405180001"));
        RowSet &rows = q.open();
        QCOMPARE(rows.recordCount(), 2);
        QCOMPARE(rows.asString(QStringLiteral("Goods_name_desc")), QStringLiteral("防盗门"));
        QCOMPARE(rows.asString(QStringLiteral("Goods_Unit_desc")), QStringLiteral("樘"));
        QCOMPARE(rows.asString(QStringLiteral("isPay_desc")), QStringLiteral("已经付清余额"));
        QCOMPARE(rows.asString(QStringLiteral("Link_man")), QStringLiteral("陈"));
        rows.next();
        QVERIFY(rows.value(QStringLiteral("Goods_name_desc")).isNull());
    }

    void priceTableCopiesByPosition_data() { test::addEngineRows(); }
    // INSERT … SELECT * copies columns by position, so the customer price table must keep the base
    // table's column order. corp_code is rewritten before each copy, which gives one row per
    // client.
    void priceTableCopiesByPosition()
    {
        Connection c(QStringLiteral("t"));
        QM_OPEN_INSTALLED(c, mDir.path());
        exec(c, QStringLiteral("UPDATE base_Orvane_Price_Table SET A101 = 120, All_Remark = '默认'"));
        for (const char *client : {"00001", "00002"}) {
            exec(c, QStringLiteral("UPDATE base_Orvane_Price_Table SET corp_code = :c"), {{QStringLiteral("c"), QString::fromLatin1(client)}});
            exec(c, QStringLiteral("INSERT INTO base_Orvane_Customer_price_Table SELECT * FROM base_Orvane_Price_Table"));
        }
        Query q(c, QStringLiteral("SELECT Corp_code, A101, All_Remark FROM base_Orvane_Customer_price_Table ORDER BY Corp_code"));
        RowSet &rows = q.open();
        QCOMPARE(rows.recordCount(), 2);
        rows.last();
        QCOMPARE(rows.asString(QStringLiteral("Corp_code")), QStringLiteral("00002"));
        QCOMPARE(rows.asDouble(QStringLiteral("A101")), 120.0);
        QCOMPARE(rows.asString(QStringLiteral("All_Remark")), QStringLiteral("默认"));
    }

    // Half away from zero, on the decimal value as written. 1.005 and 2.675 are stored as doubles
    // slightly below the half, yet they must still round up. 0.1 + 0.2 must give exactly 0.3.
    void moneyRoundsHalfAwayFromZero()
    {
        struct Case { double value; int scale; double expected; };
        const Case cases[] = {
            {1.005, 2, 1.01}, {-1.005, 2, -1.01}, {2.675, 2, 2.68}, {0.125, 2, 0.13}, {1.004999, 2, 1.0},
            {10.5, 0, 11}, {-10.5, 0, -11}, {12.34565, 4, 12.3457}, {0.1 + 0.2, 2, 0.3}, {123456789.125, 2, 123456789.13},
        };
        for (const Case &k : cases)
            QVERIFY2(roundToScale(k.value, k.scale) == k.expected, qPrintable(QString::number(k.value, 'g', 17)));
        // A null stays null, and a numeric string is converted before rounding: "3.335" gives
        // 3.34.
        QVERIFY(roundedForColumn(QVariant(), 2).isNull());
        QCOMPARE(roundedForColumn(QStringLiteral("3.335"), 2).toDouble(), 3.34);
    }
};

QTEST_MAIN(TestSchema)
#include "tst_schema.moc"
