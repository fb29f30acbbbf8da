#pragma once

#include <QString>

namespace qm {

/// gzip files of any size, streamed through zlib, with a short text kept in
/// the gzip header's comment field.
class GzipFile
{
public:
    /// Writes `source` compressed to `target`, all or nothing (through a
    /// temporary file that replaces `target` only when every byte reached
    /// the disk), with `comment` in its header. Throws qm::Error.
    static void compress(const QString &source, const QString &target, const QString &comment = QString());

    /// Writes the contents of `source` (gzip-compressed or plain) to
    /// `target`, which is overwritten. Throws qm::Error when `source` is
    /// cut short or damaged.
    static void expand(const QString &source, const QString &target);

    /// True when `file` starts as a gzip file does.
    static bool isGzip(const QString &file);

    /// The header comment of the gzip file `file`; empty when it has none
    /// or is no gzip file.
    static QString comment(const QString &file);
};

} // namespace qm
