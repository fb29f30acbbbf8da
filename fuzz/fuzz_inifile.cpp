// The config.ini reader and writer on arbitrary bytes.
#include "app/error.h"
#include "app/inifile.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qsizetype(size));
    }
    qm::IniFile ini(path);
    const QString value = ini.readString(QStringLiteral("SQL_SERVER"), QStringLiteral("password"));
    ini.readString(QStringLiteral("DB"), QStringLiteral("Path"));
    try {
        // Whatever was read must be written and read back the same.
        ini.writeString(QStringLiteral("SQL_SERVER"), QStringLiteral("password"), value + QStringLiteral("\n\"x\" "));
        if (ini.readString(QStringLiteral("SQL_SERVER"), QStringLiteral("password")) != value + QStringLiteral("\n\"x\" "))
            __builtin_trap();
    } catch (const qm::Error &) {
        // a file in neither UTF-8 nor GBK is refused
    }
    return 0;
}
