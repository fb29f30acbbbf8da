#pragma once

#include "db/backupsettings.h"
#include "db/bookrestore.h"
#include "db/connection.h"

#include <QDateTime>
#include <QString>

namespace qm {

/// Backups of a book on a PostgreSQL server through the server's own client
/// programs: pg_dump's custom format into the backup folder (named by the
/// database), kept by the same generations rule as the files of SQLite
/// books; restored with pg_restore --single-transaction into a new empty
/// database that takes the book's name once it passed the checks.
class ServerBookBackup
{
public:
    /// The backup folder of server books: that of the settings (without a
    /// login state: Backup/ in the working folder).
    static QString folder(const BackupSettings &settings);

    /// pg_dump of the book `params` names, checked by reading its table of
    /// contents back with pg_restore. Returns the file written. Throws
    /// qm::Error (naming the package to install when the programs are missing).
    static QString write(const ServerParams &params, const BackupSettings &settings, const QDateTime &now);

    /// write() when the book has no backup dated `now`'s day yet; returns the file or an empty text.
    static QString daily(const ServerParams &params, const BackupSettings &settings, const QDateTime &now);

    /// daily() with the settings of config.ini for the end of the program;
    /// never throws: a failure is stored as a problem to tell at the next start.
    static void atExit(const ServerParams &params, const QDateTime &now);

    /// Restores the dump `dumpFile` to the book `params` names: restored
    /// into a new database in one transaction, checked there (its version:
    /// an older one upgraded, a newer one refused; the book check), the
    /// book backed up, then, when no other workstation is connected to it,
    /// the new database takes its name in one transaction and the old one
    /// is dropped. Throws qm::Error with the reason when it refuses; the
    /// book is then as it was.
    static RestoreResult restore(const ServerParams &params, const QString &dumpFile, const BackupSettings &settings,
                                 const QDateTime &now);
};

} // namespace qm
