#include "masterdata/clientcontact.h"

#include "db/connection.h"
#include "db/query.h"

namespace qm {

std::optional<ClientContact> ClientContact::read(Connection &connection, const QString &code)
{
    const RowSet row = Query(connection, QStringLiteral(
                           "SELECT Corp_code, Linkman_name, Corp_name, Linkman_country, corp_Telephone, LinkMan_mobile"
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
    c.telephone = row.value(0, 4).toString().trimmed().isEmpty() ? row.value(0, 5).toString() : row.value(0, 4).toString();
    return c;
}

} // namespace qm
