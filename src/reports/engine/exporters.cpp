/*
 * Writes a prepared report as PDF, HTML, XLSX, JPEG or the report's own rmp form, chosen by the
 * file's extension. PDF and JPEG draw each page through paintPage or renderPage at the requested
 * resolution. HTML places every primitive as an absolutely positioned element, converting
 * millimetres at 96 px per inch. XLSX flattens all pages into one grid of cells keyed by position.
 * HTML and JPEG write one file per page, named by pageFileName, and return every file they wrote.
 */
#include "reports/engine/exporters.h"

#include "reports/engine/sheetwriter.h"

#include "app/error.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>
#include <QTextStream>
#include <xlsxwriter.h>

#include <optional>

namespace qm::reports {

namespace {

QString baseName(const QString &path)
{
    const QFileInfo info(path);
    // Drops only the last suffix: dir/report.tar.gz gives dir/report.tar.
    return info.path() + QLatin1Char('/') + info.completeBaseName();
}

} // namespace

QString pageFileName(const QString &path, int page)
{
    // The first page keeps the path as given. Page index 2 of out/r.html becomes out/r_3.html.
    if (page == 0)
        return path;
    return baseName(path) + QStringLiteral("_%1.").arg(page + 1) + QFileInfo(path).suffix();
}

void exportPdf(const PreparedReport &report, const QString &path)
{
    QPdfWriter writer(path);
    writer.setCreator(QStringLiteral("Quillmoor"));
    writer.setTitle(report.title);
    // At 300 dpi, paintPage receives about 11.81 device units per millimetre.
    writer.setResolution(300);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    for (int i = 0; i < report.pageCount(); ++i) {
        const PreparedPage &page = report.page(i);
        // QPageSize keeps the sizes it is given; the orientation turns them.
        // A landscape page given as width > height would be turned twice.
        const QPageSize size(QSizeF(qMin(page.widthMm, page.heightMm), qMax(page.widthMm, page.heightMm)), QPageSize::Millimeter);
        writer.setPageSize(size);
        writer.setPageOrientation(page.widthMm > page.heightMm ? QPageLayout::Landscape : QPageLayout::Portrait);
        // The painter begins on the first page after that page's size and orientation are set.
        // Each later page is started with newPage after its own size is set.
        if (i == 0) {
            if (!painter.begin(&writer))
                throw Error(QStringLiteral("无法写入PDF文件 %1").arg(path));
        } else {
            writer.newPage();
        }
        paintPage(painter, page, writer.resolution() / 25.4);
    }
    // With no pages the painter is still begun and ended, so a PDF with no pages is produced
    // rather than no file.
    if (report.pageCount() == 0 && !painter.begin(&writer))
        throw Error(QStringLiteral("无法写入PDF文件 %1").arg(path));
    painter.end();
    // The file must exist once the painter has ended; otherwise the export is reported as failed.
    if (!QFileInfo(path).isFile())
        throw Error(QStringLiteral("无法写入PDF文件 %1").arg(path));
}

QStringList exportHtml(const PreparedReport &report, const QString &path)
{
    // 96 px per inch gives about 3.78 px per millimetre, matching how browsers measure CSS pixels.
    const double pxPerMm = 96.0 / 25.4;
    // An empty report still writes one page holding only the navigation bar.
    const int pages = qMax(1, report.pageCount());
    // Pictures go into a folder beside the first page: r.html puts them in r_files. Pages refer to
    // that folder by its bare name, so the links are relative.
    const QString picturesDir = baseName(path) + QStringLiteral("_files");
    const QString picturesName = QFileInfo(picturesDir).fileName();
    QStringList written;      // the pages in their order, then the pictures
    QStringList pictureFiles;
    int pictureNo = 0;
    for (int i = 0; i < pages; ++i) {
        const QString file = pageFileName(path, i);
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Error(QStringLiteral("无法写入文件 %1：%2").arg(file, out.errorString()));
        QTextStream html(&out);
        html.setEncoding(QStringConverter::Utf8);
        html << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" << report.title.toHtmlEscaped()
             << "</title>\n<style>body{background:#888;font-family:sans-serif}.page{position:relative;background:#fff;margin:8px auto;}"
                ".t{position:absolute;overflow:hidden;white-space:pre;box-sizing:border-box}"
                ".nav{text-align:center;margin:6px}.nav a{margin:0 8px;color:#fff}</style></head><body>\n";
        bool firstLink = true;
        auto link = [&](const QString &text, int target) {
            if (!firstLink)
                html << " | "; // the texts never run together, linked or not
            firstLink = false;
            // A target outside the pages, or the current page, is written as plain text. On the
            // first page, "first" and "previous" are therefore not links.
            if (target < 0 || target >= pages || target == i)
                html << "<span>" << text << "</span>";
            else
                html << "<a href=\"" << QFileInfo(pageFileName(path, target)).fileName().toHtmlEscaped() << "\">" << text << "</a>";
        };
        html << "<div class=\"nav\">";
        link(QStringLiteral("第一页"), 0);
        link(QStringLiteral("上一页"), i - 1);
        link(QStringLiteral("下一页"), i + 1);
        link(QStringLiteral("最后一页"), pages - 1);
        html << "</div>\n";
        if (i < report.pageCount()) {
            const PreparedPage &page = report.page(i);
            html << QStringLiteral("<div class=\"page\" style=\"width:%1px;height:%2px\">\n")
                        .arg(qRound(page.widthMm * pxPerMm)).arg(qRound(page.heightMm * pxPerMm));
            for (const Primitive &p : page.items) {
                // Every coordinate is converted from millimetres to pixels at the same scale as
                // the page box.
                const QRectF r(p.rect.x() * pxPerMm, p.rect.y() * pxPerMm, p.rect.width() * pxPerMm, p.rect.height() * pxPerMm);
                QString style = QStringLiteral("left:%1px;top:%2px;width:%3px;height:%4px;")
                                    .arg(r.x(), 0, 'f', 1).arg(r.y(), 0, 'f', 1).arg(r.width(), 0, 'f', 1).arg(r.height(), 0, 'f', 1);
                // Borders are at least one pixel wide, so thin lines stay visible: 0.1 mm becomes
                // 1.0px.
                const QString border = QStringLiteral("%1px solid #000").arg(qMax(1.0, p.lineWidthMm * pxPerMm), 0, 'f', 1);
                // Frame bits: 1 is left, 2 is top, 4 is right and 8 is bottom. Any combination can
                // be set.
                if (p.frame & 1) style += QStringLiteral("border-left:") + border + QLatin1Char(';');
                if (p.frame & 2) style += QStringLiteral("border-top:") + border + QLatin1Char(';');
                if (p.frame & 4) style += QStringLiteral("border-right:") + border + QLatin1Char(';');
                if (p.frame & 8) style += QStringLiteral("border-bottom:") + border + QLatin1Char(';');
                if (p.background.isValid()) style += QStringLiteral("background:%1;").arg(p.background.name());
                switch (p.kind) {
                case Primitive::Kind::Line: {
                    // A line becomes a zero-height div along its rect's diagonal, rotated about
                    // its start. A 30 by 40 px rect gives length 50.0 and angle 53.13 degrees.
                    const double length = std::hypot(r.width(), r.height());
                    const double angle = std::atan2(r.height(), r.width()) * 180 / M_PI;
                    html << QStringLiteral("<div class=\"t\" style=\"left:%1px;top:%2px;width:%3px;height:0;border-top:%4;transform-origin:0 0;transform:rotate(%5deg)\"></div>\n")
                                .arg(r.x(), 0, 'f', 1).arg(r.y(), 0, 'f', 1).arg(length, 0, 'f', 1).arg(border).arg(angle, 0, 'f', 2);
                    break;
                }
                case Primitive::Kind::Rect:
                    html << "<div class=\"t\" style=\"" << style << "\"></div>\n";
                    break;
                case Primitive::Kind::Picture: {
                    // A null image writes neither a file nor an element.
                    if (p.image.isNull())
                        break;
                    // The folder is only created once a picture exists, so reports without
                    // pictures leave none.
                    QDir().mkpath(picturesDir);
                    // Pictures are numbered across all pages, so names never collide between
                    // pages.
                    const QString name = QStringLiteral("picture%1.png").arg(++pictureNo);
                    if (!p.image.save(picturesDir + QLatin1Char('/') + name, "PNG"))
                        throw Error(QStringLiteral("无法写入文件 %1").arg(picturesDir + QLatin1Char('/') + name));
                    pictureFiles << picturesDir + QLatin1Char('/') + name;
                    html << "<img class=\"t\" style=\"" << style << "object-fit:" << (p.keepAspect ? "contain" : "fill")
                         << "\" src=\"" << picturesName.toHtmlEscaped() << '/' << name << "\">\n";
                    break;
                }
                case Primitive::Kind::Text: {
                    // Horizontal centre takes precedence over right; anything else is
                    // left-aligned.
                    const char *align = (p.alignment & Qt::AlignHCenter) ? "center" : (p.alignment & Qt::AlignRight) ? "right" : "left";
                    // Quotes are removed from the font family so it cannot close the quoted CSS
                    // value early.
                    style += QStringLiteral("font-family:'%1';font-size:%2pt;color:%3;text-align:%4;line-height:%5px;padding:0 %6px;")
                                 .arg(QString(p.fontFamily).remove(QLatin1Char('\'')).remove(QLatin1Char('"')))
                                 .arg(p.fontSize).arg(p.color.name()).arg(QLatin1String(align))
                                 .arg(p.lineHeightMm * pxPerMm, 0, 'f', 1).arg(kTextInsetMm * pxPerMm, 0, 'f', 1);
                    // Vertical alignment is emulated with top padding. In a 100 px box, two lines
                    // of 5 mm (18.9 px each) take 37.8 px, so centring adds (100 - 37.8) / 2 =
                    // 31.1 px. Bottom alignment adds 62.2 px, and top alignment adds none.
                    const double textHeight = p.lines.size() * p.lineHeightMm * pxPerMm;
                    if (p.alignment & Qt::AlignVCenter)
                        style += QStringLiteral("padding-top:%1px;").arg(qMax(0.0, (r.height() - textHeight) / 2), 0, 'f', 1);
                    else if (p.alignment & Qt::AlignBottom)
                        style += QStringLiteral("padding-top:%1px;").arg(qMax(0.0, r.height() - textHeight), 0, 'f', 1);
                    if (p.bold) style += QStringLiteral("font-weight:bold;");
                    if (p.italic) style += QStringLiteral("font-style:italic;");
                    if (p.underline) style += QStringLiteral("text-decoration:underline;");
                    // Escaping happens before newlines become br tags, so the tags are not
                    // escaped.
                    html << "<div class=\"t\" style=\"" << style << "\">" << p.text().toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>")) << "</div>\n";
                    break;
                }
                }
            }
            html << "</div>\n";
        }
        html << "</body></html>\n";
        html.flush();
        // Write errors are only checked after the flush, so a partly written page is still
        // reported.
        if (out.error() != QFile::NoError)
            throw Error(QStringLiteral("无法写入文件 %1：%2").arg(file, out.errorString()));
        written << file;
    }
    // The pages come first, in order, then the pictures in the order they were saved.
    return written + pictureFiles;
}

namespace {

/// The shape of a number as a template showed it: its decimals and whether
/// thousands are separated. A column's shape is the widest of its numbers.
struct NumberShape
{
    int decimals = 0;
    bool thousands = false;

