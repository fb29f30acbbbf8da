#pragma once

#include "db/backupsettings.h"

#include <QDateTime>
#include <QString>

namespace qm {

class Connection;

/// The backups the program writes by itself of a SQLite book: gzip files in
/// the backup folder (and a copy in the second folder when one is set),
/// pruned by the generations rule after each one. A copy that could not
/// reach the second folder is stored as a problem to tell at the next start.
class AutomaticBackup
{
public:
    /// The name backups of the book file `bookFile` go by: its base name.
    static QString bookName(const QString &bookFile);

    /// The newest document date of the open book ("yyyy-MM-dd"), empty when it has none.
    static QString lastDocumentDate(Connection &book);

    /// A consistent, checked backup of the open SQLite `book`. Returns the file written.
    /// Throws qm::Error.
    static QString write(Connection &book, const BackupSettings &settings, const QDateTime &now);

    /// write() when the book has no backup dated `now`'s day yet; returns
    /// the file written or an empty text.
    static QString daily(Connection &book, const BackupSettings &settings, const QDateTime &now);

    /// daily() for the book file `bookFile` with the settings of config.ini,
    /// for the end of the program: it never throws; a backup that fails is
    /// stored as a problem to tell at the next start.
    static void atExit(const QString &bookFile, const QDateTime &now);

    /// A backup of the SQLite book open on `book`, which the caller holds
    /// exclusively so that nobody writes it meanwhile: its pages copied as
    /// they are, read through `book` itself. With `check` the copy must pass
    /// the integrity check (a book about to be upgraded); without it a
    /// damaged book is kept as it is (a book about to be replaced by a
    /// restore). `upgradeFrom` names the version before an upgrade (0:
    /// none). Returns the file written. Throws qm::Error.
    static QString ofHeldBook(Connection &book, const BackupSettings &settings, const QDateTime &now, int upgradeFrom, bool check);

    /// What follows every backup `target` of `book` written into the backup
    /// folder: the folder pruned by the generations rule, the file copied
    /// to the second folder and that one pruned too (a failure there is
    /// stored as a problem to tell at the next start).
    static void keep(const QString &target, const QString &book, const BackupSettings &settings, const QDateTime &now);

private:
    /// Compresses the plain copy `copy` of `bookFile` into the backup
    /// folder, removes the copy, prunes, and copies to the second folder.
    static QString store(const QString &copy, const QString &bookFile, const QString &lastDocument,
                         const BackupSettings &settings, const QDateTime &now, int upgradeFrom);
};

} // namespace qm
