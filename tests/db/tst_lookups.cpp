// One-value lookups, parameter lookups of bound columns and the shared
// queries of the data module, on both engines.
#include "app/error.h"
#include "db/connection.h"
#include "db/datamodule.h"
#include "db/lookups.h"
#include "db/query.h"
#include "support/installedbook.h"

#include <QTemporaryDir>
#include <QTest>

using namespace qm;

namespace {

// GroupClass is always 1. Values are bound, not spliced into the SQL, so the apostrophe in "O'1"
// needs no escaping.
void addClient(Connection &c, const QString &code, const QString &name, const QString &mobile)
{
    Query q(c, QStringLiteral("INSERT INTO Client (Corp_code, Linkman_name, LinkMan_mobile, GroupClass) VALUES (:c, :n, :m, 1)"));
    q.bind(QStringLiteral("c"), code).bind(QStringLiteral("n"), name).bind(QStringLiteral("m"), mobile);
    q.execute();
}

} // namespace

// Each slot's _data companion calls test::addEngineRows, so each slot runs once per row it adds.
// All slots share one temporary directory.
class TestLookups : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

private slots:
    void lookupValue_data() { test::addEngineRows(); }
    void lookupValue()
    {
        Connection c(QStringLiteral("t"));
        QM_OPEN_INSTALLED(c, mDir.path());
        addClient(c, QStringLiteral("00007"), QStringLiteral("王先生"), QStringLiteral("13800000001"));
        // Both rows share code 00007, so the lookup must settle on one of two matches.
        addClient(c, QStringLiteral("00007"), QStringLiteral("王太太"), QStringLiteral("13800000002"));
        // A code and name containing an apostrophe, used to check value matching below.
        addClient(c, QStringLiteral("O'1"), QStringLiteral("O'Brien"), QString());
        Lookup lookup(c);
        // Through the view, the first of two matching rows.
        QCOMPARE(lookup.value(QStringLiteral("customer_provider"), QStringLiteral("corp_code"), QStringLiteral("00007"),
                              QStringLiteral("Boss_mobile")).toString(), QStringLiteral("13800000001"));
        // Table and column names in other cases still resolve. The value "o'1" finds the row
        // stored as "O'1", so value matching here ignores case too.
        QCOMPARE(lookup.value(QStringLiteral("CLIENT"), QStringLiteral("Corp_Code"), QStringLiteral("o'1"),
                              QStringLiteral("Linkman_name")).toString(), QStringLiteral("O'Brien"));
        // No matching row gives a null QVariant, and so does a null key, rather than an error.
        QVERIFY(lookup.value(QStringLiteral("Client"), QStringLiteral("Corp_code"), QStringLiteral("99999"), QStringLiteral("Corp_name")).isNull());
        QVERIFY(lookup.value(QStringLiteral("Client"), QStringLiteral("Corp_code"), QVariant(), QStringLiteral("Corp_name")).isNull());

        // Names the database does not know never reach a statement.
        QVERIFY_THROWS_EXCEPTION(Error, lookup.value(QStringLiteral("Client; DROP TABLE Client"), QStringLiteral("Corp_code"), 1, QStringLiteral("ID")));
        QVERIFY_THROWS_EXCEPTION(Error, lookup.value(QStringLiteral("Client"), QStringLiteral("Corp_code=Corp_code OR 1"), 1, QStringLiteral("ID")));
        QVERIFY_THROWS_EXCEPTION(Error, lookup.value(QStringLiteral("Client"), QStringLiteral("Corp_code"), 1, QStringLiteral("(SELECT password FROM Sys_user)")));
        // After the refused calls the Client table is still there.
        QVERIFY(c.hasTable(QStringLiteral("Client")));
    }

    void parameterLookups_data() { test::addEngineRows(); }
    void parameterLookups()
    {
        Connection c(QStringLiteral("t"));
        QM_OPEN_INSTALLED(c, mDir.path());
        ParameterLookup parameters(c);
        // Maps each StatusValue to its StatusName for the parameter bound to the column. The
        // upper-case column name still resolves.
        const QMap<QString, QString> kinds = parameters.namesForColumn(QStringLiteral("receipt_head"), QStringLiteral("BILLTYPE"));
        QCOMPARE(kinds.value(QStringLiteral("0")), QStringLiteral("订金收据"));
        QCOMPARE(kinds.value(QStringLiteral("1")), QStringLiteral("收款收据"));
        QCOMPARE(kinds.size(), 2);

        // The expense subjects by binding and by name are the same rows.
        const RowSet bound = parameters.forColumn(QStringLiteral("payout"), QStringLiteral("subject"));
        const RowSet named = parameters.forParameter(QStringLiteral("费用名目"));
        // Looking up by column binding or by parameter name gives the same value-to-name map.
        QCOMPARE(ParameterLookup::toMap(bound), ParameterLookup::toMap(named));
        QCOMPARE(bound.recordCount(), 4);
        QCOMPARE(bound.value(0, QStringLiteral("StatusValue")).toString(), QStringLiteral("0"));
        QCOMPARE(bound.value(3, QStringLiteral("StatusName")).toString(), QStringLiteral("汇款"));
        QCOMPARE(ParameterLookup::toMap(named).value(QStringLiteral("2")), QStringLiteral("日杂费"));
        // Every column the order-form windows bind has its binding.
        for (const char *field : {"Goods_name", "Goods_Unit", "Goods_Type", "Lock_Size"}) {
            Query q(c, QStringLiteral("SELECT COUNT(*) AS rc FROM Sys_Status_Describe_head WHERE TableName = 'Orvane_Order_Form_Detail' AND FieldName = :f"));
            q.bind(QStringLiteral("f"), QString::fromLatin1(field));
            QCOMPARE(q.open().asInt(QStringLiteral("rc")), 1);
        }
        // isPay has two named values. An unbound table and column give an empty row set, not an
        // error.
        QCOMPARE(parameters.namesForColumn(QStringLiteral("Orvane_Order_Form_head"), QStringLiteral("isPay")).size(), 2);
        QVERIFY(parameters.forColumn(QStringLiteral("nothing"), QStringLiteral("here")).isEmpty());
    }

    void sharedQueriesBindValues_data() { test::addEngineRows(); }
    void sharedQueriesBindValues()
    {
        test::TempProgramFolder folder;
        // The data module's ADOConnection_Main is opened on the installed book for each engine
        // row.
        TDataModule1 module;
        QM_OPEN_INSTALLED(module.ADOConnection_Main, mDir.path());
        addClient(module.ADOConnection_Main, QStringLiteral("00001"), QStringLiteral("甲"), QString());
        addClient(module.ADOConnection_Main, QStringLiteral("00002"), QStringLiteral("乙"), QString());
        RowSet &rows = module.OpenSharedQuery(QStringLiteral("SELECT Linkman_name FROM Client WHERE Corp_code = :code"),
                                              {{QStringLiteral("code"), QStringLiteral("00002")}});
        const int changed = module.ExecSharedCommand(QStringLiteral("UPDATE Client SET remark = :r WHERE Corp_code <> :code"),
                                                     {{QStringLiteral("r"), QStringLiteral("it's 备注")}, {QStringLiteral("code"), QStringLiteral("x")}});
        // No client has code "x", so both inserted rows change and the command returns 2.
        QCOMPARE(changed, 2);
        // The rows of the shared query survive the command.
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows.asString(QStringLiteral("Linkman_name")), QStringLiteral("乙"));
        // The free LookupValue reads the remark back with its apostrophe intact, which shows the
        // bound update was stored.
        QCOMPARE(LookupValue(QStringLiteral("Client"), QStringLiteral("Corp_code"), QStringLiteral("00001"), QStringLiteral("remark")).toString(),
                 QStringLiteral("it's 备注"));
    }
};

QTEST_MAIN(TestLookups)
#include "tst_lookups.moc"
