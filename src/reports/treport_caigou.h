#pragma once

#include "reports/reportform.h"

namespace qm::reports {

/// The purchase order of a quotation (采购单): the quotation's goods lines
/// grouped by supplier with the supplier's goods code, through
/// Report/Tessaly_CaiGou.zrm. The key is the quotation's BillNo.
class TReport_CaiGou : public ReportForm
{
    Q_OBJECT

public:
    explicit TReport_CaiGou(QWidget *parent = nullptr);

protected:
    QString statement(QVariantMap *values) const override;
};

} // namespace qm::reports
