#pragma once

#include <QCommandLineParser>
#include <QString>

namespace qm {

/// Reads a program's command line before its GUI application object exists,
/// with a core application of its own, so that --help and --version answer
/// in a terminal without a display. Adds the help and version options to
/// `parser`; prints and ends the process (exit 0) on either. With `strict`,
/// an unknown option or a missing value ends it with the usage and exit 2;
/// without, arguments the parser does not know are left for the program.
/// The values stay readable in `parser` afterwards.
void readCommandLine(int argc, char **argv, QCommandLineParser &parser, bool strict = true);

} // namespace qm
