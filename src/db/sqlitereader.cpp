/*
 * Reads a SELECT's rows through the SQLite C interface on the handle beneath a Qt connection. read
 * prepares the text and declines with nullopt whatever it cannot bind or return as the driver
 * would. It then binds the values through bindValue and steps the rows, turning each cell into a
 * QVariant with columnValue and a per-column LastText cache. RowSet::fromCells receives the flat
 * cells together with the column names.
 */
#include "db/sqlitereader.h"

#include "db/dberror.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <cstring>
#include <sqlite3.h>

namespace qm {

sqlite3 *sqliteHandleOf(const QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // Only a handle whose type is named exactly "sqlite3*" belongs to the SQLite library; any
    // other driver gives null.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

namespace {

/// Finalizes the statement however the read ends.
struct Statement
{
    sqlite3_stmt *stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// Any type not listed returns false, so read declines; a null value of any type binds SQL NULL.
bool bindValue(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    if (value.isNull())
        return sqlite3_bind_null(stmt, index) == SQLITE_OK;
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString text = value.toString();
        // The length is in bytes, two per UTF-16 unit; SQLITE_TRANSIENT makes SQLite copy the text
        // before it goes out of scope.
        return sqlite3_bind_text16(stmt, index, text.utf16(), int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(stmt, index, value.toLongLong()) == SQLITE_OK;
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, index, value.toDouble()) == SQLITE_OK;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    default:
        return false;
    }
}

/// The last text read from each column. Reports repeat texts row after row
/// (the month, the firm's name, a client's name): a repeated text shares the
/// string read before instead of being decoded and stored once more.
struct LastText
{
    QByteArray utf8;
    // Invalid until the first text, so an empty first text is not taken for a repeat.
    QVariant value;
};

// Goes by the cell's storage class in this row, not by the declared column type.
QVariant columnValue(sqlite3_stmt *stmt, int column, LastText &last)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, column)), sqlite3_column_bytes(stmt, column)));
    default: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
        const int size = sqlite3_column_bytes(stmt, column);
        // Example: three rows with the same month: the first decodes and caches it, and the next
        // two match size and bytes and return the cached variant.
        if (last.value.isValid() && last.utf8.size() == size && std::memcmp(last.utf8.constData(), text, size_t(size)) == 0)
            return last.value;
        // The text pointer lasts only until the next step, so the bytes are copied before being
        // kept.
        last.utf8 = QByteArray(text, size);
        last.value = QVariant(QString::fromUtf8(text, size));
        return last.value;
    }
    }
}

} // namespace

std::optional<RowSet> SqliteReader::read(const QSqlDatabase &db, const QString &sql, const Values &values)
{
    sqlite3 *handle = sqliteHandleOf(db);
    if (!handle)
        return std::nullopt;
    const QByteArray utf8 = sql.toUtf8();
    Statement s;
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(handle, utf8.constData(), int(utf8.size()), &s.stmt, &tail) != SQLITE_OK || !s.stmt)
        return std::nullopt;
    if (tail && !QByteArray(tail).trimmed().isEmpty())
        return std::nullopt;
    const int columns = sqlite3_column_count(s.stmt);
    if (columns == 0)
        return std::nullopt;

    // Every placeholder is a :name that is bound, and every value has its placeholder.
    const int parameters = sqlite3_bind_parameter_count(s.stmt);
    // Equal counts, plus every name resolving below, make the match one to one.
    if (parameters != values.size())
        return std::nullopt;
    for (const auto &[name, value] : values) {
        // Names in values lack the colon; index 0 means no such placeholder.
        const int index = sqlite3_bind_parameter_index(s.stmt, (QLatin1Char(':') + name).toUtf8().constData());
        if (index <= 0 || !bindValue(s.stmt, index, value))
            return std::nullopt;
    }

    QStringList names;
    for (int i = 0; i < columns; ++i)
        names << QString::fromUtf8(sqlite3_column_name(s.stmt, i)).remove(QLatin1Char('"'));
    QVector<QVariant> cells;
    QVector<LastText> last(columns);
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i)
            cells.append(columnValue(s.stmt, i, last[i]));
    }
    // Rows may already have been stepped, so a failure here throws rather than declining; the
    // SQLite result code becomes the native code.
    if (result != SQLITE_DONE)
        throw DbError::from(QSqlError(QStringLiteral("Unable to fetch row"), QString::fromUtf8(sqlite3_errmsg(handle)),
                                      QSqlError::StatementError, QString::number(result)));
    return RowSet::fromCells(names, std::move(cells));
}

} // namespace qm
