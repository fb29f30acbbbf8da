/*
 * Lets the logged-in user set a new password: two hidden line edits, a check box that switches
 * both to plain text, and accept(), which checks the two texts and stores the change. On a
 * mismatch both fields are cleared and the dialog stays open. Otherwise PasswordChange writes the
 * new password through the given connection and returns a hash, which replaces the hash held in
 * the current user's login data.
 */
#include "admin/sys_changepassword_frm.h"

#include "admin/passwordchange.h"
#include "ui/application.h"
#include "app/loginstate.h"
#include "db/datamodule.h"
#include "ui/dialogs.h"
#include "ui/okcancelbuttons.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qm {

TSYS_ChangePassword_Frm::TSYS_ChangePassword_Frm(QWidget *parent)
    : TSYS_ChangePassword_Frm(mainConnection(), parent)
{
}

TSYS_ChangePassword_Frm::TSYS_ChangePassword_Frm(Connection &connection, QWidget *parent)
    : QDialog(parent)
    , mConnection(connection)
{
    setObjectName(QStringLiteral("SYS_ChangePassword_Frm"));
    setWindowTitle(QStringLiteral("修改密码"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    mNew = new QLineEdit(this);
    mConfirm = new QLineEdit(this);
    for (QLineEdit *edit : {mNew, mConfirm}) {
        edit->setEchoMode(QLineEdit::Password);
        edit->setMinimumWidth(220);
    }
    form->addRow(QStringLiteral("新密码"), mNew);
    form->addRow(QStringLiteral("重输确认"), mConfirm);
    layout->addLayout(form);
    mShow = new QCheckBox(QStringLiteral("显示密码"), this);
    layout->addWidget(mShow);
    layout->addWidget(ui::okCancelButtons(this));
    connect(mShow, &QCheckBox::toggled, this, [this](bool shown) {
        for (QLineEdit *edit : {mNew, mConfirm})
            edit->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    });
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TSYS_ChangePassword_Frm::accept()
{
    // The texts are compared exactly, so blanks and letter case count, and two empty fields agree
    // and go through.
    if (mNew->text() != mConfirm->text()) {
        ui::Dialogs::current().information(QStringLiteral("两次输入的密码不相符，请重新输入"));
        mNew->clear();
        mConfirm->clear();
        mNew->setFocus();
        return;
    }
    // An exception from the change is shown as a message, and the dialog stays open with what was
    // typed.
    const bool changed = Application::runShowingErrors([this] {
        TUser &user = CurrentUser();
        const QString hash = PasswordChange(mConnection).change(user.UserName, mNew->text());
        // The login data keeps its user name and group and takes only the new hash.
        user.set(user.UserName, hash, user.UserGroup);
    });
    if (!changed)
        return;
    // Both texts are cleared before closing so that the password does not stay in the widgets.
    mNew->clear();
    mConfirm->clear();
    QDialog::accept();
}

} // namespace qm
