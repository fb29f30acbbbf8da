#pragma once

#include "reports/reportform.h"

namespace qm::reports {

/// The supplier data sheet (供应商资料打印): one supplier, given by its
/// corp_code as the key, printed through Report/Tessaly_ProviderAddr.zrm
/// together with the firm's own name and telephone.
class TReport_Provider_Address : public ReportForm
{
    Q_OBJECT

public:
    explicit TReport_Provider_Address(QWidget *parent = nullptr);

protected:
    QString statement(QVariantMap *values) const override;
};

} // namespace qm::reports
