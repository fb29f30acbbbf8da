/*
 * Keeps the program's single data module and its two connections. A file-level pointer records the
 * live instance, and both instance() and mainConnection() read it. The constructor binds the unit
 * table, the user cursor and two shared queries to the main connection, but nothing reads rows
 * until OpenConnections() has opened the system file, then the account book (a file or a server),
 * and then reopened the two tables. The shared query and command helpers each reuse one Query
 * object, so every call replaces the statement of the previous one.
 */
#include "db/datamodule.h"

#include "app/loginstate.h"
#include "app/programfolder.h"
#include "db/dberror.h"


namespace qm {

namespace {
// Set by the constructor and cleared by the destructor; null before construction and after
// destruction.
TDataModule1 *gInstance = nullptr;
}

TDataModule1::TDataModule1()
{
    // A second instance would overwrite the pointer that mainConnection() hands out. The assertion
    // only checks this in debug builds.
    Q_ASSERT(!gInstance);
    gInstance = this;
    // These data sets are only bound to ADOConnection_Main here; they read rows in
    // OpenConnections(), after the connection is open.
    mUnit = std::make_unique<BufferedTable>(ADOConnection_Main, QStringLiteral("unit"));
    mSysUser = std::make_unique<TableCursor>(ADOConnection_Main, QStringLiteral("Sys_user"));
    mQry = std::make_unique<Query>(ADOConnection_Main);
    mQrycmd = std::make_unique<Query>(ADOConnection_Main);
}

TDataModule1::~TDataModule1()
{
    // Once cleared, mainConnection() throws instead of handing out a member of a destroyed object.
    gInstance = nullptr;
}

TDataModule1 *TDataModule1::instance() { return gInstance; }

Connection &mainConnection()
{
    // Throws qm::Error when called before the module is built or after it is gone.
    if (!gInstance)
        throw Error(QStringLiteral("数据模块尚未创建"));
    return gInstance->ADOConnection_Main;
}

ServerParams TDataModule1::serverParamsFromConfig()
{
    IniFile &config = ConfigFile();
    const QString section = QStringLiteral("SQL_SERVER");
    // The server setting supplies the host and an optional port; the other three values pass
    // through DescrambleSetting before use.
    ServerParams params = ServerParams::fromServerSetting(config.readString(section, QStringLiteral("server")));
    params.database = DescrambleSetting(config.readString(section, QStringLiteral("Database")));
    params.user = DescrambleSetting(config.readString(section, QStringLiteral("Username")));
    params.password = DescrambleSetting(config.readString(section, QStringLiteral("password")));
    return params;
}

void TDataModule1::OpenConnections()
{
    // The system database is always an embedded file and is opened first, so a failure here throws
    // before the book connection is touched.
    ADOConnection_system.openFile(ProgramFolder::resolve(QStringLiteral("DB\\System.db")));

    if (SoftwareInfo().IsAccess) {
        const QString stored = ConfigFile().readString(QStringLiteral("DB"), QStringLiteral("Path"));
        // A blank or whitespace-only Path throws DbError before any attempt to open a file.
        if (stored.trimmed().isEmpty())
            throw DbError(QStringLiteral("没有指定账本数据库文件（config.ini 的 [DB] Path 为空）"));
        ADOConnection_Main.openFile(ProgramFolder::resolve(stored));
    } else {
        ADOConnection_Main.openServer(serverParamsFromConfig());
    }

    // A reconnection reads both afresh: the book may be another one.
    mUnit->open();
    mSysUser->open();
}

RowSet &TDataModule1::OpenSharedQuery(const QString &sql, const QVariantMap &values)
{
    // Closing first drops the previous rows, so a RowSet reference from an earlier call must not
    // be used after this call.
    mQry->close();
    mQry->setSql(sql);
    // Map keys are parameter names without the colon; for example, key "id" fills ":id".
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        mQry->bind(it.key(), it.value());
    return mQry->open();
}

int TDataModule1::ExecSharedCommand(const QString &sql, const QVariantMap &values)
{
    // The command query is not closed first, because execute() returns only a changed-row count
    // and no rows are held.
    mQrycmd->setSql(sql);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        mQrycmd->bind(it.key(), it.value());
    return mQrycmd->execute();
}

} // namespace qm
