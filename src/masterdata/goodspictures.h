#pragma once

#include <QString>
#include <QVariantMap>

namespace qm {

/// The goods pictures: one JPEG file per goods row in the picture folder
/// (GoodsPicPath), named by the goods code and ".jpg".
class GoodsPictures
{
public:
    /// The picture folder of the login state.
    GoodsPictures();
    explicit GoodsPictures(const QString &folder);

    const QString &folder() const { return mFolder; }
    /// The stored picture name of `code`: the trimmed code and ".jpg".
    /// Throws qm::Error when the code cannot be a file name inside the
    /// folder (/, \, "..", or characters a file name cannot hold).
    static QString pictureNameFor(const QString &code);
    /// The full file name of a stored picture name.
    QString fullPath(const QString &pictureName) const;
    /// Writes the picture file `source` as `pictureName`: a JPEG file is
    /// copied unchanged, any other kind Qt reads (bitmap, PNG, ...) is
    /// converted to JPEG (quality 90). Returns true. Throws qm::Error when the
    /// file cannot be read as a picture or cannot be written.
    bool store(const QString &source, const QString &pictureName) const;
    /// Deletes a stored picture; a missing file is not an error.
    void remove(const QString &pictureName) const;

private:
    QString mFolder;
};

/// Enlarges a goods picture (放大图片, a click on a picture): "该商品没有图片"
/// when the goods name no picture or its last load failed, else the picture
/// viewer with the goods' caption and the proposed copy name code_name.
/// `goods` holds code, Goods_name, Goods_size, Goods_model and PicturePath;
/// `unsavedFile` is a picture chosen in the editor and not saved yet.
void enlargeGoodsPicture(const QVariantMap &goods, bool lastLoadFailed, const QString &unsavedFile = QString());

} // namespace qm
