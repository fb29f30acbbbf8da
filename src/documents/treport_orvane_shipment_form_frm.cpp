/*
 * Supplies the SQL behind the printouts of an order form and of the forms derived from it. Each
 * report form gives its ReportForm base a template file and a statement in which the order form's
 * code, taken from key(), is bound as :code through the values map. The receipt statement reads
 * one row per line of Query_Order_form_GoodsAll, with computed deposit, discount, balance and paid
 * captions. The derived-form statements are built from shared column fragments, with coded detail
 * columns turned into status names by paramName subqueries. Every statement joins the firm's
 * columns onto each row.
 */
#include "documents/treport_orvane_shipment_form_frm.h"

#include "ui/dialogs.h"

namespace qm {

namespace {


// Returns a scalar subquery giving the StatusName for the code held in `column`, taken from the
// status entries registered for Orvane_Order_Form_Detail under field `field`. The stored value is
// cast to VARCHAR(20) so it can be compared with StatusValue. For example, paramName("d.Colour",
// "Colour") matches FieldName 'Colour' with StatusValue = CAST(d.Colour AS VARCHAR(20)). When no
// entry matches, the column is NULL.
QString paramName(const char *column, const char *field)
{
    return QStringLiteral("(SELECT v.StatusName FROM Sys_Status_Describe v, Sys_Status_Describe_head b"
                          " WHERE v.ParamentName = b.ParamentName AND b.TableName = 'Orvane_Order_Form_Detail'"
                          " AND b.FieldName = '%2' AND v.StatusValue = CAST(%1 AS VARCHAR(20)))")
        .arg(QLatin1String(column), QLatin1String(field));
}

} // namespace

// The object name, the caption 收款收据 and the template Orvane_ShipmentForm.rmf go to the base; the
// key is set afterwards, as showFor does.
TReport_Orvane_Shipment_Form_Frm::TReport_Orvane_Shipment_Form_Frm(QWidget *parent)
    : ReportForm(QStringLiteral("Report_Orvane_Shipment_Form_Frm"), QStringLiteral("收款收据"),
                 QStringLiteral("Orvane_ShipmentForm.rmf"), parent)
{
}

QString TReport_Orvane_Shipment_Form_Frm::statementFor(const QString &code, QVariantMap *values)
{
    // The code is bound as a parameter, never pasted into the SQL text.
    values->insert(QStringLiteral("code"), code);
    // sum_price adds the order form's line totals, and balance subtracts deposit and discount from
    // it, with a NULL deposit or discount counting as 0. For example, lines of 600 and 400 with
    // earnest 300 and no preferential give sum_price 1000 and balance 700. When isPay is 1,
    // due_caption and due_balance are NULL and paid_caption depends on whether PayOver_Date is
    // set. The LEFT JOIN on 1 = 1 adds the firm's columns to every row and keeps the rows even
    // when Query_Firm is empty.
    return QStringLiteral(
        "SELECT q.*, COALESCE(q.earnest, 0) AS earnest_value, COALESCE(q.preferential, 0) AS preferential_value,"
        " (SELECT SUM(d.Total_Price) FROM Orvane_Order_Form_Detail d WHERE d.Head_Code = q.Order_Form_Code) AS sum_price,"
        " (SELECT SUM(d.Total_Price) FROM Orvane_Order_Form_Detail d WHERE d.Head_Code = q.Order_Form_Code)"
        "   - COALESCE(q.earnest, 0) - COALESCE(q.preferential, 0) AS balance,"
        // A paid form says so with its date instead of a balance still due.
        " CASE WHEN q.isPay = 1 THEN NULL ELSE '应收余额：' END AS due_caption,"
        " CASE WHEN q.isPay = 1 THEN NULL ELSE (SELECT SUM(d.Total_Price) FROM Orvane_Order_Form_Detail d WHERE d.Head_Code = q.Order_Form_Code)"
        "   - COALESCE(q.earnest, 0) - COALESCE(q.preferential, 0) END AS due_balance,"
        " CASE WHEN q.isPay = 1 AND q.PayOver_Date IS NULL THEN '已经付清余额'"
        "      WHEN q.isPay = 1 THEN '已经付清余额　付清日期：' END AS paid_caption,"
        " CASE WHEN q.isPay = 1 THEN q.PayOver_Date END AS paid_on, firm.*"
        " FROM Query_Order_form_GoodsAll q LEFT JOIN Query_Firm firm ON 1 = 1"
        " WHERE q.Order_Form_Code = :code ORDER BY q.ID");
}

QString TReport_Orvane_Shipment_Form_Frm::statement(QVariantMap *values) const
{
    // This report's key is the order form's code.
    return statementFor(key(), values);
}

void TReport_Orvane_Shipment_Form_Frm::showFor(const QString &code, QWidget *parent)
{
    // The report lives on the stack for the length of the modal run.
    TReport_Orvane_Shipment_Form_Frm report(parent);
    report.setKey(code);
    ui::Dialogs::current().execModal(&report);
}

// The caption follows the kind, with ShipmentForm falling to 出货单, and templateFor supplies the
// matching template.
TReport_Orvane_DerivedForm_Frm::TReport_Orvane_DerivedForm_Frm(Kind kind, QWidget *parent)
    : ReportForm(QStringLiteral("Report_Orvane_DerivedForm_Frm"),
                 kind == Kind::WorkForm ? QStringLiteral("工作单")
                 : kind == Kind::WareOutForm ? QStringLiteral("出仓单") : QStringLiteral("出货单"),
                 templateFor(kind), parent),
      mKind(kind)
{
}

QString TReport_Orvane_DerivedForm_Frm::templateFor(Kind kind)
{
    switch (kind) {
    case Kind::WorkForm: return QStringLiteral("Orvane_WorkForm.rmf");
    case Kind::WareOutForm: return QStringLiteral("Orvane_WareOutForm.rmf");
    // ShipmentForm leaves the switch and takes the return after it, as does any value the cases do
    // not name.
    case Kind::ShipmentForm: break;
    }
    return QStringLiteral("Orvane_ShipmentNote.rmf");
}

QString TReport_Orvane_DerivedForm_Frm::statementFor(Kind kind, const QString &code, QVariantMap *values)
{
    values->insert(QStringLiteral("code"), code);
    // The fragments are appended straight after a select list. line and production end with a
    // comma so the next fragment can follow, and head ends with firm.*, so head always comes last.
    const QString head = QStringLiteral(
        " h.Order_Form_Code, h.Gain_Customer_Name, h.Link_man, h.telephon, h.Send_Date, h.Keyin_Date,"
        " h.Remark_ShipmentForm AS head_remark, firm.*");
    const QString line = QStringLiteral(
        " d.Goods_Code, d.Model_Size, d.QTY, d.Remark_WorkForm AS line_work_remark,"
        " d.Remark_ShipmentForm AS line_remark, ")
        + paramName("d.Goods_name", "Goods_name") + QStringLiteral(" AS Goods_name_desc, ")
        + paramName("d.Goods_Unit", "Goods_Unit") + QStringLiteral(" AS Goods_Unit_desc, ")
        + paramName("d.Goods_Type", "Goods_Type") + QStringLiteral(" AS Goods_Type_desc,");
    // What the workshop makes each line from.
    const QString production = QStringLiteral(" d.Model_DiJiao, d.Glass_Technics, d.Lock_Fittings, ")
        + paramName("d.Colour", "Colour") + QStringLiteral(" AS Colour_desc, ")
        + paramName("d.Model_Lock_Position", "Model_Lock_Position") + QStringLiteral(" AS Model_Lock_Position_desc, ")
        + paramName("d.Glass_Type", "Glass_Type") + QStringLiteral(" AS Glass_Type_desc, ")
        + paramName("d.Glass_Type2", "Glass_Type2") + QStringLiteral(" AS Glass_Type2_desc, ")
        + paramName("d.Lock_Size", "Lock_Size") + QStringLiteral(" AS Lock_Size_desc, ")
        + paramName("d.Lock_Install_Condition", "Lock_Install_Condition") + QStringLiteral(" AS Lock_Install_Condition_desc, ")
        + paramName("d.Goods_Status", "Goods_Status") + QStringLiteral(" AS Goods_Status_desc,");
    switch (kind) {
    case Kind::WorkForm:
        // Produces one row per order line on each work form of the order; work detail rows meet
        // order lines by order code and goods code. Ordering by Work_Form_Code first keeps each
        // work form's lines together.
        return QStringLiteral("SELECT w.Work_Form_Code, w.KeyIn_Date AS made_at, w.KeyIn_Person AS made_by,") + line
               + production + head
               + QStringLiteral(
                   " FROM Orvane_Work_Form_Head w"
                   " JOIN Orvane_Order_Form_head h ON h.Order_Form_Code = w.Order_Form_Code"
                   " JOIN Orvane_Work_Form_Detail x ON x.head_Code = w.Work_Form_Code"
                   " JOIN Orvane_Order_Form_Detail d ON d.Head_Code = x.Order_Form_Code AND d.Goods_Code = x.goods_code"
                   " LEFT JOIN Query_Firm firm ON 1 = 1"
                   " WHERE w.Order_Form_Code = :code ORDER BY w.Work_Form_Code, d.ID");
    case Kind::WareOutForm:
        // Reads the ware-out form whose code equals the order form's code. It carries no order
        // lines, only the detail's DetailNames and Fittings texts, and the rows are not ordered.
        return QStringLiteral("SELECT o.Ware_Out_Form_Code, o.KeyIn_Date AS made_at, o.KeyIn_Person AS made_by,"
                              " x.DetailNames, x.Fittings,") + head
               + QStringLiteral(
                   " FROM Orvane_Ware_Out_Form_Head o"
                   " JOIN Orvane_Order_Form_head h ON h.Order_Form_Code = o.Ware_Out_Form_Code"
                   " JOIN Orvane_Ware_Out_Form_Detail x ON x.head_code = o.Ware_Out_Form_Code"
                   " LEFT JOIN Query_Firm firm ON 1 = 1"
                   " WHERE o.Ware_Out_Form_Code = :code");
    case Kind::ShipmentForm:
        break;
    }
    // Reads the shipment form whose code equals the order form's code; its detail rows point at
    // order lines through goods_id, and the rows follow the order line IDs.
    return QStringLiteral("SELECT s.Shipment_Form_Code, s.KeyIn_Date AS made_at, s.KeyIn_Person AS made_by,"
                          " s.RecivePerson_Telephone,") + line + head
           + QStringLiteral(
               " FROM Orvane_Shipment_Form_Head s"
               " JOIN Orvane_Order_Form_head h ON h.Order_Form_Code = s.Shipment_Form_Code"
               " JOIN Orvane_Shipment_Form_Detail x ON x.head_code = s.Shipment_Form_Code"
               " JOIN Orvane_Order_Form_Detail d ON d.ID = x.goods_id"
               " LEFT JOIN Query_Firm firm ON 1 = 1"
               " WHERE s.Shipment_Form_Code = :code ORDER BY d.ID");
}

QString TReport_Orvane_DerivedForm_Frm::statement(QVariantMap *values) const
{
    // Uses the kind fixed at construction and the key the caller set.
    return statementFor(mKind, key(), values);
}

} // namespace qm
