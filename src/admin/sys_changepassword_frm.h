#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace qm {

class Connection;

/// The password change of the logged-in user (form name
/// SYS_ChangePassword_Frm): the new password twice, hidden unless
/// "显示密码" is ticked. 确定 stores it (hashed) when both texts agree.
class TSYS_ChangePassword_Frm : public QDialog
{
    Q_OBJECT

public:
    explicit TSYS_ChangePassword_Frm(Connection &connection, QWidget *parent = nullptr);
    /// The window on the open account book.
    explicit TSYS_ChangePassword_Frm(QWidget *parent = nullptr);

    QLineEdit *newPasswordEdit() const { return mNew; }
    QLineEdit *confirmEdit() const { return mConfirm; }
    QCheckBox *showPasswordBox() const { return mShow; }

    void accept() override;

private:
    Connection &mConnection;
    QLineEdit *mNew;
    QLineEdit *mConfirm;
    QCheckBox *mShow;
};

} // namespace qm
