#pragma once

#include "db/dialect.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QSqlQuery;

namespace qm {

/// Where a server database lives. Each value is a connection property of its
/// own, never spliced into a connection string.
struct ServerParams
{
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString password;

    /// Splits "host" or "host:port" into host and port.
    static ServerParams fromServerSetting(const QString &server);
};

/// One database connection (an embedded SQLite file or a PostgreSQL
/// database) with its dialect and transactions. Other processes may use the
/// same database at once.
///
/// Transactions nest: the outermost begin/commit/rollback is a real
/// transaction, inner ones are savepoints.
class Connection
{
public:
    /// `name` identifies the connection within the process (it must be unique).
    explicit Connection(const QString &name);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    const QString &name() const { return mName; }

    /// Opens an existing SQLite file. A missing file is an error, never a
    /// reason to create one. Throws qm::DbError.
    void openFile(const QString &path);

    /// Creates a new SQLite file (which must not exist yet) and opens it.
    void createFile(const QString &path);

    /// Opens a PostgreSQL database. Throws qm::DbError with the server's text.
    void openServer(const ServerParams &params);

    void close();
    bool isOpen() const;

    Engine engine() const { return mDialect.engine(); }
    const Dialect &dialect() const { return mDialect; }
    /// The file of an embedded database, empty for a server.
    const QString &filePath() const { return mFilePath; }

    /// The underlying Qt connection, for queries.
    QSqlDatabase database() const;

    /// Starts a transaction. With `forWriting`, SQLite takes its write lock at
    /// once, so that nothing can change between the transaction's reads and writes.
    void beginTransaction(bool forWriting = false);
    /// Starts the outermost transaction holding the database for this
    /// connection alone: on SQLite nobody else reads or writes until it ends;
    /// on PostgreSQL the caller locks the tables it needs.
    void beginExclusiveTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return mDepth > 0; }

    /// Registers `undo` for the work done so far in the open transaction: it
    /// runs when that work is rolled back (a rollback of the savepoint it was
    /// done in or of any that encloses it, or of the outermost transaction,
    /// also after a failed COMMIT or a closed connection), and is forgotten
    /// when the outermost transaction commits. Steps run newest first.
    /// Outside a transaction nothing is registered. `owner` names the object
    /// the step belongs to, for forgetRollbackSteps().
    void onRollback(const void *owner, std::function<void()> undo);
    /// Forgets the steps `owner` registered (an object that goes away).
    void forgetRollbackSteps(const void *owner);

    /// Called after a statement failed with `error`: when this is a server
    /// connection outside a transaction whose link to the server is gone (a
    /// server restart, a dropped network), opens it again and returns true,
    /// so the caller may run the statement once more. Returns false when the
    /// link is alive (the statement itself failed) or cannot be judged.
    /// Throws qm::DbError saying that the server cannot be reached when the
    /// new connection fails.
    bool reconnectIfLost(const QSqlError &error);

    /// Names of the tables and views (lower case), for checking names that
    /// are about to be used in a statement.
    QStringList tableNames() const;
    /// Names of the columns of a table or view (lower case); empty when it does not exist.
    QStringList columnNames(const QString &table) const;
    /// True when `table` is a table or view of this database (any letter case).
    bool hasTable(const QString &table) const;

    /// Runs a statement that needs no parameters (DDL, pragmas). Throws qm::DbError.
    void execute(const QString &sql);

private:
    /// Adds and opens a SQLite connection on `path` (which openFile or createFile checked).
    void openSqlite(const QString &path);
    void openDatabase();
    /// Runs a catalogue statement, once more after a lost server link was
    /// opened again (as every other statement is). Throws qm::DbError.
    QSqlQuery runCatalogue(const QString &sql) const;
    /// Runs (newest first) and forgets the undo steps of work above `depth`.
    void undoAbove(int depth);

    struct RollbackStep
    {
        int depth;
        const void *owner;
        std::function<void()> undo;
    };

    QString mName;
    Dialect mDialect{Engine::SQLite};
    QString mFilePath;
    int mDepth = 0;
    QVector<RollbackStep> mRollbackSteps;
};

/// Runs the statements of one unit of work in a transaction: commit() makes
/// them stick; leaving the scope without commit() rolls them back.
class Transaction
{
public:
    explicit Transaction(Connection &connection, bool forWriting = false);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    Connection &mConnection;
    bool mOpen = true;
};

} // namespace qm
