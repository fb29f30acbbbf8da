#pragma once

#include "reports/statisticsreportform.h"

namespace qm::reports {

/// 收入统计: the receipts of quotations in force, by month, with the chart
/// of income per month (Report/Tessaly_TongJi_ShouRu.zrm).
class TReport_Orvane_IncomePriceDetail_Frm : public StatisticsReportForm
{
    Q_OBJECT

public:
    explicit TReport_Orvane_IncomePriceDetail_Frm(QWidget *parent = nullptr);
    StatisticsStatement buildStatement() const override;
};

} // namespace qm::reports
