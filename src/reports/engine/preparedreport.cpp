/*
 * Stores prepared reports and draws their pages. Pages are kept in mPages with a parallel mPending
 * flag; pages added as pending are produced by the shared PageFiller the first time page(),
 * pages() or toBytes() asks for them. toBytes and fromBytes write and read a fixed-version
 * QDataStream layout (magic, version, title, pages, primitives), and fromBytes bounds every count
 * and size it reads before allocating. save wraps those bytes with a header, a SHA-256 of the
 * uncompressed bytes and qCompress output; load checks them, accepting unchecksummed files only
 * for format version 1. paintPage and renderPage draw a page's primitives, converting millimetres
 * to device pixels.
 */
#include "reports/engine/preparedreport.h"
#include "reports/engine/reportengine.h"

#include "app/atomicfile.h"
#include "app/error.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QtEndian>
#include <QPainter>

namespace qm::reports {

namespace {

const quint32 kMagic = 0x514D524D; // "QMRM"
const QByteArray kChecksummedHeader("QMRMSHA2"); // then the SHA-256 of the content, then the compressed content

/// qUncompress of a file's content, refusing a stated length that deflate
/// could not have produced from so few bytes (it shrinks at most about
/// 1032:1): a damaged length would otherwise be allocated as it stands.
QByteArray uncompressContent(const QByteArray &compressed)
{
    // qCompress output starts with the uncompressed length as a big-endian quint32. With 10
    // compressed bytes, any stated length above 6*1032+1024 = 7216 is refused, as is anything
    // above 512 MiB.
    if (compressed.size() < 4)
        return QByteArray();
    const quint32 stated = qFromBigEndian<quint32>(compressed.constData());
    if (stated > quint64(compressed.size() - 4) * 1032 + 1024 || stated > 512u * 1024 * 1024)
        return QByteArray();
    return qUncompress(compressed);
}

// Reads only the header of uncompressed bytes; load uses it to tell first-format files from later
// ones.
quint16 formatVersion(const QByteArray &bytes)
{
    QDataStream in(bytes);
    quint32 magic = 0;
    quint16 version = 0;
    in >> magic >> version;
    return version;
}
const quint16 kVersion = 2; // 2: each primitive carries its role
// Upper bounds fromBytes places on page and item counts before reading them.
const int kMaxPages = 1000000;
const int kMaxItems = 10000000;

// The field order here must match readPrimitive exactly. A null image is written as an empty byte
// array.
QDataStream &operator<<(QDataStream &out, const Primitive &p)
{
    out << quint8(p.kind) << quint8(p.role) << p.rect << p.lines << p.lineHeightMm << p.fontFamily << p.fontSize << p.bold << p.italic
        << p.underline << qint32(p.alignment) << p.color << p.value << p.background << qint32(p.frame) << p.lineWidthMm
        << p.keepAspect;
    QByteArray png;
    if (!p.image.isNull()) {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        p.image.save(&buffer, "PNG");
    }
    out << png;
    return out;
}

/// Reads a QStringList as QDataStream writes it, refusing a count the rest
/// of the data cannot hold (every text takes at least four bytes): the
/// stream's own reader reserves room for the stated count before reading.
bool readLines(QDataStream &in, QStringList &lines)
{
    quint32 count = 0;
    in >> count;
    // With 40 bytes left, at most 10 lines can be stated.
    if (in.status() != QDataStream::Ok || count > quint64(in.device()->bytesAvailable()) / 4)
        return false;
    lines.clear();
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QString line;
        in >> line;
        lines.append(line);
    }
    return in.status() == QDataStream::Ok;
}

/// Reads a primitive's value, which is one of the plain types a report cell
/// holds. Any other type (lists, maps) is refused before the stream's own
/// reader would reserve room for whatever count the data states.
bool readValue(QDataStream &in, QVariant &value)
{
    // Peeks the QVariant's type id without consuming it, so the stream's own reader still sees the
    // whole value; UnknownType reads back as a null QVariant.
    const QByteArray head = in.device()->peek(4);
    if (head.size() < 4)
        return false;
    switch (qFromBigEndian<quint32>(head.constData())) {
    case QMetaType::UnknownType:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        in >> value;
        return in.status() == QDataStream::Ok;
    default:
        return false;
    }
}

bool readPrimitive(QDataStream &in, Primitive &p, quint16 version)
{
    quint8 kind = 0, role = 0;
    qint32 alignment = 0, frame = 0;
    QByteArray png;
    in >> kind;
    // Version 1 data has no role byte, so its primitives stay Content.
    if (version >= 2)
        in >> role;
    if (role > quint8(Primitive::Role::PageFurniture))
        return false;
    p.role = Primitive::Role(role);
    in >> p.rect;
    if (!readLines(in, p.lines))
        return false;
    in >> p.lineHeightMm >> p.fontFamily >> p.fontSize >> p.bold >> p.italic >> p.underline >> alignment >> p.color;
    if (in.status() != QDataStream::Ok || !readValue(in, p.value))
        return false;
    in >> p.background >> frame >> p.lineWidthMm >> p.keepAspect >> png;
    // Kind and role are range-checked before being cast to their enums; a PNG that does not decode
    // fails the primitive.
    if (in.status() != QDataStream::Ok || kind > quint8(Primitive::Kind::Picture))
        return false;
    p.kind = Primitive::Kind(kind);
    p.alignment = alignment;
    p.frame = frame;
    if (!png.isEmpty() && !p.image.loadFromData(png, "PNG"))
        return false;
    return true;
}

} // namespace

