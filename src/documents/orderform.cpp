/*
 * Edits one order form as two BufferedTables, the head row and its lines, which hold every change
 * until save(). openNew draws a number and posts a fresh head, while openExisting reads the head
 * and lines by code. Edits go through the tables or through helpers that also raise mHeadChanged
 * or mLinesChanged; these flags, together with the tables' pending and editing state, decide what
 * save() sends. save() posts open edits and applies both tables in one transaction, and discard()
 * cancels all of them. The static helpers serve the form windows without an open document:
 * parameter lookups, the duplicate-line check, the list statement and bulk deletion.
 */
#include "documents/orderform.h"

#include "app/error.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/recordnumbering.h"
#include "documents/productiondetails.h"
#include "masterdata/clientcontact.h"

#include <QDate>
#include <QDateTime>

namespace qm {

namespace {

const QString kHeadTable = QStringLiteral("Orvane_Order_Form_head");
const QString kLineTable = QStringLiteral("Orvane_Order_Form_Detail");

// A value is empty when it is null or blank once turned into text; a number 0 is not empty.
bool isEmptyValue(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

} // namespace

OrderFormDocument::OrderFormDocument(Connection &connection)
    : mConnection(connection), mHead(connection, kHeadTable, QStringLiteral("ID")),
      mLines(connection, kLineTable, QStringLiteral("ID"))
{
}

QString OrderFormDocument::code() const
{
    return mHead.current() < 0 ? QString() : mHead.field(QStringLiteral("Order_Form_Code")).toString();
}

void OrderFormDocument::openLines(const QString &code)
{
    mLines.open(QStringLiteral("Head_Code = :code"), {{QStringLiteral("code"), code}},
                QStringLiteral("ID"));
}

void OrderFormDocument::openNew(const QString &userName)
{
    mMode = New;
    // 1=2 opens the head with no rows, giving an empty buffer for the new head.
    mHead.open(QStringLiteral("1=2"));
    const QString code = RecordNumbering(mConnection).next(kHeadTable, QStringLiteral("Order_Form_Code"));
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    mHead.append();
    mHead.setField(QStringLiteral("Order_Form_Code"), code);
    mHead.setField(QStringLiteral("User_name"), userName);
    mHead.setField(QStringLiteral("Keyin_Date"), today);
    mHead.setField(QStringLiteral("Order_Date"), today);
    mHead.setField(QStringLiteral("Send_Date"), today.addDays(7));
    mHead.setField(QStringLiteral("IsDelete"), 0);
    mHead.setField(QStringLiteral("isPigeonhole"), 0);
    mHead.post();
    mHeadChanged = true;
    // Opens the line buffer for the new code, where appended lines go.
    openLines(code);
    mLinesChanged = false;
}

void OrderFormDocument::openHead(const QString &code)
{
    // Deleted forms are not read; when none matches, no row is made current.
    mHead.open(QStringLiteral("Order_Form_Code = :code AND IsDelete = 0"), {{QStringLiteral("code"), code}});
    if (mHead.rowCount() > 0)
        mHead.setCurrent(0);
}

void OrderFormDocument::openExisting(const QString &code)
{
    mMode = Existing;
    openHead(code);
    openLines(code);
    // Kept so clientNameTyped can tell whether the contact name was edited away from the linked
    // client.
    mLinkedName = mHead.field(QStringLiteral("Link_man")).toString();
    mHeadChanged = mLinesChanged = false;
}

bool OrderFormDocument::headChanged() const
{
    return mHeadChanged || mHead.hasPendingChanges() || mHead.isEditing();
}

bool OrderFormDocument::linesChanged() const
{
    return mLinesChanged || mLines.hasPendingChanges() || mLines.isEditing();
}

void OrderFormDocument::setPaid(bool paid)
{
    mHead.setField(QStringLiteral("isPay"), paid ? 1 : 0);
    // Unpaid stores a null PayOver_Date; paid stores midnight today.
    mHead.setField(QStringLiteral("PayOver_Date"),
                   paid ? QVariant(QDateTime(QDate::currentDate(), QTime(0, 0))) : QVariant());
    mHeadChanged = true;
}

void OrderFormDocument::pickClient(const QString &clientCode)
{
    const std::optional<ClientContact> client = ClientContact::read(mConnection, clientCode);
    if (!client)
        throw Error(QStringLiteral("客户[%1]不存在").arg(clientCode));
    // Empty client texts are written as null, not as empty strings.
    const auto text = [](const QString &value) { return value.isEmpty() ? QVariant() : QVariant(value); };
    mHead.setField(QStringLiteral("corp_code"), client->code);
    mHead.setField(QStringLiteral("Link_man"), text(client->contact));
    mHead.setField(QStringLiteral("Gain_Customer_Name"), text(client->hotel));
    mHead.setField(QStringLiteral("telephon"), text(client->telephone));
    mLinkedName = client->contact;
    mHeadChanged = true;
}

void OrderFormDocument::clientNameTyped()
{
    // Example: a form linked with contact A loses corp_code when the name is typed as B, and keeps
    // the link when the name is left as A; an unlinked form is left alone.
    if (!mHead.field(QStringLiteral("corp_code")).toString().isEmpty()
        && mHead.field(QStringLiteral("Link_man")).toString() != mLinkedName) {
        mHead.setField(QStringLiteral("corp_code"), QVariant());
        mHeadChanged = true;
    }
}

int OrderFormDocument::appendLine()
{
    const QString lineCode = RecordNumbering(mConnection).next(kLineTable, QStringLiteral("Goods_Code"));
    // A line still in edit is posted first, so its edits are settled before the new row starts.
    if (mLines.isEditing())
        mLines.post();
    mLines.append();
    // Head_Code ties the line to this form's number through code().
    mLines.setField(QStringLiteral("Head_Code"), code());
    mLines.setField(QStringLiteral("Goods_Status"), 0);
    mLines.setField(QStringLiteral("Goods_Code"), lineCode);
    mLines.post();
    mLinesChanged = true;
    return mLines.current();
}

QString OrderFormDocument::missingLineFields(const QVariant &goodsCode, const QVariant &goodsName,
                                             const QVariant &goodsUnit)
{
    // Each missing field adds its name and a comma; validate drops the last comma.
    QString missing;
    if (isEmptyValue(goodsCode))
        missing = QStringLiteral("货品编号,");
    if (isEmptyValue(goodsName))
        missing += QStringLiteral("货品名称,");
    if (isEmptyValue(goodsUnit))
        missing += QStringLiteral("计量单位,");
    return missing;
}

QString OrderFormDocument::validate()
{
    // Open edits are posted first so the checks below see what was typed.
    if (mHead.isEditing())
        mHead.post();
    if (mLines.isEditing())
        mLines.post();
    if (mHead.current() < 0)
        return QStringLiteral("请填写[交货日期]");
    // A null corp_code, as clientNameTyped leaves it, is stored as an empty string.
    if (mHead.field(QStringLiteral("corp_code")).isNull()) {
        mHead.setField(QStringLiteral("corp_code"), QString());
        mHead.post();
    }
    if (mHead.field(QStringLiteral("Send_Date")).isNull()
        || mHead.field(QStringLiteral("Send_Date")).toString().isEmpty())
        return QStringLiteral("请填写[") + QStringLiteral("交货日期") + QStringLiteral("]");
    if (mLines.rowCount() == 0)
        return QStringLiteral("请为该收据添加货品");
    QString missing;
    // Example: the first row lacks a name and the second lacks a code. The first row's text is
    // cleared at the second row, so only the second row's fields are reported. Two rows lacking a
    // unit list 计量单位 twice.
    for (int r = 0; r < mLines.rowCount(); ++r) {
        const QVariant goodsCode = mLines.value(r, QStringLiteral("Goods_Code"));
        // A line without a code starts the list afresh.
        if (isEmptyValue(goodsCode))
            missing.clear();
        missing += missingLineFields(goodsCode, mLines.value(r, QStringLiteral("Goods_name")),
                                     mLines.value(r, QStringLiteral("Goods_Unit")));
    }
    if (!missing.isEmpty())
        return QStringLiteral("请填写商品明细的[") + missing.left(missing.size() - 1) + QStringLiteral("]");
    return QString();
}

void OrderFormDocument::save()
{
    if (mHead.isEditing())
        mHead.post();
    if (mLines.isEditing())
        mLines.post();
    // Read after posting, so a just-posted edit counts, and before the transaction opens.
    const bool sendHead = headChanged();
    const bool sendLines = linesChanged();
    // Should the commit fail, both copies return to their pending state
    // (BufferedTable undoes its settling when the transaction rolls back).
    Transaction transaction(mConnection, true);
    // Only changed tables are applied, both inside the one transaction.
    if (sendHead)
        mHead.applyUpdates();
    if (sendLines)
        mLines.applyUpdates();
    transaction.commit();
    // Cleared only after a successful commit; a throw from applyUpdates or commit skips this, so
    // the form still counts as changed.
    mHeadChanged = mLinesChanged = false;
    if (mMode == New) {
        // From now on the head is this form: discarding later edits reads it again.
        openHead(code());
        mMode = Existing;
    }
    // If rows exist but none is current, the first becomes current so code() keeps its value.
    if (mHead.rowCount() > 0 && mHead.current() < 0)
        mHead.setCurrent(0);
}

void OrderFormDocument::discard()
{
    if (mHead.isEditing())
        mHead.cancel();
    if (mLines.isEditing())
        mLines.cancel();
    // Edits in progress are cancelled first, then the pending updates, so neither buffer keeps
    // anything unsaved.
    mHead.cancelUpdates();
    mLines.cancelUpdates();
    // Only an existing form is read again; a new one has no saved head to read.
    if (mMode == Existing)
        mHead.requery();
    if (mHead.rowCount() > 0)
        mHead.setCurrent(0);
    mHeadChanged = mLinesChanged = false;
}

double OrderFormDocument::total() const
{
    double sum = 0;
    // Sums the lines as buffered, pending edits included, without rounding.
    for (int r = 0; r < mLines.rowCount(); ++r)
        sum += mLines.value(r, QStringLiteral("Total_Price")).toDouble();
    return sum;
}

OrderFormDocument::GoodsNameDefaults OrderFormDocument::goodsNameDefaults(Connection &connection,
                                                                          const QVariant &statusValue)
{
    // The defaults sit in the generic blank columns of the goods-name parameter row; the aliases
    // name them for the reads below.
    Query q(connection, QStringLiteral(
        "SELECT blank1_str AS model, blank2_str AS unit, blank3_int AS price, blank5_int AS qty,"
        " blank6_int AS total_price FROM Sys_Status_Describe"
        " WHERE ParamentName = :name AND StatusValue = :value"));
    const RowSet &rows = q.bind(QStringLiteral("name"), QStringLiteral("货品名称"))
                             .bind(QStringLiteral("value"), statusValue.toString())
                             .open();
    GoodsNameDefaults d;
    // With no matching row, found stays false and every value stays null.
    if (rows.isEmpty())
        return d;
    d.found = true;
    d.model = rows.value(0, QStringLiteral("model"));
    d.unit = rows.value(0, QStringLiteral("unit"));
    d.price = rows.value(0, QStringLiteral("price"));
    d.qty = rows.value(0, QStringLiteral("qty"));
    d.totalPrice = rows.value(0, QStringLiteral("total_price"));
    return d;
}

QString OrderFormDocument::duplicateLineSql()
{
    return QStringLiteral("select * from Orvane_Order_Form_Detail where Goods_Code=:Goods_Code and Head_Code=:Head_Code");
}

QString OrderFormDocument::duplicateLineMessage(Connection &connection, const QString &goodsCode,
                                                const QString &headCode)
{
    Query q(connection, duplicateLineSql());
    // Any saved line with this code in this form makes it a duplicate; the message then adds the
    // statement and both codes, each after **.
    if (q.bind(QStringLiteral("Goods_Code"), goodsCode).bind(QStringLiteral("Head_Code"), headCode).open().isEmpty())
        return QString();
    return QStringLiteral("该货品编码已经存在，请用其他编码") + QLatin1Char(' ') + duplicateLineSql()
           + QStringLiteral("**") + goodsCode + QStringLiteral("**") + headCode;
}

RowSet OrderFormDocument::lineParameter(Connection &connection, const QString &field)
{
    // Only the bound columns the line editor offers; the name is bound as a value.
    if (!ProductionDetails::isLineParameter(field))
        throw Error(QStringLiteral("订货单货品没有参数字段 %1").arg(field));
    Query q(connection, QStringLiteral(
        "SELECT d.StatusValue, d.StatusName FROM Sys_Status_Describe d, Sys_Status_Describe_head h"
        " WHERE d.ParamentName = h.ParamentName AND h.TableName = 'Orvane_Order_Form_Detail'"
        " AND h.FieldName = :field ORDER BY d.id"));
    return q.bind(QStringLiteral("field"), field).open();
}

RowSet OrderFormDocument::payStates(Connection &connection)
{
    Query q(connection, QStringLiteral(
        "SELECT d.StatusValue, d.StatusName FROM Sys_Status_Describe d, Sys_Status_Describe_head h"
        " WHERE d.ParamentName = h.ParamentName AND h.TableName = 'Orvane_Order_Form_head'"
        " AND h.FieldName = 'isPay' ORDER BY d.id"));
    return q.open();
}

QString OrderFormDocument::listSql(int onlyWith)
{
    // The LEFT JOIN keeps heads without lines, whose sum_price and production_state are null; a
    // line with a null Goods_Status counts as state 0.
    QString sql = QStringLiteral(
        "SELECT h.*, t.sum_price, t.production_state FROM Orvane_Order_Form_head h"
        " LEFT JOIN (SELECT Head_Code, SUM(Total_Price) AS sum_price, MIN(COALESCE(Goods_Status, 0)) AS production_state"
        " FROM Orvane_Order_Form_Detail GROUP BY Head_Code) t ON h.Order_Form_Code = t.Head_Code");
    // Example: 3 keeps forms whose number is also a ware-out form head's number; 0, 1 or any other
    // value adds no filter.
    switch (onlyWith) {
    case 2:
        sql += QStringLiteral(" WHERE EXISTS (SELECT 1 FROM Orvane_Work_Form_Head w WHERE w.Order_Form_Code = h.Order_Form_Code)");
        break;
    case 3:
        sql += QStringLiteral(" WHERE EXISTS (SELECT 1 FROM Orvane_Ware_Out_Form_Head w WHERE w.Ware_Out_Form_Code = h.Order_Form_Code)");
        break;
    case 4:
        sql += QStringLiteral(" WHERE EXISTS (SELECT 1 FROM Orvane_Shipment_Form_Head w WHERE w.Shipment_Form_Code = h.Order_Form_Code)");
        break;
    default:
        break;
    }
    return sql;
}

int OrderFormDocument::deleteForms(Connection &connection, const QStringList &codes)
{
    // An empty list returns 0 without running a statement, which would otherwise hold an empty IN
    // ().
    if (codes.isEmpty())
        return 0;
    QStringList marks;
    // One placeholder per code: three codes give IN (:c0,:c1,:c2), each bound below.
    for (int i = 0; i < codes.size(); ++i)
        marks << QStringLiteral(":c%1").arg(i);
    Query q(connection, QStringLiteral("DELETE FROM Orvane_Order_Form_head WHERE Order_Form_Code IN (%1)")
                            .arg(marks.join(QLatin1Char(','))));
    for (int i = 0; i < codes.size(); ++i)
        q.bind(QStringLiteral("c%1").arg(i), codes.at(i));
    return q.execute();
}

} // namespace qm
