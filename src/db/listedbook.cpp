/*
 * Finds the account book that the system database lists under a name, database name or ID, and
 * opens it from its listed file or from the configured server.
 */
#include "db/listedbook.h"

#include "app/error.h"
#include "app/loginstate.h"
#include "app/programfolder.h"
#include "db/connection.h"
#include "db/datamodule.h"
#include "db/installation.h"
#include "db/query.h"

#include <QDir>
#include <QUuid>

namespace qm {

QString listedBookPath(const QString &book)
{
    Connection system(QStringLiteral("qm_listed_system_") + QUuid::createUuid().toString(QUuid::Id128));
    system.openFile(ProgramFolder::resolve(Installation::systemDatabasePath()));
    Query find(system, QStringLiteral("SELECT ID, AccountBookName, FilePath FROM AccountBook"
                                      " WHERE AccountBookName = :name OR DatabaseName = :name OR CAST(ID AS TEXT) = :name"
                                      " ORDER BY ID"));
    // The trimmed text is matched against all three columns. When several rows match, ORDER BY ID
    // makes the lowest ID win; for example, ID 7 beats a later book named "7".
    find.bind(QStringLiteral("name"), book.trimmed());
    const RowSet &rows = find.open();
    if (rows.isEmpty())
        throw Error(QStringLiteral("系统数据库中没有账本[%1]").arg(book));
    return rows.value(0, QStringLiteral("FilePath")).toString();
}

QString openListedBook(Connection &connection, const QString &book)
{
    const QString stored = listedBookPath(book);
    // On a server the stored path is still returned, although the connection ignores it.
    if (SoftwareInfo().IsAccess)
        connection.openFile(ProgramFolder::resolve(stored));
    else
        connection.openServer(TDataModule1::serverParamsFromConfig());
    return stored;
}

void openFolderBook(const QString &folder, Connection &connection, const QString &book)
{
    if (!QDir(folder).exists())
        throw Error(QStringLiteral("文件夹不存在：%1").arg(folder));
    initialiseLoginState(folder);
    openListedBook(connection, book);
}

} // namespace qm
