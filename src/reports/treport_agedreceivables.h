#pragma once

#include "reports/clientaccounts.h"
#include "reports/reportform.h"

#include <QImage>

namespace qm::ui {
class DateEdit;
}

namespace qm::reports {

/// Aged receivables (应收账款账龄, template Report/Client_Aging.rmf): every
/// client with an amount outstanding on the day chosen on the left (default
/// today), split into 0–30, 31–60, 61–90 and over 90 days, with the totals,
/// a chart of the buckets and of the clients that owe most, under the firm's
/// heading. Quotations typed without a client stand under their typed name,
/// marked 未关联.
class TReport_AgedReceivables : public ReportForm
{
    Q_OBJECT

public:
    explicit TReport_AgedReceivables(QWidget *parent = nullptr);

    ui::DateEdit *asOfEdit() const { return mAsOf; }

    /// The printout's rows for `balances` on `asOf`, with the firm's columns
    /// and the chart (PNG bytes, kept in the rows: pages are filled when
    /// they are first shown, long after this window may be gone).
    static RowSet rowsFor(const QVector<AgedBalance> &balances, const QDate &asOf);
    /// The chart: the four buckets' totals as bars, and the clients that owe
    /// most (at most `topClients`) as bars of their totals.
    static QImage chart(const QVector<AgedBalance> &balances, const QSize &size, int topClients = 8);

protected:
    QString statement(QVariantMap *values) const override;
    RowSet readRows() override;
    RowSet headingWithoutRows() const override;

private:
    QDate asOf() const;

    ui::DateEdit *mAsOf;
};

} // namespace qm::reports