const PreparedPage &PreparedReport::page(int index) const
{
    // Filling first means the returned reference always holds content, never a pending blank page.
    fillPage(index);
    return mPages.at(index);
}

PreparedPage &PreparedReport::page(int index)
{
    fillPage(index);
    return mPages[index];
}

const QVector<PreparedPage> &PreparedReport::pages() const
{
    for (int i = 0; i < mPages.size(); ++i)
        fillPage(i);
    return mPages;
}

void PreparedReport::appendPage(const PreparedPage &page)
{
    mPages.append(page);
    // mPending must stay as long as mPages; pages added here are complete.
    mPending.append(false);
}

void PreparedReport::appendPendingPages(int count, std::shared_ptr<const PageFiller> filler)
{
    if (count <= 0)
        return;
    // One filler serves the report: a second batch would need a second one.
    Q_ASSERT(!mFiller || mFiller == filler);
    mFiller = std::move(filler);
    mPages.resize(mPages.size() + count);
    // resize gives the new value only to added entries: with 3 pages and count 5, pages 3 to 7
    // become pending and earlier flags are kept.
    mPending.resize(mPages.size(), true);
}

void PreparedReport::fillPage(int index) const
{
    if (index < 0 || index >= mPending.size() || !mPending.at(index))
        return;
    // Each pending page is filled once, then its flag is cleared; mutable members let const
    // accessors do this.
    mPages[index] = mFiller->fill(index);
    mPending[index] = false;
}

QByteArray PreparedReport::toBytes() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // A fixed stream version keeps the byte layout independent of the running Qt; fromBytes sets
    // the same one.
    out.setVersion(QDataStream::Qt_6_4);
    out << kMagic << kVersion << title << qint32(pageCount());
    // pages() fills every pending page first, so saving a lazily filled report runs the filler for
    // all of them.
    for (const PreparedPage &page : pages()) {
        out << page.widthMm << page.heightMm << qint32(page.items.size());
        for (const Primitive &p : page.items)
            out << p;
    }
    return bytes;
}

