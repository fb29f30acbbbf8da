// Automatic backups of a SQLite book (the generations rule over a year, a
// backup taken while another process writes, the second folder), restoring
// one (checks before anything is replaced, refusals that change nothing,
// other workstations kept out, a restore killed at random moments), the
// backup notes of the check and the status line, and the settings and
// restore windows.
#include "admin/sys_restorebackup_frm.h"
#include "admin/sys_systemsetting_frm.h"
#include "app/error.h"
#include "app/gzipfile.h"
#include "app/loginstate.h"
#include "db/automaticbackup.h"
#include "db/backupfolder.h"
#include "db/backupgenerations.h"
#include "db/backupreminder.h"
#include "db/bookrestore.h"
#include "db/connection.h"
#include "db/datamodule.h"
#include "db/installationcheck.h"
#include "db/query.h"
#include "db/schemaupgrade.h"
#include "support/installedbook.h"
#include "support/scripteddialogs.h"
#include "support/sqldump.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QTextStream>
#include <QThread>
#include <QUuid>

#include <csignal>

using namespace qm;

namespace {

QDateTime at(const QString &text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm"));
}

QByteArray hashOf(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&in);
    return hash.result();
}

/// Adds `count` units with `remark` in one transaction.
void addUnits(Connection &book, int count, const QString &remark)
{
    Transaction transaction(book, true);
    Query insert(book, QStringLiteral("INSERT INTO unit (unit_code, Unit_name, remark) VALUES (:code, :name, :remark)"));
    for (int i = 0; i < count; ++i) {
        insert.bind(QStringLiteral("code"), QStringLiteral("U%1").arg(i))
            .bind(QStringLiteral("name"), QStringLiteral("单位%1").arg(i))
            .bind(QStringLiteral("remark"), remark)
            .execute();
    }
    transaction.commit();
}

/// Adds `count` units with `remark` to the book file `file` and backs it
/// up at `when`; then adds `laterUnits` units with "later" (a change that the
/// backup lacks). Returns the backup.
QString backupWithUnits(const QString &file, int count, const QString &remark, const QString &when, int laterUnits = 0)
{
    Connection book(QStringLiteral("qm_test_backed_up_") + QUuid::createUuid().toString(QUuid::Id128));
    book.openFile(file);
    addUnits(book, count, remark);
    const QString backup = AutomaticBackup::write(book, BackupSettings::read(), QDateTime::fromString(when, QStringLiteral("yyyy-MM-dd HH:mm")));
    if (laterUnits > 0)
        addUnits(book, laterUnits, QStringLiteral("later"));
    return backup;
}

/// What distinguishes the books of a test: the units' count and remarks.
QString contentOf(const QString &file)
{
    Connection book(QStringLiteral("qm_test_content_") + QUuid::createUuid().toString(QUuid::Id128));
    book.openFile(file);
    if (!InstallationCheck::checkAccountBook(book).isEmpty())
        return QStringLiteral("damaged: ") + InstallationCheck::checkAccountBook(book).join(QLatin1Char(';'));
    Query query(book, QStringLiteral("SELECT COUNT(*), MIN(remark), MAX(remark) FROM unit"));
    const RowSet &rows = query.open();
    return QStringLiteral("%1 %2 %3").arg(rows.value(0, 0).toInt()).arg(rows.value(0, 1).toString(), rows.value(0, 2).toString());
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QString adminTool()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/quillmoor-admin");
}

/// The child process of backupWhileAnotherProcessWrites: writes pairs of
/// units (WA<n>, WB<n>) in one transaction each, one after another, until
/// it is killed.
int runWriter(const QString &file)
{
    Connection book(QStringLiteral("qm_test_writer"));
    book.openFile(file);
    for (int n = 0;; ++n) {
        Transaction transaction(book, true);
        for (const QString &side : {QStringLiteral("WA"), QStringLiteral("WB")}) {
            Query insert(book, QStringLiteral("INSERT INTO unit (unit_code, Unit_name, remark) VALUES (:code, :name, :remark)"));
            insert.bind(QStringLiteral("code"), side + QString::number(n))
                .bind(QStringLiteral("name"), side)
                .bind(QStringLiteral("remark"), QString(200, QLatin1Char('w')))
                .execute();
        }
        transaction.commit();
        // A short pause, as between the saves of a busy clerk: a writer
        // that never lets go keeps every reader out, backup or not.
        QThread::msleep(2);
    }
}