    // Decimals are counted after the last dot. "1,234.50" gives 2 decimals with thousands
    // separated, and "12" gives 0 without.
    static NumberShape of(const QString &shown)
    {
        const qsizetype dot = shown.lastIndexOf(QLatin1Char('.'));
        return {dot < 0 ? 0 : int(shown.size() - dot - 1), shown.contains(QLatin1Char(','))};
    }
    // Widening never narrows: a column keeps the most decimals, and separates thousands if any of
    // its numbers did.
    void widen(const NumberShape &other)
    {
        decimals = qMax(decimals, other.decimals);
        thousands = thousands || other.thousands;
    }
    // Two decimals with thousands gives "#,##0.00"; no decimals without thousands gives "0".
    QString pattern() const
    {
        QString p = thousands ? QStringLiteral("#,##0") : QStringLiteral("0");
        if (decimals > 0)
            p += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
        return p;
    }
};

/// A text that shows a date alone, and the sheet's pattern for what it shows.
struct SheetDate
{
    QDateTime at;
    QString pattern;
};

/// The date a cell shows, when its one value is a date (a date value, or a
/// stored date "YYYY-MM-DD[ HH:MM:SS]") shown as yyyy-MM-dd, with or without
/// its time; other texts stay texts.
std::optional<SheetDate> sheetDate(const Primitive &p)
{
    const QVariant &v = p.value;
    QDateTime at;
    if (v.typeId() == QMetaType::QDateTime)
        at = v.toDateTime();
    else if (v.typeId() == QMetaType::QDate)
        at = QDateTime(v.toDate(), QTime(0, 0));
    else if (v.typeId() == QMetaType::QString && (v.toString().size() == 10 || v.toString().size() == 19))
        at = QDateTime::fromString(v.toString(), v.toString().size() == 10 ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!at.isValid())
        return std::nullopt;
    static const struct { const char *shown; const char *sheet; } patterns[] = {
        {"yyyy-MM-dd", "yyyy-mm-dd"}, {"yyyy-MM-dd HH:mm", "yyyy-mm-dd hh:mm"}, {"yyyy-MM-dd HH:mm:ss", "yyyy-mm-dd hh:mm:ss"}};
    // The value counts as a date only when the shown text equals it in one of the three forms, and
    // that form picks the sheet pattern. A value with seconds shown as yyyy-MM-dd HH:mm keeps its
    // full time but gets the hh:mm pattern.
    const QString shown = p.text();
    for (const auto &pattern : patterns) {
        if (shown == at.toString(QLatin1String(pattern.shown)))
            return SheetDate{at, QLatin1String(pattern.sheet)};
    }
    return std::nullopt;
}

} // namespace

void exportXlsx(const PreparedReport &report, const QString &path)
{
    // One table: rows and columns come from the distinct positions of the
    // report's content on the pages laid one below the other; page headers,
    // page footers and headers repeated on later pages are left out (they
    // only serve paper), and each page's first row starts a print page.
    struct Cell { double y; double x; const Primitive *p; };
    // Each content item's top-left corner on the stacked pages, with its primitive.
    QVector<Cell> cells;
    QVector<double> pageTops;
    double pageOffset = 0;
    // Pages are stacked by their heights. With 297 mm pages, an item 10 mm down the second page
    // sits at y 307.
    for (const PreparedPage &page : report.pages()) {
        pageTops.append(pageOffset);
        for (const Primitive &p : page.items) {
            if (p.role != Primitive::Role::Content)
                continue;
            // Blank texts and null pictures take no cell, so they create no rows or columns.
            const bool text = p.kind == Primitive::Kind::Text && !p.lines.isEmpty() && !p.text().trimmed().isEmpty();
            const bool picture = p.kind == Primitive::Kind::Picture && !p.image.isNull();
            if (text || picture)
                cells.append({pageOffset + p.rect.top(), p.rect.left(), &p});
        }
        pageOffset += page.heightMm;
    }
    // Positions snap to 0.5 mm: tops at 12.1 and 12.2 mm both give bucket 24 and share a row.
    auto bucket = [](double v) { return qRound(v * 2); }; // half-millimetre grid
    QMap<int, int> rowOf, colOf;
    for (const Cell &c : cells) {
        rowOf.insert(bucket(c.y), 0);
        colOf.insert(bucket(c.x), 0);
    }
    int n = 0;
    // QMap keeps the buckets in order, so numbering them in turn gives rows from top to bottom and
    // columns from left to right, with no empty rows between them.
    for (auto it = rowOf.begin(); it != rowOf.end(); ++it) it.value() = n++;
    n = 0;
    for (auto it = colOf.begin(); it != colOf.end(); ++it) it.value() = n++;

    SheetWriter writer(path);
    lxw_worksheet *sheet = writer.sheet();

    // What each cell holds: a picture, a number, a date or text. Texts that
    // fall into one cell are joined, never dropped.
    struct Content
    {
        QStringList texts;
        const Primitive *number = nullptr;
        std::optional<SheetDate> date;
        bool bold = false;
    };
    QMap<quint64, QVector<const Primitive *>> byCell;
    for (const Cell &c : cells)
        byCell[(quint64(rowOf.value(bucket(c.y))) << 20) | quint64(colOf.value(bucket(c.x)))].append(c.p);
    QMap<quint64, Content> contents;
    QHash<int, NumberShape> columnShapes; // one number format per column: the most decimals shown in it
    QVector<QByteArray> pictures; // kept alive until the workbook is closed
    for (auto it = byCell.cbegin(); it != byCell.cend(); ++it) {
        const int row = int(it.key() >> 20);
        const int col = int(it.key() & 0xFFFFF);
        Content content;
        for (const Primitive *p : it.value()) {
            // A picture is scaled from its pixels to its rect's size at 96 px per inch. When
            // keepAspect is set, the smaller scale is used for both directions.
            if (p->kind == Primitive::Kind::Picture) {
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                p->image.save(&buffer, "PNG");
                pictures.append(png);
                lxw_image_options options{};
                const double pxPerMm = 96.0 / 25.4;
                options.x_scale = p->rect.width() * pxPerMm / qMax(1, p->image.width());
                options.y_scale = p->rect.height() * pxPerMm / qMax(1, p->image.height());
                if (p->keepAspect)
                    options.x_scale = options.y_scale = qMin(options.x_scale, options.y_scale);
                // The picture is anchored to its cell: it moves with rows and columns but is not
                // resized by them.
                options.object_position = LXW_OBJECT_MOVE_DONT_SIZE;
                writer.check(worksheet_insert_image_buffer_opt(sheet, row, col, reinterpret_cast<const unsigned char *>(pictures.last().constData()),
                                                        size_t(pictures.last().size()), &options));
                continue;
            }
            const int type = p->value.typeId();
            // A number or a date is recognised only when a single primitive fills the cell; shared
            // cells become joined text.
            if (it.value().size() == 1 && (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Double
                                           || type == QMetaType::UInt || type == QMetaType::ULongLong || type == QMetaType::Float))
                content.number = p;
            else if (it.value().size() == 1)
                content.date = sheetDate(*p);
            // The cell is bold if any of its primitives is bold.
            content.bold = content.bold || p->bold;
            content.texts << p->text();
        }
        if (content.number)
            columnShapes[col].widen(NumberShape::of(content.number->text()));
        // A cell that only held pictures gets no written content.
        if (content.number || content.date || !content.texts.isEmpty())
            contents.insert(it.key(), content);
    }
    for (auto it = contents.cbegin(); it != contents.cend(); ++it) {
        const int row = int(it.key() >> 20);
        const int col = int(it.key() & 0xFFFFF);
        const Content &c = it.value();
        if (c.number)
            writer.writeNumber(row, col, c.number->value.toDouble(), columnShapes.value(col).pattern(), c.bold);
        else if (c.date)
            writer.writeDate(row, col, c.date->at, c.date->pattern, c.bold);
        else
            writer.writeText(row, col, c.texts.join(QLatin1Char('\n')), c.bold);
    }

    // Page breaks of the paper become print breaks of the sheet.
    QVector<lxw_row_t> breaks;
    for (int i = 1; i < pageTops.size(); ++i) {
        // A page starts at the first row at or below its top. A page without content rows adds no
        // break, and neither does one whose first row is row 0 or not after the last break.
        auto first = rowOf.lowerBound(bucket(pageTops[i]));
        if (first != rowOf.end() && first.value() > 0 && (breaks.isEmpty() || breaks.last() < lxw_row_t(first.value())))
            breaks.append(lxw_row_t(first.value()));
    }
    if (!breaks.isEmpty()) {
        // libxlsxwriter reads the break list up to a terminating 0.
        breaks.append(0);
        writer.check(worksheet_set_h_pagebreaks(sheet, breaks.data()));
    }
    writer.close();
}

QStringList exportJpeg(const PreparedReport &report, const QString &path, int dpi)
{
    // Outside this range the export fails before any file is written.
    if (dpi < 24 || dpi > 1200)
        throw Error(QStringLiteral("图片分辨率必须在 24 到 1200 dpi 之间：%1").arg(dpi));
    QStringList written;
    for (int i = 0; i < report.pageCount(); ++i) {
        const QString file = pageFileName(path, i);
        // renderPage receives dots per millimetre: 300 dpi gives about 11.81.
        QImage image = renderPage(report.page(i), dpi / 25.4);
        // Stores the resolution in the file: 300 dpi is 11811 dots per metre.
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        // Saved at JPEG quality 90; a failed save stops the export, and the pages already written
        // stay on disk.
        if (!image.save(file, "JPG", 90))
            throw Error(QStringLiteral("无法写入图片文件 %1").arg(file));
        written << file;
    }
    return written;
}

QStringList exportByExtension(const PreparedReport &report, const QString &path, int dpi)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The suffix is compared in lower case, so .PDF also selects PDF.
    if (suffix == QLatin1String("pdf"))
        exportPdf(report, path);
    else if (suffix == QLatin1String("xlsx"))
        exportXlsx(report, path);
    else if (suffix == QLatin1String("htm") || suffix == QLatin1String("html"))
        return exportHtml(report, path);
    else if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return exportJpeg(report, path, dpi);
    else if (suffix == QLatin1String("rmp"))
        report.save(path);
    else
        checkExportExtension(path);
    // PDF, XLSX and rmp write only the given path, which is returned alone. Any other suffix has
    // already thrown in checkExportExtension, because every listed suffix is handled above it.
    return {path};
}

const QStringList &exportExtensions()
{
    static const QStringList known{QStringLiteral("pdf"), QStringLiteral("xlsx"), QStringLiteral("htm"), QStringLiteral("html"),
                                   QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("rmp")};
    return known;
}

void checkExportExtension(const QString &path)
{
    // Only the last suffix is checked, ignoring case.
    if (!exportExtensions().contains(QFileInfo(path).suffix().toLower()))
        throw Error(QStringLiteral("不支持的输出格式：%1（可用 .pdf .xlsx .htm .jpg .rmp）").arg(path));
}

} // namespace qm::reports
