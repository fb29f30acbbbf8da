/*
 * Finds the schema version of an account book or the system database and raises it to the
 * program's version inside one exclusive transaction. SchemaVersion::of reads the highest row of
 * Sys_Schema_Version, or recognises an older book from its columns; SchemaUpgrade compares that
 * with the last entry of steps(). upgrade() may first hold a SQLite file and write a backup. It
 * then opens the transaction and reads the version again, drops views and triggers, and runs and
 * records each pending step. Last it rebuilds views and triggers and compares the result with the
 * program design before committing. Any exception rolls back, removes the backup just written and
 * turns SQLite's foreign keys back on.
 */
#include "db/schemaupgrade.h"

#include "app/error.h"
#include "db/automaticbackup.h"
#include "db/builtinaccounts.h"
#include "db/connection.h"
#include "db/guardedoperations.h"
#include "db/programdesign.h"
#include "db/query.h"
#include "db/schemacatalogue.h"
#include "db/schemascript.h"
#include "db/sqlitepages.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

#ifndef QM_VERSION
// Used when the build defines no QM_VERSION; programVersion() then writes "0" beside every
// recorded step.
#define QM_VERSION "0"
#endif

namespace qm {

namespace {

// Checked with hasTable both at construction and again inside upgrade(), because a database made
// before this table has none and still needs an upgrade.
const QString kVersionTable = QStringLiteral("Sys_Schema_Version");

// A function-local static exists on first use, whatever the order in which files are initialised;
// setStepHook replaces it, and upgrade() calls it after each recorded step while the transaction
// is still open.
std::function<void(int)> &stepHook()
{
    static std::function<void(int)> hook;
    return hook;
}

using RowsDone = std::function<void(qint64)>;

/// Brings `tables` (names from the lists below) to the program's design,
/// telling how many rows each held.
void reshape(Connection &database, ProgramDesign &design, const RowsDone &rows, const QStringList &tables)
{
    // Running total over all listed tables, so the callback sees a growing count: tables of 10 and
    // 5 rows report 10, then 15.
    qint64 done = 0;
    for (const QString &table : tables) {
        // Counted before reshapeTable, so the figure is the rows the table held going in; the
        // names come only from the fixed lists in steps().
        Query count(database, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
        const qint64 tableRows = count.open().value(0, 0).toLongLong();
        design.reshapeTable(table);
        done += tableRows;
        rows(done);
    }
}

void computeQuotationTotals(Connection &database, ProgramDesign &design, const RowsDone &rows)
{
    // Quotation_Head is reshaped first so the Goods_Sum, Gain_Sum and Paid_Sum columns exist
    // before the UPDATE fills them; COALESCE gives 0 to a quotation with no lines or receipts.
    reshape(database, design, rows, {QStringLiteral("Quotation_Head")});
    // The same sums the triggers keep, computed once for every quotation.
    Query update(database, QStringLiteral(
        "UPDATE Quotation_Head SET"
        " Goods_Sum = (SELECT ROUND(COALESCE(SUM(d.Total_Price), 0), 2) FROM Quotation_Detail d WHERE d.HeadNo = Quotation_Head.BillNo),"
        " Gain_Sum = (SELECT ROUND(COALESCE(SUM(d.Gain_Money), 0), 2) FROM Quotation_Detail d WHERE d.HeadNo = Quotation_Head.BillNo),"
        " Paid_Sum = (SELECT ROUND(COALESCE(SUM(r.TotalPrice), 0), 2) FROM Receipt_Head r WHERE r.QuotationNo = Quotation_Head.BillNo)"));
    // The last report is the count execute() returns for the UPDATE, replacing the row count from
    // the reshape.
    rows(update.execute());
}

// The ProgramDesign parameter is unused; the signature matches Step::run, so steps 4 and 10 can
// name this function directly.
void addGuardedOperations(Connection &database, ProgramDesign &, const RowsDone &rows)
{
    // Rows added get the grants a new book gives: the administrators' group
    // holds every guarded operation.
    const QVector<int> added = GuardedOperations::writeTo(database);
    // One grant row per id that writeTo returns; an empty result inserts nothing and reports 0.
    for (int id : added) {
        Query grant(database, QStringLiteral("INSERT INTO Sys_user_Operation (User_name, Action_id) VALUES (:User_name, :Action_id)"));
        grant.bind(QStringLiteral("User_name"), administratorsGroupName()).bind(QStringLiteral("Action_id"), id).execute();
    }
    rows(added.size());
}

/// The production columns of order-form lines and the parameters the line
/// editor offers for them; a book lacking a binding gets it.
struct ParameterBinding
{
    const char *parameter;
    const char *field;
};
const ParameterBinding kProductionBindings[] = {
    {"货品系列", "Goods_Type"},
    {"型材颜色", "Colour"},
    {"货品规格-锁位", "Model_Lock_Position"},
    {"玻璃-品种1", "Glass_Type"},
    {"玻璃-品种2", "Glass_Type2"},
    {"锁具-型号", "Lock_Size"},
    {"锁具-安装情况", "Lock_Install_Condition"},
    {"产品跟踪", "Goods_Status"},
};

void addProductionParameters(Connection &database, ProgramDesign &design, const RowsDone &rows)
{
    // Step 8 first adds guarded operations, whose own rows report comes before the count reported
    // at the end of this function.
    addGuardedOperations(database, design, rows);
    qint64 added = 0;
    // Each binding is looked up by field name only, so a field already bound under another
    // parameter name is kept and not bound twice; running the step again adds nothing.
    for (const ParameterBinding &binding : kProductionBindings) {
        Query has(database, QStringLiteral("SELECT COUNT(*) FROM Sys_Status_Describe_head"
                                           " WHERE TableName = 'Orvane_Order_Form_Detail' AND FieldName = :field"));
        if (has.bind(QStringLiteral("field"), QLatin1String(binding.field)).open().value(0, 0).toInt() > 0)
            continue;
        Query insert(database, QStringLiteral("INSERT INTO Sys_Status_Describe_head (paramentname, TableName, FieldName, isSystem_Param)"
                                              " VALUES (:name, 'Orvane_Order_Form_Detail', :field, 0)"));
        insert.bind(QStringLiteral("name"), QString::fromUtf8(binding.parameter))
            .bind(QStringLiteral("field"), QLatin1String(binding.field)).execute();
        ++added;
    }
    // The tracking states a new book starts with, unless the firm keeps its own.
    Query states(database, QStringLiteral("SELECT COUNT(*) FROM Sys_Status_Describe d, Sys_Status_Describe_head h"
                                          " WHERE d.ParamentName = h.paramentname AND h.TableName = 'Orvane_Order_Form_Detail'"
                                          " AND h.FieldName = 'Goods_Status'"));
    // States are added only when the Goods_Status parameter has no state rows at all; a book with
    // even one state of its own keeps its list untouched.
    if (states.open().value(0, 0).toInt() == 0) {
        Query name(database, QStringLiteral("SELECT paramentname FROM Sys_Status_Describe_head"
                                            " WHERE TableName = 'Orvane_Order_Form_Detail' AND FieldName = 'Goods_Status'"));
        // The loop above guarantees a Goods_Status binding exists, so the first row names the
        // parameter the states belong to.
        const QString parameter = name.open().value(0, 0).toString();
        const QStringList names{QStringLiteral("待生产"), QStringLiteral("生产中"), QStringLiteral("已完工"), QStringLiteral("已出货")};
        // StatusValue is stored as the text of the index, so the four states get "0" to "3" in
        // list order.
        for (int value = 0; value < names.size(); ++value) {
            Query insert(database, QStringLiteral("INSERT INTO Sys_Status_Describe (ParamentName, StatusValue, StatusName)"
                                                  " VALUES (:p, :v, :n)"));
            insert.bind(QStringLiteral("p"), parameter).bind(QStringLiteral("v"), QString::number(value))
                .bind(QStringLiteral("n"), names[value]).execute();
            ++added;
        }
    }
    // Bindings and state rows count together: a book missing two bindings and every state reports
    // 2 + 4 = 6.
    rows(added);
}

// Lists every view and trigger from the engine's catalogue (sqlite_master, or information_schema
// and pg_trigger for the current schema) and drops them all, triggers first.
void dropViewsAndTriggers(Connection &database)
{
    const bool sqlite = database.dialect().isSQLite();
    Query views(database, sqlite ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view'")
                                 : QStringLiteral("SELECT table_name FROM information_schema.views WHERE table_schema = current_schema()"));
    // Both lists are read before the first DROP runs.
    const RowSet viewRows = views.open();
    Query triggers(database, sqlite ? QStringLiteral("SELECT name, tbl_name FROM sqlite_master WHERE type = 'trigger'")
                                    : QStringLiteral("SELECT t.tgname, c.relname FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid"
                                                     " JOIN pg_namespace n ON n.oid = c.relnamespace"
                                                     " WHERE n.nspname = current_schema() AND NOT t.tgisinternal"));
    const RowSet triggerRows = triggers.open();
    // Names are spliced into DDL unquoted, so only plain identifiers pass; any other name throws
    // Error, and upgrade() rolls everything back.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    const auto checked = [](const QString &name) {
        if (!plain.match(name).hasMatch())
            throw Error(QStringLiteral("数据库对象的名称不合规：%1").arg(name));
        return name;
    };
    for (int row = 0; row < triggerRows.recordCount(); ++row) {
        const QString name = checked(triggerRows.value(row, 0).toString());
        // PostgreSQL needs the table in DROP TRIGGER, so its name is checked too; NOT tgisinternal
        // leaves out the engine's own constraint triggers.
        database.execute(sqlite ? QStringLiteral("DROP TRIGGER %1").arg(name)
                                : QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, checked(triggerRows.value(row, 1).toString())));
    }
    // On PostgreSQL, CASCADE may drop a dependent view before its own turn comes, and IF EXISTS
    // then lets that later DROP pass.
    for (int row = 0; row < viewRows.recordCount(); ++row)
        database.execute(QStringLiteral("DROP VIEW IF EXISTS %1%2").arg(checked(viewRows.value(row, 0).toString()),
                                                                        sqlite ? QString() : QStringLiteral(" CASCADE")));
}

// The scripts ProgramDesign builds the target schema from: one for the system database, and
// tables, views and dialect-specific triggers for a book.
QStringList designScripts(DatabaseKind kind, const Dialect &dialect)
{
    if (kind == DatabaseKind::SystemDatabase)
        return {SchemaScript::systemDatabase()};
    return {SchemaScript::accountBookTables(), SchemaScript::accountBookViews(), SchemaScript::accountBookTriggers(dialect)};
}

// Appends one row per applied step; of() takes MAX(version), so the newest version recorded
// decides, and the time stored is local time.
void record(Connection &database, int version, const QString &step)
{
    Query insert(database, QStringLiteral(
        "INSERT INTO Sys_Schema_Version (version, step, applied, program_version) VALUES (:version, :step, :applied, :program)"));
    insert.bind(QStringLiteral("version"), version)
        .bind(QStringLiteral("step"), step)
        .bind(QStringLiteral("applied"), QDateTime::currentDateTime())
        .bind(QStringLiteral("program"), SchemaVersion::programVersion())
        .execute();
}

// For a book without version rows: no goods_sum column in Quotation_Head means 1. A column in
// base_orvane_price_table that starts "a101 " and contains "(18,0)" means 2, so "a101
// numeric(18,0)" gives 2 and "a101 numeric(18,2)" gives 3.
int recognisedBookVersion(Connection &database)
{
    if (!database.columnNames(QStringLiteral("Quotation_Head")).contains(QStringLiteral("goods_sum")))
        return 1;
    const SchemaCatalogue catalogue = SchemaCatalogue::read(database);
    for (const QString &column : catalogue.tables.value(QStringLiteral("base_orvane_price_table")).columns) {
        if (column.startsWith(QLatin1String("a101 ")))
            return column.contains(QLatin1String("(18,0)")) ? 2 : 3;
    }
    // A price table without an a101 column, or no price table at all, also counts as 3.
    return 3;
}

} // namespace

