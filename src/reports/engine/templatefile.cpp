/*
 * Reads and writes report templates as XML: a root <report> with one or more <page> elements and
 * <band> elements, whose children are text, line, rect and picture objects. parse walks the
 * elements in order and fills a ReportTemplate through the helpers readPage and readObject. Every
 * bad attribute, unknown element or XML error throws qm::Error with a message. serialize writes
 * the reverse, leaving out most values that parse would default to the same thing, so a saved
 * template reads back the same. locate finds a template file by name, with or without its suffix.
 */
#include "reports/engine/templatefile.h"

#include "app/atomicfile.h"
#include "app/error.h"
#include "app/programfolder.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace qm::reports {

namespace {

struct NamedSize { const char *name; double w; double h; };
// Portrait sizes in millimetres. A landscape page swaps them in readPage.
const NamedSize kPageSizes[] = {{"A3", 297, 420}, {"A4", 210, 297}, {"A5", 148, 210}, {"B5", 176, 250}, {"Letter", 215.9, 279.4}};

/// Sizes and positions are millimetres (font sizes points): no sheet needs
/// more than this, and larger values would only overflow the layout.
constexpr double kLargestNumber = 10000;

/// A number attribute within [minimum, kLargestNumber].
double number(const QXmlStreamAttributes &a, const char *name, double fallback, double minimum = -kLargestNumber)
{
    // A missing or empty attribute gives the fallback without any range check.
    const QString text = a.value(QLatin1String(name)).toString();
    if (text.isEmpty())
        return fallback;
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok)
        throw Error(QStringLiteral("报表模板的属性 %1 不是数字：%2").arg(QLatin1String(name), text));
    // The test is written negated so that NaN, for which both comparisons are false, is rejected
    // as out of range.
    if (!(v >= minimum && v <= kLargestNumber))
        throw Error(QStringLiteral("报表模板的属性 %1 超出范围（%2 到 %3）：%4")
                        .arg(QLatin1String(name)).arg(minimum).arg(kLargestNumber).arg(text));
    return v;
}

bool flag(const QXmlStreamAttributes &a, const char *name, bool fallback)
{
    const QString text = a.value(QLatin1String(name)).toString();
    if (text.isEmpty())
        return fallback;
    // Case matters: "TRUE", "on" or "false" all read as false.
    return text == QLatin1String("true") || text == QLatin1String("1") || text == QLatin1String("yes");
}

QString text(const QXmlStreamAttributes &a, const char *name) { return a.value(QLatin1String(name)).toString(); }

int parseAlignment(const QString &text)
{
    int result = 0;
    int horizontal = Qt::AlignLeft;
    int vertical = Qt::AlignVCenter;
    // Words are separated by spaces, and a later word overrides an earlier one of the same axis.
    // "right top" gives AlignRight | AlignTop, and an empty text gives left and vertically
    // centred.
    for (const QString &part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("left")) horizontal = Qt::AlignLeft;
        else if (part == QLatin1String("center")) horizontal = Qt::AlignHCenter;
        else if (part == QLatin1String("right")) horizontal = Qt::AlignRight;
        else if (part == QLatin1String("justify")) horizontal = Qt::AlignJustify;
        else if (part == QLatin1String("top")) vertical = Qt::AlignTop;
        else if (part == QLatin1String("middle")) vertical = Qt::AlignVCenter;
        else if (part == QLatin1String("bottom")) vertical = Qt::AlignBottom;
        else throw Error(QStringLiteral("报表模板的对齐方式无效：%1").arg(part));
    }
    result = horizontal | vertical;
    return result;
}

QString alignmentText(int alignment)
{
    QString h = QStringLiteral("left");
    // Horizontal centre is checked first, then right, then justify. Any other value is written as
    // left.
    if (alignment & Qt::AlignHCenter) h = QStringLiteral("center");
    else if (alignment & Qt::AlignRight) h = QStringLiteral("right");
    else if (alignment & Qt::AlignJustify) h = QStringLiteral("justify");
    QString v = QStringLiteral("middle");
    if (alignment & Qt::AlignTop) v = QStringLiteral("top");
    else if (alignment & Qt::AlignBottom) v = QStringLiteral("bottom");
    return h + QLatin1Char(' ') + v;
}

