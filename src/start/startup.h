#pragma once

namespace qm {

/// Runs the program in the folder of its executable: creates the login
/// state over config.ini, the data module with its connections and the
/// long-lived windows, then the message loop. Returns the exit code.
int runProgram();

/// At the first start (no system database in the program folder): asks for
/// the super user's new password, twice, and creates a new installation.
/// Returns false when the user cancelled or the installation failed (the
/// error has been shown); true when an installation exists.
bool createInstallationIfMissing();

} // namespace qm
