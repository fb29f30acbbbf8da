/*
 * Checks an installation and collects problems and notes in a Report, each line labelled with the
 * database it concerns. run first reports leftovers of an interrupted installation, then opens the
 * system database and checks its integrity, its tables and columns against a scratch database
 * built from the schema scripts, and its version. It then checks the server's book, or each book
 * file the system database lists, in the same way, adding triggers, quotation totals, numbering
 * counters and built-in users. Each stage returns early when its problems would make later checks
 * fail or repeat them.
 */
#include "db/installationcheck.h"

#include "app/error.h"
#include "app/loginstate.h"
#include "app/programfolder.h"
#include "db/backupreminder.h"
#include "db/builtinaccounts.h"
#include "db/connection.h"
#include "db/datamodule.h"
#include "db/installation.h"
#include "db/query.h"
#include "db/recordnumbering.h"
#include "db/schemascript.h"
#include "db/schemaupgrade.h"
#include "db/serverbookbackup.h"

#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>

namespace qm {

namespace {

using Catalogue = QHash<QString, QStringList>; // table or view (lower case) -> columns

QString connectionName(const QString &purpose)
{
    // A UUID suffix keeps the connection names of one check run apart.
    return QStringLiteral("qm_check_%1_%2").arg(purpose, QUuid::createUuid().toString(QUuid::Id128));
}

Catalogue catalogueOf(Connection &connection)
{
    Catalogue catalogue;
    // Keys are the names as the connection reports them; missingObjects compares them with the
    // scratch database's names unchanged.
    for (const QString &table : connection.tableNames())
        catalogue.insert(table, connection.columnNames(table));
    return catalogue;
}

/// Tables, views and columns the scripts create, read from a scratch database.
Catalogue expectedCatalogue(const QStringList &scripts)
{
    // The scratch database is built from the current scripts on every call, and its folder is
    // deleted when the temporary directory goes out of scope, after the catalogue has been read.
    QTemporaryDir dir;
    Connection reference(connectionName(QStringLiteral("reference")));
    reference.createFile(dir.filePath(QStringLiteral("reference.db")));
    for (const QString &script : scripts)
        SchemaScript::run(reference, script);
    Catalogue catalogue = catalogueOf(reference);
    // sqlite_sequence is SQLite's own table for AUTOINCREMENT, so it is not demanded of the
    // checked database.
    catalogue.remove(QStringLiteral("sqlite_sequence"));
    return catalogue;
}

QStringList missingObjects(Connection &connection, const Catalogue &expected)
{
    QStringList problems;
    const Catalogue present = catalogueOf(connection);
    // Only expected objects are checked; extra tables or columns in the database are not reported.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (!present.contains(it.key())) {
            problems << QStringLiteral("缺少表或视图[%1]").arg(it.key());
            continue;
        }
        const QStringList &have = present[it.key()];
        // A view that names a missing table yields no columns, so an empty list is reported as
        // unreadable rather than as every column missing.
        if (have.isEmpty()) {
            problems << QStringLiteral("表或视图[%1]无法读取（它用到的表可能缺失）").arg(it.key());
            continue;
        }
        for (const QString &column : it.value()) {
            if (!have.contains(column))
                problems << QStringLiteral("表[%1]缺少字段[%2]").arg(it.key(), column);
        }
    }
    // QHash iterates in no fixed order; sorting keeps the report the same from run to run.
    problems.sort();
    return problems;
}

/// The version of a database as a note, or a problem when it is older or
/// newer than the program; false when the other checks would only repeat it.
bool checkVersion(const QString &label, Connection &database, DatabaseKind kind, InstallationCheck::Report &report)
{
    try {
        // Reading the version can throw qm::Error; that becomes a problem and stops the other
        // checks, like a wrong version does, since tables of another version would only list the
        // upgrade's differences.
        const SchemaUpgrade version(database, kind);
        const int current = SchemaVersion::current(kind);
        if (version.tooNew()) {
            report.problems << QStringLiteral("%1：第%2版，比本程序（第%3版）新，本程序不能使用它").arg(label).arg(version.version()).arg(current);
            return false;
        }
        if (version.needed()) {
            report.problems << QStringLiteral("%1：第%2版，需要升级到第%3版（运行 quillmoor-admin upgrade）").arg(label).arg(version.version()).arg(current);
            return false;
        }
        report.notes << QStringLiteral("%1：第%2版，不需要升级").arg(label).arg(version.version());
        return true;
    } catch (const Error &error) {
        report.problems << label + QStringLiteral("：") + error.message();
        return false;
    }
}

void checkBook(const QString &label, Connection &book, InstallationCheck::Report &report)
{
    // Structure is checked only for a book whose version matches the program.
    if (!checkVersion(label, book, DatabaseKind::AccountBook, report))
        return;
    const QStringList problems = InstallationCheck::checkAccountBook(book);
    for (const QString &problem : problems)
        report.problems << label + QStringLiteral("：") + problem;
    if (problems.isEmpty())
        report.notes << label + QStringLiteral("：正常");
}

