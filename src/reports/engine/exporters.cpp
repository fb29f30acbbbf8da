#include "reports/engine/exporters.h"

#include "app/error.h"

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

namespace qm::reports {

namespace {

QString baseName(const QString &path)
{
    const QFileInfo info(path);
    return info.path() + QLatin1Char('/') + info.completeBaseName();
}

} // namespace

QString pageFileName(const QString &path, int page)
{
    if (page == 0)
        return path;
    return baseName(path) + QStringLiteral("_%1.").arg(page + 1) + QFileInfo(path).suffix();
}

void exportPdf(const PreparedReport &report, const QString &path)
{
    QPdfWriter writer(path);
    writer.setCreator(QStringLiteral("Quillmoor"));
    writer.setTitle(report.title);
    writer.setResolution(300);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    for (int i = 0; i < report.pages.size(); ++i) {
        const PreparedPage &page = report.pages[i];
        // QPageSize keeps the sizes it is given; the orientation turns them.
        // A landscape page given as width > height would be turned twice.
        const QPageSize size(QSizeF(qMin(page.widthMm, page.heightMm), qMax(page.widthMm, page.heightMm)), QPageSize::Millimeter);
        writer.setPageSize(size);
        writer.setPageOrientation(page.widthMm > page.heightMm ? QPageLayout::Landscape : QPageLayout::Portrait);
        if (i == 0) {
            if (!painter.begin(&writer))
                throw Error(QStringLiteral("无法写入PDF文件 %1").arg(path));
        } else {
            writer.newPage();
        }
        paintPage(painter, page, writer.resolution() / 25.4);
    }
    if (report.pages.isEmpty() && !painter.begin(&writer))
        throw Error(QStringLiteral("无法写入PDF文件 %1").arg(path));
    painter.end();
    if (!QFileInfo(path).isFile())
        throw Error(QStringLiteral("无法写入PDF文件 %1").arg(path));
}

QStringList exportHtml(const PreparedReport &report, const QString &path)
{
    const double pxPerMm = 96.0 / 25.4;
    const int pages = qMax(1, report.pageCount());
    const QString picturesDir = baseName(path) + QStringLiteral("_files");
    const QString picturesName = QFileInfo(picturesDir).fileName();
    QStringList written;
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
        auto link = [&](const QString &text, int target) {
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
            const PreparedPage &page = report.pages[i];
            html << QStringLiteral("<div class=\"page\" style=\"width:%1px;height:%2px\">\n")
                        .arg(qRound(page.widthMm * pxPerMm)).arg(qRound(page.heightMm * pxPerMm));
            for (const Primitive &p : page.items) {
                const QRectF r(p.rect.x() * pxPerMm, p.rect.y() * pxPerMm, p.rect.width() * pxPerMm, p.rect.height() * pxPerMm);
                QString style = QStringLiteral("left:%1px;top:%2px;width:%3px;height:%4px;")
                                    .arg(r.x(), 0, 'f', 1).arg(r.y(), 0, 'f', 1).arg(r.width(), 0, 'f', 1).arg(r.height(), 0, 'f', 1);
                const QString border = QStringLiteral("%1px solid #000").arg(qMax(1.0, p.lineWidthMm * pxPerMm), 0, 'f', 1);
                if (p.frame & 1) style += QStringLiteral("border-left:") + border + QLatin1Char(';');
                if (p.frame & 2) style += QStringLiteral("border-top:") + border + QLatin1Char(';');
                if (p.frame & 4) style += QStringLiteral("border-right:") + border + QLatin1Char(';');
                if (p.frame & 8) style += QStringLiteral("border-bottom:") + border + QLatin1Char(';');
                if (p.background.isValid()) style += QStringLiteral("background:%1;").arg(p.background.name());
                switch (p.kind) {
                case Primitive::Kind::Line: {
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
                    if (p.image.isNull())
                        break;
                    QDir().mkpath(picturesDir);
                    const QString name = QStringLiteral("picture%1.png").arg(++pictureNo);
                    if (!p.image.save(picturesDir + QLatin1Char('/') + name, "PNG"))
                        throw Error(QStringLiteral("无法写入文件 %1").arg(picturesDir + QLatin1Char('/') + name));
                    written << picturesDir + QLatin1Char('/') + name;
                    html << "<img class=\"t\" style=\"" << style << "object-fit:" << (p.keepAspect ? "contain" : "fill")
                         << "\" src=\"" << picturesName.toHtmlEscaped() << '/' << name << "\">\n";
                    break;
                }
                case Primitive::Kind::Text: {
                    const char *align = (p.alignment & Qt::AlignHCenter) ? "center" : (p.alignment & Qt::AlignRight) ? "right" : "left";
                    style += QStringLiteral("font-family:'%1';font-size:%2pt;color:%3;text-align:%4;line-height:%5px;padding:0 %6px;")
                                 .arg(QString(p.fontFamily).remove(QLatin1Char('\'')).remove(QLatin1Char('"')))
                                 .arg(p.fontSize).arg(p.color.name()).arg(QLatin1String(align))
                                 .arg(p.lineHeightMm * pxPerMm, 0, 'f', 1).arg(kTextInsetMm * pxPerMm, 0, 'f', 1);
                    const double textHeight = p.lines.size() * p.lineHeightMm * pxPerMm;
                    if (p.alignment & Qt::AlignVCenter)
                        style += QStringLiteral("padding-top:%1px;").arg(qMax(0.0, (r.height() - textHeight) / 2), 0, 'f', 1);
                    else if (p.alignment & Qt::AlignBottom)
                        style += QStringLiteral("padding-top:%1px;").arg(qMax(0.0, r.height() - textHeight), 0, 'f', 1);
                    if (p.bold) style += QStringLiteral("font-weight:bold;");
                    if (p.italic) style += QStringLiteral("font-style:italic;");
                    if (p.underline) style += QStringLiteral("text-decoration:underline;");
                    html << "<div class=\"t\" style=\"" << style << "\">" << p.text().toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>")) << "</div>\n";
                    break;
                }
                }
            }
            html << "</div>\n";
        }
        html << "</body></html>\n";
        html.flush();
        if (out.error() != QFile::NoError)
            throw Error(QStringLiteral("无法写入文件 %1：%2").arg(file, out.errorString()));
        written.prepend(file);
    }
    return written;
}

