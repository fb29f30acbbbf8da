/*
 * Lists and updates the lines of open order forms for production tracking. statement() builds the
 * SQL and fills a map of named values, lines() binds that map and runs it, setState() moves chosen
 * lines in one transaction, and dueOf() classifies a delivery date.
 */
#include "documents/productiontracking.h"

#include "app/error.h"
#include "db/connection.h"
#include "db/query.h"

namespace qm {

ProductionTracking::ProductionTracking(Connection &connection) : mConnection(connection) {}

QString ProductionTracking::statement(const Filter &filter, QVariantMap *values)
{
    QString sql = QStringLiteral(
        "SELECT d.ID, h.Order_Form_Code, h.Gain_Customer_Name, h.Link_man, h.Send_Date, d.Goods_Type, d.Goods_name,"
        " d.Model_Size, d.QTY, d.Goods_Status"
        " FROM Orvane_Order_Form_head h JOIN Orvane_Order_Form_Detail d ON d.Head_Code = h.Order_Form_Code"
        " WHERE COALESCE(h.IsDelete, 0) = 0 AND COALESCE(h.isPigeonhole, 0) = 0");
    // A null value or empty text does not narrow the list. COALESCE makes a line with no
    // Goods_Status match state 0.
    if (!filter.state.isNull() && !filter.state.toString().isEmpty()) {
        sql += QStringLiteral(" AND COALESCE(d.Goods_Status, 0) = :state");
        values->insert(QStringLiteral("state"), filter.state.toInt());
    }
    if (!filter.series.isNull() && !filter.series.toString().isEmpty()) {
        sql += QStringLiteral(" AND d.Goods_Type = :series");
        values->insert(QStringLiteral("series"), filter.series.toInt());
    }
    if (!filter.client.trimmed().isEmpty()) {
        // The same pattern is bound under two names, one for each placeholder. For example, client
        // " Lin " becomes "%lin%" and matches either name regardless of case.
        sql += QStringLiteral(" AND (LOWER(h.Gain_Customer_Name) LIKE :client OR LOWER(h.Link_man) LIKE :linkman)");
        const QString pattern = QLatin1Char('%') + filter.client.trimmed().toLower() + QLatin1Char('%');
        values->insert(QStringLiteral("client"), pattern);
        values->insert(QStringLiteral("linkman"), pattern);
    }
    if (filter.dueFrom.isValid()) {
        sql += QStringLiteral(" AND h.Send_Date >= :dueFrom");
        values->insert(QStringLiteral("dueFrom"), filter.dueFrom.startOfDay());
    }
    if (filter.dueTo.isValid()) {
        // dueTo D binds midnight of D+1 and compares with <, so any time on day D is kept.
        sql += QStringLiteral(" AND h.Send_Date < :dueTo");
        values->insert(QStringLiteral("dueTo"), filter.dueTo.addDays(1).startOfDay());
    }
    return sql + QStringLiteral(" ORDER BY h.Send_Date, h.Order_Form_Code, d.ID");
}

RowSet ProductionTracking::lines(const Filter &filter)
{
    QVariantMap values;
    Query q(mConnection, statement(filter, &values));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bind(it.key(), it.value());
    return q.open();
}

void ProductionTracking::setState(const QList<qint64> &ids, int state)
{
    if (ids.isEmpty())
        return;
    Transaction transaction(mConnection, true);
    // One statement is rebound for each id.
    Query update(mConnection, QStringLiteral("UPDATE Orvane_Order_Form_Detail SET Goods_Status = :state WHERE ID = :id"));
    for (qint64 id : ids) {
        // Each update must touch exactly one row. A missing id throws before the commit, so none
        // of the earlier updates are committed.
        if (update.bind(QStringLiteral("state"), state).bind(QStringLiteral("id"), id).execute() != 1)
            throw Error(QStringLiteral("货品行已不存在（%1），没有改变任何状态").arg(id));
    }
    transaction.commit();
}

ProductionTracking::Due ProductionTracking::dueOf(const QDate &sendDate, const QDate &today)
{
    if (!sendDate.isValid())
        return Due::Later;
    if (sendDate < today)
        return Due::Overdue;
    // With today the 10th, the 9th is Overdue, the 10th to the 13th are Soon, and the 14th is
    // Later.
    return sendDate <= today.addDays(3) ? Due::Soon : Due::Later;
}

} // namespace qm
