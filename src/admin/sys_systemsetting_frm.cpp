#include "admin/sys_systemsetting_frm.h"

#include "admin/form_sys_systemsetting_picpath.h"
#include "admin/systemsettings.h"
#include "ui/application.h"
#include "app/loginstate.h"
#include "ui/dialogs.h"
#include "ui/okcancelbuttons.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qm {

TSYS_SystemSetting_Frm::TSYS_SystemSetting_Frm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SYS_SystemSetting_Frm"));
    setWindowTitle(QStringLiteral("系统设置"));
    auto *layout = new QVBoxLayout(this);
    auto *tabs = new QTabWidget(this);
    auto *page = new QWidget(tabs);
    auto *pageLayout = new QVBoxLayout(page);
    mCustomFilter = new QCheckBox(QStringLiteral("在列表界面显示\"自定义过滤条件\"按钮"), page);
    pageLayout->addWidget(mCustomFilter);
    pageLayout->addSpacing(8);
    pageLayout->addWidget(new QLabel(QStringLiteral("图片保存路径"), page));
    auto *folderRow = new QHBoxLayout;
    mFolder = new QLineEdit(page);
    mFolder->setMinimumWidth(420);
    mChoose = new QPushButton(QStringLiteral("选择目录..."), page);
    folderRow->addWidget(mFolder, 1);
    folderRow->addWidget(mChoose);
    pageLayout->addLayout(folderRow);
    pageLayout->addStretch();
    tabs->addTab(page, QStringLiteral("界面设置"));
    layout->addWidget(tabs);
    layout->addWidget(ui::okCancelButtons(this));
    connect(mChoose, &QPushButton::clicked, this, [this] { chooseFolder(); });

    mCustomFilter->setChecked(SystemSettings::showCustomFilter());
    // No folder set means the default one: the field shows what 确定 stores.
    mFolder->setText(QDir::toNativeSeparators(SystemSettings::normalisedPictureFolder(GoodsPicPath())));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TSYS_SystemSetting_Frm::chooseFolder()
{
    TForm_Sys_SystemSetting_picPath chooser(this);
    chooser.setStartFolder(QDir::fromNativeSeparators(mFolder->text().trimmed()));
    if (ui::Dialogs::current().execModal(&chooser) == QDialog::Accepted)
        mFolder->setText(chooser.path());
}

void TSYS_SystemSetting_Frm::accept()
{
    const bool stored = Application::runShowingErrors([this] {
        SystemSettings::setShowCustomFilter(mCustomFilter->isChecked());
        SystemSettings::setPictureFolder(mFolder->text());
    });
    if (!stored)
        return;
    QDialog::accept();
}

} // namespace qm
