#pragma once

#include <QString>

namespace qm {

/// Runs the program on `programFolder` (see ProgramFolderLocator): fills a
/// new folder from the installation, creates the login state over its
/// config.ini, the data module with its connections and the long-lived
/// windows, then the message loop. Returns the exit code.
int runProgram(const QString &programFolder);

/// At the first start (no system database in the program folder): asks for
/// the super user's new password, twice, and creates a new installation.
/// Returns false when the user cancelled or the installation failed (the
/// error has been shown); true when an installation exists. `created` (when
/// given) tells whether this call made it.
bool createInstallationIfMissing(bool *created = nullptr);

} // namespace qm
