/*
 * Profit statistics window. Its statement is the profit statement, built for the main connection's
 * dialect from the window's criteria.
 */
#include "reports/treport_orvane_gain_frm.h"

#include "db/datamodule.h"

namespace qm::reports {

TReport_Orvane_gain_frm::TReport_Orvane_gain_frm(QWidget *parent)
    : StatisticsReportForm(QStringLiteral("Report_Orvane_gain_frm"), QStringLiteral("利润统计"),
                           QStringLiteral("Tessaly_TongJi_LiRun.zrm"), StatisticsChart::Kind::Profit, parent)
{
}

StatisticsStatement TReport_Orvane_gain_frm::buildStatement() const
{
    return StatisticsStatements::profit(mainConnection().dialect(), criteria());
}

} // namespace qm::reports
