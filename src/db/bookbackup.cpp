#include "db/bookbackup.h"

#include "app/error.h"
#include "app/loginstate.h"
#include "db/connection.h"
#include "db/listedbook.h"
#include "db/installationcheck.h"
#include "db/query.h"
#include "db/schemaupgrade.h"
#include "db/sqlitepages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace qm {

void BookBackup::copy(Connection &connection, const QString &targetFile)
{
    if (!connection.dialect().isSQLite())
        throw Error(QStringLiteral("数据库服务器上的账本请用服务器自带的备份工具（pg_dump）备份"));
    const QFileInfo target(targetFile);
    if (target.exists())
        throw Error(QStringLiteral("备份文件已存在，不会覆盖：%1").arg(target.absoluteFilePath()));
    if (!target.absoluteDir().exists())
        throw Error(QStringLiteral("备份文件所在的文件夹不存在：%1").arg(target.absolutePath()));

    // A damaged or empty book is not worth a file that looks like a backup:
    // the copy is checked (a damaged page is copied as it is and found
    // there). A book of an earlier version lacks tables of this one: its
    // file is checked, its tables after its upgrade.
    const auto problemsOf = [](Connection &book) {
        return SchemaUpgrade(book, DatabaseKind::AccountBook).needed() && !SchemaUpgrade(book, DatabaseKind::AccountBook).tooNew()
            ? InstallationCheck::integrityProblems(book)
            : InstallationCheck::checkAccountBook(book);
    };

    // Written under a temporary name beside the target and renamed at the
    // end: an interruption never leaves a half-written file under the real
    // name, and a retry is not blocked by one.
    const QString pending = target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".")
                            + QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral(".part");
    try {
        {
            // One read transaction of the book for the whole copy: one state of it.
            Connection written(QStringLiteral("qm_backup_verify_") + QUuid::createUuid().toString(QUuid::Id128));
            written.createFile(pending);
            copySqlitePages(connection, written);
            QStringList copyProblems;
            try {
                copyProblems = problemsOf(written);
            } catch (const Error &error) {
                copyProblems << error.message();
            }
            if (!copyProblems.isEmpty())
                throw Error(QStringLiteral("备份文件写出后检查未通过：%1").arg(copyProblems.join(QStringLiteral("；"))));
        }
        if (!QFile::rename(pending, target.absoluteFilePath()))
            throw Error(QStringLiteral("无法把备份文件改名为 %1（它可能已被别人建立）").arg(target.absoluteFilePath()));
    } catch (...) {
        QFile::remove(pending);
        QFile::remove(pending + QStringLiteral("-journal"));
        throw;
    }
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
