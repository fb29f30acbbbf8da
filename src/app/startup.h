#pragma once

namespace qm {

/// Runs the program in the folder of its executable: creates the login
/// state over config.ini, the data module with its connections and the
/// long-lived windows, then the message loop. Returns the exit code.
int runProgram();

} // namespace qm
