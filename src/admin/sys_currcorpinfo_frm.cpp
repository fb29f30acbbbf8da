#include "admin/sys_currcorpinfo_frm.h"

#include "admin/unsavedchanges.h"
#include "db/datamodule.h"
#include "ui/headerband.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qm {

namespace {

struct CorpColumn
{
    const char *column;
    const char *caption;
    int length;
};

const CorpColumn kColumns[] = {
    {"Corp_name", "单位名称", 100},
    {"Corp_telephone", "单位电话", 50},
    {"Corp_address", "单位地址", 255},
    {"Tax_no", "税务登记号", 50},
    {"Bank_code", "开户银行及帐号", 100},
    {"Linkman_name", "联系人名称", 50},
    {"Linkman_telephone", "联系人电话", 50},
    {"Linkman_email", "联系人电子邮件", 100},
};

} // namespace

TSYS_CurrCorpInfo_Frm::TSYS_CurrCorpInfo_Frm(QWidget *parent)
    : TSYS_CurrCorpInfo_Frm(mainConnection(), parent)
{
}

TSYS_CurrCorpInfo_Frm::TSYS_CurrCorpInfo_Frm(Connection &connection, QWidget *parent)
    : QDialog(parent)
    , mCorp(connection, QStringLiteral("Sys_Corp"))
{
    setObjectName(QStringLiteral("SYS_CurrCorpInfo_Frm"));
    setWindowTitle(QStringLiteral("使用单位信息"));
    mActions.addAction(QStringLiteral("Action_Edit"), QStringLiteral("修改"), [this] { edit(); });
    mActions.addAction(QStringLiteral("Action_Save"), QStringLiteral("保存"), [this] { save(); });
    mActions.addAction(QStringLiteral("Action_Cancel"), QStringLiteral("取消修改"), [this] { cancel(); });

    auto *layout = new QVBoxLayout(this);
    auto *band = new ui::HeaderBand(QStringLiteral("使用单位信息"), this);
    for (QAction *action : mActions.actions())
        band->addAction(action);
    band->addStretch();
    layout->addWidget(band);
    auto *form = new QFormLayout;
    for (const CorpColumn &c : kColumns) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(c.column));
        edit->setMaxLength(c.length);
        edit->setMinimumWidth(360);
        const int index = int(mFields.size());
        connect(edit, &QLineEdit::textEdited, this, [this, index] { fieldEdited(index); });
        form->addRow(QString::fromUtf8(c.caption), edit);
        mFields << edit;
    }
    layout->addLayout(form);
    layout->addStretch();

    mCorp.open(QString(), QVariantMap(), QStringLiteral("id"));
    mChanged = false;
    fillFields();
    setEditing(false);
}

QLineEdit *TSYS_CurrCorpInfo_Frm::field(const QString &column) const
{
    for (QLineEdit *edit : mFields) {
        if (edit->objectName().compare(column, Qt::CaseInsensitive) == 0)
            return edit;
    }
    return nullptr;
}

void TSYS_CurrCorpInfo_Frm::fillFields()
{
    for (int i = 0; i < mFields.size(); ++i) {
        const QString column = QString::fromLatin1(kColumns[i].column);
        mFields[i]->setText(mCorp.rowCount() > 0 ? mCorp.value(0, column).toString() : QString());
    }
}

void TSYS_CurrCorpInfo_Frm::setEditing(bool editing)
{
    for (QLineEdit *edit : qAsConst(mFields))
        edit->setReadOnly(!editing);
    mActions.action(QStringLiteral("Action_Save"))->setEnabled(editing);
    mActions.action(QStringLiteral("Action_Cancel"))->setEnabled(editing);
}

void TSYS_CurrCorpInfo_Frm::fieldEdited(int index)
{
    if (mCorp.rowCount() == 0)
        mCorp.appendRow(); // a book without its firm record gets one
    mCorp.setValue(0, QString::fromLatin1(kColumns[index].column), mFields[index]->text());
    mChanged = true;
}

void TSYS_CurrCorpInfo_Frm::edit()
{
    setEditing(true);
    mFields.constFirst()->setFocus();
}

void TSYS_CurrCorpInfo_Frm::save()
{
    mCorp.applyUpdates();
    mChanged = false;
    setEditing(false);
}

void TSYS_CurrCorpInfo_Frm::cancel()
{
    if (mChanged)
        mCorp.cancelUpdates();
    mChanged = false;
    fillFields();
    setEditing(false);
}

void TSYS_CurrCorpInfo_Frm::done(int result)
{
    if (mActions.action(QStringLiteral("Action_Save"))->isEnabled()
        && !mActions.runAction(QStringLiteral("Action_Save")) && !confirmCloseWithoutSaving())
        return;
    QDialog::done(result);
}

} // namespace qm
