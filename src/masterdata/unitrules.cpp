/*
 * Checks a unit table's rows for empty required fields, and asks the database which unit codes are
 * still referenced by goods or goods groups. Both results are returned as lists of texts for the
 * caller to show.
 */
#include "masterdata/unitrules.h"

#include "db/bufferedtable.h"
#include "db/query.h"

namespace qm {

QStringList UnitRules::missingFields(const BufferedTable &units)
{
    bool noCode = false;
    bool noName = false;
    for (int row = 0; row < units.rowCount(); ++row) {
        // The flags stay set once raised, so one bad row is enough and each label is added at most
        // once. A value of only spaces counts as empty.
        noCode = noCode || units.value(row, QStringLiteral("unit_code")).toString().trimmed().isEmpty();
        noName = noName || units.value(row, QStringLiteral("Unit_name")).toString().trimmed().isEmpty();
    }
    QStringList missing;
    if (noCode)
        missing << QStringLiteral("编码");
    if (noName)
        missing << QStringLiteral("单位名称");
    return missing;
}

QStringList UnitRules::usedUnits(Connection &connection, const QStringList &codes, const QStringList &names)
{
    QStringList lines;
    Query q(connection, QStringLiteral("SELECT (SELECT COUNT(*) FROM goods WHERE Goods_unit = :code)"
                                       " + (SELECT COUNT(*) FROM goods_group WHERE Class_Unit = :code) AS cn"));
    for (int i = 0; i < codes.size(); ++i) {
        if (codes[i].isEmpty())
            continue;
        // The one prepared query is rebound for each code. Its count adds references from goods
        // and from goods_group, so a unit used only by a group still counts. Empty codes are
        // skipped without a query.
        if (q.bind(QStringLiteral("code"), codes[i]).open().asInt(QStringLiteral("cn")) > 0)
            lines << codes[i] + QLatin1Char(' ') + names.value(i);
    }
    return lines;
}

} // namespace qm
