/*
 * Runs the users-and-rights SQL on one Connection, every name going in as a bound parameter;
 * saveGrants and remove each wrap their statements in one Transaction and commit only after the
 * last one ran.
 */
#include "admin/useraccounts.h"

#include "db/builtinaccounts.h"
#include "db/connection.h"
#include "db/query.h"

namespace qm {

UserAccounts::UserAccounts(Connection &connection)
    : mConnection(connection)
{
}

RowSet UserAccounts::rightsOf(const QString &group)
{
    // The user filter sits inside the joined subquery, not in a WHERE, so operations without a
    // grant stay in the result with a null Action_id and img_no 0.
    Query query(mConnection, QStringLiteral(
        "SELECT a.*, b.User_name AS user_name,"
        " CASE WHEN b.Action_id IS NULL THEN 0 ELSE 1 END AS img_no"
        " FROM Sys_Operation_Table a"
        " LEFT JOIN (SELECT User_name, Action_id FROM Sys_user_Operation WHERE User_name = :user_name) b"
        " ON a.id = b.Action_id ORDER BY a.id"));
    query.bind(QStringLiteral("user_name"), group);
    return query.open();
}

void UserAccounts::saveGrants(const QString &group, const QList<int> &actionIds)
{
    Transaction transaction(mConnection, true);
    // Delete, then insert: an empty actionIds leaves the group with no grants at all.
    Query remove(mConnection, QStringLiteral("DELETE FROM Sys_user_Operation WHERE User_name = :user_name"));
    remove.bind(QStringLiteral("user_name"), group).execute();
    Query insert(mConnection, QStringLiteral("INSERT INTO Sys_user_Operation (User_name, Action_id) VALUES (:user_name, :action_id)"));
    for (int id : actionIds) {
        // One prepared statement, rebound for each id.
        insert.bind(QStringLiteral("user_name"), group).bind(QStringLiteral("action_id"), id);
        insert.execute();
    }
    transaction.commit();
}

void UserAccounts::remove(const QString &name, bool isGroup)
{
    Transaction transaction(mConnection, true);
    if (isGroup) {
        // Grant rows are keyed by the group's name, so they are cleared along with the group's own
        // row.
        Query grants(mConnection, QStringLiteral("DELETE FROM Sys_user_Operation WHERE User_name = :user_name"));
        grants.bind(QStringLiteral("user_name"), name).execute();
    }
    Query row(mConnection, QStringLiteral("DELETE FROM Sys_user WHERE User_name = :user_name"));
    row.bind(QStringLiteral("user_name"), name).execute();
    transaction.commit();
}

void UserAccounts::renameGroup(const QString &oldName, const QString &newName)
{
    // Only rows whose type is 1 are moved; neither UPDATE opens a transaction of its own.
    Query users(mConnection, QStringLiteral("UPDATE Sys_user SET User_Group = :new_name WHERE User_Group = :old_name AND type = 1"));
    users.bind(QStringLiteral("new_name"), newName).bind(QStringLiteral("old_name"), oldName).execute();
    Query grants(mConnection, QStringLiteral("UPDATE Sys_user_Operation SET User_name = :new_name WHERE User_name = :old_name"));
    grants.bind(QStringLiteral("new_name"), newName).bind(QStringLiteral("old_name"), oldName).execute();
}

bool UserAccounts::isNameTaken(const QString &name, const QVariant &exceptId)
{
    Query query(mConnection, QStringLiteral("SELECT COUNT(*) FROM Sys_user WHERE User_name = :user_name AND id <> :id"));
    // A null id would make `id <> NULL` unknown for every row, so no name would ever count as
    // taken; -1 is bound instead.
    query.bind(QStringLiteral("user_name"), name).bind(QStringLiteral("id"), exceptId.isNull() ? QVariant(-1) : exceptId);
    return query.open().value(0, 0).toInt() > 0;
}

void UserAccounts::clearScratchTable()
{
    Query(mConnection, QStringLiteral("DELETE FROM temp_User_Operation")).execute();
}

QString UserAccounts::deleteRefusal(const QString &name)
{
    // Exact, case-sensitive comparison of the two names.
    if (name == superUserName())
        return QStringLiteral("这是系统默认用户,不能删除");
    if (name == administratorsGroupName())
        return QStringLiteral("这是系统组,不能删除");
    return QString();
}

} // namespace qm
