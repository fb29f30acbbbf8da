#pragma once

#include <QMap>
#include <QString>

namespace qm {

class Connection;

/// Moves an account book from one database to another, e.g. from a SQLite
/// file to the PostgreSQL database that several workstations share.
class BookCopy
{
public:
    /// Copies every table of `source` that `target` has (the columns both
    /// have, rows as they are, keys included) into `target`, in one
    /// transaction: the target's starting rows are replaced, automatic keys
    /// continue after the copied ones. Refused (qm::Error, nothing written)
    /// when a table of the target holds more rows than a new account book
    /// has, i.e. business data that the copy would overwrite. Returns the
    /// rows copied per table (lower-case names).
    static QMap<QString, int> copy(Connection &source, Connection &target);

    /// The tables (not views) of `connection`, lower case, sorted.
    static QStringList tables(Connection &connection);
};

} // namespace qm
