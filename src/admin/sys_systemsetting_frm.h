#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace qm {

/// The settings dialog (form name SYS_SystemSetting_Frm): whether list
/// windows offer the custom filter, and the goods picture folder; on its
/// second page the backup folders and how many backups are kept, and the
/// way to the restore window. 确定 writes all to config.ini and makes the
/// picture folder the GoodsPicPath at once.
class TSYS_SystemSetting_Frm : public QDialog
{
    Q_OBJECT

public:
    explicit TSYS_SystemSetting_Frm(QWidget *parent = nullptr);

    QCheckBox *customFilterBox() const { return mCustomFilter; }
    QLineEdit *pictureFolderEdit() const { return mFolder; }
    QPushButton *chooseFolderButton() const { return mChoose; }
    QLineEdit *backupFolderEdit() const { return mBackupFolder; }
    QLineEdit *secondBackupFolderEdit() const { return mSecondFolder; }
    QSpinBox *dailyBox() const { return mDaily; }
    QSpinBox *weeklyBox() const { return mWeekly; }
    QSpinBox *monthlyBox() const { return mMonthly; }
    QPushButton *restoreButton() const { return mRestore; }

    /// "选择目录...": the folder chooser; on its 确定 its path becomes the picture folder.
    void chooseFolder();
    /// "恢复备份...": the restore window of the open book (a SQLite book only).
    void openRestore();

    void accept() override;

private:
    QWidget *backupPage();
    /// The folder chooser started at the folder of `edit`; on its 确定 its path goes into `edit`.
    void chooseInto(QLineEdit *edit);

    QCheckBox *mCustomFilter;
    QLineEdit *mFolder;
    QPushButton *mChoose;
    QLineEdit *mBackupFolder = nullptr;
    QLineEdit *mSecondFolder = nullptr;
    QSpinBox *mDaily = nullptr;
    QSpinBox *mWeekly = nullptr;
    QSpinBox *mMonthly = nullptr;
    QPushButton *mRestore = nullptr;
};

} // namespace qm
