#pragma once

#include "db/bufferedtable.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/tablecursor.h"

#include <memory>

namespace qm {

/// The program's two database connections and the data sets every window
/// shares. Created once at start-up; nothing else opens a connection.
///
/// - ADOConnection_system: always the embedded system database DB\System.db.
/// - ADOConnection_Main: the open account book, an embedded file named by
///   config.ini DB/Path, or the PostgreSQL database of the SQL_SERVER section.
class TDataModule1
{
public:
    TDataModule1();
    ~TDataModule1();

    /// The one instance, or nullptr before it is created.
    static TDataModule1 *instance();

    Connection ADOConnection_system{QStringLiteral("ADOConnection_system")};
    Connection ADOConnection_Main{QStringLiteral("ADOConnection_Main")};

    /// The shared units of measure, edited with batch updates.
    BufferedTable &ADOTable_Unit() { return *mUnit; }
    /// The users and groups of the open account book.
    TableCursor &ADOTable_Sys_user() { return *mSysUser; }

    /// Rebuilds and reopens both connections from the current settings, then
    /// opens the units and users tables. Throws qm::Error with the engine's
    /// text on any failure; connections opened before it stay open.
    void OpenConnections();

    /// The server connection described by config.ini's SQL_SERVER section
    /// (Database, Username and password descrambled).
    static ServerParams serverParamsFromConfig();

    /// Runs a row-returning statement in the shared query; the rows stay
    /// available until the next call.
    RowSet &OpenSharedQuery(const QString &sql, const QVariantMap &values = QVariantMap());
    /// Runs a statement without rows in the shared command query; returns the
    /// number of rows it changed.
    int ExecSharedCommand(const QString &sql, const QVariantMap &values = QVariantMap());

private:
    std::unique_ptr<BufferedTable> mUnit;
    std::unique_ptr<TableCursor> mSysUser;
    std::unique_ptr<Query> mQry;
    std::unique_ptr<Query> mQrycmd;
};

/// Shortcut for the open account book's connection.
Connection &mainConnection();

} // namespace qm
