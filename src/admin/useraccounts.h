#pragma once

#include "db/rowset.h"

#include <QList>
#include <QString>

namespace qm {

class Connection;

/// Users, groups and the grants of groups on an account book: the writes of
/// the users-and-rights window that go beyond one row of Sys_user.
///
/// Names are always bound values, so any name (quotes, "%", Chinese) works.
class UserAccounts
{
public:
    explicit UserAccounts(Connection &connection);

    /// Every operation of Sys_Operation_Table with the columns of that
    /// table, plus `user_name` and `img_no` (1 when `group` holds a grant for
    /// it, else 0), in the order of the operations' ids.
    RowSet rightsOf(const QString &group);

    /// Replaces the grants of `group` by one grant per id of `actionIds`, in
    /// one transaction: other workstations see the old grants or the new
    /// ones, never a group without grants.
    void saveGrants(const QString &group, const QList<int> &actionIds);

    /// Deletes a user, or a group with its grants (its users stay and keep
    /// the group's name), in one transaction.
    void remove(const QString &name, bool isGroup);

    /// Moves the users and the grants of the group `oldName` to `newName`
    /// (run in the transaction that renames the group's own row).
    void renameGroup(const QString &oldName, const QString &newName);

    /// True when a row other than `exceptId` (null for none) is called
    /// `name`; names compare as the database compares them (letter case ignored).
    bool isNameTaken(const QString &name, const QVariant &exceptId);

    /// Empties the scratch table temp_User_Operation.
    void clearScratchTable();

    /// The message that refuses to delete `name` (the super user and the
    /// administrators' group), or an empty text when it may be deleted.
    static QString deleteRefusal(const QString &name);

private:
    Connection &mConnection;
};

} // namespace qm
