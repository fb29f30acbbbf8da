#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace qm {

class Connection;
class ProgramDesign;

/// The two kinds of database the program keeps.
enum class DatabaseKind { AccountBook, SystemDatabase };

/// The schema version of a database: the highest version recorded in its
/// table Sys_Schema_Version, or, for a database made before that table,
/// the version recognised from its tables and columns.
///
/// Account books: 1 the first books (no kept quotation totals); 2 kept
/// totals with their triggers; 3 price cells with two decimals; 4 the
/// guarded operations of every window with their grants; 5 receipts and
/// expenses keep their cents; 6 receipt goods' names and sizes of 100
/// characters; 7 every column that records a user name as wide as a user
/// name; 8 every production column of order-form lines bound to its
/// parameter, the tracking states, the guarded generators of derived forms;
/// 9 the firm's logo, English name and address, payment terms and footer.
/// The system database: 1.
class SchemaVersion
{
public:
    /// The version this program makes and works with.
    static int current(DatabaseKind kind);
    /// The version of `database`. Throws qm::Error when it is no database of `kind`.
    static int of(Connection &database, DatabaseKind kind);
    /// Records on a database just made by this program that it has the
    /// current version (the caller owns the transaction).
    static void recordNew(Connection &database, DatabaseKind kind);
    /// The program's version ("1.2.0"), written beside each recorded step.
    static QString programVersion();
};

/// Where an upgrade stands, for a progress display.
struct UpgradeProgress
{
    int step = 0;       ///< 1-based number of the running step
    int steps = 0;      ///< steps in all
    QString title;      ///< what the step does
    qint64 rows = 0;    ///< rows the step has gone through so far
};

/// Brings a database made by an earlier version of the program to the
/// current version, all or nothing.
///
/// The database is held exclusively for the whole upgrade (SQLite: an
/// exclusive transaction, so another workstation waits and then gets the
/// engine's "locked" message; PostgreSQL: the users table locked, so a
/// login waits until the upgrade ends). A SQLite file is first copied
/// beside itself under a name with its old version and the date. Views and
/// triggers hold no data: they are dropped at the start and made again as
/// the program makes them at the end. Then each missing step runs, in
/// order, and is recorded; before the commit the database's tables, views,
/// triggers and indexes are compared with those of a new database, and
/// any difference rolls everything back.
class SchemaUpgrade
{
public:
    /// One step: the version it brings the database to, what it does, and
    /// the work (inside the upgrade's transaction).
    struct Step
    {
        int version;
        QString title;
        std::function<void(Connection &, ProgramDesign &, const std::function<void(qint64)> &rows)> run;
    };

    /// The steps of `kind`, in order of version.
    static const QVector<Step> &steps(DatabaseKind kind);

    /// Reads the version of `database`.
    SchemaUpgrade(Connection &database, DatabaseKind kind);

    int version() const { return mVersion; }
    /// True when the database is older than the program (or lacks its version table).
    bool needed() const;
    /// True when the database was made by a newer program: it must not be written.
    bool tooNew() const;
    /// The titles of the steps that upgrade() would run.
    QStringList pendingSteps() const;

    /// Whether a SQLite file is copied beside itself first.
    enum class Backup { Write, Skip };

    /// Runs the missing steps. Returns the backup file written (empty on a
    /// server, with Backup::Skip, or when nothing was to do). Throws
    /// qm::Error; the database is then as it was.
    QString upgrade(const std::function<void(const UpgradeProgress &)> &progress = {}, Backup backup = Backup::Write);

    /// Called after each step inside the transaction with its version
    /// (tests use it to stop an upgrade there).
    static void setStepHook(std::function<void(int)> hook);

private:
    Connection &mDatabase;
    DatabaseKind mKind;
    int mVersion = 0;
    bool mHasVersionTable = false;
};

} // namespace qm
