// Backups of a book on the PostgreSQL server through pg_dump and pg_restore:
// written and checked, kept by the generations rule, restored after the
// checks into a new database that takes the book's name, refused (with
// nothing changed) for a damaged dump or while another workstation is
// connected, and the package named when the programs are missing.
#include "app/error.h"
#include "db/backupfolder.h"
#include "db/connection.h"
#include "db/pgtools.h"
#include "db/query.h"
#include "db/serverbookbackup.h"
#include "support/installedbook.h"
#include "support/testenv.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using namespace qm;

namespace {

int unitCount(const ServerParams &params)
{
    Connection book(QStringLiteral("qm_test_units_") + QUuid::createUuid().toString(QUuid::Id128));
    book.openServer(params);
    return Query(book, QStringLiteral("SELECT COUNT(*) FROM unit")).open().value(0, 0).toInt();
}

void addUnits(const ServerParams &params, int count)
{
    Connection book(QStringLiteral("qm_test_add_") + QUuid::createUuid().toString(QUuid::Id128));
    book.openServer(params);
    Query insert(book, QStringLiteral("INSERT INTO unit (unit_code, Unit_name) VALUES (:code, :name)"));
    for (int i = 0; i < count; ++i)
        insert.bind(QStringLiteral("code"), QStringLiteral("S%1").arg(i)).bind(QStringLiteral("name"), QStringLiteral("单位")).execute();
}

/// Databases on the server whose name starts with `prefix`.
int databasesNamed(const QString &prefix)
{
    Connection admin(QStringLiteral("qm_test_admin_") + QUuid::createUuid().toString(QUuid::Id128));
    admin.openServer(test::PgServer::adminParams());
    Query query(admin, QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname LIKE :prefix"));
    return query.bind(QStringLiteral("prefix"), prefix + QStringLiteral("%")).open().value(0, 0).toInt();
}

/// A new installed book on the server with `units` units.
ServerParams newBook(int units)
{
    const ServerParams params = test::PgServer::createDatabase();
    {
        Connection book(QStringLiteral("qm_test_install_") + params.database);
        book.openServer(params);
        test::installAccountBook(book);
    }
    addUnits(params, units);
    return params;
}

} // namespace

class TestServerBackups : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        if (!test::PgServer::configured())
            QFAIL("PostgreSQL test server not configured: run the tests through scripts/test.sh");
    }

    void missingProgramsNameTheirPackage()
    {
        QTemporaryDir empty;
        QString said;
        try {
            PgTools::find(QStringLiteral("pg_dump"), 15, {empty.path()});
        } catch (const Error &error) {
            said = error.message();
        }
        QVERIFY2(said.contains(QStringLiteral("pg_dump")) && said.contains(QStringLiteral("postgresql-client")), qPrintable(said));
        // A program older than the server does not do either.
        QVERIFY_THROWS_EXCEPTION(Error, PgTools::find(QStringLiteral("pg_dump"), 99));
        QVERIFY(!PgTools::find(QStringLiteral("pg_dump"), 10).isEmpty());
    }

    // A backup, a change, a restore: the book is as it was at the backup,
    // and what the restore replaced is in the backup folder.
    void backupAndRestoreTheBook()
    {
        QTemporaryDir dir;
        BackupSettings settings;
        settings.folder = dir.path();
        const ServerParams params = newBook(3);
        const QString backup = ServerBookBackup::write(params, settings, QDateTime(QDate(2026, 12, 1), QTime(18, 0)));
        QVERIFY2(backup.endsWith(QStringLiteral("-20261201-180000.dump")), qPrintable(backup));
        QVERIFY(ServerBookBackup::daily(params, settings, QDateTime(QDate(2026, 12, 1), QTime(20, 0))).isEmpty());
        addUnits(params, 5);
        QCOMPARE(unitCount(params), 8);

        const RestoreResult result = ServerBookBackup::restore(params, backup, settings, QDateTime(QDate(2026, 12, 2), QTime(9, 0)));
        QCOMPARE(unitCount(params), 3);
        QVERIFY(!result.upgraded);
        QVERIFY(result.replacedBackup.endsWith(QStringLiteral("-20261202-090000.dump")));
        QCOMPARE(BackupFolder(dir.path()).list(params.database).size(), 2);
        // The replaced book, restored in turn, has what it had.
        ServerBookBackup::restore(params, result.replacedBackup, settings, QDateTime(QDate(2026, 12, 2), QTime(9, 5)));
        QCOMPARE(unitCount(params), 8);
        QCOMPARE(databasesNamed(params.database + QStringLiteral("_re")), 0);
        test::PgServer::dropDatabase(params.database);
    }

    // A damaged dump, a dump of something else, and a book in use are
    // refused with the reason, and nothing changes.
    void refusalsChangeNothing_data()
    {
        QTest::addColumn<QString>("case_");
        QTest::addColumn<QString>("reason");
        QTest::newRow("dump cut short") << QStringLiteral("truncate") << QStringLiteral("不是服务器账本的备份");
        // The table of contents reads, the data does not: the restore's transaction is undone.
        QTest::newRow("dump cut near its end") << QStringLiteral("truncate-end") << QStringLiteral("备份文件无法恢复");
        QTest::newRow("not a dump") << QStringLiteral("text") << QStringLiteral("不是服务器账本的备份");
        QTest::newRow("another workstation connected") << QStringLiteral("busy") << QStringLiteral("其他工作站");
    }
    void refusalsChangeNothing()
    {
        QFETCH(QString, case_);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        BackupSettings settings;
        settings.folder = dir.path();
        const ServerParams params = newBook(4);
        QString backup = ServerBookBackup::write(params, settings, QDateTime(QDate(2026, 12, 1), QTime(18, 0)));
        addUnits(params, 2);
        QFile file(backup);
        if (case_ != QLatin1String("busy")) {
            QVERIFY(file.open(QIODevice::ReadWrite));
            QByteArray bytes = file.readAll();
            if (case_ == QLatin1String("truncate"))
                bytes.truncate(bytes.size() * 2 / 3);
            else if (case_ == QLatin1String("truncate-end"))
                bytes.truncate(bytes.size() - 300);
            else
                bytes = QByteArray("not a dump\n").repeated(100);
            file.resize(0);
            file.write(bytes);
            file.close();
        }
        Connection workstation(QStringLiteral("qm_test_workstation"));
        if (case_ == QLatin1String("busy"))
            workstation.openServer(params);

        QString refusal;
        try {
            ServerBookBackup::restore(params, backup, settings, QDateTime(QDate(2026, 12, 2), QTime(9, 0)));
        } catch (const Error &error) {
            refusal = error.message();
        }
        QVERIFY2(refusal.contains(reason), qPrintable(refusal));
        workstation.close();
        QCOMPARE(unitCount(params), 6);
        QCOMPARE(databasesNamed(params.database + QStringLiteral("_re")), 0);
        test::PgServer::dropDatabase(params.database);
    }
};

QTEST_MAIN(TestServerBackups)
#include "tst_serverbackups.moc"
