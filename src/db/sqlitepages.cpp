/*
 * Copies a SQLite database page by page through SQLite's backup interface, and holds a file's
 * exclusive lock on one connection for the lifetime of a SqliteHold.
 */
#include "db/sqlitepages.h"

#include "app/error.h"
#include "db/connection.h"
#include "db/sqlitereader.h"

#include <sqlite3.h>

namespace qm {

void copySqlitePages(Connection &from, Connection &to)
{
    sqlite3 *source = sqliteHandleOf(from.database());
    sqlite3 *target = sqliteHandleOf(to.database());
    if (!source || !target)
        throw Error(QStringLiteral("只能复制 SQLite 数据库文件"));
    sqlite3_backup *backup = sqlite3_backup_init(target, "main", source, "main");
    if (!backup)
        throw Error(QStringLiteral("无法开始复制数据库：%1").arg(QString::fromUtf8(sqlite3_errmsg(target))));
    // A count of -1 copies every page in one call; finish is always called to free the backup
    // object, and both results are checked.
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE || finished != SQLITE_OK)
        throw Error(QStringLiteral("数据库没有复制完：%1").arg(QString::fromUtf8(sqlite3_errstr(stepped != SQLITE_DONE ? stepped : finished))));
}

SqliteHold::SqliteHold(Connection &connection)
    : mConnection(connection)
{
    // In exclusive locking mode the lock taken by BEGIN EXCLUSIVE stays after COMMIT, so the
    // connection holds the file with no transaction open.
    mConnection.execute(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
    try {
        mConnection.execute(QStringLiteral("BEGIN EXCLUSIVE"));
        mConnection.execute(QStringLiteral("COMMIT"));
    } catch (...) {
        // If the lock cannot be taken, for instance because the file is busy, normal mode is
        // restored before rethrowing.
        mConnection.execute(QStringLiteral("PRAGMA locking_mode=NORMAL"));
        throw;
    }
}

SqliteHold::~SqliteHold()
{
    try {
        // The lock goes with the next access in normal mode.
        mConnection.execute(QStringLiteral("PRAGMA locking_mode=NORMAL"));
        mConnection.execute(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (...) {
        // A closed connection holds nothing any more.
    }
}

} // namespace qm