int parseFrame(const QString &text)
{
    int frame = FrameNone;
    // Parts are comma separated and trimmed, and "none" adds nothing. "left, bottom" gives 1 | 8 =
    // 9, and an empty text gives FrameNone.
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString p = part.trimmed();
        if (p == QLatin1String("all")) frame |= FrameAll;
        else if (p == QLatin1String("left")) frame |= FrameLeft;
        else if (p == QLatin1String("top")) frame |= FrameTop;
        else if (p == QLatin1String("right")) frame |= FrameRight;
        else if (p == QLatin1String("bottom")) frame |= FrameBottom;
        else if (p != QLatin1String("none")) throw Error(QStringLiteral("报表模板的边框无效：%1").arg(p));
    }
    return frame;
}

QString frameText(int frame)
{
    // A frame of 0 gives an empty string, which is why serialize writes "none" for it.
    if (frame == FrameAll)
        return QStringLiteral("all");
    QStringList parts;
    if (frame & FrameLeft) parts << QStringLiteral("left");
    if (frame & FrameTop) parts << QStringLiteral("top");
    if (frame & FrameRight) parts << QStringLiteral("right");
    if (frame & FrameBottom) parts << QStringLiteral("bottom");
    return parts.join(QLatin1Char(','));
}

QColor parseColor(const QString &text)
{
    // QColor accepts names such as "#rrggbb" or named colours. Anything else is invalid and
    // throws.
    const QColor color(text);
    if (!color.isValid())
        throw Error(QStringLiteral("报表模板的颜色无效：%1").arg(text));
    return color;
}

void readPage(const QXmlStreamAttributes &a, PageSetup &page)
{
    // A named size is applied first, so explicit width or height attributes override it.
    const QString size = text(a, "size");
    if (!size.isEmpty()) {
        bool found = false;
        for (const NamedSize &s : kPageSizes) {
            if (size.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0) {
                page.widthMm = s.w;
                page.heightMm = s.h;
                found = true;
            }
        }
        if (!found)
            throw Error(QStringLiteral("报表模板的纸张大小无效：%1").arg(size));
    }
    page.widthMm = number(a, "width", page.widthMm, 0);
    page.heightMm = number(a, "height", page.heightMm, 0);
    page.landscape = text(a, "orientation") == QLatin1String("landscape");
    // Width and height are stored as the sheet is printed. "A4" in landscape becomes 297 x 210. A
    // width already larger than the height is not swapped back.
    if (page.landscape && page.widthMm < page.heightMm)
        std::swap(page.widthMm, page.heightMm);
    const QStringList margins = text(a, "margins").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (!margins.isEmpty()) {
        if (margins.size() != 4 && margins.size() != 1)
            throw Error(QStringLiteral("报表模板的页边距应为一个或四个数字"));
        auto m = [&](int i) {
            bool ok = false;
            // One number is used for all four sides. Four numbers go in the order left, top,
            // right, bottom, as serialize writes them.
            const double v = margins.value(margins.size() == 1 ? 0 : i).trimmed().toDouble(&ok);
            if (!ok || !(v >= 0 && v <= kLargestNumber))
                throw Error(QStringLiteral("报表模板的页边距无效：%1").arg(text(a, "margins")));
            return v;
        };
        page.marginLeftMm = m(0);
        page.marginTopMm = m(1);
        page.marginRightMm = m(2);
        page.marginBottomMm = m(3);
    }
    // Fractions are cut off: "2.7" gives 2 columns.
    page.columns = int(number(a, "columns", 1, 1));
    if (page.columns > 100)
        throw Error(QStringLiteral("报表模板的每行列数超出范围（1 到 100）：%1").arg(page.columns));
    page.columnGapMm = number(a, "columnGap", 0, 0);
    page.columnWidthMm = number(a, "columnWidth", 0, 0);
    // Without a positive printable area, the printable width and height, and with them the column
    // width, would be zero or negative.
    if (page.widthMm <= page.marginLeftMm + page.marginRightMm || page.heightMm <= page.marginTopMm + page.marginBottomMm)
        throw Error(QStringLiteral("报表模板的页边距大于纸张"));
}

