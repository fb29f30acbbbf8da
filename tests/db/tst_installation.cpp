// A new installation: what it holds, the first start's password prompt,
// quillmoor-admin init/check/backup, and passwords kept only as hashes.
#include "app/error.h"
#include "app/inifile.h"
#include "app/loginstate.h"
#include "app/programfolder.h"
#include "start/startup.h"
#include "db/builtinaccounts.h"
#include "db/bookbackup.h"
#include "db/bookcopy.h"
#include "db/connection.h"
#include "db/installation.h"
#include "db/installationcheck.h"
#include "db/passwordhash.h"
#include "db/query.h"
#include "db/recordnumbering.h"
#include "support/installedbook.h"
#include "support/scripteddialogs.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace qm;

namespace {

// The path is built from the test binary's own directory, so the admin tool must sit in a bin
// folder next to the test's folder, whatever the working directory is.
QString adminTool()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/quillmoor-admin");
}

// The status is the tool's exit code after a normal exit and -1 after a crash. A crashed tool
// therefore never passes a comparison with 0, 1 or 2.
struct ToolRun { int status; QString out; QString err; };

// The input is written in full and stdin is then closed, so a tool that reads a password line gets
// end of input instead of waiting. An empty input writes nothing but still closes the channel.
ToolRun runTool(const QStringList &args, const QByteArray &input = QByteArray())
{
    QProcess p;
    p.start(adminTool(), args);
    p.write(input);
    p.closeWriteChannel();
    // Waits up to two minutes. Output is read only after this, so the tool's whole stdout and
    // stderr come back in one piece.
    p.waitForFinished(120000);
    // Both streams are decoded as UTF-8 so that the Chinese messages the tests look for compare as
    // text.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// Returns row 0, column 0 of the result as an int, so the SQL must yield a single value such as
// COUNT(*). A query like SELECT CorpType returns that column's value instead.
int count(Connection &c, const QString &sql)
{
    Query q(c, sql);
    return q.open().value(0, 0).toInt();
}

/// Every file below `dir` whose bytes contain `text` (as UTF-8 or UTF-16).
QStringList filesContaining(const QString &dir, const QString &text)
{
    // Walks every regular file under dir, subfolders included, and reads each one whole. A file
    // that fails to open reads as empty and so never matches.
    QStringList hits;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        // The UTF-16 form is the string's 16-bit units in host byte order, two bytes each: "pw"
        // becomes four bytes. A password saved in either encoding is therefore found.
        const QByteArray utf16(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        if (bytes.contains(text.toUtf8()) || bytes.contains(utf16))
            hits << file.fileName();
    }
    return hits;
}

} // namespace

// One temporary directory serves the whole object. The slots that run the tool use different
// subfolder names (workstation2, single, shared, interrupted, interrupted2, program) so they never
// collide.
class TestInstallation : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

