/*
 * A QLabel that shows either a goods picture scaled to fit or a coloured caption. Each load sets
 * mImage and mFailed together. A caption clears mImage, while a successful read stores the image
 * and draws it through updatePixmap(), which resizeEvent() also calls so the picture refits the
 * label. Only showFile() records a failed read in mFailed; showChosen() just returns it.
 */
#include "masterdata/goodspicturebox.h"

#include <QImageReader>
#include <QMouseEvent>

namespace qm {

GoodsPictureBox::GoodsPictureBox(const QString &emptyCaption, QWidget *parent) : QLabel(parent), mEmptyCaption(emptyCaption)
{
    setAlignment(Qt::AlignCenter);
    setMinimumSize(160, 140);
    setFrameShape(QFrame::StyledPanel);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    showEmpty();
}

void GoodsPictureBox::showCaption(const QString &text, const QString &color)
{
    // Clearing mImage makes updatePixmap() do nothing, so a later resize cannot bring back the old
    // picture over the caption.
    mImage = QImage();
    clear();
    setStyleSheet(QStringLiteral("QLabel { color: %1; background: white; }").arg(color));
    setText(text);
}

void GoodsPictureBox::showEmpty()
{
    mFailed = false;
    showCaption(mEmptyCaption, QStringLiteral("#808080"));
}

void GoodsPictureBox::showNone()
{
    mFailed = false;
    showCaption(QStringLiteral("还没指定商品图片"), QStringLiteral("#808080"));
}

void GoodsPictureBox::showFile(const QString &path)
{
    if (path.isEmpty()) {
        showNone();
        return;
    }
    QImageReader reader(path);
    // Applies the orientation stored in the file, such as EXIF rotation, so photos are shown
    // upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        showCaption(QStringLiteral("找不到商品图片"), QStringLiteral("#d00000"));
        mFailed = true;
        return;
    }
    mFailed = false;
    mImage = image;
    setStyleSheet(QStringLiteral("QLabel { background: white; }"));
    updatePixmap();
}

bool GoodsPictureBox::showChosen(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    // A failed read changes neither the shown picture nor mFailed.
    if (image.isNull())
        return false;
    mFailed = false;
    mImage = image;
    setStyleSheet(QStringLiteral("QLabel { background: white; }"));
    updatePixmap();
    return true;
}

void GoodsPictureBox::updatePixmap()
{
    if (mImage.isNull())
        return;
    // Leaves a 2-pixel margin on each side. expandedTo keeps the target at least 16×16 for a tiny
    // or not yet laid out label. Example: a 160×140 contents rect scales the image into 156×136,
    // keeping its aspect ratio.
    const QSize room = contentsRect().size() - QSize(4, 4);
    setPixmap(QPixmap::fromImage(mImage.scaled(room.expandedTo(QSize(16, 16)), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void GoodsPictureBox::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    updatePixmap();
}

void GoodsPictureBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    // Passing the event on keeps QLabel's own handling.
    QLabel::mousePressEvent(event);
}

} // namespace qm
