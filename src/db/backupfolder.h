#pragma once

#include "db/backupgenerations.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

namespace qm {

/// One backup file of a book in a backup folder.
struct BackupEntry
{
    QString path;          ///< the file
    QDateTime taken;       ///< when it was written (from its name)
    qint64 size = 0;       ///< bytes of the compressed file
    int upgradeFrom = 0;   ///< the book's version when written before an upgrade, else 0
    QString lastDocument;  ///< the newest document date in the book then ("yyyy-MM-dd"), may be empty
};

/// The backups of books in one folder, named BOOK-yyyyMMdd-HHmmss.db.gz for
/// a SQLite book and BOOK-yyyyMMdd-HHmmss.dump (pg_dump's custom format) for
/// a book on a server (-N after the time when two fall into one second, -vN
/// before the suffix for the copy written before an upgrade from version N).
class BackupFolder
{
public:
    explicit BackupFolder(const QString &folder);

    const QString &folder() const { return mFolder; }

    static const QString kSqliteSuffix; ///< ".db.gz"
    static const QString kServerSuffix; ///< ".dump"

    /// The file name of a backup of `book` taken at `taken` that does not
    /// exist yet in the folder.
    QString freshName(const QString &book, const QDateTime &taken, int upgradeFrom = 0,
                      const QString &suffix = kSqliteSuffix) const;

    /// The backups of `book` (compared without regard to letter case), newest first.
    QVector<BackupEntry> list(const QString &book) const;

    /// True when `book` has a backup taken on `day`.
    bool hasBackupOn(const QString &book, const QDate &day) const;

    /// Removes the backups of `book` that `generations` does not keep at
    /// `now`. Returns the files removed.
    QStringList prune(const QString &book, const BackupGenerations &generations, const QDateTime &now) const;

private:
    QString mFolder;
};

} // namespace qm
