#pragma once

#include "db/bufferedtable.h"
#include "masterdata/partnerkind.h"

#include <QStringList>
#include <QVariant>

namespace qm {

class Connection;

/// The record set of the client or supplier list: the rows of one category
/// (or all) in a pending-changes buffer, the pending mark, and the rules for
/// new, saved, cancelled and deleted records.
class PartnerRecords
{
public:
    PartnerRecords(Connection &connection, const PartnerKind &kind);

    BufferedTable &table() { return mTable; }
    const PartnerKind &kind() const { return mKind; }

    /// Reads the records of a category id; a null id reads every record.
    void showCategory(const QVariant &categoryId);

    /// True while the buffer holds changes not yet sent.
    bool isPending() const { return mPending; }
    void setPending(bool pending) { mPending = pending; }

    /// Starts a new record filed under `categoryId` (none when null) with the
    /// next client/supplier number; the row stays being edited. When no
    /// number can be had the row is dropped again and the error thrown on.
    void startNew(const QVariant &categoryId);
    /// Posts the row being edited and sends every pending change; clears the mark.
    void save();
    /// Drops the changes of the current row and of the buffer; clears the mark.
    void cancelRow();

    /// The lines that keep the records with `codes` from being deleted (the
    /// quotations of clients, the goods of suppliers); empty when none.
    QStringList usageOf(const QStringList &codes);
    /// Deletes the records at `rows` and sends the deletion. On failure the
    /// deletion stays pending and the error is thrown.
    void deleteRows(QList<int> rows);

private:
    Connection &mConnection;
    const PartnerKind &mKind;
    BufferedTable mTable;
    bool mPending = false;
};

} // namespace qm
