/*
 * Converts between typed text and values of a decimal(18, scale) column. plain() strips the
 * locale's sign, point and group separators into a C-locale string. check() grades that string for
 * typing, and parse() and hold() turn text or numbers into a double rounded to the scale. text()
 * formats a value back with group separators. Refusals are qm::Error messages naming the caption.
 */
#include "ui/amountformat.h"

#include "app/error.h"
#include "db/decimal.h"

#include <cmath>

namespace qm::ui {

namespace {

/// Digits a decimal(18, s) column holds before its point.
int integerPlaces(int scale) { return 18 - scale; }

// Used when text or a number is no amount at all, unlike the sign and range refusals.
Error notAnAmount(const QString &caption)
{
    return Error(QStringLiteral("[%1]必须是数字（可带一个小数点）").arg(caption));
}

} // namespace

AmountFormat::AmountFormat(int scale, bool noNegatives, const QLocale &locale)
    : mScale(scale), mNoNegatives(noNegatives), mLocale(locale)
{
}

// A null result means refused; a valid but empty text gives an empty non-null string. Only ASCII
// digits pass, a point is taken once, and group separators are dropped anywhere before the point
// without checking where they sit. In an English locale "1,234.5" gives "1234.5" with 4 integer
// digits, while "1.2.3" and "1.2,3" are refused.
QString AmountFormat::plain(const QString &text, int *integerDigits) const
{
    const QString group = mLocale.groupSeparator();
    const QString point = mLocale.decimalPoint();
    const QString minus = mLocale.negativeSign();
    QString out;
    int digits = 0;
    bool seenPoint = false;
    QString rest = text.trimmed();
    // Takes the locale's minus or an ASCII '-'. When negatives are refused, any leading sign makes
    // the text refused.
    if (rest.startsWith(minus) || rest.startsWith(QLatin1Char('-'))) {
        if (mNoNegatives)
            return QString();
        out += QLatin1Char('-');
        rest = rest.mid(rest.startsWith(minus) ? minus.size() : 1);
    }
    for (int i = 0; i < rest.size();) {
        const QChar ch = rest.at(i);
        if (ch.isDigit() && ch.unicode() < 128) {
            out += ch;
            if (!seenPoint)
                ++digits;
            ++i;
        } else if (!seenPoint && rest.mid(i).startsWith(point)) {
            seenPoint = true;
            out += QLatin1Char('.');
            i += int(point.size());
        } else if (!seenPoint && !group.isEmpty() && rest.mid(i).startsWith(group)) {
            i += int(group.size()); // group separators are dropped
        } else {
            return QString();
        }
    }
    if (integerDigits)
        *integerDigits = digits;
    // With no character appended, out is still null, so it is turned into "" to keep null for
    // refusals only.
    return out.isNull() ? QStringLiteral("") : out;
}

// For example, at scale 2 more than 16 integer digits is Invalid. Text with no digit ("", "-",
// ".") or with a trailing point ("12.") is Intermediate, so typing can continue.
AmountFormat::State AmountFormat::check(const QString &text) const
{
    int digits = 0;
    const QString p = plain(text, &digits);
    if (p.isNull())
        return State::Invalid;
    if (digits > integerPlaces(mScale))
        return State::Invalid;
    bool anyDigit = false;
    for (const QChar ch : p)
        anyDigit = anyDigit || ch.isDigit();
    if (!anyDigit || p.endsWith(QLatin1Char('.')))
        return State::Intermediate;
    return State::Acceptable;
}

// The sign is tested after rounding: -0.004 at scale 2 rounds to zero and passes. The range is the
// column's, so at scale 2 the magnitude must stay below 10^16.
QVariant AmountFormat::held(double value, const QString &caption) const
{
    if (!std::isfinite(value))
        throw notAnAmount(caption);
    const double rounded = roundToScale(value, mScale);
    if (mNoNegatives && rounded < 0)
        throw Error(QStringLiteral("[%1]不能是负数").arg(caption));
    if (std::abs(rounded) >= std::pow(10.0, integerPlaces(mScale)))
        throw Error(QStringLiteral("[%1]超出范围").arg(caption));
    return rounded == 0 ? 0.0 : rounded; // no "-0.00"
}

QVariant AmountFormat::parse(const QString &text, const QString &caption) const
{
    const QString trimmed = text.trimmed();
    // Empty or blank text stands for no value: a null QVariant, not 0.
    if (trimmed.isEmpty())
        return QVariant();
    int digits = 0;
    const QString p = plain(trimmed, &digits);
    if (p.isNull()) {
        // Name the reason when the text is an amount but for its sign.
        if (mNoNegatives && !AmountFormat(mScale, false, mLocale).plain(trimmed).isNull())
            throw Error(QStringLiteral("[%1]不能是负数").arg(caption));
        throw notAnAmount(caption);
    }
    // The integer digits are counted before conversion, so a too-long amount is refused as out of
    // range rather than losing precision in the double.
    if (digits > integerPlaces(mScale))
        throw Error(QStringLiteral("[%1]超出范围").arg(caption));
    // Refuses text that is still only Intermediate, such as "-" or "12.".
    if (check(trimmed) != State::Acceptable)
        throw notAnAmount(caption);
    // The plain form is written with the C locale's point.
    bool ok = false;
    const double value = QLocale::c().toDouble(p, &ok);
    if (!ok)
        throw notAnAmount(caption);
    return held(value, caption);
}

// Numbers go straight to the rounding and range checks. Any other type, strings included, is
// parsed as text, and null stays null.
QVariant AmountFormat::hold(const QVariant &value, const QString &caption) const
{
    if (value.isNull())
        return QVariant();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return held(value.toDouble(), caption);
    default:
        return parse(value.toString(), caption);
    }
}

QString AmountFormat::text(const QVariant &value) const
{
    // Null and blank strings show as empty. A value that is not a number is shown as its own
    // string, unchanged.
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()))
        return QString();
    bool ok = false;
    double number = value.toDouble(&ok);
    if (!ok)
        return value.toString();
    number = roundToScale(number, mScale);
    if (number == 0)
        number = 0; // no "-0.00"
    QLocale shown = mLocale;
    // Group separators are switched on even when the locale's options omit them.
    shown.setNumberOptions(shown.numberOptions() & ~QLocale::OmitGroupSeparator);
    QString out = shown.toString(number, 'f', mScale);
    // Only for scales above 2 are trailing zeros trimmed: at scale 4, 1.5 gives "1.5000" and then
    // "1.5", and 2 gives "2.0000" and then "2". Scales of 2 or less keep all their places.
    if (mScale > 2 && out.contains(shown.decimalPoint())) {
        while (out.endsWith(QLatin1Char('0')))
            out.chop(1);
        if (out.endsWith(shown.decimalPoint()))
            out.chop(int(shown.decimalPoint().size()));
    }
    return out;
}

} // namespace qm::ui
