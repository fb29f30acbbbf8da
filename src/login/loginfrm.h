#pragma once

#include "db/rowset.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace qm {

class TDataModule1;

/// The login dialog: user name, password and account book. Confirming
/// switches the program to the chosen book (through the main window's
/// ApplyLogin, which reopens the connections), then checks the user's
/// password against that book's users; on success CurrentUser and
/// CurrentAccountBook describe the login and config.ini remembers user and book.
class TLoginFrm : public QDialog
{
    Q_OBJECT

public:
    /// `applyLogin` is the main window's ApplyLogin.
    TLoginFrm(TDataModule1 &dataModule, std::function<void()> applyLogin, QWidget *parent = nullptr);

    QComboBox *cxComboBox_Username;
    QLineEdit *cxTextEdit_Password;
    QComboBox *cxComboBox_AccountBook;
    QPushButton *cxButton1;        ///< 新建账本
    QPushButton *cxButton_Login;   ///< 确定
    QPushButton *cxButton2;        ///< 取消

    /// Refills the account-book list and preselects the last used book.
    void LoadAccountBooks();
    /// What "确定" and Enter do: switch to the chosen book, check the password.
    void login();
    /// What "新建账本" does.
    void createAccountBook();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void loadUsers();

    TDataModule1 &mDataModule;
    std::function<void()> mApplyLogin;
    RowSet mBooks;
};

} // namespace qm
