#pragma once

#include "reports/reportform.h"

#include <QStringList>

namespace qm::reports {

/// The supplier data sheet (供应商资料打印): the supplier given by its
/// corp_code as the key, or the suppliers listed with setCodes(), printed
/// through Report/Tessaly_ProviderAddr.zrm together with the firm's own name
/// and telephone.
class TReport_Provider_Address : public ReportForm
{
    Q_OBJECT

public:
    explicit TReport_Provider_Address(QWidget *parent = nullptr);

    /// The suppliers to print (instead of the key's one).
    void setCodes(const QStringList &codes) { mCodes = codes; }
    /// The statement for `codes`, in the order they were entered, and its bound values.
    static QString sheetStatement(const QStringList &codes, QVariantMap *values);

protected:
    QString statement(QVariantMap *values) const override;

private:
    QStringList mCodes;
};

} // namespace qm::reports
