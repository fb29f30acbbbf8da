/*
 * Stores, removes and shows goods picture files in one folder; the default constructor takes that
 * folder from the login state's GoodsPicPath(). Names are checked before any file operation:
 * pictureNameFor() refuses codes that cannot be a file name, and isPlainName() keeps store() and
 * remove() inside the folder. store() copies JPEG files byte for byte, re-encodes other readable
 * formats as JPEG and writes through writeFileAtomically. enlargeGoodsPicture() builds a caption
 * from a goods row and opens the picture viewer modally.
 */
#include "masterdata/goodspictures.h"

#include "admin/sys_viewpicture_frm.h"
#include "ui/dialogs.h"

#include "app/atomicfile.h"
#include "app/error.h"
#include "app/loginstate.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QBuffer>

namespace qm {

namespace {

/// A stored picture name is a plain file name: nothing that leads out of the folder.
bool isPlainName(const QString &name)
{
    // Refuses blank names, separators and "..", so fullPath() stays inside mFolder: "../x.jpg" and
    // "a/b.jpg" fail, "G001.jpg" passes.
    return !name.trimmed().isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QLatin1String(".."));
}

} // namespace

GoodsPictures::GoodsPictures() : GoodsPictures(GoodsPicPath()) {}

GoodsPictures::GoodsPictures(const QString &folder) : mFolder(folder)
{
    // A trailing separator is added so that fullPath() can join by plain concatenation.
    if (!mFolder.isEmpty() && !mFolder.endsWith(QLatin1Char('/')) && !mFolder.endsWith(QLatin1Char('\\')))
        mFolder += QLatin1Char('/');
}

QString GoodsPictures::pictureNameFor(const QString &code)
{
    const QString trimmed = code.trimmed();
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    // A leading dot is refused too, and the loop refuses control characters below 0x20. Example: "
    // A-01 " becomes "A-01.jpg", while "A/01" throws.
    bool bad = trimmed.isEmpty() || trimmed.contains(QLatin1String("..")) || trimmed.startsWith(QLatin1Char('.'));
    for (const QChar c : trimmed)
        bad = bad || forbidden.contains(c) || c.unicode() < 0x20;
    if (bad)
        throw Error(QStringLiteral("商品编码[%1]不能用作图片文件名：编码里不能有 / \\ .. 或 :*?\"<>| 等字符").arg(trimmed));
    return trimmed + QStringLiteral(".jpg");
}

QString GoodsPictures::fullPath(const QString &pictureName) const
{
    return mFolder + pictureName;
}

bool GoodsPictures::store(const QString &source, const QString &pictureName) const
{
    if (!isPlainName(pictureName))
        throw Error(QStringLiteral("图片文件名[%1]无效").arg(pictureName));
    QImageReader reader(source);
    // An empty format means Qt has no reader for the file; this is reported before the folder is
    // created.
    const QByteArray format = reader.format().toLower();
    if (format.isEmpty())
        throw Error(QStringLiteral("无法读取图片文件：%1").arg(source));
    QDir().mkpath(mFolder);
    const QString target = fullPath(pictureName);
    if (format == "jpeg" || format == "jpg") {
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("无法读取图片文件：%1").arg(source));
        const QByteArray bytes = in.readAll();
        // The bytes are read first, so an unreadable source fails even when it is the target. When
        // source and target are the same existing file, nothing is written. A missing target has
        // an empty canonical path, so a new target never matches.
        if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
            return true;
        writeFileAtomically(target, bytes);
        return true;
    }
    // Every other kind Qt reads (bitmap, PNG, GIF, ...) is stored as JPEG;
    // transparent parts become white, as JPEG has no transparency.
    QImage image = reader.read();
    if (image.isNull())
        throw Error(QStringLiteral("无法读取图片文件：%1（%2）").arg(source, reader.errorString()));
    // JPEG has no alpha channel, so the image is painted onto a white RGB32 canvas and its
    // transparent pixels become white.
    if (image.hasAlphaChannel()) {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
        painter.end();
        image = flat;
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    // The JPEG is encoded in memory first, so the target is replaced only once the whole file
    // exists.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "JPEG", 90))
        throw Error(QStringLiteral("无法把图片转换为 JPEG：%1").arg(source));
    writeFileAtomically(target, jpeg);
    return true;
}

void GoodsPictures::remove(const QString &pictureName) const
{
    // Only plain file names inside the folder are ever deleted.
    if (!isPlainName(pictureName))
        return;
    // The result of QFile::remove is ignored, so a name with no file is removed silently.
    QFile::remove(fullPath(pictureName));
}

void enlargeGoodsPicture(const QVariantMap &goods, bool lastLoadFailed, const QString &unsavedFile)
{
    const QString picture = goods.value(QStringLiteral("PicturePath")).toString();
    // lastLoadFailed comes from the caller's picture box, so a row whose file could not be read is
    // treated as having no picture.
    if (picture.isEmpty() || lastLoadFailed) {
        ui::Dialogs::current().information(QStringLiteral("该商品没有图片"));
        return;
    }
    const QString code = goods.value(QStringLiteral("code")).toString();
    const QString name = goods.value(QStringLiteral("Goods_name")).toString();
    const QString caption = QStringLiteral("商品编码:") + code + QStringLiteral(" | ") + QStringLiteral("名称:") + name
        + QStringLiteral(" | ") + QStringLiteral("规格:") + goods.value(QStringLiteral("Goods_size")).toString()
        + QStringLiteral(" | ") + QStringLiteral("型号:") + goods.value(QStringLiteral("Goods_model")).toString();
    // A picture chosen in the editor but not stored yet is shown from its own path; otherwise the
    // stored name is resolved in the login state's folder. The last argument is the proposed copy
    // name code_name.
    TSys_ViewPicture_Frm viewer(unsavedFile.isEmpty() ? GoodsPictures().fullPath(picture) : unsavedFile, caption, code + QStringLiteral("_") + name);
    ui::Dialogs::current().execModal(&viewer);
}

} // namespace qm
