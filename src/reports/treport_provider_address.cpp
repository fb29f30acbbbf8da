/*
 * Builds the query for the supplier sheet. Each supplier code becomes its own bound value, and
 * every row also carries the name, telephone and address of the first Sys_Corp record by id.
 */
#include "reports/treport_provider_address.h"

namespace qm::reports {

TReport_Provider_Address::TReport_Provider_Address(QWidget *parent)
    : ReportForm(QStringLiteral("Report_Provider_Address"), QStringLiteral("供应商资料打印"),
                 QStringLiteral("Tessaly_ProviderAddr.zrm"), parent)
{
}

QString TReport_Provider_Address::sheetStatement(const QStringList &codes, QVariantMap *values)
{
    // Example: codes {"P01","P02"} give the marks ":code0,:code1" and the values code0=P01 and
    // code1=P02.
    QStringList marks;
    for (int i = 0; i < codes.size(); ++i) {
        marks << QStringLiteral(":code%1").arg(i);
        values->insert(QStringLiteral("code%1").arg(i), codes.at(i));
    }
    // An empty list yields IN (NULL), which matches no supplier row.
    if (marks.isEmpty())
        marks << QStringLiteral("NULL");
    return QStringLiteral(
               "SELECT p.*,"
               " (SELECT f.Corp_name FROM Sys_Corp f ORDER BY f.id LIMIT 1) AS Sys_Corp_name,"
               " (SELECT f.Corp_telephone FROM Sys_Corp f ORDER BY f.id LIMIT 1) AS Sys_Corp_telephone,"
               " (SELECT f.Corp_address FROM Sys_Corp f ORDER BY f.id LIMIT 1) AS Sys_Corp_address"
               " FROM Provider p WHERE p.Corp_code IN (%1) ORDER BY p.ID")
        .arg(marks.join(QLatin1Char(',')));
}

QString TReport_Provider_Address::statement(QVariantMap *values) const
{
    // An empty code list falls back to the key alone.
    return sheetStatement(mCodes.isEmpty() ? QStringList{key()} : mCodes, values);
}

} // namespace qm::reports
