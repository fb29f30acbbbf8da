// quillmoor: the desktop program.
//
//   quillmoor [--folder DIR]     start on the program folder DIR (see --help)
//   quillmoor --help | --version
#include "ui/application.h"
#include "app/commandline.h"
#include "app/programfolderlocator.h"
#include "start/startup.h"

#include <QCommandLineParser>

int main(int argc, char **argv)
{
    // The description lists the order in which the program folder is looked for, and --folder
    // comes first in that order.
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "酒店用品业务管理 Quillmoor：客户、供应商、商品、订货单、收据、支出与统计。\n"
        "Business program for a trading firm that sells to hotels and restaurants.\n\n"
        "程序文件夹 / program folder (config.ini, DB/, db/, Pic/Goods/, Report/, Resource/):\n"
        "  1. --folder DIR\n"
        "  2. QUILLMOOR_FOLDER\n"
        "  3. 程序旁含 config.ini 的文件夹 / the executable's folder when it holds config.ini\n"
        "  4. $XDG_DATA_HOME/quillmoor (~/.local/share/quillmoor)\n\n"
        "使用说明书 / user manual: 程序中按 F1 或点 帮助 → 帮助文档 (press F1, or 帮助 → 帮助文档);\n"
        "  文件 / file: share/quillmoor/help/quillmoor.qch; man quillmoor"));
    // -f and --folder take one value, DIR. parser.value(folder) is empty when neither is given.
    const QCommandLineOption folder(QStringList{QStringLiteral("f"), QStringLiteral("folder")},
                                    QStringLiteral("使用程序文件夹 DIR / use the program folder DIR"), QStringLiteral("DIR"));
    parser.addOption(folder);
    // Read before the application object: --help and --version need no display.
    qm::readCommandLine(argc, argv, parser);

    qm::Application app(argc, argv);
    // The name and version are set on the application; the version comes from the QM_VERSION
    // macro.
    qm::Application::setApplicationName(QStringLiteral("quillmoor"));
    qm::Application::setApplicationVersion(QStringLiteral(QM_VERSION));
    // The folder option goes to the locator, which settles the program folder. runProgram's result
    // becomes the exit code.
    return qm::runProgram(qm::ProgramFolderLocator::locateForThisProcess(parser.value(folder)));
}
