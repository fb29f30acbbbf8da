/*
 * Builds a new installation: the system database and, without a database server, two account-book
 * files, each written under a pending ".new" name and renamed into place only once its rows are
 * committed, books first and the system database last. installAccountBook fills an empty book in
 * one transaction: schema scripts, the built-in users, the numbering counters, the guarded
 * operations, a grant of every operation to the administrators group, then the schema version.
 * resumeInterrupted and interruptionProblems read what an interrupted create left, to finish the
 * renames or remove the pending files so create can run again. writeStartingSettings fills only
 * config.ini keys that are empty.
 */
#include "db/installation.h"

#include "app/error.h"
#include "app/loginstate.h"
#include "app/programfolder.h"
#include "db/builtinaccounts.h"
#include "db/connection.h"
#include "db/datamodule.h"
#include "db/guardedoperations.h"
#include "db/passwordhash.h"
#include "db/query.h"
#include "db/recordnumbering.h"
#include "db/schemascript.h"
#include "db/schemaupgrade.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace qm {

namespace {

QString uniqueConnectionName(const QString &purpose)
{
    // The UUID suffix keeps connection names apart, which matters because createBookFile opens a
    // book connection while create still holds the system connection open.
    return QStringLiteral("qm_install_%1_%2").arg(purpose, QUuid::createUuid().toString(QUuid::Id128));
}

void insertUsers(Connection &connection, const QString &passwordHash)
{
    // The group row is written before the super user whose User_Group names it; the group has no
    // password, group "0" and type 0, the super user gets the hash and type 1.
    struct UserRow { QString name; QString password; QString group; QString remark; int type; };
    const UserRow rows[] = {
        {administratorsGroupName(), QString(), QStringLiteral("0"), QStringLiteral("系统管理员"), 0},
        {superUserName(), passwordHash, administratorsGroupName(), QStringLiteral("系统内置的超级用户"), 1},
    };
    for (const UserRow &row : rows) {
        Query insert(connection, QStringLiteral(
            "INSERT INTO Sys_user (User_name, password, telephone, email, User_Group, Remark, type)"
            " VALUES (:User_name, :password, '', '', :User_Group, :Remark, :type)"));
        insert.bind(QStringLiteral("User_name"), row.name)
            .bind(QStringLiteral("password"), row.password)
            .bind(QStringLiteral("User_Group"), row.group)
            .bind(QStringLiteral("Remark"), row.remark)
            .bind(QStringLiteral("type"), row.type);
        insert.execute();
    }
}

void insertCounters(Connection &connection)
{
    for (const RecordNumbering::Counter &counter : RecordNumbering::counters()) {
        Query insert(connection, QStringLiteral(
            "INSERT INTO Sys_ID_Autoincrement (tablename, fieldname, CurrID) VALUES (:tablename, :fieldname, :CurrID)"));
        // Table and field names are stored in lower case; InstallationCheck::checkAccountBook
        // looks the counters up with the same lower-cased names, so the two must stay in step.
        insert.bind(QStringLiteral("tablename"), counter.table.toLower())
            .bind(QStringLiteral("fieldname"), counter.field.toLower())
            .bind(QStringLiteral("CurrID"), counter.seed);
        insert.execute();
    }
}

void grantEverything(Connection &connection, const QString &group)
{
    // Reads the ids GuardedOperations::writeTo has just written in the same transaction, so the
    // group receives one Sys_user_Operation row per operation, granted to the group's name rather
    // than to a user.
    Query ids(connection, QStringLiteral("SELECT id FROM Sys_Operation_Table ORDER BY id"));
    const RowSet rows = ids.open();
    for (int row = 0; row < rows.recordCount(); ++row) {
        Query grant(connection, QStringLiteral("INSERT INTO Sys_user_Operation (User_name, Action_id) VALUES (:User_name, :Action_id)"));
        grant.bind(QStringLiteral("User_name"), group).bind(QStringLiteral("Action_id"), rows.value(row, 0));
        grant.execute();
    }
}

void addBookRow(Connection &system, const QString &name, const QString &databaseName, const QString &filePath,
                const QString &description, int type)
{
    // Every book row starts at version 1 with today's date as Builtdate.
    Query insert(system, QStringLiteral(
        "INSERT INTO AccountBook (AccountBookName, DatabaseName, FilePath, description, version, Builtdate, Type)"
        " VALUES (:AccountBookName, :DatabaseName, :FilePath, :description, 1, :Builtdate, :Type)"));
    insert.bind(QStringLiteral("AccountBookName"), name)
        .bind(QStringLiteral("DatabaseName"), databaseName)
        .bind(QStringLiteral("FilePath"), filePath)
        .bind(QStringLiteral("description"), description)
        .bind(QStringLiteral("Builtdate"), QDate::currentDate())
        .bind(QStringLiteral("Type"), type);
    insert.execute();
}

// putInPlace strips exactly this many characters, so every pending path must be the real path plus
// this suffix.
const QString kPending = QStringLiteral(".new");

/// Creates an account-book file for the stored path `stored` under its
/// pending name (the real name plus ".new"); returns that pending path.
QString createBookFile(const QString &stored, const QString &passwordHash, QStringList &created)
{
    const QString path = ProgramFolder::resolve(stored);
    // An existing book is never overwritten; interruptionProblems reports such a file so it can be
    // moved away first.
    if (QFileInfo::exists(path))
        throw Error(QStringLiteral("账本文件已存在，不会覆盖：%1").arg(path));
    const QString pending = path + kPending;
    // A pending file left by an earlier failed run is removed so createFile starts from nothing.
    QFile::remove(pending);
    Connection book(uniqueConnectionName(QStringLiteral("book")));
    book.createFile(pending);
    // Recorded before the book is filled, so create's catch removes the file even when
    // installAccountBook throws.
    created << pending;
    Installation::installAccountBook(book, passwordHash);
    return pending;
}

/// Puts a pending file in place under its real name.
void putInPlace(const QString &pending)
{
    // Example: ".../db/UserAccountBook001.db.new" loses its last four characters and becomes
    // ".../db/UserAccountBook001.db".
    const QString target = pending.left(pending.size() - kPending.size());
    if (!QFile::rename(pending, target))
        throw Error(QStringLiteral("无法把 %1 改名为 %2").arg(pending, target));
}

/// The server's database gets the account book's tables when it has none.
void prepareServerBook(const QString &passwordHash)
{
    Connection book(uniqueConnectionName(QStringLiteral("server")));
    book.openServer(TDataModule1::serverParamsFromConfig());
    // A Sys_user table is taken as the sign that the server's database already holds a book; such
    // a database is left as it is, with no further check here.
    if (!book.hasTable(QStringLiteral("Sys_user")))
        Installation::installAccountBook(book, passwordHash);
}

QString stem(const QString &stored)
{
    // Backslashes become slashes so QFileInfo splits stored Windows-style paths on any platform;
    // completeBaseName drops the last suffix, e.g. "db\UserAccountBook001.db" gives
    // "UserAccountBook001", used as the book's DatabaseName.
    return QFileInfo(QString(stored).replace(QLatin1Char('\\'), QLatin1Char('/'))).completeBaseName();
}

} // namespace