/// The triggers that keep the quotation totals, as the book's engine names them.
QStringList missingTriggers(Connection &book)
{
    QStringList expected;
    // Expected names are taken from the trigger script for the book's own dialect and lower-cased;
    // names from the dialect's query are compared as returned.
    static const QRegularExpression created(QStringLiteral("CREATE TRIGGER (\\w+)"), QRegularExpression::CaseInsensitiveOption);
    const QString script = SchemaScript::text(SchemaScript::accountBookTriggers(book.dialect()));
    for (auto it = created.globalMatch(script); it.hasNext();)
        expected << it.next().captured(1).toLower();
    Query query(book, book.dialect().triggerNames());
    RowSet &rows = query.open();
    QStringList present;
    for (int row = 0; row < rows.recordCount(); ++row)
        present << rows.value(row, 0).toString();
    QStringList problems;
    for (const QString &name : expected) {
        if (!present.contains(name))
            problems << QStringLiteral("缺少触发器[%1]").arg(name);
    }
    return problems;
}

} // namespace

// LEFT JOINs let a quotation with no lines or receipts compare against 0. The 0.004 margin passes
// rounding only: kept 100.00 against lines summing 99.996, rounded to 100.00, is fine, while kept
// 99.99 against 100.00 differs by 0.01 and is reported.
QStringList InstallationCheck::quotationTotalsProblems(Connection &book)
{
    // The totals recomputed from the lines and receipts, against those kept.
    Query query(book, QStringLiteral(
        "SELECT h.BillNo, COALESCE(h.Goods_Sum, 0) AS kept_goods, COALESCE(h.Gain_Sum, 0) AS kept_gain,"
        " COALESCE(h.Paid_Sum, 0) AS kept_paid, ROUND(COALESCE(d.goods, 0), 2) AS goods,"
        " ROUND(COALESCE(d.gain, 0), 2) AS gain, ROUND(COALESCE(r.paid, 0), 2) AS paid"
        " FROM Quotation_Head h"
        " LEFT JOIN (SELECT HeadNo, SUM(Total_Price) AS goods, SUM(Gain_Money) AS gain FROM Quotation_Detail"
        "            GROUP BY HeadNo) d ON d.HeadNo = h.BillNo"
        " LEFT JOIN (SELECT QuotationNo, SUM(TotalPrice) AS paid FROM Receipt_Head GROUP BY QuotationNo) r"
        "   ON r.QuotationNo = h.BillNo"
        " WHERE ABS(COALESCE(h.Goods_Sum, 0) - ROUND(COALESCE(d.goods, 0), 2)) > 0.004"
        "    OR ABS(COALESCE(h.Gain_Sum, 0) - ROUND(COALESCE(d.gain, 0), 2)) > 0.004"
        "    OR ABS(COALESCE(h.Paid_Sum, 0) - ROUND(COALESCE(r.paid, 0), 2)) > 0.004"
        " ORDER BY h.BillNo"));
    RowSet &rows = query.open();
    QStringList problems;
    const auto money = [](double value) { return QString::number(value, 'f', 2); };
    for (int row = 0; row < rows.recordCount(); ++row) {
        QStringList differences;
        const struct { const char *kept; const char *computed; const char *caption; } columns[] = {
            {"kept_goods", "goods", "商品总值"}, {"kept_gain", "gain", "毛利"}, {"kept_paid", "paid", "已收款"}};
        // Each of the three totals is tested again so the message names only those that differ.
        for (const auto &c : columns) {
            const double kept = rows.value(row, QLatin1String(c.kept)).toDouble();
            const double computed = rows.value(row, QLatin1String(c.computed)).toDouble();
            if (qAbs(kept - computed) > 0.004)
                differences << QStringLiteral("%1 记录为 %2，应为 %3").arg(QString::fromUtf8(c.caption), money(kept), money(computed));
        }
        problems << QStringLiteral("订货单[%1]的合计不符：%2")
                        .arg(rows.value(row, QStringLiteral("BillNo")).toString(), differences.join(QStringLiteral("；")));
    }
    return problems;
}

QStringList InstallationCheck::integrityProblems(Connection &connection)
{
    const QString statement = connection.dialect().integrityCheck();
    // An engine whose dialect gives no statement gets no integrity check.
    if (statement.isEmpty())
        return {};
    Query query(connection, statement);
    const RowSet &rows = query.open();
    QStringList problems;
    for (int row = 0; row < rows.recordCount(); ++row) {
        const QString line = rows.value(row, 0).toString();
        // Every row other than "ok" is one finding.
        if (line != QLatin1String("ok"))
            problems << QStringLiteral("数据库文件损坏：%1").arg(line);
    }
    return problems;
}

