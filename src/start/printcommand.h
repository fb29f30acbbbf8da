#pragma once

#include "start/printouts.h"

#include <QString>
#include <QStringList>

namespace qm {

/// The command line of `quillmoor-admin print`:
///
///   print DIR BOOK KIND KEY... OUT [--dpi 96|150|300]
///   print DIR BOOK KIND KEY... --printer NAME|default [--copies N]
///   (expense also --subject S --remark R)
///
/// Options may stand anywhere after the command's name.
struct PrintCommand
{
    QString folder;
    QString book;
    PrintoutRequest request;
    QString output;  ///< a file whose extension names the format; empty with a printer
    QString printer; ///< a printer's name or "default"; empty for a file
    int copies = 1;
    int dpi = 96;

    /// Reads the arguments after "print". Throws PrintoutUsageError.
    static PrintCommand parse(const QStringList &args);

    /// Opens the book of the program folder, prepares the printout and
    /// writes or prints it. Returns what it did, for the user. Throws qm::Error.
    QString run() const;
};

} // namespace qm
