#pragma once

#include "admin/useraccounts.h"
#include "db/bufferedtable.h"
#include "ui/actionmanager.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace qm {

class Connection;
class RightsTree;

namespace ui {
class MemoEdit;
class TreeList;
}

/// The users-and-rights window (form name Sys_User_Operation_Frm): the user
/// tree (groups at the top, each user under its group), the page of a user
/// or of a group, and the rights tree of the group with a check image per
/// guarded operation.
///
/// A user or group row is stored when the user tree leaves it (by mouse or
/// keyboard) and when 保存权限设置 runs; a new row left without a name is
/// dropped. The grants of a group are stored when the tree leaves the group
/// and on closing. The password field never shows a stored value: text
/// typed into it becomes the user's new password (stored hashed); left
/// untouched, the password stays.
class TSys_User_Operation_Frm : public QDialog
{
    Q_OBJECT

public:
    explicit TSys_User_Operation_Frm(Connection &connection, QWidget *parent = nullptr);
    /// The window on the open account book.
    explicit TSys_User_Operation_Frm(QWidget *parent = nullptr);

    ui::ActionManager &actions() { return mActions; }
    ui::TreeList *userTree() const { return mUserTree; }
    RightsTree *rightsTree() const { return mRightsTree; }
    QStackedWidget *pages() const { return mPages; }
    QWidget *userPage() const { return mUserPage; }
    QWidget *groupPage() const { return mGroupPage; }
    QLineEdit *userNameEdit() const { return mUserName; }
    QLineEdit *passwordEdit() const { return mPassword; }
    QLineEdit *telephoneEdit() const { return mTelephone; }
    QLineEdit *emailEdit() const { return mEmail; }
    ui::MemoEdit *userRemarkEdit() const { return mUserRemark; }
    QLineEdit *groupNameEdit() const { return mGroupName; }
    QLineEdit *groupRemarkEdit() const { return mGroupRemark; }
    QPushButton *button(const QString &text) const;

    /// The group whose rights the rights tree shows.
    const QString &rightsGroup() const { return mRightsGroup; }
    /// Whether rights were toggled since they were last loaded or saved.
    bool rightsChanged() const { return mRightsChanged; }

    /// Focuses the user tree's row called `name` (as a click would); returns whether it exists.
    bool focusUser(const QString &name);
    /// Toggles the right with `actionId`, as a click on its focused node does.
    void clickRight(int actionId);

    void done(int result) override;

private:
    void buildUi();
    void openWindow();
    void rebuildUserTree(const QVariant &focusKey);
    void userFocusChanged();
    bool leaveRow();
    void showRow(int row);
    void loadRights(const QString &group);
    void toggleRight(const QModelIndex &index);
    void setAllRights(bool granted);
    bool hasUnsavedWork() const;

    // Actions
    void saveOperation();
    void addRow(bool group);
    void deleteRow();

    // The shown row
    bool postRow();
    void markRowEdited();
    QString typedName() const;
    bool shownRowIsGroup() const;

    Connection &mConnection;
    UserAccounts mAccounts;
    BufferedTable mUsers;
    ui::ActionManager mActions{this};

    ui::TreeList *mUserTree = nullptr;
    RightsTree *mRightsTree = nullptr;
    QStackedWidget *mPages = nullptr;
    QWidget *mUserPage = nullptr;
    QWidget *mGroupPage = nullptr;
    QLineEdit *mUserName = nullptr;
    QLineEdit *mPassword = nullptr;
    QLineEdit *mTelephone = nullptr;
    QLineEdit *mEmail = nullptr;
    ui::MemoEdit *mUserRemark = nullptr;
    QLineEdit *mGroupName = nullptr;
    QLineEdit *mGroupRemark = nullptr;

    int mShownRow = -1;         // row of mUsers shown on the page
    bool mRowEdited = false;    // the page's fields were typed into
    bool mPasswordTyped = false;
    QString mRightsGroup;
    int mRightsGroupRow = -1;   // row of mUsers whose rights are loaded
    bool mRightsChanged = false;
    bool mSwitching = false;    // the window itself moves the tree's focus
    bool mFilling = false;      // the window fills the page's fields
};

} // namespace qm
