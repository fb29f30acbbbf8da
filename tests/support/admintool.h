#pragma once

#include <QString>
#include <QStringList>

namespace qm::test {

/// What a run of quillmoor-admin gave: its exit status (-1 when it did not
/// end normally within two minutes) and its output.
struct ToolRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

/// The quillmoor-admin built beside the tests.
QString adminToolPath();

/// Runs the built quillmoor-admin with `args` and waits for it.
ToolRun runAdminTool(const QStringList &args);

} // namespace qm::test
