#include "masterdata/clientcontact.h"

#include "db/connection.h"
#include "db/query.h"

namespace qm {

std::optional<ClientContact> ClientContact::read(Connection &connection, const QString &code)
{
    const RowSet row = Query(connection, QStringLiteral(
                           "SELECT Corp_code, Linkman_name, Corp_name, Linkman_country, corp_Telephone, LinkMan_mobile,"
                           "       LinkMan_Telephone, Linkman_foreign_telephone"
                           "  FROM Client WHERE Corp_code = :code ORDER BY ID LIMIT 1"))
                           .bind(QStringLiteral("code"), code)
                           .open();
    if (row.isEmpty())
        return std::nullopt;
    ClientContact c;
    c.code = row.value(0, 0).toString();
    c.contact = row.value(0, 1).toString();
    c.hotel = row.value(0, 2).toString();
    c.country = row.value(0, 3).toString();
    // The first telephone the client has: the firm's and the mobile come
    // from older data; the client window itself writes 国内电话 and
    // 国外电话 (which it also shows as 酒店电话).
    for (int column = 4; column <= 7 && c.telephone.isEmpty(); ++column)
        c.telephone = row.value(0, column).toString().trimmed();
    return c;
}

} // namespace qm
