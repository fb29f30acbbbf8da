#pragma once

#include <QString>

namespace qm {

/// The two settings of the settings dialog, kept in config.ini section
/// SYS_Setting: ShowCustomFilter ("true"/"false") and picPath, the goods
/// picture folder ("default" for the program folder's Pic/Goods/).
class SystemSettings
{
public:
    /// Whether list windows offer the custom-filter dialog (letter case of the value ignored).
    static bool showCustomFilter();
    /// Writes ShowCustomFilter.
    static void setShowCustomFilter(bool show);

    /// The folder as it is stored: ending in "/"; an empty text is the default folder.
    static QString normalisedPictureFolder(const QString &typed);
    /// Writes picPath for the folder `typed` ("default" when it is empty or
    /// the default folder itself) and makes it the GoodsPicPath at once.
    static void setPictureFolder(const QString &typed);
};

} // namespace qm
