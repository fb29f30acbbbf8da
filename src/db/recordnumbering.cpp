/*
 * Hands out the next code of a numbered field. next retries drawOnce while a SQLite database is
 * busy. drawOnce reads the last code from Sys_ID_Autoincrement (adding the dialect's FOR UPDATE
 * clause when it will write) and computes the next one through nextCode or from parameter values.
 * It then writes the code back and commits. nextCode applies a fixed rule per table and field,
 * built on IncrementPadded, and returns an empty string for fields without a rule.
 */
#include "db/recordnumbering.h"

#include "app/error.h"
#include "db/connection.h"
#include "db/datamodule.h"
#include "db/dberror.h"
#include "db/query.h"

#include <QRandomGenerator>
#include <QThread>

namespace qm {

namespace {

QString qualified(const QString &table, const QString &field)
{
    return table + QLatin1Char('.') + field;
}

/// Characters `from` to `to` (counted from 1) of `text`, as far as they exist.
QString characters(const QString &text, int from, int to)
{
    // mid stops at the end of the text, so characters("UN7", 3, 5) is "7": a shorter code gives a
    // shorter piece rather than failing.
    return text.mid(from - 1, to - from + 1);
}

/// IncrementPadded that refuses to grow past `width` (the code would no
/// longer fit its format and later codes would repeat earlier ones).
QString incrementWithin(const QString &number, int width, const QString &table, const QString &field)
{
    const QString next = RecordNumbering::IncrementPadded(number, width);
    // Example: "999" at width 3 becomes "1000", four characters, so the draw is refused.
    if (next.size() > width)
        throw Error(QStringLiteral("字段[%1]的编号已用完（最多%2位数字），不能再分配新编号，请联系管理员。")
                        .arg(qualified(table, field)).arg(width));
    return next;
}

/// Date-coded codes: `prefix` + YYMMDD + a four-digit counter that restarts
/// every day. The 10000th code of a day is refused: a fifth digit would make
/// later codes repeat earlier ones.
QString dateCode(const QString &prefix, const QString &current, const QDate &today,
                 const QString &table, const QString &field)
{
    const QString day = today.toString(QStringLiteral("yyMMdd"));
    // Characters count from 1, so with prefix "BJ" the date sits at 3 to 8 and the counter at 9 to
    // 12. With no prefix they sit at 1 to 6 and 7 to 10.
    const int dateStart = prefix.size() + 1;
    // A different or missing date, including an empty current code, starts the day at counter
    // 0001.
    if (characters(current, dateStart, dateStart + 5) != day)
        return prefix + day + QStringLiteral("0001");
    const QString counter = characters(current, dateStart + 6, dateStart + 9);
    const QString next = RecordNumbering::IncrementPadded(counter, 4);
    if (next.size() > 4)
        throw Error(QStringLiteral("字段[%1]今天的编号已用到9999，每天最多9999个编号，今天不能再分配新编号。")
                        .arg(qualified(table, field)));
    // The date is taken from current, which equals today's date at this point.
    return prefix + characters(current, dateStart, dateStart + 5) + next;
}

} // namespace

RecordNumbering::RecordNumbering(Connection &connection)
    : mConnection(connection)
{
}

const QVector<RecordNumbering::Counter> &RecordNumbering::counters()
{
    // Built once, on the first call. Each entry names a table, its field and a starting code.
    static const QVector<Counter> list = {
        {QStringLiteral("Quotation_Head"), QStringLiteral("BillNo"), QStringLiteral("BJ0000000000")},
        {QStringLiteral("Receipt_Head"), QStringLiteral("BillNo"), QStringLiteral("AA0000000000")},
        {QStringLiteral("Orvane_Order_Form_head"), QStringLiteral("Order_Form_Code"), QStringLiteral("AA0000000000")},
        {QStringLiteral("Orvane_Work_Form_Head"), QStringLiteral("Work_Form_Code"), QStringLiteral("0000000000")},
        {QStringLiteral("Orvane_Order_Form_Detail"), QStringLiteral("Goods_Code"), QStringLiteral("0")},
        {QStringLiteral("customer_provider"), QStringLiteral("corp_code"), QStringLiteral("00000")},
        {QStringLiteral("goods"), QStringLiteral("code"), QStringLiteral("SP00000000")},
        {QStringLiteral("unit"), QStringLiteral("unit_code"), QStringLiteral("UN000")},
        // UserAccountBook001 is the book of a new installation itself.
        {QStringLiteral("AccountBook"), QStringLiteral("DatabaseName"), QStringLiteral("UserAccountBook001")},
    };
    return list;
}

QString RecordNumbering::IncrementPadded(const QString &number, int width)
{
    // Only ASCII digits pass, so signs, spaces or letters throw. toULongLong also fails for a
    // value beyond 64 bits.
    bool ok = !number.isEmpty();
    for (const QChar c : number)
        ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const qulonglong value = ok ? number.toULongLong(&ok) : 0;
    if (!ok)
        throw Error(QStringLiteral("'%1' 不是有效的整数值").arg(number));
    // Pads but never cuts: "0041" at width 4 gives "0042", "9999" gives "10000".
    return QString::number(value + 1).rightJustified(width, QLatin1Char('0'));
}

QString RecordNumbering::nextCode(const QString &table, const QString &field, const QString &current,
                                  const QDate &today)
{
    // Table and field are matched without regard to letter case.
    const QString key = table.toLower() + QLatin1Char('.') + field.toLower();
    if (key == QLatin1String("quotation_head.billno"))
        return dateCode(QStringLiteral("BJ"), current, today, table, field);
    if (key == QLatin1String("receipt_head.billno") || key == QLatin1String("orvane_order_form_head.order_form_code"))
        return dateCode(QStringLiteral("AA"), current, today, table, field);
    if (key == QLatin1String("orvane_work_form_head.work_form_code"))
        return dateCode(QString(), current, today, table, field);
    if (key == QLatin1String("orvane_order_form_detail.goods_code")) {
        // Width 1 means no padding. After 999999 the next code would have seven digits, so it goes
        // back to "1".
        const QString next = IncrementPadded(current, 1);
        return next.size() > 6 ? QStringLiteral("1") : next;
    }
    if (key == QLatin1String("customer_provider.corp_code")) {
        // After 99999 the numbers start again at 00002.
        const QString next = IncrementPadded(current, 5);
        return next.size() > 5 ? IncrementPadded(QStringLiteral("00001"), 5) : next;
    }
    if (key == QLatin1String("goods.code"))
        return QStringLiteral("SP") + incrementWithin(characters(current, 3, 10), 8, table, field);
    if (key == QLatin1String("unit.unit_code"))
        return QStringLiteral("UN") + incrementWithin(characters(current, 3, 5), 3, table, field);
    if (key == QLatin1String("accountbook.databasename"))
        return QStringLiteral("UserAccountBook") + incrementWithin(characters(current, 16, 18), 3, table, field);
    // No rule for the field. drawOnce then uses the parameter value or throws.
    return QString();
}

QString RecordNumbering::nextParameterValue(const QString &table, const QString &field)
{
    Query query(mConnection, QStringLiteral(
        "SELECT MAX(CAST(d.StatusValue AS INTEGER)) AS MaxValue FROM Sys_Status_Describe d, Sys_Status_Describe_head h"
        " WHERE d.ParamentName = h.paramentname AND h.TableName = :TableName AND h.FieldName = :FieldName"));
    query.bind(QStringLiteral("TableName"), table).bind(QStringLiteral("FieldName"), field);
    const RowSet &rows = query.open();
    const QVariant max = rows.isEmpty() ? QVariant() : rows.value(0, 0);
    // No matching rows, or only NULLs, give 1. Otherwise the result is the largest integer
    // StatusValue plus one.
    return QString::number((max.isNull() ? 0 : max.toLongLong()) + 1);
}

QString RecordNumbering::next(const QString &table, const QString &field, bool fromParameterValues,
                              const QDate &today)
{
    // Another workstation that draws codes without pause can keep SQLite's
    // write lock busy past the connection's wait; the draw is tried again a
    // few times after a short, random pause before the user sees "locked".
    // Only a draw of its own is retried, never one inside a larger transaction.
    const bool retry = mConnection.engine() == Engine::SQLite && !mConnection.inTransaction();
    for (int attempt = 1;; ++attempt) {
        try {
            return drawOnce(table, field, fromParameterValues, today);
        } catch (const DbError &error) {
            const bool locked = error.message().contains(QLatin1String("locked"), Qt::CaseInsensitive)
                                || error.message().contains(QLatin1String("busy"), Qt::CaseInsensitive);
            // At most five attempts. Any other error, or a lock met inside a larger transaction,
            // reaches the caller at once.
            if (!retry || !locked || attempt == 5)
                throw;
            // Waits 50 to 249 milliseconds, chosen at random so competing workstations do not
            // retry in step.
            QThread::msleep(50 + QRandomGenerator::global()->bounded(200));
        }
    }
}

QString RecordNumbering::drawOnce(const QString &table, const QString &field, bool fromParameterValues,
                                  const QDate &today)
{
    // The write transaction (SQLite) and the row lock (PostgreSQL) keep
    // other workstations out between the read and the write.
    Transaction transaction(mConnection, !fromParameterValues);
    Query read(mConnection, QStringLiteral("SELECT CurrID FROM Sys_ID_Autoincrement"
                                           " WHERE tablename = :tablename AND fieldname = :fieldname")
                                + (fromParameterValues ? QString() : mConnection.dialect().forUpdate()));
    // Names are stored and matched in lower case, so the caller's letter case does not matter.
    read.bind(QStringLiteral("tablename"), table.toLower()).bind(QStringLiteral("fieldname"), field.toLower());
    const RowSet &rows = read.open();
    // The counter row must exist for a draw that writes. For parameter values, a missing row only
    // means there is no current code.
    if (rows.isEmpty() && !fromParameterValues)
        throw Error(QStringLiteral("字段[%1]的数据库中的自增值没有定义").arg(qualified(table, field)));
    const QString current = rows.isEmpty() ? QString() : rows.value(0, 0).toString();

    QString result;
    if (fromParameterValues)
        result = nextParameterValue(table, field);
    const QString ruled = nextCode(table, field, current, today);
    // A rule for the field wins over the parameter value.
    if (!ruled.isEmpty())
        result = ruled;
    if (result.isEmpty())
        throw Error(QStringLiteral("字段[%1]的自增值函数没有定义").arg(qualified(table, field)));
    // Parameter-value results return without writing Sys_ID_Autoincrement and without commit.
    if (fromParameterValues)
        return result;

    Query write(mConnection, QStringLiteral("UPDATE Sys_ID_Autoincrement SET CurrID = :CurrID"
                                            " WHERE tablename = :tablename AND fieldname = :fieldname"));
    write.bind(QStringLiteral("CurrID"), result)
        .bind(QStringLiteral("tablename"), table.toLower())
        .bind(QStringLiteral("fieldname"), field.toLower());
    write.execute();
    // Commits right after the write, so the new code is stored before another workstation can read
    // the row.
    transaction.commit();
    return result;
}

QString NextRecordNumber(const QString &TableName, const QString &FieldName, bool FromParameterValues)
{
    // Draws on the main connection with the default for today.
    return RecordNumbering(mainConnection()).next(TableName, FieldName, FromParameterValues);
}

} // namespace qm
