// The prepared-report (.rmp) reader on arbitrary bytes: as the content and as a file.
#include "app/error.h"
#include "reports/engine/preparedreport.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const qm::reports::PreparedReport report = qm::reports::PreparedReport::fromBytes(bytes);
        // Bytes that parse must survive a write and reread: serializing the reread report has to
        // give the same bytes as serializing the first one, otherwise the fuzzer traps.
        if (qm::reports::PreparedReport::fromBytes(report.toBytes()).toBytes() != report.toBytes())
            __builtin_trap();
    } catch (const qm::Error &) {
    }
    // The static folder lives for the whole process, so each run overwrites the same x.rmp.
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.rmp"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(bytes);
        file.close();
        try {
            // Reads the same bytes through the file path; a qm::Error is the accepted refusal.
            qm::reports::PreparedReport::load(path);
        } catch (const qm::Error &) {
        }
    }
    return 0;
}
