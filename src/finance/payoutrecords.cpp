/*
 * Wraps a buffered copy of the payout table that holds the rows of one subject code. The
 * constructor opens the copy, appendNew() posts a row into it, and save() sends its pending
 * changes. The static helpers work on the database directly, outside any copy, so a caller that
 * deletes rows must call requery() to see the result.
 */
#include "finance/payoutrecords.h"

#include "db/connection.h"
#include "db/query.h"

#include <QDate>
#include <QDateTime>

namespace qm {

PayoutRecords::PayoutRecords(Connection &connection, const QString &subjectCode)
    : mConnection(connection), mSubject(subjectCode), mTable(connection, QStringLiteral("payout"))
{
    // Only rows of this subject are read, and the code is bound as a parameter rather than put
    // into the filter text.
    mTable.open(QStringLiteral("subject = :subject"), {{QStringLiteral("subject"), mSubject}});
}

void PayoutRecords::requery()
{
    mTable.requery();
}

int PayoutRecords::appendNew()
{
    mTable.append();
    // Midnight of today, so the stored date carries no time part.
    mTable.setField(QStringLiteral("paytime"), QDateTime(QDate::currentDate(), QTime(0, 0)));
    mTable.setField(QStringLiteral("subject"), mSubject);
    // The row goes into the copy only; the database receives it when save() applies the updates.
    mTable.post();
    return mTable.current();
}

QStringList PayoutRecords::missingFields() const
{
    QStringList missing;
    // With no current row there is nothing to check, so the list comes back empty.
    if (mTable.current() < 0)
        return missing;
    if (mTable.field(QStringLiteral("subject")).toString().trimmed().isEmpty())
        missing << QStringLiteral("费用名目");
    const QVariant paytime = mTable.field(QStringLiteral("paytime"));
    // A null date counts as missing, and so does a date whose text is blank.
    if (paytime.isNull() || paytime.toString().trimmed().isEmpty())
        missing << QStringLiteral("费用发生日期");
    return missing;
}

void PayoutRecords::save()
{
    // An open edit is posted first, so its values are among the pending changes that applyUpdates
    // sends.
    if (mTable.isEditing())
        mTable.post();
    mTable.applyUpdates();
}

RowSet PayoutRecords::subjectNames(Connection &connection)
{
    Query q(connection, QStringLiteral(
        "SELECT d.StatusValue, d.StatusName FROM Sys_Status_Describe d, Sys_Status_Describe_head h"
        " WHERE d.ParamentName = h.ParamentName AND h.TableName = 'payout' AND h.FieldName = 'subject'"));
    return q.open();
}

int PayoutRecords::deleteIds(Connection &connection, const QList<int> &ids)
{
    // An empty list runs no statement and reports 0 rows deleted.
    if (ids.isEmpty())
        return 0;
    QStringList marks;
    // For ids 7 and 9 this builds "IN (:id0,:id1)" and binds :id0=7 and :id1=9, so only
    // placeholders enter the statement text.
    for (int i = 0; i < ids.size(); ++i)
        marks << QStringLiteral(":id%1").arg(i);
    Query q(connection, QStringLiteral("DELETE FROM payout WHERE id IN (%1)").arg(marks.join(QLatin1Char(','))));
    for (int i = 0; i < ids.size(); ++i)
        q.bind(QStringLiteral("id%1").arg(i), ids.at(i));
    return q.execute();
}

} // namespace qm
