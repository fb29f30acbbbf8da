/*
 * Derives the work forms, the ware-out form and the shipment form from the detail lines of one
 * order form. generate opens a transaction and deletes the earlier form of the kind through the
 * fixed names from tablesOf. It then calls the per-kind writer and commits. Work forms get one
 * numbered head per distinct series, each copying that series' lines. The ware-out form is one
 * head and one detail row holding two summary texts, while the shipment form copies every line
 * under one head. lacking and linesWithoutName let a caller warn beforehand about lines whose
 * parameter value has no name, and doneMessage reports the Result.
 */
#include "documents/orderformgenerators.h"

#include "db/connection.h"
#include "db/lookups.h"
#include "db/query.h"
#include "db/recordnumbering.h"

#include <QDateTime>

namespace qm {

namespace {

// The head and detail tables of one generated kind, with the column in each that holds the
// order-form code.
struct KindTables
{
    const char *head;
    const char *headKey;
    const char *detail;
    const char *detailKey;
};

// Fixed table and key names of each kind; nothing else reaches the statements.
KindTables tablesOf(OrderFormGenerator::Kind kind)
{
    // ShipmentForm breaks out to the return after the switch, so any Kind value the switch does
    // not name also gets the shipment tables.
    switch (kind) {
    case OrderFormGenerator::Kind::WorkForm:
        // Work-form heads are keyed here by Order_Form_Code, not by their own numbered
        // Work_Form_Code, so one delete by the order code removes every work form of that order.
        return {"Orvane_Work_Form_Head", "Order_Form_Code", "Orvane_Work_Form_Detail", "Order_Form_Code"};
    case OrderFormGenerator::Kind::WareOutForm:
        // The ware-out head's own code is the order code itself (generateWareOut inserts it as
        // Ware_Out_Form_Code), and its detail points back through head_code.
        return {"Orvane_Ware_Out_Form_Head", "Ware_Out_Form_Code", "Orvane_Ware_Out_Form_Detail", "head_code"};
    case OrderFormGenerator::Kind::ShipmentForm:
        break;
    }
    return {"Orvane_Shipment_Form_Head", "Shipment_Form_Code", "Orvane_Shipment_Form_Detail", "head_code"};
}

// The names of the parameter bound to an order-form line column, as a
// derived table (StatusValue, StatusName).
QString boundNames(const char *field)
{
    // The field name goes into a string literal of the derived table; callers pass only literal
    // column names. Matching is on text: linesWithoutName and wareOutGoodsText compare StatusValue
    // with the line column cast to VARCHAR(20).
    return QStringLiteral("(SELECT v.StatusValue, v.StatusName FROM Sys_Status_Describe v, Sys_Status_Describe_head b"
                          " WHERE v.ParamentName = b.ParamentName AND b.TableName = 'Orvane_Order_Form_Detail'"
                          " AND b.FieldName = '%1')").arg(QLatin1String(field));
}

} // namespace

OrderFormGenerator::OrderFormGenerator(Connection &connection, const QString &userName)
    : mConnection(connection), mUser(userName)
{
}

QString OrderFormGenerator::kindName(Kind kind)
{
    // ShipmentForm's name is the one after the switch, the same shape as tablesOf.
    switch (kind) {
    case Kind::WorkForm: return QStringLiteral("工作单");
    case Kind::WareOutForm: return QStringLiteral("出仓单");
    case Kind::ShipmentForm: break;
    }
    return QStringLiteral("出货单");
}

QString OrderFormGenerator::quantityText(const QVariant &sum)
{
    // 'g' with 15 significant digits drops trailing zeros, so a sum of 5.0 gives "5" and 2.50
    // gives "2.5". A null sum converts to 0 and gives "0".
    return QString::number(sum.toDouble(), 'g', 15);
}

int OrderFormGenerator::lineCount(const QString &code)
{
    // Counts every line of the order whatever its series or other columns. generateWareOut
    // subtracts the unnamed-series lines from this count.
    Query q(mConnection, QStringLiteral("SELECT COUNT(*) AS n FROM Orvane_Order_Form_Detail WHERE Head_Code = :c"));
    return q.bind(QStringLiteral("c"), code).open().asInt(QStringLiteral("n"));
}

bool OrderFormGenerator::exists(Kind kind, const QString &code)
{
    // Lets a caller ask before generate silently replaces an earlier form of this kind.
    const KindTables t = tablesOf(kind);
    Query q(mConnection, QStringLiteral("select count(*) as rsCount from %1 where %2=:head_code")
                             .arg(QLatin1String(t.head), QLatin1String(t.headKey)));
    return q.bind(QStringLiteral("head_code"), code).open().asInt(QStringLiteral("rsCount")) > 0;
}

void OrderFormGenerator::removeEarlier(Kind kind, const QString &code)
{
    const KindTables t = tablesOf(kind);
    // Both deletes run inside generate's transaction, so a failure here or in the inserts that
    // follow leaves the old head and detail in place.
    Query(mConnection, QStringLiteral("delete from %1 where %2=:head_code").arg(QLatin1String(t.head), QLatin1String(t.headKey)))
        .bind(QStringLiteral("head_code"), code).execute();
    Query(mConnection, QStringLiteral("delete from %1 where %2=:head_code").arg(QLatin1String(t.detail), QLatin1String(t.detailKey)))
        .bind(QStringLiteral("head_code"), code).execute();
}

OrderFormGenerator::Result OrderFormGenerator::generate(Kind kind, const QString &code)
{
    // An exception from removeEarlier or from a writer skips commit, so the earlier form is never
    // left deleted without a new one.
    Transaction transaction(mConnection, true);
    // The earlier form is deleted first because the ware-out and shipment heads reuse the order
    // code as their key. A second run would otherwise write that code again beside the old rows.
    removeEarlier(kind, code);
    Result result;
    switch (kind) {
    case Kind::WorkForm: result = generateWorkForms(code); break;
    case Kind::WareOutForm: result = generateWareOut(code); break;
    case Kind::ShipmentForm: result = generateShipment(code); break;
    }
    transaction.commit();
    return result;
}

QStringList OrderFormGenerator::linesWithoutName(const QString &code, const char *field)
{
    // The LEFT JOIN keeps lines whose value matches no StatusValue, and StatusName IS NULL selects
    // them. A null column casts to null and matches nothing, so such lines are listed too.
    // Ordering by ID lists the codes in entry order.
    Query q(mConnection, QStringLiteral(
        "SELECT d.Goods_Code FROM Orvane_Order_Form_Detail d LEFT JOIN %1 n ON n.StatusValue = CAST(d.%2 AS VARCHAR(20))"
        " WHERE d.Head_Code = :head_code AND n.StatusName IS NULL ORDER BY d.ID")
                           .arg(boundNames(field), QLatin1String(field)));
    const RowSet rows = q.bind(QStringLiteral("head_code"), code).open();
    QStringList codes;
    for (int r = 0; r < rows.recordCount(); ++r)
        codes << rows.value(r, 0).toString();
    return codes;
}

QStringList OrderFormGenerator::lacking(Kind kind, const QString &code)
{
    QStringList texts;
    // Adds a message only when some line lacks a name, so an order with every name filled in gives
    // an empty list.
    const auto add = [&](const char *field, const QString &caption) {
        const QStringList codes = linesWithoutName(code, field);
        if (!codes.isEmpty())
            texts << QStringLiteral("以下货品行没有填写") + caption + QStringLiteral("：") + codes.join(QStringLiteral("、"));
    };
    // No check is made for ShipmentForm, so lacking always returns an empty list for that kind.
    if (kind == Kind::WorkForm || kind == Kind::WareOutForm)
        add("Goods_Type", QStringLiteral("货品系列"));
    if (kind == Kind::WareOutForm)
        add("Lock_Size", QStringLiteral("锁具-型号"));
    return texts;
}

QString OrderFormGenerator::lackingQuestion(const QStringList &lacking)
{
    // Each lacking text takes its own line, and the question is appended to the last one.
    return lacking.join(QLatin1Char('\n')) + QStringLiteral(" 仍然生成吗？");
}

QString OrderFormGenerator::doneMessage(Kind kind, const Result &result)
{
    return QStringLiteral("处理完毕,已成功生成") + kindName(kind)
           + QStringLiteral("：%1 份，共 %2 行货品").arg(result.forms).arg(result.lines);
}

OrderFormGenerator::Result OrderFormGenerator::generateWorkForms(const QString &code)
{
    Result result;
    // A line without a series belongs to series 0, like the lines that carry 0.
    Query series(mConnection, QStringLiteral(
        "SELECT DISTINCT COALESCE(Goods_Type, 0) AS goods_type FROM Orvane_Order_Form_Detail"
        " WHERE Head_Code = :head_code ORDER BY 1"));
    const RowSet seriesRows = series.bind(QStringLiteral("head_code"), code).open();
    // One timestamp is taken before the loop, so every work form of a run carries the same
    // KeyIn_Date.
    const QDateTime now = QDateTime::currentDateTime();
    // Prepared once and rebound for each series; the same COALESCE puts null-series lines into
    // series 0's form.
    Query lines(mConnection, QStringLiteral(
        "SELECT Head_Code, Goods_Code FROM Orvane_Order_Form_Detail"
        " WHERE Head_Code = :head_code AND COALESCE(Goods_Type, 0) = :goods_type ORDER BY ID"));
    Query head(mConnection, QStringLiteral(
        "INSERT INTO Orvane_Work_Form_Head (Work_Form_Code, Order_Form_Code, KeyIn_Date, KeyIn_Person)"
        " VALUES (:w, :c, :d, :p)"));
    Query detail(mConnection, QStringLiteral(
        "INSERT INTO Orvane_Work_Form_Detail (head_Code, Order_Form_Code, goods_code) VALUES (:w, :c, :g)"));
    // Lines with series 1, 1, null and 2 give three forms, for series 0, 1 and 2, holding 1, 2 and
    // 1 lines; heads are written in ascending series order.
    for (int s = 0; s < seriesRows.recordCount(); ++s) {
        // A fresh number is drawn for each form inside the running transaction, so a failed run
        // discards the numbered heads along with everything else.
        const QString w = RecordNumbering(mConnection).next(QStringLiteral("Orvane_Work_Form_Head"),
                                                            QStringLiteral("Work_Form_Code"));
        head.bind(QStringLiteral("w"), w).bind(QStringLiteral("c"), code)
            .bind(QStringLiteral("d"), now).bind(QStringLiteral("p"), mUser).execute();
        const RowSet &rows = lines.bind(QStringLiteral("head_code"), code)
                                 .bind(QStringLiteral("goods_type"), seriesRows.value(s, 0).toInt())
                                 .open();
        for (int r = 0; r < rows.recordCount(); ++r) {
            detail.bind(QStringLiteral("w"), w)
                .bind(QStringLiteral("c"), rows.value(r, QStringLiteral("Head_Code")))
                .bind(QStringLiteral("g"), rows.value(r, QStringLiteral("Goods_Code")))
                .execute();
        }
        ++result.forms;
        // lines sums the lines of all series, which equals every line of the order, since COALESCE
        // leaves no line out.
        result.lines += rows.recordCount();
    }
    return result;
}

QString OrderFormGenerator::wareOutGoodsText(const QString &code)
{
    // Inner joins drop every line whose series or unit has no name, so such lines appear in no
    // part of the text. Grouping gives one part per pair of series and unit, ordered by series
    // value and then unit name.
    Query sums(mConnection, QStringLiteral(
        "SELECT SUM(d.QTY) AS Sum_Qty, t.StatusName AS Goods_type_name, u.StatusName AS Goods_Unit_Name,"
        " d.Goods_Type AS goods_type FROM Orvane_Order_Form_Detail d"
        " JOIN %1 t ON t.StatusValue = CAST(d.Goods_Type AS VARCHAR(20))"
        " JOIN %2 u ON u.StatusValue = CAST(d.Goods_Unit AS VARCHAR(20))"
        " WHERE d.Head_Code = :head_code"
        " GROUP BY t.StatusName, u.StatusName, d.Goods_Type ORDER BY d.Goods_Type, u.StatusName")
                               .arg(boundNames("Goods_Type"), boundNames("Goods_Unit")));
    const RowSet rows = sums.bind(QStringLiteral("head_code"), code).open();
    Query codes(mConnection, QStringLiteral(
        "select goods_code from Orvane_Order_Form_Detail where head_code=:head_code and goods_type=:goods_type ORDER BY ID"));
    QString text;
    for (int r = 0; r < rows.recordCount(); ++r) {
        // Each part reads name, space, sum, unit, space, then the line codes in parentheses.
        // Series A with quantities 2 and 3 in unit U and codes X and Y gives "A 5U (X)(Y);".
        QString part = rows.value(r, QStringLiteral("Goods_type_name")).toString() + QLatin1Char(' ')
                       + quantityText(rows.value(r, QStringLiteral("Sum_Qty")))
                       + rows.value(r, QStringLiteral("Goods_Unit_Name")).toString() + QLatin1Char(' ');
        const RowSet &lineCodes = codes.bind(QStringLiteral("head_code"), code)
                                      .bind(QStringLiteral("goods_type"), rows.value(r, QStringLiteral("goods_type")))
                                      .open();
        for (int l = 0; l < lineCodes.recordCount(); ++l)
            part += QLatin1Char('(') + lineCodes.value(l, 0).toString() + QLatin1Char(')');
        text += part + QLatin1Char(';');
    }
    // Removes the final ';'. With no named groups the text stays empty, because chop on an empty
    // string does nothing.
    text.chop(1);
    return text;
}

QString OrderFormGenerator::wareOutFittingsText(const QString &code)
{
    // Lines whose lock size has no name are dropped by the inner join. The rest give one part per
    // lock size, in ascending lock-size value.
    Query sums(mConnection, QStringLiteral(
        "SELECT SUM(d.QTY) AS Sum_Qty, k.StatusName AS Lock_Size_name, d.Lock_Size AS lock_size"
        " FROM Orvane_Order_Form_Detail d JOIN %1 k ON k.StatusValue = CAST(d.Lock_Size AS VARCHAR(20))"
        " WHERE d.Head_Code = :head_code GROUP BY k.StatusName, d.Lock_Size ORDER BY d.Lock_Size")
                               .arg(boundNames("Lock_Size")));
    const RowSet rows = sums.bind(QStringLiteral("head_code"), code).open();
    Query fittings(mConnection, QStringLiteral(
        "select Lock_Fittings from Orvane_Order_Form_Detail where head_code=:head_code and Lock_Size=:Lock_Size ORDER BY ID"));
    QString text;
    for (int r = 0; r < rows.recordCount(); ++r) {
        QString part = rows.value(r, QStringLiteral("Lock_Size_name")).toString() + QLatin1Char(' ')
                       + quantityText(rows.value(r, QStringLiteral("Sum_Qty"))) + QLatin1Char(' ');
        const RowSet &f = fittings.bind(QStringLiteral("head_code"), code)
                              .bind(QStringLiteral("Lock_Size"), rows.value(r, QStringLiteral("lock_size")))
                              .open();
        // Each line of the lock size adds its Lock_Fittings text and a space, skipping empty or
        // null ones. Size M with quantity 4 and fittings F1 and F2 gives "M 4 F1 F2 ;".
        for (int l = 0; l < f.recordCount(); ++l) {
            const QString one = f.value(l, 0).toString();
            if (!one.isEmpty())
                part += one + QLatin1Char(' ');
        }
        text += part + QLatin1Char(';');
    }
    text.chop(1);
    return text;
}

OrderFormGenerator::Result OrderFormGenerator::generateWareOut(const QString &code)
{
    // One head whose code is the order code itself, so there is at most one ware-out form per
    // order.
    Query(mConnection, QStringLiteral(
        "INSERT INTO Orvane_Ware_Out_Form_Head (Ware_Out_Form_Code, KeyIn_Date, KeyIn_Person) VALUES (:c, :d, :p)"))
        .bind(QStringLiteral("c"), code).bind(QStringLiteral("d"), QDateTime::currentDateTime())
        .bind(QStringLiteral("p"), mUser).execute();
    // Both texts are built from the order's lines, not from the head just written.
    const QString goods = wareOutGoodsText(code);
    const QString fittings = wareOutFittingsText(code);
    Query(mConnection, QStringLiteral(
        "INSERT INTO Orvane_Ware_Out_Form_Detail (head_code, DetailNames, Fittings) VALUES (:c, :n, :f)"))
        .bind(QStringLiteral("c"), code).bind(QStringLiteral("n"), goods).bind(QStringLiteral("f"), fittings)
        .execute();
    // The lines the goods text lists: those whose series has a name.
    return {1, lineCount(code) - int(linesWithoutName(code, "Goods_Type").size())};
}

OrderFormGenerator::Result OrderFormGenerator::generateShipment(const QString &code)
{
    Query headQuery(mConnection, QStringLiteral(
        "SELECT corp_code, telephon FROM Orvane_Order_Form_head WHERE Order_Form_Code = :c"));
    const RowSet head = headQuery.bind(QStringLiteral("c"), code).open();
    const QVariant corpCode = head.value(0, QStringLiteral("corp_code"));
    QVariant phone;
    // The client's mobile is looked up only when the order names a corp_code; otherwise phone
    // stays null and the telephone below is used.
    if (!corpCode.toString().isEmpty())
        phone = Lookup(mConnection).value(QStringLiteral("customer_provider"), QStringLiteral("corp_code"),
                                          corpCode, QStringLiteral("Boss_mobile"));
    // No linked client with a mobile number: the form's own telephone reaches the receiver.
    if (phone.toString().trimmed().isEmpty())
        phone = head.value(0, QStringLiteral("telephon"));
    Query(mConnection, QStringLiteral(
        "INSERT INTO Orvane_Shipment_Form_Head (Shipment_Form_Code, KeyIn_Date, KeyIn_Person, RecivePerson_Telephone)"
        " VALUES (:c, :d, :p, :t)"))
        .bind(QStringLiteral("c"), code).bind(QStringLiteral("d"), QDateTime::currentDateTime())
        .bind(QStringLiteral("p"), mUser).bind(QStringLiteral("t"), phone).execute();
    // Every line is copied, whatever its series or lock size, keeping the order line's ID as
    // goods_id.
    Query lines(mConnection, QStringLiteral(
        "select ID, Head_Code, Goods_Code from Orvane_Order_Form_Detail where head_code=:head_code ORDER BY ID"));
    const RowSet rows = lines.bind(QStringLiteral("head_code"), code).open();
    Query detail(mConnection, QStringLiteral(
        "INSERT INTO Orvane_Shipment_Form_Detail (goods_id, head_code, goods_code) VALUES (:i, :h, :g)"));
    for (int r = 0; r < rows.recordCount(); ++r) {
        detail.bind(QStringLiteral("i"), rows.value(r, QStringLiteral("ID")))
            .bind(QStringLiteral("h"), rows.value(r, QStringLiteral("Head_Code")))
            .bind(QStringLiteral("g"), rows.value(r, QStringLiteral("Goods_Code")))
            .execute();
    }
    // A shipment run always reports one form and every line of the order.
    return {1, rows.recordCount()};
}

} // namespace qm
