#include "db/decimal.h"

#include <QString>
#include <cmath>

namespace qm {

double roundToScale(double value, int scale)
{
    if (!std::isfinite(value))
        return value;
    const double factor = std::pow(10.0, scale);
    // Read the scaled value back through its 15 significant decimal digits,
    // so that 100.49999999999999 (from 1.005 * 100) counts as 100.5.
    const double scaled = QString::number(value * factor, 'g', 15).toDouble();
    return std::round(scaled) / factor; // std::round: halves away from zero
}

QVariant roundedForColumn(const QVariant &value, int scale)
{
    if (value.isNull())
        return value;
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? QVariant(roundToScale(number, scale)) : value;
}

} // namespace qm
