/*
 * Counts text in GBK bytes one code point at a time, then sums those counts, keeps the leading
 * code points that fit a byte budget, or cuts the text and appends "..." for display. The count
 * for each character comes from its own iconv conversion. When no GBK converter can be opened,
 * ASCII counts as one byte and everything else as two.
 */
#include "ui/gbktext.h"

#include <QStringView>
#include <QVector>
#include <cerrno>
#include <iconv.h>

namespace qm::ui {

namespace {

/// GBK byte counts of each code point of `text`, by iconv (glibc).
QVector<int> characterBytes(const QString &text)
{
    QVector<int> result;
    iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        // No GBK converter at all: count like the code page (non-ASCII as two bytes).
        for (const char32_t c : text.toUcs4())
            result << (c < 0x80 ? 1 : 2);
        return result;
    }
    for (const char32_t c : text.toUcs4()) {
        QByteArray utf8 = QString::fromUcs4(&c, 1).toUtf8();
        char out[8];
        char *in = utf8.data();
        size_t inLeft = size_t(utf8.size());
        char *outPtr = out;
        size_t outLeft = sizeof(out);
        iconv(cd, nullptr, nullptr, nullptr, nullptr); // reset the shift state
        const size_t converted = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        // A code point iconv rejects counts as one byte. Any other code point counts as the bytes
        // written, e.g. 'A' gives 1 and a Chinese character 2.
        result << (converted == size_t(-1) ? 1 : int(sizeof(out) - outLeft));
    }
    iconv_close(cd);
    return result;
}

} // namespace

int GbkText::byteLength(const QString &text)
{
    int total = 0;
    for (int bytes : characterBytes(text))
        total += bytes;
    return total;
}

QString GbkText::leftBytes(const QString &text, int maxBytes)
{
    // codePoints and bytes both follow toUcs4 order, so index i names the same character in each.
    const QList<uint> codePoints = text.toUcs4();
    const QVector<int> bytes = characterBytes(text);
    QString result;
    int used = 0;
    for (int i = 0; i < bytes.size(); ++i) {
        // Stops at the first character that would overflow rather than skipping it, so the result
        // is always a prefix: with maxBytes 3, "A中B" (1+2+1 bytes) gives "A中", and a maxBytes of 0
        // or less gives an empty string.
        if (used + bytes[i] > maxBytes)
            break;
        used += bytes[i];
        const char32_t c = codePoints[i];
        result += QString::fromUcs4(&c, 1);
    }
    return result;
}

QString GbkText::elided(const QString &text, int maxBytes)
{
    if (byteLength(text) <= maxBytes)
        return text;
    return leftBytes(text, maxBytes) + QStringLiteral("...");
}

} // namespace qm::ui
