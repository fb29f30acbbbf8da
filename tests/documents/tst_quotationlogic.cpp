// Quotations and their receipts without windows, on both engines: the kept
// totals, saving head and lines in one transaction, the cascade delete, the
// state switch, copying, two workstations on one quotation, and the receipt
// set-up and goods generation.

#include "app/error.h"
#include "db/bufferedtable.h"
#include "db/connection.h"
#include "db/dberror.h"
#include "db/decimal.h"
#include "db/installationcheck.h"
#include "db/query.h"
#include "documents/documentfixture.h"
#include "documents/quotationdocument.h"
#include "documents/quotationreceipts.h"
#include "masterdata/masterfixture.h"
#include "support/installedbook.h"
#include "support/testenv.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using namespace qm;

namespace {

// Name of the environment variable that turns a run of this binary into the child process of
// killedSaveLeavesAllOrNothing. The parent sets it to the book's address before starting itself
// again, and main reads the same name.
const QString kBook = QStringLiteral("QM_SAVE_CHILD_BOOK");

/// The goods every case uses: two cups of the same name, size and unit
/// under different codes, a plate, and a box sold at quantity 0.
void addGoodsRows(Connection &c)
{
    // SP00000001 and SP00000002 share name, size and unit, so receipt generation merges them into
    // one line (quantity 3, amount 11 in receiptSetUpOnce). The figures after the unit are a
    // quantity, a price and a third figure; with 2.6, 3.5 and 2, saveWritesHeadAndLines expects a
    // line of 3 × 3.5 with a gain of 4.5.
    test::addPricedGoods(c, QStringLiteral("SP00000001"), QStringLiteral("玻璃杯"), QStringLiteral("300ml"), QStringLiteral("UN001"), 2.6, 3.5, 2);
    test::addPricedGoods(c, QStringLiteral("SP00000002"), QStringLiteral("玻璃杯"), QStringLiteral("300ml"), QStringLiteral("UN001"), 1, 4, 3);
    // The plate: 5 × 12.25 gives the 61.25 line amount that the save totals check.
    test::addPricedGoods(c, QStringLiteral("SP00000003"), QStringLiteral("骨瓷盘"), QStringLiteral("10寸"), QStringLiteral("UN002"), 5, 12.25, 8);
    // A quantity of 0 makes the box the line with nothing to divide by; receiptSetUpOnce expects
    // its receipt price to come out as 0.
    test::addPricedGoods(c, QStringLiteral("SP00000004"), QStringLiteral("礼盒"), QString(), QStringLiteral("UN001"), 0, 9, 1);
}

/// The child process of killedSaveLeavesAllOrNothing: saves a new quotation
/// of two lines and kills itself at the step named by the argument.
int saveInChild(const QString &address, const QString &killAt)
{
    // Uses a connection name apart from the parent's "book"; this runs in its own process against
    // the same book address.
    Connection c(QStringLiteral("child"));
    test::openBookAddress(c, address);
    QuotationDocument document(c);
    // The whole document is built before the hook is installed, so only a step inside save() can
    // reach the kill.
    document.startNew(QStringLiteral("张三"));
    document.addGoods(QStringLiteral("SP00000001"));
    document.addGoods(QStringLiteral("SP00000003"));
    // SIGKILL cannot be caught, so no destructor, rollback or commit runs in the child, and the
    // parent sees a crash exit before checking what the engine kept. In the not-killed rows killAt
    // is empty, and save finishes without being killed.
    QuotationDocument::setStepHook([killAt](const QString &step) {
        if (step == killAt)
            std::raise(SIGKILL);
    });
    // An Error thrown here reaches the catch in main, which ends the child with exit code 2 rather
    // than a crash.
    document.save();
    return 0;
}

} // namespace

// Each test function opens its own connection into mDir through QM_OPEN_INSTALLED. Most run once
// per row that their _data function adds.
class TestQuotationLogic : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