void exportXlsx(const PreparedReport &report, const QString &path)
{
    // Rows and columns come from the distinct positions of the texts; a page
    // follows the previous one below it.
    struct Cell { double y; double x; const Primitive *p; };
    QVector<Cell> cells;
    double pageOffset = 0;
    for (const PreparedPage &page : report.pages) {
        for (const Primitive &p : page.items) {
            if (p.kind == Primitive::Kind::Text && !p.lines.isEmpty() && !p.text().trimmed().isEmpty())
                cells.append({pageOffset + p.rect.top(), p.rect.left(), &p});
        }
        pageOffset += page.heightMm;
    }
    auto bucket = [](double v) { return qRound(v * 2); }; // half-millimetre grid
    QMap<int, int> rowOf, colOf;
    for (const Cell &c : cells) {
        rowOf.insert(bucket(c.y), 0);
        colOf.insert(bucket(c.x), 0);
    }
    int n = 0;
    for (auto it = rowOf.begin(); it != rowOf.end(); ++it) it.value() = n++;
    n = 0;
    for (auto it = colOf.begin(); it != colOf.end(); ++it) it.value() = n++;

    const QByteArray file = QFile::encodeName(path);
    lxw_workbook *workbook = workbook_new(file.constData());
    if (!workbook)
        throw Error(QStringLiteral("无法写入Excel文件 %1").arg(path));
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
    QHash<QString, lxw_format *> formats;
    auto numberFormat = [&](const QString &shown) {
        const int dot = shown.lastIndexOf(QLatin1Char('.'));
        const int decimals = dot < 0 ? 0 : int(shown.size()) - dot - 1;
        QString pattern = shown.contains(QLatin1Char(',')) ? QStringLiteral("#,##0") : QStringLiteral("0");
        if (decimals > 0)
            pattern += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
        if (!formats.contains(pattern)) {
            lxw_format *f = workbook_add_format(workbook);
            format_set_num_format(f, pattern.toUtf8().constData());
            formats.insert(pattern, f);
        }
        return formats.value(pattern);
    };
    QSet<quint64> used;
    for (const Cell &c : cells) {
        const int row = rowOf.value(bucket(c.y));
        const int col = colOf.value(bucket(c.x));
        const quint64 key = (quint64(row) << 20) | quint64(col);
        if (used.contains(key))
            continue;
        used.insert(key);
        const Primitive &p = *c.p;
        const QString shown = p.text();
        bool isNumber = false;
        double number = 0;
        const int type = p.value.typeId();
        if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Double || type == QMetaType::UInt || type == QMetaType::ULongLong) {
            QString plain = shown;
            number = plain.remove(QLatin1Char(',')).toDouble(&isNumber);
        }
        lxw_error err;
        if (isNumber)
            err = worksheet_write_number(sheet, row, col, number, numberFormat(shown));
        else
            err = worksheet_write_string(sheet, row, col, shown.toUtf8().constData(), nullptr);
        if (err != LXW_NO_ERROR) {
            workbook_close(workbook);
            throw Error(QStringLiteral("写入Excel文件时出错：%1").arg(QString::fromUtf8(lxw_strerror(err))));
        }
    }
    const lxw_error closed = workbook_close(workbook);
    if (closed != LXW_NO_ERROR)
        throw Error(QStringLiteral("无法写入Excel文件 %1：%2").arg(path, QString::fromUtf8(lxw_strerror(closed))));
}

QStringList exportJpeg(const PreparedReport &report, const QString &path)
{
    QStringList written;
    for (int i = 0; i < report.pageCount(); ++i) {
        const QString file = pageFileName(path, i);
        const QImage image = renderPage(report.pages[i], 96.0 / 25.4);
        if (!image.save(file, "JPG", 90))
            throw Error(QStringLiteral("无法写入图片文件 %1").arg(file));
        written << file;
    }
    return written;
}

} // namespace qm::reports