ReportObject readObject(QXmlStreamReader &xml)
{
    ReportObject o;
    const QString tag = xml.name().toString();
    if (tag == QLatin1String("text")) o.kind = ReportObject::Kind::Text;
    else if (tag == QLatin1String("line")) o.kind = ReportObject::Kind::Line;
    else if (tag == QLatin1String("rect")) o.kind = ReportObject::Kind::Rect;
    else if (tag == QLatin1String("picture")) o.kind = ReportObject::Kind::Picture;
    else throw Error(QStringLiteral("报表模板第%1行：未知的对象 <%2>").arg(xml.lineNumber()).arg(tag));
    const QXmlStreamAttributes a = xml.attributes();
    // Positions may be negative, down to -kLargestNumber. Width and height must not be negative.
    o.rect = QRectF(number(a, "x", 0), number(a, "y", 0), number(a, "w", 0, 0), number(a, "h", 0, 0));
    o.format = text(a, "format");
    o.fontFamily = text(a, "font");
    // A font size below 1 point throws.
    o.fontSize = number(a, "size", 10, 1);
    o.bold = flag(a, "bold", false);
    o.italic = flag(a, "italic", false);
    o.underline = flag(a, "underline", false);
    // Without the attribute the object keeps the default alignment of left and vertically centred.
    if (a.hasAttribute(QLatin1String("align")))
        o.alignment = parseAlignment(text(a, "align"));
    o.wordWrap = flag(a, "wrap", false);
    o.stretch = flag(a, "stretch", false);
    o.shrink = flag(a, "shrink", true);
    if (a.hasAttribute(QLatin1String("color")))
        o.color = parseColor(text(a, "color"));
    if (a.hasAttribute(QLatin1String("background")))
        o.background = parseColor(text(a, "background"));
    o.frame = parseFrame(text(a, "frame"));
    // A rect has all four frame lines unless the attribute says otherwise. "none" therefore gives
    // a rect with no lines.
    if (o.kind == ReportObject::Kind::Rect && !a.hasAttribute(QLatin1String("frame")))
        o.frame = FrameAll;
    o.lineWidthMm = number(a, "lineWidth", 0.2, 0);
    o.pictureFile = text(a, "file");
    o.pictureField = text(a, "field");
    o.keepAspect = flag(a, "keepAspect", true);
    // The element's text is the object's text with its [expressions]. A child element inside an
    // object puts the reader into an error state, which ends the loops in parse and is reported
    // after them.
    o.text = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    return o;
}

} // namespace

