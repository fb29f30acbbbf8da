// The rights check and the registration of a window's actions, on both
// engines, and the one list of guarded operations.
#include "app/loginstate.h"
#include "db/builtinaccounts.h"
#include "db/connection.h"
#include "db/datamodule.h"
#include "db/dberror.h"
#include "db/guardedoperations.h"
#include "db/operationrights.h"
#include "db/query.h"
#include "support/installedbook.h"

#include <QAction>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace qm;

namespace {

// Inserts one operation row in which the action name fills both Action_Name and Action_Title and
// the form fills both Form_Name and Parent_Model, with Parent_ID '-1' as a top-level entry. It
// returns the new id from row 0, column 0 of the RETURNING result. A null QVariant for isControl
// stores a null, which the cases below use to test the unset state.
int addOperation(Connection &c, const QString &form, const QString &action, const QVariant &isControl)
{
    // Each of :a and :f appears twice in the statement, so one binding fills both places.
    Query q(c, QStringLiteral("INSERT INTO Sys_Operation_Table (Action_Name, Action_Title, Form_Name, Parent_Model, Parent_ID, isControl)"
                              " VALUES (:a, :a, :f, :f, '-1', :c) RETURNING id"));
    q.bind(QStringLiteral("a"), action).bind(QStringLiteral("f"), form).bind(QStringLiteral("c"), isControl);
    return q.open().value(0, 0).toInt();
}

// Grants are keyed by a user or group name in User_name, and point at the operation's id from
// addOperation.
void grant(Connection &c, const QString &group, int actionId)
{
    Query q(c, QStringLiteral("INSERT INTO Sys_user_Operation (User_name, Action_id) VALUES (:u, :a)"));
    q.bind(QStringLiteral("u"), group).bind(QStringLiteral("a"), actionId);
    q.execute();
}

/// "ok" when the check passes, the refusal's text otherwise.
QString outcome(OperationRights &rights, const QString &user, const QString &group, const QString &action, const QString &form)
{
    // Folds three results into one string so that each case compares a single value: "ok", "false"
    // when check returns false without throwing, or the refusal text. A DbError is not caught here
    // and reaches the test.
    try {
        return rights.check(user, group, action, form) ? QStringLiteral("ok") : QStringLiteral("false");
    } catch (const RightsRefused &e) {
        return e.message();
    }
}

} // namespace

// Each data-driven slot runs once per engine row from test::addEngineRows and opens an installed
// book under mDir.
class TestRights : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

