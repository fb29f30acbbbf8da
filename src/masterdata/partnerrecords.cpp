/*
 * Wraps one BufferedTable over the kind's table, keyed by ID, and keeps mPending in step with it.
 * The mark is set when a new row starts and cleared on each reopen, save, cancel and delete that
 * completes. New codes come from RecordNumbering, and usage checks from the kind's query.
 */
#include "masterdata/partnerrecords.h"

#include "db/query.h"
#include "db/recordnumbering.h"

#include <algorithm>

namespace qm {

PartnerRecords::PartnerRecords(Connection &connection, const PartnerKind &kind)
    : mConnection(connection), mKind(kind), mTable(connection, kind.table, QStringLiteral("ID"))
{
}

void PartnerRecords::showCategory(const QVariant &categoryId)
{
    if (categoryId.isNull())
        mTable.open();
    else
        mTable.open(QStringLiteral("GroupClass = :g"), {{QStringLiteral("g"), categoryId}});
    mPending = false;
}

void PartnerRecords::startNew(const QVariant &categoryId)
{
    mTable.append();
    mPending = true;
    // If numbering throws, the appended row is cancelled and the mark cleared before the error is
    // rethrown, so no half-made row stays in the buffer.
    try {
        if (!categoryId.isNull())
            mTable.setField(QStringLiteral("GroupClass"), categoryId);
        mTable.setField(QStringLiteral("Corp_code"),
                        RecordNumbering(mConnection).next(QStringLiteral("customer_provider"), QStringLiteral("corp_code")));
    } catch (...) {
        mTable.cancel();
        mPending = false;
        throw;
    }
}

void PartnerRecords::save()
{
    // The row being edited is posted first, so that applyUpdates sends it along with the rest. If
    // either call throws, the mark stays set.
    if (mTable.isEditing())
        mTable.post();
    mTable.applyUpdates();
    mPending = false;
}

void PartnerRecords::cancelRow()
{
    if (mTable.isEditing())
        mTable.cancel();
    mTable.cancelUpdates();
    mPending = false;
}

QStringList PartnerRecords::usageOf(const QStringList &codes)
{
    QStringList lines;
    Query q(mConnection, mKind.usageSql);
    for (const QString &code : codes) {
        // One query is reused, with :code rebound for each code.
        RowSet &rows = q.bind(QStringLiteral("code"), code).open();
        for (rows.first(); !rows.eof(); rows.next()) {
            QStringList parts;
            for (const QString &column : mKind.usageColumns)
                parts << rows.asString(column);
            const QString line = parts.join(QLatin1Char(' '));
            // Two codes blocked by the same row give one line.
            if (!lines.contains(line))
                lines << line;
        }
    }
    return lines;
}

void PartnerRecords::deleteRows(QList<int> rows)
{
    // Rows are removed from highest to lowest, so each removal leaves the indices still to remove
    // unchanged; for rows {2, 5}, row 5 goes first.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows)
        mTable.removeRow(row);
    mTable.applyUpdates();
    mPending = false;
}

} // namespace qm
