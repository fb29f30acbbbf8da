#include "db/schemacatalogue.h"

#include "db/connection.h"
#include "db/query.h"

#include <QRegularExpression>

namespace qm {

namespace {

// Every entry of `values` is bound by its name before the statement is opened.
RowSet rowsOf(Connection &connection, const QString &sql, const QVariantMap &values = {})
{
    Query query(connection, sql);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        query.bind(it.key(), it.value());
    return query.open();
}

QString lower(const QVariant &value)
{
    return value.toString().toLower();
}

void readSqlite(Connection &connection, SchemaCatalogue &catalogue)
{
    // The underscore is escaped because in LIKE a bare "_" matches any single character, which
    // would also exclude user objects whose names start with "sqlite" followed by any character.
    const RowSet objects = rowsOf(connection, QStringLiteral(
        "SELECT type, name, tbl_name, sql FROM sqlite_master"
        " WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY type, name"));
    for (int row = 0; row < objects.recordCount(); ++row) {
        const QString type = objects.value(row, 0).toString();
        const QString name = lower(objects.value(row, 1));
        const QString table = lower(objects.value(row, 2));
        const QString sql = objects.value(row, 3).toString();
        if (type == QLatin1String("table")) {
            SchemaCatalogue::Table &entry = catalogue.tables[name];
            const RowSet columns = rowsOf(connection, QStringLiteral(
                "SELECT name, type, \"notnull\", dflt_value FROM pragma_table_xinfo(:t) ORDER BY cid"),
                {{QStringLiteral("t"), name}});
            for (int c = 0; c < columns.recordCount(); ++c) {
                // A column code of type text declared NOT NULL with no default gives "code text 1
                // ", with a trailing space, because the null default prints as empty text.
                entry.columns << QStringLiteral("%1 %2 %3 %4").arg(lower(columns.value(c, 0)), lower(columns.value(c, 1)),
                                                                  columns.value(c, 2).toString(), columns.value(c, 3).toString());
            }
            // The statement names the table as it was created; only its body counts.
            QString body = SchemaCatalogue::evenedOut(sql);
            // After evening out, "CREATE TABLE Goods (code TEXT)" becomes "create table goods(code
            // text)", and the body kept is "(code text)", so the whole definition counts as one
            // constraint line.
            body = body.mid(body.indexOf(QLatin1Char('(')));
            entry.constraints << body;
        } else if (type == QLatin1String("index") && !sql.isEmpty()) {
            // Indexes are filed under their table's tbl_name. Only indexes that have a CREATE
            // statement are recorded.
            catalogue.tables[table].indexes.insert(name, SchemaCatalogue::evenedOut(sql));
        } else if (type == QLatin1String("view")) {
            // A view is compared by its column names only; column types are not read.
            const RowSet columns = rowsOf(connection, QStringLiteral("SELECT name FROM pragma_table_info(:t) ORDER BY cid"),
                                          {{QStringLiteral("t"), name}});
            QStringList names;
            for (int c = 0; c < columns.recordCount(); ++c)
                names << lower(columns.value(c, 0));
            catalogue.views << name + QStringLiteral(": ") + names.join(QLatin1Char(','));
        } else if (type == QLatin1String("trigger")) {
            // Triggers are compared by table and name only; their bodies are not read.
            catalogue.triggers << table + QLatin1Char('.') + name;
        }
    }
}

void readPostgres(Connection &connection, const QString &schemaName, SchemaCatalogue &catalogue)
{
    // An empty schema name falls back to the schema the connection currently resolves unqualified
    // names in.
    const QString schema = schemaName.isEmpty()
        ? rowsOf(connection, QStringLiteral("SELECT current_schema()")).value(0, 0).toString()
        : schemaName;
    const QVariantMap inSchema{{QStringLiteral("s"), schema}};
    const RowSet relations = rowsOf(connection, QStringLiteral(
        "SELECT c.relname, c.relkind FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
        " WHERE n.nspname = :s AND c.relkind IN ('r', 'v') ORDER BY c.relname"), inSchema);
    for (int row = 0; row < relations.recordCount(); ++row) {
        const QString name = relations.value(row, 0).toString();
        const QVariantMap of{{QStringLiteral("s"), schema}, {QStringLiteral("t"), name}};
        // The default expression is joined with attidentity, which is empty for a plain column, so
        // an identity column reads differently from a plain one even when neither has a default.
        const RowSet columns = rowsOf(connection, QStringLiteral(
            "SELECT a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull,"
            " COALESCE(pg_get_expr(d.adbin, d.adrelid), '') || CAST(a.attidentity AS TEXT)"
            " FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace"
            " LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum"
            " WHERE n.nspname = :s AND c.relname = :t AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum"), of);
        QStringList columnLines;
        QStringList columnNames;
        for (int c = 0; c < columns.recordCount(); ++c) {
            columnNames << lower(columns.value(c, 0));
            columnLines << QStringLiteral("%1 %2 %3 %4").arg(lower(columns.value(c, 0)), lower(columns.value(c, 1)),
                                                            columns.value(c, 2).toBool() ? QStringLiteral("1") : QStringLiteral("0"),
                                                            columns.value(c, 3).toString());
        }
        // Views keep only their column names and skip the constraint and index queries below.
        if (relations.value(row, 1).toString() == QLatin1String("v")) {
            catalogue.views << name + QStringLiteral(": ") + columnNames.join(QLatin1Char(','));
            continue;
        }
        SchemaCatalogue::Table &entry = catalogue.tables[name];
        entry.columns = columnLines;
        const RowSet constraints = rowsOf(connection, QStringLiteral(
            "SELECT k.conname, pg_get_constraintdef(k.oid) FROM pg_constraint k"
            " JOIN pg_class c ON c.oid = k.conrelid JOIN pg_namespace n ON n.oid = c.relnamespace"
            " WHERE n.nspname = :s AND c.relname = :t ORDER BY k.conname"), of);
        for (int c = 0; c < constraints.recordCount(); ++c)
            entry.constraints << lower(constraints.value(c, 0)) + QStringLiteral(": ")
                                     + SchemaCatalogue::evenedOut(constraints.value(c, 1).toString());
        const RowSet indexes = rowsOf(connection, QStringLiteral(
            "SELECT indexname, indexdef FROM pg_indexes WHERE schemaname = :s AND tablename = :t"), of);
        for (int c = 0; c < indexes.recordCount(); ++c) {
            QString definition = indexes.value(c, 1).toString();
            // The schema qualifier is stripped so that two schemas of the same design compare
            // equal. With schema shop, "... ON shop.goods USING btree (code)" becomes "... ON
            // goods USING btree (code)".
            definition.replace(QStringLiteral(" ON ") + schema + QLatin1Char('.'), QStringLiteral(" ON "));
            entry.indexes.insert(lower(indexes.value(c, 0)), SchemaCatalogue::evenedOut(definition));
        }
    }
    // Triggers are read once for the whole schema. Internal triggers, such as those that enforce
    // foreign keys, are left out.
    const RowSet triggers = rowsOf(connection, QStringLiteral(
        "SELECT c.relname, t.tgname FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid"
        " JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = :s AND NOT t.tgisinternal"), inSchema);
    for (int row = 0; row < triggers.recordCount(); ++row)
        catalogue.triggers << lower(triggers.value(row, 0)) + QLatin1Char('.') + lower(triggers.value(row, 1));
}

template<typename Map>
void compareKeys(const QString &what, const Map &expected, const Map &actual, QStringList &out)
{
    // Reports in both directions: a missing line for each key found only in `expected`, an extra
    // line for each key found only in `actual`.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (!actual.contains(it.key()))
            out << QStringLiteral("缺少%1[%2]").arg(what, it.key());
    }
    for (auto it = actual.cbegin(); it != actual.cend(); ++it) {
        if (!expected.contains(it.key()))
            out << QStringLiteral("多出%1[%2]").arg(what, it.key());
    }
}

void compareLists(const QString &what, const QStringList &expected, const QStringList &actual, QStringList &out)
{
    if (expected == actual)
        return;
    const qsizetype before = out.size();
    for (const QString &line : expected) {
        if (!actual.contains(line))
            out << QStringLiteral("%1不同：应为 %2").arg(what, line);
    }
    for (const QString &line : actual) {
        if (!expected.contains(line))
            out << QStringLiteral("%1不同：实为 %2").arg(what, line);
    }
    // Nothing was added, so both lists hold the same lines in another order: [a, b] against [b, a]
    // yields only this line.
    if (out.size() == before)
        out << QStringLiteral("%1的顺序不同").arg(what);
}

} // namespace

