/*
 * Turns a Qt SQL error into a DbError and records whether its message is the engine's own text.
 * from() prefers the database text, falls back to the driver text, and uses a fixed sentence only
 * when both are empty. userText() then uses that flag to put a Chinese lead sentence in front of
 * engine text.
 */
#include "db/dberror.h"

namespace qm {

DbError DbError::from(const QSqlError &error, const QString &context)
{
    QString text = error.databaseText().trimmed();
    const QString driver = error.driverText().trimmed();
    // SQLite answers "not an error" to a text with a second command; the
    // driver's text says what is wrong.
    if (text.isEmpty() || text.compare(QLatin1String("not an error"), Qt::CaseInsensitive) == 0)
        text = driver;
    // A complaint about several statements replaces any other text with our sentence, but the
    // driver's words stay inside the brackets. The error still counts as engine text.
    if (driver.contains(QLatin1String("multiple statements"), Qt::CaseInsensitive))
        text = QStringLiteral("一次只能执行一条 SQL 语句，这段文字中有多条（%1）").arg(driver);
    bool engineText = true;
    if (text.isEmpty()) {
        text = QStringLiteral("数据库操作失败");
        engineText = false;
    }
    if (!context.isEmpty())
        text = context + QStringLiteral("：") + text;
    DbError result(text);
    result.mEngineText = engineText;
    return result;
}

QString DbError::userText(const QString &doing) const
{
    // Our own fixed sentence is shown unchanged. Engine text gets a lead sentence, followed by the
    // message after "详细信息".
    if (!mEngineText)
        return message();
    const QString sentence = doing.isEmpty() ? QStringLiteral("数据库出错，操作没有完成。")
                                             : QStringLiteral("“%1”没有完成：数据库出错。").arg(doing);
    return sentence + QStringLiteral("\n\n详细信息：") + message();
}

} // namespace qm
