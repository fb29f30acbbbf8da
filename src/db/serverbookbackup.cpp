/*
 * Writes, schedules and restores backups of a PostgreSQL book with pg_dump and pg_restore matched
 * to the server's major version. write() dumps into a hidden .part file, checks that pg_restore
 * can list it, renames it into place and applies the generations rule. daily() and atExit() call
 * it at most once per calendar day. restore() checks the archive and restores it into a scratch
 * database, created through the postgres maintenance database, and checks the book there. It then
 * backs up the live book, swaps the two names in one transaction and drops the replaced database.
 */
#include "db/serverbookbackup.h"

#include "app/error.h"
#include "db/automaticbackup.h"
#include "db/backupfolder.h"
#include "db/dialect.h"
#include "db/pgtools.h"
#include "db/query.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace qm {

namespace {

QString uniqueConnection(const QString &prefix)
{
    // Id128 gives 32 hex digits without braces or dashes, so each short-lived connection has a
    // name no other connection shares.
    return prefix + QUuid::createUuid().toString(QUuid::Id128);
}

/// The server's major version, through a short connection to the book.
int majorOf(const ServerParams &params)
{
    // The client programs are chosen by this major version, so the dump and restore tools match
    // the server.
    Connection probe(uniqueConnection(QStringLiteral("qm_pg_version_")));
    probe.openServer(params);
    return PgTools::serverMajor(probe);
}

/// pg_restore's table of contents of `dump`; throws when it is no readable archive of a book.
void checkArchive(const QString &pgRestore, const QString &dump, const ServerParams &params)
{
    // The check asks only that "sys_user" appear somewhere in the listing, in any letter case.
    const QString contents = QString::fromUtf8(PgTools::run(pgRestore, {QStringLiteral("--list"), dump}, params));
    if (!contents.contains(QStringLiteral("sys_user"), Qt::CaseInsensitive))
        throw Error(QStringLiteral("备份文件中没有账本的用户表"));
}

} // namespace

QString ServerBookBackup::folder(const BackupSettings &settings)
{
    return settings.folderFor(QDir::currentPath() + QStringLiteral("/book"));
}

QString ServerBookBackup::write(const ServerParams &params, const BackupSettings &settings, const QDateTime &now)
{
    const int major = majorOf(params);
    const QString pgDump = PgTools::find(QStringLiteral("pg_dump"), major);
    const QString pgRestore = PgTools::find(QStringLiteral("pg_restore"), major);
    const BackupFolder backups(folder(settings));
    if (!QDir().mkpath(backups.folder()))
        throw Error(QStringLiteral("无法建立备份文件夹：%1").arg(QDir::toNativeSeparators(backups.folder())));
    const QString target = backups.folder() + backups.freshName(params.database, now, 0, BackupFolder::kServerSuffix);
    // A book named "book" whose target file is "book.x" is dumped first to ".book.x.part", so an
    // unfinished dump never carries the target's name.
    const QString pending = backups.folder() + QStringLiteral(".") + QFileInfo(target).fileName() + QStringLiteral(".part");
    try {
        PgTools::run(pgDump, {QStringLiteral("--format=custom"), QStringLiteral("--file=") + pending, PgTools::databaseArgument(params.database)},
                     params);
        checkArchive(pgRestore, pending, params);
        // Renamed only after the listing check passes, so the target name appears only on an
        // archive pg_restore could read.
        if (!QFile::rename(pending, target))
            throw Error(QStringLiteral("无法把备份文件改名为 %1").arg(QDir::toNativeSeparators(target)));
    } catch (...) {
        // On any failure the partial file goes and the target never exists, so the generations
        // rule never sees a broken dump.
        QFile::remove(pending);
        throw;
    }
    // Older generations are pruned only after a new backup is safely in place.
    AutomaticBackup::keep(target, params.database, settings, now);
    return target;
}

QString ServerBookBackup::daily(const ServerParams &params, const BackupSettings &settings, const QDateTime &now)
{
    // At most one backup per calendar day of `now`; a day already covered returns an empty text
    // without connecting.
    if (BackupFolder(folder(settings)).hasBackupOn(params.database, now.date()))
        return {};
    return write(params, settings, now);
}

