/*
 * Income statistics window. buildStatement hands the window's criteria and the main connection's
 * dialect to the income statement, and the window uses the income chart kind.
 */
#include "reports/treport_orvane_incomepricedetail_frm.h"

#include "db/datamodule.h"

namespace qm::reports {

TReport_Orvane_IncomePriceDetail_Frm::TReport_Orvane_IncomePriceDetail_Frm(QWidget *parent)
    : StatisticsReportForm(QStringLiteral("Report_Orvane_IncomePriceDetail_Frm"), QStringLiteral("收入统计"),
                           QStringLiteral("Tessaly_TongJi_ShouRu.zrm"), StatisticsChart::Kind::Income, parent)
{
}

StatisticsStatement TReport_Orvane_IncomePriceDetail_Frm::buildStatement() const
{
    return StatisticsStatements::income(mainConnection().dialect(), criteria());
}

} // namespace qm::reports
