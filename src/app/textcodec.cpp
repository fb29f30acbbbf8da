#include "app/textcodec.h"

#include <QStringDecoder>
#include <cerrno>
#include <iconv.h>

namespace qm::TextCodec {

namespace {

/// Converts all of `in` with iconv; false on any byte it cannot convert.
bool convert(const char *to, const char *from, const QByteArray &in, QByteArray *out)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    QByteArray source = in;
    // Room for the usual growth (a GBK character becomes three UTF-8 bytes,
    // a single GBK byte such as 0x80, the euro sign, three as well); more
    // is given whenever iconv asks for it.
    QByteArray result(in.size() * 3 + 8, '\0');
    char *inPtr = source.data();
    size_t inLeft = size_t(source.size());
    size_t written = 0;
    bool ok = true;
    while (inLeft > 0) {
        char *outPtr = result.data() + written;
        size_t outLeft = size_t(result.size()) - written;
        const size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        written = size_t(outPtr - result.data());
        if (rc != size_t(-1))
            break;
        if (errno != E2BIG) {
            ok = false;
            break;
        }
        result.resize(result.size() * 2);
    }
    iconv_close(cd);
    if (!ok || inLeft != 0)
        return false;
    result.truncate(qsizetype(written));
    *out = result;
    return true;
}

/// Decodes `bytes` of the code page `from` into `text`; false on a byte it cannot convert.
bool decode(const char *from, const QByteArray &bytes, QString *text)
{
    QByteArray utf8;
    if (!convert("UTF-8", from, bytes, &utf8))
        return false;
    *text = QString::fromUtf8(utf8);
    return true;
}

} // namespace

bool isUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

bool fromGbk(const QByteArray &bytes, QString *text)
{
    return decode("GBK", bytes, text);
}

bool fromGb18030(const QByteArray &bytes, QString *text)
{
    return decode("GB18030", bytes, text);
}

bool toGbk(const QString &text, QByteArray *bytes)
{
    return convert("GBK", "UTF-8", text.toUtf8(), bytes);
}

} // namespace qm::TextCodec
