#pragma once

#include "db/bufferedtable.h"

#include <QStringList>
#include <QVariant>

namespace qm {

class Connection;

/// The goods rows of the goods list (one category or all), written to the
/// database as soon as a row is posted, with the rules of a goods row: new
/// rows, edit stamps, the default total, validation and deletion.
class GoodsRecords
{
public:
    explicit GoodsRecords(Connection &connection);

    BufferedTable &table() { return mTable; }

    /// Reads the goods of a category id; a null id reads every goods row.
    void showCategory(const QVariant &categoryId);
    /// Starts a new row under `categoryId` with the next goods code, the
    /// current user as its editor and now as both times.
    void startNew(const QVariant &categoryId);
    /// Starts editing the current row (if it is not being edited) and stamps
    /// it with the current user and time.
    void beginEdit();
    /// Sets Default_TotalPrice = Default_Qty × Default_price (2 places) in the row being edited.
    void updateDefaultTotal();
    /// The message that refuses the row being edited, or empty: the code,
    /// in add mode its uniqueness, then the missing required fields in order.
    QString validationMessage(bool addMode);
    /// Posts the row being edited and writes it.
    void save();
    /// Drops the changes of the row being edited.
    void cancel();

    /// The quotations that use the goods with `codes` (one line each), empty when none.
    QStringList usageOf(const QStringList &codes);
    /// Deletes the rows at `rows` in one transaction and then their picture files.
    void deleteRows(QList<int> rows);

private:
    Connection &mConnection;
    BufferedTable mTable;
};

} // namespace qm
