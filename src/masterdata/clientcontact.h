#pragma once

#include <QString>
#include <optional>

namespace qm {

class Connection;

/// What a document takes from the client picked for it: the contact, the
/// hotel (the client's 单位名称), the country and a telephone (the
/// client's, else the contact's mobile, else 国内电话, else 国外电话).
struct ClientContact
{
    QString code;
    QString contact;
    QString hotel;
    QString country;
    QString telephone;

    /// The client with `code`; nothing when there is none.
    static std::optional<ClientContact> read(Connection &connection, const QString &code);
};

} // namespace qm