PreparedReport PreparedReport::fromBytes(const QByteArray &bytes)
{
    const QString damaged = QStringLiteral("不是有效的报表文件，或文件已损坏");
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    quint16 version = 0;
    in >> magic >> version;
    if (in.status() != QDataStream::Ok || magic != kMagic)
        throw Error(damaged);
    // Older versions are read; a newer one is refused with its own message.
    if (version > kVersion)
        throw Error(QStringLiteral("报表文件的版本%1太新，无法打开").arg(version));
    PreparedReport report;
    qint32 pageCount = 0;
    in >> report.title >> pageCount;
    if (in.status() != QDataStream::Ok || pageCount < 0 || pageCount > kMaxPages)
        throw Error(damaged);
    for (int i = 0; i < pageCount; ++i) {
        PreparedPage page;
        qint32 itemCount = 0;
        in >> page.widthMm >> page.heightMm >> itemCount;
        // Page sizes must lie strictly between 0 and 10000 mm; NaN fails these comparisons too.
        if (in.status() != QDataStream::Ok || itemCount < 0 || itemCount > kMaxItems
            || !(page.widthMm > 0 && page.widthMm < 10000) || !(page.heightMm > 0 && page.heightMm < 10000))
            throw Error(damaged);
        for (int j = 0; j < itemCount; ++j) {
            Primitive p;
            if (!readPrimitive(in, p, version))
                throw Error(damaged);
            page.items.append(p);
        }
        // The report is built locally, so any throw leaves the caller with nothing partly loaded.
        report.appendPage(page);
    }
    // Trailing bytes after the last page mean damage as well.
    if (!in.atEnd())
        throw Error(damaged);
    return report;
}

void PreparedReport::save(const QString &path) const
{
    // A checksum of the content guards against a file that was changed and
    // compressed again: such a file is refused rather than shown.
    const QByteArray bytes = toBytes();
    // File layout: the header, the 32-byte SHA-256 of the uncompressed bytes, then qCompress of
    // those bytes.
    writeFileAtomically(path, kChecksummedHeader + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256) + qCompress(bytes));
}

PreparedReport PreparedReport::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("无法打开文件 %1：%2").arg(path, file.errorString()));
    const QString damaged = QStringLiteral("不是有效的报表文件，或文件已损坏");
    const QByteArray content = file.readAll();
    if (!content.startsWith(kChecksummedHeader)) {
        // Files of the first format carry no checksum; only that format may.
        const QByteArray bytes = uncompressContent(content);
        if (bytes.isEmpty())
            throw Error(damaged);
        PreparedReport report = fromBytes(bytes);
        // Checked after parsing: a file of version 2 or later without the header is refused, so
        // only version 1 may go unchecksummed.
        if (formatVersion(bytes) > 1)
            throw Error(damaged);
        return report;
    }
    const int hashSize = QCryptographicHash::hashLength(QCryptographicHash::Sha256);
    const QByteArray stored = content.mid(kChecksummedHeader.size(), hashSize);
    const QByteArray compressed = content.mid(kChecksummedHeader.size() + hashSize);
    const QByteArray bytes = uncompressContent(compressed);
    // A truncated file gives a short stored hash and is refused.
    if (bytes.isEmpty() || stored.size() != hashSize || QCryptographicHash::hash(bytes, QCryptographicHash::Sha256) != stored)
        throw Error(damaged);
    return fromBytes(bytes);
}

