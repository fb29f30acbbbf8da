#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>

namespace qm::ui {

/// How an amount typed by a user becomes the value its column stores, and
/// how a stored value is shown. A text may hold digits, one decimal point
/// and the locale's group separators (which are dropped), and a leading
/// minus sign unless negatives are refused; anything else is refused with a
/// message naming the field. More decimals than the column's scale are
/// rounded half away from zero. Parsing, checking and showing use one locale.
class AmountFormat
{
public:
    /// `scale`: the column's decimals (2 for money, 4 for quantities).
    explicit AmountFormat(int scale = 2, bool noNegatives = false, const QLocale &locale = QLocale());

    int scale() const { return mScale; }
    bool refusesNegatives() const { return mNoNegatives; }
    const QLocale &locale() const { return mLocale; }

    enum class State { Invalid, Intermediate, Acceptable };
    /// How `text` stands while it is being typed: Intermediate for a start
    /// that may still become an amount ("", "-", "12."), Invalid for a
    /// character or a second decimal point that never can.
    State check(const QString &text) const;

    /// The value of `text` held to the scale; null for an empty text.
    /// Throws qm::Error naming `caption` for anything that is no amount.
    QVariant parse(const QString &text, const QString &caption) const;
    /// A value that arrives as a number or as text, held to the scale (null
    /// stays null). Throws qm::Error naming `caption` as parse() does.
    QVariant hold(const QVariant &value, const QString &caption) const;

    /// The text of a stored value: money with all its places and group
    /// separators ("8,000.75"), a finer scale without trailing zeros
    /// ("2.5", "3"); empty for null.
    QString text(const QVariant &value) const;

private:
    /// The text without group separators, its point written as ".", or a
    /// null string when it holds anything else; `integerDigits` counts the
    /// digits before the point.
    QString plain(const QString &text, int *integerDigits = nullptr) const;
    QVariant held(double value, const QString &caption) const;

    int mScale;
    bool mNoNegatives;
    QLocale mLocale;
};

} // namespace qm::ui
