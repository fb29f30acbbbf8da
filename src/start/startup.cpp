#include "start/startup.h"

#include "app/error.h"
#include "app/loginstate.h"
#include "app/programfolderlocator.h"
#include "db/automaticbackup.h"
#include "db/datamodule.h"
#include "db/installation.h"
#include "db/operationrights.h"
#include "db/serverbookbackup.h"
#include "main/main_frm.h"
#include "ui/actionmanager.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QDateTime>

#include <optional>

namespace qm {

bool createInstallationIfMissing(bool *created)
{
    if (created)
        *created = false;
    // What an interrupted installation left is finished or cleared first.
    if (Installation::resumeInterrupted() == Installation::Resume::Finished || !Installation::isMissing())
        return true;
    ui::Dialogs &dialogs = ui::Dialogs::current();
    const QString caption = QStringLiteral("新建安装");
    while (true) {
        const std::optional<QString> password = dialogs.inputPassword(
            caption, QStringLiteral("这是第一次启动，将新建系统数据库和账本。\n请设置超级用户的密码："));
        if (!password)
            return false;
        if (password->isEmpty()) {
            dialogs.error(QStringLiteral("超级用户的密码不能为空"), caption);
            continue;
        }
        const std::optional<QString> again = dialogs.inputPassword(caption, QStringLiteral("请再输入一次超级用户的密码："));
        if (!again)
            return false;
        if (*again != *password) {
            dialogs.error(QStringLiteral("两次输入的密码不一致，请重新输入"), caption);
            continue;
        }
        try {
            Installation::create(*password);
            if (created)
                *created = true;
            return true;
        } catch (const Error &error) {
            dialogs.error(error.message(), caption);
            return false;
        }
    }
}

int runProgram(const QString &programFolder)
{
    // A new or partial program folder gets the templates, pictures and
    // settings template of the installation; a firm's own files stay.
    try {
        ProgramFolderLocator::fill(programFolder, ProgramFolderLocator::sharedDataDir(QCoreApplication::applicationDirPath()));
    } catch (const Error &error) {
        ui::Dialogs::current().error(error.message());
        return 1;
    }
    initialiseLoginState(programFolder);
    QApplication::setApplicationDisplayName(SoftwareInfo().Title);
    bool created = false;
    if (!createInstallationIfMissing(&created)) {
        releaseLoginState();
        return 1;
    }
    // Every action of every window asks the open account book first.
    ui::ActionManager::setRightsCheck([](const QString &actionName, const QString &formName) {
        CheckOperationRight(actionName, formName);
    });

    int exitCode = 0;
    QString usedBook;
    std::optional<ServerParams> usedServer;
    {
        TDataModule1 dataModule;
        Tmain_frm mainWindow(dataModule);
        mainWindow.setOfferFirmData(created);
        if (openConnectionsOrTerminate(dataModule)) {
            const QString backupProblem = BackupSettings::takeProblem();
            if (!backupProblem.isEmpty())
                ui::Dialogs::current().information(backupProblem, QStringLiteral("备份"));
            mainWindow.show(); // its first showing asks for the login
        }
        exitCode = QApplication::exec(); // after a failure the queued exit ends it at once
        if (!CurrentUser().UserName.isEmpty() && dataModule.ADOConnection_Main.isOpen()) {
            if (SoftwareInfo().IsAccess)
                usedBook = dataModule.ADOConnection_Main.filePath();
            else
                usedServer = TDataModule1::serverParamsFromConfig();
        }
    }
    // The window is gone by now; the day's backup of the book used is
    // written before the process ends, so closing never waits for it and
    // it is never cut short.
    QCoreApplication::processEvents();
    if (!usedBook.isEmpty())
        AutomaticBackup::atExit(usedBook, QDateTime::currentDateTime());
    if (usedServer)
        ServerBookBackup::atExit(*usedServer, QDateTime::currentDateTime());
    ui::ActionManager::setRightsCheck(nullptr);
    releaseLoginState();
    return exitCode;
}

} // namespace qm
