#pragma once

#include <QLabel>

namespace qm {

/// The picture of a goods row, in the goods list's preview and in the goods
/// editor: the picture scaled to fit, or a caption: "还没指定商品图片" in grey
/// when the row names no picture, "找不到商品图片" in red when its file
/// cannot be read. It remembers whether the last load failed. A click emits clicked().
class GoodsPictureBox : public QLabel
{
    Q_OBJECT

public:
    explicit GoodsPictureBox(const QString &emptyCaption, QWidget *parent = nullptr);

    /// Shows the picture file `path`; an empty path shows the grey caption.
    void showFile(const QString &path);
    /// Shows a picture read from `path` without remembering a failure (a
    /// picture just chosen); returns whether it could be read.
    bool showChosen(const QString &path);
    /// Shows the grey "还没指定商品图片".
    void showNone();
    /// Shows the caption of an empty box ("商品图片").
    void showEmpty();
    /// Whether the last load failed.
    bool lastLoadFailed() const { return mFailed; }
    bool hasPicture() const { return !mImage.isNull(); }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showCaption(const QString &text, const QString &color);
    void updatePixmap();

    QString mEmptyCaption;
    QImage mImage;
    bool mFailed = false;
};

} // namespace qm
