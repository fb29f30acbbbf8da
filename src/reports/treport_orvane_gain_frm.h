#pragma once

#include "reports/statisticsreportform.h"

namespace qm::reports {

/// 利润统计: expenses and receipts of quotations in force in one list by
/// date, with totals of income, expense and their difference, and the chart
/// of both per month with the profit as a line (Report/Tessaly_TongJi_LiRun.zrm).
class TReport_Orvane_gain_frm : public StatisticsReportForm
{
    Q_OBJECT

public:
    explicit TReport_Orvane_gain_frm(QWidget *parent = nullptr);
    StatisticsStatement buildStatement() const override;
};

} // namespace qm::reports
