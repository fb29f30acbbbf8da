/*
 * Manages user accounts and groups in one dialog: a tree of the Sys_user rows on the left and, on
 * the right, a stacked page showing either a user's account fields or a group's name with a
 * checkable rights tree. Leaving the shown row, adding a row, loading other rights or closing
 * first runs the save action whenever fields were edited, rights were toggled or the row is still
 * new. saveOperation writes the shown row through postRow inside a transaction, stores the checked
 * rights for the loaded group, and rebuilds the tree when names or the row count changed. The
 * flags mSwitching and mFilling keep focus moves and field filling done by the code from being
 * taken as user input.
 */
#include "admin/sys_user_operation_frm.h"

#include "admin/rightstree.h"
#include "admin/unsavedchanges.h"
#include "app/error.h"
#include "app/loginstate.h"
#include "db/builtinaccounts.h"
#include "db/connection.h"
#include "db/datamodule.h"
#include "db/passwordhash.h"
#include "ui/dialogs.h"
#include "ui/gridsource.h"
#include "ui/memoedit.h"
#include "ui/treelist.h"
#include "ui/treelistmodel.h"
#include "ui/waitdialog.h"
#include "ui/windowfit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qm {

namespace {

// The user name is also the tree key, so users and groups share one name space; postRow enforces
// this through isNameTaken.
const QString kUserName = QStringLiteral("User_name");
const QString kUserGroup = QStringLiteral("User_Group");
// A row whose User_Group holds this mark is a group. A user's User_Group holds its group's name,
// which the tree uses as its parent key.
const QString kGroupMark = QStringLiteral("0");
// Key of the save action, which leaveRow, loadRights and done run so they can learn whether saving
// succeeded.
const QString kSave = QStringLiteral("Action_SaveOperation");

/// A person's head and shoulders at (x, y), `size` pixels high.
void drawPerson(QPainter &p, qreal x, qreal y, qreal size, const QColor &colour)
{
    p.setBrush(colour);
    p.setPen(colour.darker(140));
    // Qt angles are in sixteenths of a degree, so the chord below spans 0 to 180 degrees and draws
    // the upper half of its ellipse as shoulders. For size 10 at (6, 1), the head is 4.4 pixels
    // wide at x 8.8 and the shoulders fill y 6 to 11.
    p.drawEllipse(QRectF(x + size * 0.28, y, size * 0.44, size * 0.44));
    p.drawChord(QRectF(x, y + size * 0.5, size, size), 0, 180 * 16);
}

/// The images of the user tree by `type`: 0 a group, 1 a user.
QList<QIcon> userTreeImages()
{
    // Icon order must match the type values written in addRow and postRow: 0 for a group, 1 for a
    // user.
    QPixmap group(16, 16), user(16, 16);
    group.fill(Qt::transparent);
    user.fill(Qt::transparent);
    {
        // Each painter lives in its own block, so painting ends before the pixmap becomes an icon.
        QPainter p(&group);
        p.setRenderHint(QPainter::Antialiasing);
        drawPerson(p, 6, 1, 10, QColor(0x8F, 0xA8, 0xD8));
        drawPerson(p, 0, 4, 11, QColor(0x3C, 0x6E, 0xC0));
    }
    {
        QPainter p(&user);
        p.setRenderHint(QPainter::Antialiasing);
        drawPerson(p, 2, 1, 12, QColor(0x4A, 0x9A, 0x5C));
    }
    return {QIcon(group), QIcon(user)};
}

QWidget *formPage(QWidget *parent) { return new QWidget(parent); }

} // namespace

TSys_User_Operation_Frm::TSys_User_Operation_Frm(QWidget *parent)
    : TSys_User_Operation_Frm(mainConnection(), parent)
{
}

