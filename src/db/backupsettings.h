#pragma once

#include "db/backupgenerations.h"

#include <QString>

namespace qm {

/// Where automatic backups go and how many are kept, kept in config.ini
/// section Backup: Folder ("default": the program folder's DB/Backup/),
/// SecondFolder (empty: none), Daily, Weekly and Monthly (7, 4, 12).
struct BackupSettings
{
    QString folder;        ///< as stored: "default" or a folder
    QString secondFolder;  ///< as stored; empty when there is none
    int daily = 7;
    int weekly = 4;
    int monthly = 12;

    /// The settings of config.ini; without a login state (a tool working on
    /// a bare file) the defaults.
    static BackupSettings read();
    /// Writes them to config.ini.
    void write() const;

    /// The real folder of the backups of the book file `bookFile`: the
    /// program folder's DB/Backup/ for "default" (without a login state:
    /// Backup/ beside the book), else the folder set. Ends with '/'.
    QString folderFor(const QString &bookFile) const;
    /// The real second folder, ending with '/'; empty when none is set.
    QString secondFolderPath() const;

    BackupGenerations generations() const { return BackupGenerations(daily, weekly, monthly); }

    /// A problem of the last backup that the user has not been told of
    /// (empty when none); tellProblem() stores one, takeProblem() reads and clears it.
    static QString takeProblem();
    static void tellProblem(const QString &problem);
};

} // namespace qm
