/*
 * Turns the set codes, or the key, into a price-table statement. statement prefers the codes from
 * setCodes and otherwise splits the key with splitCommaText. statementFor binds each code as
 * code0, code1, and so on. With no codes it reads base_Orvane_Price_Table instead of the customer
 * table. Client name and linkman come from the lowest-ID client with that code, and the firm's
 * columns are joined onto every row.
 */
#include "reports/treport_orvane_customerprice_frm.h"

namespace qm::reports {

TReport_Orvane_CustomerPrice_Frm::TReport_Orvane_CustomerPrice_Frm(QWidget *parent)
    : ReportForm(QStringLiteral("Report_Orvane_CustomerPrice_Frm"), QStringLiteral("客户单价表"),
                 QStringLiteral("Orvane_CustomerPrice.rmf"), parent)
{
}

QStringList TReport_Orvane_CustomerPrice_Frm::splitCommaText(const QString &text)
{
    QStringList items;
    QString item;
    bool quoted = false;
    // pending marks an item already begun, so a pair of quotes with nothing between them still
    // yields an empty item.
    bool pending = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (quoted) {
            if (ch == QLatin1Char('"')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    item += ch; // "" inside quotes is one quote
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                item += ch;
            }
        } else if (ch == QLatin1Char('"')) {
            quoted = true;
            pending = true;
        } else if (ch == QLatin1Char(',') || ch.isSpace()) {
            if (pending || !item.isEmpty())
                items << item;
            item.clear();
            pending = false;
        } else {
            item += ch;
            pending = true;
        }
    }
    if (pending || !item.isEmpty())
        items << item;
    return items;
}

QString TReport_Orvane_CustomerPrice_Frm::statementFor(const QStringList &codes, QVariantMap *values)
{
    static const QString names = QStringLiteral(
        "SELECT p.*,"
        " (SELECT c.Corp_name FROM Client c WHERE c.Corp_code = p.Corp_code ORDER BY c.ID LIMIT 1) AS Client_corp_name,"
        " (SELECT c.Linkman_name FROM Client c WHERE c.Corp_code = p.Corp_code ORDER BY c.ID LIMIT 1) AS Client_linkman,"
        " firm.*");
    // ON 1 = 1 puts the firm's single row beside every price row. Being a LEFT join, it keeps the
    // price rows even when the firm query returns nothing.
    static const QString firm = QStringLiteral(" LEFT JOIN Query_Firm firm ON 1 = 1");
    if (codes.isEmpty())
        return names + QStringLiteral(" FROM base_Orvane_Price_Table p") + firm + QStringLiteral(" ORDER BY p.Corp_code");
    QStringList marks;
    for (int i = 0; i < codes.size(); ++i) {
        marks << QStringLiteral(":code%1").arg(i);
        values->insert(QStringLiteral("code%1").arg(i), codes.at(i));
    }
    return names + QStringLiteral(" FROM base_Orvane_Customer_price_Table p") + firm + QStringLiteral(" WHERE p.Corp_code IN (%1) ORDER BY p.Corp_code")
                       .arg(marks.join(QLatin1Char(',')));
}

QString TReport_Orvane_CustomerPrice_Frm::statement(QVariantMap *values) const
{
    return statementFor(mCodes.isEmpty() ? splitCommaText(key()) : mCodes, values);
}

} // namespace qm::reports