TSys_User_Operation_Frm::TSys_User_Operation_Frm(Connection &connection, QWidget *parent)
    : QDialog(parent)
    , mConnection(connection)
    , mAccounts(connection)
    , mUsers(connection, QStringLiteral("Sys_user"))
{
    // The actions are registered before buildUi, because buildUi reads each button's text from its
    // action and would get a null action otherwise. openWindow needs the widgets, so it runs last.
    setObjectName(QStringLiteral("Sys_User_Operation_Frm"));
    setWindowTitle(QStringLiteral("用户权限管理"));
    mActions.addAction(kSave, QStringLiteral("保存权限设置"), [this] { saveOperation(); });
    mActions.addAction(QStringLiteral("Action_AddUser"), QStringLiteral("增加用户"), [this] { addRow(false); });
    mActions.addAction(QStringLiteral("Action_AddGroup"), QStringLiteral("增加组"), [this] { addRow(true); });
    mActions.addAction(QStringLiteral("Action_DeleteUser"), QStringLiteral("删除"), [this] { deleteRow(); });
    buildUi();
    openWindow();
}

void TSys_User_Operation_Frm::buildUi()
{
    auto *root = new QHBoxLayout(this);

    // Left: the user tree and its buttons.
    auto *left = new QVBoxLayout;
    mUserTree = new ui::TreeList(this);
    mUserTree->setObjectName(QStringLiteral("UserTree"));
    // The key is the user name and the parent is User_Group, so each user hangs under the group
    // named in its row.
    mUserTree->treeModel()->setFields(kUserName, kUserGroup, -1, kUserName);
    mUserTree->treeModel()->setImageField(QStringLiteral("type"), userTreeImages());
    mUserTree->treeModel()->setBufferedTable(mUsers);
    mUserTree->setMinimumWidth(200);
    left->addWidget(mUserTree, 1);
    auto *userButtons = new QHBoxLayout;
    // Button text and click handler both come from the registered action, so a button cannot drift
    // from what its action does.
    for (const char *name : {"Action_AddUser", "Action_AddGroup", "Action_DeleteUser"}) {
        auto *b = new QPushButton(mActions.action(QString::fromLatin1(name))->text(), this);
        mActions.bind(b, &QPushButton::clicked, QString::fromLatin1(name));
        userButtons->addWidget(b);
    }
    left->addLayout(userButtons);
    root->addLayout(left);
    connect(mUserTree, &ui::TreeList::focusedKeyChanged, this, [this] { userFocusChanged(); });

    mPages = new QStackedWidget(this);
    root->addWidget(mPages, 1);

    // The user page.
    mUserPage = formPage(mPages);
    auto *userLayout = new QVBoxLayout(mUserPage);
    auto *account = new QGroupBox(QStringLiteral("帐号设置"), mUserPage);
    auto *accountForm = new QFormLayout(account);
    mUserName = new QLineEdit(account);
    mUserName->setMaxLength(50);
    mPassword = new QLineEdit(account);
    mPassword->setEchoMode(QLineEdit::Password);
    mPassword->setPlaceholderText(QStringLiteral("留空则不修改密码"));
    accountForm->addRow(QStringLiteral("用户名"), mUserName);
    accountForm->addRow(QStringLiteral("用户密码"), mPassword);
    auto *contact = new QGroupBox(QStringLiteral("联系方式"), mUserPage);
    auto *contactForm = new QFormLayout(contact);
    mTelephone = new QLineEdit(contact);
    mTelephone->setMaxLength(50);
    mEmail = new QLineEdit(contact);
    mEmail->setMaxLength(50);
    contactForm->addRow(QStringLiteral("联系电话"), mTelephone);
    contactForm->addRow(QStringLiteral("电子邮件"), mEmail);
    auto *remark = new QGroupBox(QStringLiteral("备注"), mUserPage);
    auto *remarkLayout = new QVBoxLayout(remark);
    mUserRemark = new ui::MemoEdit(remark);
    mUserRemark->setMaxLength(255);
    remarkLayout->addWidget(mUserRemark);
    userLayout->addWidget(account);
    userLayout->addWidget(contact);
    userLayout->addWidget(remark, 1);
    mPages->addWidget(mUserPage);

    // The group page.
    mGroupPage = formPage(mPages);
    auto *groupLayout = new QVBoxLayout(mGroupPage);
    auto *groupForm = new QFormLayout;
    mGroupName = new QLineEdit(mGroupPage);
    mGroupName->setMaxLength(50);
    mGroupRemark = new QLineEdit(mGroupPage);
    mGroupRemark->setMaxLength(255);
    groupForm->addRow(QStringLiteral("组名："), mGroupName);
    groupForm->addRow(QStringLiteral("描述："), mGroupRemark);
    groupLayout->addLayout(groupForm);
    groupLayout->addWidget(new QLabel(QStringLiteral("权限列表"), mGroupPage));
    mRightsTree = new RightsTree(mGroupPage);
    mRightsTree->treeModel()->setFields(QStringLiteral("id"), QStringLiteral("Parent_ID"), -1, QStringLiteral("Action_Title"));
    // img_no holds each right's check state; saveOperation treats the value 1 as granted.
    mRightsTree->treeModel()->setCheckField(QStringLiteral("img_no"));
    groupLayout->addWidget(mRightsTree, 1);
    auto *rightsButtons = new QHBoxLayout;
    const QList<std::pair<QString, std::function<void()>>> buttons = {
        {QStringLiteral("全选"), [this] { setAllRights(true); }},
        {QStringLiteral("全不选"), [this] { setAllRights(false); }},
        {QStringLiteral("全部展开"), [this] { mRightsTree->expandAll(); }},
        {QStringLiteral("全部折叠"), [this] { mRightsTree->collapseAll(); }},
    };
    for (const auto &[text, handler] : buttons) {
        auto *b = new QPushButton(text, mGroupPage);
        connect(b, &QPushButton::clicked, this, handler);
        rightsButtons->addWidget(b);
    }
    rightsButtons->addStretch();
    groupLayout->addLayout(rightsButtons);
    mPages->addWidget(mGroupPage);
    connect(mRightsTree, &RightsTree::nodeClicked, this, [this](const QModelIndex &index) { toggleRight(index); });

    // textEdited fires only on typing, not on setText, so filling these fields in showRow does not
    // mark the row edited.
    for (QLineEdit *edit : {mUserName, mPassword, mTelephone, mEmail, mGroupName, mGroupRemark})
        connect(edit, &QLineEdit::textEdited, this, [this] { markRowEdited(); });
    // Any typing counts, even if the field is then emptied; postRow then stores the hash of
    // whatever text remains.
    connect(mPassword, &QLineEdit::textEdited, this, [this] { mPasswordTyped = true; });
    // textChanged also fires when showRow sets the memo, so this path depends on the mFilling
    // guard in markRowEdited.
    connect(mUserRemark, &QPlainTextEdit::textChanged, this, [this] { markRowEdited(); });
    ui::fitToScreen(this, QSize(760, 520));
}