int SchemaVersion::current(DatabaseKind kind)
{
    const QVector<SchemaUpgrade::Step> &list = SchemaUpgrade::steps(kind);
    // The current version is the last step's, so the list must stay in ascending order; an empty
    // list, as for the system database, gives 1.
    return list.isEmpty() ? 1 : list.constLast().version;
}

QString SchemaVersion::programVersion()
{
    return QStringLiteral(QM_VERSION);
}

int SchemaVersion::of(Connection &database, DatabaseKind kind)
{
    // The marker table tells the two kinds apart: a book must have Sys_user, a system database
    // AccountBook; otherwise this throws before any version is read.
    const QString marker = kind == DatabaseKind::AccountBook ? QStringLiteral("Sys_user") : QStringLiteral("AccountBook");
    if (!database.hasTable(marker))
        throw Error(kind == DatabaseKind::AccountBook ? QStringLiteral("这不是账本数据库（没有用户表）")
                                                      : QStringLiteral("这不是系统数据库（没有账本表）"));
    if (database.hasTable(kVersionTable)) {
        Query query(database, QStringLiteral("SELECT MAX(version) FROM Sys_Schema_Version"));
        const QVariant version = query.open().value(0, 0);
        // MAX over an empty table is NULL, which falls through to recognition as if the table were
        // absent.
        if (!version.isNull())
            return version.toInt();
    }
    return kind == DatabaseKind::AccountBook ? recognisedBookVersion(database) : 1;
}

