/*
 * Rounds numbers to a column's scale and spells money in Chinese capital numerals.
 * roundedForColumn() and chineseCapitalAmount() both rely on roundToScale(), which rounds the
 * decimal reading of a double rather than its exact binary value. The capital-amount routine
 * rounds to fen, splits the value into yuan, jiao and fen, spells the yuan by four-digit sections,
 * and appends the smaller units.
 */
#include "db/decimal.h"

#include <QString>
#include <QVector>
#include <cmath>

namespace qm {

double roundToScale(double value, int scale)
{
    // Infinity and NaN are returned unchanged, since scaling and rounding them has no meaning.
    if (!std::isfinite(value))
        return value;
    const double factor = std::pow(10.0, scale);
    // Read the scaled value back through its 15 significant decimal digits,
    // so that 100.49999999999999 (from 1.005 * 100) counts as 100.5.
    const double scaled = QString::number(value * factor, 'g', 15).toDouble();
    // Worked example for 1.005 at scale 2: the product is read back as 100.5, rounds to 101, and
    // dividing by 100 gives 1.01.
    return std::round(scaled) / factor; // std::round: halves away from zero
}

QVariant roundedForColumn(const QVariant &value, int scale)
{
    if (value.isNull())
        return value;
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Text that does not parse as a number is bound exactly as given.
    return ok ? QVariant(roundToScale(number, scale)) : value;
}

} // namespace qm

namespace qm {

QString chineseCapitalAmount(double amount)
{
    static const QString digits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    static const QString places[] = {QString(), QStringLiteral("拾"), QStringLiteral("佰"), QStringLiteral("仟")};
    static const QString sections[] = {QString(), QStringLiteral("万"), QStringLiteral("亿"), QStringLiteral("万亿")};
    // The fen count is taken from the absolute value, and the sign is added separately. An amount
    // like -0.001 rounds to 0 fen, gets no "负", and becomes "零元整".
    const qint64 fen = qint64(std::llround(std::abs(roundToScale(amount, 2)) * 100.0));
    QString out = fen != 0 && amount < 0 ? QStringLiteral("负") : QString();
    qint64 yuan = fen / 100;
    // Worked example for 1005.5: fen is 100550, yuan is 1005, jiao is 5 and fen digit is 0.
    const int jiao = int(fen / 10 % 10);
    const int cents = int(fen % 10);
    if (fen == 0)
        return QStringLiteral("零元整");

    if (yuan > 0) {
        // Four-digit sections from the highest; zeros inside a section and
        // between sections are spoken once as 零, trailing zeros not at all.
        QVector<int> parts;
        // Parts are stored highest section first: 1005 gives [1005], and 100000005 gives [1, 0,
        // 5].
        for (qint64 rest = yuan; rest > 0; rest /= 10000)
            parts.prepend(int(rest % 10000));
        QString text;
        bool pendingZero = false;
        for (int s = 0; s < parts.size(); ++s) {
            const int value = parts[s];
            const int sectionIndex = int(parts.size()) - 1 - s;
            if (value == 0) {
                // An all-zero section only marks that a 零 is owed, and only once some higher
                // section has been written. For [1, 0, 5], this produces "壹亿零伍".
                pendingZero = !text.isEmpty();
                continue;
            }
            // A section below 1000 that follows written text also needs a leading 零: 10005 gives
            // [1, 5], which becomes "壹万零伍".
            if (!text.isEmpty() && (pendingZero || value < 1000))
                text += digits[0];
            pendingZero = false;
            bool zeroInside = false;
            bool started = false;
            for (int p = 3; p >= 0; --p) {
                const int digit = value / int(std::pow(10, p)) % 10;
                if (digit == 0) {
                    // The flag is set only after a nonzero digit, so a run of zeros inside a
                    // section produces a single 零. Trailing zeros produce nothing, because the
                    // flag is only read before a later nonzero digit. For example, 1005 becomes
                    // "壹仟零伍".
                    zeroInside = started;
                    continue;
                }
                if (zeroInside)
                    text += digits[0];
                zeroInside = false;
                started = true;
                text += digits[digit] + places[p];
            }
            // Sections above index 3 all take the last unit in the table.
            text += sections[qMin(sectionIndex, 3)];
        }
        out += text + QStringLiteral("元");
    }
    if (jiao == 0 && cents == 0)
        return out + QStringLiteral("整");
    if (jiao > 0)
        out += digits[jiao] + QStringLiteral("角");
    else if (yuan > 0)
        out += digits[0];
    if (cents > 0)
        out += digits[cents] + QStringLiteral("分");
    else
        out += QStringLiteral("整");
    return out;
}

} // namespace qm
