/*
 * Keeps the program folder in one file-scope string and turns stored paths into real ones by
 * walking them a component at a time against the disk. set() normalises the folder once, so that
 * path() always ends in '/' after it; resolve() is resolveUnder() over that string.
 */
#include "app/programfolder.h"

#include <QDir>
#include <QFileInfo>

namespace qm {

namespace {
QString gProgramFolder;
}

void ProgramFolder::set(const QString &path)
{
    // cleanPath drops any trailing separator, so one is added back: "/opt/qm/" and "/opt/qm" both
    // become "/opt/qm/".
    QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    gProgramFolder = p;
}

QString ProgramFolder::path() { return gProgramFolder; }

QString ProgramFolder::resolve(const QString &stored) { return resolveUnder(gProgramFolder, stored); }

QString ProgramFolder::resolveUnder(const QString &base, const QString &stored)
{
    QString normalized = stored;
    normalized.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool absolute = normalized.startsWith(QLatin1Char('/'));
    QString current = absolute ? QStringLiteral("/") : base;
    // An empty base, such as resolve() before set(), falls back to the process's current folder.
    if (current.isEmpty())
        current = QDir::currentPath();

    bool matching = true; // once a component is missing, the rest cannot exist either
    const QStringList parts = normalized.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        QString name = part;
        // "." and ".." are appended as they stand, and after the first missing component no more
        // lookups are made.
        if (matching && part != QLatin1String(".") && part != QLatin1String("..")) {
            const QDir dir(current);
            // An exact spelling wins; only otherwise is the folder scanned, taking the first entry
            // that matches ignoring case. Example: "db\Book.db" under a folder holding DB/ gives
            // base + "DB/Book.db".
            if (!QFileInfo::exists(dir.filePath(part))) {
                const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
                name.clear();
                for (const QString &entry : entries) {
                    if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                        name = entry;
                        break;
                    }
                }
                if (name.isEmpty()) {
                    name = part;
                    matching = false;
                }
            }
        }
        if (!current.endsWith(QLatin1Char('/')))
            current += QLatin1Char('/');
        current += name;
    }
    // A trailing separator in the stored path is kept, since split() drops it.
    if (normalized.endsWith(QLatin1Char('/')) && !current.endsWith(QLatin1Char('/')))
        current += QLatin1Char('/');
    return current;
}

} // namespace qm