private slots:
    // Checks the config values of a new installation, the system database's two AccountBook rows,
    // and the starting rows in each book.
    void newInstallationHoldsBooksAndStartingRows()
    {
        test::InstalledProgramFolder folder;
        QVERIFY(!Installation::isMissing());
        // The book the program opens comes from the DB/Path setting, so it must name the first
        // book.
        QCOMPARE(ConfigFile().readString(QStringLiteral("DB"), QStringLiteral("Path")), Installation::firstBookPath());
        // The first login offers the super user; pictures go to Pic/Goods/ of the program folder.
        QCOMPARE(ConfigFile().readString(QStringLiteral("DefaultSetting"), QStringLiteral("Username")), QStringLiteral("超级用户"));
        QCOMPARE(ConfigFile().readString(QStringLiteral("SYS_Setting"), QStringLiteral("picPath")), QStringLiteral("default"));
        QCOMPARE(GoodsPicPath(), folder.path() + QStringLiteral("Pic/Goods/"));

        Connection system(QStringLiteral("system"));
        system.openFile(ProgramFolder::resolve(Installation::systemDatabasePath()));
        Query books(system, QStringLiteral("SELECT * FROM AccountBook ORDER BY ID"));
        RowSet &rows = books.open();
        // Exactly two books. The first row by ID has Type 0 and the second has Type 1.
        QCOMPARE(rows.recordCount(), 2);
        QCOMPARE(rows.asInt(QStringLiteral("Type")), 0);
        // The stored path keeps a backslash separator. The loop below opens it through
        // ProgramFolder::resolve, so resolve has to turn it into a path that can be opened.
        QCOMPARE(rows.asString(QStringLiteral("FilePath")), QStringLiteral("db\\UserAccountBook001.db"));
        QCOMPARE(rows.asString(QStringLiteral("DatabaseName")), QStringLiteral("UserAccountBook001"));
        QCOMPARE(rows.asInt(QStringLiteral("version")), 1);
        // Builtdate holds today's date with the time at midnight, not the moment of creation.
        QCOMPARE(rows.asDateTime(QStringLiteral("Builtdate")), QDateTime(QDate::currentDate(), QTime(0, 0)));
        rows.next();
        QCOMPARE(rows.asInt(QStringLiteral("Type")), 1);

        // Rows are read by index here because the cursor of rows was already moved to the second
        // record by next().
        for (int row = 0; row < 2; ++row) {
            Connection book(QStringLiteral("book"));
            book.openFile(ProgramFolder::resolve(rows.value(row, QStringLiteral("FilePath")).toString()));
            QVERIFY(InstallationCheck::checkAccountBook(book).isEmpty());
            // Sorting on type descending puts the super user first and the administrators group
            // row second. Each book holds exactly these two rows.
            Query users(book, QStringLiteral("SELECT User_name, password, User_Group, type FROM Sys_user ORDER BY type DESC"));
            RowSet &u = users.open();
            QCOMPARE(u.recordCount(), 2);
            QCOMPARE(u.asString(QStringLiteral("User_name")), superUserName());
            QCOMPARE(u.asString(QStringLiteral("User_Group")), administratorsGroupName());
            // The stored password is a hash that verifies against the test password; the plain
            // text is never stored.
            QVERIFY(PasswordHash::verify(u.asString(QStringLiteral("password")), test::testSuperUserPassword()));
            u.next();
            QCOMPARE(u.asString(QStringLiteral("User_name")), administratorsGroupName());
            // The group row belongs to group "0", while the super user belongs to the
            // administrators group.
            QCOMPARE(u.asString(QStringLiteral("User_Group")), QStringLiteral("0"));
            // Each book holds exactly one counter row per numbering rule that RecordNumbering
            // knows.
            QCOMPARE(count(book, QStringLiteral("SELECT COUNT(*) FROM Sys_ID_Autoincrement")), RecordNumbering::counters().size());
            // Client_group and Provider_group each start with one root row: id 1, Parent_id -1,
            // CorpType 0.
            for (const char *table : {"Client_group", "Provider_group"})
                QCOMPARE(count(book, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = 1 AND Parent_id = -1 AND CorpType = 0").arg(QString::fromLatin1(table))), 1);
            QCOMPARE(count(book, QStringLiteral("SELECT COUNT(*) FROM goods_group WHERE Parent_id = -1")), 1);
            QCOMPARE(count(book, QStringLiteral("SELECT COUNT(*) FROM Sys_Corp")), 1);
            QCOMPARE(count(book, QStringLiteral("SELECT COUNT(*) FROM base_Orvane_Price_Table")), 1);
            // Four expense-subject rows are seeded. The lookups test expects the same four rows.
            QCOMPARE(count(book, QStringLiteral("SELECT COUNT(*) FROM Sys_Status_Describe WHERE ParamentName = '费用名目'")), 4);
            // A new client category gets a non-zero CorpType without being told.
            Query add(book, QStringLiteral("INSERT INTO Client_group (Class_name, Parent_id) VALUES ('华东', 1)"));
            add.execute();
            // The INSERT gives no CorpType, and count() returns the first column's value, so this
            // reads CorpType itself and expects 1.
            QCOMPARE(count(book, QStringLiteral("SELECT CorpType FROM Client_group WHERE Class_name = '华东'")), 1);
        }
        // The full installation check must pass as well as the per-book check above.
        QVERIFY(InstallationCheck::run().passed());

        // No password is readable in any file of the folder.
        QCOMPARE(filesContaining(folder.path(), test::testSuperUserPassword()), QStringList());
        // Never over an existing installation.
        QVERIFY_THROWS_EXCEPTION(Error, Installation::create(QStringLiteral("another")));
    }

    // The file written below is the model book's path, as the read further down shows. Its
    // presence makes create throw, and afterwards the installation still counts as missing.
    void failedInstallationLeavesNothing()
    {
        test::TempProgramFolder folder;
        // A stray book file is never overwritten: the installation stops.
        folder.writeFile(QStringLiteral("DB/UserAccountBook000.db"), "keep me");
        QVERIFY_THROWS_EXCEPTION(Error, Installation::create(QStringLiteral("pw")));
        QVERIFY(Installation::isMissing());
        // No first book is left behind by the failed run.
        QVERIFY(!QFile::exists(ProgramFolder::resolve(Installation::firstBookPath())));
        QFile kept(ProgramFolder::resolve(Installation::modelBookPath()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The stray file keeps its exact bytes.
        QCOMPARE(kept.readAll(), QByteArray("keep me"));
        // An empty password is also refused with an Error.
        QVERIFY_THROWS_EXCEPTION(Error, Installation::create(QString()));
    }

    // Five answers are scripted. The empty one gives the empty-password error at once. "abc" then
    // "abd" give the mismatch error. The last two match, so exactly two error texts are shown.
    void firstStartAsksForThePasswordTwice()
    {
        // The config sets only picPath, so the installation itself must write the DB path that is
        // read back below.
        test::TempProgramFolder folder(QStringLiteral("[SYS_Setting]\npicPath=default\n"));
        {
            test::ScriptedDialogsScope dialogs;
            dialogs->answerInput(QStringLiteral("")).answerInput(QStringLiteral("abc")).answerInput(QStringLiteral("abd"))
                .answerInput(QStringLiteral("正确的密码")).answerInput(QStringLiteral("正确的密码"));
            QVERIFY(createInstallationIfMissing());
            QCOMPARE(dialogs->texts(QStringLiteral("error")),
                     QStringList({QStringLiteral("超级用户的密码不能为空"), QStringLiteral("两次输入的密码不一致，请重新输入")}));
        }
        Connection book(QStringLiteral("book"));
        // The book is located through the DB/Path value written by the first start.
        book.openFile(ProgramFolder::resolve(ConfigFile().readString(QStringLiteral("DB"), QStringLiteral("Path"))));
        Query q(book, QStringLiteral("SELECT password FROM Sys_user WHERE User_name = :n"));
        q.bind(QStringLiteral("n"), superUserName());
        QVERIFY(PasswordHash::verify(q.open().asString(QStringLiteral("password")), QStringLiteral("正确的密码")));
        // Later starts ask nothing.
        test::ScriptedDialogsScope quiet;
        QVERIFY(createInstallationIfMissing());
    }

    void firstStartCancelledCreatesNothing()
    {
        test::TempProgramFolder folder;
        test::ScriptedDialogsScope dialogs;
        // The first entry is accepted. The second prompt returns no value (std::nullopt), which
        // acts as a cancel: the call returns false and no installation appears.
        dialogs->answerInput(QStringLiteral("abc")).answerInput(std::nullopt);
        QVERIFY(!createInstallationIfMissing());
        QVERIFY(Installation::isMissing());
    }

    // The test returns early, and so passes quietly, when no PostgreSQL database can be opened.
    void accountBookOnServer()
    {
        Connection c(QStringLiteral("server"));
        if (!test::openEmptyDatabase(c, Engine::PostgreSQL, mDir.path()))
            return;
        test::installAccountBook(c);
        QCOMPARE(InstallationCheck::checkAccountBook(c), QStringList());
        c.execute(QStringLiteral("DELETE FROM Sys_ID_Autoincrement WHERE tablename = 'unit'"));
        // A missing counter is reported as table.field in lower case.
        QCOMPARE(InstallationCheck::checkAccountBook(c), QStringList{QStringLiteral("缺少编号计数器[unit.unit_code]")});
        c.execute(QStringLiteral("DROP VIEW Query_tmp"));
        // The view is dropped by its mixed-case name, but the message names it query_tmp.
        // PostgreSQL folds unquoted identifiers to lower case.
        QCOMPARE(InstallationCheck::checkAccountBook(c), QStringList{QStringLiteral("缺少表或视图[query_tmp]")});
    }

    // Unlike the test above, this one fails rather than skipping when no server is configured.
    void adminToolPointsAFolderAtTheServer()
    {
        if (!test::PgServer::configured())
            QFAIL("PostgreSQL test server not configured: run the tests through scripts/test.sh");
        const ServerParams params = test::PgServer::createDatabase();
        const QString dir = mDir.filePath(QStringLiteral("workstation2"));
        const QString server = QStringLiteral("%1:%2").arg(params.host).arg(params.port);
        // A password whose scrambled form holds a line break and blanks.
        const QString password = QStringLiteral("\t\x0b 秘密");
        QVERIFY(ScrambleSetting(password).contains(QLatin1Char('\n')));
        // Arguments are the folder, host:port, database and user. The password comes on stdin,
        // ended by a newline.
        ToolRun set = runTool({QStringLiteral("server"), dir, server, params.database, params.user}, (password + QStringLiteral("\n")).toUtf8());
        QVERIFY2(set.status == 0, qPrintable(set.err)); // the test server trusts every password
        // Neither the plain UTF-8 nor the UTF-16 form of the password may appear in any file of
        // the folder.
        QCOMPARE(filesContaining(dir, password), QStringList());
        {
            IniFile config(dir + QStringLiteral("/config.ini"));
            QCOMPARE(config.readString(QStringLiteral("SYS_Setting"), QStringLiteral("DBType")), QStringLiteral("POSTGRESQL"));
            // Password and database name are stored scrambled in the SQL_SERVER section.
            // Descrambling them must give back the exact originals.
            QCOMPARE(DescrambleSetting(config.readString(QStringLiteral("SQL_SERVER"), QStringLiteral("password"))), password);
            QCOMPARE(DescrambleSetting(config.readString(QStringLiteral("SQL_SERVER"), QStringLiteral("Database"))), params.database);
        }
        // init on a folder pointed at the server installs the book into the server database.
        QVERIFY2(runTool({QStringLiteral("init"), dir}, "pw\n").status == 0, "init against the server");
        ToolRun check = runTool({QStringLiteral("check"), dir});
        QVERIFY2(check.status == 0, qPrintable(check.err));
        QVERIFY(check.out.contains(QStringLiteral("服务器账本：正常")));

        // A host starting with "/" is a socket directory for PostgreSQL. No server listens at this
        // one, so the tool must exit with 1 and report the failed connection.
        ToolRun unreachable = runTool({QStringLiteral("server"), dir, QStringLiteral("/nonexistent:1"), params.database, params.user}, "x\n");
        QCOMPARE(unreachable.status, 1);
        QVERIFY2(unreachable.err.contains(QStringLiteral("无法连接数据库服务器")), qPrintable(unreachable.err));
        test::PgServer::dropDatabase(params.database);
    }

    void adminToolCopiesASQLiteBookToTheServer()
    {
        if (!test::PgServer::configured())
            QFAIL("PostgreSQL test server not configured: run the tests through scripts/test.sh");
        // A book on one workstation, with master data and a document.
        const QString single = mDir.filePath(QStringLiteral("single"));
        // The single-workstation folder gets its own SQLite book, which is then filled and copied.
        QVERIFY2(runTool({QStringLiteral("init"), single}, "pw\n").status == 0, "init");
        const QString bookFile = single + QStringLiteral("/DB/UserAccountBook001.db");
        {
            Connection book(QStringLiteral("single_book"));
            book.openFile(bookFile);
            // The remark holds a doubled quote, a backslash and a percent sign. The digest
            // comparison below shows that these reach the server unchanged.
            book.execute(QStringLiteral("INSERT INTO unit (unit_code, Unit_name, remark) VALUES ('UN001', '个', 'O''Neil \\ 100%')"));
            // A NULL column, so the copy must keep NULLs apart from empty text.
            book.execute(QStringLiteral("INSERT INTO Client (Corp_code, Linkman_name, GroupClass) VALUES ('00001', '华美酒店', NULL)"));
        }
        // The shared server: set up, installed, then filled from the file.
        const ServerParams params = test::PgServer::createDatabase();
        const QString dir = mDir.filePath(QStringLiteral("shared"));
        // An empty password line is given; the test server accepts any password.
        QVERIFY(runTool({QStringLiteral("server"), dir, QStringLiteral("%1:%2").arg(params.host).arg(params.port), params.database, params.user}, "\n").status == 0);
        QVERIFY(runTool({QStringLiteral("init"), dir}, "pw\n").status == 0);
        // copy-book takes the server folder and the SQLite book file.
        ToolRun copy = runTool({QStringLiteral("copy-book"), dir, bookFile});
        QVERIFY2(copy.status == 0, qPrintable(copy.err));

        Connection source(QStringLiteral("copy_source"));
        source.openFile(bookFile);
        Connection target(QStringLiteral("copy_target"));
        target.openServer(params);
        const QStringList tables = BookCopy::tables(source);
        // Both sides must list the same tables, in the same order.
        QCOMPARE(BookCopy::tables(target), tables);
        // Same rows in every table: counts and a checksum of every row's text.
        for (const QString &table : tables) {
            // The source's column list is used for both selects, so a column missing on the server
            // makes the target query fail.
            QStringList columns = source.columnNames(table);
            // Normalizes each value so the two engines compare equal. NULL becomes "<null>", a
            // non-string number becomes four decimals, a date-time becomes "yyyy-MM-dd HH:mm:ss",
            // and any other value becomes its first 19 characters.
            auto digest = [&](Connection &c) {
                Query q(c, QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), table));
                const RowSet rows = q.open();
                QStringList lines;
                for (int r = 0; r < rows.recordCount(); ++r) {
                    QStringList cells;
                    for (int i = 0; i < columns.size(); ++i) {
                        const QVariant v = rows.value(r, i);
                        bool numeric = false;
                        // numeric is set for any value that converts, but strings stay text.
                        // "00001" in a text column therefore stays "00001" rather than becoming
                        // "1.0000".
                        const double d = v.toDouble(&numeric);
                        // A date-time is text on SQLite and a timestamp on the server.
                        const QString text = v.typeId() == QMetaType::QDateTime
                            ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : v.toString().left(19);
                        // An integer 5 and a floating 5.0 both become "5.0000", so different
                        // numeric column types on the two engines still match.
                        cells << (v.isNull() ? QStringLiteral("<null>") : numeric && v.typeId() != QMetaType::QString ? QString::number(d, 'f', 4) : text);
                    }
                    lines << cells.join(QLatin1Char('|'));
                }
                // Rows are sorted before hashing because neither engine guarantees the order of a
                // SELECT without ORDER BY.
                lines.sort();
                // The row count travels with the SHA-256 hash, so a count difference shows apart
                // from a content difference.
                return QPair<int, QByteArray>(rows.recordCount(), QCryptographicHash::hash(lines.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha256));
            };
            QCOMPARE(digest(target), digest(source));
        }
        // Automatic keys go on after the copied ones.
        target.execute(QStringLiteral("INSERT INTO Client (Corp_code, Linkman_name) VALUES ('00002', '新客户')"));

        // A target with business data is refused, and nothing changes.
        ToolRun again = runTool({QStringLiteral("copy-book"), dir, bookFile});
        QCOMPARE(again.status, 1);
        QVERIFY2(again.err.contains(QStringLiteral("已有业务数据")), qPrintable(again.err));
        // Two rows are the copied client and the one inserted above, so the refused copy added and
        // removed nothing.
        QCOMPARE(count(target, QStringLiteral("SELECT COUNT(*) FROM Client")), 2);
        // The connection is closed first because PostgreSQL refuses to drop a database while a
        // connection is open on it.
        target.close();
        test::PgServer::dropDatabase(params.database);
    }

    // Hashes start with the argon2id prefix and hold no plain-text part of the password. A near
    // miss fails, and two hashes of one password differ.
    void passwordsAreArgon2idHashes()
    {
        const QString hash = PasswordHash::hash(QStringLiteral("密码 with spaces"));
        QVERIFY(hash.startsWith(QLatin1String("$argon2id$")));
        QVERIFY(!hash.contains(QStringLiteral("spaces")));
        QVERIFY(PasswordHash::verify(hash, QStringLiteral("密码 with spaces")));
        QVERIFY(!PasswordHash::verify(hash, QStringLiteral("密码 with space")));
        QVERIFY(hash != PasswordHash::hash(QStringLiteral("密码 with spaces"))); // salted
        // A string that is not a hash never verifies, even against itself, and neither does an
        // empty one.
        QVERIFY(!PasswordHash::verify(QStringLiteral("plain"), QStringLiteral("plain")));
        QVERIFY(!PasswordHash::verify(QString(), QString()));
        QVERIFY(PasswordHash::isHash(hash));
    }

    // Renaming System.db to System.db.new stands for a run killed after the books were in place.
    // check must exit 1 and say to run init again.
    void interruptedInitIsFinishedOrCleanedUp()
    {
        const QString dir = mDir.filePath(QStringLiteral("interrupted"));
        QVERIFY2(runTool({QStringLiteral("init"), dir}, "pw\n").status == 0, "first init");
        // Killed after the books were in place, before the system database was.
        QVERIFY(QFile::rename(dir + QStringLiteral("/DB/System.db"), dir + QStringLiteral("/DB/System.db.new")));
        ToolRun check = runTool({QStringLiteral("check"), dir});
        QCOMPARE(check.status, 1);
        QVERIFY2(check.err.contains(QStringLiteral("再运行一次 quillmoor-admin init")), qPrintable(check.err));
        // No stdin is given. Finishing an interrupted install must not ask for a password, and it
        // reports that the earlier run was completed.
        ToolRun resumed = runTool({QStringLiteral("init"), dir});
        QVERIFY2(resumed.status == 0, qPrintable(resumed.err));
        QVERIFY(resumed.out.contains(QStringLiteral("已完成上次中断的安装")));
        QVERIFY2(runTool({QStringLiteral("check"), dir}).status == 0, "check after finishing");

        // Killed while the files were still pending: cleared, then made anew.
        const QString other = mDir.filePath(QStringLiteral("interrupted2"));
        QVERIFY(QDir().mkpath(other + QStringLiteral("/DB")));
        for (const char *name : {"/DB/System.db.new", "/DB/UserAccountBook001.db.new"}) {
            QFile f(other + QString::fromLatin1(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("half");
        }
        ToolRun again = runTool({QStringLiteral("init"), other}, "pw\n");
        QVERIFY2(again.status == 0, qPrintable(again.err));
        QVERIFY(again.out.contains(QStringLiteral("已清理")));
        QVERIFY(!QFile::exists(other + QStringLiteral("/DB/System.db.new")));
        QVERIFY2(runTool({QStringLiteral("check"), other}).status == 0, "check after a fresh init");

        // Book files without a system database: check says how to repair.
        QVERIFY(QFile::remove(other + QStringLiteral("/DB/System.db")));
        check = runTool({QStringLiteral("check"), other});
        QCOMPARE(check.status, 1);
        QVERIFY2(check.err.contains(QStringLiteral("没有系统数据库，却有账本文件")), qPrintable(check.err));
    }

    void adminToolInitCheckBackup()
    {
        const QString dir = mDir.filePath(QStringLiteral("program"));
        // The password mixes ASCII and Chinese characters; no file may hold it readable
        // afterwards.
        ToolRun init = runTool({QStringLiteral("init"), dir}, "admin-秘密\n");
        QVERIFY2(init.status == 0, qPrintable(init.err));
        QVERIFY(QFile::exists(dir + QStringLiteral("/DB/System.db")));
        QCOMPARE(filesContaining(dir, QStringLiteral("admin-秘密")), QStringList());
        // A second init on a folder that already has a system database exits 1.
        ToolRun again = runTool({QStringLiteral("init"), dir}, "x\n");
        QCOMPARE(again.status, 1);
        QVERIFY2(again.err.contains(QStringLiteral("已有系统数据库")), qPrintable(again.err));

        ToolRun check = runTool({QStringLiteral("check"), dir});
        QVERIFY2(check.status == 0, qPrintable(check.err));
        QVERIFY(check.out.contains(QStringLiteral("检查通过")));

        // A consistent copy while another connection holds a write transaction open.
        Connection user(QStringLiteral("user"));
        user.openFile(dir + QStringLiteral("/DB/UserAccountBook001.db"));
        Query add(user, QStringLiteral("INSERT INTO unit (unit_code, Unit_name) VALUES ('UN001', '个')"));
        add.execute();
        // An uncommitted insert is held open while the backup runs.
        user.beginTransaction(true);
        Query pending(user, QStringLiteral("INSERT INTO unit (unit_code, Unit_name) VALUES ('UN002', '未提交')"));
        pending.execute();
        const QString copy = mDir.filePath(QStringLiteral("copy.db"));
        // The book is chosen by its name here. The copy must count 1 unit, so the pending UN002
        // row is left out.
        ToolRun backup = runTool({QStringLiteral("backup"), dir, QStringLiteral("默认账本"), copy});
        // The rollback comes only after the tool has finished, so the transaction is open for the
        // whole backup.
        user.rollback();
        QVERIFY2(backup.status == 0, qPrintable(backup.err));
        {
            Connection copied(QStringLiteral("copied"));
            copied.openFile(copy);
            QCOMPARE(count(copied, QStringLiteral("SELECT COUNT(*) FROM unit")), 1);
            QVERIFY(InstallationCheck::checkAccountBook(copied).isEmpty());
        }
        // Selecting the book by "1" instead of by name, onto the existing copy file, is refused:
        // the tool does not overwrite.
        ToolRun overwrite = runTool({QStringLiteral("backup"), dir, QStringLiteral("1"), copy});
        QCOMPARE(overwrite.status, 1);
        QVERIFY(overwrite.err.contains(QStringLiteral("不会覆盖")));
        // An unknown book name exits 1 and names the missing book in the message.
        ToolRun unknown = runTool({QStringLiteral("backup"), dir, QStringLiteral("没有这本"), mDir.filePath(QStringLiteral("x.db"))});
        QCOMPARE(unknown.status, 1);
        QVERIFY(unknown.err.contains(QStringLiteral("系统数据库中没有账本[没有这本]")));

        // A book with a missing table fails the check with a clear message.
        Connection model(QStringLiteral("model"));
        model.openFile(dir + QStringLiteral("/DB/UserAccountBook000.db"));
        // UserAccountBook000.db is the book the message calls the empty book template. Dropping
        // payout there makes the whole check fail.
        model.execute(QStringLiteral("DROP TABLE payout"));
        model.close();
        ToolRun broken = runTool({QStringLiteral("check"), dir});
        QCOMPARE(broken.status, 1);
        QVERIFY2(broken.err.contains(QStringLiteral("账本[空账本模板]：缺少表或视图[payout]")), qPrintable(broken.err));

        // A new program folder holds the templates and the skin pictures.
        QVERIFY(QFile::exists(dir + QStringLiteral("/Report/Tessaly_ClientAddr.zrm")));
        QVERIFY(QFile::exists(dir + QStringLiteral("/Resource/normal1.jpg")));

        // Damaged or empty books are refused, and no file appears under the target name.
        for (const QByteArray &bytes : {QByteArray(), QByteArray(8192, 'x')}) {
            QFile damaged(dir + QStringLiteral("/DB/UserAccountBook000.db"));
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write(bytes);
            damaged.close();
            const QString target = mDir.filePath(QStringLiteral("damaged.db"));
            ToolRun refused = runTool({QStringLiteral("backup"), dir, QStringLiteral("空账本模板"), target});
            QCOMPARE(refused.status, 1);
            QVERIFY(!QFile::exists(target));
            // No leftover *.part file, hidden ones included, may remain beside the target.
            QCOMPARE(QDir(mDir.path()).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden), QStringList());
        }
        // Exit codes: 1 for a folder with no installation, 2 for an unknown command, 1 for init
        // with an empty password.
        QCOMPARE(runTool({QStringLiteral("check"), mDir.filePath(QStringLiteral("nowhere"))}).status, 1);
        QCOMPARE(runTool({QStringLiteral("frobnicate")}).status, 2);
        QCOMPARE(runTool({QStringLiteral("init"), mDir.filePath(QStringLiteral("empty-pw"))}, "\n").status, 1);
    }
};

QTEST_MAIN(TestInstallation)
#include "tst_installation.moc"
