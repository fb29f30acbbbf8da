#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace qm {

/// Writes `bytes` to `path` all or nothing: through a temporary file beside
/// it that replaces the file only when every byte reached it. On a full disk
/// or any other write error the old file stays as it was and qm::Error says
/// why (QSaveFile alone reports success when its buffer fails to reach the
/// disk at the end). `permissions`, when given, are set on the new file.
void writeFileAtomically(const QString &path, const QByteArray &bytes,
                         QFileDevice::Permissions permissions = QFileDevice::Permissions());

} // namespace qm
