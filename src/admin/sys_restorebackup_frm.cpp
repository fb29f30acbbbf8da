/*
 * Lists the backups of one book file, from the backup folder its settings give, and restores the
 * chosen one in the book's place. fill() reads the folder into the table and keeps each row's file
 * path in mFiles at the same index. restoreChosen() asks first, runs BookRestore, and closes the
 * main connection when it was on this very book. It then reports where the replaced book was saved
 * and reads the list again. The 恢复 button runs it inside Application::runShowingErrors, so a
 * failed restore is shown as a message.
 */
#include "admin/sys_restorebackup_frm.h"

#include "app/error.h"
#include "db/automaticbackup.h"
#include "db/backupfolder.h"
#include "db/bookrestore.h"
#include "db/datamodule.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/okcancelbuttons.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qm {

TSYS_RestoreBackup_Frm::TSYS_RestoreBackup_Frm(const QString &bookFile, QWidget *parent)
    : QDialog(parent)
    , mBookFile(bookFile)
{
    setObjectName(QStringLiteral("SYS_RestoreBackup_Frm"));
    setWindowTitle(QStringLiteral("恢复备份"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("账本 %1 的备份（%2）：")
                                     .arg(AutomaticBackup::bookName(bookFile),
                                          QDir::toNativeSeparators(BackupSettings::read().folderFor(bookFile))),
                                 this));
    mList = new QTableWidget(0, 4, this);
    mList->setObjectName(QStringLiteral("BackupList"));
    mList->setHorizontalHeaderLabels({QStringLiteral("备份时间"), QStringLiteral("大小"), QStringLiteral("最后单据日期"), QStringLiteral("说明")});
    mList->setSelectionBehavior(QAbstractItemView::SelectRows);
    mList->setSelectionMode(QAbstractItemView::SingleSelection);
    mList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mList->verticalHeader()->hide();
    mList->horizontalHeader()->setStretchLastSection(true);
    mList->setMinimumSize(560, 260);
    layout->addWidget(mList, 1);
    auto *buttons = new ui::ButtonRow(this);
    mRestore = buttons->add(QStringLiteral("恢复"));
    QPushButton *close = buttons->add(QStringLiteral("关闭"));
    layout->addLayout(buttons);
    connect(mRestore, &QPushButton::clicked, this, [this] { Application::runShowingErrors([this] { restoreChosen(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // 恢复 is usable only while a row is current.
    connect(mList, &QTableWidget::itemSelectionChanged, this, [this] { mRestore->setEnabled(mList->currentRow() >= 0); });
    fill();
}

QString TSYS_RestoreBackup_Frm::question(const QString &book, const QString &taken)
{
    return QStringLiteral("用 %1 的备份替换账本 %2 吗？\n替换前会先把现在的账本备份到备份文件夹。恢复期间其他工作站不能使用这个账本。")
        .arg(taken, book);
}

void TSYS_RestoreBackup_Frm::fill()
{
    // The entries for this book's name, read from the folder the current settings give.
    const QVector<BackupEntry> entries =
        BackupFolder(BackupSettings::read().folderFor(mBookFile)).list(AutomaticBackup::bookName(mBookFile));
    mList->setRowCount(int(entries.size()));
    mFiles.clear();
    // A Chinese locale for the size column. The traditional format counts in steps of 1024, so
    // 1536 bytes show as 1.5 kilobytes with one decimal.
    const QLocale locale(QLocale::Chinese, QLocale::China);
    for (int row = 0; row < entries.size(); ++row) {
        const BackupEntry &entry = entries[row];
        mFiles << entry.path;
        // The last column marks backups taken before an upgrade: upgradeFrom 3 shows 升级前（第3版）, and
        // zero or less leaves the cell empty.
        const QStringList cells{entry.taken.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                locale.formattedDataSize(entry.size, 1, QLocale::DataSizeTraditionalFormat),
                                entry.lastDocument,
                                entry.upgradeFrom > 0 ? QStringLiteral("升级前（第%1版）").arg(entry.upgradeFrom) : QString()};
        for (int column = 0; column < cells.size(); ++column)
            mList->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    mList->resizeColumnsToContents();
    // The first entry is preselected; with no entries, 恢复 stays disabled.
    if (!entries.isEmpty())
        mList->selectRow(0);
    mRestore->setEnabled(!entries.isEmpty());
}

bool TSYS_RestoreBackup_Frm::restoreChosen()
{
    const int row = mList->currentRow();
    // Guards against there being no current row, and against a row that has no path in mFiles.
    if (row < 0 || row >= mFiles.size())
        return false;
    ui::Dialogs &dialogs = ui::Dialogs::current();
    const QString book = AutomaticBackup::bookName(mBookFile);
    // The question quotes the backup time as shown in the first column. Declining changes nothing.
    if (!dialogs.confirmDestructive(question(book, mList->item(row, 0)->text()), windowTitle()))
        return false;
    // An Error from the restore propagates to the caller, and nothing below runs then.
    const RestoreResult result = BookRestore::run(mBookFile, mFiles[row], BackupSettings::read(), QDateTime::currentDateTime());
    // The book's pages were replaced in place, but what the program holds
    // in memory (the buffered units, the rights of the login) is still the
    // replaced book's and could be saved back over the restored one. The
    // connection is closed, and the main window asks for a new login, which
    // reads everything again from the restored book.
    TDataModule1 *module = TDataModule1::instance();
    // Compared by canonical paths, so different spellings of, or links to, the same file count as
    // the same book.
    const bool inUse = module && module->ADOConnection_Main.isOpen()
                       && QFileInfo(module->ADOConnection_Main.filePath()).canonicalFilePath() == QFileInfo(mBookFile).canonicalFilePath();
    if (inUse)
        module->ADOConnection_Main.close();
    dialogs.information(QStringLiteral("账本 %1 已恢复。替换前的账本已备份到 %2").arg(book, QDir::toNativeSeparators(result.replacedBackup))
                            + (inUse ? QStringLiteral("\n请重新登录，以打开恢复后的账本。") : QString()),
                        windowTitle());
    // The list is read again so that it shows what the folder now holds after the restore.
    fill();
    return true;
}

} // namespace qm
