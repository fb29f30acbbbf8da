/*
 * Builds the tables of the schema scripts in a scratch place and brings live tables in line with
 * them. The constructor expands the scripts into statements and runs them in a temporary SQLite
 * file or a scratch PostgreSQL schema. It keeps the catalogue the engine reports for that build.
 * reshapeTable compares that catalogue with a fresh read of the live database, then creates the
 * table, rebuilds it (SQLite) or alters it column by column (PostgreSQL), and syncIndexes makes
 * the indexes match. On PostgreSQL all of it shares the caller's transaction, whose search_path
 * the constructor changes only for the scratch build and then restores.
 */
#include "db/programdesign.h"

#include "app/error.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/schemascript.h"

#include <QRegularExpression>
#include <QUuid>

namespace qm {

namespace {

const QString kScratchSchema = QStringLiteral("qm_program_design");

/// Names taken from an engine's catalogue go into DDL only when they are
/// plain identifiers.
QString checkedName(const QString &name)
{
    // Allows only ASCII letters, digits and underscore, not starting with a digit, because these
    // names are pasted into DDL text rather than bound as values.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(name).hasMatch())
        throw Error(QStringLiteral("数据库对象的名称不合规：%1").arg(name));
    return name;
}

QString firstWord(const QString &line)
{
    // Catalogue column lines begin with the column name, so the text before the first space is the
    // name.
    return line.section(QLatin1Char(' '), 0, 0);
}

QStringList columnNames(const SchemaCatalogue::Table &table)
{
    QStringList names;
    for (const QString &line : table.columns)
        names << firstWord(line);
    return names;
}

struct PgColumn
{
    QString type;
    bool notNull = false;
    QString defaultExpression;
};

/// The columns of `table` in `schema` as PostgreSQL describes them, in order.
QVector<std::pair<QString, PgColumn>> pgColumns(Connection &connection, const QString &schema, const QString &table)
{
    // attnum > 0 leaves out system columns and attisdropped leaves out dropped ones. A column
    // without a default reads as an empty string, which the callers treat as no default.
    Query query(connection, QStringLiteral(
        "SELECT a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull, COALESCE(pg_get_expr(d.adbin, d.adrelid), '')"
        " FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace"
        " LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum"
        " WHERE n.nspname = :s AND c.relname = :t AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum"));
    query.bind(QStringLiteral("s"), schema).bind(QStringLiteral("t"), table);
    const RowSet &rows = query.open();
    QVector<std::pair<QString, PgColumn>> columns;
    for (int row = 0; row < rows.recordCount(); ++row)
        columns.append({rows.value(row, 0).toString(),
                        {rows.value(row, 1).toString(), rows.value(row, 2).toBool(), rows.value(row, 3).toString()}});
    return columns;
}

/// The constraints of `table` in `schema`: name -> definition.
QMap<QString, QString> pgConstraints(Connection &connection, const QString &schema, const QString &table)
{
    Query query(connection, QStringLiteral(
        "SELECT k.conname, pg_get_constraintdef(k.oid) FROM pg_constraint k"
        " JOIN pg_class c ON c.oid = k.conrelid JOIN pg_namespace n ON n.oid = c.relnamespace"
        " WHERE n.nspname = :s AND c.relname = :t"));
    query.bind(QStringLiteral("s"), schema).bind(QStringLiteral("t"), table);
    const RowSet &rows = query.open();
    QMap<QString, QString> constraints;
    for (int row = 0; row < rows.recordCount(); ++row)
        constraints.insert(rows.value(row, 0).toString(), rows.value(row, 1).toString());
    return constraints;
}

QString currentSchema(Connection &connection)
{
    Query query(connection, QStringLiteral("SELECT current_schema()"));
    return query.open().value(0, 0).toString();
}

void setSearchPath(Connection &connection, const QString &path)
{
    // set_config with true as its third argument sets the value locally, so it lasts only until
    // the current transaction ends.
    Query query(connection, QStringLiteral("SELECT set_config('search_path', :p, true)"));
    query.bind(QStringLiteral("p"), path);
    query.open();
}

} // namespace

ProgramDesign::ProgramDesign(Connection &database, const QStringList &scripts)
    : mDatabase(database)
{
    for (const QString &script : scripts)
        mStatements << SchemaScript::statements(SchemaScript::expand(SchemaScript::text(script), database.dialect()));

    if (database.dialect().isSQLite()) {
        mScratchDir = std::make_unique<QTemporaryDir>();
        // A separate connection with a unique name, on a file inside the temporary directory this
        // object owns, so building the design never touches the caller's database file.
        Connection scratch(QStringLiteral("qm_design_") + QUuid::createUuid().toString(QUuid::Id128));
        scratch.createFile(mScratchDir->filePath(QStringLiteral("design.db")));
        for (const QString &statement : qAsConst(mStatements))
            scratch.execute(statement);
        mCatalogue = SchemaCatalogue::read(scratch);
        // mScratchSchema stays empty on SQLite, which makes drop() and the destructor do nothing.
        return;
    }

    // The scratch schema is meant to go away with the caller's transaction, so one must already be
    // open.
    if (!database.inTransaction())
        throw Error(QStringLiteral("程序设计的草稿模式只能建在事务之中"));
    Query path(database, QStringLiteral("SELECT current_setting('search_path')"));
    // Saved so the book's own search_path can be put back after the scratch build.
    const QString searchPath = path.open().value(0, 0).toString();
    // The scratch schema's comings and goings are no news to the user.
    database.execute(QStringLiteral("SET LOCAL client_min_messages TO warning"));
    // Any schema already carrying this fixed name is removed with its contents first, so CREATE
    // SCHEMA cannot fail on it.
    database.execute(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(kScratchSchema));
    database.execute(QStringLiteral("CREATE SCHEMA %1").arg(kScratchSchema));
    // Set only once the scratch schema exists, so drop() acts only after one has been made.
    mScratchSchema = kScratchSchema;
    // Putting the scratch schema first makes the scripts' unqualified CREATE statements land
    // there, while public stays reachable for names the statements use.
    setSearchPath(database, kScratchSchema + QStringLiteral(", public"));
    for (const QString &statement : qAsConst(mStatements))
        database.execute(statement);
    // The catalogue is read from the scratch schema only. Restoring the path afterwards lets later
    // statements and current_schema() see the book's schema again.
    mCatalogue = SchemaCatalogue::read(database, kScratchSchema);
    setSearchPath(database, searchPath);
}

ProgramDesign::~ProgramDesign()
{
    try {
        // drop() can throw when the transaction has already failed. The exception is swallowed so
        // destruction never throws.
        drop();
    } catch (...) {
        // The transaction failed already; the scratch schema goes with it.
    }
}

void ProgramDesign::drop()
{
    if (mScratchSchema.isEmpty())
        return;
    // Cleared before the DROP runs, so a failing DROP is not tried again from the destructor.
    mScratchSchema.clear();
    mDatabase.execute(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(kScratchSchema));
}

QString ProgramDesign::createStatement(const QString &table) const
{
    // Only a statement starting exactly with CREATE TABLE, a name and an opening parenthesis
    // counts. The name is compared without regard to letter case, and the first match wins.
    static const QRegularExpression create(QStringLiteral("^CREATE TABLE\\s+(\\w+)\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    for (const QString &statement : mStatements) {
        const QRegularExpressionMatch match = create.match(statement);
        if (match.hasMatch() && match.captured(1).compare(table, Qt::CaseInsensitive) == 0)
            return statement;
    }
    throw Error(QStringLiteral("程序的设计中没有表[%1]").arg(table));
}

QStringList ProgramDesign::indexStatements(const QString &table) const
{
    // Group 2 is the table after ON, with or without UNIQUE. Matching statements come back in
    // script order.
    static const QRegularExpression create(QStringLiteral("^CREATE (UNIQUE )?INDEX\\s+\\w+\\s+ON\\s+(\\w+)\\s*\\("),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList result;
    for (const QString &statement : mStatements) {
        const QRegularExpressionMatch match = create.match(statement);
        if (match.hasMatch() && match.captured(2).compare(table, Qt::CaseInsensitive) == 0)
            result << statement;
    }
    return result;
}

bool ProgramDesign::reshapeTable(const QString &table)
{
    // Design tables are looked up by the lower-cased name, so "Goods" and "goods" reach the same
    // entry.
    const QString name = table.toLower();
    const auto design = mCatalogue.tables.constFind(name);
    if (design == mCatalogue.tables.cend())
        throw Error(QStringLiteral("程序的设计中没有表[%1]").arg(table));
    // Read afresh on each call, without a schema, so it reflects the live database as the
    // connection sees it, including earlier reshapes.
    const SchemaCatalogue present = SchemaCatalogue::read(mDatabase);
    const auto have = present.tables.constFind(name);
    // A missing table is made from the design's own CREATE TABLE and CREATE INDEX statements, so
    // no comparison is needed.
    if (have == present.tables.cend()) {
        mDatabase.execute(createStatement(name));
        for (const QString &statement : indexStatements(name))
            mDatabase.execute(statement);
        return true;
    }
    bool changed = false;
    // Columns and constraints are compared as the catalogue renders them. Any difference leads to
    // the full rebuild or alter of the table.
    if (have->columns != design->columns || have->constraints != design->constraints) {
        if (mDatabase.dialect().isSQLite())
            rebuildSqliteTable(name);
        else
            alterPostgresTable(name);
        changed = true;
    }
    // Read again because a rebuild recreates the indexes and an alter can change them. Only a
    // difference that still remains leads to syncIndexes.
    const SchemaCatalogue after = SchemaCatalogue::read(mDatabase);
    if (after.tables.value(name).indexes != design->indexes) {
        syncIndexes(name);
        changed = true;
    }
    return changed;
}

void ProgramDesign::syncIndexes(const QString &table)
{
    // Index definitions by name. An index missing from a map reads as an empty string, so it never
    // equals a real definition.
    const QMap<QString, QString> wanted = mCatalogue.tables.value(table).indexes;
    const QMap<QString, QString> present = SchemaCatalogue::read(mDatabase).tables.value(table).indexes;
    // Drops every present index that the design lacks or defines differently.
    for (auto it = present.cbegin(); it != present.cend(); ++it) {
        if (wanted.value(it.key()) != it.value())
            mDatabase.execute(QStringLiteral("DROP INDEX %1").arg(checkedName(it.key())));
    }
    static const QRegularExpression indexName(QStringLiteral("INDEX\\s+(\\w+)"), QRegularExpression::CaseInsensitiveOption);
    for (const QString &statement : indexStatements(table)) {
        // Lower-cased to match the catalogue's index names. present is the snapshot from before
        // the drops above, so an index just dropped for differing is created again here, while a
        // matching one is left alone.
        const QString index = indexName.match(statement).captured(1).toLower();
        if (present.value(index) != wanted.value(index))
            mDatabase.execute(statement);
    }
}

void ProgramDesign::rebuildSqliteTable(const QString &table)
{
    // The documented way: a new table under another name, the rows copied,
    // the old table dropped, the new one renamed; indexes made again.
    static const QRegularExpression head(QStringLiteral("^CREATE TABLE\\s+(\\w+)"), QRegularExpression::CaseInsensitiveOption);
    const QString create = createStatement(table);
    // The name keeps the letter case written in the script. The temporary table is that name with
    // qm_new_ in front, e.g. qm_new_goods.
    const QString properName = checkedName(head.match(create).captured(1));
    const QString newName = QStringLiteral("qm_new_") + properName;
    QString createNew = create;
    createNew.replace(head, QStringLiteral("CREATE TABLE ") + newName);

    // Only columns found both in the design and in the live table are copied, in design order. New
    // columns get their defaults, and columns the design lacks are not carried over.
    const QStringList wanted = columnNames(mCatalogue.tables.value(table));
    const QStringList present = columnNames(SchemaCatalogue::read(mDatabase).tables.value(table));
    QStringList common;
    for (const QString &column : wanted) {
        if (present.contains(column))
            common << checkedName(column);
    }

    // Read before DROP TABLE, which removes the table's row from sqlite_sequence.
    Query counter(mDatabase, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE lower(name) = :t"));
    counter.bind(QStringLiteral("t"), table);
    const RowSet &counterRows = counter.open();
    const QVariant keptCounter = counterRows.isEmpty() ? QVariant() : counterRows.value(0, 0);

    mDatabase.execute(createNew);
    const QString columns = common.join(QStringLiteral(", "));
    // Naming the common columns on both sides keeps each value in its column even when the design
    // orders the columns differently.
    mDatabase.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(newName, columns, properName));
    mDatabase.execute(QStringLiteral("DROP TABLE %1").arg(properName));
    mDatabase.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(newName, properName));
    // Example: the old counter stood at 120 but the highest remaining key is 100, so the copy
    // leaves the counter at 100. The UPDATE raises it back to 120, and the INSERT adds the row
    // when the copy made none, as for an empty table.
    if (keptCounter.isValid()) {
        // Keys of rows deleted at the end are not handed out again.
        Query keep(mDatabase, QStringLiteral("UPDATE sqlite_sequence SET seq = :seq WHERE lower(name) = :t AND seq < :seq"));
        keep.bind(QStringLiteral("seq"), keptCounter).bind(QStringLiteral("t"), table).execute();
        Query add(mDatabase, QStringLiteral(
            "INSERT INTO sqlite_sequence (name, seq) SELECT :name, :seq WHERE NOT EXISTS"
            " (SELECT 1 FROM sqlite_sequence WHERE lower(name) = :t)"));
        add.bind(QStringLiteral("name"), properName).bind(QStringLiteral("seq"), keptCounter).bind(QStringLiteral("t"), table).execute();
    }
    // DROP TABLE took the old indexes with it, so the design's indexes are created on the renamed
    // table.
    for (const QString &statement : indexStatements(table))
        mDatabase.execute(statement);
}

void ProgramDesign::alterPostgresTable(const QString &table)
{
    // The book's tables are sought in the schema current_schema() reports under the search_path
    // the constructor restored.
    const QString bookSchema = currentSchema(mDatabase);
    const auto wanted = pgColumns(mDatabase, kScratchSchema, table);
    const auto present = pgColumns(mDatabase, bookSchema, table);
    QMap<QString, PgColumn> have;
    for (const auto &column : present)
        have.insert(column.first, column.second);
    const QString t = checkedName(table);

    // Constraints first: a changed CHECK may not hold for the old type.
    const QMap<QString, QString> wantedConstraints = pgConstraints(mDatabase, kScratchSchema, table);
    const QMap<QString, QString> presentConstraints = pgConstraints(mDatabase, bookSchema, table);
    // Drops each present constraint that the design lacks or defines differently.
    for (auto it = presentConstraints.cbegin(); it != presentConstraints.cend(); ++it) {
        if (wantedConstraints.value(it.key()) != it.value())
            mDatabase.execute(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(t, checkedName(it.key())));
    }
    // Walks the design's columns only, so a live column the design lacks is left untouched.
    for (const auto &column : wanted) {
        const QString c = checkedName(column.first);
        const PgColumn &w = column.second;
        const auto old = have.constFind(column.first);
        if (old == have.cend()) {
            // A new column gets the design's default and NOT NULL in the same statement, so
            // existing rows receive the default.
            mDatabase.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3%4%5")
                                  .arg(t, c, w.type,
                                       w.defaultExpression.isEmpty() ? QString() : QStringLiteral(" DEFAULT ") + w.defaultExpression,
                                       w.notNull ? QStringLiteral(" NOT NULL") : QString()));
            continue;
        }
        if (old->type != w.type)
            mDatabase.execute(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3 USING %2::%3").arg(t, c, w.type));
        if (old->defaultExpression != w.defaultExpression) {
            mDatabase.execute(w.defaultExpression.isEmpty()
                                  ? QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 DROP DEFAULT").arg(t, c)
                                  : QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET DEFAULT %3").arg(t, c, w.defaultExpression));
        }
        if (old->notNull != w.notNull)
            mDatabase.execute(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 %3 NOT NULL").arg(t, c, w.notNull ? QStringLiteral("SET") : QStringLiteral("DROP")));
    }
    // Constraints are added after all column changes, so they are checked against the new types
    // and defaults.
    for (auto it = wantedConstraints.cbegin(); it != wantedConstraints.cend(); ++it) {
        if (presentConstraints.value(it.key()) != it.value())
            mDatabase.execute(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 %3").arg(t, checkedName(it.key()), it.value()));
    }
}

} // namespace qm