bool Installation::isMissing()
{
    // Only the real name counts; a leftover "System.db.new" still leaves the installation missing.
    return !QFileInfo::exists(ProgramFolder::resolve(systemDatabasePath()));
}

void Installation::installSystemDatabase(Connection &connection)
{
    Transaction transaction(connection);
    SchemaScript::run(connection, SchemaScript::systemDatabase());
    SchemaVersion::recordNew(connection, DatabaseKind::SystemDatabase);
    transaction.commit();
}

void Installation::installAccountBook(Connection &connection, const QString &superUserPasswordHash)
{
    // A plain password is refused before any statement runs.
    if (!PasswordHash::isHash(superUserPasswordHash))
        throw Error(QStringLiteral("超级用户的密码必须以散列值保存"));
    // The dialect's prerequisite statements run one by one before the transaction opens, not
    // inside it.
    for (const QString &statement : connection.dialect().schemaPrerequisites())
        connection.execute(statement);
    Transaction transaction(connection);
    SchemaScript::run(connection, SchemaScript::accountBookTables());
    SchemaScript::run(connection, SchemaScript::accountBookViews());
    SchemaScript::run(connection, SchemaScript::accountBookTriggers(connection.dialect()));
    SchemaScript::run(connection, SchemaScript::accountBookRows());
    insertUsers(connection, superUserPasswordHash);
    insertCounters(connection);
    // Must come before grantEverything, which grants only the operation rows already present.
    GuardedOperations::writeTo(connection);
    grantEverything(connection, administratorsGroupName());
    // The version is written last, inside the same transaction, so a committed book with a version
    // also has all its starting rows.
    SchemaVersion::recordNew(connection, DatabaseKind::AccountBook);
    transaction.commit();
}

