#include "reports/treport_caigou.h"

#include "masterdata/goodspictures.h"
#include "reports/treport_tessaly_quotation.h"

namespace qm::reports {

TReport_CaiGou::TReport_CaiGou(QWidget *parent)
    : ReportForm(QStringLiteral("Report_Tessaly_CaiGou"), QStringLiteral("采购单"), QStringLiteral("Tessaly_CaiGou.zrm"), parent)
{
}

QString TReport_CaiGou::statement(QVariantMap *values) const
{
    values->insert(QStringLiteral("BillNo"), key());
    values->insert(QStringLiteral("picFolder"), GoodsPictures().folder());
    // The template groups the lines by supplier, so they come supplier by
    // supplier, each supplier's lines in print order; goods without a
    // supplier or a print number come first on both engines.
    return TReport_Tessaly_Quotation::quotationStatement()
           + QStringLiteral(" ORDER BY b.provider_name NULLS FIRST, b.Corp_code NULLS FIRST, d.SortNo NULLS FIRST, d.id");
}

} // namespace qm::reports
