/*
 * Wraps a BufferedTable over the goods table and applies the goods rules on top of it. The caller
 * reads rows with showCategory() and starts a row with startNew() or beginEdit(). While editing it
 * may call updateDefaultTotal() and validationMessage(), and it ends with save() or cancel(). For
 * deletion, usageOf() lists quotations that use the goods; deleteRows() removes and writes the
 * rows and then deletes their picture files through GoodsPictures.
 */
#include "masterdata/goodsrecords.h"

#include "app/loginstate.h"
#include "db/decimal.h"
#include "db/query.h"
#include "db/recordnumbering.h"
#include "masterdata/goodspictures.h"

#include <QDateTime>
#include <algorithm>

namespace qm {

GoodsRecords::GoodsRecords(Connection &connection) : mConnection(connection), mTable(connection, QStringLiteral("goods")) {}

void GoodsRecords::showCategory(const QVariant &categoryId)
{
    // A null QVariant reads every category. Otherwise the id is bound as :g, not spliced into the
    // filter.
    if (categoryId.isNull())
        mTable.open();
    else
        mTable.open(QStringLiteral("Goods_class = :g"), {{QStringLiteral("g"), categoryId}});
}

void GoodsRecords::startNew(const QVariant &categoryId)
{
    // The row is appended before numbering. If setting the class or drawing the next code throws,
    // the half-made row is cancelled and the error is rethrown.
    mTable.append();
    try {
        if (!categoryId.isNull())
            mTable.setField(QStringLiteral("Goods_class"), categoryId);
        mTable.setField(QStringLiteral("code"), RecordNumbering(mConnection).next(QStringLiteral("goods"), QStringLiteral("code")));
    } catch (...) {
        mTable.cancel();
        throw;
    }
    // One timestamp is used for both fields, so a new row's Update_time equals its Keyin_time.
    const QDateTime now = QDateTime::currentDateTime();
    mTable.setField(QStringLiteral("Keyin_person"), CurrentUser().UserName);
    mTable.setField(QStringLiteral("Update_time"), now);
    mTable.setField(QStringLiteral("Keyin_time"), now);
}

void GoodsRecords::beginEdit()
{
    // Returning early keeps the stamps of an edit already under way, so repeated calls stamp only
    // once.
    if (mTable.isEditing())
        return;
    mTable.edit();
    mTable.setField(QStringLiteral("Keyin_person"), CurrentUser().UserName);
    mTable.setField(QStringLiteral("Update_time"), QDateTime::currentDateTime());
}

void GoodsRecords::updateDefaultTotal()
{
    const QVariant qty = mTable.field(QStringLiteral("Default_Qty"));
    const QVariant price = mTable.field(QStringLiteral("Default_price"));
    // Values are read as doubles, so a null quantity or price counts as 0. Example: 3 × 1.234 =
    // 3.702, stored as 3.70.
    mTable.setField(QStringLiteral("Default_TotalPrice"), roundToScale(qty.toDouble() * price.toDouble(), 2));
}

QString GoodsRecords::validationMessage(bool addMode)
{
    const QString code = mTable.field(QStringLiteral("code")).toString().trimmed();
    if (code.isEmpty())
        return QStringLiteral("商品编码不能为空");
    // Uniqueness is checked only when adding, so an edited row may keep its own code.
    if (addMode) {
        Query q(mConnection, QStringLiteral("SELECT id FROM goods WHERE code = :code"));
        if (!q.bind(QStringLiteral("code"), mTable.field(QStringLiteral("code"))).open().isEmpty())
            return QStringLiteral("该商品编码已经存在，请用其他编码");
    }
    // All missing fields are gathered so one message names them, e.g. 请填写[商品名称,供应商]. Goods_class
    // counts as missing only when null; the supplier counts as missing when its text is empty.
    QStringList missing;
    if (mTable.field(QStringLiteral("Goods_name")).toString().trimmed().isEmpty())
        missing << QStringLiteral("商品名称");
    if (mTable.field(QStringLiteral("Goods_unit")).toString().trimmed().isEmpty())
        missing << QStringLiteral("计量单位");
    if (mTable.field(QStringLiteral("Goods_class")).isNull())
        missing << QStringLiteral("商品分类");
    if (mTable.field(QStringLiteral("Provide_corp")).toString().isEmpty())
        missing << QStringLiteral("供应商");
    if (!missing.isEmpty())
        return QStringLiteral("请填写[") + missing.join(QLatin1Char(',')) + QLatin1Char(']');
    return QString();
}

void GoodsRecords::save()
{
    // post() moves the open edit into the buffer before applyUpdates() writes the buffer.
    if (mTable.isEditing())
        mTable.post();
    mTable.applyUpdates();
}

void GoodsRecords::cancel()
{
    if (mTable.isEditing())
        mTable.cancel();
    // After the open edit is cancelled, cancelUpdates() discards whatever the buffer still holds.
    mTable.cancelUpdates();
}

QStringList GoodsRecords::usageOf(const QStringList &codes)
{
    QStringList lines;
    // The query is prepared once and rebound for each code. Repeated lines are skipped, so a code
    // passed twice lists each quotation once.
    Query q(mConnection, QStringLiteral("SELECT DISTINCT HeadNo FROM Quotation_Detail WHERE GoodsNo = :code ORDER BY HeadNo"));
    for (const QString &code : codes) {
        RowSet &rows = q.bind(QStringLiteral("code"), code).open();
        for (rows.first(); !rows.eof(); rows.next()) {
            const QString line = code + QLatin1Char(' ') + rows.asString(QStringLiteral("HeadNo"));
            if (!lines.contains(line))
                lines << line;
        }
    }
    return lines;
}

void GoodsRecords::deleteRows(QList<int> rows)
{
    // Removing from the highest index down keeps the indexes still to be removed valid. Example:
    // {2,5} removes 5, then 2.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    QStringList pictures;
    for (int row : rows) {
        // The picture name is read while the row still exists, before removeRow.
        pictures << mTable.value(row, QStringLiteral("PicturePath")).toString();
        mTable.removeRow(row);
    }
    // If writing fails, the buffer is rolled back and the error propagates before any file is
    // touched. Pictures are deleted only for rows that were written as deleted.
    try {
        mTable.applyUpdates();
    } catch (...) {
        mTable.cancelUpdates();
        throw;
    }
    // remove() skips names that are not plain file names, so rows without a picture (empty name)
    // delete nothing.
    const GoodsPictures files;
    for (const QString &picture : qAsConst(pictures))
        files.remove(picture);
}

} // namespace qm
