#include "db/connection.h"

#include "db/dberror.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

namespace qm {

ServerParams ServerParams::fromServerSetting(const QString &server)
{
    ServerParams params;
    const QString trimmed = server.trimmed();
    const int colon = trimmed.lastIndexOf(QLatin1Char(':'));
    bool ok = false;
    const int port = colon > 0 ? trimmed.mid(colon + 1).toInt(&ok) : 0;
    if (ok && port > 0 && port < 65536) {
        params.host = trimmed.left(colon);
        params.port = port;
    } else {
        params.host = trimmed;
    }
    return params;
}

Connection::Connection(const QString &name)
    : mName(name)
{
}

Connection::~Connection()
{
    close();
    if (QSqlDatabase::contains(mName))
        QSqlDatabase::removeDatabase(mName);
}

QSqlDatabase Connection::database() const { return QSqlDatabase::database(mName, false); }

bool Connection::isOpen() const { return QSqlDatabase::contains(mName) && database().isOpen(); }

void Connection::close()
{
    if (!QSqlDatabase::contains(mName))
        return;
    {
        QSqlDatabase db = database();
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(mName);
    // A transaction open on the closed connection went with it.
    undoAbove(0);
    mDepth = 0;
    mFilePath.clear();
}

void Connection::openFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        throw DbError(QStringLiteral("找不到数据库文件：%1").arg(path));
    openSqlite(path);
    // Fail now, not at the first query, when the file is not a database.
    QSqlQuery probe(database());
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        const DbError error = DbError::from(probe.lastError(), path);
        close();
        throw error;
    }
}

void Connection::createFile(const QString &path)
{
    if (QFileInfo::exists(path))
        throw DbError(QStringLiteral("数据库文件已存在：%1").arg(path));
    openSqlite(path);
}

void Connection::openSqlite(const QString &path)
{
    close();
    mDialect = Dialect(Engine::SQLite);
    mFilePath = QFileInfo(path).absoluteFilePath();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mName);
        db.setDatabaseName(mFilePath);
        // Other program instances may hold a short write lock: wait for it.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    }
    openDatabase();
    execute(QStringLiteral("PRAGMA foreign_keys=ON"));
}

void Connection::openServer(const ServerParams &params)
{
    close();
    mDialect = Dialect(Engine::PostgreSQL);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), mName);
        db.setHostName(params.host);
        db.setPort(params.port);
        db.setDatabaseName(params.database);
        db.setUserName(params.user);
        db.setPassword(params.password);
        db.setConnectOptions(QStringLiteral("connect_timeout=10"));
        // Decimals arrive as doubles rather than text.
        db.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    }
    openDatabase();
}

void Connection::openDatabase()
{
    QSqlDatabase db = database();
    if (!db.open()) {
        const DbError error = DbError::from(db.lastError());
        db = QSqlDatabase();
        close();
        throw error;
    }
}

bool Connection::reconnectIfLost(const QSqlError &error)
{
    if (mDialect.isSQLite() || mDepth > 0 || !QSqlDatabase::contains(mName))
        return false;
    QSqlDatabase db = database();
    if (db.isOpen()) {
        if (error.type() != QSqlError::ConnectionError) {
            QSqlQuery probe(db);
            if (probe.exec(QStringLiteral("SELECT 1")))
                return false; // the link is alive: the statement itself failed
        }
        db.close();
    }
    if (!db.open()) {
        throw DbError(QStringLiteral("无法连接数据库服务器（%1）。请检查服务器和网络，然后在系统设置菜单中点“重新登陆”重试。\n\n详细信息：%2")
                          .arg(db.hostName(), db.lastError().text().trimmed()));
    }
    return true;
}

void Connection::execute(const QString &sql)
{
    QSqlQuery query(database());
    if (query.exec(sql))
        return;
    const QSqlError error = query.lastError();
    if (!reconnectIfLost(error))
        throw DbError::from(error);
    QSqlQuery again(database());
    if (!again.exec(sql))
        throw DbError::from(again.lastError());
}

void Connection::beginTransaction(bool forWriting)
{
    if (mDepth == 0)
        execute(forWriting ? mDialect.beginWriteTransaction() : QStringLiteral("BEGIN"));
    else
        execute(QStringLiteral("SAVEPOINT qm_sp%1").arg(mDepth));
    ++mDepth;
}

