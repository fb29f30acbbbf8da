#pragma once

#include "db/connection.h"

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace qm::test {

/// A fresh program folder in a temporary directory, with config.ini written
/// from `ini` and the login state initialised over it. Removed at the end.
class TempProgramFolder
{
public:
    explicit TempProgramFolder(const QString &ini = QString());
    ~TempProgramFolder();

    QString path() const;
    /// Writes `contents` to a file below the folder (creating folders).
    void writeFile(const QString &relative, const QByteArray &contents) const;
    /// Copies every report template the program ships (resources/Report of
    /// the source tree, QM_SOURCE_DIR) into the folder's Report/.
    void installShippedTemplates() const;

private:
    QTemporaryDir mDir;
};

/// The PostgreSQL server the test command started (QM_TEST_PGHOST and
/// friends). Each call to createDatabase() makes a new empty database.
class PgServer
{
public:
    /// True when the test command told where the server is.
    static bool configured();
    /// Parameters of the server's maintenance database.
    static ServerParams adminParams();
    /// Creates an empty database with the citext extension; returns its parameters.
    static ServerParams createDatabase();
    /// Drops a database made by createDatabase().
    static void dropDatabase(const QString &name);
};

/// Opens `connection` on a new empty database of `engine`: a file in `dir`
/// for SQLite, a new database on the test server for PostgreSQL.
/// Fails the running test when the server is needed and not configured.
bool openEmptyDatabase(Connection &connection, Engine engine, const QString &dir);

/// Opens an empty database for the current engine row or ends the test function.
#define QM_OPEN_EMPTY(connection, dir) \
    do { \
        if (!qm::test::openEmptyDatabase(connection, qm::test::currentEngine(), dir)) \
            return; \
    } while (false)

/// Runs the event loop until something ends it (QCoreApplication::exit);
/// returns its exit code, or -1 when nothing ended it within five seconds.
int loopExitCode();

/// Adds the two engines as data rows "sqlite" and "postgresql" of a
/// data-driven test (column "engine").
void addEngineRows();
/// Adds, for each engine, the rows `add` makes: it is called with the
/// engine (the value of the column "engine", declared first by the caller)
/// and a name to start each row's name with ("sqlite", "postgresql").
void addRowsForEachEngine(const std::function<void(int engine, const QString &name)> &add);
/// The engine of the current data row.
Engine currentEngine();

} // namespace qm::test