ReportTemplate TemplateFile::parse(const QByteArray &data)
{
    ReportTemplate report;
    QXmlStreamReader xml(data);
    // The first element must be <report>. Anything else, or XML that breaks before it, throws.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("report"))
        throw Error(QStringLiteral("不是报表模板文件"));
    const QXmlStreamAttributes ra = xml.attributes();
    // A missing version counts as 1. A version that is not a number throws inside number().
    if (number(ra, "version", 1) > 1)
        throw Error(QStringLiteral("报表模板的版本%1太新").arg(text(ra, "version")));
    report.title = text(ra, "title");
    report.fontFamily = text(ra, "font");
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("page")) {
            // Only the attributes matter. skipCurrentElement passes over anything nested in
            // <page>.
            readPage(xml.attributes(), report.page);
            xml.skipCurrentElement();
        } else if (xml.name() == QLatin1String("band")) {
            Band band;
            const QXmlStreamAttributes a = xml.attributes();
            if (!bandKindFromName(text(a, "kind"), &band.kind))
                throw Error(QStringLiteral("报表模板第%1行：未知的区域类型 %2").arg(xml.lineNumber()).arg(text(a, "kind")));
            band.heightMm = number(a, "height", 10, 0);
            band.groupField = text(a, "field");
            band.keepTogether = flag(a, "keepTogether", true);
            // Column headers repeat after a page break unless told not to. Other bands do not
            // repeat by default.
            band.repeatOnEachPage = flag(a, "repeat", band.kind == Band::Kind::ColumnHeader);
            band.startNewPage = flag(a, "newPage", false);
            if ((band.kind == Band::Kind::GroupHeader || band.kind == Band::Kind::GroupFooter) && band.groupField.isEmpty())
                throw Error(QStringLiteral("报表模板第%1行：分组区域缺少 field 属性").arg(xml.lineNumber()));
            // Reads the band's children until the band ends. Each child must be a known object
            // element, or readObject throws.
            while (xml.readNextStartElement())
                band.objects.append(readObject(xml));
            report.bands.append(band);
        } else {
            throw Error(QStringLiteral("报表模板第%1行：未知的元素 <%2>").arg(xml.lineNumber()).arg(xml.name().toString()));
        }
    }
    // readNextStartElement returns false on malformed XML too, so the loop can end early. This
    // check turns that case into an error instead of a partly read template.
    if (xml.hasError())
        throw Error(QStringLiteral("报表模板第%1行有错误：%2").arg(xml.lineNumber()).arg(xml.errorString()));
    return report;
}

ReportTemplate TemplateFile::load(const QString &path)
{
    QFile file(path);
    // The whole file is read into memory and parsed like any byte array.
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("无法打开报表模板 %1：%2").arg(path, file.errorString()));
    return parse(file.readAll());
}

