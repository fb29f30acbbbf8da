/*
 * Finds and runs the PostgreSQL client programs that match a server. serverMajor reads the
 * server's version. find picks a program file whose own version is at least that. databaseArgument
 * builds a quoted --dbname value. run starts the chosen program with the connection settings in
 * its environment and returns its output, so callers go serverMajor, then find, then run.
 */
#include "db/pgtools.h"

#include "app/error.h"
#include "db/query.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace qm {

namespace {

/// The major version a client program says it is, 0 when it says nothing readable.
int programMajor(const QString &program)
{
    // Asks the program for its version. A program that does not finish within ten seconds, or
    // exits non-zero, counts as version 0, so find passes it over.
    QProcess process;
    process.start(program, {QStringLiteral("--version")});
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return 0;
    // Output such as "pg_dump (PostgreSQL) 15.5" yields 15. With no match the capture is empty,
    // and toInt turns that into 0.
    static const QRegularExpression version(QStringLiteral("\\(PostgreSQL\\)\\s+(\\d+)"));
    return version.match(QString::fromUtf8(process.readAllStandardOutput())).captured(1).toInt();
}

} // namespace

int PgTools::serverMajor(Connection &connection)
{
    Query query(connection, QStringLiteral("SELECT current_setting('server_version_num')"));
    // server_version_num holds the major version times 10000 plus the minor, so 150005 / 10000
    // gives 15.
    return query.open().value(0, 0).toString().toInt() / 10000;
}

QString PgTools::find(const QString &program, int serverMajor, const QStringList &searchPath)
{
    QStringList folders;
    if (searchPath.isEmpty()) {
        folders << QStringLiteral("/usr/lib/postgresql/%1/bin").arg(serverMajor);
        folders << qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    } else {
        folders = searchPath;
    }
    for (const QString &folder : folders) {
        const QFileInfo candidate(QDir(folder).filePath(program));
        // Folders are tried in order. The first executable file whose reported version is not
        // below the server's wins, so an older program on the PATH is skipped.
        if (candidate.isFile() && candidate.isExecutable() && programMajor(candidate.absoluteFilePath()) >= serverMajor)
            return candidate.absoluteFilePath();
    }
    throw Error(QStringLiteral("找不到能用于数据库服务器（PostgreSQL %1）的 %2：请安装 Debian 软件包 postgresql-client"
                               "（或 postgresql-client-%1）后再试。")
                    .arg(serverMajor).arg(program));
}

QString PgTools::databaseArgument(const QString &database)
{
    QString quoted = database;
    // Backslashes are doubled before quotes are escaped, so the backslash added for a quote is not
    // doubled again: my'db becomes dbname='my\'db'.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QStringLiteral("--dbname=dbname='%1'").arg(quoted);
}

QByteArray PgTools::run(const QString &program, const QStringList &arguments, const ServerParams &params)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PGHOST"), params.host);
    environment.insert(QStringLiteral("PGPORT"), QString::number(params.port));
    environment.insert(QStringLiteral("PGUSER"), params.user);
    environment.insert(QStringLiteral("PGDATABASE"), params.database);
    environment.insert(QStringLiteral("PGPASSWORD"), params.password);
    environment.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        throw Error(QStringLiteral("无法运行 %1：%2").arg(program, process.errorString()));
    // Waits without a time limit, since a dump or restore can run long. Standard error is read
    // only after exit and becomes the error message.
    process.waitForFinished(-1);
    const QString said = QString::fromUtf8(process.readAllStandardError()).trimmed();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw Error(QStringLiteral("%1 没有完成：%2").arg(QFileInfo(program).fileName(), said.isEmpty() ? process.errorString() : said));
    return process.readAllStandardOutput();
}

} // namespace qm