/// The child process that looks at a book from another workstation: reads
/// it, waiting at most 50 ms for a lock. Prints "read" or the engine's message.
int runReader(const QString &file)
{
    QString said;
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("qm_test_outsider"));
        other.setDatabaseName(file);
        other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=50"));
        other.open();
        QSqlQuery read(other);
        said = read.exec(QStringLiteral("SELECT COUNT(*) FROM unit")) ? QStringLiteral("read") : read.lastError().text();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("qm_test_outsider"));
    QTextStream(stdout) << said;
    return 0;
}

/// What another workstation sees when it reads the book `file` now.
QString readFromAnotherProcess(const QString &file)
{
    QProcess reader;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QM_TEST_BACKUP_READER"), file);
    reader.setProcessEnvironment(environment);
    reader.start(QCoreApplication::applicationFilePath(), {});
    reader.waitForFinished(30000);
    return QString::fromUtf8(reader.readAllStandardOutput());
}

} // namespace

class TestBackups : public QObject
{
    Q_OBJECT

private slots:
    // The rule alone: one backup a day for a year, then a firm closed for
    // two weeks, then two backups a day.
    void generationsRule_data()
    {
        QTest::addColumn<QVector<QDateTime>>("backups");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QStringList>("kept");

        QVector<QDateTime> year;
        for (QDate day(2026, 1, 1); day <= QDate(2026, 12, 31); day = day.addDays(1))
            year << QDateTime(day, QTime(18, 0));
        QStringList keptOfYear{QStringLiteral("2026-01-01"), QStringLiteral("2026-02-01"), QStringLiteral("2026-03-01"),
                               QStringLiteral("2026-04-01"), QStringLiteral("2026-05-01"), QStringLiteral("2026-06-01"),
                               QStringLiteral("2026-07-01"), QStringLiteral("2026-08-01"), QStringLiteral("2026-09-01"),
                               QStringLiteral("2026-10-01"), QStringLiteral("2026-11-01"), QStringLiteral("2026-12-01"),
                               QStringLiteral("2026-12-07"), QStringLiteral("2026-12-14"), QStringLiteral("2026-12-21"),
                               QStringLiteral("2026-12-25"), QStringLiteral("2026-12-26"), QStringLiteral("2026-12-27"),
                               QStringLiteral("2026-12-28"), QStringLiteral("2026-12-29"), QStringLiteral("2026-12-30"),
                               QStringLiteral("2026-12-31")};
        QTest::newRow("a year of daily backups") << year << QStringLiteral("2026-12-31 18:30") << keptOfYear;

        QVector<QDateTime> closed;
        for (QDate day(2026, 11, 20); day <= QDate(2026, 12, 22); day = day.addDays(1)) {
            if (day < QDate(2026, 12, 5) || day > QDate(2026, 12, 19))
                closed << QDateTime(day, QTime(18, 0));
        }
        // Seven days that have a backup, though two weeks lie between them.
        QTest::newRow("closed for two weeks")
            << closed << QStringLiteral("2026-12-22 19:00")
            << QStringList{QStringLiteral("2026-11-20"), QStringLiteral("2026-11-30"), QStringLiteral("2026-12-01"),
                           QStringLiteral("2026-12-02"), QStringLiteral("2026-12-03"), QStringLiteral("2026-12-04"),
                           QStringLiteral("2026-12-20"), QStringLiteral("2026-12-21"), QStringLiteral("2026-12-22")};

        QVector<QDateTime> twice;
        for (QDate day(2026, 12, 1); day <= QDate(2026, 12, 10); day = day.addDays(1))
            twice << QDateTime(day, QTime(9, 0)) << QDateTime(day, QTime(18, 0));
        twice << QDateTime(QDate(2027, 1, 1), QTime(8, 0)); // after "now": a clock set back
        QTest::newRow("two a day")
            << twice << QStringLiteral("2026-12-10 20:00")
            << QStringList{QStringLiteral("2026-12-01 09:00"), QStringLiteral("2026-12-04 18:00"), QStringLiteral("2026-12-05 18:00"),
                           QStringLiteral("2026-12-06 18:00"), QStringLiteral("2026-12-07 09:00"), QStringLiteral("2026-12-07 18:00"),
                           QStringLiteral("2026-12-08 18:00"), QStringLiteral("2026-12-09 18:00"), QStringLiteral("2026-12-10 18:00"),
                           QStringLiteral("2027-01-01 08:00")};
    }
    void generationsRule()
    {
        QFETCH(QVector<QDateTime>, backups);
        QFETCH(QString, now);
        QFETCH(QStringList, kept);
        // Pruned after every backup, as the program does.
        QVector<QDateTime> folder;
        const BackupGenerations rule;
        for (const QDateTime &taken : backups) {
            folder << taken;
            const QDateTime then = std::min(taken, at(now));
            for (const QDateTime &gone : rule.remove(folder, then))
                folder.removeAll(gone);
        }
        folder = rule.keep(folder, at(now));
        QStringList left;
        for (const QDateTime &taken : folder)
            left << taken.toString(kept.first().size() > 10 ? QStringLiteral("yyyy-MM-dd HH:mm") : QStringLiteral("yyyy-MM-dd"));
        QCOMPARE(left, kept);
    }

