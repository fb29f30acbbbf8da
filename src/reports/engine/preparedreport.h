#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QPainter;

namespace qm::reports {

/// Space between a text and the left and right edges of its box, in millimetres.
constexpr double kTextInsetMm = 0.8;

/// One drawing primitive of a prepared page, in millimetres from the
/// sheet's top-left corner. Text is already broken into lines, so every
/// device draws the same lines.
struct Primitive
{
    enum class Kind : quint8 { Text, Line, Rect, Picture };

    /// What the primitive is to a table export: the report's content, or
    /// page furniture (page headers and footers, headers repeated on later
    /// pages) that only paper needs.
    enum class Role : quint8 { Content, PageFurniture };

    Kind kind = Kind::Text;
    Role role = Role::Content;
    QRectF rect;
    // Text
    QStringList lines;
    double lineHeightMm = 0;
    QString fontFamily;
    double fontSize = 10;       ///< points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int alignment = 0;          ///< Qt::Alignment
    QColor color = Qt::black;
    QVariant value;             ///< the value behind a single-field text (numbers stay numbers in exports)
    // Frames, lines, rectangles
    QColor background;
    int frame = 0;              ///< FrameSide flags
    double lineWidthMm = 0.2;
    // Picture
    QImage image;
    bool keepAspect = true;

    /// The text as one string, lines joined by newlines.
    QString text() const { return lines.join(QLatin1Char('\n')); }
};

struct PreparedPage
{
    double widthMm = 210;
    double heightMm = 297;
    QVector<Primitive> items;
};

/// The pages an engine run produced: what preview, print and every export draw.
class PreparedReport
{
public:
    QString title;
    QVector<PreparedPage> pages;

    int pageCount() const { return int(pages.size()); }

    /// Saves to the program's prepared-report format (.rmp). Throws qm::Error.
    void save(const QString &path) const;
    /// Loads a prepared-report file; a damaged or foreign file throws qm::Error
    /// and leaves nothing half read.
    static PreparedReport load(const QString &path);

    QByteArray toBytes() const;
    static PreparedReport fromBytes(const QByteArray &bytes);
};

/// Draws a page on `painter` at `pixelsPerMm` (the painter's device pixels per
/// millimetre; the page's top-left corner at the painter's origin).
void paintPage(QPainter &painter, const PreparedPage &page, double pixelsPerMm);

/// Renders a page into an image at `pixelsPerMm` on a white background.
QImage renderPage(const PreparedPage &page, double pixelsPerMm);

/// The font a text primitive is drawn with, at `pointSize`.
QFont primitiveFont(const Primitive &p, double pointSize);

} // namespace qm::reports