void Installation::create(const QString &superUserPassword)
{
    // Both checks run before any folder or file is touched.
    if (!isMissing())
        throw Error(QStringLiteral("系统数据库已存在：%1").arg(ProgramFolder::resolve(systemDatabasePath())));
    if (superUserPassword.isEmpty())
        throw Error(QStringLiteral("超级用户的密码不能为空"));
    // One hash serves both book files, or the server book.
    const QString hash = PasswordHash::hash(superUserPassword);

    const QDir folder(ProgramFolder::path());
    // A folder that already exists is skipped, so "DB" and "db" can name one folder on a file
    // system that ignores letter case.
    for (const char *sub : {"DB", "db", "Report", "Resource", "Pic/Goods"}) {
        if (!QFileInfo::exists(ProgramFolder::resolve(QString::fromLatin1(sub))) && !folder.mkpath(QString::fromLatin1(sub)))
            throw Error(QStringLiteral("无法创建文件夹：%1").arg(folder.filePath(QString::fromLatin1(sub))));
    }

    // Without the Access flag the book lives on a database server and no book files are created.
    const bool onServer = !SoftwareInfo().IsAccess;
    const QString systemPath = ProgramFolder::resolve(systemDatabasePath());
    // The system database is written under a temporary name and put in place
    // last: an installation that failed half-way is tried again next time.
    const QString pendingSystem = systemPath + kPending;
    QStringList created;
    QStringList pendingBooks;
    try {
        QFile::remove(pendingSystem);
        {
            // The block ends the system connection's lifetime before its file is renamed.
            Connection system(uniqueConnectionName(QStringLiteral("system")));
            system.createFile(pendingSystem);
            created << pendingSystem;
            installSystemDatabase(system);
            // resumeInterrupted takes a non-empty AccountBook table as proof of a complete
            // installation, so these rows commit only after every book file has been filled.
            Transaction transaction(system);
            if (onServer) {
                // On a server, pendingBooks stays empty; the row stores firstBookPath as FilePath
                // though no such file is written.
                prepareServerBook(hash);
                addBookRow(system, QStringLiteral("默认账本"), QStringLiteral("UserAccountBook001"),
                           firstBookPath(), QStringLiteral("数据库服务器上的账本"), 0);
            } else {
                pendingBooks << createBookFile(firstBookPath(), hash, created);
                pendingBooks << createBookFile(modelBookPath(), hash, created);
                addBookRow(system, QStringLiteral("默认账本"), stem(firstBookPath()), firstBookPath(),
                           QStringLiteral("用户账本"), 0);
                addBookRow(system, QStringLiteral("空账本模板"), stem(modelBookPath()), modelBookPath(),
                           QStringLiteral("新建账本时可选作模板的空账本"), 1);
            }
            transaction.commit();
        }
        // Books first, the system database last: whatever an interruption
        // leaves behind, the next run finishes it (resumeInterrupted).
        for (const QString &pending : qAsConst(pendingBooks))
            putInPlace(pending);
        putInPlace(pendingSystem);
    } catch (...) {
        for (const QString &path : qAsConst(created))
            QFile::remove(path);
        throw;
    }
    // Settings are written only once the system database is in place.
    writeStartingSettings();
}

