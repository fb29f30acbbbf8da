#include "db/bookbackup.h"

#include "app/error.h"
#include "app/loginstate.h"
#include "db/connection.h"
#include "db/listedbook.h"
#include "db/query.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

namespace qm {

void BookBackup::copy(Connection &connection, const QString &targetFile)
{
    const QString statement = connection.dialect().copyToFile();
    if (statement.isEmpty())
        throw Error(QStringLiteral("数据库服务器上的账本请用服务器自带的备份工具（pg_dump）备份"));
    const QFileInfo target(targetFile);
    if (target.exists())
        throw Error(QStringLiteral("备份文件已存在，不会覆盖：%1").arg(target.absoluteFilePath()));
    if (!target.absoluteDir().exists())
        throw Error(QStringLiteral("备份文件所在的文件夹不存在：%1").arg(target.absolutePath()));
    Query query(connection, statement);
    query.bind(QStringLiteral("file"), target.absoluteFilePath());
    query.execute();
}

void BookBackup::run(const QString &book, const QString &targetFile)
{
    if (!SoftwareInfo().IsAccess)
        throw Error(QStringLiteral("数据库服务器上的账本请用服务器自带的备份工具（pg_dump）备份"));
    Connection source(QStringLiteral("qm_backup_book_") + QUuid::createUuid().toString(QUuid::Id128));
    openListedBook(source, book);
    copy(source, targetFile);
}

} // namespace qm
