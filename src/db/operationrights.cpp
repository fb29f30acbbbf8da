/*
 * Decides whether a user's group may run a window action, and registers window actions as guarded
 * operations, using Sys_Operation_Table and Sys_user_Operation on a given connection. Action and
 * form names are lower-cased in Latin letters only before binding, the same way registerOperations
 * stores them. CheckOperationRight and RegisterOperations apply this to the main connection and
 * the current user.
 */
#include "db/operationrights.h"

#include "app/loginstate.h"
#include "db/builtinaccounts.h"
#include "db/connection.h"
#include "db/datamodule.h"
#include "db/query.h"

#include <QAction>
#include <QRegularExpression>

namespace qm {

namespace {

/// Lower case of the Latin letters A to Z only, as names are stored.
QString latinLower(const QString &text)
{
    QString out = text;
    // Only A to Z change; Chinese text, accented letters and other characters pass through
    // unchanged.
    for (QChar &c : out) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return out;
}

/// The caption of an action without its mnemonic markers ("&F" -> "F", "&&" -> "&").
QString plainCaption(const QAction *action)
{
    // The pattern needs a character after "&", so a lone "&" at the end of a caption stays.
    static const QRegularExpression mnemonic(QStringLiteral("&(.)"));
    QString text = action->text();
    return text.replace(mnemonic, QStringLiteral("\\1"));
}

} // namespace

RightsRefused::RightsRefused()
    : Error(refusalMessage())
{
}

QString RightsRefused::refusalMessage()
{
    return QStringLiteral("对不起，您没有该功能的操作权限，详情请询问管理员。");
}

OperationRights::OperationRights(Connection &connection)
    : mConnection(connection)
{
}

bool OperationRights::check(const QString &userName, const QString &userGroup,
                            const QString &actionName, const QString &formName)
{
    // The super user is let through without reading the database.
    if (userName == superUserName())
        return true;
    // One statement counts what the three questions need: all rows of the
    // action, those open to everyone, and those granted to the group. Names
    // compare without regard to letter case through the columns' collation.
    Query query(mConnection, QStringLiteral(
        "SELECT COUNT(*) AS all_rows,"
        " COALESCE(SUM(CASE WHEN a.isControl = 0 THEN 1 ELSE 0 END), 0) AS open_rows,"
        " COALESCE(SUM(CASE WHEN EXISTS (SELECT 1 FROM Sys_user_Operation b"
        "   WHERE b.Action_id = a.id AND b.User_name = :User_name) THEN 1 ELSE 0 END), 0) AS granted_rows"
        " FROM Sys_Operation_Table a WHERE a.Action_Name = :Action_Name AND a.Form_Name = :Form_Name"));
    // Grants are stored per group, so the group is bound to the parameter named User_name.
    // COALESCE turns the SUM over zero rows into 0 rather than null.
    query.bind(QStringLiteral("User_name"), userGroup)
        .bind(QStringLiteral("Action_Name"), latinLower(actionName))
        .bind(QStringLiteral("Form_Name"), latinLower(formName));
    const RowSet &rows = query.open();
    // The method either returns true or throws and never returns false. Example: two guarded rows
    // (isControl 1) with the group granted on one give all 2, open 0, granted 1, so it passes. No
    // rows gives all 0 and passes. Rows that are all guarded with no grant throw RightsRefused.
    if (rows.asInt(QStringLiteral("open_rows")) > 0 || rows.asInt(QStringLiteral("all_rows")) == 0
        || rows.asInt(QStringLiteral("granted_rows")) > 0)
        return true;
    throw RightsRefused();
}

void OperationRights::registerOperations(const QList<QAction *> &actions, const QString &formName,
                                         const QString &parentModel, int parentId)
{
    // commit is reached only after every action has been handled; an exception from any query
    // skips it.
    Transaction transaction(mConnection);
    for (const QAction *action : actions) {
        // The existence test compares the same lower-cased names that are inserted, so a second
        // run finds every row and adds nothing.
        Query exists(mConnection, QStringLiteral("SELECT COUNT(*) AS rc FROM Sys_Operation_Table"
                                                 " WHERE Action_Name = :Action_Name AND Form_Name = :Form_Name"));
        exists.bind(QStringLiteral("Action_Name"), latinLower(action->objectName()))
            .bind(QStringLiteral("Form_Name"), latinLower(formName));
        if (exists.open().asInt(QStringLiteral("rc")) > 0)
            continue;
        Query insert(mConnection, QStringLiteral(
            "INSERT INTO Sys_Operation_Table (Action_Name, Action_Title, Form_Name, Parent_Model, Parent_ID)"
            " VALUES (:Action_Name, :Action_Title, :Form_Name, :Parent_Model, :Parent_ID)"));
        insert.bind(QStringLiteral("Action_Name"), latinLower(action->objectName()))
            .bind(QStringLiteral("Action_Title"), latinLower(plainCaption(action)))
            .bind(QStringLiteral("Form_Name"), latinLower(formName))
            .bind(QStringLiteral("Parent_Model"), latinLower(parentModel))
            .bind(QStringLiteral("Parent_ID"), QString::number(parentId));
        insert.execute();
    }
    transaction.commit();
}

bool CheckOperationRight(const QString &actionName, const QString &formName)
{
    const TUser &user = CurrentUser();
    return OperationRights(mainConnection()).check(user.UserName, user.UserGroup, actionName, formName);
}

void RegisterOperations(const QList<QAction *> &actions, const QString &formName,
                        const QString &parentModel, int parentId)
{
    OperationRights(mainConnection()).registerOperations(actions, formName, parentModel, parentId);
}

} // namespace qm
