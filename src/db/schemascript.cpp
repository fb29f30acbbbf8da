/*
 * Loads SQL scripts compiled in as Qt resources, replaces each engine-specific type token, splits
 * the text into statements and runs them in order. run() chains text, expand and statements, then
 * executes each statement on the connection inside whatever transaction the caller holds. The
 * resources are registered once, on the first call to text().
 */
#include "db/schemascript.h"

#include "app/error.h"
#include "db/connection.h"
#include "db/dialect.h"

#include <QFile>
#include <QRegularExpression>

// The scripts are compiled into the static core library, whose resource
// initialiser the linker would drop unless something refers to it.
static void initialiseSchemaResources()
{
    // Q_INIT_RESOURCE has to be used outside any namespace, which is why this helper lies outside
    // qm.
    Q_INIT_RESOURCE(schema);
}

namespace qm {

QString SchemaScript::text(const QString &name)
{
    // A function-local static is initialised once, even with concurrent callers, so the resources
    // are registered exactly once.
    static const bool registered = (initialiseSchemaResources(), true);
    Q_UNUSED(registered);
    QFile file(QStringLiteral(":/schema/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("程序中缺少数据库脚本：%1").arg(name));
    return QString::fromUtf8(file.readAll());
}

QString SchemaScript::expand(const QString &script, const Dialect &dialect)
{
    // With caseInsensitiveText() returning T, "code ${text:20}" becomes "code T CHECK
    // (length(code) <= 20)": the captured column name is repeated inside the CHECK.
    static const QRegularExpression sized(QStringLiteral("(\\w+)\\s+\\$\\{text:(\\d+)\\}"));
    QStringList code;
    for (const QString &line : script.split(QLatin1Char('\n'))) {
        // Comment lines are dropped before expansion, so a token mentioned in a comment can
        // neither be expanded nor set off the unknown-token error.
        if (!line.trimmed().startsWith(QLatin1String("--")))
            code << line;
    }
    QString out = code.join(QLatin1Char('\n'));
    out.replace(sized, QStringLiteral("\\1 %1 CHECK (length(\\1) <= \\2)").arg(dialect.caseInsensitiveText()));
    out.replace(QStringLiteral("${text}"), dialect.caseInsensitiveText());
    out.replace(QStringLiteral("${key}"), dialect.autoKeyColumn());
    out.replace(QStringLiteral("${datetime}"), dialect.dateTimeType());
    out.replace(QStringLiteral("${blob}"), dialect.binaryType());
    // Any "${" left after all replacements is an unknown token, and the script is rejected before
    // anything runs.
    if (out.contains(QStringLiteral("${")))
        throw Error(QStringLiteral("数据库脚本中有未知的类型标记"));
    return out;
}

QStringList SchemaScript::statements(const QString &expanded)
{
    QStringList result;
    QString current;
    // A ";" inside a dollar-quoted function body or a trigger's BEGIN ... END
    // belongs to the statement around it.
    bool inDollarQuote = false;
    bool inTriggerBody = false;
    const QStringList lines = expanded.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("--")))
            continue;
        // A trigger body starts at a line holding only BEGIN while the pending statement starts
        // with CREATE TRIGGER, and it ends at a line holding only "END;".
        if (trimmed.compare(QLatin1String("BEGIN"), Qt::CaseInsensitive) == 0
            && current.trimmed().startsWith(QLatin1String("CREATE TRIGGER"), Qt::CaseInsensitive))
            inTriggerBody = true;
        else if (inTriggerBody && trimmed.compare(QLatin1String("END;"), Qt::CaseInsensitive) == 0)
            inTriggerBody = false;
        // Only an odd count toggles the state: a line holding both an opening and a closing "$$"
        // leaves it unchanged.
        if (line.count(QLatin1String("$$")) % 2 == 1)
            inDollarQuote = !inDollarQuote;
        current += line + QLatin1Char('\n');
        if (!inDollarQuote && !inTriggerBody && trimmed.endsWith(QLatin1Char(';'))) {
            current = current.trimmed();
            // The trailing ";" is removed, so each statement is handed to the engine without its
            // terminator.
            current.chop(1);
            result << current;
            current.clear();
        }
    }
    // A last statement that lacks a closing ";" is still returned.
    if (!current.trimmed().isEmpty())
        result << current.trimmed();
    return result;
}

QString SchemaScript::accountBookTriggers(const Dialect &dialect)
{
    return dialect.isSQLite() ? QStringLiteral("account_book_triggers_sqlite.sql")
                              : QStringLiteral("account_book_triggers_postgresql.sql");
}

void SchemaScript::run(Connection &connection, const QString &name)
{
    const QStringList list = statements(expand(text(name), connection.dialect()));
    for (const QString &statement : list)
        connection.execute(statement);
}

} // namespace qm
