#pragma once

#include <QDate>
#include <QString>

namespace qm {
class RowSet;
}

namespace qm::reports {

/// File names for exported printouts: the name a save dialog suggests, the
/// folder it starts in, and the extension that follows the chosen format.
class ExportNaming
{
public:
    /// "<key>_<client>_<yyyy-MM-dd>" (parts left out when empty; the title
    /// stands in for a missing key), without characters a file name cannot hold.
    static QString suggestedName(const QString &title, const QString &key, const QString &client, const QDate &date);
    /// The client and document date of the first row of a printout's rows,
    /// from the fields its statements name them by; empty and null when none.
    static QString clientOf(const RowSet &rows);
    static QDate dateOf(const RowSet &rows);
    /// `chosen` with the extension `extension`: a known export extension is
    /// replaced, anything else is kept and the extension added.
    static QString withExtension(const QString &chosen, const QString &extension);
    /// The folder of the last export in this session (the home folder at first).
    static QString lastFolder();
    static void setLastFolder(const QString &folder);
};

} // namespace qm::reports
