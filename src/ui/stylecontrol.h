#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QString>
#include <QStringList>

class QApplication;

namespace qm::ui {

/// A named look of grid cells and labels.
struct CellStyle
{
    QColor background;
    QColor foreground;
    QFont font;
};

/// The style repository: the one look of every window. It is never shown;
/// windows and grids refer to its named cell styles by name:
///
/// | name        | used for |
/// |-------------|----------|
/// | Content     | ordinary cells |
/// | ContentEven | every second row |
/// | Header      | column headers and header bands |
/// | Footer      | grid footers |
/// | Indicator   | the row indicator |
/// | Selection   | selected rows |
/// | Inactive    | selected rows of a grid without focus |
/// | Preview     | the preview line under a row |
/// | Highlight   | highlighted columns (totals, extra information) |
/// | Hint        | grey hint texts ("还没指定商品图片") |
/// | Error       | red warning texts ("找不到商品图片") |
/// | ItemCaption | the bold captions of picture items |
/// | ItemCaptionHot | an item caption under the mouse (orange) |
class TPublic_StyleControl
{
public:
    /// The one instance (Public_StyleControl).
    static TPublic_StyleControl &instance();

    /// The style called `name`; the Content style for an unknown name.
    CellStyle cellStyle(const QString &name) const;
    QStringList cellStyleNames() const { return mStyles.keys(); }

    /// The CJK font family of every window: a Song-like serif when installed
    /// ("Noto Serif CJK SC"), else the sans ("Noto Sans CJK SC"), else the system's.
    QString fontFamily() const { return mFamily; }
    /// The font of ordinary text.
    QFont applicationFont() const;
    /// The font of a header band's title.
    QFont titleFont() const;

    /// Gives the application the Fusion-based office look, the palette and the font.
    void applyApplicationLook(QApplication &app) const;

private:
    TPublic_StyleControl();

    QString mFamily;
    QHash<QString, CellStyle> mStyles;
};

/// Shortcut for TPublic_StyleControl::instance().
TPublic_StyleControl &Public_StyleControl();

} // namespace qm::ui
