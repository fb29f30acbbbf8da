/*
 * Reads and writes the SYS_Setting values through a fresh ConfigFile on each call;
 * setPictureFolder also updates GoodsPicPath in memory, so the new folder applies without a
 * restart.
 */
#include "admin/systemsettings.h"

#include "app/loginstate.h"

#include <QDir>

namespace qm {

namespace {
const QString kSection = QStringLiteral("SYS_Setting");
const QString kDefault = QStringLiteral("default");
} // namespace

bool SystemSettings::showCustomFilter()
{
    // A missing key reads as empty text and so as false.
    return ConfigFile().readString(kSection, QStringLiteral("ShowCustomFilter")).toLower() == QLatin1String("true");
}

void SystemSettings::setShowCustomFilter(bool show)
{
    ConfigFile().writeString(kSection, QStringLiteral("ShowCustomFilter"), show ? QStringLiteral("true") : QStringLiteral("false"));
}

QString SystemSettings::normalisedPictureFolder(const QString &typed)
{
    // Example: " D:\Pics " becomes "D:/Pics/".
    QString folder = QDir::fromNativeSeparators(typed.trimmed());
    if (folder.isEmpty())
        return goodsPicPathFor(kDefault);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

void SystemSettings::setPictureFolder(const QString &typed)
{
    const QString folder = normalisedPictureFolder(typed);
    // Compared after normalising, so typing the default folder itself also stores "default".
    const bool isDefault = folder == goodsPicPathFor(kDefault);
    ConfigFile().writeString(kSection, QStringLiteral("picPath"), isDefault ? kDefault : folder);
    GoodsPicPath() = folder;
}

} // namespace qm