Installation::Resume Installation::resumeInterrupted()
{
    const QString systemPath = ProgramFolder::resolve(systemDatabasePath());
    const QString pendingSystem = systemPath + kPending;
    // Nothing is left to do when the real system database exists or no pending one does.
    if (QFileInfo::exists(systemPath) || !QFileInfo::exists(pendingSystem))
        return Resume::NothingLeft;

    // The pending system database is complete when its rows were committed;
    // then every book it lists is there, under its real or its pending name.
    QStringList pendingBooks;
    bool complete = false;
    try {
        Connection system(uniqueConnectionName(QStringLiteral("resume")));
        system.openFile(pendingSystem);
        Query books(system, QStringLiteral("SELECT FilePath FROM AccountBook"));
        const RowSet rows = books.open();
        // The AccountBook rows are committed last in create, so their presence means the books
        // were filled.
        complete = !rows.isEmpty();
        // The file loop runs only without a database server; on a server any listed row makes the
        // installation complete.
        for (int row = 0; row < rows.recordCount() && SoftwareInfo().IsAccess; ++row) {
            const QString path = ProgramFolder::resolve(rows.value(row, 0).toString());
            if (QFileInfo::exists(path))
                continue;
            // A book missing under both its real and its pending name makes the installation
            // incomplete.
            if (QFileInfo::exists(path + kPending))
                pendingBooks << path + kPending;
            else
                complete = false;
        }
    } catch (const Error &) {
        // A pending database that cannot be opened or read counts as incomplete.
        complete = false;
    }

    if (complete) {
        // The same order as create: books first, the system database last.
        for (const QString &pending : qAsConst(pendingBooks))
            putInPlace(pending);
        putInPlace(pendingSystem);
        writeStartingSettings();
        return Resume::Finished;
    }
    QFile::remove(pendingSystem);
    // Only the two default books' pending files are removed, the only ones create writes.
    for (const QString &stored : {firstBookPath(), modelBookPath()})
        QFile::remove(ProgramFolder::resolve(stored) + kPending);
    return Resume::CleanedUp;
}

QStringList Installation::interruptionProblems()
{
    QStringList problems;
    const QString systemPath = ProgramFolder::resolve(systemDatabasePath());
    // With a real system database nothing is reported.
    if (QFileInfo::exists(systemPath))
        return problems;
    if (QFileInfo::exists(systemPath + kPending))
        problems << QStringLiteral("上次的安装没有完成（留下了 %1）：再运行一次 quillmoor-admin init，它会完成或清理上次留下的文件")
                        .arg(systemPath + kPending);
    for (const QString &stored : {firstBookPath(), modelBookPath()}) {
        const QString path = ProgramFolder::resolve(stored);
        // create would refuse this file (createBookFile never overwrites), so it is reported with
        // how to clear it.
        if (QFileInfo::exists(path))
            problems << QStringLiteral("没有系统数据库，却有账本文件 %1：确认其中没有要保留的数据后把它移走，再运行 quillmoor-admin init").arg(path);
    }
    return problems;
}

void Installation::writeStartingSettings()
{
    IniFile &config = ConfigFile();
    // Each key is written only when empty after trimming, so values already set survive a new
    // installation.
    if (config.readString(QStringLiteral("DB"), QStringLiteral("Path")).trimmed().isEmpty())
        config.writeString(QStringLiteral("DB"), QStringLiteral("Path"), firstBookPath());
    if (config.readString(QStringLiteral("DefaultSetting"), QStringLiteral("AccountBook")).trimmed().isEmpty())
        config.writeString(QStringLiteral("DefaultSetting"), QStringLiteral("AccountBook"), QStringLiteral("1"));
    // Goods pictures go to the program folder's Pic/Goods/ unless the firm chose a folder.
    if (config.readString(QStringLiteral("SYS_Setting"), QStringLiteral("picPath")).trimmed().isEmpty()) {
        config.writeString(QStringLiteral("SYS_Setting"), QStringLiteral("picPath"), QStringLiteral("default"));
        // The in-memory picture folder follows the setting just written.
        GoodsPicPath() = goodsPicPathFor(QStringLiteral("default"));
    }
    // The only user of a new installation is offered at the first login.
    if (config.readString(QStringLiteral("DefaultSetting"), QStringLiteral("Username")).trimmed().isEmpty())
        config.writeString(QStringLiteral("DefaultSetting"), QStringLiteral("Username"), superUserName());
}

} // namespace qm
