#pragma once

#include "documents/orderformgenerators.h"

#include <QString>
#include <QStringList>

namespace qm {

/// The command line of `quillmoor-admin generate`:
///
///   generate DIR BOOK work-forms|ware-out|shipment CODE
///
/// Runs the generator of the order-form list on the order form CODE of the
/// book BOOK, replacing a form generated before, and tells what it wrote.
struct GenerateCommand
{
    QString folder;
    QString book;
    OrderFormGenerator::Kind kind = OrderFormGenerator::Kind::WorkForm;
    QString code;

    /// The kinds as the command line names them.
    static QString kindNames() { return QStringLiteral("work-forms|ware-out|shipment"); }
    /// Reads the arguments after "generate". Throws qm::Error on a usage error.
    static GenerateCommand parse(const QStringList &args);

    /// Opens the book, generates and returns the lines to print: what lines
    /// lack, a replaced earlier form, and the closing message. Throws
    /// qm::Error for a missing form, a form without lines, a database error.
    QStringList run() const;
};

} // namespace qm
