#pragma once

#include <QString>
#include <QStringList>

namespace qm {

class Connection;

/// A new installation: the system database DB/System.db listing an
/// ordinary account book (offered at login) and an empty model book, both
/// book files with their starting rows, and config.ini pointing at the
/// ordinary book. Used by the program's first start, by `quillmoor-admin
/// init` and by the tests.
///
/// Starting rows of a book: the super user "超级用户" with the password's
/// Argon2id hash, the group "管理员组" granted every guarded operation, every
/// running-number counter with its seed, the parameters and their bindings,
/// the root categories, the firm's record, the default price table and the
/// guarded operations (GuardedOperations).
class Installation
{
public:
    /// The stored path of the system database.
    static QString systemDatabasePath() { return QStringLiteral("DB\\System.db"); }
    /// The stored path of the ordinary book of a new installation.
    static QString firstBookPath() { return QStringLiteral("db\\UserAccountBook001.db"); }
    /// The stored path of the model book of a new installation.
    static QString modelBookPath() { return QStringLiteral("db\\UserAccountBook000.db"); }

    /// True when the program folder has no system database yet.
    static bool isMissing();

    /// Creates a new installation in the program folder with
    /// `superUserPassword` (not empty) for the super user. With a database
    /// server configured (config.ini DBType), the server's database receives
    /// the account book's tables when it has none yet, and the system
    /// database lists it. On failure nothing is left behind. Throws qm::Error.
    static void create(const QString &superUserPassword);

    /// What resumeInterrupted() found.
    enum class Resume { NothingLeft, Finished, CleanedUp };

    /// Deals with what an interrupted create() left: files are written under
    /// pending names (".new") and put in place books first, system database
    /// last. When the pending system database is complete, the installation
    /// is finished (Finished); otherwise the pending files are removed
    /// (CleanedUp) and create() may run again. Throws qm::Error when a file
    /// cannot be renamed.
    static Resume resumeInterrupted();

    /// What an interrupted installation left in a program folder without a
    /// system database, each with how to repair it; empty when nothing.
    static QStringList interruptionProblems();

    /// Creates the system database's tables on an empty database.
    static void installSystemDatabase(Connection &connection);

    /// Creates an account book's tables, views and starting rows on an empty
    /// database (SQLite file or PostgreSQL database), in one transaction.
    /// `superUserPasswordHash` is a PasswordHash::hash().
    static void installAccountBook(Connection &connection, const QString &superUserPasswordHash);

private:
    /// config.ini's starting values where they are empty.
    static void writeStartingSettings();
};

} // namespace qm
