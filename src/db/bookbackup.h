#pragma once

#include <QString>

namespace qm {

class Connection;

/// A consistent copy of an account book, made while the program may be
/// using it: the copy is one snapshot of the database, never a file caught
/// half-way through a write.
class BookBackup
{
public:
    /// Copies the book listed in the system database under `book` (its name,
    /// its database name or its ID) to `targetFile`, which must not exist.
    /// Throws qm::Error with a message for the user.
    static void run(const QString &book, const QString &targetFile);

    /// Copies the database of `connection` to `targetFile` (which must not exist).
    static void copy(Connection &connection, const QString &targetFile);
};

} // namespace qm
