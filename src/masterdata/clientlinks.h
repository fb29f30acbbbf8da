#pragma once

#include <QString>
#include <QVector>

namespace qm {

class Connection;

/// Quotations and order forms typed before their client was picked from the
/// client list carry the client's names but no client code. ClientLinks finds
/// those whose names match exactly one client and links the ones chosen.
class ClientLinks
{
public:
    enum class Kind { Quotation, OrderForm };

    /// A document without a client code whose names match one client.
    struct Candidate
    {
        Kind kind = Kind::Quotation;
        QString number;      ///< BillNo or Order_Form_Code
        QString typedClient; ///< 客户名称 as typed (quotation Add_ClientName, order form Link_man)
        QString typedHotel;  ///< 酒楼名称 as typed (quotation Rummery, order form Gain_Customer_Name)
        QString clientCode;  ///< the one client it matches
        QString clientName;  ///< that client's Corp_name
    };

    explicit ClientLinks(Connection &connection) : mConnection(connection) {}

    /// Documents without a client code (empty or none) whose typed hotel
    /// equals one client's 单位名称 (Corp_name), or, when the hotel is empty,
    /// whose typed client equals one client's 联系人 (Linkman_name); a
    /// name that fits two clients is left alone. Quotations first, by number.
    QVector<Candidate> candidates() const;

    /// Links each candidate to its client, in one transaction: all or none.
    /// A document linked meanwhile by someone else keeps its link. Returns
    /// how many documents were linked.
    int link(const QVector<Candidate> &chosen);

    static QString kindName(Kind kind);

private:
    Connection &mConnection;
};

} // namespace qm