private slots:
    void checkFollowsRowsAndGrants_data() { test::addEngineRows(); }
    void checkFollowsRowsAndGrants()
    {
        Connection c(QStringLiteral("t"));
        QM_OPEN_INSTALLED(c, mDir.path());
        // The installed book's own operations and grants are cleared, grants first, so that only
        // the rows added below decide each case.
        c.execute(QStringLiteral("DELETE FROM Sys_user_Operation"));
        c.execute(QStringLiteral("DELETE FROM Sys_Operation_Table"));
        const QString form = QStringLiteral("form_client_list");
        // The callers pass lowercase names, while the cases below query in mixed or upper case, so
        // a pass shows that matching ignores letter case.
        const int guarded = addOperation(c, form, QStringLiteral("action_addcustomer"), 1);
        // A null isControl: the 仓库组 case for Action_EditCustomer expects a refusal, so an unset
        // flag is treated as guarded.
        const int unset = addOperation(c, form, QStringLiteral("action_editcustomer"), QVariant());
        // The same action is stored twice, once unguarded and once guarded. The case for a group
        // with no grant expects "ok", so one unguarded row lets the action through.
        addOperation(c, form, QStringLiteral("action_twice"), 0);
        addOperation(c, form, QStringLiteral("action_twice"), 1);
        addOperation(c, form, QStringLiteral("action_nobody"), 1);
        grant(c, QStringLiteral("销售组"), guarded);
        grant(c, QStringLiteral("销售组"), unset);
        // The grant to group "0" serves the case of a user who logs in under a group row.
        grant(c, QStringLiteral("0"), guarded);

        const QString refused = RightsRefused::refusalMessage();
        // The refusal text is pinned exactly, because callers compare against it.
        QCOMPARE(refused, QStringLiteral("对不起，您没有该功能的操作权限，详情请询问管理员。"));
        struct Case { QString user; QString group; QString action; QString form; QString expected; };
        // Both the super user in the administrators group and an action with no row pass with no
        // grant at all.
        const QVector<Case> cases = {
            {superUserName(), administratorsGroupName(), QStringLiteral("Action_Nobody"), QStringLiteral("Form_Client_List"), QStringLiteral("ok")},
            {QStringLiteral("李四"), QStringLiteral("仓库组"), QStringLiteral("Action_NotListed"), QStringLiteral("Form_Client_List"), QStringLiteral("ok")},
            {QStringLiteral("李四"), QStringLiteral("仓库组"), QStringLiteral("Action_Twice"), QStringLiteral("Form_Client_List"), QStringLiteral("ok")},
            {QStringLiteral("李四"), QStringLiteral("仓库组"), QStringLiteral("Action_AddCustomer"), QStringLiteral("Form_Client_List"), refused},
            {QStringLiteral("李四"), QStringLiteral("仓库组"), QStringLiteral("Action_EditCustomer"), QStringLiteral("Form_Client_List"), refused},
            {QStringLiteral("张三"), QStringLiteral("销售组"), QStringLiteral("ACTION_ADDCUSTOMER"), QStringLiteral("FORM_CLIENT_LIST"), QStringLiteral("ok")},
            {QStringLiteral("张三"), QStringLiteral("销售组"), QStringLiteral("Action_EditCustomer"), QStringLiteral("Form_Client_List"), QStringLiteral("ok")},
            {QStringLiteral("张三"), QStringLiteral("销售组"), QStringLiteral("Action_Nobody"), QStringLiteral("Form_Client_List"), refused},
            // The same action name on another window is another operation.
            {QStringLiteral("张三"), QStringLiteral("销售组"), QStringLiteral("Action_AddCustomer"), QStringLiteral("main_frm"), QStringLiteral("ok")},
            // Logged in under a group row: only what is listed for "0".
            {QStringLiteral("销售组"), QStringLiteral("0"), QStringLiteral("Action_AddCustomer"), QStringLiteral("Form_Client_List"), QStringLiteral("ok")},
            {QStringLiteral("销售组"), QStringLiteral("0"), QStringLiteral("Action_EditCustomer"), QStringLiteral("Form_Client_List"), refused},
            // The super user's name is compared exactly.
            {QStringLiteral(" 超级用户"), QStringLiteral("仓库组"), QStringLiteral("Action_Nobody"), QStringLiteral("Form_Client_List"), refused},
        };
        // Built only after the rows above exist.
        OperationRights rights(c);
        // The failure message names user/action/form, so a failing row can be found in the table.
        for (const Case &k : cases)
            QVERIFY2(outcome(rights, k.user, k.group, k.action, k.form) == k.expected,
                     qPrintable(k.user + QLatin1Char('/') + k.action + QLatin1Char('/') + k.form));

        // A database failure stops the action with the engine's text.
        c.execute(QStringLiteral("DROP TABLE Sys_user_Operation"));
        // Once the grants table is gone, the check throws DbError rather than RightsRefused or
        // returning false.
        QVERIFY_THROWS_EXCEPTION(DbError, rights.check(QStringLiteral("张三"), QStringLiteral("销售组"),
                                                       QStringLiteral("Action_AddCustomer"), QStringLiteral("Form_Client_List")));
    }

    void newBookGrantsAdministratorsEverything_data() { test::addEngineRows(); }
    // Pins a new book's seeding. The administrators group passes every listed operation, while a
    // group with no grants is refused exactly on the guarded ones and allowed on the rest.
    void newBookGrantsAdministratorsEverything()
    {
        Connection c(QStringLiteral("t"));
        QM_OPEN_INSTALLED(c, mDir.path());
        OperationRights rights(c);
        for (const GuardedOperation &op : GuardedOperations::all()) {
            QCOMPARE(outcome(rights, QStringLiteral("王五"), administratorsGroupName(), op.actionName, op.formName), QStringLiteral("ok"));
            const QString other = outcome(rights, QStringLiteral("赵六"), QStringLiteral("访客组"), op.actionName, op.formName);
            QCOMPARE(other, op.guarded ? RightsRefused::refusalMessage() : QStringLiteral("ok"));
        }
    }

    // Runs once, on the data module's main connection opened on the first book of an installed
    // program folder. CheckOperationRight takes the user and group from CurrentUser, so each set()
    // changes the outcome of the calls after it.
    void checkUsesCurrentUser()
    {
        test::InstalledProgramFolder folder;
        TDataModule1 module;
        module.ADOConnection_Main.openFile(folder.firstBookFile());
        CurrentUser().set(QStringLiteral("赵六"), QString(), QStringLiteral("访客组"));
        QVERIFY_THROWS_EXCEPTION(RightsRefused, CheckOperationRight(QStringLiteral("Action12"), QStringLiteral("main_frm")));
        // Action_LoginAgain passes even for the guest group, while Action12 on the same window is
        // refused.
        QVERIFY(CheckOperationRight(QStringLiteral("Action_LoginAgain"), QStringLiteral("main_frm")));
        CurrentUser().set(superUserName(), QString(), administratorsGroupName());
        QVERIFY(CheckOperationRight(QStringLiteral("Action12"), QStringLiteral("main_frm")));
    }

    void registerOperationsBindsValues_data() { test::addEngineRows(); }
    // Calling registerOperations twice with the same actions must still leave only two rows, so a
    // second registration adds no duplicates. Every stored value is lowercased, the parent action
    // and id fill Parent_Model and Parent_ID, and isControl stays null.
    void registerOperationsBindsValues()
    {
        Connection c(QStringLiteral("t"));
        QM_OPEN_INSTALLED(c, mDir.path());
        QAction add, quote;
        add.setObjectName(QStringLiteral("Action_AddCustomer"));
        add.setText(QStringLiteral("&Add 客户"));
        quote.setObjectName(QStringLiteral("Action_Quote"));
        quote.setText(QStringLiteral("O'Brien's 报价'); DROP TABLE Sys_user; --"));
        OperationRights rights(c);
        rights.registerOperations({&add, &quote}, QStringLiteral("Form_Register_Test"), QStringLiteral("Action12"), 17);
        rights.registerOperations({&add, &quote}, QStringLiteral("Form_Register_Test"), QStringLiteral("Action12"), 17);

        // Form_Name is stored lowercased, so the filter uses the lowercase form.
        Query rows(c, QStringLiteral("SELECT Action_Name, Action_Title, Form_Name, Parent_Model, Parent_ID, isControl"
                                     " FROM Sys_Operation_Table WHERE Form_Name = 'form_register_test' ORDER BY id"));
        RowSet &r = rows.open();
        QCOMPARE(r.recordCount(), 2);
        QCOMPARE(r.asString(QStringLiteral("Action_Name")), QStringLiteral("action_addcustomer"));
        // "&Add 客户" is stored as "add 客户": the '&' is dropped and the text lowercased.
        QCOMPARE(r.asString(QStringLiteral("Action_Title")), QStringLiteral("add 客户"));
        QCOMPARE(r.asString(QStringLiteral("Form_Name")), QStringLiteral("form_register_test"));
        QCOMPARE(r.asString(QStringLiteral("Parent_Model")), QStringLiteral("action12"));
        QCOMPARE(r.asString(QStringLiteral("Parent_ID")), QStringLiteral("17"));
        QVERIFY(r.value(QStringLiteral("isControl")).isNull());
        r.next();
        // Quotes and SQL text in a caption are stored as plain text, only lowercased. The next
        // line checks that Sys_user still exists.
        QCOMPARE(r.asString(QStringLiteral("Action_Title")), QStringLiteral("o'brien's 报价'); drop table sys_user; --"));
        QVERIFY(c.hasTable(QStringLiteral("Sys_user")));
        // Registered rows are guarded: a group without a grant is refused.
        QCOMPARE(outcome(rights, QStringLiteral("赵六"), QStringLiteral("访客组"), QStringLiteral("Action_Quote"),
                         QStringLiteral("Form_Register_Test")), RightsRefused::refusalMessage());
    }

    // Needs no database. The key is the lowercased form and action. A parent must already have
    // been seen, so every parent comes before its children in the list. Captions are non-empty,
    // and captions and names stay within 50 characters.
    void guardedOperationsListIsSound()
    {
        QSet<QString> seen;
        for (const GuardedOperation &op : GuardedOperations::all()) {
            const QString key = op.formName.toLower() + QLatin1Char('/') + op.actionName.toLower();
            QVERIFY2(!seen.contains(key), qPrintable(key));
            QVERIFY2(op.parentAction.isEmpty() || seen.contains(op.parentForm.toLower() + QLatin1Char('/') + op.parentAction.toLower()),
                     qPrintable(key));
            QVERIFY(!op.caption.isEmpty());
            QVERIFY(op.caption.size() <= 50 && op.actionName.size() <= 50 && op.formName.size() <= 50);
            seen.insert(key);
        }
        // The main window's action manager (its actions and captions).
        const QStringList mainActions = {
            "Action_input_bill", "Action_query_bill", "Action_stat_report", "Action_base_info", "Action15",
            "Action22", "Action21", "Action1", "Action4", "Action_ProductionTracking", "Action5", "Action6", "Action7", "Action8", "Action9",
            "Action10", "Action11", "Action_AgedReceivables", "Action12", "Action23", "Action24", "Action13", "Action14", "Action16",
            "Action17", "Action18", "Action19", "Action_ManuSystemSetting", "Action_ManuHelp", "Action_LoginAgain",
            "Action_ManuItemPowerManger", "Action_SysCorpInfo", "Action_ChangePassword"};
        QStringList listed;
        // Looked up as "MAIN_FRM" while the rights checks use "main_frm", so ofForm is expected to
        // ignore case. The comparison also fixes the order of the main window's actions.
        for (const GuardedOperation &op : GuardedOperations::ofForm(QStringLiteral("MAIN_FRM")))
            listed << op.actionName;
        QCOMPARE(listed, mainActions);
    }

    void operationsTreeInBook_data() { test::addEngineRows(); }
    // The book's rows, ordered by id, must line up one-to-one with GuardedOperations::all():
    // lowercased names, the caption as written, and isControl 1 or 0. Top-level entries point at
    // their own form with Parent_ID "-1".
    void operationsTreeInBook()
    {
        Connection c(QStringLiteral("t"));
        QM_OPEN_INSTALLED(c, mDir.path());
        Query q(c, QStringLiteral("SELECT Action_Name, Action_Title, Form_Name, Parent_Model, Parent_ID, isControl FROM Sys_Operation_Table ORDER BY id"));
        const RowSet &rows = q.open();
        QCOMPARE(rows.recordCount(), GuardedOperations::all().size());
        for (int i = 0; i < rows.recordCount(); ++i) {
            const GuardedOperation &op = GuardedOperations::all().at(i);
            QCOMPARE(rows.value(i, QStringLiteral("Action_Name")).toString(), op.actionName.toLower());
            QCOMPARE(rows.value(i, QStringLiteral("Form_Name")).toString(), op.formName.toLower());
            QCOMPARE(rows.value(i, QStringLiteral("Action_Title")).toString(), op.caption);
            QCOMPARE(rows.value(i, QStringLiteral("isControl")).toInt(), op.guarded ? 1 : 0);
            if (op.parentAction.isEmpty()) {
                QCOMPARE(rows.value(i, QStringLiteral("Parent_Model")).toString(), op.formName.toLower());
                QCOMPARE(rows.value(i, QStringLiteral("Parent_ID")).toString(), QStringLiteral("-1"));
            }
        }
        // Exactly one administrators grant per listed operation.
        Query grants(c, QStringLiteral("SELECT COUNT(*) AS rc FROM Sys_user_Operation WHERE User_name = :g"));
        grants.bind(QStringLiteral("g"), administratorsGroupName());
        QCOMPARE(grants.open().asInt(QStringLiteral("rc")), GuardedOperations::all().size());
    }
};

QTEST_MAIN(TestRights)
#include "tst_rights.moc"