SchemaCatalogue SchemaCatalogue::read(Connection &connection, const QString &schema)
{
    SchemaCatalogue catalogue;
    if (connection.dialect().isSQLite())
        readSqlite(connection, catalogue);
    else
        readPostgres(connection, schema, catalogue);
    // The views and triggers of both engines are sorted here, so comparing them does not depend on
    // the order the catalogue queries return.
    catalogue.views.sort();
    catalogue.triggers.sort();
    return catalogue;
}

QStringList SchemaCatalogue::differences(const SchemaCatalogue &expected, const SchemaCatalogue &actual)
{
    QStringList out;
    compareKeys(QStringLiteral("表"), expected.tables, actual.tables, out);
    // Only tables present on both sides are compared in detail; missing and extra tables were
    // already reported above.
    for (auto it = expected.tables.cbegin(); it != expected.tables.cend(); ++it) {
        const auto other = actual.tables.constFind(it.key());
        if (other == actual.tables.cend())
            continue;
        compareLists(QStringLiteral("表[%1]的字段").arg(it.key()), it->columns, other->columns, out);
        compareLists(QStringLiteral("表[%1]的约束").arg(it.key()), it->constraints, other->constraints, out);
        compareKeys(QStringLiteral("索引"), it->indexes, other->indexes, out);
        for (auto index = it->indexes.cbegin(); index != it->indexes.cend(); ++index) {
            // Definitions are compared only for indexes that both sides have; the others were
            // reported by compareKeys.
            if (other->indexes.contains(index.key()) && other->indexes.value(index.key()) != index.value())
                out << QStringLiteral("索引[%1]不同：应为 %2，实为 %3").arg(index.key(), index.value(), other->indexes.value(index.key()));
        }
    }
    compareLists(QStringLiteral("视图"), expected.views, actual.views, out);
    compareLists(QStringLiteral("触发器"), expected.triggers, actual.triggers, out);
    return out;
}

QString SchemaCatalogue::evenedOut(const QString &sql)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    static const QRegularExpression aroundPunctuation(QStringLiteral("\\s*([(),])\\s*"));
    // The whole text is lower-cased, string literals inside the SQL included. Example: CREATE
    // INDEX "Ix" ON goods ( code , name ) becomes create index ix on goods(code,name).
    QString text = sql.toLower();
    text.remove(QLatin1Char('"'));
    text.replace(space, QStringLiteral(" "));
    text.replace(aroundPunctuation, QStringLiteral("\\1"));
    return text.trimmed();
}

} // namespace qm
