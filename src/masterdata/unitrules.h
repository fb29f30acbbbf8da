#pragma once

#include <QStringList>

namespace qm {

class BufferedTable;
class Connection;

/// The rules of the units of measure that need no window: which required
/// fields are missing, and which units are in use and so cannot be deleted.
class UnitRules
{
public:
    /// "编码" when any row has an empty unit_code, "单位名称" when any row
    /// has an empty Unit_name, each once, in this order.
    static QStringList missingFields(const BufferedTable &units);
    /// Lines "code name" of the given units that goods or goods categories use.
    static QStringList usedUnits(Connection &connection, const QStringList &codes, const QStringList &names);
};

} // namespace qm
