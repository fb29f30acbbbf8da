#pragma once

#include "db/rowset.h"
#include "masterdata/categorykind.h"

#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace qm {

class Connection;

/// The statements of a category tree and the moves of its records, on one
/// account book. Every change is written at once; a change made of several
/// statements (a new category that takes over its parent's records, a move
/// of several records) runs in one transaction.
class CategoryStore
{
public:
    CategoryStore(Connection &connection, const CategoryKind &kind);

    /// Every category row, by id.
    RowSet categories();
    /// Adds a category under `parentId` with `fields` (Class_name, and for
    /// goods Class_Size, Class_Unit) and ico_no 0; with `moveRecords` the
    /// records filed directly under the parent move to the new category.
    /// Returns the new category's id.
    int addCategory(int parentId, const QVariantMap &fields, bool moveRecords);
    /// Changes the given fields of one category.
    void updateCategory(int id, const QVariantMap &fields);
    void deleteCategory(int id);
    /// Makes `id` a child of `newParent` (-1: top level).
    void moveCategory(int id, int newParent);
    /// Number of sub-categories of `id`.
    int childCount(int id);
    /// Number of records filed directly under `id`.
    int recordCount(int id);
    /// Files the records with the keys `recordIds` under `target`.
    void moveRecords(const QVariantList &recordIds, int target);

private:
    /// `fields` as "name = :name" pairs, each name checked against the fixed list.
    QStringList assignments(const QVariantMap &fields) const;

    Connection &mConnection;
    const CategoryKind &mKind;
};

} // namespace qm
