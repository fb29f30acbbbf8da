#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>

namespace qm {

class Connection;

/// One client's documents: quotations, their receipts and order forms, with
/// amount, received and outstanding, for the window 往来单据 of the client list.
class ClientDocuments
{
public:
    enum class Kind { Quotation, Receipt, OrderForm };

    struct Row
    {
        Kind kind = Kind::Quotation;
        QString number;
        QDateTime date;
        double amount = 0;
        double received = 0;
        double outstanding = 0; ///< 0 for receipts and void quotations
        QString state;
        QString quotation;      ///< a receipt's quotation
        bool counts = true;     ///< false: left out of the totals (receipts, void quotations)
    };

    struct Totals
    {
        double amount = 0;
        double received = 0;
        double outstanding = 0;
    };

    explicit ClientDocuments(Connection &connection) : mConnection(connection) {}

    /// The documents of the client `clientCode` (deleted ones left out), newest
    /// first. Amounts come from the book's kept totals; order forms count their
    /// lines less deposit and discount, nothing outstanding once paid.
    QVector<Row> of(const QString &clientCode) const;

    /// The sums of the rows that count: quotations in force and order forms
    /// (a receipt is already in its quotation's received).
    static Totals totals(const QVector<Row> &rows);

    static QString kindName(Kind kind);

private:
    Connection &mConnection;
};

} // namespace qm
