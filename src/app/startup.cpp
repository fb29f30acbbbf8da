#include "app/startup.h"

#include "app/loginstate.h"
#include "db/datamodule.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace qm {

int runProgram()
{
    initialiseLoginState(QCoreApplication::applicationDirPath());
    QApplication::setApplicationDisplayName(SoftwareInfo().Title);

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
        if (openConnectionsOrTerminate(dataModule)) {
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
