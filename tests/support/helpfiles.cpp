/*
 * Points the program's help at the built help file and a temporary collection while a scope lives,
 * and clears both when it ends.
 */
#include "support/helpfiles.h"

#include "help/helpcollection.h"

namespace qm::test {

QString builtHelpFile()
{
    return QStringLiteral(QM_TEST_PROGRAM_DIR) + QStringLiteral("/help/quillmoor.qch");
}

HelpFilesScope::HelpFilesScope()
{
    help::HelpCollection::setHelpFile(builtHelpFile());
    help::HelpCollection::setCollectionFile(collectionFile());
}

HelpFilesScope::~HelpFilesScope()
{
    help::HelpCollection::setHelpFile(QString());
    help::HelpCollection::setCollectionFile(QString());
}

QString HelpFilesScope::collectionFile() const
{
    // Only the path inside the temporary folder is returned, and the file need not exist yet.
    return mDir.filePath(QStringLiteral("quillmoor.qhc"));
}

} // namespace qm::test
