#pragma once

#include <QDialog>

class QFileSystemModel;
class QLineEdit;
class QTreeView;

namespace qm {

/// The folder chooser of the settings dialog (form name
/// Form_Sys_SystemSetting_picPath): a tree of the file system's folders
/// (folders only, from the root of the file system, opened at the start
/// folder or the user's home) and the chosen path under "当前路径".
/// 确定 closes only when a path is given.
class TForm_Sys_SystemSetting_picPath : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Sys_SystemSetting_picPath(QWidget *parent = nullptr);

    /// Opens the tree at `folder` (the user's home when it is empty or missing).
    void setStartFolder(const QString &folder);
    /// The chosen path.
    QString path() const;
    QLineEdit *pathEdit() const { return mPath; }
    QTreeView *folderTree() const { return mTree; }

    void accept() override;

private:
    void showStartFolder();

    QFileSystemModel *mModel;
    QTreeView *mTree;
    QLineEdit *mPath;
    QString mStart; // the folder to show while the model still loads the way to it
};

} // namespace qm