QStringList InstallationCheck::checkSystemDatabase(Connection &system)
{
    // On a damaged file the column lists could not be trusted, so the other checks are skipped.
    QStringList problems = integrityProblems(system);
    if (!problems.isEmpty())
        return problems;
    return missingObjects(system, expectedCatalogue({SchemaScript::systemDatabase()}));
}

QStringList InstallationCheck::checkAccountBook(Connection &book)
{
    QStringList problems = integrityProblems(book);
    if (!problems.isEmpty())
        return problems;
    // Triggers are not in the scratch catalogue; they are checked separately below, and only when
    // tables and views are all present, since the later queries read them.
    problems = missingObjects(book, expectedCatalogue({SchemaScript::accountBookTables(), SchemaScript::accountBookViews()}));
    if (!problems.isEmpty())
        return problems;
    problems << missingTriggers(book);
    problems << quotationTotalsProblems(book);

    for (const RecordNumbering::Counter &counter : RecordNumbering::counters()) {
        Query query(book, QStringLiteral("SELECT COUNT(*) AS rc FROM Sys_ID_Autoincrement"
                                         " WHERE tablename = :tablename AND fieldname = :fieldname"));
        // Looked up with lower-cased names as insertCounters writes them; the message shows the
        // names in their own case.
        query.bind(QStringLiteral("tablename"), counter.table.toLower())
            .bind(QStringLiteral("fieldname"), counter.field.toLower());
        if (query.open().asInt(QStringLiteral("rc")) == 0)
            problems << QStringLiteral("缺少编号计数器[%1.%2]").arg(counter.table, counter.field);
    }
    // The group is a row of Sys_user as well as the super user.
    for (const QString &name : {superUserName(), administratorsGroupName()}) {
        Query query(book, QStringLiteral("SELECT COUNT(*) AS rc FROM Sys_user WHERE User_name = :name"));
        query.bind(QStringLiteral("name"), name);
        if (query.open().asInt(QStringLiteral("rc")) == 0)
            problems << QStringLiteral("缺少内置用户[%1]").arg(name);
    }
    return problems;
}

InstallationCheck::Report InstallationCheck::run()
{
    Report report;
    const QString systemPath = ProgramFolder::resolve(Installation::systemDatabasePath());
    Connection system(connectionName(QStringLiteral("system")));
    // Leftovers of an interrupted installation are reported alone, since the system database then
    // does not exist under its real name.
    const QStringList interrupted = Installation::interruptionProblems();
    if (!interrupted.isEmpty()) {
        report.problems << interrupted;
        return report;
    }
    try {
        system.openFile(systemPath);
    } catch (const Error &error) {
        report.problems << QStringLiteral("系统数据库：") + error.message();
        return report;
    }
    const QStringList systemProblems = checkSystemDatabase(system);
    for (const QString &problem : systemProblems)
        report.problems << QStringLiteral("系统数据库：") + problem;
    if (!systemProblems.isEmpty())
        return report;
    // A version problem is added to the report, yet the book checks still go on.
    checkVersion(QStringLiteral("系统数据库"), system, DatabaseKind::SystemDatabase, report);
    report.notes << QStringLiteral("系统数据库：正常");

    Query books(system, QStringLiteral("SELECT ID, AccountBookName, FilePath, Type FROM AccountBook ORDER BY ID"));
    const RowSet rows = books.open();
    // An empty list is a problem, but the server book is still checked.
    if (rows.isEmpty())
        report.problems << QStringLiteral("系统数据库：没有列出任何账本");

    // On a server only the server's database is checked and the listed rows are not opened as
    // files; the backup note is added before the connection opens, so it appears even when opening
    // fails.
    if (!SoftwareInfo().IsAccess) {
        Connection server(connectionName(QStringLiteral("server")));
        try {
            const ServerParams params = TDataModule1::serverParamsFromConfig();
            report.notes << QStringLiteral("服务器账本：")
                                + BackupReminder::lastBackupNoteIn(ServerBookBackup::folder(BackupSettings::read()), params.database,
                                                                   QDateTime::currentDateTime());
            server.openServer(params);
            checkBook(QStringLiteral("服务器账本"), server, report);
        } catch (const Error &error) {
            report.problems << QStringLiteral("服务器账本：") + error.message();
        }
        return report;
    }
    // Each book has its own try, so one unreadable book does not stop the checks of the others.
    for (int row = 0; row < rows.recordCount(); ++row) {
        const QString label = QStringLiteral("账本[%1]").arg(rows.value(row, QStringLiteral("AccountBookName")).toString());
        Connection book(connectionName(QStringLiteral("book")));
        try {
            const QString file = ProgramFolder::resolve(rows.value(row, QStringLiteral("FilePath")).toString());
            report.notes << label + QStringLiteral("：")
                                + BackupReminder::lastBackupNote(file, BackupSettings::read(), QDateTime::currentDateTime());
            book.openFile(file);
            checkBook(label, book, report);
        } catch (const Error &error) {
            report.problems << label + QStringLiteral("：") + error.message();
        }
    }
    return report;
}

} // namespace qm
