/*
 * A small dialog that shows a given code read-only and asks for a name of at most 20 characters.
 * accept() refuses to close while the trimmed name is empty, so a caller that gets Accepted can
 * rely on name() not being empty.
 */
#include "admin/sys_tablefieldstatus_edit_frm.h"

#include "ui/dialogs.h"
#include "ui/okcancelbuttons.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qm {

TSys_TableFieldStatus_Edit_Frm::TSys_TableFieldStatus_Edit_Frm(const QString &code, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Sys_TableFieldStatus_Edit_Frm"));
    setWindowTitle(QStringLiteral("请输入参数名称"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    mCode = new QLineEdit(code, this);
    mCode->setReadOnly(true);
    mName = new QLineEdit(this);
    mName->setMaxLength(20);
    form->addRow(QStringLiteral("编号："), mCode);
    form->addRow(QStringLiteral("名称："), mName);
    layout->addLayout(form);
    layout->addWidget(ui::okCancelButtons(this));
    setMinimumWidth(320);
    mName->setFocus();
}

QString TSys_TableFieldStatus_Edit_Frm::name() const { return mName->text().trimmed(); }

void TSys_TableFieldStatus_Edit_Frm::accept()
{
    // A name of blanks alone counts as empty, and the dialog stays open after the message.
    if (name().isEmpty()) {
        ui::Dialogs::current().information(QStringLiteral("请填写[名称]"));
        return;
    }
    QDialog::accept();
}

} // namespace qm