    // The real thing over two simulated months: the day's backup of a real
    // book on exit, twice a day, pruned in the real folder.
    void dailyBackupsOverTwoMonths()
    {
        test::InstalledProgramFolder folder;
        Connection book(QStringLiteral("qm_test_year"));
        book.openFile(folder.firstBookFile());
        const BackupSettings settings = BackupSettings::read();
        const QString backups = folder.path() + QStringLiteral("DB/Backup/");
        for (QDate day(2026, 11, 1); day <= QDate(2026, 12, 31); day = day.addDays(1)) {
            const QString written = AutomaticBackup::daily(book, settings, QDateTime(day, QTime(17, 30)));
            QVERIFY2(written.startsWith(backups), qPrintable(written));
            QVERIFY(AutomaticBackup::daily(book, settings, QDateTime(day, QTime(19, 0))).isEmpty());
        }
        QStringList days;
        for (const BackupEntry &entry : BackupFolder(backups).list(AutomaticBackup::bookName(book.filePath())))
            days.prepend(entry.taken.toString(QStringLiteral("MM-dd")));
        QCOMPARE(days, (QStringList{QStringLiteral("11-01"), QStringLiteral("12-01"),
                                    QStringLiteral("12-07"), QStringLiteral("12-14"), QStringLiteral("12-21"), QStringLiteral("12-25"),
                                    QStringLiteral("12-26"), QStringLiteral("12-27"), QStringLiteral("12-28"), QStringLiteral("12-29"),
                                    QStringLiteral("12-30"), QStringLiteral("12-31")}));
        // Nothing but the backups is left in the folder.
        QCOMPARE(filesIn(backups).filter(QStringLiteral(".part")), QStringList());
    }

