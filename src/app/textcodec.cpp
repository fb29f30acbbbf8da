#include "app/textcodec.h"

#include <QStringDecoder>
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
    QByteArray result(in.size() * 2 + 8, '\0');
    char *inPtr = source.data();
    size_t inLeft = size_t(source.size());
    char *outPtr = result.data();
    size_t outLeft = size_t(result.size());
    const size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (rc == size_t(-1) || inLeft != 0)
        return false;
    result.truncate(result.size() - int(outLeft));
    *out = result;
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
    QByteArray utf8;
    if (!convert("UTF-8", "GBK", bytes, &utf8))
        return false;
    *text = QString::fromUtf8(utf8);
    return true;
}

bool toGbk(const QString &text, QByteArray *bytes)
{
    return convert("GBK", "UTF-8", text.toUtf8(), bytes);
}

} // namespace qm::TextCodec
