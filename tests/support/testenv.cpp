/*
 * Test environments. TempProgramFolder builds a program folder in a QTemporaryDir, and the login
 * state is set up and released with it. PgServer reaches the PostgreSQL server named by the
 * QM_TEST_* variables and makes or drops throwaway databases through admin connections opened per
 * call. openEmptyDatabase picks a new SQLite file or a new server database according to the
 * engine. The engine-row helpers run a data-driven test once per engine and read the engine back
 * in the test body.
 */
#include "support/testenv.h"

#include "app/loginstate.h"
#include "db/dberror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QCoreApplication>
#include <QUuid>

namespace qm::test {

TempProgramFolder::TempProgramFolder(const QString &ini)
{
    // The program's subfolders are made before the login state is initialised over the folder.
    QDir(mDir.path()).mkpath(QStringLiteral("Report"));
    QDir(mDir.path()).mkpath(QStringLiteral("Resource"));
    QDir(mDir.path()).mkpath(QStringLiteral("Pic/Goods"));
    // A null ini writes no config.ini, while an empty but non-null one writes an empty file.
    if (!ini.isNull())
        writeFile(QStringLiteral("config.ini"), ini.toUtf8());
    initialiseLoginState(mDir.path());
}

TempProgramFolder::~TempProgramFolder() { releaseLoginState(); }

QString TempProgramFolder::path() const { return mDir.path() + QLatin1Char('/'); }

void TempProgramFolder::writeFile(const QString &relative, const QByteArray &contents) const
{
    const QString full = path() + relative;
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    // A write failure ends the whole test process with qFatal instead of failing one test.
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(full));
    file.write(contents);
}

void TempProgramFolder::installShippedTemplates() const
{
    // No fallback here: with QM_SOURCE_DIR unset the path becomes /resources/Report at the root.
    const QDir shipped(QString::fromLocal8Bit(qgetenv("QM_SOURCE_DIR")) + QStringLiteral("/resources/Report"));
    const QStringList names = shipped.entryList(QDir::Files);
    if (names.isEmpty())
        qFatal("no shipped templates in %s (QM_SOURCE_DIR)", qPrintable(shipped.path()));
    for (const QString &name : names) {
        QFile source(shipped.filePath(name));
        if (!source.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(source.fileName()));
        writeFile(QStringLiteral("Report/") + name, source.readAll());
    }
}

bool PgServer::configured() { return !qEnvironmentVariableIsEmpty("QM_TEST_PGHOST"); }

ServerParams PgServer::adminParams()
{
    ServerParams params;
    params.host = qEnvironmentVariable("QM_TEST_PGHOST");
    params.port = qEnvironmentVariableIntValue("QM_TEST_PGPORT");
    // An unset or non-numeric port reads as 0 and becomes 5432.
    if (params.port == 0)
        params.port = 5432;
    params.user = qEnvironmentVariable("QM_TEST_PGUSER", QStringLiteral("postgres"));
    params.password = qEnvironmentVariable("QM_TEST_PGPASSWORD");
    params.database = QStringLiteral("postgres");
    return params;
}

namespace {
void runAdmin(const QString &sql)
{
    // A new UUID in each connection name, so repeated admin connections never share a name.
    Connection admin(QStringLiteral("qm_test_admin_") + QUuid::createUuid().toString(QUuid::Id128));
    admin.openServer(PgServer::adminParams());
    admin.execute(sql);
}
} // namespace

ServerParams PgServer::createDatabase()
{
    ServerParams params = adminParams();
    // Sixteen hex digits of a UUID after a letter prefix give a name that is new on each call and
    // valid without quoting.
    params.database = QStringLiteral("qm_test_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
    runAdmin(QStringLiteral("CREATE DATABASE ") + params.database);
    // Extensions belong to one database, so citext is created over a second connection on the new
    // database.
    Connection db(QStringLiteral("qm_test_ext_") + params.database);
    db.openServer(params);
    db.execute(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
    return params;
}

void PgServer::dropDatabase(const QString &name)
{
    // WITH (FORCE) drops the database even while sessions are still connected to it.
    runAdmin(QStringLiteral("DROP DATABASE IF EXISTS ") + name + QStringLiteral(" WITH (FORCE)"));
}

bool openEmptyDatabase(Connection &connection, Engine engine, const QString &dir)
{
    if (engine == Engine::SQLite) {
        // A new UUID-named file in dir on each call, so two databases of one test never share a
        // file.
        connection.createFile(dir + QStringLiteral("/") + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".db"));
        return true;
    }
    if (!PgServer::configured()) {
        QTest::qFail("PostgreSQL test server not configured: run the tests through scripts/test.sh", __FILE__, __LINE__);
        return false;
    }
    connection.openServer(PgServer::createDatabase());
    return true;
}

int loopExitCode()
{
    // If nothing ends the loop within 5 s, the timer exits it with -1.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(-1); });
    return QCoreApplication::exec();
}

void addEngineRows()
{
    QTest::addColumn<int>("engine");
    QTest::newRow("sqlite") << int(Engine::SQLite);
    QTest::newRow("postgresql") << int(Engine::PostgreSQL);
}

void addRowsForEachEngine(const std::function<void(int engine, const QString &name)> &add)
{
    // The caller declares the column "engine"; this only supplies the two engines and their name
    // prefixes.
    add(int(Engine::SQLite), QStringLiteral("sqlite"));
    add(int(Engine::PostgreSQL), QStringLiteral("postgresql"));
}

Engine currentEngine()
{
    // Reads the int in column "engine" of the current data row and casts it back, so it needs rows
    // made by addEngineRows or addRowsForEachEngine.
    return Engine(*static_cast<const int *>(QTest::qData("engine", QMetaType::Int)));
}

} // namespace qm::test
