// Order forms without a window, on both engines: the document (head and
// lines saved together), the line checks, the deletion of several forms and
// the three generators of derived forms.

#include "db/datamodule.h"
#include "db/dberror.h"
#include "db/query.h"
#include "db/recordnumbering.h"
#include "documents/documentfixture.h"
#include "documents/orderform.h"
#include "documents/orderformgenerators.h"
#include "masterdata/masterfixture.h"
#include "support/installedbook.h"
#include "support/testenv.h"

#include <QtTest>

using namespace qm;

namespace {

// Adds one row to Sys_Status_Describe. The extras fill b1, b2, b3, b5 and b6 in that order. For
// example, lineChecks passes {"1200*1500", "2", 350, 3, 999}, which become blank1_Str, blank2_Str,
// blank3_Int, blank5_Int and blank6_Int.
void addParameter(Connection &c, const QString &parameter, const QString &value, const QString &name,
                  const QVariantList &extras = {})
{
    Query q(c, QStringLiteral(
        "INSERT INTO Sys_Status_Describe (ParamentName, StatusValue, StatusName, blank1_Str, blank2_Str,"
        " blank3_Int, blank5_Int, blank6_Int) VALUES (:p, :v, :n, :b1, :b2, :b3, :b5, :b6)"));
    q.bind(QStringLiteral("p"), parameter).bind(QStringLiteral("v"), value).bind(QStringLiteral("n"), name);
    const QStringList marks{QStringLiteral("b1"), QStringLiteral("b2"), QStringLiteral("b3"),
                            QStringLiteral("b5"), QStringLiteral("b6")};
    // QVariantList::value(i) returns an empty QVariant past the end of the list, so a short or
    // empty extras list still binds every mark.
    for (int i = 0; i < marks.size(); ++i)
        q.bind(marks.at(i), extras.value(i));
    q.execute();
}

// Inserts a bare order head that is neither deleted nor archived, with a fixed send date; a null
// corp leaves the head linked to no client.
void addHead(Connection &c, const QString &code, const QString &corp = QString())
{
    Query(c, QStringLiteral("INSERT INTO Orvane_Order_Form_head (Order_Form_Code, corp_code, Send_Date, IsDelete, isPigeonhole)"
                            " VALUES (:c, :corp, :d, 0, 0)"))
        .bind(QStringLiteral("c"), code).bind(QStringLiteral("corp"), corp)
        .bind(QStringLiteral("d"), QDateTime(QDate(2024, 5, 1), QTime(0, 0))).execute();
}

// One detail row as addLine writes it. series is a QVariant so tests can pass series numbers that
// have no parameter row. lock and fittings default to null, which addLine stores as NULL columns.
struct Line
{
    QString code;
    QVariant series;
    double qty;
    int unit;
    QVariant lock = QVariant();
    QString fittings = QString();
};

// Writes one detail row with Goods_name fixed at 1, Price fixed at 10 and Total_Price as qty × 10.
// For example, qty 2 gives 20, the sum_price that deletingSeveralFormsKeepsLines later reads for
// SK02. A null fittings string is bound as an empty QVariant, so the column gets no empty string.
void addLine(Connection &c, const QString &head, const Line &l)
{
    Query(c, QStringLiteral("INSERT INTO Orvane_Order_Form_Detail (Head_Code, Goods_Code, Goods_Type, Goods_name, QTY,"
                            " Goods_Unit, Lock_Size, Lock_Fittings, Price, Total_Price)"
                            " VALUES (:h, :g, :t, 1, :q, :u, :l, :f, 10, :tp)"))
        .bind(QStringLiteral("h"), head).bind(QStringLiteral("g"), l.code).bind(QStringLiteral("t"), l.series)
        .bind(QStringLiteral("q"), l.qty).bind(QStringLiteral("u"), l.unit).bind(QStringLiteral("l"), l.lock)
        .bind(QStringLiteral("f"), l.fittings.isNull() ? QVariant() : QVariant(l.fittings))
        .bind(QStringLiteral("tp"), l.qty * 10).execute();
}

// The SQL is built by concatenation, so table and where must be literal text from the tests. The
// default where "1=1" counts every row.
int count(Connection &c, const QString &table, const QString &where = QStringLiteral("1=1"))
{
    return Query(c, QStringLiteral("SELECT COUNT(*) AS n FROM ") + table + QStringLiteral(" WHERE ") + where)
        .open().asInt(QStringLiteral("n"));
}

// Series 1 窗 and 2 门, units 1 樘 and 2 套, locks 1 A锁 and 2 B锁.
void addDerivedParameters(Connection &c)
{
    addParameter(c, QStringLiteral("货品系列"), QStringLiteral("1"), QStringLiteral("窗"));
    addParameter(c, QStringLiteral("货品系列"), QStringLiteral("2"), QStringLiteral("门"));
    // Series 3 also gets a name, so line D in workFormsPerSeries, of series 3, has a parameter
    // row. Series 9 in wareOutTexts has none.
    addParameter(c, QStringLiteral("货品系列"), QStringLiteral("3"), QStringLiteral("柜"));
    addParameter(c, QStringLiteral("计量单位"), QStringLiteral("1"), QStringLiteral("樘"));
    addParameter(c, QStringLiteral("计量单位"), QStringLiteral("2"), QStringLiteral("套"));
    addParameter(c, QStringLiteral("锁具-型号"), QStringLiteral("1"), QStringLiteral("A锁"));
    addParameter(c, QStringLiteral("锁具-型号"), QStringLiteral("2"), QStringLiteral("B锁"));
}

} // namespace

