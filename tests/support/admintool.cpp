/*
 * Runs the admin tool built beside the tests as a child process and gathers its exit status and
 * output.
 */
#include "support/admintool.h"

#include <QCoreApplication>
#include <QProcess>

namespace qm::test {

QString adminToolPath() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/quillmoor-admin"); }

ToolRun runAdminTool(const QStringList &args)
{
    QProcess tool;
    tool.start(adminToolPath(), args);
    ToolRun run;
    // A timeout leaves the default -1 exit code and empty output.
    if (!tool.waitForFinished(120000))
        return run;
    // A crash also gives -1.
    run.exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    run.out = QString::fromUtf8(tool.readAllStandardOutput());
    run.err = QString::fromUtf8(tool.readAllStandardError());
    return run;
}

} // namespace qm::test
