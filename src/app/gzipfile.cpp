/*
 * Streams files through zlib in 256 KiB chunks (kChunk is 1 << 18 bytes), writing gzip with a
 * header comment and reading gzip or plain files back. compress writes through QSaveFile so the
 * target is replaced only on commit; expand checks the two magic bytes with isGzip and either
 * copies the file or inflates it; comment inflates only the header. Each z_stream is ended on
 * success and before an error leaves.
 */
#include "app/gzipfile.h"

#include "app/error.h"

#include <QFile>
#include <QSaveFile>

#include <zlib.h>

namespace qm {

namespace {

constexpr qint64 kChunk = 1 << 18;
constexpr int kGzipWindow = 15 + 16; // zlib's way of asking for a gzip wrapper
constexpr int kAnyWindow = 15 + 32;  // gzip or zlib, told by the header

QString readError(const QString &file, const QString &reason)
{
    return QStringLiteral("无法读取文件 %1：%2").arg(file, reason);
}

} // namespace

void GzipFile::compress(const QString &source, const QString &target, const QString &comment)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw Error(readError(source, in.errorString()));
    QSaveFile out(target);
    // Unbuffered, so each write goes out at once and a failure shows in its return value.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw Error(QStringLiteral("无法写入文件 %1：%2").arg(target, out.errorString()));

    // Zero-initialised so zalloc, zfree and opaque are null and zlib uses its own allocator.
    z_stream stream{};
    // Level 1: a book compresses well even so, and the backup on exit must be quick.
    if (deflateInit2(&stream, 1, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw Error(QStringLiteral("压缩库无法初始化"));
    // commentBytes and header must outlive the deflate calls, since zlib writes the comment from
    // this pointer when it emits the header.
    QByteArray commentBytes = comment.toUtf8();
    gz_header header{};
    header.os = 3; // Unix
    header.comment = commentBytes.isEmpty() ? Z_NULL : reinterpret_cast<Bytef *>(commentBytes.data());
    deflateSetHeader(&stream, &header);

    QByteArray input;
    QByteArray output(kChunk, Qt::Uninitialized);
    QString failure;
    int flush = Z_NO_FLUSH;
    // Each pass reads one chunk and drains deflate into output; an empty source ends at once with
    // Z_FINISH, giving a header and trailer only.
    while (failure.isEmpty() && flush != Z_FINISH) {
        input = in.read(kChunk);
        // An empty read with no error is simply the end of the file.
        if (input.isEmpty() && in.error() != QFileDevice::NoError) {
            failure = readError(source, in.errorString());
            break;
        }
        flush = in.atEnd() ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = reinterpret_cast<Bytef *>(input.data());
        stream.avail_in = uInt(input.size());
        do {
            stream.next_out = reinterpret_cast<Bytef *>(output.data());
            stream.avail_out = uInt(output.size());
            deflate(&stream, flush);
            const qint64 produced = output.size() - stream.avail_out;
            if (produced > 0 && out.write(output.constData(), produced) != produced) {
                failure = QStringLiteral("无法写入文件 %1：%2").arg(target, out.errorString());
                break;
            }
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    if (!failure.isEmpty()) {
        // The temporary file is dropped and the existing target is left untouched.
        out.cancelWriting();
        throw Error(failure);
    }
    if (!out.commit())
        throw Error(QStringLiteral("无法写入文件 %1：%2").arg(target, out.errorString()));
}

bool GzipFile::isGzip(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray magic = in.read(2);
    // Files shorter than two bytes are not gzip.
    return magic.size() == 2 && quint8(magic[0]) == 0x1f && quint8(magic[1]) == 0x8b;
}

void GzipFile::expand(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw Error(readError(source, in.errorString()));
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(QStringLiteral("无法写入文件 %1：%2").arg(target, out.errorString()));
    const auto writeAll = [&](const char *data, qint64 size) {
        if (out.write(data, size) != size)
            throw Error(QStringLiteral("无法写入文件 %1：%2").arg(target, out.errorString()));
    };
    // Not gzip: the bytes are copied unchanged.
    if (!isGzip(source)) {
        while (!in.atEnd()) {
            const QByteArray chunk = in.read(kChunk);
            if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
                throw Error(readError(source, in.errorString()));
            writeAll(chunk.constData(), chunk.size());
        }
        if (!out.flush())
            throw Error(QStringLiteral("无法写入文件 %1：%2").arg(target, out.errorString()));
        return;
    }

    z_stream stream{};
    if (inflateInit2(&stream, kAnyWindow) != Z_OK)
        throw Error(QStringLiteral("压缩库无法初始化"));
    QByteArray output(kChunk, Qt::Uninitialized);
    int status = Z_OK;
    try {
        while (status != Z_STREAM_END) {
            const QByteArray input = in.read(kChunk);
            // The input ran out before the stream's end marker.
            if (input.isEmpty())
                throw Error(QStringLiteral("备份文件 %1 不完整（被截断了）").arg(source));
            stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData()));
            stream.avail_in = uInt(input.size());
            while (stream.avail_in > 0 && status != Z_STREAM_END) {
                stream.next_out = reinterpret_cast<Bytef *>(output.data());
                stream.avail_out = uInt(output.size());
                status = inflate(&stream, Z_NO_FLUSH);
                // Z_BUF_ERROR only means no progress with these buffers and is not fatal; other
                // codes mean damaged data.
                if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
                    throw Error(QStringLiteral("备份文件 %1 已损坏，无法解压：%2")
                                    .arg(source, QString::fromLatin1(stream.msg ? stream.msg : "zlib")));
                writeAll(output.constData(), output.size() - stream.avail_out);
            }
        }
    } catch (...) {
        // Frees the inflate state before the Error from a read or write leaves.
        inflateEnd(&stream);
        throw;
    }
    inflateEnd(&stream);
    if (!out.flush())
        throw Error(QStringLiteral("无法写入文件 %1：%2").arg(target, out.errorString()));
}

QString GzipFile::comment(const QString &file)
{
    if (!isGzip(file))
        return {};
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindow) != Z_OK)
        return {};
    // comm_max keeps the last byte as the terminating zero: a 2000-byte comment comes back as its
    // first 1023 bytes.
    QByteArray text(1024, '\0');
    gz_header header{};
    header.comment = reinterpret_cast<Bytef *>(text.data());
    header.comm_max = uInt(text.size() - 1);
    inflateGetHeader(&stream, &header);
    // The header is read by the first inflate calls; a little input is enough.
    const QByteArray input = in.read(4096);
    QByteArray output(kChunk, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData()));
    stream.avail_in = uInt(input.size());
    stream.next_out = reinterpret_cast<Bytef *>(output.data());
    stream.avail_out = uInt(output.size());
    // Z_BLOCK stops inflate right after the gzip header, before any data block; done stays unset
    // when the header does not fit in the 4096 bytes read.
    inflate(&stream, Z_BLOCK);
    const bool done = header.done == 1;
    inflateEnd(&stream);
    return done ? QString::fromUtf8(text.constData()) : QString();
}

} // namespace qm