void Connection::beginExclusiveTransaction()
{
    if (mDepth > 0)
        throw DbError(QStringLiteral("已有进行中的事务，无法独占数据库"));
    execute(mDialect.isSQLite() ? QStringLiteral("BEGIN EXCLUSIVE") : QStringLiteral("BEGIN"));
    ++mDepth;
}

void Connection::commit()
{
    if (mDepth == 0)
        throw DbError(QStringLiteral("没有进行中的事务"));
    if (mDepth == 1)
        execute(QStringLiteral("COMMIT"));
    else
        execute(QStringLiteral("RELEASE SAVEPOINT qm_sp%1").arg(mDepth - 1));
    --mDepth;
    if (mDepth == 0) {
        mRollbackSteps.clear();
        return;
    }
    // The released savepoint's work now belongs to the enclosing level.
    for (RollbackStep &step : mRollbackSteps)
        step.depth = qMin(step.depth, mDepth);
}

void Connection::rollback()
{
    if (mDepth == 0)
        return;
    --mDepth;
    // The copies in memory follow the database back first: whatever the
    // ROLLBACK statement itself does, the work above this level is gone.
    undoAbove(mDepth);
    if (mDepth == 0) {
        // A transaction whose server link was lost ended with it (the server
        // rolled it back): the link is opened again for what follows, and no
        // ROLLBACK is sent over the new one.
        QSqlQuery query(database());
        if (!query.exec(QStringLiteral("ROLLBACK"))) {
            const QSqlError error = query.lastError();
            if (!reconnectIfLost(error))
                throw DbError::from(error);
        }
    } else {
        execute(QStringLiteral("ROLLBACK TO SAVEPOINT qm_sp%1").arg(mDepth));
        execute(QStringLiteral("RELEASE SAVEPOINT qm_sp%1").arg(mDepth));
    }
}

void Connection::onRollback(const void *owner, std::function<void()> undo)
{
    if (mDepth > 0)
        mRollbackSteps.append({mDepth, owner, std::move(undo)});
}

void Connection::forgetRollbackSteps(const void *owner)
{
    mRollbackSteps.removeIf([owner](const RollbackStep &step) { return step.owner == owner; });
}

void Connection::undoAbove(int depth)
{
    QVector<RollbackStep> undone;
    for (int i = int(mRollbackSteps.size()) - 1; i >= 0; --i) {
        if (mRollbackSteps[i].depth > depth) {
            undone.append(std::move(mRollbackSteps[i]));
            mRollbackSteps.remove(i);
        }
    }
    for (RollbackStep &step : undone)
        step.undo();
}

QSqlQuery Connection::runCatalogue(const QString &sql) const
{
    QSqlQuery query(database());
    if (query.exec(sql))
        return query;
    const QSqlError error = query.lastError();
    // The link is the connection's state, not what the catalogue says.
    if (!const_cast<Connection *>(this)->reconnectIfLost(error))
        throw DbError::from(error);
    QSqlQuery again(database());
    if (!again.exec(sql))
        throw DbError::from(again.lastError());
    return again;
}

QStringList Connection::tableNames() const
{
    QSqlQuery query = runCatalogue(mDialect.isSQLite()
        ? QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type IN ('table','view')")
        : QStringLiteral("SELECT lower(table_name) FROM information_schema.tables WHERE table_schema = current_schema()"));
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

bool Connection::hasTable(const QString &table) const
{
    return tableNames().contains(table.toLower());
}

QStringList Connection::columnNames(const QString &table) const
{
    // Only names the database lists reach the statement, quoted. An empty
    // result of an ordinary statement gives the columns through the same
    // reconnection as every statement (the driver's catalogue lookup answers
    // "no columns" on a lost link).
    if (!hasTable(table))
        return {};
    const QSqlRecord record =
        runCatalogue(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(Dialect::quotedIdentifier(table.toLower()))).record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i).toLower();
    return names;
}

Transaction::Transaction(Connection &connection, bool forWriting)
    : mConnection(connection)
{
    mConnection.beginTransaction(forWriting);
}

Transaction::~Transaction()
{
    if (!mOpen)
        return;
    try {
        mConnection.rollback();
    } catch (...) {
        // The connection is gone; its transaction went with it.
    }
}

void Transaction::commit()
{
    mConnection.commit();
    mOpen = false;
}

} // namespace qm
