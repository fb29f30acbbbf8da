#pragma once

#include "db/backupsettings.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace qm {

class Connection;

/// What a restore did.
struct RestoreResult
{
    QString replacedBackup;  ///< the backup of the book that was replaced (empty when there was no book)
    int version = 0;         ///< the schema version of the backup as it was
    bool upgraded = false;   ///< whether the backup was upgraded to the program's version
};

/// Puts a backup (plain or gzip-compressed) in the place of a SQLite book,
/// and nothing else when it refuses.
///
/// The backup is first expanded into a file beside the book and checked
/// there: the integrity check, its schema version (an older one upgraded, a
/// newer one refused), the book check. Then the book is held exclusively
/// (other workstations get the engine's "locked" message until the end),
/// backed up page by page into the backup folder, and its pages
/// are replaced by those of the checked file through SQLite's backup
/// interface, in one transaction of the book's journal: a process killed at
/// any moment leaves the old book or the restored one, whole. (The book
/// keeps its file, so a workstation that has it open reads the restored
/// book next rather than an old file that a rename would have left it.)
class BookRestore
{
public:
    /// Restores `backupFile` to the book file `bookFile` (which need not
    /// exist). Throws qm::Error with the reason when it refuses or fails;
    /// the book is then as it was.
    static RestoreResult run(const QString &bookFile, const QString &backupFile, const BackupSettings &settings,
                             const QDateTime &now);

    /// The book of `backupFile` expanded to `checkedFile` and checked (and
    /// upgraded) there, as run() does before it touches the book. Throws
    /// qm::Error with the reason when the backup is refused.
    static RestoreResult prepare(const QString &backupFile, const QString &checkedFile);

    /// The checks of a restored book `restored` (open, in a place of its
    /// own): its version (an older one upgraded there, a newer one refused)
    /// and the book check. Fills `result`'s version and upgraded; throws
    /// qm::Error with the reason when it is refused.
    static void checkBook(Connection &restored, RestoreResult &result);

    /// Called while run() holds the book, after its backup and before its
    /// pages are replaced (tests look at the book from outside there).
    static void setHeldHook(std::function<void()> hook);
};

} // namespace qm
