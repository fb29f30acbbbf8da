#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantMap>
#include <QVector>

namespace qm {
class Connection;
}

namespace qm::reports {

/// One line of a client's statement of account: a quotation in force
/// (its amount is charged) or a receipt of one (its amount is paid), with the
/// balance after it.
struct StatementLine
{
    QDateTime date;
    QString kind;    ///< "订货单" or "收款"
    QString number;  ///< the quotation's or the receipt's number
    QString quotation; ///< the quotation a receipt belongs to
    double charge = 0;
    double payment = 0;
    double balance = 0;
};

/// A client's statement of account for a period: what the client owed at
/// its start, every quotation and receipt inside it in date order, and what
/// the client owes at its end.
struct ClientStatement
{
    QString clientCode;
    QString clientName;
    QString address;
    QDate from;
    QDate to;
    double opening = 0;
    QVector<StatementLine> lines;
    double closing = 0;
};

/// What one client owes, split by how long it has been owed.
struct AgedBalance
{
    QString client;        ///< the client's code, or the typed client name when not linked
    QString name;          ///< the client's name (the hotel) as the book knows it
    bool linked = true;    ///< false: quotations typed without a client, grouped by their name
    double days0to30 = 0;
    double days31to60 = 0;
    double days61to90 = 0;
    double over90 = 0;
    double total() const { return days0to30 + days31to60 + days61to90 + over90; }
};

/// Statements of account and aged receivables from the quotations and
/// receipts of a book. A quotation counts when it is in force (state 1, not
/// deleted), on its 订货日期 (its 制单日期 when that is empty); a receipt on
/// its date. Amounts are the book's kept totals, summed by the database;
/// every value is bound.
class ClientAccounts
{
public:
    /// A statement and the values it binds.
    struct Statement
    {
        QString sql;
        QVariantMap values;
    };

    explicit ClientAccounts(Connection &connection) : mConnection(connection) {}

    /// The statement of agedReceivables(): one row per client (code or typed
    /// name, linked, name, the four buckets).
    static Statement agedStatement(const QDate &asOf);
    /// The statement of a statement of account's lines: day, 0 quotation / 1
    /// receipt, number, quotation, charge, payment; in date order.
    static Statement linesStatement(const QString &clientCode, const QDate &from, const QDate &to);

    /// The statement of the client with code `clientCode` from `from` to `to`
    /// (whole days). Throws qm::Error when there is no such client or the
    /// period runs backwards.
    ClientStatement statement(const QString &clientCode, const QDate &from, const QDate &to) const;

    /// Every client with an amount outstanding on `asOf` (quotations dated
    /// up to that day less receipts dated up to it), split by the age of
    /// each quotation's outstanding amount on that day: from its 交货日期,
    /// its 订货日期 when that is empty, its 制单日期 when both are. Largest
    /// total first.
    QVector<AgedBalance> agedReceivables(const QDate &asOf) const;

private:
    Connection &mConnection;
};

} // namespace qm::reports
