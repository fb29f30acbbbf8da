/*
 * Supplies the SQL fragments that differ between engines; each method picks the SQLite text or the
 * PostgreSQL text by the stored engine.
 */
#include "db/dialect.h"

namespace qm {

QString Dialect::beginWriteTransaction() const
{
    return isSQLite() ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
}

QString Dialect::forUpdate() const
{
    // The leading space lets callers append the clause directly to a select; SQLite gets an empty
    // string.
    return isSQLite() ? QString() : QStringLiteral(" FOR UPDATE");
}

QString Dialect::yearOf(const QString &expr) const
{
    // Both branches return integers, so strftime's zero-padded "03" compares as 3, just as
    // EXTRACT's result does.
    return isSQLite() ? QStringLiteral("CAST(strftime('%Y', %1) AS INTEGER)").arg(expr)
                      : QStringLiteral("CAST(EXTRACT(YEAR FROM %1) AS INTEGER)").arg(expr);
}

QString Dialect::monthOf(const QString &expr) const
{
    return isSQLite() ? QStringLiteral("CAST(strftime('%m', %1) AS INTEGER)").arg(expr)
                      : QStringLiteral("CAST(EXTRACT(MONTH FROM %1) AS INTEGER)").arg(expr);
}

} // namespace qm
