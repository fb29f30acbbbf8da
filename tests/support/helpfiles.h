#pragma once

#include <QString>
#include <QTemporaryDir>

namespace qm::test {

/// The help file the build made (help/quillmoor.qch beside the built program).
QString builtHelpFile();

/// Points the program's help at the built help file and at a collection in
/// a temporary folder while it lives, so a test never writes the user's cache.
class HelpFilesScope
{
public:
    HelpFilesScope();
    ~HelpFilesScope();

    /// The temporary collection file.
    QString collectionFile() const;

private:
    QTemporaryDir mDir;
};

} // namespace qm::test
