/*
 * Starts the program: it creates the login state over the executable's folder, makes sure an
 * installation exists, opens the data module's connections and runs the message loop.
 * createInstallationIfMissing asks twice for a superuser password and creates the installation
 * only when both entries agree. Every path out of runProgram releases the login state, after the
 * windows and the data module are gone.
 */
#include "app/startup.h"

#include "app/error.h"
#include "app/loginstate.h"
#include "db/datamodule.h"
#include "db/installation.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace qm {

bool createInstallationIfMissing()
{
    // An existing installation needs no dialog.
    if (!Installation::isMissing())
        return true;
    ui::Dialogs &dialogs = ui::Dialogs::current();
    const QString caption = QStringLiteral("新建安装");
    // An empty or mismatched password asks again; cancelling either prompt returns false.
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
        // A failed creation is reported and ends start-up instead of asking again.
        try {
            Installation::create(*password);
            return true;
        } catch (const Error &error) {
            dialogs.error(error.message(), caption);
            return false;
        }
    }
}

int runProgram()
{
    initialiseLoginState(QCoreApplication::applicationDirPath());
    QApplication::setApplicationDisplayName(SoftwareInfo().Title);
    // Without an installation the run ends with exit code 1, after freeing the state.
    if (!createInstallationIfMissing()) {
        releaseLoginState();
        return 1;
    }

    // The block scope destroys the window and the data module before releaseLoginState runs.
    int exitCode = 0;
    {
        // The status window stands in for the main window until it exists.
        QWidget window;
        window.setObjectName(QStringLiteral("main_frm"));
        window.setWindowTitle(SoftwareInfo().Title);
        auto *layout = new QVBoxLayout(&window);
        auto *status = new QLabel(&window);
        layout->addWidget(status);
        window.resize(480, 160);

        TDataModule1 dataModule;
        // The status window is shown only when the connections open.
        if (openConnectionsOrTerminate(dataModule)) {
            // An embedded book shows its file path; the server gives a fixed text.
            status->setText(QStringLiteral("已连接账本：%1").arg(
                SoftwareInfo().IsAccess ? dataModule.ADOConnection_Main.filePath() : QStringLiteral("数据库服务器")));
            window.show();
        }
        exitCode = QApplication::exec();
    }
    releaseLoginState();
    return exitCode;
}

} // namespace qm
