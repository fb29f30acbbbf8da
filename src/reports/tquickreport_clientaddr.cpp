/*
 * Builds the label statement for a list of client codes. Each code is bound under its own
 * placeholder, so {"A","B"} gives :c0,:c1 with c0=A and c1=B. The address block is joined in SQL
 * from the address, the country and the foreign telephone.
 */
#include "reports/tquickreport_clientaddr.h"

namespace qm::reports {

TQuickReport_ClientAddr::TQuickReport_ClientAddr(QWidget *parent)
    : ReportForm(QStringLiteral("Report_Tessaly_ClientAddr_ext"), QStringLiteral("客户地址打印"),
                 QStringLiteral("Tessaly_ClientAddr.zrm"), parent)
{
}

QString TQuickReport_ClientAddr::labelStatement(const QStringList &codes, QVariantMap *values)
{
    QStringList marks;
    for (int i = 0; i < codes.size(); ++i) {
        marks << QStringLiteral(":c%1").arg(i);
        values->insert(QStringLiteral("c%1").arg(i), codes[i]);
    }
    // With no codes the list becomes IN (NULL). That is still valid SQL and matches no client.
    if (marks.isEmpty())
        marks << QStringLiteral("NULL");
    values->insert(QStringLiteral("crlf"), QStringLiteral("\r\n"));
    return QStringLiteral(
               "SELECT c.*,"
               " COALESCE(c.Corp_address, '')"
               " || CASE WHEN c.Linkman_country IS NULL THEN '' ELSE '  ' || c.Linkman_country END"
               " || ' ' || CAST(:crlf AS TEXT) || COALESCE(c.Linkman_foreign_telephone, '') AS address_block"
               " FROM Client c WHERE c.Corp_code IN (%1) ORDER BY c.ID")
        .arg(marks.join(QLatin1Char(',')));
}

} // namespace qm::reports
