/*
 * Maps each printout kind of the command line to the report window that prints it. kinds() is the
 * fixed table of names, key shapes and key counts. check() validates a request against that table,
 * and prepare() checks again and then dispatches by name to a helper. Each helper first makes sure
 * the keyed rows exist through holds(), then makes the window without showing it and sets its key,
 * codes or period. Last it calls prepare() on the window. Every query runs on mainConnection(), so
 * the book must be open before prepare() is called.
 */
#include "start/printouts.h"

#include "db/datamodule.h"
#include "db/query.h"
#include "documents/orderformgenerators.h"
#include "documents/treport_orvane_shipment_form_frm.h"
#include "reports/statisticsstatements.h"
#include "reports/tquickreport_clientaddr.h"
#include "reports/treport_caigou.h"
#include "reports/treport_clientstatement.h"
#include "reports/treport_orvane_customerprice_frm.h"
#include "reports/treport_orvane_gain_frm.h"
#include "reports/treport_orvane_incomepricedetail_frm.h"
#include "reports/treport_orvane_payout_frm.h"
#include "reports/treport_provider_address.h"
#include "reports/treport_tessaly_quotation.h"
#include "reports/treport_tessaly_shouju.h"
#include "ui/dateedit.h"

#include <QComboBox>

namespace qm {

namespace {

using reports::PreparedReport;

// minKeys and maxKeys default to exactly one key. A maxKeys of -1 is read by check() as no upper
// bound.
PrintoutKind kind(const char *name, const char *keys, const char *chinese, const char *english, int minKeys = 1,
                  int maxKeys = 1)
{
    return PrintoutKind{QString::fromUtf8(name), QString::fromUtf8(keys), QString::fromUtf8(chinese),
                        QString::fromUtf8(english), minKeys, maxKeys};
}

/// True when `table` holds a row whose `column` is `value` (and which is not
/// marked deleted, where the table marks rows so).
bool holds(const QString &table, const QString &column, const QString &value, bool markedDeleted = false)
{
    // The table and column are pasted into the text, and only the value is bound. With
    // markedDeleted, a NULL IsDelete counts as not deleted. Example: ("Client", "Corp_code",
    // "C01") gives SELECT COUNT(*) AS n FROM Client WHERE Corp_code = :v, with v bound to C01.
    Query q(mainConnection(), QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2 = :v%3")
                                  .arg(table, column, markedDeleted ? QStringLiteral(" AND COALESCE(IsDelete, 0) = 0") : QString()));
    return q.bind(QStringLiteral("v"), value).open().asInt(QStringLiteral("n")) > 0;
}

void requireRow(const QString &table, const QString &column, const QString &value, const QString &message,
                bool markedDeleted = false)
{
    // The message's %1 is filled with the value that was not found.
    if (!holds(table, column, value, markedDeleted))
        throw Error(message.arg(value));
}

/// Every code of `table` in the order the rows were entered.
QStringList allCodes(const QString &table)
{
    QStringList codes;
    // Rows without a code are skipped, and ID order is the order of entry.
    Query q(mainConnection(), QStringLiteral("SELECT Corp_code FROM %1 WHERE Corp_code IS NOT NULL ORDER BY ID").arg(table));
    const RowSet &rows = q.open();
    for (int r = 0; r < rows.recordCount(); ++r)
        codes << rows.value(r, 0).toString();
    return codes;
}

/// The keys given, or every code of `table` for "all"; each given one must exist.
QStringList partnerCodes(const QStringList &keys, const QString &table, const QString &missing)
{
    // Only the single key all means every code. all given alongside other keys is looked up as a
    // code.
    if (keys.size() == 1 && keys.first() == QLatin1String("all"))
        return allCodes(table);
    // The first code not found throws an Error. Otherwise the keys are returned in the order they
    // were given.
    for (const QString &code : keys)
        requireRow(table, QStringLiteral("Corp_code"), code, missing);
    return keys;
}

QDate periodBound(const QString &text, const char *which)
{
    // - means no bound and gives a null QDate.
    if (text == QLatin1String("-"))
        return QDate();
    // Only the ISO year-month-day form is read. Empty or other text throws, naming which bound it
    // was.
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid())
        throw PrintoutUsageError(QStringLiteral("%1日期应写成 年-月-日（如 2026-01-31）或 -（不限）：%2").arg(QString::fromUtf8(which), text));
    return date;
}

/// The period of a statistics window, as its date editors hold it.
void setPeriod(reports::StatisticsReportForm &form, const QStringList &keys)
{
    const QDate from = periodBound(keys.value(0), "开始");
    const QDate to = periodBound(keys.value(1), "结束");
    // Two real bounds must be in order; an open bound is not compared.
    if (from.isValid() && to.isValid() && from > to)
        throw PrintoutUsageError(QStringLiteral("开始日期 %1 晚于结束日期 %2").arg(keys.value(0), keys.value(1)));
    // An open bound leaves the editor at the date the window gave it.
    if (from.isValid())
        form.fromEdit()->setDate(from);
    if (to.isValid())
        form.toEdit()->setDate(to);
}

/// The expense window's type list at the subject named or numbered by `subject`.
void chooseSubject(reports::TReport_Orvane_payout_Frm &form, const QString &subject)
{
    QComboBox *types = form.typeBox();
    for (int i = 0; i < types->count(); ++i) {
        // A type matches by its shown text or by its item data, so a subject may be given by name
        // or by number. An empty subject matches nothing and ends in the error.
        if (!subject.isEmpty() && (types->itemText(i) == subject || types->itemData(i).toString() == subject)) {
            types->setCurrentIndex(i);
            return;
        }
    }
    QStringList names;
    // The list in the error starts at the second entry of the type list.
    for (int i = 1; i < types->count(); ++i)
        names << QStringLiteral("%1（%2）").arg(types->itemText(i), types->itemData(i).toString());
    throw PrintoutUsageError(QStringLiteral("没有支出类型：%1。可用：%2").arg(subject, names.join(QStringLiteral("、"))));
}

PreparedReport quotation(const PrintoutRequest &r, int style)
{
    // A quotation marked deleted counts as missing.
    requireRow(QStringLiteral("Quotation_Head"), QStringLiteral("BillNo"), r.keys.first(), QStringLiteral("订货单[%1]不存在"), true);
    reports::TReport_Tessaly_Quotation form(style);
    form.setKey(r.keys.first());
    return form.prepare();
}

PreparedReport purchaseOrder(const PrintoutRequest &r)
{
    // The purchase order is keyed by the quotation's number and checked the same way, deleted ones
    // included.
    requireRow(QStringLiteral("Quotation_Head"), QStringLiteral("BillNo"), r.keys.first(), QStringLiteral("订货单[%1]不存在"), true);
    reports::TReport_CaiGou form;
    form.setKey(r.keys.first());
    return form.prepare();
}

PreparedReport receipt(const PrintoutRequest &r)
{
    // Receipt_Head is checked without the deleted filter.
    requireRow(QStringLiteral("Receipt_Head"), QStringLiteral("BillNo"), r.keys.first(), QStringLiteral("收款收据[%1]不存在"));
    reports::TReport_Tessaly_ShouJu form;
    form.setKey(r.keys.first());
    return form.prepare();
}

void requireOrderForm(const QString &code)
{
    // Order forms are looked up by Order_Form_Code.
    requireRow(QStringLiteral("Orvane_Order_Form_head"), QStringLiteral("Order_Form_Code"), code, QStringLiteral("收据[%1]不存在"));
}

PreparedReport orderForm(const PrintoutRequest &r)
{
    requireOrderForm(r.keys.first());
    TReport_Orvane_Shipment_Form_Frm form;
    form.setKey(r.keys.first());
    return form.prepare();
}

PreparedReport derivedForm(const PrintoutRequest &r, OrderFormGenerator::Kind generated, TReport_Orvane_DerivedForm_Frm::Kind printed)
{
    const QString code = r.keys.first();
    requireOrderForm(code);
    // Printing never writes: a form not generated yet is generated in the program.
    if (!OrderFormGenerator(mainConnection(), QString()).exists(generated, code))
        throw Error(QStringLiteral("收据[%1]还没有生成%2：请先在程序中生成").arg(code, OrderFormGenerator::kindName(generated)));
    TReport_Orvane_DerivedForm_Frm form(printed);
    form.setKey(code);
    return form.prepare();
}

PreparedReport priceTable(const PrintoutRequest &r)
{
    reports::TReport_Orvane_CustomerPrice_Frm form;
    // With default, no client is checked and no codes are set on the window.
    if (r.keys.first() != QLatin1String("default")) {
        requireRow(QStringLiteral("Client"), QStringLiteral("Corp_code"), r.keys.first(), QStringLiteral("客户[%1]不存在"));
        form.setCodes({r.keys.first()});
    }
    return form.prepare();
}

PreparedReport clientStatement(const PrintoutRequest &r)
{
    // The keys are CLIENTCODE FROM TO. periodBound reads - as no bound, but it is refused here,
    // since both dates are required.
    const QDate from = periodBound(r.keys.value(1), "开始");
    const QDate to = periodBound(r.keys.value(2), "结束");
    if (!from.isValid() || !to.isValid())
        throw PrintoutUsageError(QStringLiteral("对账单要写开始日期和结束日期"));
    if (from > to)
        throw PrintoutUsageError(QStringLiteral("开始日期 %1 晚于结束日期 %2").arg(r.keys.value(1), r.keys.value(2)));
    // The client is looked up only after the dates have passed their checks.
    requireRow(QStringLiteral("Client"), QStringLiteral("Corp_code"), r.keys.first(), QStringLiteral("客户[%1]不存在"));
    reports::TReport_ClientStatement form;
    form.setKey(r.keys.first());
    form.fromEdit()->setDate(from);
    form.toEdit()->setDate(to);
    return form.prepare();
}

PreparedReport clientLabels(const PrintoutRequest &r)
{
    reports::TQuickReport_ClientAddr form;
    // all prints every client in the order of entry.
    form.setCodes(partnerCodes(r.keys, QStringLiteral("Client"), QStringLiteral("客户[%1]不存在")));
    return form.prepare();
}

PreparedReport supplierSheet(const PrintoutRequest &r)
{
    reports::TReport_Provider_Address form;
    form.setCodes(partnerCodes(r.keys, QStringLiteral("Provider"), QStringLiteral("供应商[%1]不存在")));
    return form.prepare();
}

template<typename Form>
PreparedReport statistics(const PrintoutRequest &r)
{
    Form form;
    // Form must be a StatisticsReportForm, so that setPeriod can reach its date editors.
    setPeriod(form, r.keys);
    return form.prepare();
}

PreparedReport expenses(const PrintoutRequest &r)
{
    reports::TReport_Orvane_payout_Frm form;
    // The steps go in this order: the period, then the subject, then reloadRemarks for that
    // subject, and the remark last, once the remark list has been rebuilt.
    setPeriod(form, r.keys);
    if (!r.subject.isEmpty())
        chooseSubject(form, r.subject);
    form.reloadRemarks();
    // The remark is written as edit text, so it need not be one of the listed remarks.
    if (!r.remark.isEmpty())
        form.remarkBox()->setEditText(r.remark);
    return form.prepare();
}

} // namespace

