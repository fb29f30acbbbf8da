#pragma once

#include <QString>
#include <functional>

namespace qm {

/// Upgrades the databases of the installation in the program folder: the
/// system database, then one listed account book or every listed one (the
/// server's book when config.ini selects a server). Each database is
/// upgraded on its own, all or nothing (SchemaUpgrade).
class InstallationUpgrade
{
public:
    /// Upgrades the system database and `book` (name, database name or ID;
    /// every listed book when empty), telling each step to `line`. Returns
    /// the number of databases that failed (their messages went to `line`
    /// too, starting with "错误：").
    static int run(const QString &book, const std::function<void(const QString &)> &line);
};

} // namespace qm
