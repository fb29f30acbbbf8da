/*
 * Writes compressed, dated backups of an account book and prunes old ones. Each backup is first a
 * plain copy under a hidden temporary name, made by BookBackup::copy (write) or by a page copy
 * into a new file (ofHeldBook); store() compresses it into a fresh name with the last document
 * date, removes the copy, and keep() prunes the main folder, then copies the result to an optional
 * second folder. daily() writes at most one backup per book per day.
 */
#include "db/automaticbackup.h"

#include "app/error.h"
#include "app/gzipfile.h"
#include "db/backupfolder.h"
#include "db/bookbackup.h"
#include "db/connection.h"
#include "db/installationcheck.h"
#include "db/query.h"
#include "db/sqlitepages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace qm {

namespace {

/// A name for a plain copy beside the backups, hidden and unique.
QString pendingCopy(const QString &folder, const QString &book)
{
    // The leading dot hides the copy, and eight characters of a new UUID keep two copies of one
    // book from sharing a name.
    return folder + QStringLiteral(".") + book + QStringLiteral(".") + QUuid::createUuid().toString(QUuid::Id128).left(8)
           + QStringLiteral(".part.db");
}

QString makeFolder(const QString &folder)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        throw Error(QStringLiteral("无法建立备份文件夹：%1").arg(QDir::toNativeSeparators(folder)));
    return folder;
}

/// Copies `file` into `folder` under its own name, through a temporary name.
void copyInto(const QString &file, const QString &folder)
{
    makeFolder(folder);
    const QString target = folder + QFileInfo(file).fileName();
    const QString pending = target + QStringLiteral(".part");
    // A leftover from an earlier failed copy is removed first, since QFile::copy does not
    // overwrite.
    QFile::remove(pending);
    if (!QFile::copy(file, pending)) {
        QFile::remove(pending);
        throw Error(QStringLiteral("无法复制到 %1（磁盘已满、未插入或没有写权限？）").arg(QDir::toNativeSeparators(folder)));
    }
    // The target appears only whole; QFile::rename fails if a file of that name already exists.
    if (!QFile::rename(pending, target)) {
        QFile::remove(pending);
        throw Error(QStringLiteral("无法把备份文件改名为 %1").arg(QDir::toNativeSeparators(target)));
    }
}

} // namespace

QString AutomaticBackup::bookName(const QString &bookFile)
{
    // Only the last suffix is dropped: "Book.db" gives "Book", "a.b.db" gives "a.b".
    return QFileInfo(bookFile).completeBaseName();
}

QString AutomaticBackup::lastDocumentDate(Connection &book)
{
    QString newest;
    for (const QString &table : {QStringLiteral("Quotation_Head"), QStringLiteral("Orvane_Order_Form_head")}) {
        // A book without the table is skipped instead of failing the backup.
        if (!book.hasTable(table))
            continue;
        Query query(book, QStringLiteral("SELECT MAX(Order_Date) FROM %1").arg(table));
        const QVariant value = query.open().value(0, 0);
        // Both forms become "yyyy-MM-dd", which sorts as text; a NULL maximum gives "", which
        // never beats the current value.
        const QString day = value.metaType().id() == QMetaType::QDateTime ? value.toDateTime().toString(QStringLiteral("yyyy-MM-dd"))
                                                                          : value.toString().left(10);
        if (day > newest)
            newest = day;
    }
    // Empty when neither table has a dated row.
    return newest;
}

QString AutomaticBackup::write(Connection &book, const BackupSettings &settings, const QDateTime &now)
{
    const QString bookFile = book.filePath();
    const QString folder = makeFolder(settings.folderFor(bookFile));
    const QString copy = pendingCopy(folder, bookName(bookFile));
    try {
        // Any failure removes the partial copy and passes the exception on.
        BookBackup::copy(book, copy);
    } catch (...) {
        QFile::remove(copy);
        throw;
    }
    // Upgrade generation 0 marks an ordinary backup.
    return store(copy, bookFile, lastDocumentDate(book), settings, now, 0);
}