const QVector<PrintoutKind> &Printouts::kinds()
{
    // The list is built once, on the first call, and the order here is the order of the table.
    static const QVector<PrintoutKind> list = {
        kind("quotation", "BILLNO", "订货单（样式一）", "quotation, first style"),
        kind("quotation-unordered", "BILLNO", "订货单（样式二，给尚未订货的客户）", "quotation, second style (client not yet ordered)"),
        kind("purchase-order", "BILLNO", "采购单（按供应商分组的订货单商品）", "purchase order (the quotation's goods by supplier)"),
        kind("receipt", "RECEIPTNO", "收款收据", "receipt"),
        kind("order-form", "CODE", "收据（订单的收款收据）", "order form's receipt printout"),
        kind("work-form", "CODE", "工作单（收据编号）", "work forms of an order form"),
        kind("ware-out", "CODE", "出仓单（收据编号）", "ware-out form of an order form"),
        kind("shipment", "CODE", "出货单（收据编号）", "shipment form of an order form"),
        kind("price-table", "CLIENTCODE|default", "客户单价表，default 为默认单价表", "a client's price table, or the default one"),
        kind("statement", "CLIENTCODE FROM TO", "客户对账单（日期写成 2026-01-31）", "a client's statement of account for a period", 3, 3),
        kind("client-labels", "CODE...|all", "客户地址标签", "client address labels", 1, -1),
        kind("supplier-sheet", "CODE...|all", "供应商资料", "supplier data sheets", 1, -1),
        kind("income", "FROM TO", "收入统计（日期写成 2026-01-31，- 表示不限）", "income statistics (dates as 2026-01-31, - for no bound)", 2, 2),
        kind("expense", "FROM TO [--subject S] [--remark R]", "支出统计，可按支出类型和备注", "expense statistics, by subject and remark", 2, 2),
        kind("profit", "FROM TO", "利润统计", "profit statistics", 2, 2),
    };
    return list;
}

