/*
 * Shows a picture read once into a QImage, either from a file or handed in, and saves copies of
 * that image in memory rather than of the file's bytes. The file constructor reads the picture and
 * delegates to the image constructor, which builds the caption, scroll area and buttons. A null
 * image switches the window to its error caption with saving disabled. saveCopy asks for a path
 * and writes the image with QImage's own encoder.
 */
#include "admin/sys_viewpicture_frm.h"

#include "ui/dialogs.h"
#include "ui/windowfit.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qm {

namespace {

// A null image stands for any failure: an empty name skips the reader, and QImageReader::read
// returns a null image for a missing or unreadable file.
QImage readPicture(const QString &file)
{
    if (file.isEmpty())
        return QImage();
    QImageReader reader(file);
    // Applies the file's orientation metadata, such as EXIF rotation, so photos show upright.
    reader.setAutoTransform(true);
    return reader.read();
}

} // namespace

TSys_ViewPicture_Frm::TSys_ViewPicture_Frm(const QString &pictureFile, const QString &caption,
                                           const QString &proposedFileName, QWidget *parent)
    : TSys_ViewPicture_Frm(readPicture(pictureFile), caption, proposedFileName, parent)
{
}

TSys_ViewPicture_Frm::TSys_ViewPicture_Frm(const QImage &picture, const QString &caption,
                                           const QString &proposedFileName, QWidget *parent)
    : QDialog(parent)
    , mPicture(picture)
    , mProposedFileName(proposedFileName)
{
    setObjectName(QStringLiteral("Sys_ViewPicture_Frm"));
    setWindowTitle(QStringLiteral("图片查看窗口"));
    auto *layout = new QVBoxLayout(this);
    mCaption = new QLabel(QStringLiteral("没有图片可显示"), this);
    mCaption->setAlignment(Qt::AlignCenter);
    mCaption->setWordWrap(true);
    QFont font = mCaption->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    mCaption->setFont(font);
    layout->addWidget(mCaption);

    auto *scroll = new QScrollArea(this);
    scroll->setAlignment(Qt::AlignCenter);
    // Resizable, so the label fills the viewport and its centre alignment keeps a small picture in
    // the middle.
    scroll->setWidgetResizable(true);
    mImage = new QLabel(scroll);
    mImage->setAlignment(Qt::AlignCenter);
    scroll->setWidget(mImage);
    layout->addWidget(scroll, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    mSave = new QPushButton(QStringLiteral("图片另存为.."), this);
    auto *back = new QPushButton(QStringLiteral("返回"), this);
    buttons->addWidget(mSave);
    buttons->addWidget(back);
    layout->addLayout(buttons);
    connect(mSave, &QPushButton::clicked, this, [this] { saveCopy(); });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);

    if (mPicture.isNull()) {
        mCaption->setText(QStringLiteral("打开图片时出现意外,没有图片可显示"));
        mSave->setEnabled(false);
    } else {
        mCaption->setText(caption);
        mImage->setPixmap(QPixmap::fromImage(mPicture));
    }
    ui::fitToScreen(this, QSize(720, 560));
}

QString TSys_ViewPicture_Frm::captionText() const { return mCaption->text(); }

bool TSys_ViewPicture_Frm::saveCopy()
{
    if (mPicture.isNull())
        return false;
    QString proposed = mProposedFileName;
    // Slashes of either kind become underscores so the proposal is a bare file name, e.g. "A01/红茶"
    // becomes "A01_红茶.jpg"; text after a last dot already counts as a suffix and gets no ".jpg".
    proposed.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (!proposed.isEmpty() && QFileInfo(proposed).suffix().isEmpty())
        proposed += QStringLiteral(".jpg");
    QString path = ui::Dialogs::current().saveFileName(QStringLiteral("图片另存为"),
                                                       QStringLiteral("JPEG 图片 (*.jpg *.jpeg);;PNG 图片 (*.png);;位图 (*.bmp)"),
                                                       proposed);
    if (path.isEmpty())
        return false;
    // QImage::save gets no format below and takes it from this suffix, so a typed name without one
    // is given ".jpg"; 90 is the quality on QImage's 0 to 100 scale.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".jpg");
    if (!mPicture.save(path, nullptr, 90)) {
        ui::Dialogs::current().error(QStringLiteral("图片没有保存：无法写入文件 %1").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    ui::Dialogs::current().information(QStringLiteral("图片已保存成功！"));
    return true;
}

} // namespace qm