void SchemaVersion::recordNew(Connection &database, DatabaseKind kind)
{
    // Stamps a freshly made database with the current version, so it never takes the recognition
    // path or needs an upgrade.
    record(database, current(kind), QStringLiteral("新建"));
}

const QVector<SchemaUpgrade::Step> &SchemaUpgrade::steps(DatabaseKind kind)
{
    // Makes a step that only reshapes the named tables; the names are captured by value, so the
    // step outlives this call.
    const auto tables = [](QStringList names) {
        return [names](Connection &database, ProgramDesign &design, const RowsDone &rows) {
            reshape(database, design, rows, names);
        };
    };
    // Built once on the first call. Versions must ascend with no gaps, and a new step goes at the
    // end with the next number, which current() then reports.
    static const QVector<Step> book{
        {2, QStringLiteral("报价单保存商品总值、毛利和已收款的合计，由触发器维护"), computeQuotationTotals},
        {3, QStringLiteral("单价表的单价保留两位小数"),
         tables({QStringLiteral("base_Orvane_Price_Table"), QStringLiteral("base_Orvane_Customer_price_Table")})},
        {4, QStringLiteral("补齐受控操作并授权给管理员组，更正操作名称"), addGuardedOperations},
        {5, QStringLiteral("收据和支出的金额保留到分，收据货品数量保留四位小数"),
         tables({QStringLiteral("Receipt_Head"), QStringLiteral("Receipt_Detail"), QStringLiteral("payout")})},
        {6, QStringLiteral("收据货品的名称和规格可写100个字"), tables({QStringLiteral("Receipt_Detail")})},
        {7, QStringLiteral("记录用户名的字段与用户名一样宽"),
         tables({QStringLiteral("Quotation_Head"), QStringLiteral("goods"), QStringLiteral("Orvane_Order_Form_head"),
                 QStringLiteral("Orvane_Work_Form_Head"), QStringLiteral("Orvane_Ware_Out_Form_Head"),
                 QStringLiteral("Orvane_Shipment_Form_Head")})},
        {8, QStringLiteral("订货单货品的生产资料都有参数，补齐产品跟踪的状态和生成单据的受控操作"), addProductionParameters},
        {9, QStringLiteral("使用单位资料增加标志图片、英文名称和地址、付款条件和页脚说明，补齐客户往来和应收账款账龄的受控操作"),
         [](Connection &database, ProgramDesign &design, const RowsDone &rows) {
             // Step 9 reshapes Sys_Corp and then adds guarded operations, so its callback receives
             // two separate sequences of counts.
             reshape(database, design, rows, {QStringLiteral("Sys_Corp")});
             addGuardedOperations(database, design, rows);
         }},
        {10, QStringLiteral("补齐订货单列表的对账单和各列表的导入、导出操作"), addGuardedOperations},
    };
    // The system database has no steps: it is version 1, and only a missing version table makes an
    // upgrade needed.
    static const QVector<Step> system;
    return kind == DatabaseKind::AccountBook ? book : system;
}

