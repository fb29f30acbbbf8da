#pragma once

#include "db/connection.h"

#include <QString>
#include <QStringList>

namespace qm {

/// The PostgreSQL client programs (pg_dump, pg_restore) that save and
/// restore a book on a server, run as child processes. The password and
/// the address go to them through the environment (PGPASSWORD and
/// friends), never on the command line, where every user could read them.
class PgTools
{
public:
    /// The major version of the server of `connection` (15 for 15.5).
    static int serverMajor(Connection &connection);

    /// The program `program` ("pg_dump", "pg_restore") that can work with a
    /// server of version `serverMajor`: Debian's /usr/lib/postgresql/N/bin
    /// of that version first, else one on the PATH that is not older.
    /// `searchPath` replaces the PATH's folders (tests). Throws qm::Error
    /// naming the Debian package that provides it when there is none.
    static QString find(const QString &program, int serverMajor, const QStringList &searchPath = {});

    /// The value of --dbname that names `database` as a quoted connection
    /// setting: whatever the name holds, it stays a database name.
    static QString databaseArgument(const QString &database);

    /// Runs `program` with `arguments` for the database of `params`.
    /// Returns its standard output; throws qm::Error with its own
    /// message when it fails.
    static QByteArray run(const QString &program, const QStringList &arguments, const ServerParams &params);
};

} // namespace qm
