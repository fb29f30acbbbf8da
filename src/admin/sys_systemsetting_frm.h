#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace qm {

/// The settings dialog (form name SYS_SystemSetting_Frm): whether list
/// windows offer the custom filter, and the goods picture folder. 确定
/// writes both to config.ini and makes the folder the GoodsPicPath at once.
class TSYS_SystemSetting_Frm : public QDialog
{
    Q_OBJECT

public:
    explicit TSYS_SystemSetting_Frm(QWidget *parent = nullptr);

    QCheckBox *customFilterBox() const { return mCustomFilter; }
    QLineEdit *pictureFolderEdit() const { return mFolder; }
    QPushButton *chooseFolderButton() const { return mChoose; }

    /// "选择目录...": the folder chooser; on its 确定 its path becomes the picture folder.
    void chooseFolder();

    void accept() override;

private:
    QCheckBox *mCustomFilter;
    QLineEdit *mFolder;
    QPushButton *mChoose;
};

} // namespace qm
