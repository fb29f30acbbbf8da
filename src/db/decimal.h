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

namespace qm {

/// An amount of money in Chinese capital numerals as cheques and receipts
/// write it (大写金额): 123 → "壹佰贰拾叁元整", 1005.5 → "壹仟零伍元伍角整",
/// 0.05 → "伍分", a negative amount with "负" in front. The amount is first
/// rounded to fen, half away from zero.
QString chineseCapitalAmount(double amount);

} // namespace qm
