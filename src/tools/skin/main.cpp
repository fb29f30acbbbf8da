// Writes the main window's run-time pictures into a Resource folder:
//   quillmoor-skin RESOURCE_DIR [--overwrite]
#include "main/skin.h"
#include "app/error.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: quillmoor-skin RESOURCE_DIR [--overwrite]\n");
        return 2;
    }
    try {
        const QStringList written = qm::skin::writeRuntimePictures(args.at(1), args.contains(QStringLiteral("--overwrite")));
        std::printf("%lld pictures written\n", static_cast<long long>(written.size()));
    } catch (const qm::Error &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
