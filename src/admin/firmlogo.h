#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace qm {

/// The firm's logo as the account book keeps it (Sys_Corp.Logo): a PNG,
/// transparency kept, at most kMaxWidth pixels wide, so a book on the
/// server carries the same small picture to every workstation.
class FirmLogo
{
public:
    static constexpr int kMaxWidth = 600;

    /// Any picture file Qt reads, turned into the stored form. Throws
    /// qm::Error naming the file when it cannot be read.
    static QByteArray fromFile(const QString &path);
    /// A picture turned into the stored form (scaled down to kMaxWidth
    /// keeping its proportions; smaller pictures keep their size).
    static QByteArray fromImage(const QImage &image);
    /// The stored form read back; null when `stored` holds no picture.
    static QImage toImage(const QByteArray &stored);
};

} // namespace qm
