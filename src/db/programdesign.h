#pragma once

#include "db/schemacatalogue.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace qm {

class Connection;

/// The program's own design of a database (its tables, views and triggers
/// as the schema scripts make them), built in a scratch place beside a
/// database so that the engine itself says what each table should be: a
/// temporary SQLite file, or on PostgreSQL a scratch schema inside the
/// caller's transaction on the same connection (gone when the transaction
/// ends either way, or at drop()).
///
/// reshapeTable() brings one table of the database to that design without
/// losing a row or a value.
class ProgramDesign
{
public:
    /// Builds the design of `scripts` (SchemaScript names) beside `database`.
    /// On PostgreSQL the caller must hold a transaction on `database`.
    ProgramDesign(Connection &database, const QStringList &scripts);
    ~ProgramDesign();
    ProgramDesign(const ProgramDesign &) = delete;
    ProgramDesign &operator=(const ProgramDesign &) = delete;

    /// What the engine reports of the design.
    const SchemaCatalogue &catalogue() const { return mCatalogue; }

    /// Brings `table` (a table of the design, any letter case) of the
    /// database to the design: creates it when missing; otherwise adds its
    /// missing columns and gives its columns the design's types, defaults and
    /// constraints, keeping every row and value (SQLite rebuilds the table
    /// as its documentation describes: a new table, the rows copied, the old
    /// one dropped, the new one renamed, the automatic-key counter kept);
    /// its indexes follow the design. Does nothing to a table that matches.
    /// Views and triggers that use the table must be dropped first. Returns
    /// true when something changed. Throws qm::DbError (the caller's
    /// transaction then rolls everything back).
    bool reshapeTable(const QString &table);

    /// Drops the scratch schema (PostgreSQL) early; nothing on SQLite.
    void drop();

private:
    QString createStatement(const QString &table) const;
    QStringList indexStatements(const QString &table) const;
    void syncIndexes(const QString &table);
    void rebuildSqliteTable(const QString &table);
    void alterPostgresTable(const QString &table);

    Connection &mDatabase;
    QStringList mStatements; ///< the expanded CREATE statements of the scripts
    SchemaCatalogue mCatalogue;
    std::unique_ptr<QTemporaryDir> mScratchDir;
    QString mScratchSchema;
};

} // namespace qm
