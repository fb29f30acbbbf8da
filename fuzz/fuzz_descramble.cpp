// DescrambleSetting on arbitrary texts; scrambling then descrambling gives the text back.
#include "app/loginstate.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    qm::DescrambleSetting(text);
    const QString valid = QString::fromUtf8(text.toUtf8());
    if (qm::DescrambleSetting(qm::ScrambleSetting(valid)) != valid)
        __builtin_trap();
    return 0;
}
