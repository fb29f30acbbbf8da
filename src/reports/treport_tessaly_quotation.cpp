#include "reports/treport_tessaly_quotation.h"

#include "masterdata/goodspictures.h"

namespace qm::reports {

TReport_Tessaly_Quotation::TReport_Tessaly_Quotation(int style, QWidget *parent)
    : ReportForm(QStringLiteral("Report_Tessaly_Quotation"), QStringLiteral("订货单"), templateOf(style), parent), mStyle(style)
{
}

QString TReport_Tessaly_Quotation::templateOf(int style)
{
    return style == 2 ? QStringLiteral("Tessaly_Quotation_Warning.zrm") : QStringLiteral("Tessaly_Quotation.zrm");
}

QString TReport_Tessaly_Quotation::quotationStatement()
{
    // The line's and the head's Total_Price and Remark share their names
    // (which of them a field reference finds is not fixed), so both are also
    // given under names of their own. PicFile is the goods picture's file
    // (NULL when the goods has none).
    return QStringLiteral(
        "SELECT d.*, h.*, b.Goods_name, b.Goods_size, b.Corp_Goods_Code, b.Unit_name, b.provider_name, b.Corp_code,"
        " h.Total_Price AS Head_Total_Price, h.Remark AS Head_Remark,"
        " d.Total_Price AS Line_Total_Price, d.Remark AS Line_Remark,"
        " ROUND(COALESCE(d.QTY, 0) * COALESCE(d.purchase_Price, 0), 2) AS Purchase_Amount,"
        " CASE WHEN b.PicturePath IS NULL OR b.PicturePath = '' THEN NULL"
        "      ELSE CAST(:picFolder AS VARCHAR(1000)) || b.PicturePath END AS PicFile"
        " FROM (Quotation_Detail d INNER JOIN Query_tmp h ON d.HeadNo = h.BillNo)"
        " INNER JOIN Query_Goods_With_Corp_Unit b ON d.GoodsNo = b.code"
        " WHERE d.HeadNo = :BillNo");
}

QString TReport_Tessaly_Quotation::statement(QVariantMap *values) const
{
    values->insert(QStringLiteral("BillNo"), key());
    values->insert(QStringLiteral("picFolder"), GoodsPictures().folder());
    return quotationStatement() + QStringLiteral(" ORDER BY d.SortNo NULLS FIRST, d.id");
}

} // namespace qm::reports
