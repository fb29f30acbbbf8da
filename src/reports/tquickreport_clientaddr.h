#pragma once

#include "reports/reportform.h"

#include <QStringList>

namespace qm::reports {

/// The client address labels (客户地址打印): one label per client whose
/// Corp_code is listed, two to a row on A4, through the label layout
/// Report/Tessaly_ClientAddr.zrm. Each label prints the addressee, the
/// hotel's name and the address block: the address, two blanks and the
/// country when there is one, a blank, a line break and the foreign telephone.
class TQuickReport_ClientAddr : public ReportForm
{
    Q_OBJECT

public:
    explicit TQuickReport_ClientAddr(QWidget *parent = nullptr);

    /// The clients to print.
    void setCodes(const QStringList &codes) { mCodes = codes; }
    const QStringList &codes() const { return mCodes; }

    /// The statement and its bound values for `codes` (exposed for tests).
    static QString labelStatement(const QStringList &codes, QVariantMap *values);

protected:
    QString statement(QVariantMap *values) const override { return labelStatement(mCodes, values); }

private:
    QStringList mCodes;
};

} // namespace qm::reports
