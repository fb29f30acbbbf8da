#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <QVector>

namespace qm::reports {

/// Page of a report: size, orientation and margins in millimetres, and for
/// label sheets the number of columns side by side.
struct PageSetup
{
    double widthMm = 210.0;     ///< of the sheet as printed (after orientation)
    double heightMm = 297.0;
    bool landscape = false;
    double marginLeftMm = 10.0;
    double marginTopMm = 10.0;
    double marginRightMm = 10.0;
    double marginBottomMm = 10.0;
    int columns = 1;            ///< detail records side by side (labels)
    double columnGapMm = 0.0;
    double columnWidthMm = 0.0; ///< 0: the printable width shared out evenly

    double printableWidth() const { return widthMm - marginLeftMm - marginRightMm; }
    double printableHeight() const { return heightMm - marginTopMm - marginBottomMm; }
    double columnWidth() const;
};

/// Frame lines drawn around an object.
enum FrameSide { FrameNone = 0, FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

/// One object of a band. Positions are relative to the band, in millimetres.
struct ReportObject
{
    enum class Kind { Text, Line, Rect, Picture };

    Kind kind = Kind::Text;
    QRectF rect;                ///< x, y, width, height in mm
    QString text;               ///< fixed text with [expressions]
    QString format;             ///< default format of [expressions]: 0.00, #,##0.00, yyyy-MM-dd
    QString fontFamily;         ///< empty: the report's font
    double fontSize = 10.0;     ///< points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int alignment = 0x0001 | 0x0080; ///< Qt::Alignment flags (left, vertically centred)
    bool wordWrap = false;
    bool stretch = false;       ///< grows downwards to fit its text
    bool shrink = true;         ///< a box that does not stretch: its font shrinks until the text fits
    QColor color = Qt::black;
    QColor background;          ///< invalid: transparent
    int frame = FrameNone;
    double lineWidthMm = 0.2;
    QString pictureFile;        ///< picture from a file (relative to the template's folder or absolute)
    QString pictureField;       ///< or from a field holding a file path
    bool keepAspect = true;
};

/// A horizontal band of the report.
struct Band
{
    enum class Kind { ReportTitle, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

    Kind kind = Kind::Detail;
    double heightMm = 10.0;
    QString groupField;         ///< group bands: the field whose change starts a new group
    bool keepTogether = true;   ///< moves to the next page whole instead of splitting
    bool repeatOnEachPage = false; ///< column and group headers: repeated after a page break
    bool startNewPage = false;  ///< group headers: each group on a new page
    QVector<ReportObject> objects;
};

/// A banded report layout, filled from one row set.
struct ReportTemplate
{
    QString title;
    QString fontFamily;         ///< empty: the program's CJK font
    PageSetup page;
    QVector<Band> bands;

    /// Bands of one kind in template order.
    QVector<const Band *> bandsOf(Band::Kind kind) const;
    /// The group header/footer pairs, outermost first: the distinct group fields.
    QStringList groupFields() const;
};

/// Names of the band kinds in the template file format.
QString bandKindName(Band::Kind kind);
bool bandKindFromName(const QString &name, Band::Kind *kind);

} // namespace qm::reports