QPushButton *TSys_User_Operation_Frm::button(const QString &text) const
{
    // Returns the first child push button whose text matches exactly, or nullptr when none does.
    for (QPushButton *b : findChildren<QPushButton *>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

// ------------------------------------------------------------------ opening

void TSys_User_Operation_Frm::openWindow()
{
    mRightsChanged = false;
    mAccounts.clearScratchTable();
    mUsers.open(QString(), QVariantMap(), QStringLiteral("id"));
    // The window opens focused on the administrators group.
    rebuildUserTree(administratorsGroupName());
    mUserTree->collapseAll();
    showRow(mUserTree->focusedRow());
}

void TSys_User_Operation_Frm::rebuildUserTree(const QVariant &focusKey)
{
    // The previous guard value is restored rather than cleared, so a call nested inside another
    // guarded step leaves the outer guard in place.
    const bool wasSwitching = mSwitching;
    mSwitching = true;
    ui::TreeListModel *model = mUserTree->treeModel();
    QStringList expanded;
    // Only top-level nodes (the groups) are checked; their keys survive the rebuild, so expansion
    // is restored by key rather than by row.
    for (int i = 0; i < model->rowCount(); ++i) {
        const QModelIndex top = model->index(i, 0);
        if (mUserTree->isExpanded(top))
            expanded << model->keyOf(top).toString();
    }
    model->rebuild();
    for (const QString &key : expanded)
        mUserTree->expand(model->indexOfKey(key));
    mUserTree->setFocusedKey(focusKey);
    mSwitching = wasSwitching;
}

// ------------------------------------------------------------------ moving in the user tree

void TSys_User_Operation_Frm::userFocusChanged()
{
    // Focus moves made by the code itself must not trigger saving.
    if (mSwitching)
        return;
    const int target = mUserTree->focusedRow();
    if (target == mShownRow)
        return;
    // The save run by leaveRow can throw, for example on a duplicate name; runAction's result then
    // keeps focus on the shown row.
    if (!leaveRow()) {
        // The row could not be stored: stay on it, so that it can be put right.
        if (mShownRow >= 0) {
            mSwitching = true;
            // Focus is set back by the shown row's stored name, with the guard on, so this does
            // not re-enter the handler.
            mUserTree->setFocusedKey(mUsers.value(mShownRow, kUserName));
            mSwitching = false;
        }
        return;
    }
    // The focused row is read again instead of using target, because the save may have rebuilt the
    // tree or removed a row and shifted indices.
    showRow(mUserTree->focusedRow());
}

bool TSys_User_Operation_Frm::hasUnsavedWork() const
{
    // A freshly appended row counts as unsaved even before anything is typed, so leaving it runs
    // the save, where postRow drops it if it has no name.
    const bool newRow = mShownRow >= 0 && mUsers.rowState(mShownRow) == BufferedTable::RowState::Inserted;
    return mRightsChanged || mRowEdited || newRow;
}

bool TSys_User_Operation_Frm::leaveRow()
{
    if (!hasUnsavedWork())
        return true;
    return mActions.runAction(kSave);
}

bool TSys_User_Operation_Frm::focusUser(const QString &name)
{
    return mUserTree->setFocusedKey(name);
}

bool TSys_User_Operation_Frm::shownRowIsGroup() const
{
    // Group rows are recognised by User_Group holding the mark, not by the type column.
    return mShownRow >= 0 && mUsers.value(mShownRow, kUserGroup).toString() == kGroupMark;
}

void TSys_User_Operation_Frm::showRow(int row)
{
    mFilling = true;
    mShownRow = row;
    mRowEdited = false;
    mPasswordTyped = false;
    // Both pages are cleared, so the page that is not shown keeps no text from an earlier row.
    for (QLineEdit *edit : {mUserName, mPassword, mTelephone, mEmail, mGroupName, mGroupRemark})
        edit->clear();
    mUserRemark->setText(QString());
    if (row >= 0) {
        const QString name = mUsers.value(row, kUserName).toString();
        const QString remark = mUsers.value(row, QStringLiteral("Remark")).toString();
        if (shownRowIsGroup()) {
            mGroupName->setText(name);
            mGroupRemark->setText(remark);
            // The administrators group name and the super user name cannot be edited; addRow
            // re-enables the field for new rows.
            mGroupName->setEnabled(name != administratorsGroupName());
        } else {
            mUserName->setText(name);
            mTelephone->setText(mUsers.value(row, QStringLiteral("telephone")).toString());
            mEmail->setText(mUsers.value(row, QStringLiteral("email")).toString());
            mUserRemark->setText(remark);
            mUserName->setEnabled(name != superUserName());
        }
    }
    mFilling = false;
    if (row < 0)
        return;
    // Rights are loaded only after mFilling is reset. mRightsGroupRow records which row the loaded
    // rights belong to, so postRow and deleteRow can keep it in step.
    if (shownRowIsGroup()) {
        loadRights(mUsers.value(row, kUserName).toString());
        mRightsGroupRow = row;
        mPages->setCurrentWidget(mGroupPage);
    } else {
        mPages->setCurrentWidget(mUserPage);
    }
}

void TSys_User_Operation_Frm::markRowEdited()
{
    if (!mFilling && mShownRow >= 0)
        mRowEdited = true;
}

QString TSys_User_Operation_Frm::typedName() const
{
    // Trimmed, so a name of only spaces counts as empty and postRow treats the row as unnamed.
    return (shownRowIsGroup() ? mGroupName->text() : mUserName->text()).trimmed();
}

// ------------------------------------------------------------------ rights

void TSys_User_Operation_Frm::loadRights(const QString &group)
{
    // Pending checks are saved before being replaced. At this point mRightsGroup still names the
    // old group, so the grants go to it.
    if (mRightsChanged)
        mActions.runAction(kSave);
    ui::WaitScope wait(QStringLiteral("正在读取权限列表，请稍候"));
    const RowSet rights = mAccounts.rightsOf(group);
    // Checks are changed only in memory until saveOperation reads them back and stores them.
    mRightsTree->treeModel()->setRowSetEditableInMemory(rights);
    mRightsGroup = group;
    mRightsChanged = false;
}

void TSys_User_Operation_Frm::toggleRight(const QModelIndex &index)
{
    // The administrators group's rights cannot be toggled.
    if (mRightsGroup == administratorsGroupName() || !index.isValid())
        return;
    ui::TreeListModel *model = mRightsTree->treeModel();
    model->setChecked(index, !model->isChecked(index));
    mRightsChanged = true;
}

void TSys_User_Operation_Frm::clickRight(int actionId)
{
    // Throws when the action id is not in the rights tree; otherwise it focuses the node and
    // toggles it as a click would.
    const QModelIndex index = mRightsTree->treeModel()->indexOfKey(actionId);
    if (!index.isValid())
        throw Error(QStringLiteral("权限列表里没有操作 %1").arg(actionId));
    mRightsTree->setFocusedKey(actionId);
    toggleRight(index);
}

void TSys_User_Operation_Frm::setAllRights(bool granted)
{
    ui::TreeListModel *model = mRightsTree->treeModel();
    const QVariant focused = mRightsTree->focusedKey();
    // Walks every node depth first; the lambda is held in a std::function so that it can call
    // itself. Rights are marked changed only if at least one node exists.
    std::function<void(const QModelIndex &)> setBelow = [&](const QModelIndex &parent) {
        for (int i = 0; i < model->rowCount(parent); ++i) {
            const QModelIndex index = model->index(i, 0, parent);
            model->setChecked(index, granted);
            mRightsChanged = true;
            setBelow(index);
        }
    };
    setBelow(QModelIndex());
    // The focused node is captured before the walk and restored afterwards, when one was focused.
    if (!focused.isNull())
        mRightsTree->setFocusedKey(focused);
}

// ------------------------------------------------------------------ actions

void TSys_User_Operation_Frm::saveOperation()
{
    ui::WaitScope wait(QStringLiteral("正在执行更新"));
    // Focus and fallback are captured before postRow, because postRow can remove or rename the
    // shown row. Example: a new user under group Sales left unnamed is dropped, the row count
    // falls by one, and focus goes to Sales.
    const int focusedRow = mUserTree->focusedRow();
    const bool focusOnShown = focusedRow == mShownRow;
    const QVariant focusKey = mUserTree->focusedKey();
    QString fallback = administratorsGroupName();
    if (mShownRow >= 0 && !shownRowIsGroup())
        fallback = mUsers.value(mShownRow, kUserGroup).toString();

    const int rowsBefore = mUsers.rowCount();
    const QVariant nameBefore = mShownRow >= 0 ? mUsers.value(mShownRow, kUserName) : QVariant();
    // An exception from postRow leaves this method before the grants are stored.
    postRow();
    if (mRightsChanged) {
        QList<int> granted;
        const ui::GridSource *rights = mRightsTree->treeModel()->source();
        const int idField = rights->fieldIndex(QStringLiteral("id"));
        const int checkField = rights->fieldIndex(QStringLiteral("img_no"));
        // Granted ids are the rows whose check field equals 1; saveGrants receives them for the
        // group whose rights are loaded.
        for (int row = 0; row < rights->rowCount(); ++row) {
            if (rights->value(row, checkField).toInt() == 1)
                granted << rights->value(row, idField).toInt();
        }
        mAccounts.saveGrants(mRightsGroup, granted);
        mRightsChanged = false;
    }
    // The tree is rebuilt only when rows were added or removed or the shown name changed, which
    // keeps focus and expansion steady otherwise.
    const bool treeChanged = mUsers.rowCount() != rowsBefore
        || (mShownRow >= 0 && mUsers.value(mShownRow, kUserName) != nameBefore);
    if (treeChanged) {
        QVariant key = focusKey;
        if (focusOnShown)
            key = mShownRow >= 0 ? mUsers.value(mShownRow, kUserName) : QVariant(fallback);
        rebuildUserTree(key);
        // When the shown row was dropped, the fallback node is shown in its place.
        if (focusOnShown && mShownRow < 0)
            showRow(mUserTree->focusedRow());
    }
}

bool TSys_User_Operation_Frm::postRow()
{
    // Returns true only when the row was written; unedited stored rows are left alone.
    if (mShownRow < 0)
        return false;
    const int row = mShownRow;
    const bool isNew = mUsers.rowState(row) == BufferedTable::RowState::Inserted;
    if (!mRowEdited && !isNew)
        return false;
    const bool group = shownRowIsGroup();
    const QString name = typedName();
    if (name.isEmpty()) {
        // A row left without a name is dropped (a new one) or keeps its stored values.
        if (isNew) {
            mUsers.removeRow(row);
            if (mRightsGroupRow == row) {
                mRightsChanged = false;
                mRightsGroup.clear();
                mRightsGroupRow = -1;
            }
            mShownRow = -1;
            mRowEdited = false;
        } else {
            showRow(row);
        }
        return false;
    }
    // The row's own id is passed so that keeping its current name is not treated as a clash.
    if (mAccounts.isNameTaken(name, mUsers.value(row, QStringLiteral("id"))))
        throw Error(QStringLiteral("名称[%1]已经被使用，请换一个名称").arg(name));

    const QString oldName = mUsers.value(row, kUserName).toString();
    mUsers.setValue(row, kUserName, name);
    if (group) {
        mUsers.setValue(row, QStringLiteral("Remark"), mGroupRemark->text());
        mUsers.setValue(row, QStringLiteral("type"), 0);
    } else {
        mUsers.setValue(row, QStringLiteral("telephone"), mTelephone->text());
        mUsers.setValue(row, QStringLiteral("email"), mEmail->text());
        mUsers.setValue(row, QStringLiteral("Remark"), mUserRemark->text());
        // A new user without a typed password logs in with an empty one.
        if (mPasswordTyped || (isNew && mUsers.value(row, QStringLiteral("password")).isNull()))
            mUsers.setValue(row, QStringLiteral("password"), PasswordHash::hash(mPassword->text()));
    }
    const bool renamedGroup = group && !isNew && oldName != name;
    try {
        // The group rename and the row update commit together. On any failure the pending edits
        // are cancelled, the table is reread, the row is shown again if it still exists, and the
        // error is rethrown.
        Transaction transaction(mConnection, true);
        if (renamedGroup)
            mAccounts.renameGroup(oldName, name);
        mUsers.applyUpdates();
        transaction.commit();
    } catch (...) {
        mUsers.cancelUpdates();
        mUsers.requery();
        showRow(row < mUsers.rowCount() ? row : -1);
        throw;
    }
    if (renamedGroup)
        mUsers.requery(); // the group's users carry the new name
    // When the logged-in user renames themselves, the login state takes the new name and the
    // stored password value.
    if (!oldName.isEmpty() && oldName == CurrentUser().UserName && !group)
        CurrentUser().set(name, mUsers.value(row, QStringLiteral("password")).toString(), CurrentUser().UserGroup);
    // The logged-in user's own group renamed: the login state follows, or
    // every rights check would look for a group that no longer exists.
    if (renamedGroup && oldName == CurrentUser().UserGroup)
        CurrentUser().set(CurrentUser().UserName, CurrentUser().Password, name);
    // The loaded rights follow the renamed group, so later grants are stored under the new name.
    if (mRightsGroupRow == row)
        mRightsGroup = name;
    mRowEdited = false;
    mPasswordTyped = false;
    // Clearing the field keeps the next save from rehashing unless the user types again.
    mPassword->clear();
    return true;
}

void TSys_User_Operation_Frm::addRow(bool group)
{
    if (!leaveRow())
        return;
    // A new group gets the mark as its parent. A new user goes under the focused group, under the
    // focused user's group, or under the administrators group when nothing is focused; for a
    // focused user li in group Sales, the parent is Sales.
    QString parent = kGroupMark;
    if (!group) {
        const int focused = mUserTree->focusedRow();
        parent = administratorsGroupName();
        if (focused >= 0) {
            parent = mUsers.value(focused, kUserGroup).toString() == kGroupMark
                ? mUsers.value(focused, kUserName).toString()
                : mUsers.value(focused, kUserGroup).toString();
        }
    }
    const int row = mUsers.appendRow();
    mUsers.setValue(row, kUserGroup, parent);
    mUsers.setValue(row, QStringLiteral("type"), group ? 0 : 1);
    rebuildUserTree(mUsers.value(row, kUserName));
    showRow(row);
    QLineEdit *name = group ? mGroupName : mUserName;
    // The name field is enabled explicitly, whatever showRow decided from the row's name.
    name->setEnabled(true);
    name->setFocus();
}

void TSys_User_Operation_Frm::deleteRow()
{
    const int row = mShownRow;
    if (row < 0) {
        ui::Dialogs::current().information(QStringLiteral("请选择一条记录"));
        return;
    }
    const QString name = mUsers.value(row, kUserName).toString();
    // A non-empty refusal from UserAccounts stops the deletion and is shown to the user.
    const QString refusal = UserAccounts::deleteRefusal(name);
    if (!refusal.isEmpty()) {
        ui::Dialogs::current().information(refusal);
        return;
    }
    if (!ui::Dialogs::current().confirmDestructive(QStringLiteral("该操作不能恢复，确定要删除吗？")))
        return;
    const bool group = mUsers.value(row, QStringLiteral("type")).toInt() == 0;
    // After a group is deleted, focus goes to the administrators group; after a user is deleted,
    // to that user's group.
    const QString focusAfter = group ? administratorsGroupName() : mUsers.value(row, kUserGroup).toString();
    // A row never saved is dropped only in memory; a stored one is removed through the accounts
    // object and the table is reread.
    if (mUsers.rowState(row) == BufferedTable::RowState::Inserted) {
        mUsers.removeRow(row);
    } else {
        mAccounts.remove(name, group);
        mUsers.requery();
    }
    // Rights state is dropped if it belonged to the deleted row, so no stale grants are saved.
    if (mRightsGroupRow == row) {
        mRightsChanged = false;
        mRightsGroupRow = -1;
    }
    // Row indices may have shifted, so the shown row is reset before the tree is rebuilt and a row
    // is shown again.
    mShownRow = -1;
    mRowEdited = false;
    rebuildUserTree(focusAfter);
    showRow(mUserTree->focusedRow());
}

void TSys_User_Operation_Frm::done(int result)
{
    // Unsaved work is saved first. If saving fails, the dialog closes only when the user confirms
    // closing without saving; otherwise it stays open.
    if (hasUnsavedWork() && !mActions.runAction(kSave)
        && !confirmCloseWithoutSaving())
        return;
    QDialog::done(result);
}

} // namespace qm
