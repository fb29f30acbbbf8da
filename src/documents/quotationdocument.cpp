/*
 * Loads, edits and saves a quotation (Quotation_Head plus its Quotation_Detail lines) and refuses
 * a save when another workstation saved it since it was read. The head is a field map, mHead, kept
 * beside mHeadOriginal (as read) and mHeadStarted (as first filled for a new one). The lines sit
 * in a buffered table with a snapshot, mLinesAsRead. startNew/startCopy or load/read fill this
 * state, setHead, pickClient and the line methods edit it, and save() writes the head, then the
 * lines, in one transaction after changedSinceRead() compares the stored rows with what was read.
 * remove() and setState() are static and work on a bill number.
 */
#include "documents/quotationdocument.h"

#include "app/error.h"
#include "db/connection.h"
#include "db/decimal.h"
#include "db/query.h"
#include "db/recordnumbering.h"
#include "db/rowset.h"
#include "masterdata/clientcontact.h"

#include <QDateTime>
#include <QHash>

namespace qm {

namespace {

std::function<void(const QString &)> &stepHook()
{
    // A process-wide hook called by step() with a stage name. While it is unset, step() does
    // nothing.
    static std::function<void(const QString &)> hook;
    return hook;
}

const QStringList &dateFields()
{
    static const QStringList fields = {QStringLiteral("Order_Date"), QStringLiteral("Send_Date"),
                                       QStringLiteral("PayOver_Date"), QStringLiteral("Keyin_Date")};
    return fields;
}

const QStringList &moneyFields()
{
    // Head money fields that setHead() parses as numbers and rounds to two decimals.
    static const QStringList fields = {QStringLiteral("Freight"), QStringLiteral("earnest"), QStringLiteral("preferential")};
    return fields;
}

/// The line columns compared when another workstation may have saved the same quotation.
const QStringList &lineFields()
{
    static const QStringList fields = {QStringLiteral("GoodsNo"), QStringLiteral("QTY"), QStringLiteral("Price"),
                                       QStringLiteral("Total_Price"), QStringLiteral("purchase_Price"),
                                       QStringLiteral("Gain_Money"), QStringLiteral("Remark"), QStringLiteral("SortNo")};
    return fields;
}

QString headCaption(const QString &field)
{
    // Keys are lower-case, so any spelling of a field finds its caption. An unknown field is shown
    // by its own name.
    static const QHash<QString, QString> captions = {
        {QStringLiteral("billno"), QStringLiteral("报价单编号")}, {QStringLiteral("clientno"), QStringLiteral("客户编号")},
        {QStringLiteral("link_man"), QStringLiteral("联系人")}, {QStringLiteral("telephon"), QStringLiteral("客户电话")},
        {QStringLiteral("rummery"), QStringLiteral("酒楼名称")}, {QStringLiteral("country"), QStringLiteral("国家")},
        {QStringLiteral("order_date"), QStringLiteral("订货日期")}, {QStringLiteral("send_date"), QStringLiteral("交货日期")},
        {QStringLiteral("payover_date"), QStringLiteral("付清日期")}, {QStringLiteral("keyin_date"), QStringLiteral("制单日期")},
        {QStringLiteral("keyin_user"), QStringLiteral("制单人")}, {QStringLiteral("ispigeonhole"), QStringLiteral("归档")},
        {QStringLiteral("isdelete"), QStringLiteral("删除标记")}, {QStringLiteral("ispay"), QStringLiteral("付款标记")},
        {QStringLiteral("freight"), QStringLiteral("运费")}, {QStringLiteral("earnest"), QStringLiteral("订金")},
        {QStringLiteral("preferential"), QStringLiteral("优惠")}, {QStringLiteral("remark"), QStringLiteral("备注")},
        {QStringLiteral("add_clientname"), QStringLiteral("客户名称")}, {QStringLiteral("state"), QStringLiteral("单据状态")}};
    return captions.value(field.toLower(), field);
}

/// A value in one comparable form: dates as ISO text, numbers as numbers
/// (PostgreSQL gives numeric columns as text), empty and NULL text alike.
QVariant comparable(const QString &field, const QVariant &value)
{
    // Numeric columns are rounded to four decimals, so a value read back as text, such as "12.50",
    // equals the double 12.5.
    static const QStringList numeric = {
        QStringLiteral("Freight"), QStringLiteral("earnest"), QStringLiteral("preferential"), QStringLiteral("QTY"),
        QStringLiteral("Price"), QStringLiteral("Total_Price"), QStringLiteral("purchase_Price"),
        QStringLiteral("Gain_Money"), QStringLiteral("SortNo"), QStringLiteral("isPigeonhole"),
        QStringLiteral("IsDelete"), QStringLiteral("isPay"), QStringLiteral("state")};
    // Null and empty text both become an invalid QVariant, so clearing a field that was NULL is
    // not a change.
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
        return QVariant();
    if (dateFields().contains(field, Qt::CaseInsensitive))
        return RowSet::toDateTime(value).toString(Qt::ISODate);
    if (numeric.contains(field, Qt::CaseInsensitive))
        return roundToScale(value.toDouble(), 4);
    return value.toString();
}

bool same(const QString &field, const QVariant &a, const QVariant &b)
{
    const QVariant x = comparable(field, a);
    const QVariant y = comparable(field, b);
    // Doubles count as equal within 1e-6. Other values use QVariant equality.
    if (x.typeId() == QMetaType::Double && y.typeId() == QMetaType::Double)
        return qAbs(x.toDouble() - y.toDouble()) < 1e-6;
    return x == y;
}

/// The value a head field is bound with.
QVariant boundValue(const QString &field, const QVariant &value)
{
    // Date fields are bound as date-times, whatever form they were held in. Everything else,
    // including null, is bound as it is.
    if (value.isNull())
        return value;
    if (dateFields().contains(field, Qt::CaseInsensitive))
        return RowSet::toDateTime(value);
    return value;
}

} // namespace

QuotationDocument::QuotationDocument(Connection &connection)
    : mConnection(connection), mLines(connection, QStringLiteral("Quotation_Detail"))
{
}

const QStringList &QuotationDocument::headFields()
{
    static const QStringList fields = {
        QStringLiteral("BillNo"), QStringLiteral("ClientNo"), QStringLiteral("Link_man"), QStringLiteral("telephon"),
        QStringLiteral("Rummery"), QStringLiteral("Country"), QStringLiteral("Order_Date"), QStringLiteral("Send_Date"),
        QStringLiteral("PayOver_Date"), QStringLiteral("Keyin_Date"), QStringLiteral("Keyin_User"),
        QStringLiteral("isPigeonhole"), QStringLiteral("IsDelete"), QStringLiteral("isPay"), QStringLiteral("Freight"),
        QStringLiteral("earnest"), QStringLiteral("preferential"), QStringLiteral("Remark"),
        QStringLiteral("Add_ClientName"), QStringLiteral("state")};
    return fields;
}

QString QuotationDocument::liveCondition(const QString &alias)
{
    // A NULL IsDelete counts as not deleted.
    return QStringLiteral("COALESCE(%1.IsDelete, 0) = 0").arg(alias);
}

void QuotationDocument::setStepHook(std::function<void(const QString &)> hook) { stepHook() = std::move(hook); }

void QuotationDocument::step(const QString &name)
{
    if (stepHook())
        stepHook()(name);
}

QVariantMap QuotationDocument::readHead(const QString &billNo) const
{
    // Only live quotations are found, so a deleted one reads as an empty map.
    QString sql = QStringLiteral("SELECT id, ") + headFields().join(QStringLiteral(", "))
                  + QStringLiteral(" FROM Quotation_Head h WHERE BillNo = :BillNo AND ") + liveCondition(QStringLiteral("h"));
    // Inside a transaction the row is read with the dialect's lock clause, so it stays locked
    // until that transaction ends.
    if (mConnection.inTransaction())
        sql += mConnection.dialect().forUpdate();
    Query query(mConnection, sql);
    RowSet &rows = query.bind(QStringLiteral("BillNo"), billNo).open();
    QVariantMap head;
    if (rows.isEmpty())
        return head;
    // The id is kept in the map beside the head fields, and save() uses it as the key of the
    // UPDATE.
    head.insert(QStringLiteral("id"), rows.value(0, QStringLiteral("id")));
    for (const QString &field : headFields()) {
        QVariant value = rows.value(0, field);
        if (dateFields().contains(field) && !value.isNull())
            value = RowSet::toDateTime(value);
        head.insert(field, value);
    }
    return head;
}

void QuotationDocument::openLines()
{
    // Lines are ordered by id, the same order changedSinceRead() reads them in, so rows can be
    // compared position by position.
    mLines.open(QStringLiteral("HeadNo = :HeadNo"), {{QStringLiteral("HeadNo"), billNo()}}, QStringLiteral("id"));
    rememberLines();
}

void QuotationDocument::rememberLines()
{
    // The snapshot holds each line's id and compared columns. It is the baseline for detecting
    // lines changed by others.
    mLinesAsRead.clear();
    for (int row = 0; row < mLines.rowCount(); ++row) {
        QVariantMap line{{QStringLiteral("id"), mLines.value(row, QStringLiteral("id"))}};
        for (const QString &field : lineFields())
            line.insert(field, mLines.value(row, field));
        mLinesAsRead << line;
    }
}

void QuotationDocument::startNew(const QString &user, const QDate &today)
{
    // The number is taken before any state is reset, so if this throws, the document is unchanged.
    const QString number = RecordNumbering(mConnection).next(QStringLiteral("Quotation_Head"), QStringLiteral("BillNo"), false, today);
    mHead.clear();
    mHeadOriginal.clear();
    for (const QString &field : headFields())
        mHead.insert(field, QVariant());
    mHead[QStringLiteral("BillNo")] = number;
    mHead[QStringLiteral("Keyin_User")] = user;
    mHead[QStringLiteral("Keyin_Date")] = QDateTime(today, QTime(0, 0));
    mHead[QStringLiteral("Order_Date")] = QDateTime(today, QTime(0, 0));
    // The delivery date defaults to a week after today. For example, an order dated the 1st is due
    // on the 8th, and all these dates are at midnight.
    mHead[QStringLiteral("Send_Date")] = QDateTime(today.addDays(7), QTime(0, 0));
    mHead[QStringLiteral("IsDelete")] = 0;
    mHead[QStringLiteral("isPigeonhole")] = 0;
    mHead[QStringLiteral("state")] = 1;
    // ClientNo starts as empty text rather than null. setHead() also keeps empty text for it.
    mHead[QStringLiteral("ClientNo")] = QStringLiteral("");
    mLinkedName.clear();
    // Kept so that discard() can return a new quotation to this filled state.
    mHeadStarted = mHead;
    mNew = true;
    mGone = false;
    openLines();
}

void QuotationDocument::startCopy(const QString &sourceBillNo, const QString &user, const QDate &today)
{
    startNew(user, today);
    const QVariantMap source = readHead(sourceBillNo);
    // Only client details are copied, while dates, money, user and number stay those of the new
    // quotation. If the source is missing or deleted, readHead() returns an empty map and nothing
    // is copied.
    for (const char *field : {"ClientNo", "Add_ClientName", "Rummery", "Country", "telephon", "Remark"}) {
        const QString name = QString::fromLatin1(field);
        if (source.contains(name))
            mHead[name] = source.value(name);
    }
    if (mHead.value(QStringLiteral("ClientNo")).isNull())
        mHead[QStringLiteral("ClientNo")] = QStringLiteral("");
    // The copied client name counts as linked, so setHead() keeps ClientNo until that name is
    // changed.
    mLinkedName = mHead.value(QStringLiteral("Add_ClientName")).toString();
    mHeadStarted = mHead;
}

void QuotationDocument::load(const QString &billNo)
{
    if (!read(billNo))
        throw Error(QStringLiteral("订货单[%1]不存在，可能已被删除").arg(billNo));
}

bool QuotationDocument::read(const QString &billNo)
{
    // Head and lines are read as one: a quotation that another workstation
    // deletes at this moment is read whole or not at all (on PostgreSQL the
    // head row is locked until the lines are read).
    Transaction transaction(mConnection);
    const QVariantMap head = readHead(billNo);
    if (head.isEmpty())
        return false;
    mHead = head;
    mHeadOriginal = head;
    mLinkedName = head.value(QStringLiteral("Add_ClientName")).toString();
    mNew = false;
    mGone = false;
    openLines();
    transaction.commit();
    return true;
}

QVariant QuotationDocument::head(const QString &field) const
{
    // Names match regardless of case, by a linear scan. An unknown field gives a null value.
    for (auto it = mHead.cbegin(); it != mHead.cend(); ++it) {
        if (it.key().compare(field, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return QVariant();
}

void QuotationDocument::setHead(const QString &field, const QVariant &value)
{
    // The name must be spelled exactly as in headFields(), because this lookup is case-sensitive.
    const int index = headFields().indexOf(field);
    if (index < 0)
        throw Error(QStringLiteral("订货单没有字段[%1]").arg(field));
    const QString name = headFields().at(index);
    QVariant stored = value;
    // Empty text is stored as NULL, except for ClientNo, which keeps "" to mean no client.
    if (stored.typeId() == QMetaType::QString && stored.toString().isEmpty() && name != QLatin1String("ClientNo"))
        stored = QVariant();
    if (moneyFields().contains(name) && !stored.isNull()) {
        bool ok = false;
        const double number = stored.toDouble(&ok);
        if (!ok)
            throw Error(QStringLiteral("[%1]必须是数字").arg(headCaption(name)));
        // For example, Freight "8.126" is stored as 8.13. Text that is not a number, such as
        // "abc", throws with the caption 运费.
        stored = roundToScale(number, 2);
    }
    mHead[name] = stored;
    // Typing a client name other than the linked one unlinks the client: ClientNo goes back to ""
    // and Link_man to null. Re-entering the linked name keeps the link.
    if (name == QLatin1String("Add_ClientName") && !mHead.value(QStringLiteral("ClientNo")).toString().isEmpty()
        && stored.toString() != mLinkedName) {
        mHead[QStringLiteral("ClientNo")] = QStringLiteral("");
        mHead[QStringLiteral("Link_man")] = QVariant();
    }
}

void QuotationDocument::pickClient(const QString &clientCode)
{
    const std::optional<ClientContact> client = ClientContact::read(mConnection, clientCode);
    // An unknown code throws before any field is touched.
    if (!client)
        throw Error(QStringLiteral("客户[%1]不存在").arg(clientCode));
    mHead[QStringLiteral("ClientNo")] = client->code;
    // The contact becomes the linked name and matches Add_ClientName below, so the link holds
    // until that name is edited.
    mLinkedName = client->contact;
    const struct { const char *field; QString value; } filled[] = {
        {"Add_ClientName", client->contact}, {"Link_man", client->contact}, {"Rummery", client->hotel},
        {"Country", client->country}, {"telephon", client->telephone}};
    for (const auto &f : filled)
        mHead[QString::fromLatin1(f.field)] = f.value.isEmpty() ? QVariant() : QVariant(f.value);
}

bool QuotationDocument::isHeadChanged() const
{
    // A new quotation always counts as changed. Otherwise each head field is compared in its
    // comparable form.
    if (mNew)
        return true;
    for (const QString &field : headFields()) {
        if (!same(field, mHead.value(field), mHeadOriginal.value(field)))
            return true;
    }
    return false;
}

int QuotationDocument::addGoods(const QString &code)
{
    // Returns -1 without adding when the code is already on a line (regardless of case) or is not
    // in goods.
    for (int row = 0; row < mLines.rowCount(); ++row) {
        if (mLines.value(row, QStringLiteral("GoodsNo")).toString().compare(code, Qt::CaseInsensitive) == 0)
            return -1;
    }
    Query query(mConnection, QStringLiteral("SELECT * FROM goods WHERE code = :goodsNo"));
    RowSet &goods = query.bind(QStringLiteral("goodsNo"), code).open();
    if (goods.isEmpty())
        return -1;
    const int position = mLines.rowCount();
    const int row = mLines.appendRow();
    mLines.setValue(row, QStringLiteral("HeadNo"), billNo());
    mLines.setValue(row, QStringLiteral("GoodsNo"), goods.value(0, QStringLiteral("code")));
    // Defaults are rounded: quantity to whole units and prices to two decimals.
    mLines.setValue(row, QStringLiteral("QTY"), roundToScale(goods.value(0, QStringLiteral("Default_Qty")).toDouble(), 0));
    mLines.setValue(row, QStringLiteral("Price"), roundToScale(goods.value(0, QStringLiteral("Default_price")).toDouble(), 2));
    mLines.setValue(row, QStringLiteral("Total_Price"),
                    roundToScale(goods.value(0, QStringLiteral("Default_TotalPrice")).toDouble(), 2));
    mLines.setValue(row, QStringLiteral("purchase_Price"),
                    roundToScale(goods.value(0, QStringLiteral("purchase_Price")).toDouble(), 2));
    // SortNo is the row count before the append, which places the line last in print order. For
    // example, with three lines it gets 3.
    mLines.setValue(row, QStringLiteral("SortNo"), position);
    // Setting the purchase price recomputes the amount, as a typed change would.
    recomputeLine(row);
    return row;
}

void QuotationDocument::recomputeLine(int row)
{
    // The goods' default total is overwritten here. For example, QTY 3, Price 12.50 and purchase 8
    // give Total_Price 37.50 and Gain_Money 13.50.
    const double qty = mLines.value(row, QStringLiteral("QTY")).toDouble();
    const double price = mLines.value(row, QStringLiteral("Price")).toDouble();
    const double purchase = mLines.value(row, QStringLiteral("purchase_Price")).toDouble();
    const double total = lineTotal(qty, price);
    mLines.setValue(row, QStringLiteral("Total_Price"), total);
    mLines.setValue(row, QStringLiteral("Gain_Money"), lineGain(total, qty, purchase));
}

double QuotationDocument::lineTotal(double qty, double price) { return roundToScale(qty * price, 2); }

double QuotationDocument::lineGain(double total, double qty, double purchase)
{
    // The gain starts from the already rounded total, not from the raw product.
    return roundToScale(total - qty * purchase, 2);
}

bool QuotationDocument::moveLine(int row, bool up)
{
    // The neighbour in print order: the line with the next lower (up) or
    // higher (down) SortNo.
    if (row < 0 || row >= mLines.rowCount())
        return false;
    // Lines with equal SortNo are ordered by row index. For example, with SortNo 0, 1, 1 on rows 0
    // to 2, moving row 2 up finds row 1 as its nearest candidate, so row 2 gets 0 and row 1 gets
    // 1.
    const int own = mLines.value(row, QStringLiteral("SortNo")).toInt();
    int neighbour = -1;
    int neighbourSort = 0;
    for (int other = 0; other < mLines.rowCount(); ++other) {
        if (other == row)
            continue;
        const int sort = mLines.value(other, QStringLiteral("SortNo")).toInt();
        const bool candidate = up ? (sort < own || (sort == own && other < row)) : (sort > own || (sort == own && other > row));
        if (!candidate)
            continue;
        if (neighbour < 0 || (up ? sort > neighbourSort : sort < neighbourSort)) {
            neighbour = other;
            neighbourSort = sort;
        }
    }
    // No candidate means the line is already first (up) or last (down).
    if (neighbour < 0)
        return false;
    // When the neighbour shares the SortNo, a swap would change nothing, so the moved line takes
    // the value one below or one above.
    if (neighbourSort == own)
        neighbourSort = up ? own - 1 : own + 1;
    mLines.setValue(row, QStringLiteral("SortNo"), neighbourSort);
    mLines.setValue(neighbour, QStringLiteral("SortNo"), own);
    return true;
}

QString QuotationDocument::validationMessage()
{
    // As a side effect, a null ClientNo is set to "" before checking. Only the first failing check
    // is returned, and an empty string means the quotation may be saved.
    if (mHead.value(QStringLiteral("ClientNo")).isNull())
        mHead[QStringLiteral("ClientNo")] = QStringLiteral("");
    if (mHead.value(QStringLiteral("Send_Date")).isNull())
        return QStringLiteral("请填写[交货日期]");
    if (mLines.rowCount() == 0)
        return QStringLiteral("请为该收据添加货品");
    for (int row = 0; row < mLines.rowCount(); ++row) {
        // A code made only of spaces counts as missing.
        if (mLines.value(row, QStringLiteral("GoodsNo")).toString().trimmed().isEmpty())
            return QStringLiteral("请填写商品明细的[货品编号]");
    }
    return QString();
}

QString QuotationDocument::changedSinceRead()
{
    // Called inside save()'s transaction, so this read also locks the head row.
    const QVariantMap current = readHead(billNo());
    if (current.isEmpty())
        throw QuotationGone(QStringLiteral("该订货单已被其他用户删除，本次修改无法保存。"));
    QStringList changed;
    for (const QString &field : headFields()) {
        // Compares what is stored now with the head as this document read it, not with local
        // edits, so only changes saved by others are reported.
        if (!same(field, current.value(field), mHeadOriginal.value(field)))
            changed << headCaption(field);
    }
    Query query(mConnection, QStringLiteral("SELECT id, ") + lineFields().join(QStringLiteral(", "))
                                 + QStringLiteral(" FROM Quotation_Detail WHERE HeadNo = :HeadNo ORDER BY id"));
    RowSet &rows = query.bind(QStringLiteral("HeadNo"), billNo()).open();
    // Lines differ when their count differs, or when at any position in id order the id or a
    // compared column differs. A line deleted and added again shows up as a changed id.
    bool linesChanged = rows.recordCount() != mLinesAsRead.size();
    for (int row = 0; !linesChanged && row < rows.recordCount(); ++row) {
        const QVariantMap &before = mLinesAsRead.at(row);
        linesChanged = rows.value(row, QStringLiteral("id")).toLongLong() != before.value(QStringLiteral("id")).toLongLong();
        for (const QString &field : lineFields()) {
            if (!linesChanged && !same(field, rows.value(row, field), before.value(field)))
                linesChanged = true;
        }
    }
    if (linesChanged)
        changed << QStringLiteral("货品明细");
    if (changed.isEmpty())
        return QString();
    // Each changed head field is named by its caption, plus 货品明细 for the lines, joined with 、.
    return QStringLiteral("该订货单在您打开之后已被其他用户修改并保存（%1），本次修改没有保存。请关闭窗口后重新打开再修改。")
        .arg(changed.join(QStringLiteral("、")));
}

void QuotationDocument::save()
{
    // Computed before the transaction starts. For an existing quotation, only fields that differ
    // from mHeadOriginal are written.
    const bool headChanged = isHeadChanged();
    Transaction transaction(mConnection, true);
    if (!mNew) {
        const QString conflict = changedSinceRead();
        if (!conflict.isEmpty())
            throw Error(conflict);
    }
    QVariant id = mHead.value(QStringLiteral("id"));
    if (mNew) {
        QStringList columns, params;
        for (const QString &field : headFields()) {
            // Null fields are left out of the INSERT.
            if (mHead.value(field).isNull())
                continue;
            columns << field;
            params << QLatin1Char(':') + field;
        }
        Query insert(mConnection, QStringLiteral("INSERT INTO Quotation_Head (%1) VALUES (%2) RETURNING id")
                                      .arg(columns.join(QLatin1Char(',')), params.join(QLatin1Char(','))));
        for (const QString &field : columns)
            insert.bind(field, boundValue(field, mHead.value(field)));
        // The new row's id comes back from RETURNING, and it is stored in mHead only after the
        // commit.
        id = insert.open().value(0, 0);
    } else if (headChanged) {
        QStringList sets;
        for (const QString &field : headFields()) {
            if (!same(field, mHead.value(field), mHeadOriginal.value(field)))
                sets << field + QStringLiteral(" = :") + field;
        }
        Query update(mConnection, QStringLiteral("UPDATE Quotation_Head SET %1 WHERE id = :id").arg(sets.join(QLatin1Char(','))));
        // The binding loop uses the same test as the SET list, so every placeholder gets exactly
        // one value.
        for (const QString &field : headFields()) {
            if (!same(field, mHead.value(field), mHeadOriginal.value(field)))
                update.bind(field, boundValue(field, mHead.value(field)));
        }
        update.bind(QStringLiteral("id"), id).execute();
    }
    step(QStringLiteral("head"));
    for (int row = 0; row < mLines.rowCount(); ++row) {
        // Each line's HeadNo is made to match the current bill number before the lines are sent.
        if (mLines.value(row, QStringLiteral("HeadNo")).toString() != billNo())
            mLines.setValue(row, QStringLiteral("HeadNo"), billNo());
    }
    // The lines go last: after they are sent only the commit remains.
    mLines.applyUpdates();
    transaction.commit();

    // This bookkeeping runs only after the commit. If anything above throws, mNew, mHeadOriginal
    // and the line snapshot stay as they were.
    mHead[QStringLiteral("id")] = id;
    mHeadOriginal = mHead;
    mNew = false;
    // The snapshot now holds what this save wrote, which becomes the baseline for the next
    // conflict check.
    rememberLines();
}

void QuotationDocument::discard()
{
    // Unsent line edits are dropped in every case.
    mLines.cancelUpdates();
    if (mNew) {
        // A new quotation returns to the state set by startNew() or startCopy().
        mHead = mHeadStarted;
        mHeadOriginal.clear();
        return;
    }
    if (read(billNo()))
        return;
    // Deleted by another workstation: nothing of it can be saved any more.
    mGone = true;
    // Restores the head as last read and reopens the lines for its number.
    mHead = mHeadOriginal;
    openLines();
}

void QuotationDocument::remove(Connection &connection, const QString &billNo)
{
    // Deletes by the same bill number in this order, in one transaction: the head, its lines,
    // receipts whose QuotationNo matches, and receipt lines whose HeadNo matches. step() is called
    // after each table.
    static const struct { const char *table; const char *field; } cascade[] = {
        {"Quotation_Head", "BillNo"}, {"Quotation_Detail", "HeadNo"}, {"Receipt_Head", "QuotationNo"}, {"Receipt_Detail", "HeadNo"}};
    Transaction transaction(connection, true);
    for (const auto &target : cascade) {
        Query(connection, QStringLiteral("DELETE FROM %1 WHERE %2 = :BillNo").arg(QLatin1String(target.table), QLatin1String(target.field)))
            .bind(QStringLiteral("BillNo"), billNo)
            .execute();
        step(QLatin1String(target.table));
    }
    transaction.commit();
}

void QuotationDocument::setState(Connection &connection, const QString &billNo, bool inForce)
{
    Transaction transaction(connection, true);
    // inForce sets state 1, otherwise 0. The quotation and every receipt whose QuotationNo names
    // it get the same state in one transaction.
    Query(connection, QStringLiteral("UPDATE Quotation_Head SET state = :state WHERE BillNo = :BillNo"))
        .bind(QStringLiteral("state"), inForce ? 1 : 0).bind(QStringLiteral("BillNo"), billNo).execute();
    step(QStringLiteral("Quotation_Head"));
    Query(connection, QStringLiteral("UPDATE Receipt_Head SET state = :state WHERE QuotationNo = :BillNo"))
        .bind(QStringLiteral("state"), inForce ? 1 : 0).bind(QStringLiteral("BillNo"), billNo).execute();
    step(QStringLiteral("Receipt_Head"));
    transaction.commit();
}

} // namespace qm
