/*
 * Supplies a fixed superuser password and its hash, a temporary program folder with an
 * installation created, and helpers that install the account book with that hash.
 */
#include "support/installedbook.h"

#include "app/programfolder.h"
#include "db/installation.h"
#include "db/passwordhash.h"

namespace qm::test {

QString testSuperUserPassword() { return QStringLiteral("Zhang-测试-7731"); }

QString testSuperUserPasswordHash()
{
    // The hash is computed once and cached in a function static, so later calls reuse the same
    // string.
    static const QString hash = PasswordHash::hash(testSuperUserPassword());
    return hash;
}

InstalledProgramFolder::InstalledProgramFolder(const QString &ini)
    : TempProgramFolder(ini)
{
    Installation::create(testSuperUserPassword());
}

QString InstalledProgramFolder::firstBookFile() const
{
    return ProgramFolder::resolve(Installation::firstBookPath());
}

void installAccountBook(Connection &connection)
{
    Installation::installAccountBook(connection, testSuperUserPasswordHash());
}

bool openInstalledBook(Connection &connection, Engine engine, const QString &dir)
{
    // If the empty database cannot be opened, the book is not installed.
    if (!openEmptyDatabase(connection, engine, dir))
        return false;
    installAccountBook(connection);
    return true;
}

} // namespace qm::test
