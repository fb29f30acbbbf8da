/*
 * Turns stored values into display text by a pattern string. The constructor classifies the
 * pattern once: a date pattern if it contains YY or DD in any letter case, otherwise a number
 * pattern if it has a digit placeholder, otherwise the default kind. Date patterns are also
 * translated into Qt's notation at that point. text() dispatches on the kind and falls back to the
 * value's plain text when the value does not fit the pattern. Number formatting finds the
 * pattern's run of number characters, derives decimals and grouping from it, rounds half away from
 * zero and puts the digits back between the literal text around the run.
 */
#include "ui/displayformat.h"

#include "app/error.h"
#include "db/rowset.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace qm::ui {

namespace {

bool isDigitPlaceholder(QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('#'); }

bool isNumberPatternChar(QChar c)
{
    return isDigitPlaceholder(c) || c == QLatin1Char(',') || c == QLatin1Char('.');
}

/// Where the number run of a pattern starts and how long it is; start -1 when none.
std::pair<int, int> numberRun(const QString &pattern)
{
    int start = -1;
    for (int i = 0; i < pattern.size(); ++i) {
        if (isDigitPlaceholder(pattern[i])) {
            start = i;
            break;
        }
    }
    if (start < 0)
        return {-1, 0};
    int end = start;
    while (end < pattern.size() && isNumberPatternChar(pattern[end]))
        ++end;
    return {start, end - start};
}

bool looksLikeDatePattern(const QString &pattern)
{
    // Compared in upper case, so "yyyy" and "YYYY" both count as a date pattern.
    const QString upper = pattern.toUpper();
    return upper.contains(QLatin1String("YY")) || upper.contains(QLatin1String("DD"));
}

/// Turns "YYYY-MM-DD HH:NN:SS" style patterns into Qt's notation.
QString qtDatePattern(const QString &pattern)
{
    // This test is case-sensitive: a lower-case yyyy or dd means the pattern is already in Qt's
    // notation.
    if (pattern.contains(QLatin1String("yyyy")) || pattern.contains(QLatin1String("dd")))
        return pattern; // already Qt's notation
    QString result;
    bool afterHour = false;
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern[i].toUpper();
        int run = 1;
        // Equal letters are grouped into a run regardless of case, and each run is mapped as a
        // whole.
        while (i + run < pattern.size() && pattern[i + run].toUpper() == c)
            ++run;
        const QString chunk = pattern.mid(i, run);
        if (c == QLatin1Char('Y')) {
            result += QString(run, QLatin1Char('y'));
        } else if (c == QLatin1Char('D')) {
            result += QString(run, QLatin1Char('d'));
        } else if (c == QLatin1Char('H')) {
            result += QString(run, QLatin1Char('H'));
            afterHour = true;
        } else if (c == QLatin1Char('N')) {
            result += QString(run, QLatin1Char('m'));
        } else if (c == QLatin1Char('M')) {
            // M is the month until an H has been seen and minutes after it: "YYYY-MM-DD HH:MM:SS"
            // becomes "yyyy-MM-dd HH:mm:ss".
            result += QString(run, afterHour ? QLatin1Char('m') : QLatin1Char('M'));
        } else if (c == QLatin1Char('S')) {
            result += QString(run, QLatin1Char('s'));
        } else {
            result += chunk;
        }
        i += run;
    }
    return result;
}

/// Rounds half away from zero at `decimals` places.
double roundHalfAway(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    // A tiny nudge keeps values such as 2.675 (stored as 2.67499...) on the side users expect.
    const double nudge = std::abs(scaled) * 1e-12;
    // 2.675 at two places scales to 267.4999…; with +0.5 and the nudge it passes 268, so the
    // result is 2.68. Negative values mirror this with ceil, so -2.5 at zero places gives -3.
    return (scaled >= 0 ? std::floor(scaled + 0.5 + nudge) : std::ceil(scaled - 0.5 - nudge)) / scale;
}

} // namespace

DisplayFormat::DisplayFormat(const QString &pattern)
    : mPattern(pattern)
{
    if (pattern.isEmpty())
        return;
    // The date test comes first, so a pattern that has both YY and a 0 is treated as a date.
    if (looksLikeDatePattern(pattern)) {
        mKind = Kind::Date;
        mQtDatePattern = qtDatePattern(pattern);
    } else if (numberRun(pattern).first >= 0) {
        mKind = Kind::Number;
    }
}

QString DisplayFormat::formatNumber(double value, const QString &pattern)
{
    const auto [start, length] = numberRun(pattern);
    if (start < 0)
        return pattern;
    const QString run = pattern.mid(start, length);
    const int point = int(run.indexOf(QLatin1Char('.')));
    int decimals = 0;
    // Decimals count only the placeholders after the point; a comma only groups when it stands
    // before the point.
    if (point >= 0) {
        for (int i = point + 1; i < run.size(); ++i) {
            if (isDigitPlaceholder(run[i]))
                ++decimals;
        }
    }
    const bool grouped = run.left(point < 0 ? run.size() : point).contains(QLatin1Char(','));
    const double rounded = roundHalfAway(value, decimals);
    QLocale grouping = QLocale::c();
    // The C locale leaves out group separators by default; resetting the options turns them on, so
    // 1234.5 with "#,##0.00" becomes "1,234.50".
    grouping.setNumberOptions(QLocale::DefaultNumberOptions);
    QString digits = grouped ? grouping.toString(rounded, 'f', decimals) : QString::number(rounded, 'f', decimals);
    // A tiny negative such as -0.001 with "0.00" rounds to negative zero and would print as
    // "-0.00"; the sign is dropped.
    if (rounded == 0.0 && digits.startsWith(QLatin1Char('-')))
        digits.remove(0, 1);
    return pattern.left(start) + digits + pattern.mid(start + length);
}

QDateTime DisplayFormat::toDateTime(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    try {
        return RowSet::toDateTime(value);
    } catch (const Error &) {
        return {}; // not a date: the caller shows the text as it is
    }
}

QString DisplayFormat::defaultText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // Midnight is shown as the bare date, so a pure date stored as a date-time reads like a
        // QDate.
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("yyyy-MM-dd"))
                                        : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide binary noise, so 0.1 + 0.2 is shown as 0.3.
        return QString::number(value.toDouble(), 'g', 15);
    default:
        return value.toString();
    }
}

QString DisplayFormat::text(const QVariant &value) const
{
    if (value.isNull())
        return QString();
    switch (mKind) {
    case Kind::Number: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        // A value that is not a number is shown with toString(), not defaultText().
        return ok ? formatNumber(number, mPattern) : value.toString();
    }
    case Kind::Date: {
        const QDateTime dt = toDateTime(value);
        return dt.isValid() ? dt.toString(mQtDatePattern) : value.toString();
    }
    case Kind::Default:
        break;
    }
    return defaultText(value);
}

} // namespace qm::ui
