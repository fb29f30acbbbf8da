#pragma once

#include "db/rowset.h"

#include <QString>
#include <QStringList>

namespace qm {

class Connection;

/// A cursor over a whole table, given by name. The name is checked against
/// the database's tables before it is used in a statement.
///
/// A detail cursor follows a master: followMaster() re-reads the rows whose
/// index fields equal the master's current values of the master fields.
class TableCursor
{
public:
    TableCursor(Connection &connection, const QString &tableName);

    const QString &tableName() const { return mTable; }

    /// Reads every row of the table. Throws qm::DbError (unknown table included).
    RowSet &open();
    bool isOpen() const { return mOpen; }
    void close();
    RowSet &rows() { return mRows; }

    /// Re-reads the rows whose `indexFields` equal `master`'s current values
    /// of `masterFields` (paired by position). No current master row: no rows.
    RowSet &followMaster(const RowSet &master, const QStringList &masterFields, const QStringList &indexFields);

private:

    Connection &mConnection;
    QString mTable;
    RowSet mRows;
    bool mOpen = false;
};

} // namespace qm
