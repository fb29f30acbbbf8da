/*
 * Hashes a new password and stores it on the user's Sys_user row, with both the hash and the name
 * bound, then returns the hash.
 */
#include "admin/passwordchange.h"

#include "app/error.h"
#include "db/passwordhash.h"
#include "db/query.h"

namespace qm {

PasswordChange::PasswordChange(Connection &connection)
    : mConnection(connection)
{
}

QString PasswordChange::change(const QString &userName, const QString &newPassword)
{
    const QString hash = PasswordHash::hash(newPassword);
    Query update(mConnection, QStringLiteral("UPDATE Sys_user SET password = :password WHERE User_name = :user_name"));
    update.bind(QStringLiteral("password"), hash).bind(QStringLiteral("user_name"), userName);
    // Zero affected rows means the name matched no user, so nothing was changed.
    if (update.execute() == 0)
        throw Error(QStringLiteral("找不到用户[%1]，密码没有修改").arg(userName));
    return hash;
}

} // namespace qm
