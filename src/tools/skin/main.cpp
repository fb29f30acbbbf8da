// Writes the main window's run-time pictures into a Resource folder, or the
// program's icon in the sizes of the desktop's icon theme:
//   quillmoor-skin RESOURCE_DIR [--overwrite]
//   quillmoor-skin --icons HICOLOR_DIR
#include "main/skin.h"
#include "app/commandline.h"
#include "app/error.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    {
        QCommandLineParser parser;
        parser.setApplicationDescription(QStringLiteral(
            "Writes the main window's run-time pictures into a Resource folder, or the program's icon in the sizes of the icon theme."));
        parser.addPositionalArgument(QStringLiteral("arguments"), QStringLiteral("RESOURCE_DIR [--overwrite] | --icons HICOLOR_DIR"));
        qm::readCommandLine(argc, argv, parser, false);
    }
    // Rendering uses the offscreen platform, set before QGuiApplication exists, so no display is
    // needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Exit status 2 means bad usage, 1 means a write failed, and 0 means everything was written.
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: quillmoor-skin RESOURCE_DIR [--overwrite]\n");
        return 2;
    }
    // Icon mode needs exactly one folder after --icons.
    if (args.at(1) == QLatin1String("--icons") && args.size() == 3) {
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            // One file per size, for example HICOLOR_DIR/48x48/apps/quillmoor.png. mkpath creates
            // missing parents. The first failure stops the loop with status 1, and sizes already
            // written stay on disk.
            const QString dir = QStringLiteral("%1/%2x%2/apps").arg(args.at(2)).arg(size);
            if (!QDir().mkpath(dir) || !qm::skin::icon(size).save(dir + QStringLiteral("/quillmoor.png"), "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(dir));
                return 1;
            }
        }
        return 0;
    }
    try {
        // --overwrite is found anywhere among the arguments. The count printed is the length of
        // the returned list.
        const QStringList written = qm::skin::writeRuntimePictures(args.at(1), args.contains(QStringLiteral("--overwrite")));
        std::printf("%lld pictures written\n", static_cast<long long>(written.size()));
    } catch (const qm::Error &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
