// Opening the two connections from config.ini, and what happens when that fails.
#include "app/loginstate.h"
#include "db/datamodule.h"
#include "db/query.h"
#include "main/main_frm.h"
#include "support/scripteddialogs.h"
#include "support/testenv.h"

#include <QApplication>
#include <QTimer>
#include <QTest>

using namespace qm;

namespace {

/// The two tables the data module opens with every connection.
void createModuleTables(Connection &c)
{
    // The two units and one user match the counts asserted after the connections open.
    c.execute(QStringLiteral("CREATE TABLE unit (id INTEGER PRIMARY KEY, unit_code VARCHAR(20), unit_name VARCHAR(20))"));
    c.execute(QStringLiteral("CREATE TABLE Sys_user (id INTEGER PRIMARY KEY, User_name VARCHAR(50), type INTEGER)"));
    c.execute(QStringLiteral("INSERT INTO unit VALUES (1, 'UN001', '件'), (2, 'UN002', '套')"));
    c.execute(QStringLiteral("INSERT INTO Sys_user VALUES (1, '超级用户', 1)"));
}

// A file created without tables serves both as System.db and as a book that lacks the unit table.
void createFile(const QString &path, bool withTables)
{
    Connection c(QStringLiteral("setup"));
    c.createFile(path);
    if (withTables)
        createModuleTables(c);
}

} // namespace

class TestConnections : public QObject
{
    Q_OBJECT

private slots:
    void opensSystemAndBookFiles()
    {
        // The configured path is written with a backslash and a lower-case folder name, yet it
        // must resolve to the files created under "DB/".
        test::TempProgramFolder folder(QStringLiteral("[DB]\nPath=db\\UserAccountBook001.db\n"));
        QDir(folder.path()).mkpath(QStringLiteral("DB"));
        createFile(folder.path() + QStringLiteral("DB/System.db"), false);
        createFile(folder.path() + QStringLiteral("DB/UserAccountBook001.db"), true); // "db\" is the same folder

        TDataModule1 module;
        module.OpenConnections();
        QVERIFY(module.ADOConnection_system.isOpen());
        // The open path uses the folder spelling on disk, "DB/", not the spelling in config.ini.
        QCOMPARE(module.ADOConnection_Main.filePath(), folder.path() + QStringLiteral("DB/UserAccountBook001.db"));
        QCOMPARE(module.ADOTable_Unit().rowCount(), 2);
        QCOMPARE(module.ADOTable_Sys_user().rows().recordCount(), 1);

        // A later login on another book reopens both and reads that book's rows.
        createFile(folder.path() + QStringLiteral("DB/Other;Book.db"), true);
        Connection other(QStringLiteral("other"));
        other.openFile(folder.path() + QStringLiteral("DB/Other;Book.db"));
        // Deleting unit 2 leaves one unit in this book, so a count of 1 below proves the reopen
        // read Other;Book.db.
        other.execute(QStringLiteral("DELETE FROM unit WHERE id = 2"));
        // The path differs from the file on disk in letter case and contains a semicolon;
        // reopening must still find the file.
        ConfigFile().writeString(QStringLiteral("DB"), QStringLiteral("Path"), QStringLiteral("DB\\other;book.db"));
        module.OpenConnections();
        QCOMPARE(module.ADOTable_Unit().rowCount(), 1);

        // The shared query keeps its rows while the command query runs.
        RowSet &rows = module.OpenSharedQuery(QStringLiteral("SELECT unit_name FROM unit WHERE unit_code = :c"), {{QStringLiteral("c"), QStringLiteral("UN001")}});
        // Only one unit remains in this book, so the update affects 1 row. The shared query's rows
        // still read the old name 件 after the command runs.
        QCOMPARE(module.ExecSharedCommand(QStringLiteral("UPDATE unit SET unit_name = :n"), {{QStringLiteral("n"), QStringLiteral("箱")}}), 1);
        QCOMPARE(rows.asString(QStringLiteral("unit_name")), QStringLiteral("件"));
    }

