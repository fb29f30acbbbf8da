/*
 * Reads and writes the Backup section of config.ini and turns the stored folder texts into real
 * paths. read checks every stored count and uses the default for any that is bad; write clamps the
 * counts as it stores them. The Problem key holds a single message: tellProblem overwrites it, and
 * takeProblem returns it and clears it.
 */
#include "db/backupsettings.h"

#include "app/loginstate.h"
#include "app/programfolder.h"

#include <QDir>
#include <QFileInfo>

namespace qm {

namespace {
const QString kSection = QStringLiteral("Backup");
const QString kDefault = QStringLiteral("default");

// An empty text stays empty, which is how an unset second folder remains "none".
QString withSlash(QString folder)
{
    folder = QDir::fromNativeSeparators(folder.trimmed());
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

int count(const QString &stored, int fallback)
{
    bool ok = false;
    const int value = stored.trimmed().toInt(&ok);
    // Text that is not a number, or a number outside 0 to 1000, gives the fallback: "abc", "-3"
    // and "1001" all give it, while "0" is accepted.
    return ok && value >= 0 && value <= 1000 ? value : fallback;
}
} // namespace

BackupSettings BackupSettings::read()
{
    BackupSettings settings;
    settings.folder = kDefault;
    // Without a login state config.ini is not read at all.
    if (!hasLoginState())
        return settings;
    const IniFile &config = ConfigFile();
    const QString folder = config.readString(kSection, QStringLiteral("Folder")).trimmed();
    settings.folder = folder.isEmpty() ? kDefault : folder;
    settings.secondFolder = config.readString(kSection, QStringLiteral("SecondFolder")).trimmed();
    // A stored Daily of 0 passes count and is raised to 1 here.
    settings.daily = std::max(1, count(config.readString(kSection, QStringLiteral("Daily")), 7));
    settings.weekly = count(config.readString(kSection, QStringLiteral("Weekly")), 4);
    settings.monthly = count(config.readString(kSection, QStringLiteral("Monthly")), 12);
    return settings;
}

void BackupSettings::write() const
{
    IniFile &config = ConfigFile();
    const QString stored = folder.trimmed();
    config.writeString(kSection, QStringLiteral("Folder"), stored.isEmpty() ? kDefault : stored);
    config.writeString(kSection, QStringLiteral("SecondFolder"), secondFolder.trimmed());
    config.writeString(kSection, QStringLiteral("Daily"), QString::number(std::max(1, daily)));
    config.writeString(kSection, QStringLiteral("Weekly"), QString::number(std::max(0, weekly)));
    config.writeString(kSection, QStringLiteral("Monthly"), QString::number(std::max(0, monthly)));
}

QString BackupSettings::folderFor(const QString &bookFile) const
{
    if (folder.trimmed().isEmpty() || folder.trimmed() == kDefault) {
        if (!hasLoginState() || ProgramFolder::path().isEmpty())
            return QFileInfo(bookFile).absolutePath() + QStringLiteral("/Backup/");
        return withSlash(ProgramFolder::resolve(QStringLiteral("DB\\Backup")));
    }
    // A folder that was set goes through ProgramFolder::resolve only when a program folder is
    // known; otherwise it is used as stored.
    return withSlash(ProgramFolder::path().isEmpty() ? folder : ProgramFolder::resolve(folder));
}

QString BackupSettings::secondFolderPath() const
{
    return withSlash(secondFolder);
}

QString BackupSettings::takeProblem()
{
    if (!hasLoginState())
        return {};
    const QString problem = ConfigFile().readString(kSection, QStringLiteral("Problem"));
    // The key is written only when it held something, so there is no write when no problem is
    // stored.
    if (!problem.isEmpty())
        ConfigFile().writeString(kSection, QStringLiteral("Problem"), QString());
    return problem;
}

void BackupSettings::tellProblem(const QString &problem)
{
    if (hasLoginState())
        ConfigFile().writeString(kSection, QStringLiteral("Problem"), problem);
}

} // namespace qm
