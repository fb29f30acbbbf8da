#pragma once

#include "reports/reportform.h"

namespace qm::reports {

/// The quotation printout (订货单): the quotation given by its BillNo as the
/// key, one row per goods line in print order (SortNo). Style 1 prints
/// through Report/Tessaly_Quotation.zrm, style 2 through
/// Report/Tessaly_Quotation_Warning.zrm (the copy for a client who has not
/// ordered yet). Each line carries its goods picture's file as PicFile.
class TReport_Tessaly_Quotation : public ReportForm
{
    Q_OBJECT

public:
    explicit TReport_Tessaly_Quotation(int style = 1, QWidget *parent = nullptr);
    int style() const { return mStyle; }
    /// The template file of a style.
    static QString templateOf(int style);
    /// The statement of the quotation and purchase-order printouts, with the
    /// number bound as :BillNo.
    static QString quotationStatement();

protected:
    QString statement(QVariantMap *values) const override;

private:
    int mStyle;
};

} // namespace qm::reports
