// Running numbers: every rule with its edge cases, the messages, parameter
// mode, and codes drawn by two processes at once on both engines.
#include "app/error.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/recordnumbering.h"
#include "support/installedbook.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <iostream>

using namespace qm;

namespace {

// A fixed day, so date-based codes come out as predictable text such as BJ240518 followed by four
// digits.
const QDate kToday(2024, 5, 18);

// Table and field are lower-cased before the query, so callers may pass any case. The counter rows
// are stored in lower case.
QString currentCode(Connection &c, const QString &table, const QString &field)
{
    Query q(c, QStringLiteral("SELECT CurrID FROM Sys_ID_Autoincrement WHERE tablename = :t AND fieldname = :f"));
    q.bind(QStringLiteral("t"), table.toLower()).bind(QStringLiteral("f"), field.toLower());
    return q.open().asString(QStringLiteral("CurrID"));
}

// Exactly one counter row must change, so a wrong name fails the test rather than silently
// updating nothing.
void setCurrent(Connection &c, const QString &table, const QString &field, const QString &value)
{
    Query q(c, QStringLiteral("UPDATE Sys_ID_Autoincrement SET CurrID = :v WHERE tablename = :t AND fieldname = :f"));
    q.bind(QStringLiteral("v"), value).bind(QStringLiteral("t"), table.toLower()).bind(QStringLiteral("f"), field.toLower());
    QCOMPARE(q.execute(), 1);
}

// Returns the Error's message, or "<no error>" when the call succeeds, so the comparison shows the
// difference. Other exception types pass through.
QString errorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Error &e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

// Positions are host, port, database and user. Anything after the fourth is ignored, and a missing
// port becomes 0.
ServerParams paramsFromArgs(const QStringList &args)
{
    ServerParams p;
    p.host = args.value(0);
    p.port = args.value(1).toInt();
    p.database = args.value(2);
    p.user = args.value(3);
    return p;
}

/// Child process: draws `count` quotation numbers and prints them, one a line.
int drawCodes(const QStringList &args)
{
    Connection c(QStringLiteral("drawer"));
    if (args.value(0) == QLatin1String("sqlite"))
        c.openFile(args.value(1));
    else
        c.openServer(paramsFromArgs(args.mid(1)));
    const int count = args.last().toInt();
    RecordNumbering numbering(c);
    for (int i = 0; i < count; ++i)
        std::cout << numbering.next(QStringLiteral("Quotation_Head"), QStringLiteral("BillNo")).toStdString() << '\n';
    // Output is flushed before returning so the parent process reads every line.
    std::cout.flush();
    return 0;
}

} // namespace

// main runs this class, unless the binary was started as a code-drawing child process.
class TestRecordNumbering : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

