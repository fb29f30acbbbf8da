#include "reports/treport_provider_address.h"

namespace qm::reports {

TReport_Provider_Address::TReport_Provider_Address(QWidget *parent)
    : ReportForm(QStringLiteral("Report_Provider_Address"), QStringLiteral("供应商资料打印"),
                 QStringLiteral("Tessaly_ProviderAddr.zrm"), parent)
{
}

QString TReport_Provider_Address::statement(QVariantMap *values) const
{
    values->insert(QStringLiteral("code"), key());
    return QStringLiteral(
        "SELECT p.*,"
        " (SELECT f.Corp_name FROM Sys_Corp f ORDER BY f.id LIMIT 1) AS Sys_Corp_name,"
        " (SELECT f.Corp_telephone FROM Sys_Corp f ORDER BY f.id LIMIT 1) AS Sys_Corp_telephone,"
        " (SELECT f.Corp_address FROM Sys_Corp f ORDER BY f.id LIMIT 1) AS Sys_Corp_address"
        " FROM Provider p WHERE p.Corp_code = :code");
}

} // namespace qm::reports
