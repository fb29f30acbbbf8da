/*
 * Holds one column condition of a grid filter and decides per cell whether that cell passes. The
 * factory functions fix the operator, the bounds and the text for the filter bar; the date
 * factories turn whole days into start-of-day date-times. The constructor precomputes ISO text
 * keys for date bounds, so that accepts(), which runs for every row, can compare stored date text
 * by string order. compareCell tries, in order, in-place ISO text comparison, a part-wise
 * date-time comparison, normalised ISO text, conversion to a date-time, and for non-date bounds
 * numbers and then plain text. Contains and Equals test the shown text; the other operators test
 * the stored value.
 */
#include "ui/filtercondition.h"

#include "ui/displayformat.h"

#include <QDateTime>

namespace qm::ui {

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

bool isDateValue(const QVariant &v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

/// The sortable "yyyy-MM-dd HH:mm:ss" form of a stored ISO date text, or
/// empty when the text is not one. Comparing these texts is the same as
/// comparing the dates and costs no parsing.
QString isoKey(const QString &text)
{
    if (text.size() < 10 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-') || !text[0].isDigit())
        return QString();
    QString key = text.left(19);
    if (key.size() > 10)
        key[10] = QLatin1Char(' ');
    if (key.size() == 10)
        key += QStringLiteral(" 00:00:00");
    return key.size() == 19 ? key : QString();
}

QString boundKey(const QVariant &bound)
{
    // Only a QDate or QDateTime bound gets a key; any other bound leaves it empty, which sends
    // compareCell to the number and text branch.
    return isDateValue(bound) ? DisplayFormat::toDateTime(bound).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

// QString::compare may return any magnitude; callers need exactly -1, 0 or 1.
int sign(int c) { return c < 0 ? -1 : (c == 0 ? 0 : 1); }

/// Compares a cell with a bound: -1, 0 or 1, or no answer when the cell
/// cannot be compared (empty, or not a number or date like the bound).
/// `key` is the bound's ISO text when the bound is a date.
std::optional<int> compareCell(const QVariant &cell, const QVariant &bound, const QString &key)
{
    // An empty cell never passes any of the comparison operators.
    if (cell.isNull())
        return std::nullopt;
    if (!key.isEmpty()) {
        // Fast paths for the forms the engines give (this runs for every row
        // of a list at each search): stored ISO text, compared in place, and
        // a date-time, compared by its parts.
        if (cell.typeId() == QMetaType::QString) {
            const QString &text = *static_cast<const QString *>(cell.constData());
            // Needs a space at position 10; text with a 'T' there falls through to isoKey below.
            if (text.size() >= 19 && text[4] == QLatin1Char('-') && text[7] == QLatin1Char('-') && text[10] == QLatin1Char(' '))
                return sign(QStringView(text).left(19).compare(QStringView(key)));
        }
        if (cell.typeId() == QMetaType::QDateTime && bound.typeId() == QMetaType::QDateTime) {
            const QDateTime &a = *static_cast<const QDateTime *>(cell.constData());
            const QDateTime &b = *static_cast<const QDateTime *>(bound.constData());
            // Comparing by parts ignores the time zone, so it is used only when both values share
            // one; otherwise the slower conversion below decides.
            if (a.timeSpec() == b.timeSpec() && a.isValid() && b.isValid()) {
                const QDate da = a.date(), db = b.date();
                if (da != db)
                    return da < db ? -1 : 1;
                const QTime ta = a.time(), tb = b.time();
                return ta < tb ? -1 : (ta == tb ? 0 : 1);
            }
        }
        if (cell.typeId() == QMetaType::QString) {
            const QString cellKey = isoKey(cell.toString());
            if (!cellKey.isEmpty())
                return sign(cellKey.compare(key));
        }
        const QDateTime value = DisplayFormat::toDateTime(cell);
        if (!value.isValid())
            return std::nullopt;
        return sign(value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).compare(key));
    }
    bool okValue = false, okLimit = false;
    const double value = cell.toDouble(&okValue);
    const double limit = bound.toDouble(&okLimit);
    if (okValue && okLimit)
        return value < limit ? -1 : (value == limit ? 0 : 1);
    // Reached when either side is not a number, e.g. "abc" against 10, which compares "abc" with
    // "10" as text.
    return sign(cell.toString().compare(bound.toString()));
}

} // namespace

FilterCondition::FilterCondition(const QString &field, Op op, const QVariant &low, const QVariant &high, const QString &displayText)
    : mField(field), mOp(op), mLow(low), mHigh(high), mDisplayText(displayText),
      mLowKey(boundKey(low)), mHighKey(boundKey(high))
{
}

FilterCondition FilterCondition::contains(const QString &field, const QString &text)
{
    return {field, Op::Contains, text, QVariant(), text};
}

FilterCondition FilterCondition::equals(const QString &field, const QString &text)
{
    return {field, Op::Equals, text, QVariant(), text};
}

FilterCondition FilterCondition::betweenDates(const QString &field, const QDate &from, const QDate &to)
{
    // The upper bound is the start of the day after `to`, used with InRange's strict < so every
    // time on `to` passes. May 1 to May 31 gives 05-01 00:00 up to 06-01 00:00, shown as
    // "2024-05-01;2024-05-31".
    return {field, Op::InRange, from.startOfDay(), to.addDays(1).startOfDay(),
            from.toString(kDateFormat) + QLatin1Char(';') + to.toString(kDateFormat)};
}

FilterCondition FilterCondition::onOrAfter(const QString &field, const QDate &from)
{
    return {field, Op::AtLeast, from.startOfDay(), QVariant(), from.toString(kDateFormat)};
}

FilterCondition FilterCondition::onOrBefore(const QString &field, const QDate &to)
{
    // Below the start of the following day, so all of day `to` is included.
    return {field, Op::Below, to.addDays(1).startOfDay(), QVariant(), to.toString(kDateFormat)};
}

FilterCondition FilterCondition::atLeast(const QString &field, const QVariant &low)
{
    return {field, Op::AtLeast, low, QVariant(), DisplayFormat::defaultText(low)};
}

FilterCondition FilterCondition::atMost(const QString &field, const QVariant &high)
{
    // The bound is stored in low, not high, because accepts() reads mLow for AtMost.
    return {field, Op::AtMost, high, QVariant(), DisplayFormat::defaultText(high)};
}

FilterCondition FilterCondition::between(const QString &field, const QVariant &low, const QVariant &high)
{
    return {field, Op::Between, low, high, DisplayFormat::defaultText(low) + QLatin1Char(';') + DisplayFormat::defaultText(high)};
}

QString FilterCondition::opText() const
{
    switch (mOp) {
    case Op::Contains: return QStringLiteral("包含");
    case Op::Equals: return QStringLiteral("等于");
    case Op::AtLeast: return QStringLiteral("大于等于");
    case Op::AtMost: return QStringLiteral("小于等于");
    case Op::Below: return QStringLiteral("小于");
    case Op::Between:
    case Op::InRange: return QStringLiteral("介于");
    }
    return QString();
}

bool FilterCondition::accepts(const QVariant &value, const QString &text) const
{
    switch (mOp) {
    case Op::Contains:
        // An empty search text is contained in any text, so every row passes.
        return text.contains(mLow.toString(), Qt::CaseInsensitive);
    case Op::Equals:
        // An exact, case-sensitive match on the shown text.
        return text == mLow.toString();
    case Op::AtLeast: {
        const auto c = compareCell(value, mLow, mLowKey);
        return c && *c >= 0;
    }
    case Op::AtMost: {
        const auto c = compareCell(value, mLow, mLowKey);
        return c && *c <= 0;
    }
    case Op::Below: {
        const auto c = compareCell(value, mLow, mLowKey);
        return c && *c < 0;
    }
    case Op::Between: {
        const auto lo = compareCell(value, mLow, mLowKey);
        const auto hi = compareCell(value, mHigh, mHighKey);
        // Both ends must be comparable; a cell that one bound cannot judge is rejected.
        return lo && hi && *lo >= 0 && *hi <= 0;
    }
    case Op::InRange: {
        const auto lo = compareCell(value, mLow, mLowKey);
        const auto hi = compareCell(value, mHigh, mHighKey);
        return lo && hi && *lo >= 0 && *hi < 0;
    }
    }
    return false;
}

FilterCondition FilterCondition::dateRange(const QString &field, const QDate &from, const QDate &to)
{
    // An invalid date, such as the one an empty DateEdit returns, drops that end of the range.
    if (from.isValid() && to.isValid())
        return betweenDates(field, from, to);
    if (from.isValid())
        return onOrAfter(field, from);
    if (to.isValid())
        return onOrBefore(field, to);
    return FilterCondition();
}

} // namespace qm::ui
