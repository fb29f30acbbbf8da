/*
 * Upgrades the system database and then one or more account books, each on its own connection,
 * reporting every step as a line of text and counting failures instead of stopping at the first.
 * upgradeOne wraps SchemaUpgrade for one open database: it refuses a schema newer than the
 * program, leaves a current one alone and otherwise upgrades it, turning any Error into a failure
 * line. run opens the system database first. With a named book or a server configuration it
 * upgrades just that one book; otherwise it walks the AccountBook table in ID order.
 */
#include "db/installationupgrade.h"

#include "app/error.h"
#include "app/loginstate.h"
#include "app/programfolder.h"
#include "db/connection.h"
#include "db/datamodule.h"
#include "db/installation.h"
#include "db/listedbook.h"
#include "db/query.h"
#include "db/schemaupgrade.h"

#include <QUuid>

namespace qm {

namespace {

// A fresh UUID on each call keeps names apart, so the connection opened for each book in the loop
// gets its own name.
QString connectionName(const QString &purpose)
{
    return QStringLiteral("qm_upgrade_%1_%2").arg(purpose, QUuid::createUuid().toString(QUuid::Id128));
}

/// Upgrades one open database; false when it failed.
bool upgradeOne(const QString &label, Connection &database, DatabaseKind kind, const std::function<void(const QString &)> &line)
{
    try {
        SchemaUpgrade upgrade(database, kind);
        const int current = SchemaVersion::current(kind);
        // A database newer than the program is reported and left untouched, and it counts as a
        // failure.
        if (upgrade.tooNew()) {
            line(QStringLiteral("错误：%1是第%2版，比本程序（第%3版）新，没有改动它").arg(label).arg(upgrade.version()).arg(current));
            return false;
        }
        if (!upgrade.needed()) {
            line(QStringLiteral("%1：第%2版，已是最新").arg(label).arg(upgrade.version()));
            return true;
        }
        line(QStringLiteral("%1：第%2版，升级到第%3版").arg(label).arg(upgrade.version()).arg(current));
        int lastStep = 0;
        const QString backup = upgrade.upgrade([&](const UpgradeProgress &progress) {
            // The callback fires many times within one step, so the title prints only when the
            // step number changes; later calls in the same step print a row count when it is
            // positive. For example, calls (step 1, 0 rows), (1, 500), (2, 0) print the step 1
            // title, "已处理 500 行", then the step 2 title.
            if (progress.step != lastStep) {
                lastStep = progress.step;
                line(QStringLiteral("  步骤 %1/%2：%3").arg(progress.step).arg(progress.steps).arg(progress.title));
            } else if (progress.rows > 0) {
                line(QStringLiteral("    已处理 %1 行").arg(progress.rows));
            }
        });
        if (!backup.isEmpty())
            line(QStringLiteral("  升级前的备份：%1").arg(backup));
        line(QStringLiteral("%1：已升级到第%2版").arg(label).arg(current));
        return true;
    } catch (const Error &error) {
        line(QStringLiteral("错误：%1没有升级，保持原样：%2").arg(label, error.message()));
        return false;
    }
}

} // namespace

int InstallationUpgrade::run(const QString &book, const std::function<void(const QString &)> &line)
{
    int failed = 0;
    Connection system(connectionName(QStringLiteral("system")));
    // An Error from opening the system database is not caught here, so it leaves run.
    system.openFile(ProgramFolder::resolve(Installation::systemDatabasePath()));
    if (!upgradeOne(QStringLiteral("系统数据库"), system, DatabaseKind::SystemDatabase, line))
        ++failed;

    // A named book, or a server installation, means exactly one book is upgraded and run returns
    // inside this branch. With an empty name on a server, the server's book is opened from
    // config.ini.
    if (!book.isEmpty() || !SoftwareInfo().IsAccess) {
        Connection one(connectionName(QStringLiteral("book")));
        const QString label = book.isEmpty() ? QStringLiteral("服务器账本") : QStringLiteral("账本[%1]").arg(book);
        try {
            if (book.isEmpty())
                one.openServer(TDataModule1::serverParamsFromConfig());
            else
                openListedBook(one, book);
        } catch (const Error &error) {
            line(QStringLiteral("错误：%1：%2").arg(label, error.message()));
            return failed + 1;
        }
        return failed + (upgradeOne(label, one, DatabaseKind::AccountBook, line) ? 0 : 1);
    }

    // Otherwise every listed book file is opened in turn; a book that fails to open is reported
    // and counted, and the loop continues.
    Query books(system, QStringLiteral("SELECT AccountBookName, FilePath FROM AccountBook ORDER BY ID"));
    const RowSet rows = books.open();
    for (int row = 0; row < rows.recordCount(); ++row) {
        const QString label = QStringLiteral("账本[%1]").arg(rows.value(row, 0).toString());
        Connection one(connectionName(QStringLiteral("book")));
        try {
            one.openFile(ProgramFolder::resolve(rows.value(row, 1).toString()));
        } catch (const Error &error) {
            line(QStringLiteral("错误：%1：%2").arg(label, error.message()));
            ++failed;
            continue;
        }
        if (!upgradeOne(label, one, DatabaseKind::AccountBook, line))
            ++failed;
    }
    // Zero means every database succeeded; for example, a current system database with two of
    // three books failing returns 2.
    return failed;
}

} // namespace qm