    void opensServerBook()
    {
        // A missing server fails the test instead of skipping it.
        if (!test::PgServer::configured())
            QFAIL("PostgreSQL test server not configured: run the tests through scripts/test.sh");
        const ServerParams db = test::PgServer::createDatabase();
        {
            Connection c(QStringLiteral("setup"));
            c.openServer(db);
            createModuleTables(c);
        }
        // Host and port are written as plain text, while the database, user and password go
        // through ScrambleSetting. DBType is lower case here and upper case in the failure rows.
        const QString ini = QStringLiteral("[SYS_Setting]\nDBType=sqlserver\n[SQL_SERVER]\nserver=%1:%2\nDatabase=%3\nUsername=%4\npassword=%5\n")
                                .arg(db.host).arg(db.port)
                                .arg(ScrambleSetting(db.database), ScrambleSetting(db.user), ScrambleSetting(db.password));
        test::TempProgramFolder folder(ini);
        QDir(folder.path()).mkpath(QStringLiteral("DB"));
        createFile(folder.path() + QStringLiteral("DB/System.db"), false);
        // With a server DBType, SoftwareInfo reports the setup as not Access.
        QVERIFY(!SoftwareInfo().IsAccess);

        TDataModule1 module;
        module.OpenConnections();
        // The main connection uses the PostgreSQL engine, and the unit table created on the server
        // gives 2 rows.
        QCOMPARE(module.ADOConnection_Main.engine(), Engine::PostgreSQL);
        QCOMPARE(module.ADOTable_Unit().rowCount(), 2);
    }

    void failureShowsMessageAndEnds_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<bool>("bookExists");
        QTest::addColumn<QString>("expected");
        // The expected value is a substring of the single error message. The empty-server row
        // expects an empty string, so any non-empty message passes for it.
        QTest::newRow("no config.ini") << QString() << true << QStringLiteral("[DB] Path");
        QTest::newRow("missing book file") << QStringLiteral("[DB]\nPath=db\\Gone.db\n") << true << QStringLiteral("Gone.db");
        QTest::newRow("book without unit table") << QStringLiteral("[DB]\nPath=db\\Bare.db\n") << false << QStringLiteral("unit");
        QTest::newRow("empty server section") << QStringLiteral("[SYS_Setting]\nDBType=SQLSERVER\n") << true << QString();
        QTest::newRow("unreachable server") << QStringLiteral("[SYS_Setting]\nDBType=SQLSERVER\n[SQL_SERVER]\nserver=/nonexistent-socket-dir:1\n") << true << QStringLiteral("nonexistent-socket-dir");
    }

    void failureShowsMessageAndEnds()
    {
        QFETCH(QString, ini);
        QFETCH(bool, bookExists);
        QFETCH(QString, expected);
        test::TempProgramFolder folder(ini);
        QDir(folder.path()).mkpath(QStringLiteral("DB"));
        createFile(folder.path() + QStringLiteral("DB/System.db"), false);
        // When bookExists is false, Bare.db has no tables, which triggers the "unit" error.
        if (bookExists)
            createFile(folder.path() + QStringLiteral("DB/Bare.db"), true);
        else
            createFile(folder.path() + QStringLiteral("DB/Bare.db"), false);

        test::ScriptedDialogsScope dialogs;
        TDataModule1 module;
        // On failure the call returns false, shows exactly one error, and leaves the event loop
        // exit code at 1.
        QVERIFY(!openConnectionsOrTerminate(module));
        const QStringList errors = dialogs->texts(QStringLiteral("error"));
        QCOMPARE(errors.size(), 1);
        QVERIFY2(!errors.first().isEmpty() && errors.first().contains(expected), qPrintable(errors.first()));
        QCOMPARE(test::loopExitCode(), 1);
        // A missing file is never created by trying to open it.
        QVERIFY(!QFile::exists(folder.path() + QStringLiteral("DB/Gone.db")));
        // The lower-case "db" folder named in config.ini must not appear as a new folder beside
        // "DB".
        QVERIFY(!QFile::exists(folder.path() + QStringLiteral("db")));
    }
};

QTEST_MAIN(TestConnections)
#include "tst_connections.moc"