    // A backup is one consistent state of a book that another process is
    // writing: every pair of units that process writes together is in it
    // whole or not at all.
    // Backups taken in one second count on from that second's highest count,
    // also after pruning left a gap: the newest always has the highest count,
    // so the rule never takes a backup just written for an older one.
    void backupsOfOneSecondCountOn()
    {
        QTemporaryDir dir;
        const BackupFolder folder(dir.path());
        const QDateTime second = at(QStringLiteral("2026-12-01 18:00"));
        QCOMPARE(folder.freshName(QStringLiteral("B"), second), QStringLiteral("B-20261201-180000.db.gz"));
        for (const char *name : {"B-20261201-180000-2.db.gz", "B-20261201-180000-3-v7.db.gz", "B2-20261201-180000-9.db.gz"}) {
            QFile file(dir.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // "-180000" itself was pruned: the next one is still counted after -3.
        QCOMPARE(folder.freshName(QStringLiteral("B"), second), QStringLiteral("B-20261201-180000-4.db.gz"));
        QCOMPARE(folder.freshName(QStringLiteral("B"), second, 8), QStringLiteral("B-20261201-180000-4-v8.db.gz"));
    }

    void backupWhileAnotherProcessWrites()
    {
        test::InstalledProgramFolder folder;
        const QString file = folder.firstBookFile();
        QProcess writer;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QM_TEST_BACKUP_WRITER"), file);
        writer.setProcessEnvironment(environment);
        writer.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(writer.waitForStarted());
        Connection book(QStringLiteral("qm_test_written"));
        book.openFile(file);
        const BackupSettings settings = BackupSettings::read();
        // Each backup is looked at before the next one: the rule keeps one a day.
        int largest = 0;
        for (int round = 0; round < 4; ++round) {
            QThread::msleep(150);
            const QString backup = AutomaticBackup::write(book, settings, QDateTime::currentDateTime());
            const QString expanded = folder.path() + QStringLiteral("expanded.db");
            QFile::remove(expanded);
            GzipFile::expand(backup, expanded);
            Connection copy(QStringLiteral("qm_test_written_copy"));
            copy.openFile(expanded);
            QCOMPARE(InstallationCheck::checkAccountBook(copy), QStringList());
            Query sides(copy, QStringLiteral("SELECT SUM(CASE WHEN Unit_name = 'WA' THEN 1 ELSE 0 END),"
                                             " SUM(CASE WHEN Unit_name = 'WB' THEN 1 ELSE 0 END) FROM unit"));
            const RowSet &rows = sides.open();
            QCOMPARE(rows.value(0, 0).toInt(), rows.value(0, 1).toInt());
            largest = std::max(largest, rows.value(0, 0).toInt());
        }
        ::kill(pid_t(writer.processId()), SIGKILL);
        writer.waitForFinished();
        QVERIFY2(largest > 0, "the writer wrote nothing before the last backup");
    }

    // A second folder that cannot be written is said once, at the next start.
    void secondFolderProblemIsToldOnce()
    {
        test::InstalledProgramFolder folder;
        folder.writeFile(QStringLiteral("usb"), "a file where the folder should be");
        BackupSettings settings = BackupSettings::read();
        settings.secondFolder = folder.path() + QStringLiteral("usb/backups");
        Connection book(QStringLiteral("qm_test_second"));
        book.openFile(folder.firstBookFile());
        const QString written = AutomaticBackup::write(book, settings, at(QStringLiteral("2026-12-01 18:00")));
        QVERIFY(QFileInfo::exists(written));
        const QString problem = BackupSettings::takeProblem();
        QVERIFY2(problem.contains(QStringLiteral("第二个备份文件夹")), qPrintable(problem));
        QCOMPARE(BackupSettings::takeProblem(), QString());

        // A folder that works gets the same file.
        settings.secondFolder = folder.path() + QStringLiteral("share");
        const QString again = AutomaticBackup::write(book, settings, at(QStringLiteral("2026-12-02 18:00")));
        QCOMPARE(hashOf(folder.path() + QStringLiteral("share/") + QFileInfo(again).fileName()), hashOf(again));
        QCOMPARE(BackupSettings::takeProblem(), QString());
    }

    // Restoring a backup (gzip or plain) replaces the book after the checks
    // and keeps what it replaced; meanwhile nobody else reads the book.
    void restoreReplacesAndKeepsTheOld_data()
    {
        QTest::addColumn<bool>("compressed");
        QTest::newRow("gzip") << true;
        QTest::newRow("plain") << false;
    }
    void restoreReplacesAndKeepsTheOld()
    {
        QFETCH(bool, compressed);
        test::InstalledProgramFolder folder;
        const QString file = folder.firstBookFile();
        const BackupSettings settings = BackupSettings::read();
        QString backup = backupWithUnits(file, 3, QStringLiteral("then"), QStringLiteral("2026-12-01 18:00"), 5);
        if (!compressed) {
            const QString plain = folder.path() + QStringLiteral("plain.db");
            GzipFile::expand(backup, plain);
            backup = plain;
        }
        const QString before = contentOf(file);

        // Another workstation reads the book until the restore holds it,
        // and is refused from then on, also after the book was backed up.
        QCOMPARE(readFromAnotherProcess(file), QStringLiteral("read"));
        QString outsider;
        BookRestore::setHeldHook([&] { outsider = readFromAnotherProcess(file); });
        const RestoreResult result = BookRestore::run(file, backup, settings, at(QStringLiteral("2026-12-02 09:00")));
        BookRestore::setHeldHook(nullptr);
        QVERIFY2(outsider.contains(QStringLiteral("locked")), qPrintable(outsider));

        QVERIFY(contentOf(file).startsWith(QStringLiteral("3 ")));
        QVERIFY(!result.upgraded);
        // The replaced book is in the backup folder, whole.
        QVERIFY2(result.replacedBackup.startsWith(folder.path() + QStringLiteral("DB/Backup/")), qPrintable(result.replacedBackup));
        const QString replaced = folder.path() + QStringLiteral("replaced.db");
        GzipFile::expand(result.replacedBackup, replaced);
        QCOMPARE(contentOf(replaced), before);
        // No working file is left beside the book.
        QCOMPARE(filesIn(QFileInfo(file).absolutePath()).filter(QStringLiteral("restore")), QStringList());
        // The program's own connection reads the restored book.
        Connection reader(QStringLiteral("qm_test_restore_reader"));
        reader.openFile(file);
        QCOMPARE(Query(reader, QStringLiteral("SELECT COUNT(*) FROM unit WHERE remark = 'later'")).open().value(0, 0).toInt(), 0);
    }

    // The backup before an upgrade goes to the backup folder, and the book
    // stays held while it is written: another workstation is kept out until
    // the upgrade ends.
    void upgradeBacksUpAndKeepsOthersOut()
    {
        test::InstalledProgramFolder folder;
        const QString file = folder.firstBookFile();
        QVERIFY(QFile::remove(file));
        Connection book(QStringLiteral("qm_test_upgrade_held"));
        book.createFile(file);
        test::loadSqlDump(book, test::fixtureBooksDir() + QStringLiteral("book-82b16d6.sqlite.sql"));
        QStringList seen;
        SchemaUpgrade::setStepHook([&](int) { seen << readFromAnotherProcess(file); });
        const QString backup = SchemaUpgrade(book, DatabaseKind::AccountBook).upgrade();
        SchemaUpgrade::setStepHook(nullptr);
        QVERIFY(!seen.isEmpty());
        for (const QString &said : seen)
            QVERIFY2(said.contains(QStringLiteral("locked")), qPrintable(said));
        QVERIFY2(backup.startsWith(folder.path() + QStringLiteral("DB/Backup/")) && backup.endsWith(QStringLiteral("-v1.db.gz")),
                 qPrintable(backup));
        const QString expanded = folder.path() + QStringLiteral("before-upgrade.db");
        GzipFile::expand(backup, expanded);
        Connection copy(QStringLiteral("qm_test_upgrade_held_copy"));
        copy.openFile(expanded);
        QCOMPARE(SchemaVersion::of(copy, DatabaseKind::AccountBook), 1);
        QCOMPARE(readFromAnotherProcess(file), QStringLiteral("read"));
    }

    // A backup of an earlier version is upgraded on its way in.
    void restoreUpgradesAnOlderBook()
    {
        test::InstalledProgramFolder folder;
        const QString old = folder.path() + QStringLiteral("old.db");
        {
            Connection book(QStringLiteral("qm_test_restore_old"));
            book.createFile(old);
            test::loadSqlDump(book, test::fixtureBooksDir() + QStringLiteral("book-82b16d6.sqlite.sql"));
        }
        const QString gz = folder.path() + QStringLiteral("old.db.gz");
        GzipFile::compress(old, gz);
        const RestoreResult result = BookRestore::run(folder.firstBookFile(), gz, BackupSettings::read(), QDateTime::currentDateTime());
        QVERIFY(result.upgraded);
        QCOMPARE(result.version, 1);
        Connection book(QStringLiteral("qm_test_restore_upgraded"));
        book.openFile(folder.firstBookFile());
        QCOMPARE(SchemaVersion::of(book, DatabaseKind::AccountBook), SchemaVersion::current(DatabaseKind::AccountBook));
        QCOMPARE(InstallationCheck::checkAccountBook(book), QStringList());
    }

    // A backup that is damaged, too new or no book is refused with its
    // reason, and nothing changes: the book, the backup folder, the folder
    // of the book.
    void damagedBackupIsRefused_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        QTest::newRow("gzip cut short") << QStringLiteral("truncate") << QStringLiteral("不完整");
        QTest::newRow("gzip with garbage inside") << QStringLiteral("garble-gzip") << QStringLiteral("已损坏");
        QTest::newRow("not a database") << QStringLiteral("text") << QStringLiteral("不是账本");
        QTest::newRow("a damaged page") << QStringLiteral("page") << QStringLiteral("已损坏");
        QTest::newRow("a newer book") << QStringLiteral("newer") << QStringLiteral("比本程序");
        QTest::newRow("a database that is no book") << QStringLiteral("other") << QStringLiteral("不是账本");
        QTest::newRow("a book that fails the check") << QStringLiteral("missing-table") << QStringLiteral("检查未通过");
        QTest::newRow("no such file") << QStringLiteral("missing") << QStringLiteral("找不到备份文件");
    }
    void damagedBackupIsRefused()
    {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        test::InstalledProgramFolder folder;
        const QString file = folder.firstBookFile();
        const BackupSettings settings = BackupSettings::read();
        const QString good = backupWithUnits(file, 2000, QString(100, QLatin1Char('d')), QStringLiteral("2026-12-01 18:00"));
        const QString plain = folder.path() + QStringLiteral("plain.db");
        GzipFile::expand(good, plain);
        const QString damaged = folder.path() + QStringLiteral("damaged.db.gz");
        QByteArray bytes;
        {
            QFile in(damage == QLatin1String("truncate") || damage == QLatin1String("garble-gzip") ? good : plain);
            QVERIFY(in.open(QIODevice::ReadOnly));
            bytes = in.readAll();
        }
        if (damage == QLatin1String("truncate")) {
            bytes.truncate(bytes.size() / 2);
        } else if (damage == QLatin1String("garble-gzip")) {
            for (qsizetype i = bytes.size() / 3; i < bytes.size() / 3 + 64; ++i)
                bytes[i] = char(0xA5);
        } else if (damage == QLatin1String("text")) {
            bytes = QByteArray("这不是数据库\n").repeated(500);
        } else if (damage == QLatin1String("page")) {
            for (qsizetype i = bytes.size() / 2; i < bytes.size() / 2 + 4096; ++i)
                bytes[i] = char(0x5A);
        } else if (damage == QLatin1String("newer") || damage == QLatin1String("other") || damage == QLatin1String("missing-table")) {
            Connection copy(QStringLiteral("qm_test_damage_copy"));
            if (damage == QLatin1String("other")) {
                QFile::remove(plain);
                copy.createFile(plain);
                copy.execute(QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT)"));
            } else {
                copy.openFile(plain);
                if (damage == QLatin1String("newer")) {
                    Query newer(copy, QStringLiteral("INSERT INTO Sys_Schema_Version (version, step, applied, program_version)"
                                                     " VALUES (:version, :step, :applied, :program)"));
                    newer.bind(QStringLiteral("version"), SchemaVersion::current(DatabaseKind::AccountBook) + 1)
                        .bind(QStringLiteral("step"), QStringLiteral("later"))
                        .bind(QStringLiteral("applied"), QDateTime::currentDateTime())
                        .bind(QStringLiteral("program"), QStringLiteral("9.9.9"))
                        .execute();
                } else {
                    copy.execute(QStringLiteral("DROP TABLE Receipt_Detail"));
                }
            }
            copy.close();
            QFile in(plain);
            QVERIFY(in.open(QIODevice::ReadOnly));
            bytes = in.readAll();
        }
        if (damage != QLatin1String("missing")) {
            QFile out(damaged);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        }

        const QByteArray bookBefore = hashOf(file);
        const QStringList bookFolderBefore = filesIn(QFileInfo(file).absolutePath());
        const QStringList backupsBefore = filesIn(folder.path() + QStringLiteral("DB/Backup"));
        QString refusal;
        try {
            BookRestore::run(file, damaged, settings, at(QStringLiteral("2026-12-02 09:00")));
        } catch (const Error &error) {
            refusal = error.message();
        }
        QVERIFY2(refusal.contains(reason), qPrintable(refusal));
        QCOMPARE(hashOf(file), bookBefore);
        QCOMPARE(filesIn(QFileInfo(file).absolutePath()), bookFolderBefore);
        QCOMPARE(filesIn(folder.path() + QStringLiteral("DB/Backup")), backupsBefore);

        // The command says the same and ends with 1.
        QProcess tool;
        tool.start(adminTool(), {QStringLiteral("restore"), folder.path(), QStringLiteral("默认账本"), damaged});
        QVERIFY(tool.waitForFinished(120000));
        QCOMPARE(tool.exitCode(), 1);
        const QString said = QString::fromUtf8(tool.readAllStandardError());
        QVERIFY2(said.contains(reason), qPrintable(said));
        QCOMPARE(hashOf(file), bookBefore);
    }

    // quillmoor-admin restore killed with SIGKILL at random moments leaves
    // the old book or the restored one, whole, every time.
    void killedRestoreLeavesAWholeBook()
    {
        test::InstalledProgramFolder folder;
        const QString file = folder.firstBookFile();
        const QString original = folder.path() + QStringLiteral("original.db");
        const QString backup = backupWithUnits(file, 20000, QString(150, QLatin1Char('n')), QStringLiteral("2026-12-01 18:00"), 100);
        QVERIFY(QFile::copy(file, original));
        const QString oldContent = contentOf(file);
        const QString restoredContent = QStringLiteral("20000 %1 %1").arg(QString(150, QLatin1Char('n')));
        QVERIFY(oldContent != restoredContent);

        const auto resetBook = [&] {
            QFile::remove(file);
            QFile::remove(file + QStringLiteral("-journal"));
            QVERIFY(QFile::copy(original, file));
        };
        const QStringList arguments{QStringLiteral("restore"), folder.path(), QStringLiteral("默认账本"), backup};
        // One whole run: how long a restore takes, and that it succeeds.
        QElapsedTimer clock;
        clock.start();
        QProcess whole;
        whole.start(adminTool(), arguments);
        QVERIFY(whole.waitForFinished(120000));
        const qint64 duration = clock.elapsed();
        QVERIFY2(whole.exitCode() == 0, whole.readAllStandardError().constData());
        QCOMPARE(contentOf(file), restoredContent);

        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        for (int round = 0; round < 20; ++round) {
            resetBook();
            const int killAfter = int(random.bounded(quint32(duration + 1)));
            QProcess child;
            child.start(adminTool(), arguments);
            QVERIFY(child.waitForStarted());
            QThread::msleep(quint32(killAfter));
            ::kill(pid_t(child.processId()), SIGKILL);
            child.waitForFinished();
            const QString content = contentOf(file);
            QVERIFY2(content == oldContent || content == restoredContent,
                     qPrintable(QStringLiteral("seed %1, round %2, killed after %3 ms: %4").arg(seed).arg(round).arg(killAfter).arg(content)));
        }
    }

    // The check names each book's newest backup; the status line warns
    // once a day when it is more than a week old.
    void checkAndStatusLineTellTheAge()
    {
        test::InstalledProgramFolder folder;
        const QString file = folder.firstBookFile();
        const BackupSettings settings = BackupSettings::read();
        QCOMPARE(BackupReminder::warning(file, settings, at(QStringLiteral("2026-12-01 09:00"))), QStringLiteral("注意：账本还没有备份"));
        {
            Connection book(QStringLiteral("qm_test_age"));
            book.openFile(file);
            AutomaticBackup::write(book, settings, at(QStringLiteral("2026-12-01 18:00")));
        }
        QCOMPARE(BackupReminder::warning(file, settings, at(QStringLiteral("2026-12-08 09:00"))), QString());
        QCOMPARE(BackupReminder::warning(file, settings, at(QStringLiteral("2026-12-09 09:00"))),
                 QStringLiteral("注意：最近的备份是 8 天前（2026-12-01），请检查自动备份"));
        QVERIFY(!BackupReminder::warningOncePerDay(file, at(QStringLiteral("2026-12-09 09:00"))).isEmpty());
        QCOMPARE(BackupReminder::warningOncePerDay(file, at(QStringLiteral("2026-12-09 15:00"))), QString());
        QVERIFY(!BackupReminder::warningOncePerDay(file, at(QStringLiteral("2026-12-10 09:00"))).isEmpty());

        const InstallationCheck::Report report = InstallationCheck::run();
        const QStringList notes = report.notes.filter(QStringLiteral("最近的备份：2026-12-01 18:00"));
        QVERIFY2(notes.size() == 1 && notes.first().startsWith(QStringLiteral("账本[")), qPrintable(report.notes.join(QLatin1Char('\n'))));
    }

    // The settings window writes the backup settings; an empty folder is the default one.
    void settingsWindowWritesBackupSettings()
    {
        test::InstalledProgramFolder folder;
        TSYS_SystemSetting_Frm window;
        QCOMPARE(window.backupFolderEdit()->text(), QString());
        QCOMPARE(window.dailyBox()->value(), 7);
        QCOMPARE(window.weeklyBox()->value(), 4);
        QCOMPARE(window.monthlyBox()->value(), 12);
        window.secondBackupFolderEdit()->setText(QStringLiteral("/media/usb/备份"));
        window.dailyBox()->setValue(10);
        window.monthlyBox()->setValue(24);
        window.accept();
        BackupSettings stored = BackupSettings::read();
        QCOMPARE(stored.folder, QStringLiteral("default"));
        QCOMPARE(stored.folderFor(folder.firstBookFile()), folder.path() + QStringLiteral("DB/Backup/"));
        QCOMPARE(stored.secondFolderPath(), QStringLiteral("/media/usb/备份/"));
        QCOMPARE(stored.daily, 10);
        QCOMPARE(stored.weekly, 4);
        QCOMPARE(stored.monthly, 24);

        TSYS_SystemSetting_Frm again;
        QCOMPARE(again.secondBackupFolderEdit()->text(), QStringLiteral("/media/usb/备份"));
        again.backupFolderEdit()->setText(folder.path() + QStringLiteral("elsewhere"));
        again.accept();
        QCOMPARE(BackupSettings::read().folderFor(folder.firstBookFile()), folder.path() + QStringLiteral("elsewhere/"));
    }

    // The restore window lists the backups with time, size and last
    // document date, and replaces the book only when its question is answered 是.
    void restoreWindowAsksBeforeReplacing()
    {
        test::InstalledProgramFolder folder;
        const QString file = folder.firstBookFile();
        {
            Connection book(QStringLiteral("qm_test_window_book"));
            book.openFile(file);
            Query quotation(book, QStringLiteral("INSERT INTO Quotation_Head (BillNo, Order_Date) VALUES (:no, :date)"));
            quotation.bind(QStringLiteral("no"), QStringLiteral("Q-1")).bind(QStringLiteral("date"), QDateTime(QDate(2026, 11, 28), QTime(10, 0))).execute();
            AutomaticBackup::write(book, BackupSettings::read(), at(QStringLiteral("2026-12-01 18:00")));
            addUnits(book, 4, QStringLiteral("later"));
        }
        const QString later = contentOf(file);
        TSYS_RestoreBackup_Frm window(file);
        QTableWidget *list = window.backupList();
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(list->item(0, 0)->text(), QStringLiteral("2026-12-01 18:00:00"));
        QVERIFY(!list->item(0, 1)->text().isEmpty());
        QCOMPARE(list->item(0, 2)->text(), QStringLiteral("2026-11-28"));

        {
            test::ScriptedDialogsScope dialogs;
            dialogs->answerQuestion(false);
            QVERIFY(!window.restoreChosen());
            QCOMPARE(dialogs->texts(QStringLiteral("question")),
                     QStringList{TSYS_RestoreBackup_Frm::question(AutomaticBackup::bookName(file), QStringLiteral("2026-12-01 18:00:00"))});
            QCOMPARE(dialogs->questionKinds(), QStringList{QStringLiteral("destructive")}); // 否 preselected: it replaces the book
            QCOMPARE(contentOf(file), later);
        }
        {
            test::ScriptedDialogsScope dialogs;
            dialogs->answerQuestion(true);
            QVERIFY(window.restoreChosen());
            QVERIFY(contentOf(file) != later);
            QVERIFY(dialogs->texts(QStringLiteral("information")).value(0).contains(QStringLiteral("已恢复")));
        }
        // The list now holds the backup of the book it replaced.
        QCOMPARE(list->rowCount(), 2);
    }

    // Restoring the book the program has open closes the program's own
    // connection (it still read the replaced file, and what it wrote would be
    // lost), says to log in again, and the settings window closes unsaved.
    void restoringTheBookInUseClosesIt()
    {
        test::InstalledProgramFolder folder;
        const QString file = folder.firstBookFile();
        TDataModule1 module;
        module.ADOConnection_Main.openFile(file);
        AutomaticBackup::write(module.ADOConnection_Main, BackupSettings::read(), at(QStringLiteral("2026-12-01 18:00")));
        addUnits(module.ADOConnection_Main, 2, QStringLiteral("later"));

        TSYS_SystemSetting_Frm settings;
        settings.show();
        test::ScriptedDialogsScope dialogs;
        dialogs->answerQuestion(true);
        bool restored = false;
        dialogs->onModal([&restored](QDialog *d) {
            auto *restore = qobject_cast<TSYS_RestoreBackup_Frm *>(d);
            if (restore) {
                restore->backupList()->setCurrentCell(0, 0);
                restored = restore->restoreChosen();
            }
            return int(QDialog::Rejected);
        });
        settings.openRestore();
        QVERIFY(restored);
        QVERIFY(!module.ADOConnection_Main.isOpen());
        QVERIFY2(dialogs->texts(QStringLiteral("information")).value(0).contains(QStringLiteral("请重新登录")),
                 qPrintable(dialogs->texts(QStringLiteral("information")).join(QLatin1Char('\n'))));
        QVERIFY(!settings.isVisible());
        QCOMPARE(settings.result(), int(QDialog::Rejected));
        // Opened again, the book is the restored one: the later units are gone.
        module.ADOConnection_Main.openFile(file);
        QCOMPARE(Query(module.ADOConnection_Main, QStringLiteral("SELECT COUNT(*) FROM unit WHERE remark = 'later'")).open().value(0, 0).toInt(), 0);
    }
};

int main(int argc, char **argv)
{
    const QString reader = qEnvironmentVariable("QM_TEST_BACKUP_READER");
    if (!reader.isEmpty()) {
        QCoreApplication app(argc, argv);
        return runReader(reader);
    }
    const QString writer = qEnvironmentVariable("QM_TEST_BACKUP_WRITER");
    if (!writer.isEmpty()) {
        QCoreApplication app(argc, argv);
        return runWriter(writer);
    }
    QApplication app(argc, argv);
    TestBackups test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_backups.moc"
