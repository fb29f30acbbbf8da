#pragma once

#include <QString>

namespace qm {

/// The folder that holds config.ini, the databases, Report/, Resource/ and
/// Pic/Goods/. It is set once at start-up (tests set a temporary one).
///
/// Paths are stored Windows-style relative to this folder (`db\Book.db`);
/// resolve() turns such a path into a real one, matching each component
/// without regard to letter case, since `DB` and `db` name one folder.
class ProgramFolder
{
public:
    /// Sets the program folder; `path` need not end with a separator.
    static void set(const QString &path);

    /// The program folder with a trailing '/'. Empty until set() is called.
    static QString path();

    /// The real path of `stored` (backslashes or slashes, relative to the
    /// program folder, or absolute). Each existing component is matched
    /// case-insensitively; components that do not exist keep their spelling.
    static QString resolve(const QString &stored);

    /// resolve() for any base folder instead of the program folder.
    static QString resolveUnder(const QString &base, const QString &stored);
};

} // namespace qm
