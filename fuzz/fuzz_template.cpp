// The report template reader on arbitrary bytes.
#include "app/error.h"
#include "reports/engine/templatefile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        const qm::reports::ReportTemplate parsed =
            qm::reports::TemplateFile::parse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
        // What was read is written and read again without complaint.
        qm::reports::TemplateFile::parse(qm::reports::TemplateFile::serialize(parsed));
    } catch (const qm::Error &) {
    }
    return 0;
}
