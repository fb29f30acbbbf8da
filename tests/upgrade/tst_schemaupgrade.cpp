// Account books made by earlier versions of the program (kept as SQL dumps
// under tests/upgrade/books) brought to the current version on both
// engines: the same design as a new book, every row and value kept, the
// kept totals right, all or nothing when a step fails or the process dies,
// and a book newer than the program left alone.
#include "app/error.h"
#include "app/gzipfile.h"
#include "db/builtinaccounts.h"
#include "db/connection.h"
#include "db/guardedoperations.h"
#include "db/installation.h"
#include "db/installationcheck.h"
#include "db/query.h"
#include "db/schemacatalogue.h"
#include "db/schemaupgrade.h"
#include "reports/statisticsstatements.h"
#include "support/installedbook.h"
#include "support/sqldump.h"
#include "support/testenv.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace qm;
using qm::reports::StatisticsCriteria;
using qm::reports::StatisticsStatement;
using qm::reports::StatisticsStatements;

namespace {

struct Fixture
{
    const char *name;
    int version;
};

/// The books of earlier versions: the end of the first round of building,
/// and the main line before schema versions existed.
const Fixture kFixtures[] = {{"book-82b16d6", 1}, {"book-6a7a464", 3}};

// Builds the dump path by appending to fixtureBooksDir() with no separator, so that folder path
// must end in one. For example, "book-82b16d6" on SQLite gives "<dir>book-82b16d6.sqlite.sql".
// Every engine other than SQLite gets the PostgreSQL suffix.
QString dumpFile(const QString &name, Engine engine)
{
    return test::fixtureBooksDir() + name + (engine == Engine::SQLite ? QStringLiteral(".sqlite.sql") : QStringLiteral(".postgresql.sql"));
}

/// Opens `connection` on a new database of the current engine row holding the fixture `name`.
bool openFixture(Connection &connection, const QString &name, const QString &dir)
{
    // When no empty database can be opened for this engine, false goes back to the caller. Each
    // caller then returns from its test without running any check.
    if (!test::openEmptyDatabase(connection, test::currentEngine(), dir))
        return false;
    test::loadSqlDump(connection, dumpFile(name, test::currentEngine()));
    return true;
}

/// A value in a form that compares equal across a change of column type
/// (an integer and the same decimal are the same money).
QString comparable(const QVariant &value)
{
    // Null gets a fixed marker, so a null cell and an empty string never compare equal.
    if (value.isNull())
        return QStringLiteral("<null>");
    // Every integer type and double is printed through double with four decimals, so 3 and 3.0
    // both become "3.0000". That lets a money column that changed from integer to decimal compare
    // equal before and after the upgrade. Every other type falls through to toString().
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Double:
        return QString::number(value.toDouble(), 'f', 4);
    default:
        break;
    }
    return value.toString();
}

/// Each table's columns, as the book has them.
QMap<QString, QStringList> columnsOf(Connection &book)
{
    // The keys are table names as the catalogue reports them. The map keeps them sorted, so
    // callers walk the tables in a fixed order.
    QMap<QString, QStringList> columns;
    const SchemaCatalogue catalogue = SchemaCatalogue::read(book);
    for (auto it = catalogue.tables.cbegin(); it != catalogue.tables.cend(); ++it) {
        QStringList names;
        // A column's name is the first space-separated word of its catalogue line, so a line such
        // as "Price REAL" yields "Price".
        for (const QString &line : it->columns)
            names << line.section(QLatin1Char(' '), 0, 0);
        columns.insert(it.key(), names);
    }
    return columns;
}

/// Every row of `table` over `columns`, each row one text, sorted.
QStringList rowsOf(Connection &book, const QString &table, const QStringList &columns)
{
    // Table and column names go into the SQL text as they are, not as bound values. They come from
    // the catalogue or from fixed lists in this file.
    Query query(book, QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), table));
    // rows refers to what open() returns, and every read happens in this function while query is
    // still in scope.
    const RowSet &rows = query.open();
    QStringList out;
    for (int row = 0; row < rows.recordCount(); ++row) {
        QStringList cells;
        for (int c = 0; c < rows.fieldCount(); ++c)
            cells << comparable(rows.value(row, c));
        out << cells.join(QLatin1Char('|'));
    }
    // Sorting removes the engine's row order, so two lists are equal whenever they hold the same
    // rows, whatever order they were read in.
    out.sort();
    return out;
}

