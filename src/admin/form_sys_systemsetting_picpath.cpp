/*
 * A folder chooser. A QFileSystemModel that lists only folders and drives from the file system
 * root feeds a tree that shows just the name column, and the current tree item is copied into the
 * path edit. The model loads folders in the background, so mStart remembers the folder to reveal;
 * each loaded folder and each layout change expands and scrolls toward it again until the user
 * clicks the tree. The constructor calls setStartFolder with an empty string, so the home folder
 * is shown first.
 */
#include "admin/form_sys_systemsetting_picpath.h"

#include "ui/okcancelbuttons.h"
#include "ui/windowfit.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <QVBoxLayout>

namespace qm {

TForm_Sys_SystemSetting_picPath::TForm_Sys_SystemSetting_picPath(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Sys_SystemSetting_picPath"));
    setWindowTitle(QStringLiteral("选择图片存放目录"));
    mModel = new QFileSystemModel(this);
    mModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    mModel->setRootPath(QDir::rootPath());

    auto *layout = new QVBoxLayout(this);
    mTree = new QTreeView(this);
    mTree->setModel(mModel);
    for (int column = 1; column < mModel->columnCount(); ++column)
        mTree->hideColumn(column);
    mTree->setHeaderHidden(true);
    layout->addWidget(mTree, 1);

    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel(QStringLiteral("当前路径"), this));
    mPath = new QLineEdit(this);
    pathRow->addWidget(mPath, 1);
    layout->addLayout(pathRow);
    layout->addWidget(ui::okCancelButtons(this));

    // Only a valid current item changes the text; typing in the edit does not move the tree.
    connect(mTree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        if (current.isValid())
            mPath->setText(QDir::toNativeSeparators(mModel->filePath(current)));
    });
    connect(mModel, &QFileSystemModel::directoryLoaded, this, [this](const QString &loaded) {
        // When the loaded folder is the start folder or one of its ancestors (a prefix of it), the
        // next level down can now be expanded.
        if (!mStart.isEmpty() && (mStart == loaded || mStart.startsWith(loaded)))
            showStartFolder();
    });
    connect(mModel, &QAbstractItemModel::layoutChanged, this, [this] {
        if (!mStart.isEmpty())
            mTree->scrollTo(mModel->index(mStart), QAbstractItemView::PositionAtCenter);
    });
    // A click is the user's own choice: clearing mStart stops later loads from pulling the
    // selection back.
    connect(mTree, &QTreeView::clicked, this, [this] { mStart.clear(); });
    ui::fitToScreen(this, QSize(420, 480));
    setStartFolder(QString());
}

void TForm_Sys_SystemSetting_picPath::setStartFolder(const QString &folder)
{
    QString start = QDir::cleanPath(folder);
    if (folder.isEmpty() || !QDir(start).exists())
        start = QDir::homePath();
    mStart = start;
    showStartFolder();
    mPath->setText(QDir::toNativeSeparators(start));
}

void TForm_Sys_SystemSetting_picPath::showStartFolder()
{
    // The model reads folders in the background: open the way down to the
    // start folder as far as it is known, and again as each level arrives.
    for (QString ancestor = QFileInfo(mStart).path(); ; ancestor = QFileInfo(ancestor).path()) {
        mTree->expand(mModel->index(ancestor));
        // The walk stops at the root, or at the empty or "." path that QFileInfo::path gives for a
        // relative name, so it cannot loop forever.
        if (ancestor == QDir::rootPath() || ancestor.isEmpty() || ancestor == QLatin1String("."))
            break;
    }
    const QModelIndex index = mModel->index(mStart);
    mTree->setCurrentIndex(index);
    mTree->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

QString TForm_Sys_SystemSetting_picPath::path() const { return mPath->text().trimmed(); }

void TForm_Sys_SystemSetting_picPath::accept()
{
    // A blank path keeps the dialog open.
    if (path().isEmpty())
        return;
    QDialog::accept();
}

} // namespace qm
