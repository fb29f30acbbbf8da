#pragma once

#include "reports/reportform.h"

namespace qm::reports {

/// The receipt printout (收款收据): the receipt given by its BillNo as the
/// key, with the receipt goods lines of its quotation, the unit names, and
/// the quotation's amount due, amount received and amount outstanding,
/// through Report/Tessaly_ShouJu.zrm.
class TReport_Tessaly_ShouJu : public ReportForm
{
    Q_OBJECT

public:
    explicit TReport_Tessaly_ShouJu(QWidget *parent = nullptr);
    /// The statement for the receipt `receiptNo` (values filled into `values`).
    static QString receiptStatement(const QString &receiptNo, QVariantMap *values);

protected:
    QString statement(QVariantMap *values) const override;
};

} // namespace qm::reports
