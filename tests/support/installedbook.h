#pragma once

#include "db/connection.h"
#include "support/testenv.h"

#include <QString>

namespace qm::test {

/// The super user's password of the installations the tests make.
QString testSuperUserPassword();
/// Its Argon2id hash, made once per test process.
QString testSuperUserPasswordHash();

/// A fresh program folder in a temporary directory with a new installation
/// on SQLite (system database, ordinary book, model book), made the way the
/// program's first start makes it. The login state is initialised over it.
class InstalledProgramFolder : public TempProgramFolder
{
public:
    explicit InstalledProgramFolder(const QString &ini = QString());
    /// Real path of the ordinary account book's file.
    QString firstBookFile() const;
};

/// Installs the account book's tables, views and starting rows into the
/// empty database of `connection` (a new SQLite file or a database from
/// PgServer::createDatabase()).
void installAccountBook(Connection &connection);

/// Opens `connection` on a new installed account book of `engine`.
bool openInstalledBook(Connection &connection, Engine engine, const QString &dir);

/// Opens an installed account book for the current engine row or ends the test function.
#define QM_OPEN_INSTALLED(connection, dir) \
    do { \
        if (!qm::test::openInstalledBook(connection, qm::test::currentEngine(), dir)) \
            return; \
    } while (false)

} // namespace qm::test
