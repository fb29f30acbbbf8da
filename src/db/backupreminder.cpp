/*
 * Turns the newest backup in a folder into text for the user. newestIn takes the first entry of
 * BackupFolder::list, which is the newest. lastBackupNote and warning find the folder and the book
 * name from the book file and the settings. warningOncePerDay reads the settings from config.ini
 * and stores the day it warned there, so the warning comes at most once a day.
 */
#include "db/backupreminder.h"

#include "app/loginstate.h"
#include "db/automaticbackup.h"
#include "db/backupfolder.h"

namespace qm {

namespace {

/// The newest backup of `book` in `folder`, if any.
std::optional<BackupEntry> newestIn(const QString &folder, const QString &book)
{
    const QVector<BackupEntry> entries = BackupFolder(folder).list(book);
    if (entries.isEmpty())
        return std::nullopt;
    return entries.first();
}

std::optional<BackupEntry> newest(const QString &bookFile, const BackupSettings &settings)
{
    return newestIn(settings.folderFor(bookFile), AutomaticBackup::bookName(bookFile));
}

} // namespace

QString BackupReminder::lastBackupNote(const QString &bookFile, const BackupSettings &settings, const QDateTime &now)
{
    return lastBackupNoteIn(settings.folderFor(bookFile), AutomaticBackup::bookName(bookFile), now);
}

QString BackupReminder::lastBackupNoteIn(const QString &folder, const QString &book, const QDateTime &now)
{
    const std::optional<BackupEntry> entry = newestIn(folder, book);
    if (!entry)
        return QStringLiteral("没有备份");
    return QStringLiteral("最近的备份：%1（%2 天前）")
        .arg(entry->taken.toString(QStringLiteral("yyyy-MM-dd HH:mm")))
        .arg(entry->taken.date().daysTo(now.date()));
}

QString BackupReminder::warning(const QString &bookFile, const BackupSettings &settings, const QDateTime &now)
{
    const std::optional<BackupEntry> entry = newest(bookFile, settings);
    if (!entry)
        return QStringLiteral("注意：账本还没有备份");
    // The count is in calendar days, not in 24-hour spans: a backup at 23:59 seen at 00:01 is 1
    // day old. At 7 days nothing is said; from 8 days on the warning is given.
    const qint64 days = entry->taken.date().daysTo(now.date());
    if (days <= kTooOldDays)
        return {};
    return QStringLiteral("注意：最近的备份是 %1 天前（%2），请检查自动备份")
        .arg(days)
        .arg(entry->taken.toString(QStringLiteral("yyyy-MM-dd")));
}

QString BackupReminder::warningOncePerDay(const QString &bookFile, const QDateTime &now)
{
    const QString section = QStringLiteral("Backup");
    const QString key = QStringLiteral("WarnedOn");
    const QString today = now.date().toString(Qt::ISODate);
    // The stored day and today are compared as ISO date texts.
    if (ConfigFile().readString(section, key) == today)
        return {};
    const QString text = warning(bookFile, BackupSettings::read(), now);
    // The day is stored only when a warning was given, so a quiet check does not hold back a
    // warning later the same day.
    if (!text.isEmpty())
        ConfigFile().writeString(section, key, today);
    return text;
}

} // namespace qm
