#pragma once

#include <QString>
#include <QStringList>

namespace qm {

class Connection;
class Dialect;

/// A script of SQL statements compiled into the program (`:/schema/<name>`),
/// written once for both engines. The few column types that differ are
/// tokens that expand per engine:
///
/// - `${key}`: a surrogate integer key the database assigns;
/// - `name ${text:N}`: case-insensitive text of at most N characters
///   (the size is a CHECK constraint on both engines);
/// - `${text}`: case-insensitive text without a size limit;
/// - `${datetime}`: a date with time;
/// - `${blob}`: bytes (a picture).
///
/// Statements end with ";" at the end of a line, except inside a
/// dollar-quoted body or a trigger's BEGIN ... END (which ends at "END;");
/// lines starting with "--" are comments.
class SchemaScript
{
public:
    /// The system database: the list of account books.
    static QString systemDatabase() { return QStringLiteral("system_database.sql"); }
    /// The tables of an account book.
    static QString accountBookTables() { return QStringLiteral("account_book.sql"); }
    /// The views of an account book.
    static QString accountBookViews() { return QStringLiteral("account_book_views.sql"); }
    /// The triggers of an account book, in the form of `dialect`'s engine.
    static QString accountBookTriggers(const Dialect &dialect);
    /// The starting rows of an account book that need no values from outside.
    static QString accountBookRows() { return QStringLiteral("account_book_rows.sql"); }

    /// The text of a compiled-in script. Throws qm::Error when there is none.
    static QString text(const QString &name);
    /// The script without comment lines, its tokens expanded for `dialect`.
    static QString expand(const QString &script, const Dialect &dialect);
    /// The statements of an expanded script, in order, without comments.
    static QStringList statements(const QString &expanded);
    /// Runs a compiled-in script on `connection` (the caller owns the transaction).
    static void run(Connection &connection, const QString &name);
};

} // namespace qm
