#pragma once

#include <QString>
#include <QStringList>

namespace qm {

/// The command line of `quillmoor-admin export`:
///
///   export DIR BOOK KIND FILE [--gbk] [--subject S]
///
/// KIND is a list: clients, suppliers, goods, units, price-tables,
/// quotations, order-forms or expenses (of subject S, 0 to 3). FILE's
/// extension names the format: .xlsx, or .csv (UTF-8 with a byte-order
/// mark, or GBK with --gbk).
struct ExportCommand
{
    QString folder;
    QString book;
    QString kind;
    QString output;
    bool gbk = false;
    QString subject = QStringLiteral("0");

    /// The kinds export() writes.
    static QStringList kinds();
    /// Reads the arguments after "export". Throws qm::Error on a usage error.
    static ExportCommand parse(const QStringList &args);
    /// Opens the book, makes the list's window (never shown) and writes its
    /// grid as the window shows it at first, without the footer (the file
    /// is for exchange and imports back); price tables are written as
    /// rows of the client code and the price cells, the way the import
    /// reads them. Returns what it wrote, for the user. Throws qm::Error.
    QString run() const;
};

} // namespace qm
