#include "app/atomicfile.h"

#include "app/error.h"

#include <QSaveFile>

namespace qm {

void writeFileAtomically(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions)
{
    QSaveFile file(path);
    auto fail = [&] {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw Error(QStringLiteral("无法写入文件 %1：%2").arg(path, reason));
    };
    // Unbuffered, so a failing write is seen at once rather than lost in the
    // final flush.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail();
    if (permissions)
        file.setPermissions(permissions);
    if (file.write(bytes) != bytes.size() || !file.flush())
        fail();
    if (!file.commit())
        throw Error(QStringLiteral("无法写入文件 %1：%2").arg(path, file.errorString()));
}

} // namespace qm
