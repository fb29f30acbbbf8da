#pragma once

#include <QVariant>

class QComboBox;

namespace qm {

/// The unit drop-downs of the goods windows: the units of the data module's
/// shared unit table (pending ones included), showing Unit_name and holding
/// unit_code, with an empty first entry.
class UnitChoices
{
public:
    /// Fills `box` and selects `code` (the empty entry when it names no unit).
    static void fill(QComboBox *box, const QVariant &code);
};

} // namespace qm
