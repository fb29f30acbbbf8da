#pragma once

#include "db/backupsettings.h"

#include <QDateTime>
#include <QString>

namespace qm {

/// What the program says about the age of a book's newest backup.
class BackupReminder
{
public:
    /// Days after which the newest backup is too old.
    static constexpr int kTooOldDays = 7;

    /// "最近的备份：2026-12-10 14:00（3 天前）" or "没有备份", for the book
    /// file `bookFile` with backups in the folder of `settings`.
    static QString lastBackupNote(const QString &bookFile, const BackupSettings &settings, const QDateTime &now);
    /// The same for the backups of `book` in `folder` (a book on a server: its database name).
    static QString lastBackupNoteIn(const QString &folder, const QString &book, const QDateTime &now);

    /// The warning for the status line when the newest backup is more than
    /// kTooOldDays old (or there is none); empty otherwise.
    static QString warning(const QString &bookFile, const BackupSettings &settings, const QDateTime &now);

    /// warning(), given at most once a day: the day it was last given is
    /// kept in config.ini (Backup/WarnedOn).
    static QString warningOncePerDay(const QString &bookFile, const QDateTime &now);
};

} // namespace qm
