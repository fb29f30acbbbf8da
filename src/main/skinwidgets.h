#pragma once

#include <QImage>
#include <QLabel>
#include <QWidget>
#include <functional>

namespace qm {

/// A band of the main window's skin: paints a picture drawn for its size.
class SkinBand : public QWidget
{
    Q_OBJECT

public:
    using Painter = std::function<QImage(const QSize &)>;
    SkinBand(Painter painter, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Painter mPainter;
    QImage mCache;
};

/// A picture that acts as a button: it shows its Down picture while pressed
/// and its Normal picture after release, and reports a click.
class PictureButton : public QLabel
{
    Q_OBJECT

public:
    /// `downFile` and `normalFile` are file names under Resource/.
    PictureButton(const QString &downFile, const QString &normalFile, const QString &toolTip, QWidget *parent = nullptr);

    /// Loads the picture `file` under Resource/. Throws qm::Error when it is missing.
    void loadPicture(const QString &file);
    /// Loads its Normal picture.
    void loadNormalPicture() { loadPicture(mNormal); }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString mDown;
    QString mNormal;
};

/// Loads a picture of the program folder's Resource/. Throws qm::Error when
/// the file is missing or unreadable.
QPixmap resourcePicture(const QString &file);

/// One navigation button of the main window: its picture and its state
/// (1 normal, 2 hot, 3 active). Mouse moves and clicks are handed to the window.
class NavButton : public QLabel
{
    Q_OBJECT

public:
    NavButton(int number, QWidget *parent = nullptr);

    int number() const { return mNumber; }
    /// 1 normal, 2 hot, 3 active.
    int state() const { return mState; }
    void setState(int state) { mState = state; }
    /// Loads the picture of `state` (normal, hot or active + number + .jpg).
    /// Throws qm::Error when the file is missing; then the picture stays.
    void loadStatePicture(int state);

signals:
    void mouseMoved(int x, int y);
    void clicked();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int mNumber;
    int mState = 1;
};

/// A picture item of a main-window page: a picture with a red border under
/// the mouse and a bold caption to its right that turns orange.
class PageItem : public QWidget
{
    Q_OBJECT

public:
    PageItem(const QString &caption, const QImage &picture, QWidget *parent = nullptr);
    QString caption() const;
    bool isHot() const { return mHot; }

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setHot(bool hot);

    QLabel *mPicture;
    QLabel *mCaption;
    bool mHot = false;
};

} // namespace qm
