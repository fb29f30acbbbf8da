/*
 * Chooses the program folder for a run and makes a new one usable. locate() takes every input as a
 * parameter, so it can be tested without the real environment; locateForThisProcess() feeds it
 * this process's values. sharedDataDir() finds the templates that fill() copies in, after fill()
 * has created the subfolders through resolveUnder() so that an existing spelling such as db/ is
 * reused.
 */
#include "app/programfolderlocator.h"

#include "app/error.h"
#include "app/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qm {

namespace {

// A relative path is made absolute against the current folder before cleaning.
QString cleaned(const QString &path) { return QDir::cleanPath(QDir(path).absolutePath()); }

/// Copies the files of `from` into `to` that `to` lacks.
void copyMissing(const QString &from, const QString &to, QStringList &copied)
{
    const QDir source(from);
    // A missing source folder copies nothing and is not an error.
    if (!source.exists())
        return;
    if (!QDir().mkpath(to))
        throw Error(QStringLiteral("无法创建文件夹：%1").arg(to));
    for (const QString &name : source.entryList(QDir::Files)) {
        const QString target = to + QLatin1Char('/') + name;
        // An existing file of the same name is left alone, so a firm's own template is never
        // overwritten.
        if (QFileInfo::exists(target))
            continue;
        if (!QFile::copy(source.filePath(name), target))
            throw Error(QStringLiteral("无法复制 %1 到 %2").arg(source.filePath(name), target));
        // Copies are made owner-writable and readable by all.
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        copied << target;
    }
}

} // namespace

QString ProgramFolderLocator::locate(const QString &folderOption, const QString &environmentFolder, const QString &executableDir,
                                     const QString &xdgDataHome, const QString &homeDir)
{
    // The value is trimmed, so a blank or whitespace-only option counts as not given.
    if (!folderOption.trimmed().isEmpty())
        return cleaned(folderOption.trimmed());
    if (!environmentFolder.trimmed().isEmpty())
        return cleaned(environmentFolder.trimmed());
    // The executable's folder is chosen only when it already holds config.ini.
    if (!executableDir.isEmpty() && QFileInfo::exists(QDir(executableDir).filePath(QStringLiteral("config.ini"))))
        return cleaned(executableDir);
    // XDG: an unset or relative XDG_DATA_HOME is ignored.
    const QString dataHome = QDir::isAbsolutePath(xdgDataHome) ? xdgDataHome : homeDir + QStringLiteral("/.local/share");
    // Example: with no XDG_DATA_HOME and home "/home/u", the folder is
    // "/home/u/.local/share/quillmoor".
    return cleaned(dataHome + QStringLiteral("/quillmoor"));
}

QString ProgramFolderLocator::locateForThisProcess(const QString &folderOption)
{
    return locate(folderOption, qEnvironmentVariable("QUILLMOOR_FOLDER"), QCoreApplication::applicationDirPath(),
                  qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath());
}

QString ProgramFolderLocator::sharedDataDir(const QString &executableDir)
{
    // The installed layout is tried before the executable's own folder.
    const QString installed = cleaned(executableDir + QStringLiteral("/../share/quillmoor"));
    if (QDir(installed + QStringLiteral("/Report")).exists())
        return installed;
    if (QDir(executableDir + QStringLiteral("/Report")).exists())
        return cleaned(executableDir);
    return QString();
}

QStringList ProgramFolderLocator::fill(const QString &folder, const QString &sharedDataDir)
{
    const QDir dir(folder);
    // "DB" and "db" name one folder: each is made only when no spelling of it exists.
    for (const char *sub : {"DB", "Report", "Resource", "Pic/Goods"}) {
        // resolveUnder returns an existing "db" when there is one, so mkpath creates nothing new.
        const QString path = ProgramFolder::resolveUnder(folder, QString::fromLatin1(sub));
        if (!QDir().mkpath(path))
            throw Error(QStringLiteral("无法创建文件夹：%1").arg(path));
    }
    QStringList copied;
    // The subfolders are created even when nothing is copied: with no shared data, or when it is
    // this very folder.
    if (sharedDataDir.isEmpty() || cleaned(sharedDataDir) == cleaned(folder))
        return copied;
    const QString config = dir.filePath(QStringLiteral("config.ini"));
    // config.ini is copied only when the folder has none and the shared data has one.
    if (!QFileInfo::exists(config) && QFileInfo::exists(sharedDataDir + QStringLiteral("/config.ini"))) {
        if (!QFile::copy(sharedDataDir + QStringLiteral("/config.ini"), config))
            throw Error(QStringLiteral("无法写入 %1").arg(config));
        // It may come to hold server credentials.
        QFile::setPermissions(config, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        copied << config;
    }
    // Both template folders are resolved the same way as when they were created above.
    copyMissing(sharedDataDir + QStringLiteral("/Report"), ProgramFolder::resolveUnder(folder, QStringLiteral("Report")), copied);
    copyMissing(sharedDataDir + QStringLiteral("/Resource"), ProgramFolder::resolveUnder(folder, QStringLiteral("Resource")), copied);
    return copied;
}

} // namespace qm
