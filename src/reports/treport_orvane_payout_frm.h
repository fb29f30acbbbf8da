#pragma once

#include "reports/statisticsreportform.h"

class QComboBox;

namespace qm::reports {

/// 支出统计: the expenses by day, subject and remark, filtered by period,
/// "支出类型:" and "支出备注:", with the charts of expenses per month and
/// per subject (Report/Tessaly_TongJi_ZhiChu.zrm).
class TReport_Orvane_payout_Frm : public StatisticsReportForm
{
    Q_OBJECT

public:
    explicit TReport_Orvane_payout_Frm(QWidget *parent = nullptr);
    ~TReport_Orvane_payout_Frm() override;

    QComboBox *typeBox() const { return mType; }
    QComboBox *remarkBox() const { return mRemark; }
    /// What the type list does each time it closes: the remark list starts
    /// again with "全部" and the remarks of the chosen type.
    void reloadRemarks();

    StatisticsCriteria criteria() const override;
    StatisticsStatement buildStatement() const override;

private:
    QComboBox *mType;
    QComboBox *mRemark;
};

} // namespace qm::reports
