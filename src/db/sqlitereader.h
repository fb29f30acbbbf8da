#pragma once

#include "db/rowset.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>
#include <utility>

class QSqlDatabase;
struct sqlite3;

namespace qm {

/// Reads a SELECT's rows straight from the SQLite library on the connection's
/// own handle, giving the values Qt's driver gives (integers as qlonglong,
/// reals as double, text as QString, blobs as QByteArray, NULL as a null
/// QString). Qt's driver converts every text to UTF-16 inside SQLite and
/// copies each value twice on its way out; large reports read a third faster
/// without that.
///
/// It declines (returns nothing, having changed nothing) whatever it does not
/// handle exactly as the driver would: a statement that does not prepare or
/// has a second command, placeholders that the values do not match one to
/// one, a value of another type, a statement without result columns. The
/// caller then runs the statement through Qt, which reports such faults in
/// its own words.
/// The SQLite library's handle of an open SQLite connection; null for any other.
sqlite3 *sqliteHandleOf(const QSqlDatabase &db);

class SqliteReader
{
public:
    using Values = QVector<std::pair<QString, QVariant>>; ///< names without the ':'

    /// Values already in their stored form (see Query::storedForm).
    /// Throws DbError when SQLite fails while stepping through the rows.
    static std::optional<RowSet> read(const QSqlDatabase &db, const QString &sql, const Values &values);
};

} // namespace qm
