#include "app/commandline.h"

#include <QCoreApplication>

namespace qm {

void readCommandLine(int argc, char **argv, QCommandLineParser &parser, bool strict)
{
    parser.addHelpOption();
    parser.addVersionOption();
    // The core application only reads the arguments; the program makes its
    // own application object once this one is gone.
    int coreArgc = argc;
    QCoreApplication core(coreArgc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(QM_VERSION));
    if (strict) {
        parser.process(core);
        return;
    }
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    // Unknown options belong to the program (a demo's window names and
    // switches); only --help and --version are answered here.
    parser.parse(core.arguments());
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
}

} // namespace qm
