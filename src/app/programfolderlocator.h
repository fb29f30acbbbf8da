#pragma once

#include <QString>
#include <QStringList>

namespace qm {

/// Where the program folder of a run is, and what a new one is filled with.
///
/// The folder is, in this order: the one named by `--folder DIR`; the one
/// named by the environment variable QUILLMOOR_FOLDER; the folder beside the
/// executable when it holds config.ini (a portable folder, as the build lays
/// out); otherwise `$XDG_DATA_HOME/quillmoor` (`~/.local/share/quillmoor`).
class ProgramFolderLocator
{
public:
    /// The program folder by the rules above. Empty values count as not given.
    static QString locate(const QString &folderOption, const QString &environmentFolder, const QString &executableDir,
                          const QString &xdgDataHome, const QString &homeDir);

    /// locate() with this process's environment and executable.
    static QString locateForThisProcess(const QString &folderOption);

    /// The installed shared data beside `executableDir`
    /// (`../share/quillmoor`), or the executable's own folder when that holds
    /// the templates (a built program folder); empty when neither exists.
    static QString sharedDataDir(const QString &executableDir);

    /// Makes `folder` a program folder: creates it with DB/ (unless it has
    /// db/, the same folder), Report/, Resource/ and Pic/Goods/, and copies config.ini, the report templates (Report/) and
    /// the skin pictures (Resource/) from `sharedDataDir` where the folder
    /// lacks them; a firm's own files are never replaced. Returns the files
    /// copied. Throws qm::Error when the folder cannot be made.
    static QStringList fill(const QString &folder, const QString &sharedDataDir);
};

} // namespace qm
