/*
 * Finds quotations and order forms that carry no client code but whose typed hotel or contact name
 * matches exactly one Client row, and writes that client's code into the documents a caller picks.
 * Both steps are driven by kDocuments, so each kind's table and column names are spliced into the
 * SQL text and only values are bound. candidates() runs one grouped query per kind. link() runs
 * one guarded UPDATE per chosen candidate inside a single transaction.
 */
#include "masterdata/clientlinks.h"

#include "db/connection.h"
#include "db/query.h"

namespace qm {

namespace {

/// One kind of document: its table and the columns that hold its number,
/// its client code and the names typed for the client.
struct DocumentColumns
{
    ClientLinks::Kind kind;
    const char *table;
    const char *number;
    const char *code;
    const char *typedClient;
    const char *typedHotel;
    // A SQL condition pasted into the WHERE clause as text, so it must refer to the document table
    // by its alias d.
    const char *live; ///< the documents that still count
};

// Order matters: candidates() walks this array in order, which puts quotations first. link() picks
// an entry by index, Quotation at 0 and any other kind at 1.
const DocumentColumns kDocuments[] = {
    {ClientLinks::Kind::Quotation, "Quotation_Head", "BillNo", "ClientNo", "Add_ClientName", "Rummery", "COALESCE(d.IsDelete, 0) = 0"},
    {ClientLinks::Kind::OrderForm, "Orvane_Order_Form_head", "Order_Form_Code", "corp_code", "Link_man", "Gain_Customer_Name",
     "COALESCE(d.IsDelete, 0) = 0"},
};

} // namespace

QString ClientLinks::kindName(Kind kind)
{
    return kind == Kind::Quotation ? QStringLiteral("订货单") : QStringLiteral("收据");
}

QVector<ClientLinks::Candidate> ClientLinks::candidates() const
{
    QVector<Candidate> found;
    for (const DocumentColumns &d : kDocuments) {
        // The client a document's names match: by hotel, or by contact when no hotel was typed.
        const QString match = QStringLiteral(
            "((COALESCE(d.%1, '') <> '' AND c.Corp_name = d.%1) OR (COALESCE(d.%1, '') = '' AND COALESCE(d.%2, '') <> '' AND c.Linkman_name = d.%2))")
                                  .arg(QLatin1String(d.typedHotel), QLatin1String(d.typedClient));
        // Grouping by number and typed names, then keeping groups with one distinct Corp_code,
        // drops a document whose name fits two clients. MIN() then just picks that single code and
        // name. Example: a hotel name shared by two clients with different codes counts 2 and
        // gives no candidate.
        Query query(mConnection, QStringLiteral(
            "SELECT d.%1, d.%2, d.%3, MIN(c.Corp_code), MIN(c.Corp_name)"
            "  FROM %4 d JOIN Client c ON %5"
            " WHERE COALESCE(d.%6, '') = '' AND %7"
            " GROUP BY d.%1, d.%2, d.%3"
            " HAVING COUNT(DISTINCT c.Corp_code) = 1"
            " ORDER BY d.%1")
                        .arg(QLatin1String(d.number), QLatin1String(d.typedClient), QLatin1String(d.typedHotel),
                             QLatin1String(d.table), match, QLatin1String(d.code), QLatin1String(d.live)));
        const RowSet rows = query.open();
        for (int r = 0; r < rows.recordCount(); ++r)
            found << Candidate{d.kind, rows.value(r, 0).toString(), rows.value(r, 1).toString(), rows.value(r, 2).toString(),
                               rows.value(r, 3).toString(), rows.value(r, 4).toString()};
    }
    return found;
}

int ClientLinks::link(const QVector<Candidate> &chosen)
{
    // An exception from any update skips commit(), so the chosen links are kept together or not at
    // all.
    Transaction transaction(mConnection, true);
    int linked = 0;
    for (const Candidate &c : chosen) {
        const DocumentColumns &d = kDocuments[c.kind == Kind::Quotation ? 0 : 1];
        // The COALESCE guard leaves alone a document that got a code after candidates() ran, so it
        // adds nothing to linked.
        Query update(mConnection, QStringLiteral("UPDATE %1 SET %2 = :code WHERE %3 = :number AND COALESCE(%2, '') = ''")
                                      .arg(QLatin1String(d.table), QLatin1String(d.code), QLatin1String(d.number)));
        linked += update.bind(QStringLiteral("code"), c.clientCode).bind(QStringLiteral("number"), c.number).execute();
    }
    transaction.commit();
    return linked;
}

} // namespace qm
