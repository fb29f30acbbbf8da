#pragma once

#include <QString>

namespace qm {

class Connection;

/// Sets a user's password on an account book: the new password is stored as
/// an Argon2id hash, the name is bound.
class PasswordChange
{
public:
    explicit PasswordChange(Connection &connection);

    /// Stores `newPassword` (which may be empty) for the user `userName`;
    /// returns the stored hash. Throws qm::Error when no such user exists.
    QString change(const QString &userName, const QString &newPassword);

private:
    Connection &mConnection;
};

} // namespace qm
