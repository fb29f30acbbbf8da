#pragma once

#include "reports/reportform.h"

namespace qm {

/// The order-form receipt printout (收款收据): the firm, the customer, the
/// lines with their goods and unit names, deposit, discount and balance,
/// through Report/Orvane_ShipmentForm.rmf over Query_Order_form_GoodsAll;
/// the key is the order form's code (bound).
class TReport_Orvane_Shipment_Form_Frm : public reports::ReportForm
{
    Q_OBJECT

public:
    explicit TReport_Orvane_Shipment_Form_Frm(QWidget *parent = nullptr);

    static QString statementFor(const QString &code, QVariantMap *values);
    /// Opens the printout of the form `code` modally.
    static void showFor(const QString &code, QWidget *parent);

protected:
    QString statement(QVariantMap *values) const override;
};

/// The printouts of the forms derived from an order form: the work forms
/// (one page per work form, its lines with their work remarks), the
/// ware-out form (its goods and fittings texts) and the shipment form (the
/// customer's telephone and the lines). The key is the order form's code.
class TReport_Orvane_DerivedForm_Frm : public reports::ReportForm
{
    Q_OBJECT

public:
    enum class Kind { WorkForm, WareOutForm, ShipmentForm };

    TReport_Orvane_DerivedForm_Frm(Kind kind, QWidget *parent = nullptr);

    static QString statementFor(Kind kind, const QString &code, QVariantMap *values);
    static QString templateFor(Kind kind);

protected:
    QString statement(QVariantMap *values) const override;

private:
    Kind mKind;
};

} // namespace qm
