/*
 * Supplies the skin's small widgets and the loader of their pictures. SkinBand asks its painter
 * function for an image only when its size changes and paints that cached image. PictureButton and
 * NavButton load their pictures through resourcePicture, so a missing file raises qm::Error at the
 * moment of the press, release or state change. Each of the three clickable widgets emits clicked
 * only on a left-button release inside its own rect. PageItem lays a bordered picture beside a
 * caption and restyles both as the mouse enters and leaves.
 */
#include "main/skinwidgets.h"

#include "app/error.h"
#include "app/programfolder.h"
#include "main/skin.h"
#include "ui/stylecontrol.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

namespace qm {

SkinBand::SkinBand(Painter painter, QWidget *parent)
    : QWidget(parent), mPainter(std::move(painter))
{
}

void SkinBand::paintEvent(QPaintEvent *)
{
    // The painter runs only when the widget's size differs from the cached image's, so repaints at
    // an unchanged size reuse the same image.
    if (mCache.size() != size())
        mCache = mPainter(size());
    QPainter p(this);
    p.drawImage(0, 0, mCache);
}

QPixmap resourcePicture(const QString &file)
{
    // The name is joined under "Resource\" with a backslash before the program folder resolves it.
    const QString path = ProgramFolder::resolve(QStringLiteral("Resource\\") + file);
    QPixmap picture;
    // A path that is absent, or is not a regular file, fails the isFile test and load is never
    // tried; a file that load cannot read throws the same error.
    if (!QFileInfo(path).isFile() || !picture.load(path))
        throw Error(QStringLiteral("找不到图片文件：%1").arg(path));
    return picture;
}

PictureButton::PictureButton(const QString &downFile, const QString &normalFile, const QString &toolTip, QWidget *parent)
    : QLabel(parent), mDown(downFile), mNormal(normalFile)
{
    setToolTip(toolTip);
    setCursor(Qt::PointingHandCursor);
    // Every picture button has the same fixed size, the skin's system button size.
    setFixedSize(skin::systemButtonSize());
}

void PictureButton::loadPicture(const QString &file) { setPixmap(resourcePicture(file)); }

void PictureButton::mousePressEvent(QMouseEvent *event)
{
    // Only the left button swaps in the Down picture; other buttons leave the picture as it is.
    if (event->button() == Qt::LeftButton)
        loadPicture(mDown);
}

void PictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The Normal picture comes back on every left release, even outside the button; the click is
    // reported only when the release point is still inside.
    loadPicture(mNormal);
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

NavButton::NavButton(int number, QWidget *parent)
    : QLabel(parent), mNumber(number)
{
    // The object name carries the number, e.g. number 3 gives "cxImage_BarButton3".
    setObjectName(QStringLiteral("cxImage_BarButton%1").arg(number));
    setCursor(Qt::PointingHandCursor);
    // Mouse tracking makes mouseMoveEvent fire with no button held, so mouseMoved also reports
    // plain hovering.
    setMouseTracking(true);
    setFixedSize(skin::navButtonSize());
    setToolTip(skin::navButtonCaption(number));
}

void NavButton::loadStatePicture(int state)
{
    // The int goes straight into skin::ButtonState and mState is not touched here; if
    // resourcePicture throws, setPixmap is never reached.
    setPixmap(resourcePicture(skin::navButtonFile(mNumber, skin::ButtonState(state))));
}

void NavButton::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    emit mouseMoved(p.x(), p.y());
}

void NavButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

PageItem::PageItem(const QString &caption, const QImage &picture, QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    mPicture = new QLabel(this);
    mPicture->setPixmap(QPixmap::fromImage(picture));
    // The label is 6 px wider and taller than the picture, leaving room for the 3 px border on
    // each side that setHot sets.
    mPicture->setFixedSize(picture.size() + QSize(6, 6));
    mPicture->setAlignment(Qt::AlignCenter);
    mCaption = new QLabel(caption, this);
    QFont font(ui::Public_StyleControl().fontFamily());
    font.setPixelSize(15);
    font.setBold(true);
    mCaption->setFont(font);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    layout->addWidget(mPicture);
    layout->addWidget(mCaption);
    layout->addStretch();
    // Sets the not-hot style sheets before the first paint.
    setHot(false);
}

QString PageItem::caption() const { return mCaption->text(); }

void PageItem::setHot(bool hot)
{
    mHot = hot;
    // Both states use a 3 px border, only transparent or red, so the picture never shifts when the
    // item turns hot.
    mPicture->setStyleSheet(hot ? QStringLiteral("border: 3px solid rgb(255,0,0);") : QStringLiteral("border: 3px solid transparent;"));
    mCaption->setStyleSheet(hot ? QStringLiteral("color: rgb(255,128,0);") : QStringLiteral("color: rgb(22,58,112);"));
}

void PageItem::enterEvent(QEnterEvent *) { setHot(true); }
void PageItem::leaveEvent(QEvent *) { setHot(false); }

void PageItem::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace qm