QByteArray TemplateFile::serialize(const ReportTemplate &report)
{
    QByteArray data;
    QXmlStreamWriter xml(&data);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("report"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    if (!report.title.isEmpty())
        xml.writeAttribute(QStringLiteral("title"), report.title);
    if (!report.fontFamily.isEmpty())
        xml.writeAttribute(QStringLiteral("font"), report.fontFamily);

    const PageSetup &p = report.page;
    xml.writeStartElement(QStringLiteral("page"));
    // Width and height are written after orientation. Since width is then already larger, parse
    // does not swap them again when the file is read back.
    xml.writeAttribute(QStringLiteral("width"), QString::number(p.widthMm));
    xml.writeAttribute(QStringLiteral("height"), QString::number(p.heightMm));
    xml.writeAttribute(QStringLiteral("orientation"), p.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    xml.writeAttribute(QStringLiteral("margins"), QStringLiteral("%1,%2,%3,%4").arg(p.marginLeftMm).arg(p.marginTopMm).arg(p.marginRightMm).arg(p.marginBottomMm));
    // columns and columnGap are written only for label sheets, since parse defaults them to 1 and
    // 0.
    if (p.columns > 1) {
        xml.writeAttribute(QStringLiteral("columns"), QString::number(p.columns));
        xml.writeAttribute(QStringLiteral("columnGap"), QString::number(p.columnGapMm));
    }
    if (p.columnWidthMm > 0)
        xml.writeAttribute(QStringLiteral("columnWidth"), QString::number(p.columnWidthMm));
    xml.writeEndElement();

    for (const Band &band : report.bands) {
        xml.writeStartElement(QStringLiteral("band"));
        xml.writeAttribute(QStringLiteral("kind"), bandKindName(band.kind));
        xml.writeAttribute(QStringLiteral("height"), QString::number(band.heightMm));
        if (!band.groupField.isEmpty())
            xml.writeAttribute(QStringLiteral("field"), band.groupField);
        if (!band.keepTogether)
            xml.writeAttribute(QStringLiteral("keepTogether"), QStringLiteral("false"));
        // The flag is written only when it differs from the default for the band's kind, which is
        // true for column headers and false for the others.
        if (band.repeatOnEachPage != (band.kind == Band::Kind::ColumnHeader))
            xml.writeAttribute(QStringLiteral("repeat"), band.repeatOnEachPage ? QStringLiteral("true") : QStringLiteral("false"));
        if (band.startNewPage)
            xml.writeAttribute(QStringLiteral("newPage"), QStringLiteral("true"));
        for (const ReportObject &o : band.objects) {
            // Indexed by Kind, so this list must follow the order Text, Line, Rect, Picture.
            static const char *tags[] = {"text", "line", "rect", "picture"};
            xml.writeStartElement(QLatin1String(tags[int(o.kind)]));
            xml.writeAttribute(QStringLiteral("x"), QString::number(o.rect.x()));
            xml.writeAttribute(QStringLiteral("y"), QString::number(o.rect.y()));
            xml.writeAttribute(QStringLiteral("w"), QString::number(o.rect.width()));
            xml.writeAttribute(QStringLiteral("h"), QString::number(o.rect.height()));
            // Font, alignment, wrap and colour attributes are written only for text objects.
            if (o.kind == ReportObject::Kind::Text) {
                if (!o.fontFamily.isEmpty()) xml.writeAttribute(QStringLiteral("font"), o.fontFamily);
                xml.writeAttribute(QStringLiteral("size"), QString::number(o.fontSize));
                if (o.bold) xml.writeAttribute(QStringLiteral("bold"), QStringLiteral("true"));
                if (o.italic) xml.writeAttribute(QStringLiteral("italic"), QStringLiteral("true"));
                if (o.underline) xml.writeAttribute(QStringLiteral("underline"), QStringLiteral("true"));
                xml.writeAttribute(QStringLiteral("align"), alignmentText(o.alignment));
                if (o.wordWrap) xml.writeAttribute(QStringLiteral("wrap"), QStringLiteral("true"));
                if (o.stretch) xml.writeAttribute(QStringLiteral("stretch"), QStringLiteral("true"));
                if (!o.shrink) xml.writeAttribute(QStringLiteral("shrink"), QStringLiteral("false"));
                if (!o.format.isEmpty()) xml.writeAttribute(QStringLiteral("format"), o.format);
                if (o.color != QColor(Qt::black)) xml.writeAttribute(QStringLiteral("color"), o.color.name());
            }
            if (o.background.isValid()) xml.writeAttribute(QStringLiteral("background"), o.background.name());
            // A rect always gets the attribute, since parse would otherwise give a frameless rect
            // all four lines.
            if (o.frame != FrameNone || o.kind == ReportObject::Kind::Rect) xml.writeAttribute(QStringLiteral("frame"), o.frame == FrameNone ? QStringLiteral("none") : frameText(o.frame));
            if (o.lineWidthMm != 0.2) xml.writeAttribute(QStringLiteral("lineWidth"), QString::number(o.lineWidthMm));
            if (!o.pictureFile.isEmpty()) xml.writeAttribute(QStringLiteral("file"), o.pictureFile);
            if (!o.pictureField.isEmpty()) xml.writeAttribute(QStringLiteral("field"), o.pictureField);
            if (!o.keepAspect) xml.writeAttribute(QStringLiteral("keepAspect"), QStringLiteral("false"));
            if (!o.text.isEmpty()) xml.writeCharacters(o.text);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return data;
}

void TemplateFile::save(const ReportTemplate &report, const QString &path)
{
    writeFileAtomically(path, serialize(report));
}

QString TemplateFile::locate(const QString &folder, const QString &name)
{
    // The name is tried as given first.
    QString path = ProgramFolder::resolveUnder(folder, name);
    if (QFileInfo(path).isFile())
        return path;
    // ".rmf" is appended only to a name with no suffix: "sales" is also tried as "sales.rmf", but
    // "sales.xml" is not. An empty result means neither path is an existing file.
    if (QFileInfo(name).suffix().isEmpty()) {
        path = ProgramFolder::resolveUnder(folder, name + QStringLiteral(".rmf"));
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

} // namespace qm::reports
