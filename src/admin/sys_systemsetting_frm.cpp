/*
 * The settings dialog builds two tabs, one for interface options and one for backup options. It
 * fills them from SystemSettings, GoodsPicPath and BackupSettings, and writes them back only in
 * accept(). Every folder choice goes through chooseInto, which runs the folder chooser starting at
 * the edit's current text. The backup page also opens the restore window for the open book; when
 * that restore closes the main connection, the dialog ends as rejected, so none of its values are
 * stored.
 */
#include "admin/sys_systemsetting_frm.h"

#include "admin/form_sys_systemsetting_picpath.h"
#include "admin/sys_restorebackup_frm.h"
#include "admin/systemsettings.h"
#include "app/error.h"
#include "db/backupsettings.h"
#include "db/connection.h"
#include "db/datamodule.h"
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
#include <QSpinBox>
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
    tabs->addTab(backupPage(), QStringLiteral("备份"));
    layout->addWidget(tabs);
    layout->addWidget(ui::okCancelButtons(this));
    connect(mChoose, &QPushButton::clicked, this, [this] { chooseFolder(); });

    mCustomFilter->setChecked(SystemSettings::showCustomFilter());
    // No folder set means the default one: the field shows what 确定 stores.
    mFolder->setText(QDir::toNativeSeparators(SystemSettings::normalisedPictureFolder(GoodsPicPath())));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget *TSYS_SystemSetting_Frm::backupPage()
{
    // Read once; the edits and spin boxes start from these values.
    const BackupSettings settings = BackupSettings::read();
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("每天退出时和升级账本前自动备份账本（gzip 压缩）。备份文件夹（空为程序文件夹的 DB\\Backup）："), page));
    // Puts an edit and its 选择目录... button on one row and stores the edit in the member passed by
    // reference.
    const auto folderRow = [this, page, layout](QLineEdit *&edit, const QString &name, const QString &text) {
        auto *row = new QHBoxLayout;
        edit = new QLineEdit(text, page);
        edit->setObjectName(name);
        auto *choose = new QPushButton(QStringLiteral("选择目录..."), page);
        row->addWidget(edit, 1);
        row->addWidget(choose);
        layout->addLayout(row);
        QLineEdit *target = edit;
        connect(choose, &QPushButton::clicked, this, [this, target] { chooseInto(target); });
    };
    folderRow(mBackupFolder, QStringLiteral("BackupFolder"),
              settings.folder == QLatin1String("default") ? QString() : QDir::toNativeSeparators(settings.folder));
    layout->addWidget(new QLabel(QStringLiteral("第二个备份文件夹（U 盘或共享文件夹，可不填）："), page));
    folderRow(mSecondFolder, QStringLiteral("SecondBackupFolder"), QDir::toNativeSeparators(settings.secondFolder));

    auto *keep = new QHBoxLayout;
    // Adds a caption, then a spin box with its range and starting value, to the row of counts. The
    // captions around the three boxes read as one sentence.
    const auto spin = [page, keep](QSpinBox *&box, const QString &label, int minimum, int maximum, int value) {
        keep->addWidget(new QLabel(label, page));
        box = new QSpinBox(page);
        box->setRange(minimum, maximum);
        box->setValue(value);
        keep->addWidget(box);
    };
    // The daily count cannot go below 1, while the weekly and monthly counts may be 0.
    spin(mDaily, QStringLiteral("保留最近"), 1, 365, settings.daily);
    spin(mWeekly, QStringLiteral("天的每日备份，最近"), 0, 104, settings.weekly);
    spin(mMonthly, QStringLiteral("周每周第一份，最近"), 0, 240, settings.monthly);
    keep->addWidget(new QLabel(QStringLiteral("个月每月第一份"), page));
    keep->addStretch();
    layout->addLayout(keep);
    layout->addSpacing(8);
    auto *restoreRow = new QHBoxLayout;
    mRestore = new QPushButton(QStringLiteral("恢复备份..."), page);
    mRestore->setObjectName(QStringLiteral("RestoreBackup"));
    restoreRow->addWidget(mRestore);
    restoreRow->addStretch();
    layout->addLayout(restoreRow);
    layout->addStretch();
    // Errors thrown by openRestore, such as the refusal for a book that is not local, are shown as
    // messages.
    connect(mRestore, &QPushButton::clicked, this, [this] { Application::runShowingErrors([this] { openRestore(); }); });
    return page;
}

void TSYS_SystemSetting_Frm::chooseInto(QLineEdit *edit)
{
    TForm_Sys_SystemSetting_picPath chooser(this);
    // The chooser starts at the edit's trimmed text with forward slashes. Its path replaces the
    // text only on 确定.
    chooser.setStartFolder(QDir::fromNativeSeparators(edit->text().trimmed()));
    if (ui::Dialogs::current().execModal(&chooser) == QDialog::Accepted)
        edit->setText(chooser.path());
}

void TSYS_SystemSetting_Frm::chooseFolder()
{
    chooseInto(mFolder);
}

void TSYS_SystemSetting_Frm::openRestore()
{
    // Restoring needs an open main connection on a book for which SoftwareInfo().IsAccess holds.
    // Otherwise the Error reaches the message shown by the button's slot.
    if (!SoftwareInfo().IsAccess || !mainConnection().isOpen())
        throw Error(QStringLiteral("只有本机的账本文件能在这里恢复"));
    TSYS_RestoreBackup_Frm restore(mainConnection().filePath(), this);
    ui::Dialogs::current().execModal(&restore);
    // The book in use was replaced and closed: nothing more is stored
    // through this window; the main window logs in again.
    if (!mainConnection().isOpen())
        done(QDialog::Rejected);
}

void TSYS_SystemSetting_Frm::accept()
{
    // All the writes run inside runShowingErrors. If one throws, its message is shown and the
    // dialog stays open, but anything written before the failure stays written.
    const bool stored = Application::runShowingErrors([this] {
        SystemSettings::setShowCustomFilter(mCustomFilter->isChecked());
        SystemSettings::setPictureFolder(mFolder->text());
        BackupSettings backup;
        // Trimmed text is stored, so a field of blanks alone counts as empty and becomes default.
        backup.folder = mBackupFolder->text().trimmed().isEmpty() ? QStringLiteral("default") : mBackupFolder->text().trimmed();
        backup.secondFolder = mSecondFolder->text().trimmed();
        backup.daily = mDaily->value();
        backup.weekly = mWeekly->value();
        backup.monthly = mMonthly->value();
        backup.write();
    });
    if (!stored)
        return;
    QDialog::accept();
}

} // namespace qm