private slots:
    // The step hook is static, so a hook left by a failed test would make saves in later test
    // functions fail too. QtTest calls cleanup after every test function, which clears it.
    void cleanup() { QuotationDocument::setStepHook(nullptr); }

    void totalsFollowEveryWriter_data() { test::addEngineRows(); }
    // Writes rows with plain SQL, never through QuotationDocument, so the kept totals on
    // Quotation_Head can only come from the database.
    void totalsFollowEveryWriter()
    {
        Connection c(QStringLiteral("book"));
        QM_OPEN_INSTALLED(c, mDir.path());
        // Lines and a receipt written before their head still count once it comes.
        test::addLine(c, QStringLiteral("BJ1"), QStringLiteral("SP1"), 2, 10, 6);
        test::addReceipt(c, QStringLiteral("BJ1"), QStringLiteral("AA1"), 5);
        test::addHead(c, QStringLiteral("BJ1"), 15);
        // 20 is the SP1 line of 2 × 10; receipt AA1 is already counted, although it was written
        // before the head.
        QCOMPARE(test::figure(c, QStringLiteral("BJ1"), QStringLiteral("sum_Goods_Price")), 20.0);
        test::addLine(c, QStringLiteral("BJ1"), QStringLiteral("SP2"), 3, 1.25, 1);
        test::addReceipt(c, QStringLiteral("BJ1"), QStringLiteral("AA2"), 10);
        Query(c, QStringLiteral("UPDATE Quotation_Head SET preferential = 2 WHERE BillNo = 'BJ1'")).execute();
        // Goods 20 + 3 × 1.25 = 23.75. Total_Price adds the freight of 15 given to addHead and
        // takes off the discount of 2: 36.75. Paid is 5 + 10 = 15, and 36.75 − 15 leaves 21.75
        // outstanding.
        QCOMPARE(test::figure(c, QStringLiteral("BJ1"), QStringLiteral("sum_Goods_Price")), 23.75);
        QCOMPARE(test::figure(c, QStringLiteral("BJ1"), QStringLiteral("Total_Price")), 36.75);
        QCOMPARE(test::figure(c, QStringLiteral("BJ1"), QStringLiteral("sum_payed_money")), 15.0);
        QCOMPARE(test::figure(c, QStringLiteral("BJ1"), QStringLiteral("Leave_money")), 21.75);
        // The gain is the sum of the two lines' gains, 8.75, less the same discount of 2.
        QCOMPARE(test::figure(c, QStringLiteral("BJ1"), QStringLiteral("total_Gain_Money")), 8.75 - 2);
        // Edits, moves between quotations, deletions and a renumbered head.
        test::addHead(c, QStringLiteral("BJ2"));
        // Each statement edits one figure or moves one row to BJ2, so the totals of both the old
        // and the new parent must follow.
        Query(c, QStringLiteral("UPDATE Quotation_Detail SET Total_Price = 100, Gain_Money = 40 WHERE GoodsNo = 'SP1'")).execute();
        Query(c, QStringLiteral("UPDATE Quotation_Detail SET HeadNo = 'BJ2' WHERE GoodsNo = 'SP2'")).execute();
        Query(c, QStringLiteral("UPDATE Receipt_Head SET TotalPrice = 7 WHERE BillNo = 'AA1'")).execute();
        Query(c, QStringLiteral("UPDATE Receipt_Head SET QuotationNo = 'BJ2' WHERE BillNo = 'AA2'")).execute();
        // BJ1 now holds only SP1, at its edited 100 and 40, and only AA1, at 7. BJ2 has SP2's 3.75
        // and AA2's 10.
        QCOMPARE(test::figure(c, QStringLiteral("BJ1"), QStringLiteral("sum_Goods_Price")), 100.0);
        QCOMPARE(test::figure(c, QStringLiteral("BJ1"), QStringLiteral("sum_Gain_Money")), 40.0);
        QCOMPARE(test::figure(c, QStringLiteral("BJ1"), QStringLiteral("sum_payed_money")), 7.0);
        QCOMPARE(test::figure(c, QStringLiteral("BJ2"), QStringLiteral("sum_Goods_Price")), 3.75);
        QCOMPARE(test::figure(c, QStringLiteral("BJ2"), QStringLiteral("sum_payed_money")), 10.0);
        Query(c, QStringLiteral("DELETE FROM Quotation_Detail WHERE GoodsNo = 'SP1'")).execute();
        Query(c, QStringLiteral("DELETE FROM Receipt_Head WHERE BillNo = 'AA1'")).execute();
        // With SP1 and AA1 deleted, BJ1 owes only its freight of 15 less the discount of 2, which
        // is 13, and nothing is paid.
        QCOMPARE(test::figure(c, QStringLiteral("BJ1"), QStringLiteral("sum_Goods_Price")), 0.0);
        QCOMPARE(test::figure(c, QStringLiteral("BJ1"), QStringLiteral("Leave_money")), 13.0);
        // After the rename the head is found as BJ3 with a goods total of 0, and both checks that
        // follow report nothing.
        Query(c, QStringLiteral("UPDATE Quotation_Head SET BillNo = 'BJ3' WHERE BillNo = 'BJ2'")).execute();
        QCOMPARE(test::figure(c, QStringLiteral("BJ3"), QStringLiteral("sum_Goods_Price")), 0.0);
        // An empty list from each check means every kept figure still matches what the rows give.
        QCOMPARE(InstallationCheck::quotationTotalsProblems(c), QStringList());
        QCOMPARE(InstallationCheck::checkAccountBook(c), QStringList());
        // A total changed behind the triggers' back is reported with what it should be.
        Query(c, QStringLiteral("UPDATE Quotation_Head SET Paid_Sum = 99 WHERE BillNo = 'BJ1'")).execute();
        // The expected 0.00 follows because AA1 was deleted and AA2 moved to BJ2, leaving BJ1 no
        // receipts. Both figures are shown to two places.
        QCOMPARE(InstallationCheck::quotationTotalsProblems(c),
                 QStringList{QStringLiteral("订货单[BJ1]的合计不符：已收款 记录为 99.00，应为 0.00")});
    }

    // A client picked fills the head and links it; the link is saved, kept
    // by copy-add and dropped when 客户名称 is typed over (a walk-in client).
    void pickedClientFillsAndLinks_data() { test::addEngineRows(); }
    // Client KH01 has an empty corp_Telephone and a mobile number; KH02 has a telephone and an
    // empty country.
    void pickedClientFillsAndLinks()
    {
        Connection c(QStringLiteral("book"));
        QM_OPEN_INSTALLED(c, mDir.path());
        addGoodsRows(c);
        Query(c, QStringLiteral("INSERT INTO Client (Corp_code, Corp_name, Linkman_name, Linkman_country, corp_Telephone, LinkMan_mobile) VALUES"
                                " ('KH01', '海景酒店', '王经理', '中国', '', '13800000001'), ('KH02', '山水宾馆', '李主管', '', '020-1234', '139')"))
            .execute();
        QuotationDocument document(c);
        document.startNew(QStringLiteral("张三"), QDate(2024, 5, 18));
        document.pickClient(QStringLiteral("KH01"));
        // Reads head fields as text so that six of them can be compared in one list.
        const auto head = [&document](const char *field) { return document.head(QLatin1String(field)).toString(); };
        // Picking KH01 copies its link man into both Add_ClientName and Link_man, and its name
        // into Rummery. Its corp_Telephone is empty, so the mobile goes into telephon.
        QCOMPARE(QStringList({head("ClientNo"), head("Add_ClientName"), head("Link_man"), head("Rummery"), head("Country"), head("telephon")}),
                 QStringList({QStringLiteral("KH01"), QStringLiteral("王经理"), QStringLiteral("王经理"), QStringLiteral("海景酒店"),
                              QStringLiteral("中国"), QStringLiteral("13800000001")})); // no client telephone: the mobile
        // Only a different name drops the link; the value already held leaves ClientNo at KH01.
        document.setHead(QStringLiteral("Add_ClientName"), QStringLiteral("王经理")); // the same name keeps the link
        QCOMPARE(head("ClientNo"), QStringLiteral("KH01"));
        // addGoods returns the new row's index, 0 for the first line.
        QCOMPARE(document.addGoods(QStringLiteral("SP00000001")), 0);
        document.save();
        const QString saved = document.billNo();
        // Reads ClientNo back from the table, not from the document, so save() must have written
        // it.
        QCOMPARE(Query(c, QStringLiteral("SELECT ClientNo FROM Quotation_Head WHERE BillNo = :b")).bind(QStringLiteral("b"), saved).open().value(0, 0).toString(),
                 QStringLiteral("KH01"));

        QuotationDocument copy(c);
        // startCopy takes the source bill number, the keying user and a date, and the copy keeps
        // the source's ClientNo.
        copy.startCopy(saved, QStringLiteral("张三"), QDate(2024, 5, 19));
        QCOMPARE(copy.head(QStringLiteral("ClientNo")).toString(), QStringLiteral("KH01"));
        // A different client name clears ClientNo to an empty string and Link_man to null, making
        // the copy a walk-in client.
        copy.setHead(QStringLiteral("Add_ClientName"), QStringLiteral("散客赵先生"));
        QCOMPARE(copy.head(QStringLiteral("ClientNo")).toString(), QString());
        QVERIFY(copy.head(QStringLiteral("Link_man")).isNull());
        // KH02's empty Linkman_country comes through as a null Country. Its non-empty
        // corp_Telephone is used as the phone.
        copy.pickClient(QStringLiteral("KH02"));
        QCOMPARE(copy.head(QStringLiteral("telephon")).toString(), QStringLiteral("020-1234"));
        QVERIFY(copy.head(QStringLiteral("Country")).isNull());
        // An unknown code throws Error with the message compared below, and the earlier pick,
        // KH02, stays in place.
        try {
            copy.pickClient(QStringLiteral("KH09"));
            QFAIL("an unknown client was picked");
        } catch (const Error &e) {
            QCOMPARE(e.message(), QStringLiteral("客户[KH09]不存在"));
        }
        QCOMPARE(copy.head(QStringLiteral("ClientNo")).toString(), QStringLiteral("KH02"));

        // Clients as the client window stores them: 国内电话, and 国外电话 (shown as 酒店电话 too).
        Query(c, QStringLiteral("INSERT INTO Client (Corp_code, Corp_name, Linkman_name, LinkMan_Telephone, Linkman_foreign_telephone) VALUES"
                                " ('KH03', '白云宾馆', '陈志强', '020-83331234', '+852 2345 6789'), ('KH04', '港湾酒店', 'John', NULL, '+61 2 9123')"))
            .execute();
        // KH03 has a LinkMan_Telephone, and that number is taken over its foreign one. KH04 has
        // only the foreign number, so that one is used.
        copy.pickClient(QStringLiteral("KH03"));
        QCOMPARE(copy.head(QStringLiteral("telephon")).toString(), QStringLiteral("020-83331234"));
        copy.pickClient(QStringLiteral("KH04"));
        QCOMPARE(copy.head(QStringLiteral("telephon")).toString(), QStringLiteral("+61 2 9123"));
    }

    void saveWritesHeadAndLines_data() { test::addEngineRows(); }
    // Walks a new quotation from its defaults through validation, a first save, and an edited
    // second save, each checked against the table.
    void saveWritesHeadAndLines()
    {
        Connection c(QStringLiteral("book"));
        QM_OPEN_INSTALLED(c, mDir.path());
        addGoodsRows(c);
        QuotationDocument document(c);
        document.startNew(QStringLiteral("张三"), QDate(2024, 5, 18));
        // The number is BJ, the bill date as yymmdd, then 0001 for the first quotation of that day
        // in this empty book.
        QCOMPARE(document.billNo(), QStringLiteral("BJ2405180001"));
        // A new quotation's delivery date defaults to seven days after the bill date: 18 May gives
        // 25 May.
        QCOMPARE(document.head(QStringLiteral("Send_Date")).toDateTime().date(), QDate(2024, 5, 25));
        // With no lines, validationMessage asks for goods.
        QCOMPARE(document.validationMessage(), QStringLiteral("请为该收据添加货品"));
        QCOMPARE(document.addGoods(QStringLiteral("SP00000001")), 0);
        // The same code in lower case is refused: addGoods returns -1 and rowCount stays at 2.
        QCOMPARE(document.addGoods(QStringLiteral("sp00000001")), -1);
        QCOMPARE(document.addGoods(QStringLiteral("SP00000003")), 1);
        QCOMPARE(document.lines().rowCount(), 2);
        // Quantity 2.6 becomes 3; the amount is quantity × price, not the goods' default amount.
        QCOMPARE(document.lines().value(0, QStringLiteral("QTY")).toDouble(), 3.0);
        QCOMPARE(document.lines().value(0, QStringLiteral("Total_Price")).toDouble(), 10.5);
        QCOMPARE(document.lines().value(0, QStringLiteral("Gain_Money")).toDouble(), 4.5);
        // SortNo follows the order of addition: 0, then 1.
        QCOMPARE(document.lines().value(1, QStringLiteral("SortNo")).toInt(), 1);
        // With Send_Date cleared, the message names the delivery-date field. The count of 0 heads
        // shows nothing is written before save.
        document.setHead(QStringLiteral("Send_Date"), QVariant());
        QCOMPARE(document.validationMessage(), QStringLiteral("请填写[交货日期]"));
        QCOMPARE(test::count(c, QStringLiteral("Quotation_Head"), QStringLiteral("1"), QStringLiteral("1")), 0);
        document.setHead(QStringLiteral("Send_Date"), QDateTime(QDate(2024, 6, 1), QTime(0, 0)));
        // Freight given as the text 12.345 is stored as 12.35, as the figure after save shows.
        document.setHead(QStringLiteral("Freight"), QStringLiteral("12.345"));
        QCOMPARE(document.validationMessage(), QString());
        // After save the document is neither new nor changed, so a later save updates the existing
        // head instead of inserting one.
        document.save();
        QVERIFY(!document.isNew());
        QVERIFY(!document.isChanged());
        QCOMPARE(test::count(c, QStringLiteral("Quotation_Detail"), QStringLiteral("HeadNo"), document.billNo()), 2);
        // 10.5 for three cups at 3.5, plus 61.25 for five plates at 12.25.
        QCOMPARE(test::figure(c, document.billNo(), QStringLiteral("sum_Goods_Price")), 10.5 + 61.25);
        QCOMPARE(test::figure(c, document.billNo(), QStringLiteral("Freight")), 12.35);
        // With no client picked, ClientNo is written as an empty string, not NULL; the two checks
        // together tell these apart.
        QCOMPARE(test::cell(c, QStringLiteral("SELECT ClientNo FROM Quotation_Head")).toString(), QString(""));
        QVERIFY(!test::cell(c, QStringLiteral("SELECT ClientNo FROM Quotation_Head")).isNull());

        // Edit, move and delete a line; save again.
        QVERIFY(!document.moveLine(0, true));
        QVERIFY(!document.moveLine(1, false));
        // Moving row 1 up swaps the two SortNo values while the rows keep their places in lines(),
        // so row 0 is still the cup.
        QVERIFY(document.moveLine(1, true));
        QCOMPARE(document.lines().value(1, QStringLiteral("SortNo")).toInt(), 0);
        QCOMPARE(document.lines().value(0, QStringLiteral("SortNo")).toInt(), 1);
        // recomputeLine(0) is called after QTY is set so that Total_Price becomes 10 × 3.5 = 35
        // before the save.
        document.lines().setValue(0, QStringLiteral("QTY"), 10);
        document.recomputeLine(0);
        document.save();
        // A fresh document reads the bill back, so the new quantity and SortNo must have been
        // written.
        QuotationDocument reread(c);
        reread.load(document.billNo());
        QCOMPARE(reread.lines().value(0, QStringLiteral("Total_Price")).toDouble(), 35.0);
        QCOMPARE(reread.lines().value(0, QStringLiteral("SortNo")).toInt(), 1);
        // 35 for ten cups, plus the unchanged 61.25 for the plates.
        QCOMPARE(test::figure(c, document.billNo(), QStringLiteral("sum_Goods_Price")), 35 + 61.25);
        QCOMPARE(InstallationCheck::quotationTotalsProblems(c), QStringList());
    }

    void failedSaveWritesNothingAndKeepsEdits_data() { test::addEngineRows(); }
    // Checks that a save failing partway leaves the tables untouched and the document still
    // holding its edits for a retry.
    void failedSaveWritesNothingAndKeepsEdits()
    {
        Connection c(QStringLiteral("book"));
        QM_OPEN_INSTALLED(c, mDir.path());
        addGoodsRows(c);
        QuotationDocument document(c);
        document.startNew(QStringLiteral("张三"));
        document.addGoods(QStringLiteral("SP00000001"));
        // The hook throws at the step named "head", so save() fails partway. The caller sees an
        // Error, and no head or line of this bill is in the tables afterwards.
        QuotationDocument::setStepHook([](const QString &step) {
            if (step == QLatin1String("head"))
                throw DbError(QStringLiteral("磁盘已满"));
        });
        QVERIFY_THROWS_EXCEPTION(Error, document.save());
        QCOMPARE(test::count(c, QStringLiteral("Quotation_Head"), QStringLiteral("BillNo"), document.billNo()), 0);
        QCOMPARE(test::count(c, QStringLiteral("Quotation_Detail"), QStringLiteral("HeadNo"), document.billNo()), 0);
        // The failed save leaves the document new, changed and holding its line, so the next save
        // writes all of it.
        QVERIFY(document.isNew());
        QVERIFY(document.isChanged());
        QCOMPARE(document.lines().rowCount(), 1);
        // With the hook cleared, the same document saves and writes its one line.
        QuotationDocument::setStepHook(nullptr);
        document.save();
        QCOMPARE(test::count(c, QStringLiteral("Quotation_Detail"), QStringLiteral("HeadNo"), document.billNo()), 1);
        // A text longer than its column is refused with the engine's message and nothing is written.
        document.setHead(QStringLiteral("Country"), test::awkwardText(21));
        document.addGoods(QStringLiteral("SP00000003"));
        QVERIFY_THROWS_EXCEPTION(Error, document.save());
        QCOMPARE(test::count(c, QStringLiteral("Quotation_Detail"), QStringLiteral("HeadNo"), document.billNo()), 1);
        QVERIFY(document.isChanged());
    }

    // The last step of a save, the COMMIT, fails (a lock held past the wait,
    // a full disk): the window must still hold every line as unsaved, so that
    // saving again writes each line exactly once, and a line deleted before
    // the failed save is deleted by the next one.
    void failedCommitKeepsEveryLinePending_data() { test::addEngineRows(); }
    // Makes COMMIT fail once for a new bill of fifty lines and once for an edit of that bill, then
    // checks that each retry writes every change exactly once.
    void failedCommitKeepsEveryLinePending()
    {
        Connection c(QStringLiteral("book"));
        QM_OPEN_INSTALLED(c, mDir.path());
        // Goods G001 to G051, each priced at its own number, so fifty lines at quantity 1 sum to
        // 50 × 51 / 2 = 1275. G051 is kept for the edit below.
        for (int i = 1; i <= 51; ++i)
            test::addPricedGoods(c, QStringLiteral("G%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("货品%1").arg(i),
                                 QString(), QStringLiteral("UN001"), 1, i, 1);
        QuotationDocument document(c);
        document.startNew(QStringLiteral("张三"));
        // Fifty lines, so the save writes many rows before the commit that fails.
        for (int i = 1; i <= 50; ++i)
            document.addGoods(QStringLiteral("G%1").arg(i, 3, 10, QLatin1Char('0')));
        {
            // The braces scope the CommitBlocker, so its effect ends before the retry.
            test::CommitBlocker blocker(c, QStringLiteral("Quotation_Detail"));
            QVERIFY_THROWS_EXCEPTION(Error, document.save());
        }
        // No transaction is left open on the connection after the failed commit.
        QVERIFY(!c.inTransaction());
        QCOMPARE(test::count(c, QStringLiteral("Quotation_Head"), QStringLiteral("BillNo"), document.billNo()), 0);
        QVERIFY(document.isNew());
        QCOMPARE(document.lines().rowCount(), 50);
        // Every row is still Inserted, so the retry inserts each line once, as the distinct count
        // of 50 below confirms.
        for (int row = 0; row < 50; ++row)
            QCOMPARE(document.lines().rowState(row), BufferedTable::RowState::Inserted);
        document.save();
        QCOMPARE(test::count(c, QStringLiteral("Quotation_Head"), QStringLiteral("BillNo"), document.billNo()), 1);
        QCOMPARE(test::count(c, QStringLiteral("Quotation_Detail"), QStringLiteral("HeadNo"), document.billNo()), 50);
        QCOMPARE(test::cell(c, QStringLiteral("SELECT COUNT(DISTINCT GoodsNo) FROM Quotation_Detail")).toInt(), 50);
        QCOMPARE(test::figure(c, document.billNo(), QStringLiteral("sum_Goods_Price")), 50.0 * 51 / 2);

        // An edited quotation: one line changed, one deleted, one added.
        QuotationDocument edited(c);
        // Row 0 (G001) goes to quantity 7, for 7 × 1 = 7. Row 1 (G002) is removed and G051
        // appended, which keeps 50 rows.
        edited.load(document.billNo());
        edited.lines().setValue(0, QStringLiteral("QTY"), 7);
        edited.recomputeLine(0);
        edited.lines().removeRow(1);
        edited.addGoods(QStringLiteral("G051"));
        edited.setHead(QStringLiteral("Remark"), QStringLiteral("改过"));
        {
            test::CommitBlocker blocker(c, QStringLiteral("Quotation_Detail"));
            QVERIFY_THROWS_EXCEPTION(Error, edited.save());
        }
        // After the blocked commit all three edits are still pending in the document, while the
        // table still has G001 at quantity 1.
        QVERIFY(edited.isChanged());
        QCOMPARE(edited.lines().rowCount(), 50);
        QCOMPARE(edited.lines().value(0, QStringLiteral("Total_Price")).toDouble(), 7.0);
        // Row 49 is the appended G051, still waiting to be inserted.
        QCOMPARE(edited.lines().rowState(49), BufferedTable::RowState::Inserted);
        QCOMPARE(test::cell(c, QStringLiteral("SELECT QTY FROM Quotation_Detail WHERE GoodsNo = 'G001'")).toDouble(), 1.0);
        edited.save();
        // The retry removes G002, adds G051 once, and writes the new quantity and the head remark.
        QCOMPARE(test::count(c, QStringLiteral("Quotation_Detail"), QStringLiteral("HeadNo"), document.billNo()), 50);
        QCOMPARE(test::count(c, QStringLiteral("Quotation_Detail"), QStringLiteral("GoodsNo"), QStringLiteral("G002")), 0);
        QCOMPARE(test::count(c, QStringLiteral("Quotation_Detail"), QStringLiteral("GoodsNo"), QStringLiteral("G051")), 1);
        QCOMPARE(test::cell(c, QStringLiteral("SELECT QTY FROM Quotation_Detail WHERE GoodsNo = 'G001'")).toDouble(), 7.0);
        QCOMPARE(test::cell(c, QStringLiteral("SELECT Remark FROM Quotation_Head")).toString(), QStringLiteral("改过"));
        QCOMPARE(InstallationCheck::quotationTotalsProblems(c), QStringList());
        // The saved state is the one the next save compares with: no refusal.
        edited.lines().setValue(2, QStringLiteral("Remark"), QStringLiteral("再改"));
        edited.save();
        QCOMPARE(test::cell(c, QStringLiteral("SELECT COUNT(*) FROM Quotation_Detail WHERE Remark = '再改'")).toInt(), 1);
    }

    void hostileTextRoundTrips_data() { test::addEngineRows(); }
    // Fills text fields to their lengths with awkwardText and checks that save, load and copy
    // return each one unchanged.
    void hostileTextRoundTrips()
    {
        Connection c(QStringLiteral("book"));
        QM_OPEN_INSTALLED(c, mDir.path());
        addGoodsRows(c);
        QuotationDocument document(c);
        document.startNew(QStringLiteral("张三"));
        // Each head field is filled with awkwardText of the given length. Country's 20 is the
        // limit that failedSaveWritesNothingAndKeepsEdits exceeds with 21.
        const struct { const char *field; int size; } fields[] = {
            {"Add_ClientName", 50}, {"Rummery", 100}, {"Country", 20}, {"telephon", 50}, {"Remark", 255}};
        for (const auto &f : fields)
            document.setHead(QLatin1String(f.field), test::awkwardText(f.size));
        document.addGoods(QStringLiteral("SP00000001"));
        // The line remark makes the same round trip at length 255.
        document.lines().setValue(0, QStringLiteral("Remark"), test::awkwardText(255));
        document.save();
        QuotationDocument reread(c);
        reread.load(document.billNo());
        for (const auto &f : fields)
            QCOMPARE(reread.head(QLatin1String(f.field)).toString(), test::awkwardText(f.size));
        QCOMPARE(reread.lines().value(0, QStringLiteral("Remark")).toString(), test::awkwardText(255));
        // A copy takes the client fields and the remark, not the lines.
        QuotationDocument copy(c);
        // The copy is keyed by a different user and gets its own bill number.
        copy.startCopy(document.billNo(), QStringLiteral("李四"));
        QVERIFY(copy.billNo() != document.billNo());
        QCOMPARE(copy.head(QStringLiteral("Rummery")).toString(), test::awkwardText(100));
        QCOMPARE(copy.head(QStringLiteral("Remark")).toString(), test::awkwardText(255));
        QCOMPARE(copy.head(QStringLiteral("Keyin_User")).toString(), QStringLiteral("李四"));
        QCOMPARE(copy.lines().rowCount(), 0);
    }

    void secondWorkstationIsRefused_data() { test::addEngineRows(); }
    // Two documents on one bill: the first save goes through, and the later save from a stale read
    // is refused with the fields that changed.
    void secondWorkstationIsRefused()
    {
        Connection c(QStringLiteral("book"));
        QM_OPEN_INSTALLED(c, mDir.path());
        addGoodsRows(c);
        QuotationDocument first(c);
        first.startNew(QStringLiteral("张三"));
        first.addGoods(QStringLiteral("SP00000001"));
        first.save();
        // a and b are two documents loaded from the same bill, each holding what it read.
        QuotationDocument a(c), b(c);
        a.load(first.billNo());
        b.load(first.billNo());
        a.setHead(QStringLiteral("Freight"), 30);
        a.addGoods(QStringLiteral("SP00000003"));
        // a saves first, changing the freight and adding a line, so b's read is now out of date.
        a.save();
        b.setHead(QStringLiteral("Remark"), QStringLiteral("b 的修改"));
        // b's save is refused even though it touched only Remark. The message names both the
        // freight (运费) and the goods lines (货品明细) that changed under it.
        try {
            b.save();
            QFAIL("the second save went through");
        } catch (const Error &error) {
            QVERIFY2(error.message().contains(QStringLiteral("运费")), qPrintable(error.message()));
            QVERIFY(error.message().contains(QStringLiteral("货品明细")));
        }
        // The refusal leaves b's edit pending and the table as a left it: freight 30, two lines,
        // no remark.
        QVERIFY(b.isChanged());
        QCOMPARE(test::figure(c, first.billNo(), QStringLiteral("Freight")), 30.0);
        QCOMPARE(test::count(c, QStringLiteral("Quotation_Detail"), QStringLiteral("HeadNo"), first.billNo()), 2);
        QCOMPARE(test::cell(c, QStringLiteral("SELECT Remark FROM Quotation_Head")).toString(), QString());
        // Reading it again lets the edit through.
        b.load(first.billNo());
        b.setHead(QStringLiteral("Remark"), QStringLiteral("b 的修改"));
        b.save();
        QCOMPARE(test::cell(c, QStringLiteral("SELECT Remark FROM Quotation_Head")).toString(), QStringLiteral("b 的修改"));
        // A quotation deleted meanwhile is named as such.
        QuotationDocument::remove(c, first.billNo());
        a.setHead(QStringLiteral("Remark"), QStringLiteral("x"));
        QVERIFY_THROWS_EXCEPTION(Error, a.save());
        QCOMPARE(test::count(c, QStringLiteral("Quotation_Head"), QStringLiteral("BillNo"), first.billNo()), 0);
    }

    void deleteAndStateAreAllOrNothing_data() { test::addEngineRows(); }
    // Delete and the state switch each cover a head, its lines, its receipts and their details,
    // and a failure at any step undoes the steps before it.
    void deleteAndStateAreAllOrNothing()
    {
        Connection c(QStringLiteral("book"));
        QM_OPEN_INSTALLED(c, mDir.path());
        // Both bills get the same rows: a head, one line, two receipts, and one Receipt_Detail row
        // keyed by the quotation number. BJ2 shows that deleting BJ1 touches only BJ1's rows.
        for (const QString &bill : {QStringLiteral("BJ1"), QStringLiteral("BJ2")}) {
            test::addHead(c, bill, 10, 100);
            test::addLine(c, bill, QStringLiteral("SP1"), 1, 5);
            test::addReceipt(c, bill, bill + QStringLiteral("-R1"), 100, 0);
            test::addReceipt(c, bill, bill + QStringLiteral("-R2"), 20);
            Query(c, QStringLiteral("INSERT INTO Receipt_Detail (HeadNo, GoodsClassName) VALUES (:b, 'x')")).bind(QStringLiteral("b"), bill).execute();
        }
        // Counts heads, lines, receipt heads and receipt details of one bill, in that order.
        const auto rowsOf = [&c](const QString &bill) {
            return QList<int>{test::count(c, QStringLiteral("Quotation_Head"), QStringLiteral("BillNo"), bill),
                              test::count(c, QStringLiteral("Quotation_Detail"), QStringLiteral("HeadNo"), bill),
                              test::count(c, QStringLiteral("Receipt_Head"), QStringLiteral("QuotationNo"), bill),
                              test::count(c, QStringLiteral("Receipt_Detail"), QStringLiteral("HeadNo"), bill)};
        };
        // An error after the lines were deleted leaves all four kinds of rows.
        QuotationDocument::setStepHook([](const QString &step) {
            // The Receipt_Head step comes after the lines were deleted, so a full count below
            // means that delete was undone.
            if (step == QLatin1String("Receipt_Head"))
                throw DbError(QStringLiteral("连接中断"));
        });
        QVERIFY_THROWS_EXCEPTION(Error, QuotationDocument::remove(c, QStringLiteral("BJ1")));
        QCOMPARE(rowsOf(QStringLiteral("BJ1")), (QList<int>{1, 1, 2, 1}));
        // The same hook makes setState fail too, and no head has state 0 afterwards.
        QVERIFY_THROWS_EXCEPTION(Error, QuotationDocument::setState(c, QStringLiteral("BJ1"), false));
        QCOMPARE(test::count(c, QStringLiteral("Quotation_Head"), QStringLiteral("state"), QStringLiteral("0")), 0);
        QuotationDocument::setStepHook(nullptr);

        // Turning BJ1 off shows it as 单据失效 in the list view and sets both its receipts to state 0,
        // while BJ2's two stay at 1.
        QuotationDocument::setState(c, QStringLiteral("BJ1"), false);
        QCOMPARE(test::cell(c, QStringLiteral("SELECT state_desc FROM Query_Quotation_Head_list WHERE BillNo = 'BJ1'")).toString(),
                 QStringLiteral("单据失效"));
        QCOMPARE(test::count(c, QStringLiteral("Receipt_Head"), QStringLiteral("state"), QStringLiteral("0")), 2);
        QCOMPARE(test::count(c, QStringLiteral("Receipt_Head"), QStringLiteral("state"), QStringLiteral("1")), 2);
        // Turning BJ1 back on puts all four receipts at state 1.
        QuotationDocument::setState(c, QStringLiteral("BJ1"), true);
        QCOMPARE(test::count(c, QStringLiteral("Receipt_Head"), QStringLiteral("state"), QStringLiteral("1")), 4);

        // With no hook, the delete removes every kind of BJ1 row and leaves BJ2's counts as they
        // were.
        QuotationDocument::remove(c, QStringLiteral("BJ1"));
        QCOMPARE(rowsOf(QStringLiteral("BJ1")), (QList<int>{0, 0, 0, 0}));
        QCOMPARE(rowsOf(QStringLiteral("BJ2")), (QList<int>{1, 1, 2, 1}));
    }

    // Has its own data rows: each pairs an engine with a kill step and the number of heads
    // expected to remain.
    void killedSaveLeavesAllOrNothing_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("killAt");
        QTest::addColumn<int>("heads");
        // heads 0: the kill at the head step comes before any commit, so nothing of the save
        // remains.
        QTest::newRow("sqlite, killed after the head") << int(Engine::SQLite) << QStringLiteral("head") << 0;
        QTest::newRow("sqlite, not killed") << int(Engine::SQLite) << QString() << 1;
        QTest::newRow("postgresql, killed after the head") << int(Engine::PostgreSQL) << QStringLiteral("head") << 0;
        QTest::newRow("postgresql, not killed") << int(Engine::PostgreSQL) << QString() << 1;
    }
    void killedSaveLeavesAllOrNothing()
    {
        QFETCH(QString, killAt);
        QFETCH(int, heads);
        Connection c(QStringLiteral("book"));
        QM_OPEN_INSTALLED(c, mDir.path());
        addGoodsRows(c);
        // The child is this same executable. kBook in its environment makes main call saveInChild
        // instead of running tests, and killAt goes in as argv[1].
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The parent passes its own book's address, so the child writes to the same database.
        env.insert(kBook, test::bookAddress(c));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {killAt});
        // Waits up to 30 seconds for the child to end.
        QVERIFY(child.waitForFinished(30000));
        // A crash exit is expected exactly when a kill step was given.
        QCOMPARE(child.exitStatus() == QProcess::CrashExit, !killAt.isEmpty());
        QCOMPARE(test::cell(c, QStringLiteral("SELECT COUNT(*) FROM Quotation_Head")).toInt(), heads);
        // Two lines per saved head, so no head is left without its lines and no lines without
        // their head.
        QCOMPARE(test::cell(c, QStringLiteral("SELECT COUNT(*) FROM Quotation_Detail")).toInt(), heads * 2);
        QCOMPARE(InstallationCheck::quotationTotalsProblems(c), QStringList());
    }

    // Receipts ------------------------------------------------------------

    void capitalAmounts_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("capital");
        // Each row pairs an amount with the exact capital-amount text expected.
        QTest::newRow("zero") << 0.0 << QStringLiteral("零元整");
        QTest::newRow("whole") << 123.0 << QStringLiteral("壹佰贰拾叁元整");
        QTest::newRow("zero inside, jiao") << 1005.5 << QStringLiteral("壹仟零伍元伍角整");
        // Below one yuan, only fen is written, with no 元 and no 整.
        QTest::newRow("fen only") << 0.05 << QStringLiteral("伍分");
        // A missing jiao between yuan and fen is written as 零.
        QTest::newRow("no jiao") << 3.07 << QStringLiteral("叁元零柒分");
        QTest::newRow("jiao and fen") << 20.46 << QStringLiteral("贰拾元肆角陆分");
        QTest::newRow("zero between sections") << 100010.0 << QStringLiteral("壹拾万零壹拾元整");
        QTest::newRow("empty section") << 10000000.0 << QStringLiteral("壹仟万元整");
        QTest::newRow("hundred million and one") << 100000001.0 << QStringLiteral("壹亿零壹元整");
        // 1.005 cannot be held exactly in a double, yet it must round up to one fen. -12.345
        // likewise becomes 35 fen, with 负 in front.
        QTest::newRow("rounded half away from zero") << 1.005 << QStringLiteral("壹元零壹分");
        QTest::newRow("negative") << -12.345 << QStringLiteral("负壹拾贰元叁角伍分");
    }
    void capitalAmounts()
    {
        QFETCH(double, amount);
        QFETCH(QString, capital);
        // chineseCapitalAmount takes a double and returns the text, with no connection involved.
        QCOMPARE(chineseCapitalAmount(amount), capital);
    }

    void receiptSetUpOnce_data() { test::addEngineRows(); }
    // Checks that setUp makes one deposit receipt with goods lines merged, ordered and priced from
    // the quotation, and that a second setUp adds no further receipt.
    void receiptSetUpOnce()
    {
        Connection c(QStringLiteral("book"));
        QM_OPEN_INSTALLED(c, mDir.path());
        addGoodsRows(c);
        // Freight 50, deposit 100.5. The last addLine argument sets print order: plate 0, cups 1
        // and 2, box 3.
        test::addHead(c, QStringLiteral("BJ1"), 50, 100.5);
        test::addLine(c, QStringLiteral("BJ1"), QStringLiteral("SP00000001"), 2, 3.5, 0, 1);
        test::addLine(c, QStringLiteral("BJ1"), QStringLiteral("SP00000002"), 1, 4, 0, 2);
        test::addLine(c, QStringLiteral("BJ1"), QStringLiteral("SP00000003"), 4, 12.25, 0, 0);
        test::addLine(c, QStringLiteral("BJ1"), QStringLiteral("SP00000004"), 0, 9, 0, 3);
        // setUp takes the keying user and a date. It creates the deposit receipt, BillType 0, and
        // its lines.
        QuotationReceipts receipts(c, QStringLiteral("BJ1"));
        receipts.setUp(QStringLiteral("张三"), QDate(2024, 5, 18));
        QCOMPARE(receipts.receipts().rowCount(), 1);
        QCOMPARE(receipts.receipts().value(0, QStringLiteral("BillType")).toInt(), 0);
        // Amounts keep their cents: a deposit of 100.50 is a receipt of 100.50.
        QCOMPARE(receipts.receipts().value(0, QStringLiteral("TotalPrice")).toDouble(), 100.5);
        QCOMPARE(receipts.receipts().value(0, QStringLiteral("keyin_User")).toString(), QStringLiteral("张三"));
        // Plate first (print order), then the two cups as one line, the box, the freight.
        BufferedTable &lines = receipts.lines();
        QCOMPARE(lines.rowCount(), 4);
        QCOMPARE(lines.value(0, QStringLiteral("GoodsClassName")).toString(), QStringLiteral("骨瓷盘"));
        // The plate: 4 × 12.25 = 49.
        QCOMPARE(lines.value(0, QStringLiteral("Total_Price")).toInt(), 49);
        QCOMPARE(lines.value(1, QStringLiteral("GoodsClassName")).toString(), QStringLiteral("玻璃杯"));
        QCOMPARE(lines.value(1, QStringLiteral("GoodsClassSize")).toString(), QStringLiteral("300ml"));
        QCOMPARE(lines.value(1, QStringLiteral("GoodsClassUnit")).toString(), QStringLiteral("UN001"));
        // The two cups merge: quantity 2 + 1 = 3, amount 2 × 3.5 + 1 × 4 = 11, and price 11 / 3 =
        // 3.666…, which gives 3.67.
        QCOMPARE(lines.value(1, QStringLiteral("QTY")).toInt(), 3);
        QCOMPARE(lines.value(1, QStringLiteral("Total_Price")).toInt(), 11);
        QCOMPARE(lines.value(1, QStringLiteral("Price")).toDouble(), 3.67); // 11 / 3, to cents
        QCOMPARE(lines.value(2, QStringLiteral("GoodsClassName")).toString(), QStringLiteral("礼盒"));
        // The box's quantity is 0, and its price comes out as 0.
        QCOMPARE(lines.value(2, QStringLiteral("Price")).toInt(), 0);
        QCOMPARE(lines.value(3, QStringLiteral("GoodsClassName")).toString(), QStringLiteral("运费"));
        QCOMPARE(lines.value(3, QStringLiteral("Total_Price")).toInt(), 50);
        // The freight line carries only the amount of 50; QTY and Price stay null.
        QVERIFY(lines.value(3, QStringLiteral("QTY")).isNull());
        QVERIFY(lines.value(3, QStringLiteral("Price")).isNull());

        // A second opening adds nothing; deleted lines come back.
        Query(c, QStringLiteral("DELETE FROM Receipt_Detail")).execute();
        QuotationReceipts again(c, QStringLiteral("BJ1"));
        again.setUp(QStringLiteral("张三"));
        QCOMPARE(again.receipts().rowCount(), 1);
        QCOMPARE(again.lines().rowCount(), 4);
    }

    // Receipt goods are summed exactly and rounded once (quantities to four
    // places, money to cents): sums of floating values that fall just under
    // a half must not round down on one engine.
    void receiptGoodsSumsAreExact_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QList<double>>("quantities");
        QTest::addColumn<QList<double>>("prices");
        QTest::addColumn<QList<double>>("expected"); // QTY, Price, Total_Price of the one receipt line
        // 145.49 + 496.34 + 33.67 = 675.50 over quantity 3 gives 225.1666…, so 225.17. The
        // quantities sum to 14.5 exactly. 0.35 / 0.1 = 3.5. 1 × 0.02 + 2 × 0.015 = 0.05, and over
        // 3 that gives 0.0166…, so 0.02.
        const struct { const char *name; QList<double> qty, price; QList<double> expected; } cases[] = {
            {"amounts 145.49 + 496.34 + 33.67", {1, 1, 1}, {145.49, 496.34, 33.67}, {3, 225.17, 675.5}},
            {"quantities 9.1162 + 3.8205 + 1.5633", {9.1162, 3.8205, 1.5633}, {0, 0, 0}, {14.5, 0, 0}},
            {"price 0.35 / 0.1", {0.1}, {3.5}, {0.1, 3.5, 0.35}},
            {"price 0.05 / 3", {1, 2}, {0.02, 0.015}, {3, 0.02, 0.05}},
        };
        // Each case is added once per engine, with the engine's name first in the row name.
        test::addRowsForEachEngine([&](int engine, const QString &name) {
            for (const auto &c : cases)
                QTest::newRow(qPrintable(name + QStringLiteral(", ") + QLatin1String(c.name))) << engine << c.qty << c.price << c.expected;
        });
    }
    void receiptGoodsSumsAreExact()
    {
        QFETCH(QList<double>, quantities);
        QFETCH(QList<double>, prices);
        QFETCH(QList<double>, expected);
        Connection c(QStringLiteral("book"));
        QM_OPEN_INSTALLED(c, mDir.path());
        test::addHead(c, QStringLiteral("BJ1"));
        for (int i = 0; i < quantities.size(); ++i) {
            // All goods share name, size and unit, so every case ends in one receipt line.
            const QString code = QStringLiteral("SP%1").arg(i);
            // The goods' own figures are fixed at 1, 1 and 0; the line's quantity and price come
            // from addLine.
            test::addPricedGoods(c, code, QStringLiteral("玻璃杯"), QStringLiteral("300ml"), QStringLiteral("UN001"), 1, 1, 0);
            test::addLine(c, QStringLiteral("BJ1"), code, quantities.at(i), prices.at(i));
        }
        QuotationReceipts receipts(c, QStringLiteral("BJ1"));
        receipts.setUp(QStringLiteral("张三"));
        QCOMPARE(receipts.lines().rowCount(), 1);
        const QList<double> line = {receipts.lines().value(0, QStringLiteral("QTY")).toDouble(),
                                    receipts.lines().value(0, QStringLiteral("Price")).toDouble(),
                                    receipts.lines().value(0, QStringLiteral("Total_Price")).toDouble()};
        QCOMPARE(line, expected);
    }

    void receiptsWithCentsSettleTheQuotation_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<double>("received");
        QTest::addColumn<double>("outstanding");
        QTest::addColumn<QString>("state");
        for (const auto &[engine, name] : {std::pair{Engine::SQLite, "sqlite"}, std::pair{Engine::PostgreSQL, "postgresql"}}) {
            // The bill is worth 18.02. Receiving 18 leaves 0.02 and is 部分收款; exactly 18.02 is 已收清.
            // 200.5 overpays by 182.48, which shows as a negative outstanding and still reads 已收清.
            QTest::newRow(qPrintable(QStringLiteral("%1/18").arg(QLatin1String(name)))) << int(engine) << 18.0 << 0.02 << QStringLiteral("部分收款");
            QTest::newRow(qPrintable(QStringLiteral("%1/18.02").arg(QLatin1String(name)))) << int(engine) << 18.02 << 0.0 << QStringLiteral("已收清");
            QTest::newRow(qPrintable(QStringLiteral("%1/200.5").arg(QLatin1String(name)))) << int(engine) << 200.5 << -182.48 << QStringLiteral("已收清");
        }
    }
    void receiptsWithCentsSettleTheQuotation()
    {
        // Goods 3.02 + freight 20 - discount 5 = 18.02: a receipt keeps every cent it was given.
        QFETCH(double, received);
        QFETCH(double, outstanding);
        QFETCH(QString, state);
        Connection c(QStringLiteral("book"));
        QM_OPEN_INSTALLED(c, mDir.path());
        addGoodsRows(c);
        test::addHead(c, QStringLiteral("BJ1"), 20, 0);
        // The discount is set by SQL after the head exists, and the kept totals must pick it up.
        Query(c, QStringLiteral("UPDATE Quotation_Head SET preferential = 5")).execute();
        test::addLine(c, QStringLiteral("BJ1"), QStringLiteral("SP00000001"), 1, 3.02);
        test::addReceipt(c, QStringLiteral("BJ1"), QStringLiteral("AA1"), received);
        QCOMPARE(test::figure(c, QStringLiteral("BJ1"), QStringLiteral("sum_payed_money")), received);
        QCOMPARE(test::figure(c, QStringLiteral("BJ1"), QStringLiteral("Leave_money")), outstanding);
        // isPayAll from the list view is read as text and compared with the expected state.
        Query paid(c, QStringLiteral("SELECT isPayAll FROM Query_Quotation_Head_list WHERE BillNo = 'BJ1'"));
        QCOMPARE(paid.open().value(0, 0).toString(), state);
    }

    void noFreightLineAtZero_data() { test::addEngineRows(); }
    void noFreightLineAtZero()
    {
        Connection c(QStringLiteral("book"));
        QM_OPEN_INSTALLED(c, mDir.path());
        addGoodsRows(c);
        // Freight 0 and deposit 0.
        test::addHead(c, QStringLiteral("BJ1"), 0, 0);
        test::addLine(c, QStringLiteral("BJ1"), QStringLiteral("SP00000003"), 1, 2.5);
        QuotationReceipts receipts(c, QStringLiteral("BJ1"));
        receipts.setUp(QStringLiteral("张三"));
        // Only the goods line of 1 × 2.5 is made; a freight of 0 adds no 运费 row.
        QCOMPARE(receipts.lines().rowCount(), 1);
        QCOMPARE(receipts.lines().value(0, QStringLiteral("Price")).toDouble(), 2.5);
        QCOMPARE(test::count(c, QStringLiteral("Receipt_Detail"), QStringLiteral("GoodsClassName"), QStringLiteral("运费")), 0);
    }

    void depositRefreshAndFurtherReceipts_data() { test::addEngineRows(); }
    void depositRefreshAndFurtherReceipts()
    {
        Connection c(QStringLiteral("book"));
        QM_OPEN_INSTALLED(c, mDir.path());
        addGoodsRows(c);
        // Freight 20, deposit 100, and one line of 10 × 30 = 300, so the bill is worth 320.
        test::addHead(c, QStringLiteral("BJ1"), 20, 100);
        test::addLine(c, QStringLiteral("BJ1"), QStringLiteral("SP00000003"), 10, 30);
        QuotationReceipts receipts(c, QStringLiteral("BJ1"));
        receipts.setUp(QStringLiteral("张三"));
        // addReceipt returns the new receipt's bill number. Its remark is checked as 备注 here; once
        // the quotation's remark is set below, a later receipt takes that instead.
        const QString further = receipts.addReceipt(QStringLiteral("李四"));
        QCOMPARE(test::cell(c, QStringLiteral("SELECT remark FROM Receipt_Head WHERE BillNo = :b"), {{QStringLiteral("b"), further}}).toString(),
                 QStringLiteral("备注"));
        // The further receipt is set to 50 and the head's deposit raised to 150, which
        // refreshDeposit must carry into the deposit receipt.
        Query(c, QStringLiteral("UPDATE Receipt_Head SET TotalPrice = 50 WHERE BillNo = :b")).bind(QStringLiteral("b"), further).execute();
        Query(c, QStringLiteral("UPDATE Quotation_Head SET earnest = 150 WHERE BillNo = 'BJ1'")).execute();
        receipts.refreshDeposit(QStringLiteral("张三"));
        // There is still exactly one deposit receipt, now at 150, and the further receipt is kept.
        QCOMPARE(test::count(c, QStringLiteral("Receipt_Head"), QStringLiteral("BillType"), QStringLiteral("0")), 1);
        QCOMPARE(test::cell(c, QStringLiteral("SELECT TotalPrice FROM Receipt_Head WHERE BillType = 0")).toDouble(), 150.0);
        QCOMPARE(test::count(c, QStringLiteral("Receipt_Head"), QStringLiteral("BillNo"), further), 1);
        // Amount due = received + outstanding, in the view the window, the list and the printout read.
        const QVariantMap f = receipts.figures();
        // 320 is due, 150 + 50 = 200 has been received, and 320 − 200 = 120 is outstanding.
        QCOMPARE(f.value(QStringLiteral("total_price")).toDouble(), 320.0);
        QCOMPARE(f.value(QStringLiteral("sum_payed_money")).toDouble(), 200.0);
        QCOMPARE(f.value(QStringLiteral("leave_money")).toDouble(), 120.0);
        QCOMPARE(f.value(QStringLiteral("ispayall")).toString(), QStringLiteral("部分收款"));
        // A long hostile remark reaches a further receipt cut to its 50 characters, unchanged otherwise.
        Query(c, QStringLiteral("UPDATE Quotation_Head SET Remark = :r WHERE BillNo = 'BJ1'"))
            .bind(QStringLiteral("r"), test::awkwardText(255)).execute();
        const QString third = receipts.addReceipt(QStringLiteral("李四"));
        QCOMPARE(test::cell(c, QStringLiteral("SELECT remark FROM Receipt_Head WHERE BillNo = :b"), {{QStringLiteral("b"), third}}).toString(),
                 test::awkwardText(255).left(50));
        // The third receipt is deleted before the failure case.
        Query(c, QStringLiteral("DELETE FROM Receipt_Head WHERE BillNo = :b")).bind(QStringLiteral("b"), third).execute();
        // A failure in the middle of the replacement keeps the old deposit receipt.
        QuotationDocument::setStepHook([](const QString &step) {
            if (step == QLatin1String("deposit"))
                throw DbError(QStringLiteral("锁等待超时"));
        });
        QVERIFY_THROWS_EXCEPTION(Error, receipts.refreshDeposit(QStringLiteral("张三")));
        // One deposit receipt remains after the failure, so the old one is not lost when its
        // replacement fails.
        QCOMPARE(test::count(c, QStringLiteral("Receipt_Head"), QStringLiteral("BillType"), QStringLiteral("0")), 1);
    }

    void failedGenerationKeepsEarlierLines_data() { test::addEngineRows(); }
    // A hand-written receipt line survives each failed generation, and a successful run builds the
    // goods and freight lines.
    void failedGenerationKeepsEarlierLines()
    {
        Connection c(QStringLiteral("book"));
        QM_OPEN_INSTALLED(c, mDir.path());
        addGoodsRows(c);
        // Freight 50, no deposit, and one line of 1 × 2.
        test::addHead(c, QStringLiteral("BJ1"), 50, 0);
        test::addLine(c, QStringLiteral("BJ1"), QStringLiteral("SP00000003"), 1, 2);
        // A hand-written Receipt_Detail row, keyed by the quotation number like the generated
        // ones.
        Query(c, QStringLiteral("INSERT INTO Receipt_Detail (HeadNo, GoodsClassName, QTY) VALUES ('BJ1', '手写', 7)")).execute();
        QuotationReceipts receipts(c, QStringLiteral("BJ1"));
        // Fails once at the goods step and once at the freight step. Each time the hand-written
        // row must be the only row, so nothing half-generated remains.
        for (const QString &failAt : {QStringLiteral("goods"), QStringLiteral("freight")}) {
            QuotationDocument::setStepHook([failAt](const QString &step) {
                if (step == failAt)
                    throw DbError(QStringLiteral("违反约束"));
            });
            QVERIFY_THROWS_EXCEPTION(Error, receipts.generateGoods());
            QCOMPARE(test::count(c, QStringLiteral("Receipt_Detail"), QStringLiteral("HeadNo"), QStringLiteral("BJ1")), 1);
            QCOMPARE(test::count(c, QStringLiteral("Receipt_Detail"), QStringLiteral("GoodsClassName"), QStringLiteral("手写")), 1);
        }
        QuotationDocument::setStepHook(nullptr);
        // A successful run leaves two rows, which matches the one goods line and the freight line
        // from a freight of 50.
        receipts.generateGoods();
        QCOMPARE(test::count(c, QStringLiteral("Receipt_Detail"), QStringLiteral("HeadNo"), QStringLiteral("BJ1")), 2);
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // This is the same name as kBook, set only when killedSaveLeavesAllOrNothing starts this
    // binary as its child.
    const QString book = qEnvironmentVariable("QM_SAVE_CHILD_BOOK");
    if (!book.isEmpty()) {
        try {
            // argv[1] is the kill step; without it, the child saves and exits with 0.
            return saveInChild(book, argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
        } catch (const Error &error) {
            // An Error from the child's save is printed and ends it with code 2, a normal exit,
            // which the parent's crash-exit check tells apart from a kill.
            qWarning("%s", qPrintable(error.message()));
            return 2;
        }
    }
    // Without the variable, the binary is an ordinary QtTest run over the arguments it was given.
    TestQuotationLogic test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_quotationlogic.moc"