const PrintoutKind *Printouts::find(const QString &name)
{
    for (const PrintoutKind &k : kinds()) {
        // The returned pointer points into the static list and stays valid for the rest of the
        // run.
        if (k.name == name)
            return &k;
    }
    return nullptr;
}

void Printouts::check(const PrintoutRequest &request)
{
    const PrintoutKind *k = find(request.kind);
    if (!k)
        throw PrintoutUsageError(QStringLiteral("没有这种打印：%1").arg(request.kind));
    // Example: statement needs exactly 3 keys, while client-labels needs 1 or more, since its
    // maxKeys is -1.
    if (request.keys.size() < k->minKeys || (k->maxKeys >= 0 && request.keys.size() > k->maxKeys))
        throw PrintoutUsageError(QStringLiteral("%1 后面应写：%2").arg(k->name, k->keys));
    // --subject and --remark are refused for every kind except expense.
    if ((!request.subject.isEmpty() || !request.remark.isEmpty()) && k->name != QLatin1String("expense"))
        throw PrintoutUsageError(QStringLiteral("--subject 和 --remark 只用于 expense"));
}

PreparedReport Printouts::prepare(const PrintoutRequest &request)
{
    // The request is checked again here, so a caller that skipped check() gets the same usage
    // errors.
    check(request);
    const QString &name = request.kind;
    if (name == QLatin1String("quotation"))
        return quotation(request, 1);
    if (name == QLatin1String("quotation-unordered"))
        return quotation(request, 2);
    if (name == QLatin1String("purchase-order"))
        return purchaseOrder(request);
    if (name == QLatin1String("receipt"))
        return receipt(request);
    if (name == QLatin1String("order-form"))
        return orderForm(request);
    if (name == QLatin1String("work-form"))
        return derivedForm(request, OrderFormGenerator::Kind::WorkForm, TReport_Orvane_DerivedForm_Frm::Kind::WorkForm);
    if (name == QLatin1String("ware-out"))
        return derivedForm(request, OrderFormGenerator::Kind::WareOutForm, TReport_Orvane_DerivedForm_Frm::Kind::WareOutForm);
    if (name == QLatin1String("shipment"))
        return derivedForm(request, OrderFormGenerator::Kind::ShipmentForm, TReport_Orvane_DerivedForm_Frm::Kind::ShipmentForm);
    if (name == QLatin1String("price-table"))
        return priceTable(request);
    if (name == QLatin1String("statement"))
        return clientStatement(request);
    if (name == QLatin1String("client-labels"))
        return clientLabels(request);
    if (name == QLatin1String("supplier-sheet"))
        return supplierSheet(request);
    if (name == QLatin1String("income"))
        return statistics<reports::TReport_Orvane_IncomePriceDetail_Frm>(request);
    if (name == QLatin1String("profit"))
        return statistics<reports::TReport_Orvane_gain_frm>(request);
    // After check(), the only name left to reach this line is expense.
    return expenses(request);
}

} // namespace qm