void ServerBookBackup::atExit(const ServerParams &params, const QDateTime &now)
{
    try {
        // An Error becomes a stored problem report with the time and the book's name instead of
        // leaving the program.
        daily(params, BackupSettings::read(), now);
    } catch (const Error &error) {
        BackupSettings::tellProblem(QStringLiteral("%1 退出时没有备份服务器上的账本 %2：%3")
                                        .arg(now.toString(QStringLiteral("yyyy-MM-dd HH:mm")), params.database, error.message()));
    }
}

RestoreResult ServerBookBackup::restore(const ServerParams &params, const QString &dumpFile, const BackupSettings &settings,
                                        const QDateTime &now)
{
    // Checked before any connection or tool is started.
    if (!QFileInfo(dumpFile).isFile())
        throw Error(QStringLiteral("找不到备份文件：%1").arg(QDir::toNativeSeparators(dumpFile)));
    const int major = majorOf(params);
    const QString pgRestore = PgTools::find(QStringLiteral("pg_restore"), major);
    try {
        checkArchive(pgRestore, dumpFile, params);
    } catch (const Error &error) {
        throw Error(QStringLiteral("备份文件不是服务器账本的备份：%1").arg(error.message()));
    }

    ServerParams maintenance = params;
    // The scratch database is created, renamed and dropped through the postgres maintenance
    // database, because PostgreSQL refuses to rename or drop a database a session is connected to.
    maintenance.database = QStringLiteral("postgres");
    Connection server(uniqueConnection(QStringLiteral("qm_pg_restore_admin_")));
    server.openServer(maintenance);
    // With the name cut to 40 characters, an ASCII name stays under PostgreSQL's 63-byte
    // identifier limit: 40 + 9 + 8 = 57 for "_restore_", and 58 for "_replaced_".
    const QString stamp = QUuid::createUuid().toString(QUuid::Id128).left(8);
    ServerParams scratch = params;
    scratch.database = params.database.left(40) + QStringLiteral("_restore_") + stamp;
    server.execute(QStringLiteral("CREATE DATABASE ") + Dialect::quotedIdentifier(scratch.database));
    // Cleared after the swap, so a failure after that point does not drop the restored database
    // that now bears the book's name.
    bool scratchExists = true;
    const auto dropScratch = [&] {
        if (scratchExists)
            server.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + Dialect::quotedIdentifier(scratch.database));
    };
    try {
        RestoreResult result;
        try {
            // --single-transaction with --exit-on-error makes a failing item undo the whole
            // restore; --no-owner leaves every object owned by the connecting user.
            PgTools::run(pgRestore, {QStringLiteral("--single-transaction"), QStringLiteral("--exit-on-error"), QStringLiteral("--no-owner"),
                                     PgTools::databaseArgument(scratch.database), dumpFile},
                         params);
        } catch (const Error &error) {
            throw Error(QStringLiteral("备份文件无法恢复：%1").arg(error.message()));
        }
        {
            // Scoped so this check connection is gone before the rename, which PostgreSQL would
            // refuse while any session uses the scratch database.
            Connection restored(uniqueConnection(QStringLiteral("qm_pg_restore_check_")));
            restored.openServer(scratch);
            BookRestore::checkBook(restored, result);
        }
        // The live book is backed up before the swap, and replacedBackup names that file for the
        // caller.
        result.replacedBackup = write(params, settings, now);

        // The swap: refused while anyone else uses the book; one transaction,
        // so the book's name always names a whole database.
        Query others(server, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = :name AND pid <> pg_backend_pid()"));
        others.bind(QStringLiteral("name"), params.database);
        // The count excludes this session. A rename that still meets other sessions fails, and the
        // catch below turns that into the same refusal.
        if (others.open().value(0, 0).toInt() > 0)
            throw Error(QStringLiteral("账本正被其他工作站使用，请让其他人退出后再恢复"));
        const QString replaced = params.database.left(40) + QStringLiteral("_replaced_") + stamp;
        server.beginTransaction();
        try {
            server.execute(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(Dialect::quotedIdentifier(params.database), Dialect::quotedIdentifier(replaced)));
            server.execute(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(Dialect::quotedIdentifier(scratch.database), Dialect::quotedIdentifier(params.database)));
            server.commit();
        } catch (const Error &error) {
            server.rollback();
            throw Error(QStringLiteral("账本正被其他工作站使用，请让其他人退出后再恢复：%1").arg(error.message()));
        }
        scratchExists = false;
        // What it replaced is in the backup just written.
        server.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + Dialect::quotedIdentifier(replaced));
        return result;
    } catch (...) {
        dropScratch();
        throw;
    }
}

} // namespace qm
