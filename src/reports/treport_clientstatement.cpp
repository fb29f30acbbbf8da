/*
 * Builds a client's statement printout from ClientAccounts, not from its SQL statement. readRows
 * passes the key and the two dates to statementRows, which flattens the statement into rows. Each
 * row starts with the client's columns and the period text and ends with the opening and closing
 * totals; the line's own columns sit between them.
 */
#include "reports/treport_clientstatement.h"

#include "app/error.h"
#include "db/datamodule.h"
#include "reports/clientaccounts.h"
#include "reports/statisticsstatements.h"
#include "ui/dateedit.h"
#include "ui/dialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm::reports {

TReport_ClientStatement::TReport_ClientStatement(QWidget *parent)
    : ReportForm(QStringLiteral("Report_ClientStatement"), QStringLiteral("对账单"), QStringLiteral("Client_Statement.rmf"), parent)
{
    auto *panel = new QWidget(this);
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(new QLabel(QStringLiteral("开始日期"), panel));
    mFrom = new ui::DateEdit(panel);
    layout->addWidget(mFrom);
    layout->addWidget(new QLabel(QStringLiteral("结束日期"), panel));
    mTo = new ui::DateEdit(panel);
    layout->addWidget(mTo);
    auto *fill = new QPushButton(QStringLiteral("查询"), panel);
    layout->addWidget(fill);
    layout->addStretch();
    const QDate today = QDate::currentDate();
    mFrom->setDate(QDate(today.year(), 1, 1));
    mTo->setDate(today);
    connect(fill, &QPushButton::clicked, this, &ReportForm::fillReportSayingErrors);
    setCriteriaPanel(panel);
}

QString TReport_ClientStatement::statement(QVariantMap *values) const
{
    Q_UNUSED(values)
    return QStringLiteral("SELECT * FROM Query_Firm");
}

RowSet TReport_ClientStatement::readRows()
{
    return statementRows(key(), mFrom->date(), mTo->date());
}

RowSet TReport_ClientStatement::statementRows(const QString &clientCode, const QDate &from, const QDate &to)
{
    const ClientStatement s = ClientAccounts(mainConnection()).statement(clientCode, from, to);
    const QStringList columns = {QStringLiteral("ClientCode"), QStringLiteral("ClientName"), QStringLiteral("ClientAddress"),
                                 QStringLiteral("PeriodText"), QStringLiteral("LineDate"), QStringLiteral("LineKind"),
                                 QStringLiteral("LineNumber"), QStringLiteral("Charge"), QStringLiteral("Payment"),
                                 QStringLiteral("Balance"), QStringLiteral("Opening"), QStringLiteral("Closing")};
    const QVariantList client = {s.clientCode, s.clientName, s.address, StatisticsStatements::periodText(from, to)};
    // Opening and closing are appended to every row, so the template can read them from any line.
    const QVariantList totals = {s.opening, s.closing};
    // The opening balance stands as the first line, so a period without
    // documents still prints its balances.
    QVector<QVariantList> rows;
    // The opening line is dated at midnight of the From date and leaves number, charge and payment
    // null. Its balance column holds the opening balance.
    rows << client + QVariantList{QDateTime(from, QTime(0, 0)), QStringLiteral("期初余额"), QVariant(), QVariant(), QVariant(), s.opening} + totals;
    for (const StatementLine &l : s.lines) {
        // Lines of kind 订货单 are charges and fill only the charge column. Every other kind fills
        // only the payment column; the unused column is left null.
        const bool charged = l.kind == QStringLiteral("订货单");
        rows << client
                    + QVariantList{l.date, l.kind, l.number, charged ? QVariant(l.charge) : QVariant(),
                                   charged ? QVariant() : QVariant(l.payment), l.balance}
                    + totals;
    }
    return rowsWithFirm(columns, rows);
}

} // namespace qm::reports
