#pragma once

#include <QString>
#include <QVariant>

namespace qm::ui {

/// A display format of a grid cell, editor or footer, written the way the
/// windows give it:
/// - number patterns: a run of `0`, `#`, `,` and `.` with literal text around
///   it ("0.00", "#,##0.00", "共 0 个货品", "合计:0.00"); the digits after the
///   point give the decimals, a comma groups thousands;
/// - date patterns: "YYYY-MM-DD", "YYYY-MM-DD HH:NN:SS" (MM after HH, or NN,
///   are minutes); Qt's own "yyyy-MM-dd" is taken as it stands;
/// - empty: dates as "YYYY-MM-DD" (with the time when it is not midnight),
///   everything else as its text.
class DisplayFormat
{
public:
    DisplayFormat() = default;
    explicit DisplayFormat(const QString &pattern);

    const QString &pattern() const { return mPattern; }
    bool isEmpty() const { return mPattern.isEmpty(); }
    bool isNumber() const { return mKind == Kind::Number; }
    bool isDate() const { return mKind == Kind::Date; }

    /// The text of `value` in this format; a null value gives an empty text.
    QString text(const QVariant &value) const;

    /// Formats a number with a number pattern (half away from zero).
    static QString formatNumber(double value, const QString &pattern);
    /// The default text of a value: dates as "YYYY-MM-DD[ HH:mm:ss]", numbers
    /// without exponent, anything else as its text.
    static QString defaultText(const QVariant &value);
    /// A date-time from a stored value (QDateTime, QDate or ISO text); invalid
    /// when the value is no date.
    static QDateTime toDateTime(const QVariant &value);

private:
    enum class Kind { Default, Number, Date };

    QString mPattern;
    Kind mKind = Kind::Default;
    QString mQtDatePattern;
};

} // namespace qm::ui
