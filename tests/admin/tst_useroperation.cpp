// The users-and-rights window on both engines: rights toggled and stored on
// leaving a group, 全选 on closing, deleting with its protections, new rows,
// passwords, and names with quotes, "%" and Chinese.
#include "admin/rightstree.h"
#include "admin/sys_user_operation_frm.h"
#include "db/builtinaccounts.h"
#include "db/connection.h"
#include "db/passwordhash.h"
#include "db/query.h"
#include "app/loginstate.h"
#include "support/installedbook.h"
#include "support/scripteddialogs.h"
#include "ui/treelist.h"
#include "ui/treelistmodel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace qm;

namespace {

// Both names carry a single quote, a "%" and Chinese characters, so every query the window runs
// must carry them through unchanged, whether it binds them or builds them into text.
const QString kGroup = QStringLiteral("O'Brien 100% 销售组");
const QString kUser = QStringLiteral("张三 'Zhang' 50%");

// Tests pass type 0 with group "0" for a group row and type 1 with a group name for a user row. A
// null password is stored as SQL NULL; any other password is stored as PasswordHash::hash of it,
// the same form the window writes, so PasswordHash::verify can check either.
void addRow(Connection &c, const QString &name, const QString &group, int type, const QString &password = QString())
{
    Query q(c, QStringLiteral("INSERT INTO Sys_user (User_name, User_Group, type, password) VALUES (:n, :g, :t, :p)"));
    q.bind(QStringLiteral("n"), name).bind(QStringLiteral("g"), group).bind(QStringLiteral("t"), type)
        .bind(QStringLiteral("p"), password.isNull() ? QVariant() : QVariant(PasswordHash::hash(password)));
    q.execute();
}

// Returns the Action_id values granted to one name, in ascending order, so it compares directly
// with operationIds() or with a literal list of ids written in ascending order.
QList<int> grantsOf(Connection &c, const QString &group)
{
    Query q(c, QStringLiteral("SELECT Action_id FROM Sys_user_Operation WHERE User_name = :n ORDER BY Action_id"));
    RowSet &rows = q.bind(QStringLiteral("n"), group).open();
    QList<int> ids;
    for (int i = 0; i < rows.recordCount(); ++i)
        ids << rows.value(i, 0).toInt();
    return ids;
}

/// Ids of the guarded operations, in order.
QList<int> operationIds(Connection &c)
{
    Query q(c, QStringLiteral("SELECT id FROM Sys_Operation_Table ORDER BY id"));
    RowSet &rows = q.open();
    QList<int> ids;
    for (int i = 0; i < rows.recordCount(); ++i)
        ids << rows.value(i, 0).toInt();
    return ids;
}

// Only the column name is built into the SQL text, and tests pass fixed column names; the user
// name is bound. A missing row gives a null QVariant, which is how the deletion tests check that a
// row is gone (its id reads as null).
QVariant userValue(Connection &c, const QString &name, const QString &field)
{
    Query q(c, QStringLiteral("SELECT %1 FROM Sys_user WHERE User_name = :n").arg(field));
    RowSet &rows = q.bind(QStringLiteral("n"), name).open();
    return rows.isEmpty() ? QVariant() : rows.value(0, 0);
}

/// Types `text` (any characters) into `edit` as a user would.
void typeInto(QLineEdit *edit, const QString &text)
{
    // A single key press with Key_unknown carries the whole string as its text. The line edit
    // inserts it at the cursor through its normal key handling, so anything reacting to user edits
    // runs, which setText would not trigger. Text is added, not replaced, so callers clear the
    // edit first when they want a new value.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(edit, &press);
}

int userCount(Connection &c)
{
    // COUNT(*) always returns exactly one row, so reading row 0 is safe even on an empty table.
    return Query(c, QStringLiteral("SELECT COUNT(*) FROM Sys_user")).open().value(0, 0).toInt();
}

} // namespace

// mDir lives as long as the test object and its path is handed to QM_OPEN_INSTALLED by each
// engine-driven test.
class TestUserOperation : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