// Each test runs once per row that test::addEngineRows adds. Each run builds its own program
// folder and data module and opens an installed book under the shared temporary directory mDir.
class TestOrderForm : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

private slots:
    // A client picked fills the head and links it (saved with the form);
    // typing another 客户名称 drops the link.
    void pickedClientFillsAndLinks_data() { test::addEngineRows(); }
    void pickedClientFillsAndLinks()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        // The client's Corp_name, Linkman_name and LinkMan_mobile are the values pickClient must
        // copy into the head.
        Query(c, QStringLiteral("INSERT INTO Client (Corp_code, Corp_name, Linkman_name, LinkMan_mobile) VALUES ('KH01', '海景酒店', '王经理', '138')")).execute();
        OrderFormDocument form(c);
        form.openNew(QStringLiteral("张三"));
        form.pickClient(QStringLiteral("KH01"));
        const auto head = [&form](const char *field) { return form.head().field(QLatin1String(field)).toString(); };
        // pickClient maps Corp_code to corp_code, Linkman_name to Link_man, Corp_name to
        // Gain_Customer_Name and LinkMan_mobile to telephon.
        QCOMPARE(QStringList({head("corp_code"), head("Link_man"), head("Gain_Customer_Name"), head("telephon")}),
                 QStringList({QStringLiteral("KH01"), QStringLiteral("王经理"), QStringLiteral("海景酒店"), QStringLiteral("138")}));
        form.clientNameTyped(); // the same name: the link holds
        QCOMPARE(head("corp_code"), QStringLiteral("KH01"));
        // The link is judged by Link_man. Once that holds a name other than the client's linkman,
        // clientNameTyped clears corp_code.
        form.head().setField(QStringLiteral("Link_man"), QStringLiteral("散客赵先生"));
        form.clientNameTyped();
        QCOMPARE(head("corp_code"), QString());
        // The client is picked again so the link exists at save time. The line gets a name and a
        // unit so it passes the line checks.
        form.pickClient(QStringLiteral("KH01"));
        form.appendLine();
        form.lines().setField(QStringLiteral("Goods_name"), 1);
        form.lines().setField(QStringLiteral("Goods_Unit"), 1);
        form.lines().post();
        form.save();
        // The value is read back from the table, which shows that the link is written by the save
        // itself.
        QCOMPARE(Query(c, QStringLiteral("SELECT corp_code FROM Orvane_Order_Form_head WHERE Order_Form_Code = :c"))
                     .bind(QStringLiteral("c"), form.code()).open().value(0, 0).toString(),
                 QStringLiteral("KH01"));
    }

    void newFormSavesHeadAndLinesTogether_data() { test::addEngineRows(); }
    void newFormSavesHeadAndLinesTogether()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;

        OrderFormDocument form(c);
        form.openNew(QStringLiteral("张三"));
        // openNew assigns a code and counts as a change before anything is written.
        QVERIFY(form.isChanged());
        const QString code = form.code();
        QVERIFY(!code.isEmpty());
        // The new head's send date defaults to today plus seven days.
        QCOMPARE(RowSet::toDateTime(form.head().field(QStringLiteral("Send_Date"))).date(),
                 QDate::currentDate().addDays(7));
        QCOMPARE(form.validate(), QStringLiteral("请为该收据添加货品"));

        // Two lines, the second without name and unit, the first without unit.
        form.appendLine();
        form.lines().setField(QStringLiteral("Goods_name"), 1);
        form.lines().post();
        form.appendLine();
        QCOMPARE(form.validate(), QStringLiteral("请填写商品明细的[计量单位,货品名称,计量单位]"));
        // A line without its code drops what earlier lines collected.
        form.lines().setField(QStringLiteral("Goods_Code"), QString());
        form.lines().post();
        QCOMPARE(form.validate(), QStringLiteral("请填写商品明细的[货品编号,货品名称,计量单位]"));
        form.lines().removeRow(1);
        // Only row 0 is left. It gets unit 2 and a total of 12.5, the value total() must later
        // return.
        form.lines().setValue(0, QStringLiteral("Goods_Unit"), 2);
        form.lines().setValue(0, QStringLiteral("Total_Price"), 12.5);
        QCOMPARE(form.validate(), QString());

        // A second line with the first one's code breaks the unique index:
        // the head must not be written either, and the form stays pending.
        const QString lineCode = form.lines().value(0, QStringLiteral("Goods_Code")).toString();
        const int dup = form.appendLine();
        form.lines().setValue(dup, QStringLiteral("Goods_Code"), lineCode);
        form.lines().setValue(dup, QStringLiteral("Goods_name"), 1);
        form.lines().setValue(dup, QStringLiteral("Goods_Unit"), 1);
        // The duplicate code fails on insert. The counts below being zero show that the head and
        // the lines are written in one transaction.
        QVERIFY_THROWS_EXCEPTION(DbError, form.save());
        QCOMPARE(count(c, QStringLiteral("Orvane_Order_Form_head")), 0);
        QCOMPARE(count(c, QStringLiteral("Orvane_Order_Form_Detail")), 0);
        QVERIFY(form.isChanged());

        // With the duplicate gone, the same pending form saves, becomes Existing and counts as
        // unchanged.
        form.lines().removeRow(dup);
        form.save();
        QCOMPARE(form.mode(), int(OrderFormDocument::Existing));
        QVERIFY(!form.isChanged());
        QCOMPARE(count(c, QStringLiteral("Orvane_Order_Form_head")), 1);
        const RowSet head = Query(c, QStringLiteral("SELECT * FROM Orvane_Order_Form_head")).open();
        QCOMPARE(head.asString(QStringLiteral("Order_Form_Code")), code);
        QCOMPARE(head.asString(QStringLiteral("User_name")), QStringLiteral("张三"));
        QCOMPARE(head.asString(QStringLiteral("corp_code")), QString(""));
        QCOMPARE(count(c, QStringLiteral("Orvane_Order_Form_Detail"), QStringLiteral("Head_Code = '") + code + QStringLiteral("'")), 1);

        // Read back: nothing counts as changed, the total is the lines' sum.
        OrderFormDocument again(c);
        // Reading the form back must not mark it as changed, and total() adds up the one line's
        // 12.5.
        again.openExisting(code);
        QVERIFY(!again.isChanged());
        QCOMPARE(again.lines().rowCount(), 1);
        QCOMPARE(again.total(), 12.5);
    }

    // The COMMIT of a save fails: head and lines stay pending as they were,
    // and the next save writes the form and each of its lines once.
    void failedCommitKeepsTheFormPending_data() { test::addEngineRows(); }
    void failedCommitKeepsTheFormPending()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        OrderFormDocument form(c);
        form.openNew(QStringLiteral("张三"));
        // Twenty valid lines with totals 10 to 29. Each gets its own Goods_Code from appendLine,
        // which the DISTINCT count below checks.
        for (int i = 0; i < 20; ++i) {
            form.appendLine();
            form.lines().setField(QStringLiteral("Goods_name"), 1);
            form.lines().setField(QStringLiteral("Goods_Unit"), 1);
            form.lines().setField(QStringLiteral("Total_Price"), 10 + i);
            form.lines().post();
        }
        QCOMPARE(form.validate(), QString());
        {
            // While the blocker is in scope, the save's commit fails. Leaving the block restores
            // normal commits.
            test::CommitBlocker blocker(c, QStringLiteral("Orvane_Order_Form_Detail"));
            QVERIFY_THROWS_EXCEPTION(Error, form.save());
        }
        QCOMPARE(count(c, QStringLiteral("Orvane_Order_Form_head")), 0);
        QCOMPARE(count(c, QStringLiteral("Orvane_Order_Form_Detail")), 0);
        QVERIFY(form.isChanged());
        // After the failed commit, the form stays New and every buffered row stays Inserted, so
        // the next save inserts them all again rather than skipping them.
        QCOMPARE(form.mode(), int(OrderFormDocument::New));
        QCOMPARE(form.head().rowState(0), BufferedTable::RowState::Inserted);
        QCOMPARE(form.lines().rowCount(), 20);
        for (int row = 0; row < 20; ++row)
            QCOMPARE(form.lines().rowState(row), BufferedTable::RowState::Inserted);
        form.save();
        QCOMPARE(count(c, QStringLiteral("Orvane_Order_Form_head")), 1);
        QCOMPARE(count(c, QStringLiteral("Orvane_Order_Form_Detail"), QStringLiteral("Head_Code = '") + form.code() + QStringLiteral("'")), 20);
        // Twenty distinct codes in the table show that each line was written exactly once.
        QCOMPARE(test::cell(c, QStringLiteral("SELECT COUNT(DISTINCT Goods_Code) FROM Orvane_Order_Form_Detail")).toInt(), 20);

        // Edited: a line deleted and one changed; the failed commit keeps both pending.
        form.lines().removeRow(0);
        form.lines().setValue(0, QStringLiteral("Total_Price"), 99);
        form.markLinesChanged();
        {
            test::CommitBlocker blocker(c, QStringLiteral("Orvane_Order_Form_Detail"));
            QVERIFY_THROWS_EXCEPTION(Error, form.save());
        }
        // The blocked commit leaves all twenty stored lines untouched, and the form keeps both
        // pending edits.
        QCOMPARE(count(c, QStringLiteral("Orvane_Order_Form_Detail")), 20);
        QVERIFY(form.isChanged());
        form.save();
        // The retry applies both edits: 19 rows, one at 99, and none left at 10.
        QCOMPARE(count(c, QStringLiteral("Orvane_Order_Form_Detail")), 19);
        QCOMPARE(count(c, QStringLiteral("Orvane_Order_Form_Detail"), QStringLiteral("Total_Price = 99")), 1);
        QCOMPARE(count(c, QStringLiteral("Orvane_Order_Form_Detail"), QStringLiteral("Total_Price = 10")), 0);
    }

    void payingAndUnpaying_data() { test::addEngineRows(); }
    void payingAndUnpaying()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addHead(c, QStringLiteral("SK01"));
        addLine(c, QStringLiteral("SK01"), {QStringLiteral("L1"), 1, 2, 1});

        OrderFormDocument form(c);
        form.openExisting(QStringLiteral("SK01"));
        // setPaid(true) stamps PayOver_Date with today's date.
        form.setPaid(true);
        QCOMPARE(RowSet::toDateTime(form.head().field(QStringLiteral("PayOver_Date"))).date(), QDate::currentDate());
        form.setPaid(false);
        // The head edit is posted before saving, and the stored row must show isPay 0 with a NULL
        // PayOver_Date.
        form.head().post();
        form.save();
        const RowSet head = Query(c, QStringLiteral("SELECT isPay, PayOver_Date FROM Orvane_Order_Form_head")).open();
        QCOMPARE(head.asInt(QStringLiteral("isPay")), 0);
        QVERIFY(head.value(QStringLiteral("PayOver_Date")).isNull());
    }

    void lineChecks_data() { test::addEngineRows(); }
    void lineChecks()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addHead(c, QStringLiteral("SK01"));
        addLine(c, QStringLiteral("SK01"), {QStringLiteral("L1"), 1, 2, 1});

        // When the code exists under that head, the message is the text, the lookup SQL and both
        // parameter values, joined by "**".
        QCOMPARE(OrderFormDocument::duplicateLineMessage(c, QStringLiteral("L1"), QStringLiteral("SK01")),
                 QStringLiteral("该货品编码已经存在，请用其他编码 select * from Orvane_Order_Form_Detail where "
                                "Goods_Code=:Goods_Code and Head_Code=:Head_Code**L1**SK01"));
        // The same code under another head is no duplicate, so the result is empty.
        QCOMPARE(OrderFormDocument::duplicateLineMessage(c, QStringLiteral("L1"), QStringLiteral("SK02")), QString());
        // A code containing quotes is matched as a plain value and finds nothing.
        QCOMPARE(OrderFormDocument::duplicateLineMessage(c, QStringLiteral("L1' OR '1'='1"), QStringLiteral("SK01")), QString());

        addParameter(c, QStringLiteral("货品名称"), QStringLiteral("7"), QStringLiteral("平开窗"),
                     {QStringLiteral("1200*1500"), QStringLiteral("2"), 350, 3, 999});
        // The defaults come from the parameter row whose StatusValue is the given name number:
        // model, unit, price, qty and totalPrice, read from blank1 to blank6 in the order
        // addParameter fills them.
        const OrderFormDocument::GoodsNameDefaults d = OrderFormDocument::goodsNameDefaults(c, 7);
        QVERIFY(d.found);
        QCOMPARE(d.model.toString(), QStringLiteral("1200*1500"));
        QCOMPARE(d.unit.toString(), QStringLiteral("2"));
        QCOMPARE(d.price.toDouble(), 350.0);
        QCOMPARE(d.qty.toDouble(), 3.0);
        QCOMPARE(d.totalPrice.toDouble(), 999.0); // the parameter's own amount, not 3 × 350
        // A name number with no parameter row gives found == false.
        QVERIFY(!OrderFormDocument::goodsNameDefaults(c, 8).found);
    }

    void deletingSeveralFormsKeepsLines_data() { test::addEngineRows(); }
    void deletingSeveralFormsKeepsLines()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        for (const char *code : {"SK01", "SK02", "SK03"}) {
            addHead(c, QLatin1String(code));
            addLine(c, QLatin1String(code), {QStringLiteral("L1"), 1, 2, 1});
        }
        // deleteForms returns 2 for the two codes and removes only those heads.
        QCOMPARE(OrderFormDocument::deleteForms(c, {QStringLiteral("SK01"), QStringLiteral("SK03")}), 2);
        const RowSet left = Query(c, QStringLiteral("SELECT Order_Form_Code FROM Orvane_Order_Form_head")).open();
        QCOMPARE(left.recordCount(), 1);
        QCOMPARE(left.asString(QStringLiteral("Order_Form_Code")), QStringLiteral("SK02"));
        // All three L1 lines remain, including those of the two deleted heads.
        QCOMPARE(count(c, QStringLiteral("Orvane_Order_Form_Detail")), 3);

        // The list statement: sum_price per form, empty for a form without lines.
        addHead(c, QStringLiteral("SK04"));
        // listSql uses the alias h for the head. SK02 sums its one line to 20 (qty 2 × 10). SK04
        // has no lines and gets NULL rather than 0.
        const RowSet list = Query(c, OrderFormDocument::listSql() + QStringLiteral(" ORDER BY h.Order_Form_Code")).open();
        QCOMPARE(list.recordCount(), 2);
        QCOMPARE(list.value(0, QStringLiteral("sum_price")).toDouble(), 20.0);
        QVERIFY(list.value(1, QStringLiteral("sum_price")).isNull());
    }

    void workFormsPerSeries_data() { test::addEngineRows(); }
    void workFormsPerSeries()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addDerivedParameters(c);
        addHead(c, QStringLiteral("SK01"));
        addHead(c, QStringLiteral("SK02"));
        // A and C are series 1, B is series 2, and D is series 3 with unit 2. One work form per
        // series is expected.
        addLine(c, QStringLiteral("SK01"), {QStringLiteral("A"), 1, 2, 1});
        addLine(c, QStringLiteral("SK01"), {QStringLiteral("B"), 2, 1, 1});
        addLine(c, QStringLiteral("SK01"), {QStringLiteral("C"), 1, 3, 1});
        addLine(c, QStringLiteral("SK01"), {QStringLiteral("D"), 3, 1, 2});

        OrderFormGenerator g(c, QStringLiteral("张三"));
        QCOMPARE(g.lineCount(QStringLiteral("SK02")), 0);
        QVERIFY(!g.exists(OrderFormGenerator::Kind::WorkForm, QStringLiteral("SK01")));
        g.generate(OrderFormGenerator::Kind::WorkForm, QStringLiteral("SK01"));
        QVERIFY(g.exists(OrderFormGenerator::Kind::WorkForm, QStringLiteral("SK01")));

        // Concatenates each work form's goods codes in code order. One map entry per form gives
        // the values "AC", "B" and "D".
        auto groups = [&c] {
            const RowSet rows = Query(c, QStringLiteral(
                "SELECT h.Work_Form_Code, d.goods_code FROM Orvane_Work_Form_Head h"
                " JOIN Orvane_Work_Form_Detail d ON d.head_Code = h.Work_Form_Code"
                " WHERE h.Order_Form_Code = 'SK01' ORDER BY h.Work_Form_Code, d.goods_code")).open();
            QMap<QString, QString> byForm;
            for (int r = 0; r < rows.recordCount(); ++r)
                byForm[rows.value(r, 0).toString()] += rows.value(r, 1).toString();
            return byForm;
        };
        const QMap<QString, QString> first = groups();
        QCOMPARE(first.size(), 3);
        QCOMPARE(first.values(), (QStringList{QStringLiteral("AC"), QStringLiteral("B"), QStringLiteral("D")}));
        QCOMPARE(count(c, QStringLiteral("Orvane_Work_Form_Head")), 3);

        // Again: exactly one set, with new numbers.
        g.generate(OrderFormGenerator::Kind::WorkForm, QStringLiteral("SK01"));
        const QMap<QString, QString> second = groups();
        QCOMPARE(second.values(), first.values());
        QCOMPARE(count(c, QStringLiteral("Orvane_Work_Form_Head")), 3);
        QCOMPARE(count(c, QStringLiteral("Orvane_Work_Form_Detail")), 4);
        QVERIFY(second.firstKey() != first.firstKey());

        // An error in the middle (the third number is taken already) leaves
        // the earlier set as it was and nothing of the new one.
        RecordNumbering numbering(c);
        // last is drawn from the numbering. Three nextCode steps from it give the code the
        // generator's third work form would get, which is inserted first under another order.
        const QString last = numbering.next(QStringLiteral("Orvane_Work_Form_Head"), QStringLiteral("Work_Form_Code"));
        QString taken = last;
        for (int i = 0; i < 3; ++i)
            taken = RecordNumbering::nextCode(QStringLiteral("Orvane_Work_Form_Head"), QStringLiteral("Work_Form_Code"),
                                              taken, QDate::currentDate());
        Query(c, QStringLiteral("INSERT INTO Orvane_Work_Form_Head (Work_Form_Code, Order_Form_Code) VALUES (:w, 'SK09')"))
            .bind(QStringLiteral("w"), taken).execute();
        // The collision throws. The groups being unchanged shows that the old set's removal was
        // rolled back with the partial new set.
        QVERIFY_THROWS_EXCEPTION(DbError, g.generate(OrderFormGenerator::Kind::WorkForm, QStringLiteral("SK01")));
        QCOMPARE(groups(), second);
        QCOMPARE(count(c, QStringLiteral("Orvane_Work_Form_Detail")), 4);
    }

    void wareOutTexts_data() { test::addEngineRows(); }
    void wareOutTexts()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        addDerivedParameters(c);
        addHead(c, QStringLiteral("SK01"));
        // Lines: A of series 1, qty 2, unit 1, lock 1, with 拉手. B of series 1, qty 3, unit 1, lock
        // 1. C of series 2, qty 1.5, unit 2, lock 2. D has series 9 and lock 9.
        addLine(c, QStringLiteral("SK01"), {QStringLiteral("A"), 1, 2, 1, 1, QStringLiteral("拉手")});
        addLine(c, QStringLiteral("SK01"), {QStringLiteral("B"), 1, 3, 1, 1, QString()});
        addLine(c, QStringLiteral("SK01"), {QStringLiteral("C"), 2, 1.5, 2, 2, QString()});
        addLine(c, QStringLiteral("SK01"), {QStringLiteral("D"), 9, 1, 2, 9, QStringLiteral("铰链")}); // no parameter rows

        OrderFormGenerator g(c, QStringLiteral("张三"));
        // Quantities add up per series with the unit name and the codes in parentheses: 窗 gives
        // 2+3 = 5 樘 (A)(B), and 门 gives 1.5 套 (C). D has no series row and is left out. Groups are
        // joined by ";".
        QCOMPARE(g.wareOutGoodsText(QStringLiteral("SK01")), QStringLiteral("窗 5樘 (A)(B);门 1.5套 (C)"));
        // Quantities add up per lock model, followed by the fittings: A锁 5 拉手, and B锁 1.5 with
        // empty fittings. D's lock 9 has no row and is left out.
        QCOMPARE(g.wareOutFittingsText(QStringLiteral("SK01")), QStringLiteral("A锁 5 拉手 ;B锁 1.5 "));
        // Generating twice still leaves one head and one detail row, so a repeat replaces the
        // earlier ware-out form.
        g.generate(OrderFormGenerator::Kind::WareOutForm, QStringLiteral("SK01"));
        g.generate(OrderFormGenerator::Kind::WareOutForm, QStringLiteral("SK01"));
        QCOMPARE(count(c, QStringLiteral("Orvane_Ware_Out_Form_Head")), 1);
        const RowSet detail = Query(c, QStringLiteral("SELECT * FROM Orvane_Ware_Out_Form_Detail")).open();
        QCOMPARE(detail.recordCount(), 1);
        // The detail row points to the order code and stores both texts exactly as the two methods
        // return them.
        QCOMPARE(detail.asString(QStringLiteral("head_code")), QStringLiteral("SK01"));
        QCOMPARE(detail.asString(QStringLiteral("DetailNames")), QStringLiteral("窗 5樘 (A)(B);门 1.5套 (C)"));
        QCOMPARE(detail.asString(QStringLiteral("Fittings")), QStringLiteral("A锁 5 拉手 ;B锁 1.5 "));
    }

    void shipmentForm_data() { test::addEngineRows(); }
    void shipmentForm()
    {
        test::TempProgramFolder folder;
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        Connection &c = module.ADOConnection_Main;
        Query(c, QStringLiteral("INSERT INTO client (Corp_code, Corp_name, LinkMan_mobile) VALUES ('KH01', '海景酒店', '13800000001')"))
            .execute();
        addHead(c, QStringLiteral("SK01"), QStringLiteral("KH01"));
        addLine(c, QStringLiteral("SK01"), {QStringLiteral("A"), 1, 2, 1});
        addLine(c, QStringLiteral("SK01"), {QStringLiteral("B"), 2, 1, 1});

        OrderFormGenerator g(c, QStringLiteral("张三"));
        g.generate(OrderFormGenerator::Kind::ShipmentForm, QStringLiteral("SK01"));
        const RowSet head = Query(c, QStringLiteral("SELECT * FROM Orvane_Shipment_Form_Head")).open();
        QCOMPARE(head.recordCount(), 1);
        // The receiver's telephone comes from the linked client's LinkMan_mobile, and KeyIn_Person
        // is the user given to the generator.
        QCOMPARE(head.asString(QStringLiteral("RecivePerson_Telephone")), QStringLiteral("13800000001"));
        QCOMPARE(head.asString(QStringLiteral("KeyIn_Person")), QStringLiteral("张三"));
        // The join on goods_id = ID checks that each shipment line refers to its order line's row
        // ID.
        const RowSet lines = Query(c, QStringLiteral(
            "SELECT s.goods_code, s.goods_id, d.ID FROM Orvane_Shipment_Form_Detail s"
            " JOIN Orvane_Order_Form_Detail d ON d.ID = s.goods_id ORDER BY s.goods_code")).open();
        QCOMPARE(lines.recordCount(), 2);
        QCOMPARE(lines.value(0, 0).toString(), QStringLiteral("A"));
        QCOMPARE(lines.value(1, 0).toString(), QStringLiteral("B"));
    }
};

// QTEST_MAIN supplies main(), and the moc include compiles the Q_OBJECT code of this test class.
QTEST_MAIN(TestOrderForm)
#include "tst_orderform.moc"
