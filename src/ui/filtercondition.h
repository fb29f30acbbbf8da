#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace qm::ui {

/// One condition of a grid's in-memory filter, on one column. The factory
/// functions build the conditions the windows use; `displayText` is what the
/// grid shows for the condition ("2024-05-01;2024-05-31").
class FilterCondition
{
public:
    enum class Op {
        Contains, ///< the cell's shown text contains the value, ignoring letter case
        Equals,   ///< the cell's shown text equals the value
        AtLeast,  ///< value >= low
        AtMost,   ///< value <= low
        Below,    ///< value < low
        Between,  ///< low <= value <= high
        InRange,  ///< low <= value < high (date ranges up to the end of the last day)
    };

    FilterCondition() = default;
    FilterCondition(const QString &field, Op op, const QVariant &low, const QVariant &high, const QString &displayText);

    /// Rows whose shown text contains `text` (letter case ignored).
    static FilterCondition contains(const QString &field, const QString &text);
    /// Rows whose shown text is `text`.
    static FilterCondition equals(const QString &field, const QString &text);
    /// Rows dated from `from` through the whole day `to`; shown as "from;to".
    static FilterCondition betweenDates(const QString &field, const QDate &from, const QDate &to);
    /// Rows dated on or after `from`.
    static FilterCondition onOrAfter(const QString &field, const QDate &from);
    /// Rows dated on or before the whole day `to`.
    static FilterCondition onOrBefore(const QString &field, const QDate &to);
    /// A date search with either end optional: betweenDates, onOrAfter or
    /// onOrBefore by the dates given; with neither, a condition without a
    /// field (isEmpty()).
    static FilterCondition dateRange(const QString &field, const QDate &from, const QDate &to);
    bool isEmpty() const { return field().isEmpty(); }
    /// Rows whose value is at least `low` (numbers or dates).
    static FilterCondition atLeast(const QString &field, const QVariant &low);
    /// Rows whose value is at most `high` (numbers or dates).
    static FilterCondition atMost(const QString &field, const QVariant &high);
    /// Rows whose value lies between `low` and `high`, both included.
    static FilterCondition between(const QString &field, const QVariant &low, const QVariant &high);

    const QString &field() const { return mField; }
    Op op() const { return mOp; }
    const QVariant &low() const { return mLow; }
    const QVariant &high() const { return mHigh; }
    const QString &displayText() const { return mDisplayText; }
    /// The operator in words, for the filter bar ("包含", "介于", ...).
    QString opText() const;

    /// Whether a cell with stored `value` and shown `text` meets the condition.
    bool accepts(const QVariant &value, const QString &text) const;

private:
    QString mField;
    Op mOp = Op::Contains;
    QVariant mLow;
    QVariant mHigh;
    QString mDisplayText;
    QString mLowKey;  // ISO text of a date bound, for comparing without parsing
    QString mHighKey;
};

} // namespace qm::ui