SchemaUpgrade::SchemaUpgrade(Connection &database, DatabaseKind kind)
    : mDatabase(database), mKind(kind)
{
    // This reading may be stale by the time upgrade() runs, which reads the version again under
    // the lock.
    mVersion = SchemaVersion::of(database, kind);
    mHasVersionTable = database.hasTable(kVersionTable);
}

bool SchemaUpgrade::needed() const
{
    // A database at the current version but without the version table still needs an upgrade,
    // which creates the table and records the recognised version.
    return mVersion < SchemaVersion::current(mKind) || !mHasVersionTable;
}

bool SchemaUpgrade::tooNew() const
{
    return mVersion > SchemaVersion::current(mKind);
}

QStringList SchemaUpgrade::pendingSteps() const
{
    QStringList titles;
    // Titles of the steps above mVersion, in list order; when only the version table is missing
    // this list is empty although needed() is true.
    for (const Step &step : steps(mKind)) {
        if (step.version > mVersion)
            titles << step.title;
    }
    return titles;
}

void SchemaUpgrade::setStepHook(std::function<void(int)> hook)
{
    stepHook() = std::move(hook);
}

QString SchemaUpgrade::upgrade(const std::function<void(const UpgradeProgress &)> &progress, Backup backupChoice)
{
    if (tooNew())
        throw Error(QStringLiteral("数据库是第%1版，比本程序（第%2版）新，本程序不能使用它。请安装新版程序。")
                        .arg(mVersion).arg(SchemaVersion::current(mKind)));
    if (!needed())
        return {};
    const bool sqlite = mDatabase.dialect().isSQLite();
    // SQLite ignores foreign_keys inside a transaction, so it is turned off before the transaction
    // opens; every exit path below turns it on again.
    if (sqlite)
        mDatabase.execute(QStringLiteral("PRAGMA foreign_keys=OFF"));
    QString backup;
    // SQLite: held from before the backup to the end of the upgrade. The
    // backup reads the pages through this connection outside a write
    // transaction (SQLite's backup interface cannot read one that is in
    // one), never by opening the file again, which would drop the process's
    // locks on it.
    std::optional<SqliteHold> held;
    // Only SQLite files with Backup::Write get a backup here; server books return an empty name.
    if (sqlite && backupChoice == Backup::Write) {
        try {
            held.emplace(mDatabase);
            // Read again once the file is held, since another process may have upgraded it before
            // the lock was taken.
            mVersion = SchemaVersion::of(mDatabase, mKind);
            mHasVersionTable = mDatabase.hasTable(kVersionTable);
            // The backup is written only when an upgrade is still needed and allowed, so a
            // database already brought up to date leaves no file.
            if (!tooNew() && needed())
                backup = AutomaticBackup::ofHeldBook(mDatabase, BackupSettings::read(), QDateTime::currentDateTime(), mVersion, true);
        } catch (...) {
            // The hold is released and foreign keys restored before rethrowing, so a failed backup
            // leaves the connection in normal locking mode.
            held.reset();
            mDatabase.execute(QStringLiteral("PRAGMA foreign_keys=ON"));
            throw;
        }
    }
    // On SQLite, `held` lives until this function returns or throws, which keeps the file locked
    // across the whole upgrade.
    mDatabase.beginExclusiveTransaction();
    try {
        if (!sqlite && mKind == DatabaseKind::AccountBook) {
            // The table lock lasts until commit or rollback, so a login that reads Sys_user waits
            // for the upgrade to end.
            mDatabase.execute(QStringLiteral("LOCK TABLE Sys_user IN ACCESS EXCLUSIVE MODE"));
            // Views dropped with what depends on them are no news to the user.
            mDatabase.execute(QStringLiteral("SET LOCAL client_min_messages TO warning"));
        }
        // Another workstation may have upgraded meanwhile.
        mVersion = SchemaVersion::of(mDatabase, mKind);
        mHasVersionTable = mDatabase.hasTable(kVersionTable);
        // Throwing here rolls back a transaction that has changed nothing yet.
        if (tooNew())
            throw Error(QStringLiteral("数据库已被更新的程序升级到第%1版，本程序不能使用它").arg(mVersion));
        // Nothing left to do: the commit releases the lock, and foreign keys are restored before
        // the empty return.
        if (!needed()) {
            mDatabase.commit();
            if (sqlite)
                mDatabase.execute(QStringLiteral("PRAGMA foreign_keys=ON"));
            return {};
        }

        QVector<Step> pending;
        for (const Step &step : steps(mKind)) {
            if (step.version > mVersion)
                pending << step;
        }
        // Two steps wrap the pending ones, preparation as 1 and rebuilding as the last. A book at
        // version 7 runs 8, 9 and 10, so total is 5 and those three are numbered 2 to 4.
        const int total = int(pending.size()) + 2;
        UpgradeProgress state;
        state.steps = total;
        // Captures `state` by reference and overwrites it on each call; `progress` may be empty,
        // and then nothing is reported.
        const auto report = [&](int step, const QString &title, qint64 rows) {
            state.step = step;
            state.title = title;
            state.rows = rows;
            if (progress)
                progress(state);
        };

        report(1, QStringLiteral("准备升级：记录版本，暂时去掉视图和触发器"), 0);
        dropViewsAndTriggers(mDatabase);
        ProgramDesign design(mDatabase, designScripts(mKind, mDatabase.dialect()));
        // The version table is brought to the design before the first record(), so its columns
        // match the INSERT.
        design.reshapeTable(kVersionTable);
        // A database from before the version table first gets a row with its recognised version,
        // so its history starts there.
        if (!mHasVersionTable)
            record(mDatabase, mVersion, QStringLiteral("升级前识别出的版本"));

        for (int i = 0; i < pending.size(); ++i) {
            const Step &step = pending[i];
            const int number = i + 2;
            report(number, step.title, 0);
            // The step's rows callback forwards each count to report under the same number and
            // title.
            step.run(mDatabase, design, [&](qint64 rows) { report(number, step.title, rows); });
            // Each step is recorded as soon as it runs, in the same transaction, so a later
            // failure rolls back both the step and its record.
            record(mDatabase, step.version, step.title);
            if (stepHook())
                stepHook()(step.version);
        }

        report(total, QStringLiteral("重建视图和触发器，核对数据库结构"), 0);
        // Only books have view and trigger scripts to run again; the system database has none.
        if (mKind == DatabaseKind::AccountBook) {
            SchemaScript::run(mDatabase, SchemaScript::accountBookViews());
            SchemaScript::run(mDatabase, SchemaScript::accountBookTriggers(mDatabase.dialect()));
        }
        // Any difference between the design and the database as now read throws, and the catch
        // below rolls the whole upgrade back.
        const QStringList differences = SchemaCatalogue::differences(design.catalogue(), SchemaCatalogue::read(mDatabase));
        if (!differences.isEmpty())
            throw Error(QStringLiteral("升级后的数据库结构与新建的不一致，已撤销升级：\n%1").arg(differences.join(QLatin1Char('\n'))));
        design.drop();
        mDatabase.commit();
    } catch (...) {
        try {
            // Rollback can itself throw on a lost connection; that is swallowed so the original
            // exception is the one rethrown.
            mDatabase.rollback();
        } catch (...) {
            // The connection is gone; so is its transaction.
        }
        // The database is left as it was, so the backup written for this attempt is removed.
        if (!backup.isEmpty())
            QFile::remove(backup);
        if (sqlite)
            mDatabase.execute(QStringLiteral("PRAGMA foreign_keys=ON"));
        throw;
    }
    if (sqlite)
        mDatabase.execute(QStringLiteral("PRAGMA foreign_keys=ON"));
    // After a commit the object reports the current version, so needed() and pendingSteps() show
    // nothing left.
    mVersion = SchemaVersion::current(mKind);
    mHasVersionTable = true;
    return backup;
}

} // namespace qm
