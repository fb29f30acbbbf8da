#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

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

/// Makes the content of pages whose layout is already known (every page
/// break, so the page count), when a page is first asked for.
class PageFiller
{
public:
    virtual ~PageFiller() = default;
    virtual PreparedPage fill(int index) const = 0;
};

/// The pages an engine run produced: what preview, print and every export draw.
/// Pages may be laid out but not yet filled; asking for one fills it.
class PreparedReport
{
public:
    QString title;

    int pageCount() const { return int(mPages.size()); }
    /// The page at `index` (0-based), filled first if it waits for its content.
    const PreparedPage &page(int index) const;
    PreparedPage &page(int index);
    /// Every page, all filled.
    const QVector<PreparedPage> &pages() const;

    void appendPage(const PreparedPage &page);
    /// Adds `count` pages that `filler` fills when they are first asked for.
    void appendPendingPages(int count, std::shared_ptr<const PageFiller> filler);

    /// Saves to the program's prepared-report format (.rmp). Throws qm::Error.
    void save(const QString &path) const;
    /// Loads a prepared-report file; a damaged or foreign file throws qm::Error
    /// and leaves nothing half read.
    static PreparedReport load(const QString &path);

    QByteArray toBytes() const;
    static PreparedReport fromBytes(const QByteArray &bytes);

private:
    void fillPage(int index) const;

    mutable QVector<PreparedPage> mPages;
    mutable QVector<bool> mPending;          ///< per page: still to be filled
    std::shared_ptr<const PageFiller> mFiller;
};

/// Draws a page on `painter` at `pixelsPerMm` (the painter's device pixels per
/// millimetre; the page's top-left corner at the painter's origin).
void paintPage(QPainter &painter, const PreparedPage &page, double pixelsPerMm);

/// Renders a page into an image at `pixelsPerMm` on a white background.
QImage renderPage(const PreparedPage &page, double pixelsPerMm);

/// The font a text primitive is drawn with, at `pointSize`.
QFont primitiveFont(const Primitive &p, double pointSize);

} // namespace qm::reports
