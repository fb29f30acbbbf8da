#pragma once

#include "ui/amountformat.h"
#include "ui/displayformat.h"
#include "ui/lookuplist.h"

#include <QString>

namespace qm::ui {

/// One column of a data grid: the field it shows, its caption and how its
/// cells are shown and edited. Setters return the column, so a window writes
/// `grid->addColumn("Price", "单价").setDisplayFormat("0.00")`.
class GridColumn
{
public:
    /// How cells are compared, shown and edited. Auto takes Number or Date
    /// from the values the column holds, else Text.
    enum class Kind { Auto, Text, Number, Date, Check, Lookup };

    GridColumn() = default;
    GridColumn(const QString &field, const QString &caption);

    const QString &field() const { return mField; }
    const QString &caption() const { return mCaption; }
    GridColumn &setCaption(const QString &caption) { mCaption = caption; return *this; }

    Kind kind() const { return mKind; }
    GridColumn &setKind(Kind kind) { mKind = kind; return *this; }

    bool isVisible() const { return mVisible; }
    GridColumn &setVisible(bool visible) { mVisible = visible; return *this; }

    /// Whether the cell may be edited when the grid is editable.
    bool isEditable() const { return mEditable; }
    GridColumn &setEditable(bool editable) { mEditable = editable; return *this; }
    /// Longest text the in-place editor takes (the column's size); 0: no limit.
    GridColumn &setMaxLength(int length) { mMaxLength = length; return *this; }
    int maxLength() const { return mMaxLength; }

    /// Makes this an amount column (a number kind): its cells are typed in
    /// the kit's amount editor and every value put in is held to `scale`
    /// places (2 for money, 4 for quantities), negatives refused when asked.
    GridColumn &setAmount(int scale, bool noNegatives = false);
    bool isAmount() const { return mAmount; }
    const AmountFormat &amountFormat() const { return mAmountFormat; }

    const DisplayFormat &displayFormat() const { return mFormat; }
    /// "0.00", "YYYY-MM-DD", ... (see DisplayFormat).
    GridColumn &setDisplayFormat(const QString &pattern) { mFormat = DisplayFormat(pattern); return *this; }

    /// Makes this a lookup column: it stores a code of `rows`' `codeField` and
    /// shows the `nameField` of that row (empty for a code without a row).
    GridColumn &setLookup(const RowSet &rows, const QString &codeField, const QString &nameField);
    const LookupList &lookup() const { return mLookup; }

    /// The named cell style of the style repository its cells use ("" = the grid's own).
    const QString &styleName() const { return mStyleName; }
    GridColumn &setStyleName(const QString &name) { mStyleName = name; return *this; }

    /// Width in pixels; 0 lets the grid size it to its caption and contents.
    int width() const { return mWidth; }
    GridColumn &setWidth(int width) { mWidth = width; return *this; }

    /// Whether the header offers this column's filter drop-down.
    bool isFilterable() const { return mFilterable; }
    GridColumn &setFilterable(bool filterable) { mFilterable = filterable; return *this; }

    /// The text shown for a stored value: the lookup name, or the value in the display format.
    QString displayText(const QVariant &value) const;

private:
    QString mField;
    QString mCaption;
    Kind mKind = Kind::Auto;
    bool mVisible = true;
    bool mEditable = true;
    int mMaxLength = 0;
    bool mFilterable = true;
    DisplayFormat mFormat;
    bool mAmount = false;
    AmountFormat mAmountFormat;
    LookupList mLookup;
    QString mStyleName;
    int mWidth = 0;
};

} // namespace qm::ui