private slots:
    // Date-based rules restart at 0001 whenever the stored date is not today, whether older or
    // newer, and for an empty or all-zero seed. Plain counters drop leading zeros and wrap: 999999
    // gives 1. Five-digit corp codes wrap from 99999 to 00002. A field with no rule gives an empty
    // string.
    void rules_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("expected");
        QTest::newRow("quotation other day") << "Quotation_Head" << "BillNo" << "BJ2405170042" << "BJ2405180001";
        QTest::newRow("quotation same day") << "Quotation_Head" << "BillNo" << "BJ2405180042" << "BJ2405180043";
        QTest::newRow("quotation seed") << "Quotation_Head" << "BillNo" << "BJ0000000000" << "BJ2405180001";
        QTest::newRow("quotation empty") << "Quotation_Head" << "BillNo" << "" << "BJ2405180001";
        QTest::newRow("quotation date set back") << "Quotation_Head" << "BillNo" << "BJ2405190007" << "BJ2405180001";
        QTest::newRow("receipt") << "RECEIPT_HEAD" << "billno" << "AA2405189998" << "AA2405189999";
        QTest::newRow("order form") << "Orvane_Order_Form_head" << "Order_Form_Code" << "AA2405180001" << "AA2405180002";
        QTest::newRow("work form same day") << "Orvane_Work_Form_Head" << "Work_Form_Code" << "2405180009" << "2405180010";
        QTest::newRow("work form yesterday") << "Orvane_Work_Form_Head" << "Work_Form_Code" << "2405170009" << "2405180001";
        QTest::newRow("order line") << "Orvane_Order_Form_Detail" << "Goods_Code" << "17" << "18";
        QTest::newRow("order line wraps") << "Orvane_Order_Form_Detail" << "Goods_Code" << "999999" << "1";
        QTest::newRow("order line leading zeros") << "Orvane_Order_Form_Detail" << "Goods_Code" << "0041" << "42";
        QTest::newRow("corp code") << "customer_provider" << "corp_code" << "00041" << "00042";
        QTest::newRow("corp code wraps") << "customer_provider" << "corp_code" << "99999" << "00002";
        QTest::newRow("corp code seed") << "Customer_Provider" << "CORP_CODE" << "00000" << "00001";
        QTest::newRow("goods") << "goods" << "code" << "SP00000125" << "SP00000126";
        QTest::newRow("unit") << "unit" << "unit_code" << "UN007" << "UN008";
        QTest::newRow("account book") << "AccountBook" << "DatabaseName" << "UserAccountBook003" << "UserAccountBook004";
        QTest::newRow("no rule") << "payout" << "id" << "5" << "";
    }
    void rules()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, current);
        QFETCH(QString, expected);
        // nextCode depends only on its four arguments, and table and field names match in any case
        // (RECEIPT_HEAD, billno).
        QCOMPARE(RecordNumbering::nextCode(table, field, current, kToday), expected);
    }

    // Pads to the width but grows past it: 9999 at width 4 gives 10000, and 7 at width 3 gives
    // 008. Empty text, letters, a leading space and a minus sign all throw.
    void incrementPadded()
    {
        QCOMPARE(RecordNumbering::IncrementPadded(QStringLiteral("0041"), 4), QStringLiteral("0042"));
        QCOMPARE(RecordNumbering::IncrementPadded(QStringLiteral("9999"), 4), QStringLiteral("10000"));
        QCOMPARE(RecordNumbering::IncrementPadded(QStringLiteral("7"), 3), QStringLiteral("008"));
        for (const char *bad : {"", "12a", " 1", "-3"})
            QVERIFY_THROWS_EXCEPTION(Error, RecordNumbering::IncrementPadded(QString::fromLatin1(bad), 4));
    }

    // A same-day sequence stops at 9999 instead of rolling to 10000. Fixed-width codes stop at
    // their last value. "BJ240518" matches today's prefix but has no digits after it, so it fails
    // like an empty number.
    void refusals_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("message");
        QTest::newRow("10000th quotation of a day") << "Quotation_Head" << "BillNo" << "BJ2405189999"
            << "字段[Quotation_Head.BillNo]今天的编号已用到9999，每天最多9999个编号，今天不能再分配新编号。";
        QTest::newRow("10000th work form of a day") << "Orvane_Work_Form_Head" << "Work_Form_Code" << "2405189999"
            << "字段[Orvane_Work_Form_Head.Work_Form_Code]今天的编号已用到9999，每天最多9999个编号，今天不能再分配新编号。";
        QTest::newRow("goods codes used up") << "goods" << "code" << "SP99999999"
            << "字段[goods.code]的编号已用完（最多8位数字），不能再分配新编号，请联系管理员。";
        QTest::newRow("units used up") << "unit" << "unit_code" << "UN999"
            << "字段[unit.unit_code]的编号已用完（最多3位数字），不能再分配新编号，请联系管理员。";
        QTest::newRow("goods code not a number") << "goods" << "code" << "" << "'' 不是有效的整数值";
        QTest::newRow("short same-day code") << "Quotation_Head" << "BillNo" << "BJ240518" << "'' 不是有效的整数值";
        QTest::newRow("corp code not a number") << "customer_provider" << "corp_code" << "A0001" << "'A0001' 不是有效的整数值";
    }
    void refusals()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, current);
        QFETCH(QString, message);
        QCOMPARE(errorOf([&] { RecordNumbering::nextCode(table, field, current, kToday); }), message);
    }

    void storedAtomicallyWithMessages_data() { test::addEngineRows(); }
    // Each call stores the code it returns, so a second draw continues from the first. Passing
    // false with kToday draws normally for the fixed day.
    void storedAtomicallyWithMessages()
    {
        Connection c(QStringLiteral("t"));
        QM_OPEN_INSTALLED(c, mDir.path());
        RecordNumbering numbering(c);

        // Every counter of a new book gives the first code of its rule.
        QCOMPARE(numbering.next(QStringLiteral("quotation_head"), QStringLiteral("BILLNO"), false, kToday), QStringLiteral("BJ2405180001"));
        QCOMPARE(numbering.next(QStringLiteral("Quotation_Head"), QStringLiteral("BillNo"), false, kToday), QStringLiteral("BJ2405180002"));
        QCOMPARE(currentCode(c, QStringLiteral("Quotation_Head"), QStringLiteral("BillNo")), QStringLiteral("BJ2405180002"));
        QCOMPARE(numbering.next(QStringLiteral("goods"), QStringLiteral("code")), QStringLiteral("SP00000001"));
        QCOMPARE(numbering.next(QStringLiteral("unit"), QStringLiteral("unit_code")), QStringLiteral("UN001"));
        QCOMPARE(numbering.next(QStringLiteral("customer_provider"), QStringLiteral("corp_code")), QStringLiteral("00001"));
        QCOMPARE(numbering.next(QStringLiteral("Orvane_Order_Form_Detail"), QStringLiteral("Goods_Code")), QStringLiteral("1"));
        // The account-book counter of a new book gives UserAccountBook002 first.
        QCOMPARE(numbering.next(QStringLiteral("AccountBook"), QStringLiteral("DatabaseName")), QStringLiteral("UserAccountBook002"));
        QCOMPARE(numbering.next(QStringLiteral("Receipt_Head"), QStringLiteral("BillNo"), false, kToday), QStringLiteral("AA2405180001"));
        QCOMPARE(numbering.next(QStringLiteral("Orvane_Order_Form_head"), QStringLiteral("Order_Form_Code"), false, kToday), QStringLiteral("AA2405180001"));
        QCOMPARE(numbering.next(QStringLiteral("Orvane_Work_Form_Head"), QStringLiteral("Work_Form_Code"), false, kToday), QStringLiteral("2405180001"));

        // Messages show the names as passed; nothing is stored on failure.
        QCOMPARE(errorOf([&] { numbering.next(QStringLiteral("Nothing"), QStringLiteral("Here")); }),
                 QStringLiteral("字段[Nothing.Here]的数据库中的自增值没有定义"));
        // A counter row for a field that has no rule. Drawing from it fails, and its stored value
        // stays 5.
        Query add(c, QStringLiteral("INSERT INTO Sys_ID_Autoincrement (tablename, fieldname, CurrID) VALUES ('payout', 'id', '5')"));
        add.execute();
        QCOMPARE(errorOf([&] { numbering.next(QStringLiteral("PayOut"), QStringLiteral("ID")); }),
                 QStringLiteral("字段[PayOut.ID]的自增值函数没有定义"));
        QCOMPARE(currentCode(c, QStringLiteral("payout"), QStringLiteral("id")), QStringLiteral("5"));
        // Once today's sequence has reached 9999, drawing throws and keeps 9999. A draw for the
        // next day starts again at 0001.
        setCurrent(c, QStringLiteral("Quotation_Head"), QStringLiteral("BillNo"), QStringLiteral("BJ2405189999"));
        QVERIFY_THROWS_EXCEPTION(Error, numbering.next(QStringLiteral("Quotation_Head"), QStringLiteral("BillNo"), false, kToday));
        QCOMPARE(currentCode(c, QStringLiteral("Quotation_Head"), QStringLiteral("BillNo")), QStringLiteral("BJ2405189999"));
        QCOMPARE(numbering.next(QStringLiteral("Quotation_Head"), QStringLiteral("BillNo"), false, kToday.addDays(1)),
                 QStringLiteral("BJ2405190001"));
        // An empty stored value fails as a bad integer. None of the failures leaves a transaction
        // open.
        setCurrent(c, QStringLiteral("goods"), QStringLiteral("code"), QString());
        QCOMPARE(errorOf([&] { numbering.next(QStringLiteral("goods"), QStringLiteral("code")); }), QStringLiteral("'' 不是有效的整数值"));
        QVERIFY(!c.inTransaction());

        // A code drawn inside the caller's transaction goes when it rolls back.
        {
            // outer is destroyed without a commit, so the UN002 draw is undone and the counter
            // reads UN001 again.
            Transaction outer(c);
            QCOMPARE(numbering.next(QStringLiteral("unit"), QStringLiteral("unit_code")), QStringLiteral("UN002"));
        }
        QCOMPARE(currentCode(c, QStringLiteral("unit"), QStringLiteral("unit_code")), QStringLiteral("UN001"));
    }

    void parameterMode_data() { test::addEngineRows(); }
    // In parameter mode the code is one more than the largest StatusValue of the column's
    // parameter, taken as a number. With none it is 1. After 1, 2 and 10 it is 11, not the text
    // maximum "2" plus one. The four payout subjects give 4.
    void parameterMode()
    {
        Connection c(QStringLiteral("t"));
        QM_OPEN_INSTALLED(c, mDir.path());
        RecordNumbering numbering(c);
        const QString table = QStringLiteral("orvane_order_form_detail");
        QCOMPARE(numbering.next(table, QStringLiteral("goods_name"), true), QStringLiteral("1"));
        for (const char *code : {"1", "2", "10"}) {
            Query q(c, QStringLiteral("INSERT INTO Sys_Status_Describe (ParamentName, StatusValue, StatusName) VALUES (:p, :v, :n)"));
            q.bind(QStringLiteral("p"), QStringLiteral("货品名称")).bind(QStringLiteral("v"), QString::fromLatin1(code))
                .bind(QStringLiteral("n"), QStringLiteral("门") + QString::fromLatin1(code));
            q.execute();
        }
        QCOMPARE(numbering.next(QStringLiteral("Orvane_Order_Form_Detail"), QStringLiteral("Goods_name"), true), QStringLiteral("11"));
        QCOMPARE(numbering.next(QStringLiteral("payout"), QStringLiteral("subject"), true), QStringLiteral("4"));
        // Nothing is written in parameter mode.
        Query rows(c, QStringLiteral("SELECT COUNT(*) AS rc FROM Sys_ID_Autoincrement WHERE tablename = 'orvane_order_form_detail' AND fieldname = 'goods_name'"));
        QCOMPARE(rows.open().asInt(QStringLiteral("rc")), 0);
    }

    void twoProcessesNeverShareACode_data() { test::addEngineRows(); }
    void twoProcessesNeverShareACode()
    {
        Connection c(QStringLiteral("t"));
        QM_OPEN_INSTALLED(c, mDir.path());
        // target holds the connection arguments the child's drawCodes expects: the SQLite file, or
        // the server's host, port, database and user.
        QStringList target;
        if (c.engine() == Engine::SQLite) {
            target << QStringLiteral("sqlite") << c.filePath();
        } else {
            const QSqlDatabase db = c.database();
            target << QStringLiteral("postgresql") << db.hostName() << QString::number(db.port())
                   << db.databaseName() << db.userName();
        }
        // Two processes draw 1000 codes each, 2000 in all, which stays below the 9999-per-day
        // limit of the quotation rule.
        const int perProcess = 1000;
        QProcess first, second;
        for (QProcess *p : {&first, &second})
            p->start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--draw-codes")} << target << QString::number(perProcess));
        QSet<QString> codes;
        for (QProcess *p : {&first, &second}) {
            QVERIFY(p->waitForFinished(300000));
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
            // The trailing newline gives an empty last piece, which SkipEmptyParts drops.
            const QStringList lines = QString::fromUtf8(p->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            QCOMPARE(lines.size(), perProcess);
            for (const QString &line : lines)
                codes.insert(line);
        }
        // The set holds 2000 entries only if no code was handed out twice.
        QCOMPARE(codes.size(), 2 * perProcess);
        const QString last = currentCode(c, QStringLiteral("Quotation_Head"), QStringLiteral("BillNo"));
        // The stored counter must be one of the drawn codes, so no draw was lost or stored out of
        // order.
        QVERIFY(codes.contains(last));
    }
};

// A hand-written main replaces QTEST_MAIN so the binary can also run as a child process.
// --draw-codes is checked before QTest sees the arguments.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--draw-codes")) {
        try {
            return drawCodes(args.mid(2));
        } catch (const Error &e) {
            std::cerr << e.message().toStdString() << '\n';
            return 1;
        }
    }
    TestRecordNumbering test;
    // Sets the source path as QTEST_MAIN would, before the slots run.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recordnumbering.moc"
