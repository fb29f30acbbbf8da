#pragma once

#include "db/bufferedtable.h"
#include "db/rowset.h"

#include <QList>
#include <QStringList>

namespace qm {

class Connection;

/// The expenses of one subject, held in a buffered copy of `payout`: new
/// rows dated today with the subject's code, the required-field check, the
/// batch save, and the deletion of several rows by their ids.
class PayoutRecords
{
public:
    /// Decimals of payout.totalprice as the table declares it; the amount
    /// editor holds typed amounts to it.
    static constexpr int AmountScale = 2;

    PayoutRecords(Connection &connection, const QString &subjectCode);

    BufferedTable &table() { return mTable; }
    const QString &subjectCode() const { return mSubject; }

    /// Reads the subject's expenses again (forgets pending changes).
    void requery();
    /// Appends a row dated today (no time part) with the subject's code and
    /// posts it to the copy; it becomes the current row. Returns its position.
    int appendNew();
    /// The captions of the required fields the current row (or its edit
    /// buffer) leaves empty, in order: 费用名目, 费用发生日期.
    QStringList missingFields() const;
    /// Posts an open edit and sends every pending change in one transaction.
    void save();

    /// The names of the expense subjects through the parameter binding of
    /// payout.subject (StatusValue, StatusName).
    static RowSet subjectNames(Connection &connection);
    /// Deletes the expenses with `ids` in one statement (ids bound); returns
    /// the number of rows deleted.
    static int deleteIds(Connection &connection, const QList<int> &ids);

private:
    Connection &mConnection;
    QString mSubject;
    BufferedTable mTable;
};

} // namespace qm
