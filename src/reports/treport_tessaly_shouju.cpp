/*
 * Prints a receipt in two steps. First the quotation behind the receipt is looked up. Then one
 * statement joins that quotation's receipt lines with the receipt head and the quotation head, and
 * adds the quotation's totals from its list view.
 */
#include "reports/treport_tessaly_shouju.h"

#include "db/datamodule.h"
#include "db/query.h"

namespace qm::reports {

TReport_Tessaly_ShouJu::TReport_Tessaly_ShouJu(QWidget *parent)
    : ReportForm(QStringLiteral("Report_Tessaly_Sj"), QStringLiteral("收款收据"), QStringLiteral("Tessaly_ShouJu.zrm"), parent)
{
}

QString TReport_Tessaly_ShouJu::receiptStatement(const QString &receiptNo, QVariantMap *values)
{
    // The receipt head names the quotation whose lines are printed. The lines are then joined on
    // that quotation number, not on the receipt number.
    Query find(mainConnection(), QStringLiteral("SELECT QuotationNo FROM Receipt_Head WHERE BillNo = :BillNo"));
    RowSet &rows = find.bind(QStringLiteral("BillNo"), receiptNo).open();
    // When no receipt has this number, the quotation number stays an empty string, and that empty
    // value is what gets bound.
    const QString quotationNo = rows.isEmpty() ? QString() : rows.value(0, 0).toString();
    // The quotation number is bound four times, once for each of :q1 to :q4, so every placeholder
    // in the statement has a value of its own name.
    values->insert(QStringLiteral("receipt"), receiptNo);
    values->insert(QStringLiteral("q1"), quotationNo);
    values->insert(QStringLiteral("q2"), quotationNo);
    values->insert(QStringLiteral("q3"), quotationNo);
    values->insert(QStringLiteral("q4"), quotationNo);
    // The receipt line, the receipt and the quotation share several names
    // (BillNo, Total_Price, Remark); the template reads them under names of
    // their own: Receipt_BillNo, Line_Total_Price, Receipt_Remark, Quotation_BillNo.
    return QStringLiteral(
        "SELECT d.*, rh.BillNo, rh.BillType, rh.remark, rh.BillNo AS Receipt_BillNo, rh.remark AS Receipt_Remark,"
        " rh.TotalPrice AS Receipt_Amount, d.Total_Price AS Line_Total_Price,"
        " rh.keyin_Date AS Receipt_Date,"
        " rh.keyin_User AS Receipt_User,"
        " (SELECT s.StatusName FROM Sys_Status_Describe s, Sys_Status_Describe_head sh"
        "   WHERE s.ParamentName = sh.paramentname AND sh.TableName = 'Receipt_Head' AND sh.FieldName = 'BillType'"
        "     AND s.StatusValue = CAST(rh.BillType AS VARCHAR(20))) AS BillType_Name,"
        " (SELECT u.Unit_name FROM unit u WHERE u.unit_code = d.GoodsClassUnit ORDER BY u.id LIMIT 1) AS unit_name,"
        " (SELECT q.Leave_money FROM Query_Quotation_Head_list q WHERE q.BillNo = :q1) AS Leave_money,"
        " (SELECT q.sum_payed_money FROM Query_Quotation_Head_list q WHERE q.BillNo = :q2) AS payed_money,"
        " (SELECT q.Total_Price FROM Query_Quotation_Head_list q WHERE q.BillNo = :q3) AS Quotation_Total_Price,"
        " h.BillNo AS Quotation_BillNo, h.*"
        " FROM (Receipt_Detail d INNER JOIN Receipt_Head rh ON d.HeadNo = rh.QuotationNo)"
        " INNER JOIN Query_tmp h ON d.HeadNo = h.BillNo"
        " WHERE rh.BillNo = :receipt AND d.HeadNo = :q4"
        " ORDER BY d.id");
}

QString TReport_Tessaly_ShouJu::statement(QVariantMap *values) const
{
    // The key is the receipt's BillNo.
    return receiptStatement(key(), values);
}

} // namespace qm::reports