private slots:
    // test::addEngineRows supplies the data rows, so the test body runs once for each row it adds.
    void opensOnAdministratorsGroup_data() { test::addEngineRows(); }
    void opensOnAdministratorsGroup()
    {
        test::TempProgramFolder folder;
        Connection c(QStringLiteral("t"));
        QM_OPEN_INSTALLED(c, mDir.path());
        // The row is inserted before the window is built, so the count of zero below shows that
        // building the window empties the table.
        Query(c, QStringLiteral("INSERT INTO temp_User_Operation (id, action_name) VALUES (1, 'x')")).execute();
        test::ScriptedDialogsScope dialogs;
        TSys_User_Operation_Frm window(c);
        QCOMPARE(window.userTree()->focusedKey().toString(), administratorsGroupName());
        QCOMPARE(window.pages()->currentWidget(), window.groupPage());
        QVERIFY(!window.groupNameEdit()->isEnabled());
        QCOMPARE(window.rightsGroup(), administratorsGroupName());
        // The scratch table is emptied at every opening.
        QCOMPARE(Query(c, QStringLiteral("SELECT COUNT(*) FROM temp_User_Operation")).open().value(0, 0).toInt(), 0);
        // Users hang below their group.
        const QModelIndex superUser = window.userTree()->treeModel()->indexOfKey(superUserName());
        // The super user's node has the administrators' group node as its parent, so the tree is
        // two levels deep: groups, then their users.
        QCOMPARE(window.userTree()->treeModel()->keyOf(superUser.parent()).toString(), administratorsGroupName());
    }

    void leavingGroupStoresExactlyTheTickedRights_data() { test::addEngineRows(); }
    void leavingGroupStoresExactlyTheTickedRights()
    {
        test::TempProgramFolder folder;
        Connection c(QStringLiteral("t"));
        QM_OPEN_INSTALLED(c, mDir.path());
        addRow(c, kGroup, QStringLiteral("0"), 0);
        addRow(c, kUser, kGroup, 1, QStringLiteral("pw"));
        const QList<int> ids = operationIds(c);
        // The test indexes ids[0] to ids[3], so at least four guarded operations must exist.
        QVERIFY(ids.size() >= 4);

        test::ScriptedDialogsScope dialogs;
        TSys_User_Operation_Frm window(c);
        // Clicking a right of the administrators' group changes nothing.
        window.clickRight(ids[0]);
        // The window opens on the administrators' group, and a click on one of its rights leaves
        // rightsChanged false.
        QVERIFY(!window.rightsChanged());

        QVERIFY(window.focusUser(kGroup));
        QCOMPARE(window.rightsGroup(), kGroup);
        QCOMPARE(window.groupNameEdit()->text(), kGroup);
        // The net result of these four clicks is {ids[1], ids[3]}, because ids[2] is ticked and
        // then cleared. Since grantsOf sorts its result, the comparison below holds whatever order
        // the clicks came in.
        window.clickRight(ids[1]);
        window.clickRight(ids[3]);
        window.clickRight(ids[2]);
        window.clickRight(ids[2]); // ticked and cleared again
        QVERIFY(window.rightsChanged());
        QVERIFY(grantsOf(c, kGroup).isEmpty()); // nothing stored before the group is left

        // Moving focus to a user is what writes the group's pending rights and resets
        // rightsChanged.
        QVERIFY(window.focusUser(kUser));
        QCOMPARE(window.pages()->currentWidget(), window.userPage());
        QCOMPARE(grantsOf(c, kGroup), (QList<int>{ids[1], ids[3]}));
        QVERIFY(!window.rightsChanged());

        // Back on the group, the stored rights show ticked.
        QVERIFY(window.focusUser(kGroup));
        ui::TreeListModel *rights = window.rightsTree()->treeModel();
        QVERIFY(rights->isChecked(rights->indexOfKey(ids[1])));
        QVERIFY(!rights->isChecked(rights->indexOfKey(ids[2])));
        // The administrators' grants stayed as they were.
        QCOMPARE(grantsOf(c, administratorsGroupName()).size(), ids.size());
    }

    void selectAllThenCloseGrantsEverything_data() { test::addEngineRows(); }
    void selectAllThenCloseGrantsEverything()
    {
        test::TempProgramFolder folder;
        Connection c(QStringLiteral("t"));
        QM_OPEN_INSTALLED(c, mDir.path());
        // All grants are removed first, so the full list after closing can only come from 全选.
        Query(c, QStringLiteral("DELETE FROM Sys_user_Operation")).execute();
        test::ScriptedDialogsScope dialogs;
        TSys_User_Operation_Frm window(c);
        window.button(QStringLiteral("全选"))->click();
        // Closing with reject stores pending rights just as leaving the group does.
        window.reject();
        QCOMPARE(grantsOf(c, administratorsGroupName()), operationIds(c));

        // 全不选 on another group, then leaving it, removes every grant of that group.
        addRow(c, kGroup, QStringLiteral("0"), 0);
        // A second window is built after the new group row is inserted, so its tree loads that
        // group.
        TSys_User_Operation_Frm again(c);
        QVERIFY(again.focusUser(kGroup));
        again.button(QStringLiteral("全选"))->click();
        // Leaving for the administrators' group stores the 全选 result for kGroup.
        QVERIFY(again.focusUser(administratorsGroupName()));
        QCOMPARE(grantsOf(c, kGroup), operationIds(c));
        QVERIFY(again.focusUser(kGroup));
        again.button(QStringLiteral("全不选"))->click();
        // Here closing the window, not moving focus, stores the emptied set.
        again.reject();
        QVERIFY(grantsOf(c, kGroup).isEmpty());
    }

    void deletingGroupRemovesGrantsKeepsUsers_data() { test::addEngineRows(); }
    void deletingGroupRemovesGrantsKeepsUsers()
    {
        test::TempProgramFolder folder;
        Connection c(QStringLiteral("t"));
        QM_OPEN_INSTALLED(c, mDir.path());
        addRow(c, kGroup, QStringLiteral("0"), 0);
        addRow(c, kUser, kGroup, 1);
        const QList<int> ids = operationIds(c);
        // One grant is given to kGroup directly so the deletion has something to remove.
        Query grant(c, QStringLiteral("INSERT INTO Sys_user_Operation (User_name, Action_id) VALUES (:n, :a)"));
        grant.bind(QStringLiteral("n"), kGroup).bind(QStringLiteral("a"), ids[0]).execute();

        test::ScriptedDialogsScope dialogs;
        // The scripted question dialog answers yes to the confirmation.
        dialogs->answerQuestion(true);
        TSys_User_Operation_Frm window(c);
        QVERIFY(window.focusUser(kGroup));
        QVERIFY(window.actions().runAction(QStringLiteral("Action_DeleteUser")));
        QCOMPARE(dialogs->texts(QStringLiteral("question")), QStringList{QStringLiteral("该操作不能恢复，确定要删除吗？")});
        QVERIFY(userValue(c, kGroup, QStringLiteral("id")).isNull());
        QVERIFY(grantsOf(c, kGroup).isEmpty());
        // The user row keeps its old group name, so deleting a group removes only the group row
        // and its grants, not its users.
        QCOMPARE(userValue(c, kUser, QStringLiteral("User_Group")).toString(), kGroup);
        QVERIFY(!window.userTree()->treeModel()->indexOfKey(kGroup).isValid());
        // After the deletion, focus falls back on the administrators' group.
        QCOMPARE(window.userTree()->focusedKey().toString(), administratorsGroupName());

        // Deleting a user answered with 否 keeps it.
        dialogs->answerQuestion(false);
        QVERIFY(window.focusUser(kUser));
        window.actions().runAction(QStringLiteral("Action_DeleteUser"));
        QVERIFY(!userValue(c, kUser, QStringLiteral("id")).isNull());
    }

    // Each row names a built-in account and the information message shown when someone tries to
    // delete it.
    void protectedRowsCannotBeDeleted_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("super user") << superUserName() << QStringLiteral("这是系统默认用户,不能删除");
        QTest::newRow("administrators") << administratorsGroupName() << QStringLiteral("这是系统组,不能删除");
    }
    void protectedRowsCannotBeDeleted()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        // This test has its own data rows and no engine rows. It opens the first book of an
        // installed program folder directly.
        test::InstalledProgramFolder folder;
        Connection c(QStringLiteral("t"));
        c.openFile(folder.firstBookFile());
        const int users = userCount(c);
        const int grants = grantsOf(c, administratorsGroupName()).size();
        test::ScriptedDialogsScope dialogs;
        TSys_User_Operation_Frm window(c);
        QVERIFY(window.focusUser(name));
        window.actions().runAction(QStringLiteral("Action_DeleteUser"));
        QCOMPARE(dialogs->texts(QStringLiteral("information")), QStringList{message});
        // The user count and the administrators' grant count are unchanged: the refusal removes
        // nothing.
        QCOMPARE(userCount(c), users);
        QCOMPARE(grantsOf(c, administratorsGroupName()).size(), grants);
    }

    void newRowsAndPasswords_data() { test::addEngineRows(); }
    void newRowsAndPasswords()
    {
        test::TempProgramFolder folder;
        Connection c(QStringLiteral("t"));
        QM_OPEN_INSTALLED(c, mDir.path());
        addRow(c, kGroup, QStringLiteral("0"), 0);
        addRow(c, kUser, kGroup, 1, QStringLiteral("old'pw"));
        const int users = userCount(c);
        test::ScriptedDialogsScope dialogs;
        TSys_User_Operation_Frm window(c);

        // A new user left without a name is dropped.
        QVERIFY(window.focusUser(kGroup));
        // Adding a user switches to the user page with an editable name field. Leaving the row
        // without a name stores nothing and leaves no tree node keyed by an empty string.
        QVERIFY(window.actions().runAction(QStringLiteral("Action_AddUser")));
        QCOMPARE(window.pages()->currentWidget(), window.userPage());
        QVERIFY(window.userNameEdit()->isEnabled());
        QVERIFY(window.focusUser(administratorsGroupName()));
        QCOMPARE(userCount(c), users);
        QVERIFY(!window.userTree()->treeModel()->indexOfKey(QString()).isValid());

        // A named one is stored under the focused user's group, its password hashed.
        const QString name = QStringLiteral("李四 \"Li\" 'x' 20%");
        const QString password = QStringLiteral("密'码\"%_x");
        // The new user is added while kUser is focused, so it takes kUser's group, kGroup, as
        // checked below.
        QVERIFY(window.focusUser(kUser));
        QVERIFY(window.actions().runAction(QStringLiteral("Action_AddUser")));
        typeInto(window.userNameEdit(), name);
        typeInto(window.passwordEdit(), password);
        typeInto(window.telephoneEdit(), QStringLiteral("020-1234'5"));
        // Moving focus away is what stores the new row, together with its name, password and
        // telephone.
        QVERIFY(window.focusUser(kGroup));
        QCOMPARE(userCount(c), users + 1);
        QCOMPARE(userValue(c, name, QStringLiteral("User_Group")).toString(), kGroup);
        QCOMPARE(userValue(c, name, QStringLiteral("type")).toInt(), 1);
        QCOMPARE(userValue(c, name, QStringLiteral("telephone")).toString(), QStringLiteral("020-1234'5"));
        const QString stored = userValue(c, name, QStringLiteral("password")).toString();
        // The stored password is not the plain text, but PasswordHash::verify accepts it.
        QVERIFY(stored != password);
        QVERIFY(PasswordHash::verify(stored, password));

        // The password field never shows the stored value; left untouched, the password stays.
        QVERIFY(window.focusUser(kUser));
        // The password field stays empty for a user who has a password.
        QVERIFY(window.passwordEdit()->text().isEmpty());
        const QString oldHash = userValue(c, kUser, QStringLiteral("password")).toString();
        typeInto(window.emailEdit(), QStringLiteral("z@x.cn"));
        QVERIFY(window.focusUser(kGroup));
        QCOMPARE(userValue(c, kUser, QStringLiteral("email")).toString(), QStringLiteral("z@x.cn"));
        // Only the email was edited, so the stored hash is unchanged and still verifies against
        // the original password.
        QCOMPARE(userValue(c, kUser, QStringLiteral("password")).toString(), oldHash);
        QVERIFY(PasswordHash::verify(oldHash, QStringLiteral("old'pw")));

        // A new group; its name in use by another row is refused and the row stays.
        QVERIFY(window.actions().runAction(QStringLiteral("Action_AddGroup")));
        QCOMPARE(window.pages()->currentWidget(), window.groupPage());
        // The upper-case form differs from kUser only in its Latin letters. The refusal therefore
        // shows that the name-in-use check ignores letter case.
        typeInto(window.groupNameEdit(), kUser.toUpper());
        QVERIFY(!window.actions().runAction(QStringLiteral("Action_SaveOperation")));
        QCOMPARE(dialogs->texts(QStringLiteral("error")).size(), 1);
        // Clearing is needed because typeInto inserts at the cursor rather than replacing the
        // text.
        window.groupNameEdit()->clear();
        typeInto(window.groupNameEdit(), QStringLiteral("仓库组 'B'"));
        QVERIFY(window.actions().runAction(QStringLiteral("Action_SaveOperation")));
        // A saved group is stored with User_Group "0" and type 0, the same form addRow gives
        // groups, and it becomes the focused node.
        QCOMPARE(userValue(c, QStringLiteral("仓库组 'B'"), QStringLiteral("User_Group")).toString(), QStringLiteral("0"));
        QCOMPARE(userValue(c, QStringLiteral("仓库组 'B'"), QStringLiteral("type")).toInt(), 0);
        QCOMPARE(window.userTree()->focusedKey().toString(), QStringLiteral("仓库组 'B'"));
    }

    void renamingGroupMovesItsUsersAndGrants_data() { test::addEngineRows(); }
    void renamingGroupMovesItsUsersAndGrants()
    {
        test::TempProgramFolder folder;
        Connection c(QStringLiteral("t"));
        QM_OPEN_INSTALLED(c, mDir.path());
        addRow(c, kGroup, QStringLiteral("0"), 0);
        addRow(c, kUser, kGroup, 1);
        const QList<int> ids = operationIds(c);
        test::ScriptedDialogsScope dialogs;
        TSys_User_Operation_Frm window(c);
        QVERIFY(window.focusUser(kGroup));
        // The ticked right is still pending when the window closes, so the rename and the grant
        // are stored together.
        window.clickRight(ids[0]);
        // The logged-in user belongs to the renamed group: the login state follows.
        CurrentUser().set(kUser, QString(), kGroup);
        window.groupNameEdit()->clear();
        typeInto(window.groupNameEdit(), QStringLiteral("新组名%"));
        // On closing, the user row, the pending grant and the login state all follow the new name,
        // and nothing stays under the old one.
        window.reject();
        QCOMPARE(CurrentUser().UserGroup, QStringLiteral("新组名%"));
        QCOMPARE(userValue(c, kUser, QStringLiteral("User_Group")).toString(), QStringLiteral("新组名%"));
        QCOMPARE(grantsOf(c, QStringLiteral("新组名%")), QList<int>{ids[0]});
        QVERIFY(grantsOf(c, kGroup).isEmpty());
    }

    // The window is shown and exposed because mouse clicks and key moves need real geometry and
    // focus. The test has no data rows, so it runs once, on an installed book.
    void mouseAndKeyboard()
    {
        test::InstalledProgramFolder folder;
        Connection c(QStringLiteral("t"));
        c.openFile(folder.firstBookFile());
        addRow(c, kGroup, QStringLiteral("0"), 0);
        addRow(c, kUser, kGroup, 1);
        test::ScriptedDialogsScope dialogs;
        TSys_User_Operation_Frm window(c);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Keyboard moves in the user tree switch pages as clicks do.
        window.userTree()->setFocus();
        // With the tree collapsed, Down from the administrators' group lands on kGroup, and the
        // rights follow it.
        QTest::keyClick(window.userTree(), Qt::Key_Down);
        QCOMPARE(window.userTree()->focusedKey().toString(), kGroup);
        QCOMPARE(window.rightsGroup(), kGroup);
        // Expanding the tree makes kUser visible, so the next Down moves onto it and switches to
        // the user page.
        window.userTree()->expandAll();
        QTest::keyClick(window.userTree(), Qt::Key_Down);
        QCOMPARE(window.userTree()->focusedKey().toString(), kUser);
        QCOMPARE(window.pages()->currentWidget(), window.userPage());
        QTest::keyClick(window.userTree(), Qt::Key_Up);
        QCOMPARE(window.pages()->currentWidget(), window.groupPage());

        // A click on a right toggles it; a click on an expand button does not.
        RightsTree *tree = window.rightsTree();
        ui::TreeListModel *model = tree->treeModel();
        QModelIndex parent;
        // The loop finds the first top-level right that has children, because only such a row has
        // an expand button to click.
        for (int i = 0; i < model->rowCount() && !parent.isValid(); ++i) {
            if (model->rowCount(model->index(i, 0)) > 0)
                parent = model->index(i, 0);
        }
        QVERIFY(parent.isValid());
        const QRect rect = tree->visualRect(parent);
        const QPoint onText = rect.center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, onText);
        QVERIFY(model->isChecked(parent));
        QVERIFY(window.rightsChanged());
        // Half an indentation to the left of the item's rectangle falls in the branch area.
        // Clicking there expands the row and leaves its tick as it was.
        const QPoint onBranch(rect.left() - tree->indentation() / 2, rect.center().y());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, onBranch);
        QVERIFY(tree->isExpanded(parent));
        QVERIFY(model->isChecked(parent));
        // A second click on the text clears the tick, so text clicks toggle.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, onText);
        QVERIFY(!model->isChecked(parent));
        window.reject();
    }
};

QTEST_MAIN(TestUserOperation)
#include "tst_useroperation.moc"
