#pragma once

#include "db/bufferedtable.h"

#include <QString>
#include <QStringList>

namespace qm {

class Connection;

/// One price table: the default table (base_Orvane_Price_Table, one row) or
/// one client's table (base_Orvane_Customer_price_Table, one row per client),
/// held in a buffered copy until 保存. Copies between the two tables name
/// their columns and bind the client code, and each runs in one transaction.
class CustomerPriceTable
{
public:
    enum class Mode { DefaultTable, ClientTable };

    /// Decimals of the price cells (A101 … E203) as both tables declare them.
    static constexpr int PriceScale = 2;

    /// Opens the table of `mode`; a client's table needs a client code
    /// (otherwise qm::Error "请指定一个客户!") and is created from the default
    /// table when the client has none yet.
    CustomerPriceTable(Connection &connection, Mode mode, const QString &clientCode);

    Mode mode() const { return mMode; }
    const QString &clientCode() const { return mCode; }
    BufferedTable &table() { return mTable; }
    /// True when the client's table was created by this opening.
    bool wasCreated() const { return mCreated; }

    /// True while the row has changes that 保存 has not written.
    bool isChanged() const;
    /// Sets every cell and remark to NULL in the copy (nothing is written).
    void clearValues();
    /// Writes the row with the window's client code (empty in default mode).
    void save();
    /// Drops every change and reads the row again.
    void reload();
    /// Replaces the client's table by a copy of the default table (one
    /// transaction) and reads it again; unsaved changes are dropped.
    void resetToDefault();

    /// The price cells in table order: A101 ... E203.
    static const QStringList &priceCells();
    /// The remarks of the groups A to E and of the whole table.
    static const QStringList &remarkFields();
    /// The columns a copy carries besides Corp_code: cells and remarks.
    static QStringList valueFields();

    /// Creates `code`'s table as a copy of the default row unless it exists
    /// (an empty row when there is no default row); one write transaction.
    /// Returns true when a row was created.
    static bool ensureClientTable(Connection &connection, const QString &code);
    /// Deletes `code`'s table and copies the default row in its place; one transaction.
    static void copyDefaultTo(Connection &connection, const QString &code);

private:
    void open();

    Connection &mConnection;
    Mode mMode;
    QString mCode;
    BufferedTable mTable;
    bool mCreated = false;
};

} // namespace qm
