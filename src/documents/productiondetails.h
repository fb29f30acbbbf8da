#pragma once

#include <QString>
#include <QVariantMap>
#include <QVector>

namespace qm {

class BufferedTable;

/// The production columns of an order-form line: what the workshop needs
/// to make it (series, colour, sizes, glass, lock, fittings, the work-form
/// remark) and its tracking state. Parameter columns hold a StatusValue of
/// the parameter bound to (Orvane_Order_Form_Detail, field); text columns
/// hold at most `size` characters.
struct ProductionField
{
    QString field;
    QString caption;
    bool parameter = false;
    int size = 0;
};

class ProductionDetails
{
public:
    /// Every production column, in the order the line editor shows them.
    static const QVector<ProductionField> &fields();
    /// The parameter columns of an order-form line the program offers as
    /// drop-downs: goods name, unit and the production parameters.
    static bool isLineParameter(const QString &field);
    /// The details of the current row of `lines` that the next line of a
    /// series shares: every production column but the tracking state.
    static QVariantMap shared(const BufferedTable &lines);
    /// Writes `details` into the current row of `lines` (starting an edit).
    static void apply(const QVariantMap &details, BufferedTable &lines);
};

} // namespace qm
