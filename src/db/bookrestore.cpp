/*
 * Restores a SQLite account book from a backup file. prepare() expands the backup into a hidden
 * file beside the book and runs the integrity check on it, and checkBook() reads the schema
 * version, upgrades an older one in that copy and runs the book check. run() then either renames
 * the checked file into place when there is no book, or opens the book, holds it, backs it up,
 * calls the held hook and copies the checked file's pages over it. Once the checked file exists,
 * each failure deletes it together with its journal.
 */
#include "db/bookrestore.h"

#include "app/error.h"
#include "app/gzipfile.h"
#include "db/automaticbackup.h"
#include "db/connection.h"
#include "db/installationcheck.h"
#include "db/schemaupgrade.h"
#include "db/sqlitepages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <optional>

namespace qm {

namespace {

QString uniqueName(const QString &prefix)
{
    // QSqlDatabase connection names are shared across the process, so a UUID suffix keeps the
    // restore's connections apart from every other connection that is open.
    return prefix + QUuid::createUuid().toString(QUuid::Id128);
}

std::function<void()> &heldHook()
{
    // The function-local static keeps the hook between calls. It stays empty until setHeldHook()
    // is called, and run() calls it only when it is set.
    static std::function<void()> hook;
    return hook;
}

} // namespace

void BookRestore::setHeldHook(std::function<void()> hook)
{
    heldHook() = std::move(hook);
}

void BookRestore::checkBook(Connection &restored, RestoreResult &result)
{
    std::optional<SchemaUpgrade> found;
    try {
        // The optional lets a constructor failure be rethrown as "not an account book" while the
        // object stays usable after the try.
        found.emplace(restored, DatabaseKind::AccountBook);
    } catch (const Error &error) {
        throw Error(QStringLiteral("备份文件不是账本：%1").arg(error.message()));
    }
    SchemaUpgrade &upgrade = *found;
    result.version = upgrade.version();
    // A newer book is refused before any upgrade, so such a file is never written to.
    if (upgrade.tooNew())
        throw Error(QStringLiteral("备份中的账本是第%1版，比本程序（第%2版）新，不能恢复。请安装新版程序。")
                        .arg(upgrade.version()).arg(SchemaVersion::current(DatabaseKind::AccountBook)));
    if (upgrade.needed()) {
        try {
            // The upgrade runs on the checked copy, never on the book being replaced.
            upgrade.upgrade({}, SchemaUpgrade::Backup::Skip);
        } catch (const Error &error) {
            throw Error(QStringLiteral("备份中的账本（第%1版）无法升级：%2").arg(result.version).arg(error.message()));
        }
        result.upgraded = true;
    }
    const QStringList problems = InstallationCheck::checkAccountBook(restored);
    if (!problems.isEmpty())
        throw Error(QStringLiteral("备份中的账本检查未通过：%1").arg(problems.join(QStringLiteral("；"))));
}

RestoreResult BookRestore::prepare(const QString &backupFile, const QString &checkedFile)
{
    if (!QFileInfo(backupFile).isFile())
        throw Error(QStringLiteral("找不到备份文件：%1").arg(QDir::toNativeSeparators(backupFile)));
    GzipFile::expand(backupFile, checkedFile);

    RestoreResult result;
    Connection restored(uniqueName(QStringLiteral("qm_restore_check_")));
    try {
        restored.openFile(checkedFile);
    } catch (const Error &error) {
        throw Error(QStringLiteral("备份文件不是账本：%1").arg(error.message()));
    }
    QStringList damage;
    try {
        // A check that throws counts as damage too, so both kinds of failure end in the same
        // "damaged" message.
        damage = InstallationCheck::integrityProblems(restored);
    } catch (const Error &error) {
        damage << error.message();
    }
    if (!damage.isEmpty())
        throw Error(QStringLiteral("备份文件已损坏：%1").arg(damage.join(QStringLiteral("；"))));
    checkBook(restored, result);
    return result;
}

RestoreResult BookRestore::run(const QString &bookFile, const QString &backupFile, const BackupSettings &settings,
                               const QDateTime &now)
{
    const QFileInfo book(bookFile);
    if (!book.absoluteDir().exists())
        throw Error(QStringLiteral("账本所在的文件夹不存在：%1").arg(QDir::toNativeSeparators(book.absolutePath())));
    // Beside the book, so that a book that is missing takes its place by a rename.
    const QString checked = book.absolutePath() + QStringLiteral("/.") + book.fileName() + QStringLiteral(".restore-")
                            + QUuid::createUuid().toString(QUuid::Id128).left(8);
    // Removes the checked file and also the "-journal" file that SQLite may leave beside it.
    const auto removeChecked = [&checked] {
        QFile::remove(checked);
        QFile::remove(checked + QStringLiteral("-journal"));
    };
    try {
        RestoreResult result = prepare(backupFile, checked);

        // With no book present, the checked copy becomes the book by a rename. Nothing is held or
        // backed up, and replacedBackup stays empty.
        if (!book.exists()) {
            if (!QFile::rename(checked, book.absoluteFilePath()))
                throw Error(QStringLiteral("无法把恢复的账本放到 %1").arg(QDir::toNativeSeparators(book.absoluteFilePath())));
            return result;
        }

        Connection target(uniqueName(QStringLiteral("qm_restore_target_")));
        target.openFile(book.absoluteFilePath());
        std::optional<SqliteHold> held;
        try {
            // A failure to take the hold is reported as another workstation using the book, and
            // the book is left untouched.
            held.emplace(target);
        } catch (const Error &error) {
            throw Error(QStringLiteral("账本正被其他工作站使用，请让其他人退出后再恢复：%1").arg(error.message()));
        }
        // The backup is taken while the book is held, so no other writer can change it between
        // this backup and the page copy.
        result.replacedBackup = AutomaticBackup::ofHeldBook(target, settings, now, 0, false);
        if (heldHook())
            heldHook()();

        Connection source(uniqueName(QStringLiteral("qm_restore_source_")));
        source.openFile(checked);
        try {
            copySqlitePages(source, target);
        } catch (const Error &error) {
            throw Error(QStringLiteral("恢复没有完成，账本保持原样：%1").arg(error.message()));
        }
        source.close();
        // The hold was taken on target, so it is released while that connection is still open.
        held.reset();
        target.close();
        removeChecked();
        return result;
    } catch (...) {
        removeChecked();
        throw;
    }
}

} // namespace qm
