#pragma once

#include <QString>

namespace qm {
class Connection;
}

namespace qm::test {

/// Loads a dump of a whole database written by the engine's own tool
/// (`sqlite3 .dump`, `pg_dump --inserts`) into the empty database of
/// `connection`, in one transaction. The dump's own transaction and session
/// settings (pragmas, PostgreSQL's search path) are left out, so
/// `connection` keeps its own. Throws qm::Error.
void loadSqlDump(Connection &connection, const QString &file);

/// The folder of the fixture books (tests/upgrade/books in the sources).
QString fixtureBooksDir();

} // namespace qm::test
