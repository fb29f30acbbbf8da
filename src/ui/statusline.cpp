/*
 * Shows one line of feedback in a window. showSaved and showWritten each format a message and pass
 * it to showText, which puts it in the label, hides the folder button and reveals the widget,
 * which starts out hidden. showWritten also records the written file's folder in mFolder and shows
 * the button again after showText has hidden it.
 */
#include "ui/statusline.h"

#include "ui/dialogs.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTime>
#include <QToolButton>

namespace qm::ui {

StatusLine::StatusLine(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StatusLine"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    mText = new QLabel(this);
    mText->setObjectName(QStringLiteral("StatusText"));
    mText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(mText, 1);
    mFolderButton = new QToolButton(this);
    mFolderButton->setText(QStringLiteral("打开文件夹"));
    mFolderButton->setVisible(false);
    layout->addWidget(mFolderButton);
    // The folder is read when the button is clicked, so it opens the folder of the last file
    // passed to showWritten.
    connect(mFolderButton, &QToolButton::clicked, this, [this] { Dialogs::current().openWithDesktop(mFolder); });
    setVisible(false);
}

StatusLine *StatusLine::addTo(QWidget *window)
{
    auto *line = new StatusLine(window);
    // The line is appended only to a box layout; with any other layout, or none, it is parented to
    // the window but not placed in a layout.
    if (auto *box = qobject_cast<QBoxLayout *>(window->layout()))
        box->addWidget(line);
    return line;
}

void StatusLine::showSaved(const QString &what)
{
    const QString time = QTime::currentTime().toString(QStringLiteral("HH:mm"));
    // An empty `what` drops its slot, so at 14:05 the text reads "已保存 14:05" with no double space.
    showText(what.isEmpty() ? QStringLiteral("已保存 %1").arg(time) : QStringLiteral("已保存 %1 %2").arg(what, time));
}

void StatusLine::showWritten(const QString &filePath)
{
    const QFileInfo info(filePath);
    mFolder = info.absolutePath();
    showText(QStringLiteral("已输出到 %1").arg(QDir::toNativeSeparators(info.absoluteFilePath())));
    // This must follow showText, which hides the button for every other message.
    mFolderButton->setVisible(true);
}

void StatusLine::showText(const QString &text)
{
    mText->setText(text);
    mFolderButton->setVisible(false);
    setVisible(true);
}

QString StatusLine::text() const { return mText->text(); }

} // namespace qm::ui