/// A hash of each table's rows over the columns it has now.
QMap<QString, QByteArray> rowHashes(Connection &book, const QMap<QString, QStringList> &columns)
{
    QMap<QString, QByteArray> hashes;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        // sqlite_sequence is SQLite's own AUTOINCREMENT bookkeeping, not book data, so it stays
        // out of every comparison.
        if (it.key() == QLatin1String("sqlite_sequence"))
            continue;
        // A table's sorted rows are joined by newlines and hashed with SHA-256 to hex. Two maps
        // compare equal only when every table has the same rows over the same column list.
        hashes.insert(it.key(), QCryptographicHash::hash(rowsOf(book, it.key(), it.value()).join(QLatin1Char('\n')).toUtf8(),
                                                         QCryptographicHash::Sha256).toHex());
    }
    return hashes;
}

/// The figures of the three statistics over every date.
QStringList statistics(Connection &book)
{
    // A default-built criteria, which the statement builders take as every date.
    StatisticsCriteria all;
    QStringList figures;
    // Each statement is built for this connection's dialect. Each carries its SQL and the named
    // values to bind into it.
    const StatisticsStatement statements[] = {StatisticsStatements::income(book.dialect(), all),
                                              StatisticsStatements::expense(book.dialect(), all),
                                              StatisticsStatements::profit(book.dialect(), all)};
    for (const StatisticsStatement &statement : statements) {
        Query query(book, statement.sql);
        for (auto it = statement.values.cbegin(); it != statement.values.cend(); ++it)
            query.bind(it.key(), it.value());
        const RowSet &rows = query.open();
        for (int row = 0; row < rows.recordCount(); ++row) {
            QStringList cells;
            // Only the fields from this list that the statement actually returns are taken, always
            // in this order. That lets one loop serve three statements with different result
            // columns, and a field a statement lacks is skipped rather than read as null.
            for (const char *field : {"PayMonth", "BillNo", "PayPrice", "totalprice", "subject", "Price"}) {
                if (rows.fieldIndex(QLatin1String(field)) >= 0)
                    cells << comparable(rows.value(row, QLatin1String(field)));
            }
            figures << cells.join(QLatin1Char('|'));
        }
        // A "--" closes each statement's figures, so a row cannot move from one statement's
        // figures to another's and still compare equal.
        figures << QStringLiteral("--");
    }
    return figures;
}

// Installs a new book in a connection of its own and reads its design. An empty catalogue comes
// back when the install fails, and the caller catches that by requiring non-empty tables.
SchemaCatalogue newBookCatalogue(Engine engine, const QString &dir)
{
    // A connection name of its own, distinct from the name of the book under test, which stays
    // open at the same time.
    Connection fresh(QStringLiteral("qm_test_fresh_book"));
    if (!test::openInstalledBook(fresh, engine, dir))
        return {};
    return SchemaCatalogue::read(fresh);
}

// Binds key to :k and returns the first cell of the first row as a double; the SQL must use
// exactly that one parameter.
double money(Connection &book, const QString &sql, const QString &key)
{
    Query query(book, sql);
    query.bind(QStringLiteral("k"), key);
    return query.open().value(0, 0).toDouble();
}

QString adminTool()
{
    // The admin tool is looked for in a bin folder beside the test binary's folder.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/quillmoor-admin");
}

// Adds one data row for each fixture on each of the two engines: two fixtures give four rows,
// named like "book-82b16d6/sqlite". The engine is stored as an int.
void addFixtureRows()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("version");
    for (const Fixture &fixture : kFixtures) {
        for (Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
            QTest::newRow(qPrintable(QStringLiteral("%1/%2").arg(QLatin1String(fixture.name),
                                                                 engine == Engine::SQLite ? QStringLiteral("sqlite") : QStringLiteral("postgresql"))))
                << int(engine) << QString::fromLatin1(fixture.name) << fixture.version;
        }
    }
}

} // namespace

