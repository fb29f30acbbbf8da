#pragma once

#include <QDialog>
#include <QImage>

class QLabel;
class QPushButton;

namespace qm {

/// Shows one picture file at its own size under a caption line, and saves a
/// copy of it (form name Sys_ViewPicture_Frm, caption "图片查看窗口").
///
/// The goods windows and the quotation editor open it with the picture's
/// full path, a caption that describes the goods and a proposed file name
/// for the copy (goods code + "_" + goods name). When the file cannot be
/// read the caption says so and there is nothing to save.
class TSys_ViewPicture_Frm : public QDialog
{
    Q_OBJECT

public:
    TSys_ViewPicture_Frm(const QString &pictureFile, const QString &caption, const QString &proposedFileName,
                         QWidget *parent = nullptr);
    /// The same for a picture at hand (the firm's logo kept in the book).
    TSys_ViewPicture_Frm(const QImage &picture, const QString &caption, const QString &proposedFileName,
                         QWidget *parent = nullptr);

    /// The caption line as shown.
    QString captionText() const;
    /// The picture shown; null when the file could not be read.
    const QImage &picture() const { return mPicture; }
    QPushButton *saveButton() const { return mSave; }

    /// "图片另存为..": asks for a file (JPEG by default) and saves the picture
    /// there; returns whether it was saved.
    bool saveCopy();

private:
    QImage mPicture;
    QString mProposedFileName;
    QLabel *mCaption;
    QLabel *mImage;
    QPushButton *mSave;
};

} // namespace qm
