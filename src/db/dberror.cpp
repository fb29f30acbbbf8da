#include "db/dberror.h"

namespace qm {

DbError DbError::from(const QSqlError &error, const QString &context)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("数据库操作失败");
    if (!context.isEmpty())
        text = context + QStringLiteral("：") + text;
    return DbError(text);
}

} // namespace qm