class TestSchemaUpgrade : public QObject
{
    Q_OBJECT

private slots:
    void upgradedBookEqualsNewBook_data() { addFixtureRows(); }
    void upgradedBookEqualsNewBook()
    {
        QFETCH(QString, fixture);
        QFETCH(int, version);
        QTemporaryDir dir;
        Connection book(QStringLiteral("qm_test_upgrade"));
        // With no database for this engine, the test returns here without checks.
        if (!openFixture(book, fixture, dir.path()))
            return;

        SchemaUpgrade upgrade(book, DatabaseKind::AccountBook);
        QCOMPARE(upgrade.version(), version);
        QVERIFY(upgrade.needed());
        QVERIFY(!upgrade.tooNew());
        // One pending step is expected per version between the book's and the current one. For
        // example, from version 3 with current N there are N − 3 steps, so steps must be numbered
        // one per version.
        QCOMPARE(upgrade.pendingSteps().size(), SchemaVersion::current(DatabaseKind::AccountBook) - version);

        // The columns whose values must stay: all the book has, but the
        // captions of the guarded operations, which the rights step corrects.
        QMap<QString, QStringList> oldColumns = columnsOf(book);
        // On PostgreSQL there is no such table and this remove does nothing.
        oldColumns.remove(QStringLiteral("sqlite_sequence"));
        // The catalogue reports table names in lower case, hence this key. Dropping action_title
        // keeps the corrected captions from counting as lost values.
        oldColumns[QStringLiteral("sys_operation_table")].removeAll(QStringLiteral("action_title"));
        QMap<QString, QStringList> keptRows;
        for (auto it = oldColumns.cbegin(); it != oldColumns.cend(); ++it)
            keptRows.insert(it.key(), rowsOf(book, it.key(), it.value()));
        const QStringList oldStatistics = statistics(book);
        // The fixture must have figures in March 2024, so the later statistics comparison is not
        // two empty lists that trivially match.
        QVERIFY(!oldStatistics.filter(QStringLiteral("2024-03")).isEmpty());

        QStringList progress;
        // The callback gathers each announced step title. A non-empty list shows that progress was
        // reported during the run.
        const QString backup = upgrade.upgrade([&](const UpgradeProgress &p) { progress << p.title; });
        QVERIFY(!progress.isEmpty());
        // On SQLite the upgrade first writes a gzip copy of the book, named "...-v<old
        // version>.db.gz", into Backup/ beside the book. The copy is expanded into the temp folder
        // and opened, to prove that it still holds the old version.
        if (book.dialect().isSQLite()) {
            // Without a program folder the backup folder is Backup/ beside the book.
            QVERIFY2(QFileInfo(backup).fileName().endsWith(QStringLiteral("-v%1.db.gz").arg(version)), qPrintable(backup));
            QCOMPARE(QFileInfo(backup).absolutePath(), QFileInfo(book.filePath()).absolutePath() + QStringLiteral("/Backup"));
            const QString expanded = dir.filePath(QStringLiteral("expanded.db"));
            GzipFile::expand(backup, expanded);
            Connection copy(QStringLiteral("qm_test_backup"));
            copy.openFile(expanded);
            QCOMPARE(SchemaVersion::of(copy, DatabaseKind::AccountBook), version);
        } else {
            // PostgreSQL makes no backup file, so the returned path is empty.
            QVERIFY(backup.isEmpty());
        }

        // The design of a new book, as the engine reports it.
        const SchemaCatalogue fresh = newBookCatalogue(test::currentEngine(), dir.path());
        QVERIFY(!fresh.tables.isEmpty());
        const SchemaCatalogue upgraded = SchemaCatalogue::read(book);
        const QStringList differences = SchemaCatalogue::differences(fresh, upgraded);
        // differences() lists every mismatch between the two designs, and the list is printed on
        // failure.
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));

        // Every row and value of those columns is there; only the rights
        // tables and the version record gain rows.
        QVERIFY(!keptRows.value(QStringLiteral("sys_operation_table")).isEmpty());
        for (auto it = keptRows.cbegin(); it != keptRows.cend(); ++it) {
            const QStringList &before = it.value();
            const QStringList after = rowsOf(book, it.key(), oldColumns.value(it.key()));
            // Only these three tables may gain rows. Each of them must still contain every old
            // row, compared over the old columns, while every other table must match exactly.
            const bool grows = it.key() == QLatin1String("sys_operation_table") || it.key() == QLatin1String("sys_user_operation")
                               || it.key() == QLatin1String("sys_schema_version");
            if (!grows) {
                QVERIFY2(after == before, qPrintable(it.key()));
            } else {
                for (const QString &row : before)
                    QVERIFY2(after.contains(row), qPrintable(it.key() + QStringLiteral(": ") + row));
            }
        }

        // The check passes; the kept totals are their sums; the statistics are those of the old book.
        const QStringList problems = InstallationCheck::checkAccountBook(book);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        // QCOMPARE on doubles uses a fuzzy comparison, so the stored totals of these fixture bills
        // need not be bit-exact.
        QCOMPARE(money(book, QStringLiteral("SELECT Goods_Sum FROM Quotation_Head WHERE BillNo = :k"), QStringLiteral("BJ2024030001")), 3.02);
        QCOMPARE(money(book, QStringLiteral("SELECT Paid_Sum FROM Quotation_Head WHERE BillNo = :k"), QStringLiteral("BJ2024030002")), 200.0);
        QCOMPARE(money(book, QStringLiteral("SELECT Gain_Sum FROM Quotation_Head WHERE BillNo = :k"), QStringLiteral("BJ2024030002")), 113.0);
        // The figures must match row for row, in order, including the separators between
        // statements.
        QCOMPARE(statistics(book), oldStatistics);

        // The rights of a new book: every guarded operation, the administrators holding each.
        Query operations(book, QStringLiteral("SELECT COUNT(*) FROM Sys_Operation_Table"));
        // There must be exactly one operation row per guarded operation, so nothing is missing and
        // nothing is doubled.
        QCOMPARE(operations.open().value(0, 0).toInt(), int(GuardedOperations::all().size()));
        // Counts operations that have no grant to the administrators group, so zero means every
        // one is granted.
        Query ungranted(book, QStringLiteral("SELECT COUNT(*) FROM Sys_Operation_Table o WHERE NOT EXISTS"
                                             " (SELECT 1 FROM Sys_user_Operation g WHERE g.Action_id = o.id AND g.User_name = :g)"));
        ungranted.bind(QStringLiteral("g"), administratorsGroupName());
        QCOMPARE(ungranted.open().value(0, 0).toInt(), 0);
        // This is one of the captions the rights step rewrites, which is why action_title was left
        // out of the kept columns.
        Query title(book, QStringLiteral("SELECT Action_Title FROM Sys_Operation_Table WHERE Form_Name = 'main_frm' AND Action_Name = 'action9'"));
        QCOMPARE(title.open().value(0, 0).toString(), QStringLiteral("收入统计"));

        // A value with cents and a long receipt goods name now fit.
        Query cents(book, QStringLiteral("INSERT INTO Receipt_Detail (HeadNo, GoodsClassName, QTY, Price, Total_Price)"
                                         " VALUES ('SK2024030002', :name, 2.5, 100.5, 251.25)"));
        cents.bind(QStringLiteral("name"), QString(100, QChar(0x95e8))).execute();
        QCOMPARE(money(book, QStringLiteral("SELECT SUM(Total_Price) FROM Receipt_Detail WHERE HeadNo = :k"), QStringLiteral("SK2024030002")), 451.25);

        // Upgrading again changes nothing.
        const QMap<QString, QByteArray> settled = rowHashes(book, columnsOf(book));
        SchemaUpgrade again(book, DatabaseKind::AccountBook);
        QVERIFY(!again.needed());
        // With nothing pending, upgrade() returns an empty path, which means no backup was made.
        QCOMPARE(again.upgrade(), QString());
        QCOMPARE(rowHashes(book, columnsOf(book)), settled);
        // The design must also be unchanged by the second run.
        QVERIFY(SchemaCatalogue::differences(upgraded, SchemaCatalogue::read(book)).isEmpty());
    }

    // Adds one data row per engine and per upgrade step. failAt is the step version at which the
    // hook throws.
    void failedStepLeavesBookAsItWas_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("failAt");
        for (Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
            for (const SchemaUpgrade::Step &step : SchemaUpgrade::steps(DatabaseKind::AccountBook)) {
                QTest::newRow(qPrintable(QStringLiteral("%1/step %2").arg(engine == Engine::SQLite ? QStringLiteral("sqlite") : QStringLiteral("postgresql"))
                                             .arg(step.version)))
                    << int(engine) << step.version;
            }
        }
    }
    void failedStepLeavesBookAsItWas()
    {
        QFETCH(int, failAt);
        QTemporaryDir dir;
        Connection book(QStringLiteral("qm_test_upgrade_fail"));
        // The test always starts from the first fixture at version 1. Every step is then pending,
        // so each failAt value is actually reached.
        if (!openFixture(book, QString::fromLatin1(kFixtures[0].name), dir.path()))
            return;
        const SchemaCatalogue before = SchemaCatalogue::read(book);
        const QMap<QString, QByteArray> rows = rowHashes(book, columnsOf(book));

        // The hook is set on SchemaUpgrade itself and is called with each step's version. Throwing
        // Error at failAt makes that step fail partway through the upgrade.
        SchemaUpgrade::setStepHook([failAt](int version) {
            if (version == failAt)
                throw Error(QStringLiteral("在第%1步停下").arg(version));
        });
        SchemaUpgrade upgrade(book, DatabaseKind::AccountBook);
        QVERIFY_THROWS_EXCEPTION(Error, upgrade.upgrade());
        // The hook is cleared before the next upgrade in this test, so that run can get through
        // every step.
        SchemaUpgrade::setStepHook({});

        // A failed step must leave no transaction open on the connection.
        QVERIFY(!book.inTransaction());
        const QStringList differences = SchemaCatalogue::differences(before, SchemaCatalogue::read(book));
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
        QCOMPARE(rowHashes(book, columnsOf(book)), rows);
        // The version record must still read the fixture's version, not a partly advanced one.
        QCOMPARE(SchemaVersion::of(book, DatabaseKind::AccountBook), kFixtures[0].version);
        // No backup is left beside a book that did not change.
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.v1-*")}, QDir::Files).size(), 0);

        // The next upgrade completes.
        SchemaUpgrade next(book, DatabaseKind::AccountBook);
        // The same connection, with the hook cleared, now completes every step.
        next.upgrade();
        QCOMPARE(SchemaVersion::of(book, DatabaseKind::AccountBook), SchemaVersion::current(DatabaseKind::AccountBook));
        QVERIFY(InstallationCheck::checkAccountBook(book).isEmpty());
    }

    void killedUpgradeLeavesBookWholeOrUpgraded_data()
    {
        QTest::addColumn<int>("killAt");
        // killAt runs to two past the number of schema steps. Every row expects the tool to print
        // that numbered announcement, or the QVERIFY2 after the read loop fails.
        const int steps = int(SchemaUpgrade::steps(DatabaseKind::AccountBook).size()) + 2;
        for (int step = 1; step <= steps; ++step)
            QTest::newRow(qPrintable(QStringLiteral("step %1").arg(step))) << step;
    }
    void killedUpgradeLeavesBookWholeOrUpgraded()
    {
        // A real process killed with SIGKILL as it announces a step.
        QFETCH(int, killAt);
        // The program folder's first book file is replaced by the first fixture, always loaded as
        // SQLite, since this test has no engine column.
        test::InstalledProgramFolder folder;
        const QString file = folder.firstBookFile();
        QVERIFY(QFile::remove(file));
        {
            Connection book(QStringLiteral("qm_test_kill_load"));
            book.createFile(file);
            test::loadSqlDump(book, dumpFile(QString::fromLatin1(kFixtures[0].name), Engine::SQLite));
        }
        SchemaCatalogue before;
        QMap<QString, QByteArray> rows;
        {
            Connection book(QStringLiteral("qm_test_kill_before"));
            book.openFile(file);
            before = SchemaCatalogue::read(book);
            rows = rowHashes(book, columnsOf(book));
        }

        // check names the book's version and what it needs.
        QProcess check;
        // On a version-1 book the check command must exit with code 1. Its error output must name
        // version 1 and the current version it needs.
        check.start(adminTool(), {QStringLiteral("check"), folder.path()});
        // Each run of the tool gets at most 120000 ms, that is two minutes.
        QVERIFY(check.waitForFinished(120000));
        QCOMPARE(check.exitCode(), 1);
        const QString checkErrors = QString::fromUtf8(check.readAllStandardError());
        QVERIFY2(checkErrors.contains(QStringLiteral("第1版，需要升级到第%1版").arg(SchemaVersion::current(DatabaseKind::AccountBook))),
                 qPrintable(checkErrors));

        QProcess child;
        // Merged channels let the marker be found whether the tool prints it on standard output or
        // standard error.
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(adminTool(), {QStringLiteral("upgrade"), folder.path(), QStringLiteral("默认账本")});
        QVERIFY(child.waitForStarted());
        const QString marker = QStringLiteral("步骤 %1/").arg(killAt);
        QString output;
        // Output is read in waits of up to 100 ms until the marker shows up. If the tool ends
        // first, the loop stops and the check below fails, printing what was read.
        while (!output.contains(marker) && child.state() == QProcess::Running) {
            child.waitForReadyRead(100);
            output += QString::fromUtf8(child.readAll());
        }
        QVERIFY2(output.contains(marker), qPrintable(output));
        ::kill(pid_t(child.processId()), SIGKILL);
        child.waitForFinished();

        {
            Connection book(QStringLiteral("qm_test_kill_after"));
            book.openFile(file);
            const int version = SchemaVersion::of(book, DatabaseKind::AccountBook);
            // Only two outcomes pass: the untouched version-1 book, identical in design and rows,
            // or a fully current book that passes the check. Any version in between fails the
            // QCOMPARE.
            if (version == kFixtures[0].version) {
                QVERIFY(SchemaCatalogue::differences(before, SchemaCatalogue::read(book)).isEmpty());
                QCOMPARE(rowHashes(book, columnsOf(book)), rows);
            } else {
                QCOMPARE(version, SchemaVersion::current(DatabaseKind::AccountBook));
                QVERIFY(InstallationCheck::checkAccountBook(book).isEmpty());
            }
        }
        QProcess again;
        // From either state, a second upgrade must exit with code 0.
        again.start(adminTool(), {QStringLiteral("upgrade"), folder.path(), QStringLiteral("默认账本")});
        QVERIFY(again.waitForFinished(120000));
        QVERIFY2(again.exitCode() == 0, again.readAllStandardError().constData());
        // The same QProcess is reused. This time the check must succeed and report on standard
        // output the current version with no upgrade needed.
        check.start(adminTool(), {QStringLiteral("check"), folder.path()});
        QVERIFY(check.waitForFinished(120000));
        const QString checkNotes = QString::fromUtf8(check.readAllStandardOutput());
        QVERIFY2(check.exitCode() == 0, qPrintable(checkNotes + QString::fromUtf8(check.readAllStandardError())));
        QVERIFY2(checkNotes.contains(QStringLiteral("第%1版，不需要升级").arg(SchemaVersion::current(DatabaseKind::AccountBook))), qPrintable(checkNotes));
        Connection book(QStringLiteral("qm_test_kill_done"));
        book.openFile(file);
        QCOMPARE(SchemaVersion::of(book, DatabaseKind::AccountBook), SchemaVersion::current(DatabaseKind::AccountBook));
        QVERIFY(InstallationCheck::checkAccountBook(book).isEmpty());
    }

    // A book of version 7 that lacks a production binding, the tracking
    // states and the guarded generators gets them from step 8.
    void productionStepAddsWhatABookLacks_data() { test::addEngineRows(); }
    void productionStepAddsWhatABookLacks()
    {
        QTemporaryDir dir;
        Connection book(QStringLiteral("qm_test_production_step"));
        QM_OPEN_INSTALLED(book, dir.path());
        // Binds :g to the administrators group only when the SQL uses it, and returns the first
        // cell as an int.
        const auto number = [&book](const QString &sql) {
            Query query(book, sql);
            if (sql.contains(QLatin1String(":g")))
                query.bind(QStringLiteral("g"), administratorsGroupName());
            return query.open().value(0, 0).toInt();
        };
        // Only the version record is rewritten, and the rest of the design stays that of a current
        // book. Steps from 8 on must therefore succeed on a book that already has their other
        // changes.
        book.execute(QStringLiteral("UPDATE Sys_Schema_Version SET version = 7"));
        book.execute(QStringLiteral("DELETE FROM Sys_Status_Describe_head WHERE FieldName = 'Colour'"));
        book.execute(QStringLiteral("DELETE FROM Sys_Status_Describe WHERE ParamentName = '产品跟踪'"));
        // Grants are deleted before the operations they refer to. Deleting the operations first
        // would leave this subquery empty and the grants behind.
        book.execute(QStringLiteral("DELETE FROM Sys_user_Operation WHERE Action_id IN (SELECT id FROM Sys_Operation_Table"
                                    " WHERE Form_Name = 'frm_gainbill_list' AND Action_Name LIKE 'action_generate%')"));
        book.execute(QStringLiteral("DELETE FROM Sys_Operation_Table WHERE Form_Name = 'frm_gainbill_list' AND Action_Name LIKE 'action_generate%'"));
        const QString colour = QStringLiteral("SELECT COUNT(*) FROM Sys_Status_Describe_head WHERE TableName = 'Orvane_Order_Form_Detail'"
                                              " AND FieldName = 'Colour' AND paramentname = '型材颜色'");
        const QString generators = QStringLiteral("SELECT COUNT(*) FROM Sys_Operation_Table o WHERE o.Form_Name = 'frm_gainbill_list'"
                                                  " AND o.Action_Name LIKE 'action_generate%' AND EXISTS (SELECT 1 FROM Sys_user_Operation g"
                                                  " WHERE g.Action_id = o.id AND g.User_name = :g)");
        QCOMPARE(number(colour), 0);
        QCOMPARE(number(generators), 0);

        SchemaUpgrade upgrade(book, DatabaseKind::AccountBook);
        QCOMPARE(upgrade.version(), 7);
        QCOMPARE(upgrade.pendingSteps().size(), SchemaVersion::current(DatabaseKind::AccountBook) - 7);
        upgrade.upgrade({}, SchemaUpgrade::Backup::Skip);
        QCOMPARE(SchemaVersion::of(book, DatabaseKind::AccountBook), SchemaVersion::current(DatabaseKind::AccountBook));
        QCOMPARE(number(colour), 1);
        // Step 8 must add three generator operations, each granted to the administrators.
        QCOMPARE(number(generators), 3);
        const RowSet states = Query(book, QStringLiteral("SELECT StatusValue, StatusName FROM Sys_Status_Describe"
                                                         " WHERE ParamentName = '产品跟踪' ORDER BY StatusValue")).open();
        QStringList names;
        for (int r = 0; r < states.recordCount(); ++r)
            names << states.value(r, 0).toString() + states.value(r, 1).toString();
        // Ordered by StatusValue, each state reads as its value followed by its name.
        QCOMPARE(names, (QStringList{QStringLiteral("0待生产"), QStringLiteral("1生产中"), QStringLiteral("2已完工"), QStringLiteral("3已出货")}));
        // Each binding once: the bindings the book kept are not doubled.
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM Sys_Status_Describe_head WHERE TableName = 'Orvane_Order_Form_Detail'")), 10);
    }

    // A book made before the quotation list had its 对账单 gets the command,
    // granted to the administrators as a new book grants it.
    void statementCommandAddedToABookWithoutIt_data() { test::addEngineRows(); }
    void statementCommandAddedToABookWithoutIt()
    {
        QTemporaryDir dir;
        Connection book(QStringLiteral("qm_test_statement_step"));
        QM_OPEN_INSTALLED(book, dir.path());
        const QString granted = QStringLiteral(
            "SELECT COUNT(*) FROM Sys_Operation_Table o WHERE o.Form_Name = 'Form_Quotation_List' AND o.Action_Name = 'Action_ClientStatement'"
            " AND EXISTS (SELECT 1 FROM Sys_user_Operation g WHERE g.Action_id = o.id AND g.User_name = :g)");
        // Counts grants of the statement command to the administrators; 1 means the command exists
        // and is granted once.
        const auto count = [&] { return Query(book, granted).bind(QStringLiteral("g"), administratorsGroupName()).open().value(0, 0).toInt(); };
        QCOMPARE(count(), 1);
        // Marking the book version 9 makes the steps from 10 on pending.
        book.execute(QStringLiteral("UPDATE Sys_Schema_Version SET version = 9"));
        // The grant goes before the operation for the same reason as in the step-8 test.
        book.execute(QStringLiteral("DELETE FROM Sys_user_Operation WHERE Action_id IN (SELECT id FROM Sys_Operation_Table"
                                    " WHERE Form_Name = 'Form_Quotation_List' AND Action_Name = 'Action_ClientStatement')"));
        book.execute(QStringLiteral("DELETE FROM Sys_Operation_Table WHERE Form_Name = 'Form_Quotation_List' AND Action_Name = 'Action_ClientStatement'"));
        QCOMPARE(count(), 0);
        SchemaUpgrade upgrade(book, DatabaseKind::AccountBook);
        QCOMPARE(upgrade.pendingSteps().size(), SchemaVersion::current(DatabaseKind::AccountBook) - 9);
        // Backup::Skip runs the steps without writing a backup first.
        upgrade.upgrade({}, SchemaUpgrade::Backup::Skip);
        QCOMPARE(count(), 1);
        QCOMPARE(SchemaVersion::of(book, DatabaseKind::AccountBook), SchemaVersion::current(DatabaseKind::AccountBook));
    }

    void newerBookIsRefusedAndUnchanged_data() { test::addEngineRows(); }
    void newerBookIsRefusedAndUnchanged()
    {
        QTemporaryDir dir;
        Connection book(QStringLiteral("qm_test_newer"));
        QM_OPEN_INSTALLED(book, dir.path());
        const int newer = SchemaVersion::current(DatabaseKind::AccountBook) + 1;
        // A higher version row is added next to the current one. version() must then report the
        // higher value.
        Query mark(book, QStringLiteral("INSERT INTO Sys_Schema_Version (version, step) VALUES (:v, '以后的版本')"));
        mark.bind(QStringLiteral("v"), newer).execute();
        const SchemaCatalogue before = SchemaCatalogue::read(book);
        const QMap<QString, QByteArray> rows = rowHashes(book, columnsOf(book));

        SchemaUpgrade upgrade(book, DatabaseKind::AccountBook);
        QCOMPARE(upgrade.version(), newer);
        QVERIFY(upgrade.tooNew());
        // The upgrade must throw Error with a message containing this phrase. Returning normally
        // fails the test at QFAIL.
        try {
            upgrade.upgrade();
            QFAIL("a newer book was upgraded");
        } catch (const Error &error) {
            QVERIFY2(error.message().contains(QStringLiteral("比本程序")), qPrintable(error.message()));
        }
        // The refused book keeps both its design and every row.
        QVERIFY(SchemaCatalogue::differences(before, SchemaCatalogue::read(book)).isEmpty());
        QCOMPARE(rowHashes(book, columnsOf(book)), rows);
    }

    void newDatabasesCarryTheCurrentVersion_data() { test::addEngineRows(); }
    // A book created by the installer already carries the current version and has no pending
    // steps.
    void newDatabasesCarryTheCurrentVersion()
    {
        QTemporaryDir dir;
        Connection book(QStringLiteral("qm_test_new_version"));
        QM_OPEN_INSTALLED(book, dir.path());
        SchemaUpgrade upgrade(book, DatabaseKind::AccountBook);
        QCOMPARE(upgrade.version(), SchemaVersion::current(DatabaseKind::AccountBook));
        QVERIFY(!upgrade.needed());
        QVERIFY(upgrade.pendingSteps().isEmpty());
    }
};

// QTEST_GUILESS_MAIN runs the slots without a GUI application. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSchemaUpgrade)
#include "tst_schemaupgrade.moc"
