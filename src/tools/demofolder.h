#pragma once

// The throw-away program folder of the demo tools: login state over it, the
// shipped report templates copied into Report/, and a new installation.
// QM_SOURCE_RESOURCES names the source tree's resources folder.

#include "app/loginstate.h"
#include "db/installation.h"

#include <QDir>
#include <QFile>

namespace qm::tools {

inline void setUpDemoFolder(const QString &path)
{
    initialiseLoginState(path + QLatin1Char('/'));
    QDir().mkpath(path + QStringLiteral("/Report"));
    for (const QString &name : QDir(QStringLiteral(QM_SOURCE_RESOURCES "/Report")).entryList(QDir::Files))
        QFile::copy(QStringLiteral(QM_SOURCE_RESOURCES "/Report/") + name, path + QStringLiteral("/Report/") + name);
    Installation::create(QStringLiteral("demo-Passwort-1"));
}

} // namespace qm::tools