QString AutomaticBackup::daily(Connection &book, const BackupSettings &settings, const QDateTime &now)
{
    // A backup already dated today in the folder makes this a no-op returning an empty string.
    if (BackupFolder(settings.folderFor(book.filePath())).hasBackupOn(bookName(book.filePath()), now.date()))
        return {};
    return write(book, settings, now);
}

void AutomaticBackup::atExit(const QString &bookFile, const QDateTime &now)
{
    try {
        // A connection of its own with a unique name, so the program's open connections are not
        // disturbed.
        Connection book(QStringLiteral("qm_exit_backup_") + QUuid::createUuid().toString(QUuid::Id128));
        book.openFile(bookFile);
        daily(book, BackupSettings::read(), now);
    } catch (const Error &error) {
        BackupSettings::tellProblem(QStringLiteral("%1 退出时没有备份账本 %2：%3")
                                        .arg(now.toString(QStringLiteral("yyyy-MM-dd HH:mm")), bookName(bookFile), error.message()));
    }
}

QString AutomaticBackup::ofHeldBook(Connection &book, const BackupSettings &settings, const QDateTime &now, int upgradeFrom,
                                    bool check)
{
    const QString bookFile = book.filePath();
    const QString folder = makeFolder(settings.folderFor(bookFile));
    const QString copy = pendingCopy(folder, bookName(bookFile));
    QString lastDocument;
    try {
        Connection written(QStringLiteral("qm_held_backup_") + QUuid::createUuid().toString(QUuid::Id128));
        written.createFile(copy);
        // The book is copied page by page into a freshly created file.
        copySqlitePages(book, written);
        if (check) {
            const QStringList problems = InstallationCheck::integrityProblems(written);
            // With check set, a copy that fails the integrity check is discarded and nothing is
            // stored.
            if (!problems.isEmpty())
                throw Error(QStringLiteral("账本的备份检查未通过：%1").arg(problems.join(QStringLiteral("；"))));
        }
        // A failing date query leaves lastDocument empty but keeps the backup.
        try {
            lastDocument = lastDocumentDate(written);
        } catch (const Error &) {
            // A damaged book is still kept; its date is then unknown.
        }
    } catch (...) {
        QFile::remove(copy);
        // The journal SQLite may leave beside the copy is removed too.
        QFile::remove(copy + QStringLiteral("-journal"));
        throw;
    }
    return store(copy, bookFile, lastDocument, settings, now, upgradeFrom);
}

QString AutomaticBackup::store(const QString &copy, const QString &bookFile, const QString &lastDocument,
                               const BackupSettings &settings, const QDateTime &now, int upgradeFrom)
{
    const QString book = bookName(bookFile);
    const BackupFolder folder(settings.folderFor(bookFile));
    // freshName gives a name not yet used in the folder, from the book, time and upgrade
    // generation.
    const QString target = folder.folder() + folder.freshName(book, now, upgradeFrom);
    try {
        // The plain copy is removed whether compression succeeds or fails.
        GzipFile::compress(copy, target, lastDocument);
    } catch (...) {
        QFile::remove(copy);
        throw;
    }
    QFile::remove(copy);
    keep(target, book, settings, now);
    return target;
}

void AutomaticBackup::keep(const QString &target, const QString &book, const BackupSettings &settings, const QDateTime &now)
{
    // Pruning keeps settings.generations() backups of this book.
    BackupFolder(QFileInfo(target).absolutePath()).prune(book, settings.generations(), now);
    const QString second = settings.secondFolderPath();
    if (second.isEmpty())
        return;
    try {
        copyInto(target, second);
        BackupFolder(second).prune(book, settings.generations(), now);
    } catch (const Error &error) {
        BackupSettings::tellProblem(QStringLiteral("%1 的备份没有写到第二个备份文件夹：%2")
                                        .arg(now.toString(QStringLiteral("yyyy-MM-dd HH:mm")), error.message()));
    }
}

} // namespace qm
