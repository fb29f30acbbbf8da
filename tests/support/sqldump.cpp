/*
 * Loads database dumps made by the engines' own tools into a test database. The file is read as
 * UTF-8 and psql backslash lines are dropped. SchemaScript splits the rest into statements, which
 * run in one transaction on the caller's connection; any error rolls that transaction back and is
 * rethrown.
 */
#include "support/sqldump.h"

#include "app/error.h"
#include "db/connection.h"
#include "db/schemascript.h"

#include <QFile>

namespace qm::test {

QString fixtureBooksDir()
{
    // QM_SOURCE_DIR from the environment wins over the compiled-in source path; the result ends
    // with "/".
    return qEnvironmentVariable("QM_SOURCE_DIR", QStringLiteral(QM_TEST_SOURCE_DIR)) + QStringLiteral("/tests/upgrade/books/");
}

void loadSqlDump(Connection &connection, const QString &file)
{
    QFile dump(file);
    if (!dump.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("无法读取 %1").arg(file));
    QStringList lines;
    for (const QString &line : QString::fromUtf8(dump.readAll()).split(QLatin1Char('\n'))) {
        // psql meta-commands are no SQL.
        if (!line.startsWith(QLatin1Char('\\')))
            lines << line;
    }
    connection.beginTransaction();
    try {
        for (const QString &statement : SchemaScript::statements(lines.join(QLatin1Char('\n')))) {
            // Only the first 40 characters are tested, upper-cased, so the skip list matches
            // whatever the case.
            const QString head = statement.left(40).toUpper();
            // The dump's own transaction, foreign-key switch and session
            // settings give way to ours.
            if (head.startsWith(QLatin1String("BEGIN TRANSACTION")) || head == QLatin1String("COMMIT")
                || head.startsWith(QLatin1String("PRAGMA")) || head.startsWith(QLatin1String("SET "))
                || head.startsWith(QLatin1String("SELECT PG_CATALOG.SET_CONFIG")))
                continue;
            connection.execute(statement);
        }
        connection.commit();
    } catch (...) {
        // Rolls back whatever part of the dump has already run, then rethrows the same exception.
        connection.rollback();
        throw;
    }
}

} // namespace qm::test
