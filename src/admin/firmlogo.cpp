/*
 * Turns pictures into the stored logo bytes and back. fromFile reads a file and hands it to
 * fromImage, which normalizes the pixel format and width and encodes PNG; toImage decodes the
 * stored bytes.
 */
#include "admin/firmlogo.h"

#include "app/error.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>

namespace qm {

QByteArray FirmLogo::fromFile(const QString &path)
{
    QImageReader reader(path);
    // Applies the file's orientation tag, so a rotated photo is stored upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        throw Error(QStringLiteral("无法读取图片文件：%1（%2）").arg(QDir::toNativeSeparators(path), reader.errorString()));
    return fromImage(image);
}

QByteArray FirmLogo::fromImage(const QImage &image)
{
    // Example: an 1800x900 picture becomes 600x300, while one 400 pixels wide keeps its size.
    QImage logo = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (logo.width() > kMaxWidth)
        logo = logo.scaledToWidth(kMaxWidth, Qt::SmoothTransformation);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!logo.save(&buffer, "PNG"))
        throw Error(QStringLiteral("无法把标志图片保存为PNG"));
    return png;
}

QImage FirmLogo::toImage(const QByteArray &stored)
{
    return stored.isEmpty() ? QImage() : QImage::fromData(stored, "PNG");
}

} // namespace qm