QFont primitiveFont(const Primitive &p, double pointSize)
{
    QFont font;
    font.setFamilies(ReportEngine::printFamilies(p.fontFamily));
    // Sizes are kept at 0.5 points or more.
    font.setPointSizeF(qMax(0.5, pointSize));
    font.setBold(p.bold);
    font.setItalic(p.italic);
    font.setUnderline(p.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void paintPage(QPainter &painter, const PreparedPage &page, double pixelsPerMm)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : 96.0;
    auto mm = [pixelsPerMm](const QRectF &r) {
        return QRectF(r.x() * pixelsPerMm, r.y() * pixelsPerMm, r.width() * pixelsPerMm, r.height() * pixelsPerMm);
    };
    for (const Primitive &p : page.items) {
        const QRectF r = mm(p.rect);
        // Lines and frames are at least one device pixel wide however small the scale.
        QPen pen(Qt::black, qMax(1.0, p.lineWidthMm * pixelsPerMm));
        pen.setCapStyle(Qt::FlatCap);
        switch (p.kind) {
        case Primitive::Kind::Line:
            painter.setPen(pen);
            // A line runs corner to corner of its rect, so a horizontal line has a zero-height
            // rect.
            painter.drawLine(r.topLeft(), r.bottomRight());
            continue;
        case Primitive::Kind::Picture:
            if (!p.image.isNull()) {
                QRectF target = r;
                if (p.keepAspect) {
                    QSizeF size = QSizeF(p.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
                    // Keeping the aspect ratio fits the image inside the rect and centres it along
                    // the spare direction.
                    target = QRectF(r.x() + (r.width() - size.width()) / 2, r.y() + (r.height() - size.height()) / 2, size.width(), size.height());
                }
                painter.drawImage(target, p.image);
            }
            break;
        case Primitive::Kind::Rect:
        case Primitive::Kind::Text:
            break;
        }
        if (p.background.isValid())
            painter.fillRect(r, p.background);
        if (p.kind == Primitive::Kind::Text && !p.lines.isEmpty()) {
            // Font points scaled so that the text has its size in millimetres on this device.
            painter.setFont(primitiveFont(p, p.fontSize * 25.4 * pixelsPerMm / dpi));
            painter.setPen(p.color);
            const double lineHeight = p.lineHeightMm * pixelsPerMm;
            const double textHeight = lineHeight * p.lines.size();
            double top = r.top();
            // The block of lines is placed as a whole: bottom, centred, or from the top by
            // default.
            if (p.alignment & Qt::AlignBottom)
                top = r.bottom() - textHeight;
            else if (p.alignment & Qt::AlignVCenter)
                top = r.top() + (r.height() - textHeight) / 2;
            // Justify is dropped and no horizontal flag means left.
            const int horizontal = (p.alignment & Qt::AlignHorizontal_Mask) & ~Qt::AlignJustify;
            painter.save();
            // TextDontClip lets a line run past its own line rect, while this clip, one pixel
            // larger than the box, keeps it inside the box.
            painter.setClipRect(r.adjusted(-1, -1, 1, 1));
            for (int i = 0; i < p.lines.size(); ++i) {
                const QRectF lineRect(r.left() + kTextInsetMm * pixelsPerMm, top + i * lineHeight, r.width() - 2 * kTextInsetMm * pixelsPerMm, lineHeight);
                painter.drawText(lineRect, (horizontal ? horizontal : int(Qt::AlignLeft)) | Qt::AlignVCenter | Qt::TextDontClip, p.lines.at(i));
            }
            painter.restore();
        }
        if (p.frame) {
            painter.setPen(pen);
            // Frame bits: 1 left, 2 top, 4 right, 8 bottom.
            if (p.frame & 1) painter.drawLine(r.topLeft(), r.bottomLeft());
            if (p.frame & 2) painter.drawLine(r.topLeft(), r.topRight());
            if (p.frame & 4) painter.drawLine(r.topRight(), r.bottomRight());
            if (p.frame & 8) painter.drawLine(r.bottomLeft(), r.bottomRight());
        }
    }
    painter.restore();
}

QImage renderPage(const PreparedPage &page, double pixelsPerMm)
{
    QImage image(qRound(page.widthMm * pixelsPerMm), qRound(page.heightMm * pixelsPerMm), QImage::Format_RGB32);
    // The image's resolution is set to match pixelsPerMm (3.78 px/mm gives 3780 dots per metre,
    // about 96 dpi), so paintPage's logicalDpiY and the font conversion agree.
    image.setDotsPerMeterX(qRound(pixelsPerMm * 1000));
    image.setDotsPerMeterY(qRound(pixelsPerMm * 1000));
    // Filled white because RGB32 image memory starts uninitialised.
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, page, pixelsPerMm);
    return image;
}

} // namespace qm::reports
