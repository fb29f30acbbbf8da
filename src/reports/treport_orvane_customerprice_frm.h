#pragma once

#include "reports/reportform.h"

#include <QStringList>

namespace qm::reports {

/// The printout of price tables (客户单价表): the clients' codes as a list
/// (setCodes), or else the key as a comma text of client codes (items
/// separated by commas or blanks; an item in double quotes may hold both);
/// no codes print the default price table.
/// Printed through Report/Orvane_CustomerPrice.rmf with the client's and the
/// firm's names; the codes are bound.
class TReport_Orvane_CustomerPrice_Frm : public ReportForm
{
    Q_OBJECT

public:
    explicit TReport_Orvane_CustomerPrice_Frm(QWidget *parent = nullptr);

    /// The clients to print, as they are (a code may hold commas and blanks).
    void setCodes(const QStringList &codes) { mCodes = codes; }
    const QStringList &codes() const { return mCodes; }

    /// The items of a comma text.
    static QStringList splitCommaText(const QString &text);
    /// The statement for `codes` (empty: the default table) and its bound values.
    static QString statementFor(const QStringList &codes, QVariantMap *values);

protected:
    QString statement(QVariantMap *values) const override;

private:
    QStringList mCodes;
};

} // namespace qm::reports
