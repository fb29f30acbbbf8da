/*
 * Keeps one price row open for editing: either the shared default row or one client's row, each
 * holding the A101 to E203 price cells and the group remarks. The constructor first makes sure the
 * row exists, creating a client's row from the default or adding an empty default row. It then
 * opens the row into a BufferedTable, where edits wait until save posts and applies them. Static
 * helpers copy the default row into the client table, each inside its own write transaction.
 * resetToDefault uses one of them to replace a client's row and then reads it again.
 */
#include "finance/customerpricetable.h"

#include "app/error.h"
#include "db/connection.h"
#include "db/query.h"

namespace qm {

namespace {

const QString kDefaultTable = QStringLiteral("base_Orvane_Price_Table");
const QString kClientTable = QStringLiteral("base_Orvane_Customer_price_Table");

/// Copies the default row under `code` into the client table; returns the rows written.
int insertCopy(Connection &connection, const QString &code)
{
    // Every value column is named on both sides, so the copy does not depend on the order of the
    // tables' columns.
    const QString columns = CustomerPriceTable::valueFields().join(QStringLiteral(", "));
    // Only the first default row by Corp_code is copied, which is the same row that default mode
    // shows first.
    Query copy(connection, QStringLiteral("INSERT INTO %1 (Corp_code, %2) SELECT :code, %2 FROM %3 ORDER BY Corp_code LIMIT 1")
                               .arg(kClientTable, columns, kDefaultTable));
    int written = copy.bind(QStringLiteral("code"), code).execute();
    // written is the row count the insert reports, so 0 means the SELECT found no default row.
    if (written == 0) {
        // No default row: the client starts with an empty table.
        Query empty(connection, QStringLiteral("INSERT INTO %1 (Corp_code) VALUES (:code)").arg(kClientTable));
        written = empty.bind(QStringLiteral("code"), code).execute();
    }
    return written;
}

} // namespace

const QStringList &CustomerPriceTable::priceCells()
{
    // Holds 29 cells: three each in A1, B1, B2, C1, C2, E1 and E2, and four each in D1 and D2.
    static const QStringList cells = {
        QStringLiteral("A101"), QStringLiteral("A102"), QStringLiteral("A103"),
        QStringLiteral("B101"), QStringLiteral("B102"), QStringLiteral("B103"),
        QStringLiteral("B201"), QStringLiteral("B202"), QStringLiteral("B203"),
        QStringLiteral("C101"), QStringLiteral("C102"), QStringLiteral("C103"),
        QStringLiteral("C201"), QStringLiteral("C202"), QStringLiteral("C203"),
        QStringLiteral("D101"), QStringLiteral("D102"), QStringLiteral("D103"), QStringLiteral("D104"),
        QStringLiteral("D201"), QStringLiteral("D202"), QStringLiteral("D203"), QStringLiteral("D204"),
        QStringLiteral("E101"), QStringLiteral("E102"), QStringLiteral("E103"),
        QStringLiteral("E201"), QStringLiteral("E202"), QStringLiteral("E203")};
    return cells;
}

const QStringList &CustomerPriceTable::remarkFields()
{
    static const QStringList remarks = {QStringLiteral("A_Remark"), QStringLiteral("B_Remark"), QStringLiteral("C_Remark"),
                                        QStringLiteral("D_Remark"), QStringLiteral("E_Remark"), QStringLiteral("All_Remark")};
    return remarks;
}

QStringList CustomerPriceTable::valueFields()
{
    // Cells come first, then remarks: 29 plus 6 gives the 35 columns a copy carries.
    return priceCells() + remarkFields();
}

bool CustomerPriceTable::ensureClientTable(Connection &connection, const QString &code)
{
    Transaction transaction(connection, true);
    Query exists(connection, QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE Corp_code = :code").arg(kClientTable));
    // When a row already exists, the table is left untouched and false is returned without a
    // commit.
    if (exists.bind(QStringLiteral("code"), code).open().asInt(QStringLiteral("n")) > 0)
        return false;
    insertCopy(connection, code);
    transaction.commit();
    return true;
}

void CustomerPriceTable::copyDefaultTo(Connection &connection, const QString &code)
{
    Transaction transaction(connection, true);
    // The delete and the copy share one transaction, so a committed reset never leaves the client
    // without a row.
    Query remove(connection, QStringLiteral("DELETE FROM %1 WHERE Corp_code = :code").arg(kClientTable));
    remove.bind(QStringLiteral("code"), code).execute();
    insertCopy(connection, code);
    transaction.commit();
}

// In default mode, mCode stays empty whatever clientCode holds; save writes that empty code as
// Corp_code, matching the '' row inserted below.
CustomerPriceTable::CustomerPriceTable(Connection &connection, Mode mode, const QString &clientCode)
    : mConnection(connection), mMode(mode), mCode(mode == Mode::ClientTable ? clientCode : QString()),
      mTable(connection, mode == Mode::ClientTable ? kClientTable : kDefaultTable, QStringLiteral("Corp_code"), false)
{
    if (mMode == Mode::ClientTable) {
        // A blank client code is refused before any database work.
        if (mCode.trimmed().isEmpty())
            throw Error(QStringLiteral("请指定一个客户!"));
        mCreated = ensureClientTable(mConnection, mCode);
    } else {
        // A book whose default row went missing gets an empty one back.
        Transaction transaction(mConnection, true);
        Query q(mConnection, QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(kDefaultTable));
        if (q.open().asInt(QStringLiteral("n")) == 0)
            Query(mConnection, QStringLiteral("INSERT INTO %1 (Corp_code) VALUES ('')").arg(kDefaultTable)).execute();
        transaction.commit();
    }
    open();
}

void CustomerPriceTable::open()
{
    // A client's row is selected by its bound code. The default table is read whole, ordered by
    // Corp_code, so row 0 is the row that insertCopy copies.
    if (mMode == Mode::ClientTable)
        mTable.open(QStringLiteral("Corp_code = :code"), {{QStringLiteral("code"), mCode}});
    else
        mTable.open(QString(), QVariantMap(), QStringLiteral("Corp_code"));
    // No row is made current when the read returns none.
    if (mTable.rowCount() > 0)
        mTable.setCurrent(0);
}

bool CustomerPriceTable::isChanged() const
{
    // An edit still open counts as a change, as do posted changes not yet applied.
    return mTable.isEditing() || mTable.hasPendingChanges();
}

void CustomerPriceTable::clearValues()
{
    if (mTable.current() < 0)
        return;
    // Only the 35 value columns are nulled; Corp_code is kept, so the row stays tied to its
    // client.
    for (const QString &field : valueFields())
        mTable.setField(field, QVariant());
}

void CustomerPriceTable::save()
{
    if (mTable.current() < 0)
        return;
    // Corp_code is forced to mCode before writing, which in default mode makes the row's code
    // empty.
    if (mTable.field(QStringLiteral("Corp_code")).toString() != mCode)
        mTable.setField(QStringLiteral("Corp_code"), mCode);
    // The open edit is posted first so that its changes are among those applyUpdates writes.
    if (mTable.isEditing())
        mTable.post();
    if (mTable.hasPendingChanges())
        mTable.applyUpdates();
}

void CustomerPriceTable::reload()
{
    open();
}

void CustomerPriceTable::resetToDefault()
{
    // The default table has nothing to reset to, so default mode does nothing here.
    if (mMode != Mode::ClientTable)
        return;
    // The open edit is cancelled before the copy so it is not carried over onto the freshly read
    // row.
    if (mTable.isEditing())
        mTable.cancel();
    copyDefaultTo(mConnection, mCode);
    open();
}

} // namespace qm
