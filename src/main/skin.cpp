/*
 * Paints every picture of the main window in code, with QPainter on fixed-size QImages: navigation
 * buttons in three states, four system buttons, logo, icon, banners, backgrounds, page tiles and
 * the about picture. File-local helpers supply the CJK font, a shared colour palette, an opaque
 * canvas, a vertical gradient, and the emblem and symbol drawers that several pictures reuse.
 * navButtonFile and systemButtonFile name the run-time pictures. writeRuntimePictures uses those
 * names to save each navigation and system button as a JPEG, skipping files already present unless
 * told to overwrite, and reports failures as qm::Error.
 */
#include "main/skin.h"

#include "app/error.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace qm::skin {

namespace {

QString cjkFamily()
{
    // The family is chosen once, on first use, and cached: the first listed family the font
    // database knows, else the system's general font. The database is asked only once, so fonts
    // added later are not picked up.
    static const QString family = [] {
        const QStringList families = QFontDatabase::families();
        for (const char *candidate : {"Noto Sans CJK SC", "WenQuanYi Micro Hei", "Noto Serif CJK SC"}) {
            if (families.contains(QLatin1String(candidate)))
                return QString::fromLatin1(candidate);
        }
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

QFont font(int pixelSize, bool bold = true)
{
    // All text in the pictures goes through here and is sized in pixels, so captions fit their
    // fixed picture sizes. Bold is the default.
    QFont f(cjkFamily());
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

const QColor kNavy(22, 58, 112);
const QColor kBlue(52, 112, 190);
const QColor kSky(214, 230, 248);
const QColor kOrange(255, 128, 0);

QImage canvas(const QSize &size, const QColor &fill = Qt::white)
{
    // RGB32 has no alpha, so every picture built on this canvas is opaque, which suits saving as
    // JPEG. The fill colour shows wherever later painting leaves gaps, such as the margin and
    // rounded corners of a navigation button.
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

void verticalGradient(QPainter &p, const QRectF &r, const QColor &top, const QColor &bottom)
{
    // The gradient runs from the rectangle's top edge to its bottom edge, so its colours depend
    // only on height, not width.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

/// The program's emblem: an orange disc with an open white ring.
void drawEmblem(QPainter &p, const QPointF &centre, double radius)
{
    // save and restore keep the caller's pen and brush, since the emblem changes both.
    p.save();
    QRadialGradient glow(centre, radius * 1.15);
    glow.setColorAt(0, QColor(255, 200, 120));
    glow.setColorAt(1, kOrange);
    p.setBrush(glow);
    p.setPen(Qt::NoPen);
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(Qt::white, radius / 7));
    p.setBrush(Qt::NoBrush);
    const double ring = radius * 0.58;
    // Qt angles are in sixteenths of a degree. The arc starts at 30° and sweeps 300°, leaving a
    // 60° gap centred on the right side of the ring.
    p.drawArc(QRectF(centre.x() - ring, centre.y() - ring, 2 * ring, 2 * ring), 30 * 16, 300 * 16);
    p.restore();
}

/// A simple symbol for each navigation button, drawn in a circle.
void drawSymbol(QPainter &p, int number, const QRectF &r, const QColor &color)
{
    p.save();
    p.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF c = r.center();
    // s is half the box width minus 3 pixels of margin, and every shape below is scaled from it.
    // For example, navButton's 33-pixel box gives s = 13.5.
    const double s = r.width() / 2 - 3;
    switch (number) {
    case 1: // a document with lines
        p.drawRect(QRectF(c.x() - s * 0.6, c.y() - s * 0.8, s * 1.2, s * 1.6));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(c.x() - s * 0.35, c.y() - s * 0.35 + i * s * 0.4), QPointF(c.x() + s * 0.35, c.y() - s * 0.35 + i * s * 0.4));
        break;
    case 2: // a coin
        p.drawEllipse(c, s * 0.8, s * 0.8);
        p.drawLine(QPointF(c.x(), c.y() - s * 0.45), QPointF(c.x(), c.y() + s * 0.45));
        p.drawLine(QPointF(c.x() - s * 0.3, c.y() - s * 0.1), QPointF(c.x() + s * 0.3, c.y() - s * 0.1));
        break;
    case 3: // bars
        for (int i = 0; i < 3; ++i) {
            // Bar heights grow by 0.45·s. With s = 13.5 they are about 8.1, 14.2 and 20.3 pixels,
            // all standing on the baseline c.y() + 0.8·s.
            const double h = s * (0.6 + 0.45 * i);
            p.drawRect(QRectF(c.x() - s * 0.75 + i * s * 0.55, c.y() + s * 0.8 - h, s * 0.35, h));
        }
        break;
    case 4: // a magnifier
        p.drawEllipse(QPointF(c.x() - s * 0.2, c.y() - s * 0.2), s * 0.5, s * 0.5);
        p.drawLine(QPointF(c.x() + s * 0.15, c.y() + s * 0.15), QPointF(c.x() + s * 0.75, c.y() + s * 0.75));
        break;
    // Any number other than 1 to 4, including 5, gets the folder.
    default: // a folder
        p.drawRect(QRectF(c.x() - s * 0.8, c.y() - s * 0.45, s * 1.6, s * 1.2));
        p.drawLine(QPointF(c.x() - s * 0.8, c.y() - s * 0.45), QPointF(c.x() - s * 0.5, c.y() - s * 0.75));
        p.drawLine(QPointF(c.x() - s * 0.5, c.y() - s * 0.75), QPointF(c.x() - s * 0.05, c.y() - s * 0.75));
        p.drawLine(QPointF(c.x() - s * 0.05, c.y() - s * 0.75), QPointF(c.x() + s * 0.2, c.y() - s * 0.45));
        break;
    }
    p.restore();
}

} // namespace

QSize navButtonSize() { return QSize(156, 55); }

QString navButtonCaption(int number)
{
    static const char *captions[] = {"订货单", "支出管理", "统计报表", "单据查询", "基本资料"};
    // qBound clamps the number to 1..5, so 0 yields the first caption and 9 the fifth, rather than
    // indexing outside the array.
    return QString::fromUtf8(captions[qBound(1, number, 5) - 1]);
}

QImage navButton(int number, ButtonState state)
{
    const QSize size = navButtonSize();
    QImage image = canvas(size, kSky);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QColor top, bottom, text, symbol;
    switch (state) {
    case ButtonState::Normal: top = QColor(236, 243, 252); bottom = QColor(196, 216, 240); text = kNavy; symbol = kBlue; break;
    case ButtonState::Hot: top = QColor(255, 246, 222); bottom = QColor(255, 213, 140); text = QColor(150, 70, 0); symbol = kOrange; break;
    case ButtonState::Active: top = QColor(74, 134, 210); bottom = kNavy; text = Qt::white; symbol = Qt::white; break;
    }
    // The body is inset 3 pixels on every side. The kSky canvas shows in that margin and outside
    // the 8-pixel rounded corners.
    const QRectF body(3, 3, size.width() - 6, size.height() - 6);
    QPainterPath path;
    path.addRoundedRect(body, 8, 8);
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillPath(path, g);
    p.setPen(QPen(state == ButtonState::Active ? kNavy : QColor(150, 180, 215), 1));
    p.drawPath(path);
    // The symbol fills a 33-pixel square starting at x = 14, ending at 47. The caption's box
    // starts at x = 54, leaving a 7-pixel gap.
    drawSymbol(p, number, QRectF(14, 11, 33, 33), symbol);
    p.setFont(font(17));
    p.setPen(text);
    p.drawText(QRectF(54, 3, size.width() - 60, size.height() - 6), Qt::AlignVCenter | Qt::AlignLeft, navButtonCaption(number));
    return image;
}

QSize systemButtonSize() { return QSize(26, 22); }

QImage systemButton(int number, bool down)
{
    const QSize size = systemButtonSize();
    QImage image = canvas(size, kNavy);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body(1, 1, size.width() - 2, size.height() - 2);
    // A pressed picture uses a darker gradient that is lighter at the bottom, the reverse of the
    // normal one, so the button looks pushed in.
    verticalGradient(p, body, down ? QColor(18, 40, 80) : QColor(78, 128, 196), down ? QColor(40, 80, 140) : QColor(30, 70, 130));
    // Only the exit picture (4) is repainted red, and only when not pressed. Pressed, it keeps the
    // shared dark gradient.
    if (number == 4 && !down)
        verticalGradient(p, body, QColor(220, 90, 70), QColor(170, 40, 30));
    p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
    // When pressed, the glyph moves one pixel right and down, matching the shift given to the '?'
    // text rectangle.
    const QPointF c = body.center() + (down ? QPointF(1, 1) : QPointF());
    switch (number) {
    case 1:
        p.setFont(font(15));
        p.drawText(body.translated(down ? 1 : 0, down ? 1 : 0), Qt::AlignCenter, QStringLiteral("?"));
        break;
    case 2:
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(c.x() - 6, c.y() - 5, 12, 10));
        p.drawLine(QPointF(c.x() - 6, c.y() - 3), QPointF(c.x() + 6, c.y() - 3));
        break;
    case 3:
        p.drawLine(QPointF(c.x() - 6, c.y() + 4), QPointF(c.x() + 6, c.y() + 4));
        break;
    // Any number other than 1 to 3 draws the exit cross.
    default:
        p.drawLine(QPointF(c.x() - 5, c.y() - 5), QPointF(c.x() + 5, c.y() + 5));
        p.drawLine(QPointF(c.x() + 5, c.y() - 5), QPointF(c.x() - 5, c.y() + 5));
        break;
    }
    return image;
}

QImage logo()
{
    QImage image = canvas(QSize(200, 64), kNavy);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    verticalGradient(p, image.rect(), QColor(40, 90, 160), kNavy);
    drawEmblem(p, QPointF(32, 32), 21);
    p.setFont(font(22));
    p.setPen(Qt::white);
    p.drawText(QRectF(60, 6, 140, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quillmoor"));
    p.setFont(font(12, false));
    p.setPen(QColor(200, 220, 250));
    p.drawText(QRectF(61, 36, 140, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("酒店用品业务管理"));
    return image;
}

QImage icon(int size)
{
    // Unlike the canvas pictures, this one has alpha and starts transparent.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The emblem's radius is 120/256 of the side. For example, a 64-pixel icon gets a radius of
    // 30, leaving a 2-pixel margin.
    drawEmblem(p, QPointF(size / 2.0, size / 2.0), size * 120.0 / 256.0);
    return image;
}

QImage banner(const QSize &size)
{
    QImage image = canvas(size, kNavy);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    verticalGradient(p, image.rect(), QColor(40, 90, 160), kNavy);
    p.setPen(QPen(QColor(255, 255, 255, 30), 1));
    // Lines every 14 pixels rise at 45° from bottom-left to top-right. Starting x at minus the
    // height lets lines that begin left of the picture still cross its left part, so the pattern
    // covers the full width.
    for (int x = -size.height(); x < size.width(); x += 14)
        p.drawLine(x, size.height(), x + size.height(), 0);
    return image;
}

// The top-right area reuses the banner drawing at the requested size.
QImage topRight(const QSize &size) { return banner(size); }

QImage navBackground(const QSize &size)
{
    QImage image = canvas(size, kSky);
    QPainter p(&image);
    verticalGradient(p, image.rect(), QColor(226, 237, 250), QColor(186, 208, 236));
    p.setPen(QColor(150, 180, 215));
    // Draws a one-pixel border down the last column.
    p.drawLine(size.width() - 1, 0, size.width() - 1, size.height());
    return image;
}

QImage pageBackground(const QSize &size)
{
    QImage image = canvas(size, QColor(250, 252, 255));
    QPainter p(&image);
    verticalGradient(p, image.rect(), QColor(255, 255, 255), QColor(236, 243, 251));
    return image;
}

QImage bottomBand(const QSize &size)
{
    QImage image = canvas(size, kNavy);
    QPainter p(&image);
    verticalGradient(p, image.rect(), QColor(60, 110, 180), kNavy);
    return image;
}

QImage rightStrip(const QSize &size)
{
    QImage image = canvas(size, kSky);
    QPainter p(&image);
    verticalGradient(p, image.rect(), QColor(226, 237, 250), QColor(200, 218, 240));
    return image;
}

QImage pageItem(const QString &caption)
{
    // A tile coloured by the caption, with its first character as the symbol.
    const uint hash = qHash(caption);
    const QColor colors[] = {QColor(52, 112, 190), QColor(38, 150, 110), QColor(210, 110, 30), QColor(150, 70, 170), QColor(200, 60, 60), QColor(30, 140, 170)};
    // The caption's hash picks one of six colours, so a caption always gets the same colour for
    // the same hash. Different captions can share a colour.
    const QColor base = colors[hash % 6];
    QImage image(QSize(64, 64), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(4, 4, 56, 56), 12, 12);
    QLinearGradient g(0, 4, 0, 60);
    g.setColorAt(0, base.lighter(140));
    g.setColorAt(1, base);
    p.fillPath(path, g);
    p.setFont(font(28));
    p.setPen(Qt::white);
    // left(1) is the first UTF-16 unit, which is one character for these Chinese captions. An
    // empty caption leaves the tile without text.
    p.drawText(QRectF(4, 4, 56, 56), Qt::AlignCenter, caption.left(1));
    return image;
}

QImage aboutPicture()
{
    QImage image = canvas(QSize(120, 120), kNavy);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    verticalGradient(p, image.rect(), QColor(40, 90, 160), kNavy);
    drawEmblem(p, QPointF(60, 48), 30);
    p.setFont(font(15));
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 86, 120, 26), Qt::AlignCenter, QStringLiteral("Quillmoor"));
    return image;
}

QString navButtonFile(int number, ButtonState state)
{
    // Any state other than Normal or Hot is named active. For example, (3, Hot) gives hot3.jpg and
    // (2, Active) gives active2.jpg.
    const char *prefix = state == ButtonState::Normal ? "normal" : state == ButtonState::Hot ? "hot" : "active";
    return QString::fromLatin1(prefix) + QString::number(number) + QStringLiteral(".jpg");
}

QString systemButtonFile(int number, bool down)
{
    // For example, (2, true) gives MenuB2_Down.jpg and (4, false) gives MenuB4_Normal.jpg.
    return QStringLiteral("MenuB%1_%2.jpg").arg(number).arg(down ? QStringLiteral("Down") : QStringLiteral("Normal"));
}

QStringList writeRuntimePictures(const QString &resourceDir, bool overwrite)
{
    // mkpath also returns true when the folder already exists, so only a real failure to create it
    // throws.
    if (!QDir().mkpath(resourceDir))
        throw Error(QStringLiteral("无法创建文件夹 %1").arg(resourceDir));
    QStringList written;
    auto write = [&](const QString &name, const QImage &image) {
        const QString path = QDir(resourceDir).filePath(name);
        // An existing file is left untouched and not listed in the result, so a firm's own picture
        // survives. With overwrite set, every file is rewritten.
        if (!overwrite && QFileInfo::exists(path))
            return;
        // The picture is saved as JPEG at quality 95. A failed save throws at once; files written
        // before it remain on disk, but no list is returned.
        if (!image.save(path, "JPG", 95))
            throw Error(QStringLiteral("无法写入图片 %1").arg(path));
        written << path;
    };
    // Five buttons in three states plus four system pictures in two states give at most 23 files,
    // written in this order.
    for (int n = 1; n <= 5; ++n) {
        for (ButtonState s : {ButtonState::Normal, ButtonState::Hot, ButtonState::Active})
            write(navButtonFile(n, s), navButton(n, s));
    }
    for (int n = 1; n <= 4; ++n) {
        write(systemButtonFile(n, false), systemButton(n, false));
        write(systemButtonFile(n, true), systemButton(n, true));
    }
    return written;
}

} // namespace qm::skin
