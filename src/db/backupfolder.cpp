/*
 * Keeps the backup files of books in one folder, named by book, time of taking, repeat count and
 * upgrade version, and reads those names back. freshName builds an unused name; list parses every
 * matching file into an entry, newest first, with its newest document date taken from the gzip
 * file's comment; hasBackupOn and prune both work from list. prune hands the entry times to the
 * generations rule and deletes the files whose time it does not keep. The folder is stored with
 * forward slashes and a trailing slash, so file names are appended to it directly.
 */
#include "db/backupfolder.h"

#include "app/gzipfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace qm {

namespace {
// freshName writes names with this format and list parses them back with it, so both must keep the
// same format or older files are no longer listed.
const QString kStamp = QStringLiteral("yyyyMMdd-HHmmss");
} // namespace

const QString BackupFolder::kSqliteSuffix = QStringLiteral(".db.gz");
const QString BackupFolder::kServerSuffix = QStringLiteral(".dump");

BackupFolder::BackupFolder(const QString &folder)
    : mFolder(QDir::fromNativeSeparators(folder))
{
    if (!mFolder.isEmpty() && !mFolder.endsWith(QLatin1Char('/')))
        mFolder += QLatin1Char('/');
}

QString BackupFolder::freshName(const QString &book, const QDateTime &taken, int upgradeFrom, const QString &suffix) const
{
    const QString version = upgradeFrom > 0 ? QStringLiteral("-v%1").arg(upgradeFrom) : QString();
    // A second backup in the same second counts on from the highest count
    // that second has, never into a gap left by pruning: the count orders
    // the backups of one second, so the newest must have the highest.
    const QString stamp = book + QLatin1Char('-') + taken.toString(kStamp);
    static const QRegularExpression repeatOf(QStringLiteral("^-(\\d+)"));
    int highest = 0;
    for (const QString &existing : QDir(mFolder).entryList({stamp + QStringLiteral("*")}, QDir::Files)) {
        const QString rest = existing.mid(stamp.size());
        const QRegularExpressionMatch m = repeatOf.match(rest);
        // Any file of the same book and second counts at least 1; a "-N" right after the stamp
        // counts N. Example: with "B-20240101-120000.db.gz" and "B-20240101-120000-3.db.gz"
        // present, highest is 3 and the new name gets "-4".
        highest = std::max(highest, m.hasMatch() && !rest.startsWith(QLatin1String("-v")) ? m.captured(1).toInt() : 1);
    }
    QString name;
    // Attempt 1 adds no count, so the first backup of a second has no "-1"; the loop runs at least
    // once because name starts empty, and moves on while the name is taken.
    for (int attempt = highest + 1; name.isEmpty() || QFileInfo::exists(mFolder + name); ++attempt) {
        const QString repeat = attempt == 1 ? QString() : QStringLiteral("-%1").arg(attempt);
        name = stamp + repeat + version + suffix;
    }
    return name;
}

QVector<BackupEntry> BackupFolder::list(const QString &book) const
{
    // Groups: 1 the book, 2 the stamp, 3 the repeat count, 4 the upgrade version; the suffix is
    // matched without regard to case.
    static const QRegularExpression pattern(
        QStringLiteral("^(.+)-(\\d{8}-\\d{6})(?:-(\\d+))?(?:-v(\\d+))?(?:\\.db\\.gz|\\.dump)$"), QRegularExpression::CaseInsensitiveOption);
    QVector<BackupEntry> entries;
    const QFileInfoList files = QDir(mFolder).entryInfoList({QStringLiteral("*") + kSqliteSuffix, QStringLiteral("*") + kServerSuffix}, QDir::Files);
    for (const QFileInfo &file : files) {
        const QRegularExpressionMatch match = pattern.match(file.fileName());
        if (!match.hasMatch() || match.captured(1).compare(book, Qt::CaseInsensitive) != 0)
            continue;
        BackupEntry entry;
        entry.taken = QDateTime::fromString(match.captured(2), kStamp);
        if (!entry.taken.isValid())
            continue;
        // Two in one second: the repeat count orders them.
        entry.taken = entry.taken.addMSecs(match.captured(3).toInt());
        // The added milliseconds also make the times within one second distinct, and prune depends
        // on that when it matches kept times back to files.
        entry.path = file.absoluteFilePath();
        entry.size = file.size();
        entry.upgradeFrom = match.captured(4).toInt();
        entry.lastDocument = GzipFile::comment(entry.path);
        entries << entry;
    }
    // std::sort is not stable, so equal times come out in no set order.
    std::sort(entries.begin(), entries.end(), [](const BackupEntry &a, const BackupEntry &b) { return a.taken > b.taken; });
    return entries;
}

bool BackupFolder::hasBackupOn(const QString &book, const QDate &day) const
{
    const QVector<BackupEntry> entries = list(book);
    return std::any_of(entries.cbegin(), entries.cend(), [&](const BackupEntry &e) { return e.taken.date() == day; });
}

QStringList BackupFolder::prune(const QString &book, const BackupGenerations &generations, const QDateTime &now) const
{
    const QVector<BackupEntry> entries = list(book);
    QVector<QDateTime> times;
    for (const BackupEntry &entry : entries)
        times << entry.taken;
    // A file whose removal fails stays in place and is not reported in the result.
    const QVector<QDateTime> kept = generations.keep(times, now);
    QStringList removed;
    for (const BackupEntry &entry : entries) {
        if (!kept.contains(entry.taken) && QFile::remove(entry.path))
            removed << entry.path;
    }
    return removed;
}

} // namespace qm
