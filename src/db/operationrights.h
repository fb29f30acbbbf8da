#pragma once

#include "app/error.h"

#include <QList>
#include <QString>

class QAction;

namespace qm {

class Connection;

/// The refusal of a rights check. Its message is the one fixed text the user sees.
class RightsRefused : public Error
{
public:
    RightsRefused();
    /// "对不起，您没有该功能的操作权限，详情请询问管理员。"
    static QString refusalMessage();
};

/// Rights to run window actions: Sys_Operation_Table lists the guarded
/// actions (form name + action name), Sys_user_Operation the groups that
/// may run them. Each call reads the tables afresh.
class OperationRights
{
public:
    explicit OperationRights(Connection &connection);

    /// Whether `userName` (member of `userGroup`) may run `actionName` of the
    /// window `formName` (both names in any letter case). Returns true when
    /// the action may run; throws RightsRefused when it may not, and
    /// qm::DbError when the tables cannot be read.
    ///
    /// The super user may run everything. Otherwise an action may run when it
    /// has no row (it is not under rights management), when one of its rows
    /// is open to everyone (isControl 0), or when the user's group holds a
    /// grant for one of its rows.
    bool check(const QString &userName, const QString &userGroup,
               const QString &actionName, const QString &formName);

    /// Adds a Sys_Operation_Table row for each action (its objectName and
    /// caption, in lower case) of the window `formName`, under the parent
    /// node `parentModel` / `parentId` (the window's own form name and -1 at
    /// the top level), leaving isControl unset (guarded). Actions that already
    /// have a row for this window are skipped, so running it again adds
    /// nothing. All rows or none are written.
    void registerOperations(const QList<QAction *> &actions, const QString &formName,
                            const QString &parentModel, int parentId);

private:
    Connection &mConnection;
};

/// Checks the right of CurrentUser() to run `actionName` of the window
/// `formName` on the open account book. Returns true or throws RightsRefused.
bool CheckOperationRight(const QString &actionName, const QString &formName);

/// OperationRights::registerOperations on the open account book.
void RegisterOperations(const QList<QAction *> &actions, const QString &formName,
                        const QString &parentModel, int parentId);

} // namespace qm
