#pragma once

#include "reports/reportform.h"

class QPushButton;

namespace qm::ui {
class DateEdit;
}

namespace qm::reports {

/// A client's statement of account (对账单, template Report/Client_Statement.rmf):
/// the opening balance, every quotation in force and receipt of the period
/// with the running balance, the closing balance in figures and capitals,
/// under the firm's heading. The key is the client's code; the period is
/// chosen on the left (default: this year up to today) and 查询 fills it.
class TReport_ClientStatement : public ReportForm
{
    Q_OBJECT

public:
    explicit TReport_ClientStatement(QWidget *parent = nullptr);

    ui::DateEdit *fromEdit() const { return mFrom; }
    ui::DateEdit *toEdit() const { return mTo; }

    /// The rows of the statement of `clientCode` for the period, with the
    /// firm's columns: what the template prints. Throws qm::Error when the
    /// client is unknown or the period runs backwards.
    static RowSet statementRows(const QString &clientCode, const QDate &from, const QDate &to);

protected:
    QString statement(QVariantMap *values) const override;
    RowSet readRows() override;

private:
    ui::DateEdit *mFrom;
    ui::DateEdit *mTo;
};

} // namespace qm::reports
