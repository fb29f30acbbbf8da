#pragma once

#include <QVariant>

namespace qm {

/// Money and quantities keep the scale their column declares. A value is
/// rounded once, when it is written, half away from zero, on its decimal
/// digits (1.005 to two places is 1.01, although the double is slightly less).
double roundToScale(double value, int scale);

/// roundToScale() for a value about to be bound; null and non-numbers pass unchanged.
QVariant roundedForColumn(const QVariant &value, int scale);

} // namespace qm
