#pragma once

#include <QString>
#include <QStringList>

namespace qm {

/// The database engines the program runs on.
enum class Engine { SQLite, PostgreSQL };

/// The few pieces of SQL that differ between the engines. Every other
/// statement is written once, in SQL that both accept; nothing else in the
/// program branches on the engine.
class Dialect
{
public:
    explicit Dialect(Engine engine) : mEngine(engine) {}

    Engine engine() const { return mEngine; }
    bool isSQLite() const { return mEngine == Engine::SQLite; }

    /// `name` as a quoted identifier (a table or database name that cannot be
    /// bound), its double quotes doubled; the same on both engines.
    static QString quotedIdentifier(const QString &name);

    /// The statement that starts a transaction that takes the write lock at
    /// once (so a read followed by a write is one atomic step).
    QString beginWriteTransaction() const;

    /// Appended to a select that is about to be followed by an update of the
    /// same rows, within a transaction ("" on SQLite, whose write transaction
    /// already excludes other writers).
    QString forUpdate() const;

    /// Expression giving the year and month of the date-time column
    /// `column` as text "YYYY-MM" (statistics group their rows by it).
    QString yearMonth(const QString &column) const;
    /// Expression giving the day of the date-time column `column` as text "YYYY-MM-DD".
    QString day(const QString &column) const;

    // Pieces of the schema scripts (see SchemaScript).

    /// Column definition of a surrogate key the database assigns on insert.
    QString autoKeyColumn() const;
    /// Type of a text column that compares without regard to letter case.
    QString caseInsensitiveText() const;
    /// Type of a date-time column (ISO "YYYY-MM-DD HH:MM:SS").
    QString dateTimeType() const;
    /// Type of a column of bytes (a picture).
    QString binaryType() const;
    /// Statements that prepare an empty database for the schema.
    QStringList schemaPrerequisites() const;

    /// A statement whose rows report damage to the database file ("ok" when
    /// there is none), or "" when the engine checks itself.
    QString integrityCheck() const;
    /// A statement whose column `name` lists the triggers of the database (lower case).
    QString triggerNames() const;
    /// A statement that writes a consistent copy of the whole database to
    /// the file bound as :file, or "" when the engine has none.
    QString copyToFile() const;

    /// A statement that moves the automatic key of `table`.`column` past the
    /// highest stored value after rows were written with their own keys, or
    /// empty where the engine needs none (SQLite). Names come from the
    /// database's own catalogue, never from user text.
    QString resetAutoKey(const QString &table, const QString &column) const;

private:
    Engine mEngine;
};

} // namespace qm
