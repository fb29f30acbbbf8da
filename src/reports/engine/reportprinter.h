#pragma once

#include "reports/engine/preparedreport.h"

#include <QVector>

class QPrinter;

namespace qm::reports {

/// The pages (0-based) a print job covers, from the printer's range choice:
/// all pages, the current page, or a page list such as "1-3,5".
QVector<int> pagesToPrint(const QPrinter &printer, int pageCount, int currentPage);

/// Prints the chosen pages with the printer's copies and collation. Throws qm::Error.
void printPages(QPrinter &printer, const PreparedReport &report, int currentPage);

} // namespace qm::reports
