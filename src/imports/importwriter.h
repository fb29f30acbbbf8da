#pragma once

#include "imports/importcheck.h"

#include <functional>

namespace qm {
class Connection;
}

namespace qm::imports {

/// Writes the good rows of a checked file in one transaction: the new
/// categories first, then every row, with a running code for each row
/// without one, then the goods pictures. On any failure, or when the
/// progress callback says stop, nothing is left written.
class ImportWriter
{
public:
    ImportWriter(Connection &connection, const ImportKind &kind);
    /// Writes `plan.good`. `progress` hears (rows written, rows in all) and may
    /// return false to cancel. Returns false when cancelled (nothing written).
    /// Throws qm::Error (nothing written) on a failure.
    bool write(const ImportPlan &plan, const std::function<bool(int, int)> &progress = {});
    /// The codes the rows were stored under, in the order of the plan (after write()).
    const QStringList &codes() const { return mCodes; }

private:
    /// Creates the categories of `paths` below the root; returns each path's id.
    QHash<QString, int> createCategories(const QVector<QStringList> &paths);

    Connection &mConnection;
    const ImportKind &mKind;
    QStringList mCodes;
};

} // namespace qm::imports
