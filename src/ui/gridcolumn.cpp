/*
 * Holds one grid column's settings. setLookup and setAmount switch the kind as they store their
 * data, so a setKind called later overrides them, and displayText chooses the shown text by that
 * stored kind.
 */
#include "ui/gridcolumn.h"

namespace qm::ui {

GridColumn::GridColumn(const QString &field, const QString &caption)
    : mField(field), mCaption(caption)
{
}

GridColumn &GridColumn::setLookup(const RowSet &rows, const QString &codeField, const QString &nameField)
{
    mLookup = LookupList(rows, codeField, nameField);
    mKind = Kind::Lookup;
    return *this;
}

GridColumn &GridColumn::setAmount(int scale, bool noNegatives)
{
    mAmount = true;
    mAmountFormat = AmountFormat(scale, noNegatives);
    mKind = Kind::Number;
    return *this;
}

QString GridColumn::displayText(const QVariant &value) const
{
    // Only Lookup and Check are special here; Auto and every other kind go through the display
    // format.
    if (mKind == Kind::Lookup)
        return mLookup.nameOf(value);
    if (mKind == Kind::Check)
        return QString();
    return mFormat.text(value);
}

} // namespace qm::ui
